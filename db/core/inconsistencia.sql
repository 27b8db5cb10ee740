-- Online accounting: entries, and the table of inconsistencies its package fills and empties.
create table if not exists vorka_fis.lancamento_contabil (
  codigo_empresa numeric       not null,
  data           timestamp(0)  not null,
  chave          numeric       not null,
  especie        varchar(10)   not null,
  documento      varchar(30)   not null,
  conta          varchar(20),
  valor_debito   numeric(15,2) not null default 0,
  valor_credito  numeric(15,2) not null default 0
);
create index if not exists lancamento_contabil_empresa on vorka_fis.lancamento_contabil (codigo_empresa, chave);

create table if not exists vorka_fis.inconsistencia_contabilizacao (
  codigo_empresa numeric      not null,
  data           timestamp(0) not null,
  chave          numeric      not null,
  especie        varchar(10)  not null,
  documento      varchar(30)  not null,
  descricao_erro text         not null
);

-- Money as Brazilians write it (1.234,56), whatever the server's locale.
create or replace function vorka.valor_brasileiro(p_valor numeric) returns text language sql immutable as $$
  select translate(to_char(p_valor, 'FM999,999,999,990.00'), ',.', '.,');
$$;

-- Writes the current company's inconsistent entries: unbalanced ones and lines without account.
create or replace function pkg_inconsistencia_contabil.grava_inconsistencia() returns void
language sql as $$
  insert into vorka_fis.inconsistencia_contabilizacao
    (codigo_empresa, data, chave, especie, documento, descricao_erro)
  select l.codigo_empresa, min(l.data), l.chave, min(l.especie), min(l.documento),
         'Lançamento desbalanceado: débitos de ' || vorka.valor_brasileiro(sum(l.valor_debito)) ||
         ' e créditos de ' || vorka.valor_brasileiro(sum(l.valor_credito)) || '.'
  from vorka_fis.lancamento_contabil l
  where l.codigo_empresa = pkg_vorka.get_empresa()
  group by l.codigo_empresa, l.chave
  having sum(l.valor_debito) <> sum(l.valor_credito)
  union all
  select l.codigo_empresa, l.data, l.chave, l.especie, l.documento,
         'Lançamento sem conta contábil informada.'
  from vorka_fis.lancamento_contabil l
  where l.codigo_empresa = pkg_vorka.get_empresa() and l.conta is null;
$$;

create or replace function pkg_inconsistencia_contabil.zera_inconsistencia() returns void
language sql as $$
  delete from vorka_fis.inconsistencia_contabilizacao where codigo_empresa = pkg_vorka.get_empresa();
$$;

-- Checks the current company's accounting and raises the CTB_ONLINE error when it is inconsistent.
create or replace function pkg_inconsistencia_contabil.valida_contabilizacao() returns void
language plpgsql as $$
begin
  if exists (select from vorka_fis.lancamento_contabil l
             where l.codigo_empresa = pkg_vorka.get_empresa() and l.conta is null)
     or exists (select from vorka_fis.lancamento_contabil l
                where l.codigo_empresa = pkg_vorka.get_empresa()
                group by l.chave having sum(l.valor_debito) <> sum(l.valor_credito)) then
    raise exception 'CTB_ONLINE: a contabilização online encontrou inconsistências.';
  end if;
end
$$;
