-- Statistics of every table of the stand-in, for the planner. A bulk load leaves none, and the
-- small configuration lists never get them from autovacuum (it waits for 50 changed rows): without
-- them an all-months report can plan a loop over a list it believes large and take seconds.
-- Run it after any bulk load: psql -d DATABASE -f db/analyze.sql
do $$
declare
  t record;
begin
  for t in select schemaname, tablename from pg_tables
           where schemaname in ('public', 'vorka', 'vorka_fis', 'vorka_mat', 'vorka_ven', 'vorka_fin', 'vorka_gerador')
  loop
    execute format('analyze %I.%I', t.schemaname, t.tablename);
  end loop;
end
$$;
