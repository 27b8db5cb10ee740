-- The companies (branches) of the ERP. Companies whose trimmed CGC are equal form one taxpayer.
create table if not exists vorka_fis.empresa (
  codigo_empresa numeric      not null primary key,
  razao_social   varchar(100) not null,
  logotipo       bytea,        -- a Windows bitmap, or null
  cgc            varchar(20)
);
create index if not exists empresa_cgc on vorka_fis.empresa (trim(cgc));
-- A company code is a whole number that the ERP's 32-bit company keys hold; 0 and below name no
-- company (0 stands for every company where a name is asked for).
alter table vorka_fis.empresa drop constraint if exists empresa_codigo_valido;
alter table vorka_fis.empresa add constraint empresa_codigo_valido
  check (codigo_empresa between 1 and 2147483647 and codigo_empresa = trunc(codigo_empresa));
-- Whether the company is still in use (1) or no longer (0); report windows list both, the inactive
-- ones apart.
alter table vorka_fis.empresa add column if not exists ativo numeric(1) not null default 1;
alter table vorka_fis.empresa drop constraint if exists empresa_ativo_valido;
alter table vorka_fis.empresa add constraint empresa_ativo_valido check (ativo in (0, 1));
