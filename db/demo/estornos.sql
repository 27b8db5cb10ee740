-- The demo year 2024 of the ICMS reversal reports: the packaging manufacturer's taxpayer group
-- (companies 1, 2, 3 in São Paulo) and company 5 (Paraná), with their materials, ICMS groups and
-- book configuration, and about 3,000 document items written by vorka_gerador.gerar_documentos.

insert into vorka_mat.estado (uf, nome, codigo_regiao_uf) values
  ('AC', 'ACRE', 1), ('AM', 'AMAZONAS', 1), ('AP', 'AMAPÁ', 1), ('PA', 'PARÁ', 1), ('RO', 'RONDÔNIA', 1),
  ('RR', 'RORAIMA', 1), ('TO', 'TOCANTINS', 1),
  ('AL', 'ALAGOAS', 2), ('BA', 'BAHIA', 2), ('CE', 'CEARÁ', 2), ('MA', 'MARANHÃO', 2), ('PB', 'PARAÍBA', 2),
  ('PE', 'PERNAMBUCO', 2), ('PI', 'PIAUÍ', 2), ('RN', 'RIO GRANDE DO NORTE', 2), ('SE', 'SERGIPE', 2),
  ('ES', 'ESPÍRITO SANTO', 3), ('MG', 'MINAS GERAIS', 3), ('RJ', 'RIO DE JANEIRO', 3), ('SP', 'SÃO PAULO', 3),
  ('PR', 'PARANÁ', 4), ('RS', 'RIO GRANDE DO SUL', 4), ('SC', 'SANTA CATARINA', 4),
  ('DF', 'DISTRITO FEDERAL', 5), ('GO', 'GOIÁS', 5), ('MS', 'MATO GROSSO DO SUL', 5), ('MT', 'MATO GROSSO', 5)
on conflict (uf) do update set nome = excluded.nome, codigo_regiao_uf = excluded.codigo_regiao_uf;

insert into vorka_mat.material (codigo_material, descricao, unidade) values
  ('PA-1001', 'CAIXA PAPELÃO ONDULADO 40X30X20', 'UN'), ('PA-1002', 'CAIXA PAPELÃO ONDULADO 60X40X40', 'UN'),
  ('PA-1003', 'BOBINA FILME STRETCH 500MM', 'RL'), ('PA-1004', 'SACO PLÁSTICO PEAD 40X60', 'MI'),
  ('PA-1005', 'BANDEJA ISOPOR 15X15', 'CX'), ('PA-1006', 'POTE PLÁSTICO 500ML C/ TAMPA', 'CX'),
  ('PA-1007', 'FITA ADESIVA TRANSPARENTE 48MMX100M', 'RL'), ('PA-1008', 'ETIQUETA TÉRMICA 100X150', 'MI'),
  ('MP-2001', 'CHAPA PAPELÃO ONDULADO PAREDE DUPLA', 'M2'), ('MP-2002', 'RESINA POLIETILENO PEAD', 'KG'),
  ('MP-2003', 'POLIESTIRENO EXPANSÍVEL', 'KG'), ('MP-2004', 'TINTA FLEXOGRÁFICA BASE ÁGUA', 'L'),
  ('MP-2005', 'COLA PVA INDUSTRIAL', 'KG'), ('MP-2006', 'ENERGIA ELÉTRICA INDUSTRIAL', 'KWH'),
  ('UC-3001', 'MATERIAL DE LIMPEZA E CONSERVAÇÃO', 'UN')
on conflict (codigo_material) do update set descricao = excluded.descricao, unidade = excluded.unidade;

-- ICMS groups: 1 taxed in full, 2 with a reduced base inside the state, 3 with presumed credit.
insert into vorka_ven.produto (codigo_produto, sequencial_grupo_icms) values
  ('PA-1001', 1), ('PA-1002', 1), ('PA-1003', 2), ('PA-1004', 2), ('PA-1005', 3), ('PA-1006', 3),
  ('PA-1007', 1), ('PA-1008', 1)
on conflict (codigo_produto) do update set sequencial_grupo_icms = excluded.sequencial_grupo_icms;

-- One rule per group, order category (1 sale, 2 sale to final consumer, 5 own use, 7 transfer)
-- and destination region (1 North ... 5 Centre-West): number group * 1000 + category * 10 + region.
insert into vorka_ven.item_grupo_icms
  (sequencial_item_grupo_icms, sequencial_grupo_icms, sequencial_categoria_pedido, destino)
select g * 1000 + c * 10 + r, g, c, r
from generate_series(1, 3) g, unnest(array[1, 2, 5, 7]) c, generate_series(1, 5) r
on conflict (sequencial_item_grupo_icms) do update
  set sequencial_grupo_icms = excluded.sequencial_grupo_icms,
      sequencial_categoria_pedido = excluded.sequencial_categoria_pedido, destino = excluded.destino;

-- Own consumption: every rule of category 5; effective billing: the sales (1, 2).
insert into vorka_fis.estorno_consumo_proprio (id_estorno_consumo_proprio, sequencial_item_grupo_icms)
select i.sequencial_item_grupo_icms, i.sequencial_item_grupo_icms
from vorka_ven.item_grupo_icms i where i.sequencial_item_grupo_icms < 4000 and i.sequencial_categoria_pedido = 5
on conflict (id_estorno_consumo_proprio) do update set sequencial_item_grupo_icms = excluded.sequencial_item_grupo_icms;
insert into vorka_fis.estorno_faturamento_efetivo (id_estorno_faturamento_efetivo, sequencial_item_grupo_icms)
select i.sequencial_item_grupo_icms, i.sequencial_item_grupo_icms
from vorka_ven.item_grupo_icms i
where i.sequencial_item_grupo_icms < 4000 and i.sequencial_categoria_pedido in (1, 2)
on conflict (id_estorno_faturamento_efetivo) do update
  set sequencial_item_grupo_icms = excluded.sequencial_item_grupo_icms;
