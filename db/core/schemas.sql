-- Schemas and the one-row tables. The library's role comes first, from install-role.sql.
create schema if not exists vorka;
create schema if not exists vorka_fis;
create schema if not exists vorka_mat;
create schema if not exists vorka_ven;
create schema if not exists vorka_fin;
-- Packages: one schema each, named after the package.
create schema if not exists pkg_vorka;
create schema if not exists pkg_erro;
create schema if not exists pkg_inconsistencia_contabil;

create extension if not exists pgcrypto with schema public;

create table if not exists public.dual (dummy varchar(1) not null default 'X');
create table if not exists vorka.dual (dummy varchar(1) not null default 'X');
-- Exactly one row each.
insert into public.dual select 'X' where not exists (select from public.dual);
insert into vorka.dual select 'X' where not exists (select from vorka.dual);
create or replace function vorka.dual_uma_linha() returns trigger language plpgsql as $$
begin
  raise exception 'A tabela % tem sempre uma única linha.', tg_table_schema || '.' || tg_table_name;
end
$$;
create or replace trigger dual_uma_linha before insert or delete on public.dual
  for each row execute function vorka.dual_uma_linha();
create or replace trigger dual_uma_linha before insert or delete on vorka.dual
  for each row execute function vorka.dual_uma_linha();
create or replace trigger dual_sem_truncate before truncate on public.dual
  for each statement execute function vorka.dual_uma_linha();
create or replace trigger dual_sem_truncate before truncate on vorka.dual
  for each statement execute function vorka.dual_uma_linha();
