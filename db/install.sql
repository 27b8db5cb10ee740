-- Creates the stand-in ERP database: every server object the library relies on, and the demo data.
-- psql -v ON_ERROR_STOP=1 -f db/install.sql   (safe to run again)
\set ON_ERROR_STOP 1
\getenv role_password VORKA_ROLE_PASSWORD
set client_min_messages = warning;

\ir core/schemas.sql
\ir core/session.sql
\ir core/empresa.sql
\ir core/erro.sql
\ir core/inconsistencia.sql
\ir demo/empresas.sql
\ir estorno/fontes.sql
\ir estorno/funcoes.sql
\ir estorno/gerador.sql
\ir pesquisa/rowid.sql
\ir demo/estornos.sql
\ir grants.sql