-- Credit taken: purchases for production (50) and electricity (53); not material for own use (51).
insert into vorka_fis.estorno_categoria_escriturada (id_estorno_categoria_escriturada, sequencial_categoria_entrada)
values (50, 50), (53, 53)
on conflict (id_estorno_categoria_escriturada) do update
  set sequencial_categoria_entrada = excluded.sequencial_categoria_entrada;
-- Credit given back: returns of purchases to suppliers (6).
insert into vorka_fis.estorno_categoria_devolucao (id_estorno_categoria_devolucao, sequencial_categoria_pedido)
values (6, 6)
on conflict (id_estorno_categoria_devolucao) do update
  set sequencial_categoria_pedido = excluded.sequencial_categoria_pedido;

-- Book parameters 101, 102, 103, 105 of companies 1, 2, 3, 5, each with its own lists.
insert into vorka_fis.parametro_livros (id_parametro_livro, codigo_empresa)
values (101, 1), (102, 2), (103, 3), (105, 5)
on conflict (id_parametro_livro) do update set codigo_empresa = excluded.codigo_empresa;
-- Day bases of the averages: each company of the taxpayer group averages its own way (company 1
-- and company 5 by calendar day, having no row), so the item report shows each its own figures.
insert into vorka_fis.parametro_media_empresa (codigo_empresa, tipo, dias)
values (2, 'B', 'U'), (3, 'B', 'S'), (3, 'R', 'U')
on conflict (codigo_empresa, tipo) do update set dias = excluded.dias;
-- Outputs that do not come back: sales and transfers.
insert into vorka_fis.estorno_saidas_sem_retorno
  (id_estorno_saidas_sem_retorno, sequencial_item_grupo_icms, id_parametro_livro)
select p.id_parametro_livro * 10000 + i.sequencial_item_grupo_icms, i.sequencial_item_grupo_icms,
       p.id_parametro_livro
from vorka_fis.parametro_livros p
join vorka_ven.item_grupo_icms i on i.sequencial_item_grupo_icms < 4000
                                and i.sequencial_categoria_pedido in (1, 2, 7)
where p.id_parametro_livro in (101, 102, 103, 105)
on conflict (id_estorno_saidas_sem_retorno) do update
  set sequencial_item_grupo_icms = excluded.sequencial_item_grupo_icms,
      id_parametro_livro = excluded.id_parametro_livro;
insert into vorka_fis.estorno_benef_escriturada
  (id_estorno_benef_escriturada, sequencial_categoria_entrada, id_parametro_livro)
select p.id_parametro_livro * 10 + k, c, p.id_parametro_livro
from vorka_fis.parametro_livros p, (values (1, 50), (3, 53)) as x (k, c)
where p.id_parametro_livro in (101, 102, 103, 105)
on conflict (id_estorno_benef_escriturada) do update
  set sequencial_categoria_entrada = excluded.sequencial_categoria_entrada,
      id_parametro_livro = excluded.id_parametro_livro;
-- Electricity bought gives no credit for this reversal.
insert into vorka_fis.estorno_material_escriturada
  (id_estorno_material_escriturada, codigo_material, id_estorno_benef_escriturada)
select p.id_parametro_livro * 10 + 3, 'MP-2006', p.id_parametro_livro * 10 + 3
from vorka_fis.parametro_livros p where p.id_parametro_livro in (101, 102, 103, 105)
on conflict (id_estorno_material_escriturada) do update
  set codigo_material = excluded.codigo_material,
      id_estorno_benef_escriturada = excluded.id_estorno_benef_escriturada;
insert into vorka_fis.estorno_benef_devolucao
  (id_estorno_benef_devolucao, sequencial_categoria_pedido, id_parametro_livro)
select p.id_parametro_livro * 10 + 5, 6, p.id_parametro_livro
from vorka_fis.parametro_livros p where p.id_parametro_livro in (101, 102, 103, 105)
on conflict (id_estorno_benef_devolucao) do update
  set sequencial_categoria_pedido = excluded.sequencial_categoria_pedido,
      id_parametro_livro = excluded.id_parametro_livro;
-- Returned ink is left out of the credit given back.
insert into vorka_fis.estorno_material_devolucao
  (id_estorno_material_devolucao, codigo_material, id_estorno_benef_devolucao)
select p.id_parametro_livro * 10 + 5, 'MP-2004', p.id_parametro_livro * 10 + 5
from vorka_fis.parametro_livros p where p.id_parametro_livro in (101, 102, 103, 105)
on conflict (id_estorno_material_devolucao) do update
  set codigo_material = excluded.codigo_material,
      id_estorno_benef_devolucao = excluded.id_estorno_benef_devolucao;

-- The year's documents: 2,400 output items and 600 input items.
select vorka_gerador.gerar_documentos(2024, 2400, 600, 1) \gset gerados_

-- Rows added later without an id must not run into the ids given above.
do $$
declare
  t record;
begin
  for t in select c.table_schema, c.table_name, c.column_name
           from information_schema.columns c
           where c.table_schema = 'vorka_fis' and c.is_identity = 'YES'
             and c.table_name like 'estorno\_%'
  loop
    execute format('select setval(pg_get_serial_sequence(%L, %L), greatest(coalesce(max(%I), 0), 1)) from %I.%I',
                   t.table_schema || '.' || t.table_name, t.column_name, t.column_name, t.table_schema, t.table_name);
  end loop;
end
$$;
