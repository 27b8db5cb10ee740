-- Session services: formats, the current company, permissions, the role and the hand-over table.

-- Day/month/four-digit-year text reads as a date; results keep ISO output.
create or replace function vorka.set_nls_parameters() returns void language sql as $$
  select set_config('DateStyle', 'ISO, DMY', false);
$$;

-- The session's current company lives in a session setting: one per backend.
create or replace function pkg_vorka.set_empresa(p_codigo_empresa numeric) returns void language sql as $$
  select set_config('vorka.empresa', coalesce(p_codigo_empresa::text, ''), false);
$$;

create or replace function pkg_vorka.get_empresa() returns numeric language sql stable as $$
  select nullif(current_setting('vorka.empresa', true), '')::numeric;
$$;

-- Which companies each database user may work with.
create table if not exists vorka.usuario_empresa (
  usuario        name    not null,
  codigo_empresa numeric not null,
  primary key (usuario, codigo_empresa)
);

-- Each login sees only its own rights rows (the tables' owner sees them all).
alter table vorka.usuario_empresa enable row level security;
drop policy if exists usuario_empresa_proprias on vorka.usuario_empresa;
create policy usuario_empresa_proprias on vorka.usuario_empresa for select using (usuario = session_user);

create or replace function vorka.permissao_empresa(p_codigo_empresa numeric) returns numeric
language sql stable as $$
  select case when exists (select from vorka.usuario_empresa u
                           where u.usuario = session_user and u.codigo_empresa = p_codigo_empresa)
              then 1 else 0 end::numeric;
$$;

-- Rights on windows ("print", ...), per database user. Names match without regard to case.
create table if not exists vorka.permissao_janela (
  usuario name        not null,
  janela  varchar(64) not null,
  direito varchar(32) not null,
  primary key (usuario, janela, direito)
);

alter table vorka.permissao_janela enable row level security;
drop policy if exists permissao_janela_proprias on vorka.permissao_janela;
create policy permissao_janela_proprias on vorka.permissao_janela for select using (usuario = session_user);

create or replace function vorka.tem_permissao(p_direito text, p_janela text) returns numeric
language sql stable as $$
  select case when exists (select from vorka.permissao_janela p
                           where p.usuario = session_user
                             and lower(p.janela) = lower(p_janela)
                             and lower(p.direito) = lower(p_direito))
              then 1 else 0 end::numeric;
$$;

-- Role passwords, kept only as bcrypt hashes and readable by nobody but the owner. bcrypt reads
-- only the first 72 bytes of what it hashes, so it hashes the hex SHA-256 of the password (64
-- characters): every byte of the password counts. Hashes of the first form (versao 1, bcrypt of
-- the password itself) still check passwords of up to 72 bytes, never a longer one; setting the
-- password again stores the second form.
create table if not exists vorka.senha_papel (
  papel name primary key,
  hash  text not null
);
alter table vorka.senha_papel add column if not exists versao smallint not null default 1;
revoke all on vorka.senha_papel from public;

create or replace function vorka.resumo_senha(p_senha text) returns text
language sql immutable set search_path = pg_catalog as $$
  select encode(sha256(convert_to(p_senha, 'UTF8')), 'hex');
$$;

-- Checks a role password. Runs as the owner (only the owner reads the hashes), so it must be no
-- oracle: only the library's role (and so the logins that are its members) may run it, and it
-- takes the same time for every wrong password: one bcrypt whatever the row, the form or the
-- length (a missing role is checked against a hash of its own), and the full digests of both
-- hashes are compared, never their text up to the first difference.
create or replace function vorka.confere_senha_papel(p_papel text, p_senha text) returns boolean
language plpgsql stable security definer set search_path = pg_catalog, public as $$
declare
  v_hash      text;
  v_versao    smallint;
  v_existe    boolean;
  v_calculado text;
begin
  select s.hash, s.versao into v_hash, v_versao from vorka.senha_papel s where s.papel = lower(p_papel);
  v_existe := found;
  if not v_existe then
    v_hash := '$2a$06$' || repeat('.', 53);  -- well formed, matched by no password
    v_versao := 2;
  end if;
  v_calculado := crypt(case when v_versao = 2 then vorka.resumo_senha(coalesce(p_senha, ''))
                            else coalesce(p_senha, '') end, v_hash);
  return (sha256(convert_to(v_calculado, 'UTF8')) = sha256(convert_to(v_hash, 'UTF8')))
         and v_existe and p_senha is not null and (v_versao = 2 or octet_length(p_senha) <= 72);
end
$$;
revoke execute on function vorka.confere_senha_papel(text, text) from public;

-- Enables a role for the session once its password checks out on the server. A login that is not
-- a member of the role gets the same error as a wrong password, without any check.
create or replace function vorka.set_role(p_papel text, p_senha text) returns void language plpgsql as $$
declare
  v_membro boolean := case when exists (select from pg_roles r where r.rolname = lower(p_papel))
                           then pg_has_role(session_user, lower(p_papel), 'MEMBER') else false end;
begin
  -- One test after the other: a condition list may be evaluated in any order.
  if not v_membro or p_senha is null then
    raise exception 'Senha inválida para o papel %.', upper(p_papel) using errcode = '28P01';
  end if;
  if not vorka.confere_senha_papel(p_papel, p_senha) then
    raise exception 'Senha inválida para o papel %.', upper(p_papel) using errcode = '28P01';
  end if;
  perform set_config('role', lower(p_papel), false);
end
$$;

create or replace function vorka.define_senha_papel(p_papel text, p_senha text) returns void
language sql set search_path = pg_catalog, public as $$
  insert into vorka.senha_papel (papel, hash, versao)
  values (lower(p_papel), crypt(vorka.resumo_senha(p_senha), gen_salt('bf')), 2)
  on conflict (papel) do update set hash = excluded.hash, versao = excluded.versao;
$$;

-- The hand-over table. Each row belongs to the backend that wrote it; the view shows, and lets
-- delete, only the current backend's rows, so no session can read or remove another's parameters.
create table if not exists vorka.vorka_session_linha (
  chave_sessao text    not null,
  name         varchar(100) not null,
  c_value      varchar(2000),
  n_value      numeric
);
create index if not exists vorka_session_linha_chave on vorka.vorka_session_linha (chave_sessao, name);
revoke all on vorka.vorka_session_linha from public;

-- A random key per backend, made on first use.
create or replace function vorka.chave_sessao() returns text language plpgsql as $$
declare
  chave text := current_setting('vorka.chave_sessao', true);
begin
  if chave is null or chave = '' then
    chave := gen_random_uuid()::text;
    perform set_config('vorka.chave_sessao', chave, false);
  end if;
  return chave;
end
$$;

alter table vorka.vorka_session_linha alter column chave_sessao set default vorka.chave_sessao();

-- Rows die with the backend that wrote them. The random key above keeps them private; the backend's
-- process id and start time say whether that backend still runs (a process id alone may be reused
-- by a later backend). Read as the owner: an unprivileged role sees no other backend's start time.
create or replace function vorka.inicio_sessao() returns timestamptz
language sql stable security definer set search_path = pg_catalog as $$
  select backend_start from pg_stat_activity where pid = pg_backend_pid();
$$;

alter table vorka.vorka_session_linha add column if not exists pid integer;
alter table vorka.vorka_session_linha add column if not exists inicio_sessao timestamptz;
alter table vorka.vorka_session_linha alter column pid set default pg_backend_pid();
alter table vorka.vorka_session_linha alter column inicio_sessao set default vorka.inicio_sessao();

-- Every write first removes the rows of backends that have ended (a host that failed before
-- DBSync leaves its rows, a password among them, with nobody left to read or delete them). A
-- backend whose start time the owner cannot see counts as running: its rows stay.
-- The same clean-up serves every table of per-session rows (pid and inicio_sessao columns).
create or replace function vorka.apaga_linhas_sessoes_encerradas() returns trigger
language plpgsql security definer set search_path = pg_catalog as $$
begin
  execute format('delete from %I.%I l
                  where not exists (select from pg_stat_activity a
                                    where a.pid = l.pid
                                      and (a.backend_start = l.inicio_sessao or a.backend_start is null))',
                 tg_table_schema, tg_table_name);
  return null;
end
$$;

drop trigger if exists vorka_session_linha_encerradas on vorka.vorka_session_linha;
create trigger vorka_session_linha_encerradas before insert on vorka.vorka_session_linha
  for each statement execute function vorka.apaga_linhas_sessoes_encerradas();

create or replace view vorka.vorka_session with (security_barrier) as
  select name, c_value, n_value
  from vorka.vorka_session_linha
  where chave_sessao = vorka.chave_sessao()
  with local check option;
