-- The whole stand-in ERP database in one run: the role, the objects and the demo data. Needs a
-- superuser (or CREATEROLE) for the role; see README.md for installing the three steps apart.
-- psql -v ON_ERROR_STOP=1 -f db/install.sql   (safe to run again)
\set ON_ERROR_STOP 1

\ir install-role.sql
\ir install-objects.sql
\ir install-demo.sql
