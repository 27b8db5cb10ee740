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

-- The inconsistencies belong to the session whose accounting found them, as a temporary table's
-- rows would: each session lists, and empties, only its own, so the clean-up after one user's error
-- ("delete" of the whole table) never takes another user's rows, and nobody lists another
-- session's companies. The rows live in vorka_fis.inconsistencia_contabilizacao_linha with the
-- session's key; the view under the table's name shows the current session's.
do $$
begin
  -- An earlier setup made the table itself: it becomes the rows' table.
  if exists (select from pg_class c join pg_namespace n on n.oid = c.relnamespace
             where n.nspname = 'vorka_fis' and c.relname = 'inconsistencia_contabilizacao' and c.relkind = 'r') then
    alter table vorka_fis.inconsistencia_contabilizacao rename to inconsistencia_contabilizacao_linha;
  end if;
end
$$;

create table if not exists vorka_fis.inconsistencia_contabilizacao_linha (
  codigo_empresa numeric      not null,
  data           timestamp(0) not null,
  chave          numeric      not null,
  especie        varchar(10)  not null,
  documento      varchar(30)  not null,
  descricao_erro text         not null
);
alter table vorka_fis.inconsistencia_contabilizacao_linha add column if not exists chave_sessao text;
alter table vorka_fis.inconsistencia_contabilizacao_linha add column if not exists pid integer;
alter table vorka_fis.inconsistencia_contabilizacao_linha add column if not exists inicio_sessao timestamptz;
-- Rows of an earlier setup belong to no session any more.
delete from vorka_fis.inconsistencia_contabilizacao_linha where chave_sessao is null;
alter table vorka_fis.inconsistencia_contabilizacao_linha alter column chave_sessao set not null;
alter table vorka_fis.inconsistencia_contabilizacao_linha alter column chave_sessao set default vorka.chave_sessao();
alter table vorka_fis.inconsistencia_contabilizacao_linha alter column pid set default pg_backend_pid();
alter table vorka_fis.inconsistencia_contabilizacao_linha alter column inicio_sessao set default vorka.inicio_sessao();
create index if not exists inconsistencia_contabilizacao_linha_chave
  on vorka_fis.inconsistencia_contabilizacao_linha (chave_sessao);
revoke all on vorka_fis.inconsistencia_contabilizacao_linha from public;

-- A session that ended without emptying its rows (a crash) leaves them to the next write.
drop trigger if exists inconsistencia_contabilizacao_encerradas on vorka_fis.inconsistencia_contabilizacao_linha;
create trigger inconsistencia_contabilizacao_encerradas before insert on vorka_fis.inconsistencia_contabilizacao_linha
  for each statement execute function vorka.apaga_linhas_sessoes_encerradas();

create or replace view vorka_fis.inconsistencia_contabilizacao with (security_barrier) as
  select codigo_empresa, data, chave, especie, documento, descricao_erro
  from vorka_fis.inconsistencia_contabilizacao_linha
  where chave_sessao = vorka.chave_sessao()
  with local check option;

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
