-- The companies (branches) of the ERP. Companies whose trimmed CGC are equal form one taxpayer.
create table if not exists vorka_fis.empresa (
  codigo_empresa numeric      not null primary key,
  razao_social   varchar(100) not null,
  logotipo       bytea,        -- a Windows bitmap, or null
  cgc            varchar(20)
);
create index if not exists empresa_cgc on vorka_fis.empresa (trim(cgc));
