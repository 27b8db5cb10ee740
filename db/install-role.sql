-- Step 1, once per cluster: the library's role. Roles belong to the whole cluster, so this needs a
-- superuser or a role with CREATEROLE; every database of the cluster shares the role.
-- psql -v ON_ERROR_STOP=1 -d postgres -f db/install-role.sql   (safe to run again)
\set ON_ERROR_STOP 1
set client_min_messages = warning;

do $$
begin
  if not exists (select from pg_roles where rolname = 'vorka_user') then
    create role vorka_user nologin;
  end if;
end
$$;
