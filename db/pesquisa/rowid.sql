-- Oracle's ROWID for the tables that search statements list. PostgreSQL has no such pseudo-column
-- (ctid changes with every update and cannot be read from a row value), so each table gets a
-- function of its row, which PostgreSQL also reads in attribute form: E.ROWID is rowid(E), and
-- E.* does not include it, as in Oracle. The value names the table and the row's primary key, so
-- it stays the same while the row exists and finds the row again: WHERE E.ROWID = :ROWID.
-- The functions live in public, which every session's search path holds.
create or replace function public.rowid(e vorka_fis.empresa) returns text
  language sql immutable strict parallel safe
  as $$ select 'vorka_fis.empresa/' || e.codigo_empresa $$;
create or replace function public.rowid(m vorka_mat.material) returns text
  language sql immutable strict parallel safe
  as $$ select 'vorka_mat.material/' || m.codigo_material $$;
create or replace function public.rowid(p vorka_ven.produto) returns text
  language sql immutable strict parallel safe
  as $$ select 'vorka_ven.produto/' || p.codigo_produto $$;
