-- Step 2, per database: every server object the library relies on, without any data. Run by the
-- database's owner (no superuser, no CREATEROLE needed), after db/install-role.sql.
-- VORKA_ROLE_PASSWORD set in the environment stores the role password's hash.
-- psql -v ON_ERROR_STOP=1 -d DATABASE -f db/install-objects.sql   (safe to run again)
\set ON_ERROR_STOP 1
\getenv role_password VORKA_ROLE_PASSWORD
set client_min_messages = warning;

-- The grants below name the role; without it they would fail half-way with a less useful message.
do $$
begin
  if not exists (select from pg_roles where rolname = 'vorka_user') then
    raise exception 'O papel vorka_user não existe neste cluster.'
      using hint = 'Crie-o antes com db/install-role.sql, como superusuário ou com um papel que tenha CREATEROLE.';
  end if;
end
$$;

\ir core/schemas.sql
\ir core/session.sql
\ir core/empresa.sql
\ir core/erro.sql
\ir core/inconsistencia.sql
\ir estorno/fontes.sql
\ir estorno/funcoes.sql
\ir pesquisa/rowid.sql
\ir grants.sql
