-- Deterministic documents for the reversal reports: the demo year and the benchmark volumes use the
-- same shape. Kept in its own schema, which the library's role cannot use.
create schema if not exists vorka_gerador;
revoke all on schema vorka_gerador from public;

-- Writes p_saidas output items and p_entradas input items of year p_ano, two items per document,
-- for companies 1, 2, 3 (one taxpayer, in SP) and 5 (in PR), with notes numbered from
-- p_primeira_nota (outputs) and p_primeira_nota + 5,000,000 (inputs). The rows of those note
-- ranges are replaced, so running it again gives the same rows. Rows are written in the order of
-- their dates, as an ERP writes documents when they are issued. Needs the demo's materials,
-- products and states. Item n always comes out the same: no random numbers. The year's partitions
-- are made first.
create or replace function vorka_gerador.gerar_documentos(
  p_ano integer, p_saidas integer, p_entradas integer, p_primeira_nota bigint default 1)
returns void language plpgsql as $$
declare
  dias integer := (make_date(p_ano + 1, 1, 1) - make_date(p_ano, 1, 1));
  nota_entrada bigint := p_primeira_nota + 5000000;
begin
  perform vorka_fis.cria_particoes_ano(p_ano);
  delete from vorka_fis.item_nota_saida_icms
   where id_nota_fiscal >= p_primeira_nota and id_nota_fiscal < p_primeira_nota + 5000000;
  delete from vorka_fis.item_nota_entrada_icms
   where id_nota_fiscal >= nota_entrada and id_nota_fiscal < nota_entrada + 5000000;

  insert into vorka_fis.item_nota_saida_icms
    (codigo_empresa, id_nota_fiscal, documento, especie, serie, data_emissao, data_saida_entrada,
     categoria, codigo_material, codigo_produto, descricao, valor_contabil, cst_icms, cfop,
     base_calculo_icms, aliquota_icms, aliquota_reducao_icms, valor_icms, valor_credito_presumido,
     sequencial_categoria_pedido, descricao_categoria_pedido, uf_cliente, situacao_nfe)
  select d.empresa, p_primeira_nota + d.doc, 100000 + d.doc % 900000, 'NFE', d.empresa::text,
         d.emissao, d.emissao + (d.doc % 3) * interval '1 day',
         c.sigla, m.codigo, m.codigo, m.descricao, v.valor, t.cst, t.cfop,
         v.base, t.aliquota, t.reducao, round(v.base * t.aliquota / 100, 2),
         case when m.grupo = 3 and d.categoria in (1, 2) then round(v.base * t.aliquota / 400, 2) else 0 end,
         d.categoria, c.nome, d.uf, d.situacao
  from generate_series(0::bigint, p_saidas - 1) i
  cross join lateral (
    select i / 2 as doc,
           (array[1, 1, 1, 2, 3, 5])[((i / 2) % 6 + 1)::integer] as empresa,
           (array[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 7, 7, 7, 5, 5, 6, 6])[((i / 2) % 20 + 1)::integer] as categoria,
           make_date(p_ano, 1, 1) + ((i / 2) * 7919 % dias) * interval '1 day'
             + (7 + (i / 2) * 37 % 14) * interval '1 hour' + ((i / 2) * 13 % 60) * interval '1 minute' as emissao,
           case when (i / 2) % 41 = 0 then 'C' when (i / 2) % 97 = 5 then 'G'
                when (i / 2) % 211 = 7 then null else 'A' end as situacao,
           (array['SP', 'SP', 'SP', 'SP', 'SP', 'SP', 'SP', 'SP', 'RJ', 'RJ', 'MG', 'MG', 'PR', 'PR', 'SC', 'RS',
                  'BA', 'PE', 'CE', 'GO', 'DF', 'MT', 'AM', 'PA', 'ES', 'MS', 'MA', 'RN', 'PB', 'AL', 'SE', 'PI',
                  'TO', 'RO', 'AC', 'AP', 'RR', 'SP', 'PR', 'MG'])[((i / 2) * 13 % 40 + 1)::integer] as uf_destino
  ) d0
  cross join lateral (
    select d0.*, case when d0.empresa = 5 then 'PR' else 'SP' end as origem,
           case when d0.categoria = 5 then case when d0.empresa = 5 then 'PR' else 'SP' end
                else d0.uf_destino end as uf
  ) d
  cross join lateral (
    select (array['PA-1001', 'PA-1002', 'PA-1003', 'PA-1004', 'PA-1005', 'PA-1006', 'PA-1007', 'PA-1008',
                  'MP-2001', 'MP-2002', 'MP-2004', 'MP-2003'])[
             (case when d.categoria = 6 then 9 + i % 4 else 1 + (i * 7 + i / 2) % 8 end)::integer] as codigo
  ) mc
  join (values ('PA-1001', 'CAIXA PAPELÃO ONDULADO 40X30X20', 1), ('PA-1002', 'CAIXA PAPELÃO ONDULADO 60X40X40', 1),
               ('PA-1003', 'BOBINA FILME STRETCH 500MM', 2), ('PA-1004', 'SACO PLÁSTICO PEAD 40X60', 2),
               ('PA-1005', 'BANDEJA ISOPOR 15X15', 3), ('PA-1006', 'POTE PLÁSTICO 500ML C/ TAMPA', 3),
               ('PA-1007', 'FITA ADESIVA TRANSPARENTE 48MMX100M', 1), ('PA-1008', 'ETIQUETA TÉRMICA 100X150', 1),
               ('MP-2001', 'CHAPA PAPELÃO ONDULADO PAREDE DUPLA', 0), ('MP-2002', 'RESINA POLIETILENO PEAD', 0),
               ('MP-2003', 'POLIESTIRENO EXPANSÍVEL', 0), ('MP-2004', 'TINTA FLEXOGRÁFICA BASE ÁGUA', 0))
       as m (codigo, descricao, grupo) on m.codigo = mc.codigo
  join (values (1, 'VENDA', 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO', '101'),
               (2, 'VENDA CF', 'VENDA A CONSUMIDOR FINAL', '108'),
               (5, 'USO', 'REMESSA PARA USO E CONSUMO', '949'),
               (6, 'DEVOL', 'DEVOLUÇÃO DE COMPRA PARA INDUSTRIALIZAÇÃO', '201'),
               (7, 'TRANSF', 'TRANSFERÊNCIA DE PRODUÇÃO ENTRE FILIAIS', '151'))
       as c (categoria, sigla, nome, cfop) on c.categoria = d.categoria
  cross join lateral (
    select case when d.uf = d.origem then case when d.origem = 'PR' then 19.5 else 18 end
                when m.codigo = 'PA-1007' then 4
                when d.uf in ('SP', 'RJ', 'MG', 'PR', 'SC', 'RS') then 12
                else 7 end as aliquota,
           case when m.grupo = 2 and d.uf = d.origem then 33.3333 else null end as reducao,
           case when m.grupo = 2 and d.uf = d.origem then '020' when m.grupo = 3 then '090' else '000' end as cst,
           case when d.uf = d.origem then '5' else '6' end || c.cfop as cfop
  ) t
  cross join lateral (
    select round(10 + (i * 7919 + i / 2 * 104729) % 498000 / 100.0, 2) as valor
  ) v0
  cross join lateral (
    select v0.valor, round(v0.valor * (1 - coalesce(t.reducao, 0) / 100), 2) as base
  ) v
  order by d.emissao, i;

  insert into vorka_fis.item_nota_entrada_icms
    (codigo_empresa, id_nota_fiscal, documento, especie, serie, data_emissao, data_saida_entrada,
     categoria, codigo_material, codigo_produto, descricao, valor_contabil, cst_icms, cfop,
     base_calculo_icms, aliquota_icms, aliquota_reducao_icms, valor_icms,
     sequencial_categoria_entrada, descricao_categoria_entrada, situacao_nfe)
  select d.empresa, nota_entrada + d.doc, 300000 + d.doc % 600000, 'NFE', '1',
         d.entrada - (d.doc % 5) * interval '1 day', d.entrada,
         c.sigla, m.codigo, m.codigo, m.descricao, v.valor, t.cst, t.cfop,
         v.base, t.aliquota, t.reducao, round(v.base * coalesce(t.aliquota, 0) / 100, 2),
         d.categoria, c.nome, d.situacao
  from generate_series(0::bigint, p_entradas - 1) i
  cross join lateral (
    select i / 2 as doc,
           (array[1, 1, 1, 2, 3, 5])[((i / 2) % 6 + 1)::integer] as empresa,
           (array[50, 50, 50, 50, 50, 50, 50, 51, 53, 50])[((i / 2) % 10 + 1)::integer] as categoria,
           make_date(p_ano, 1, 1) + ((i / 2) * 3571 % dias) * interval '1 day'
             + (8 + (i / 2) * 29 % 10) * interval '1 hour' as entrada,
           case when (i / 2) % 59 = 3 then 'C' else 'A' end as situacao,
           (i / 2) % 4 as fornecedor   -- 0 same state, 1 south/southeast, 2 elsewhere, 3 imported
  ) d
  cross join lateral (
    select case d.categoria when 51 then 'UC-3001' when 53 then 'MP-2006'
                else (array['MP-2001', 'MP-2002', 'MP-2003', 'MP-2004', 'MP-2005'])[(1 + i % 5)::integer] end as codigo
  ) mc
  join (values ('MP-2001', 'CHAPA PAPELÃO ONDULADO PAREDE DUPLA'), ('MP-2002', 'RESINA POLIETILENO PEAD'),
               ('MP-2003', 'POLIESTIRENO EXPANSÍVEL'), ('MP-2004', 'TINTA FLEXOGRÁFICA BASE ÁGUA'),
               ('MP-2005', 'COLA PVA INDUSTRIAL'), ('MP-2006', 'ENERGIA ELÉTRICA INDUSTRIAL'),
               ('UC-3001', 'MATERIAL DE LIMPEZA E CONSERVAÇÃO'))
       as m (codigo, descricao) on m.codigo = mc.codigo
  join (values (50, 'COMPRA', 'COMPRA PARA INDUSTRIALIZAÇÃO', '101'),
               (51, 'USO', 'COMPRA DE MATERIAL PARA USO E CONSUMO', '556'),
               (53, 'ENERGIA', 'COMPRA DE ENERGIA ELÉTRICA', '252'))
       as c (categoria, sigla, nome, cfop) on c.categoria = d.categoria
  cross join lateral (
    select case when d.categoria = 51 then null
                when d.fornecedor = 0 or d.categoria = 53 then 18
                when d.fornecedor = 1 then 12
                when d.fornecedor = 2 then 7 else 4 end as aliquota,
           case when d.categoria = 50 and d.fornecedor = 0 and m.codigo = 'MP-2002' then 33.3333 end as reducao,
           case when d.categoria = 51 then '090'
                when d.categoria = 50 and d.fornecedor = 0 and m.codigo = 'MP-2002' then '020'
                when d.fornecedor = 3 then '100' else '000' end as cst,
           case when d.fornecedor = 0 or d.categoria = 53 then '1' else '2' end || c.cfop as cfop
  ) t
  cross join lateral (
    select round(50 + (i * 104729 + i / 2 * 7919) % 2400000 / 100.0, 2) as valor
  ) v0
  cross join lateral (
    select v0.valor,
           case when d.categoria = 51 then 0 else round(v0.valor * (1 - coalesce(t.reducao, 0) / 100), 2) end as base
  ) v
  order by d.entrada, i;

  -- A bulk load leaves the planner with the old statistics of these tables.
  analyze vorka_fis.item_nota_saida_icms;
  analyze vorka_fis.item_nota_entrada_icms;
end
$$;
