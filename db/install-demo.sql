-- Step 3, optional, per database: the demo data set (companies, the installing user's rights on
-- them, the demo year's documents) and the document generator. Run by the owner of the objects,
-- after db/install-objects.sql. Ends with ANALYZE of what it loaded.
-- psql -v ON_ERROR_STOP=1 -d DATABASE -f db/install-demo.sql   (safe to run again)
\set ON_ERROR_STOP 1
set client_min_messages = warning;

\ir demo/empresas.sql
\ir estorno/gerador.sql
\ir demo/estornos.sql
\ir analyze.sql
