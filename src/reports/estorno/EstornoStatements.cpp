// The four statements of the "Relatório de Estornos". The server does all the arithmetic, in
// numeric, so that the figures are exact to the cent before the layouts print them.
#include "reports/estorno/EstornoStatements.h"

#include "platform/db/Query.h"

#include <string>

namespace vorka::reports::estorno {

namespace {

// The selected months of the year. "01/01/<ANO>" reads with the two-digit-year rule; a MES that
// is empty or reads as the number 0 selects every month. The last day is taken at midnight, so an
// item at any later hour of that day belongs to no month.
constexpr const char* kCalendar = R"sql(with calendario as (
  select to_char(m.d, 'MM') as mes,
         vorka.mes_extenso(m.d) as mes_extenso,
         to_char(m.d, 'YYYY') as ano,
         m.d as primeiro_dia,
         m.d + interval '1 month' - interval '1 day' as ultimo_dia
  from (select a.inicio + (n.n - 1) * interval '1 month' as d
        from (select vorka.data_dd_mm_rrrr('01/01/' || cast(:ANO as text))::timestamp as inicio
              from vorka.dual) a
        cross join generate_series(1, 12) as n(n)) m
  where to_char(m.d, 'MM') = :MES
     or coalesce(trim(:MES), '') = ''
     or :MES ~ '^\s*[+-]?(0+\.?0*|\.0+)\s*$'
),
periodo as (
  select min(primeiro_dia) as inicio, max(ultimo_dia) as fim from calendario
),
grupo as (
  select e.codigo_empresa
  from vorka_fis.empresa e
  where trim(e.cgc) <> ''
    and trim(e.cgc) = (select trim(x.cgc) from vorka_fis.empresa x
                       where x.codigo_empresa = :CODIGO_EMPRESA)
),
)sql";

// Joins a document item (alias a) to the calendar month of one of its dates and keeps it only when
// it is valid and belongs to the taxpayer group.
std::string inMonth(const char* alias, const char* table, const char* dateColumn) {
    const std::string a(alias);
    const std::string date = a + "." + dateColumn;
    return std::string("  from ") + table + " " + a + "\n" +
           "  join calendario c on c.primeiro_dia = date_trunc('month', " + date + ")\n" +
           "                   and " + date + " <= c.ultimo_dia\n";
}

std::string validInGroup(const char* alias, const char* dateColumn) {
    const std::string a(alias);
    const std::string date = a + "." + dateColumn;
    return "  where " + a + ".situacao_nfe not in ('C', 'G')\n" +
           "    and " + a + ".codigo_empresa in (select codigo_empresa from grupo)\n" +
           "    and " + date + " between (select inicio from periodo) and (select fim from periodo)\n";
}

// An output item with its material, product, customer state and every ICMS-group item of the
// product's group for the item's order category and the state's region: one row per combination.
std::string icmsGroupChain() {
    return std::string(inMonth("s", "vorka_fis.v_nota_saida_icms", "data_emissao")) +
           "  join vorka_mat.material m on m.codigo_material = s.codigo_material\n"
           "  join vorka_ven.produto p on p.codigo_produto = m.codigo_material\n"
           "  join vorka_mat.estado u on u.uf = s.uf_cliente\n"
           "  join vorka_ven.item_grupo_icms i on i.sequencial_grupo_icms = p.sequencial_grupo_icms\n"
           "                                  and i.sequencial_categoria_pedido = s.sequencial_categoria_pedido\n"
           "                                  and i.destino = u.codigo_regiao_uf\n";
}

// Output items classified by a list of ICMS-group items: one row per list row as well.
std::string classifiedOutputs(const char* list) {
    return icmsGroupChain() + "  join " + list +
           " x on x.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms\n" +
           validInGroup("s", "data_emissao");
}

std::string ownBookParameter(const char* listAlias, const char* itemAlias) {
    return std::string("      and ") + listAlias +
           ".id_parametro_livro in (select pl.id_parametro_livro from vorka_fis.parametro_livros pl\n" +
           "                                 where pl.codigo_empresa = " + itemAlias + ".codigo_empresa)\n";
}

// Input items whose ICMS is credit taken for the benefited-outputs reversal, each with its
// configuration row E; the amount is 0 for a material excluded under E.
std::string benefitCreditTaken() {
    return inMonth("e", "vorka_fis.v_nota_entrada_icms", "data_saida_entrada") +
           "  join vorka_mat.material m on m.codigo_material = e.codigo_material\n"
           "  join vorka_fis.estorno_benef_escriturada be\n"
           "       on be.sequencial_categoria_entrada = e.sequencial_categoria_entrada\n" +
           ownBookParameter("be", "e") + validInGroup("e", "data_saida_entrada") +
           "    and e.base_calculo_icms > 0\n";
}

constexpr const char* kBenefitCreditTakenAmount =
    "case when exists (select from vorka_fis.estorno_material_escriturada me\n"
    "                   where me.id_estorno_benef_escriturada = be.id_estorno_benef_escriturada\n"
    "                     and me.codigo_material = e.codigo_material)\n"
    "     then 0 else e.valor_icms end";

std::string benefitReturns() {
    return inMonth("s", "vorka_fis.v_nota_saida_icms", "data_saida_entrada") +
           "  join vorka_mat.material m on m.codigo_material = s.codigo_material\n"
           "  join vorka_fis.estorno_benef_devolucao bd\n"
           "       on bd.sequencial_categoria_pedido = s.sequencial_categoria_pedido\n" +
           ownBookParameter("bd", "s") + validInGroup("s", "data_saida_entrada") +
           "    and s.base_calculo_icms > 0\n";
}

constexpr const char* kBenefitReturnsAmount =
    "case when exists (select from vorka_fis.estorno_material_devolucao md\n"
    "                   where md.id_estorno_benef_devolucao = bd.id_estorno_benef_devolucao\n"
    "                     and md.codigo_material = s.codigo_material)\n"
    "     then 0 else s.valor_icms end";

std::string benefitedOutputs() {
    return icmsGroupChain() + validInGroup("s", "data_emissao") + "    and s.valor_credito_presumido > 0\n";
}

std::string outputsWithoutReturn() {
    return icmsGroupChain() +
           "  join vorka_fis.estorno_saidas_sem_retorno x\n"
           "       on x.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms\n" +
           ownBookParameter("x", "s") + validInGroup("s", "data_emissao");
}

// Own-consumption credit taken and returns: membership of a category list, counted once.
std::string ownCreditTaken() {
    return inMonth("e", "vorka_fis.v_nota_entrada_icms", "data_saida_entrada") +
           validInGroup("e", "data_saida_entrada") +
           "    and e.base_calculo_icms > 0\n"
           "    and e.sequencial_categoria_entrada in\n"
           "        (select sequencial_categoria_entrada from vorka_fis.estorno_categoria_escriturada)\n";
}

std::string ownReturns() {
    return inMonth("s", "vorka_fis.v_nota_saida_icms", "data_saida_entrada") +
           validInGroup("s", "data_saida_entrada") +
           "    and s.base_calculo_icms > 0\n"
           "    and s.sequencial_categoria_pedido in\n"
           "        (select sequencial_categoria_pedido from vorka_fis.estorno_categoria_devolucao)\n";
}

// Detail columns of an item row, from alias a; input items carry their input category.
std::string itemColumns(const char* alias, bool input) {
    const std::string a(alias);
    return a + ".documento, " + a + ".especie, " + a + ".serie, " + a + ".data_emissao, " + a + ".categoria,\n" +
           "         " + a + ".codigo_material, " + a + ".codigo_produto, " + a + ".descricao as descricao_produto,\n" +
           "         " + a + ".valor_contabil, " + a + ".cst_icms, " + a + ".cfop, " + a + ".base_calculo_icms,\n" +
           "         " + a + ".aliquota_icms, " + a + ".aliquota_reducao_icms, " + a + ".valor_icms,\n" +
           "         " + a + ".codigo_empresa,\n" +
           (input ? "         " + a + ".sequencial_categoria_entrada as sequencial_categoria_pedido,\n" +
                        "         " + a + ".descricao_categoria_entrada as descricao_categoria_pedido,\n"
                  : "         " + a + ".sequencial_categoria_pedido, " + a + ".descricao_categoria_pedido,\n") +
           "         " + a + ".id_nota_fiscal";
}

// A plain ratio carried with 30 decimals, so that the double read from it is the nearest one.
constexpr const char* kRatioDividend = "cast(%1 as numeric(1000, 30))";

std::string ratio(const std::string& dividend) {
    std::string text(kRatioDividend);
    text.replace(text.find("%1"), 2, dividend);
    return text;
}

QStringList lines(const std::string& text) {
    return QString::fromStdString(text).split(u'\n');
}

QStringList relatorioSinteticoSql() {
    return lines(
        std::string(kCalendar) +
        "movimento as (\n"
        "  select c.mes, c.mes_extenso, s.valor_contabil as consumo_proprio, 0 as faturamento,\n"
        "         0 as escriturado, 0 as devolucao\n" +
        classifiedOutputs("vorka_fis.estorno_consumo_proprio") +
        "  union all\n"
        "  select c.mes, c.mes_extenso, 0, s.valor_contabil, 0, 0\n" +
        classifiedOutputs("vorka_fis.estorno_faturamento_efetivo") +
        "  union all\n"
        "  select c.mes, c.mes_extenso, 0, 0, e.valor_icms, 0\n" + ownCreditTaken() +
        "  union all\n"
        "  select c.mes, c.mes_extenso, 0, 0, 0, s.valor_icms\n" + ownReturns() +
        "  union all\n"
        "  select c.mes, c.mes_extenso, 0, 0, 0, 0 from calendario c\n"
        "),\n"
        "mes as (\n"
        "  select mes, mes_extenso, sum(consumo_proprio) as consumo_proprio, sum(faturamento) as faturamento,\n"
        "         sum(escriturado) as escriturado, sum(devolucao) as devolucao\n"
        "  from movimento\n"
        "  group by mes, mes_extenso\n"
        "),\n"
        "fator as (\n"
        "  select mes.*, escriturado - devolucao as credito,\n"
        "         " + ratio("consumo_proprio") + "\n"
        "           / case when faturamento = 0 then 1 else faturamento end as fator\n"
        "  from mes\n"
        ")\n"
        "select mes as \"MES\", mes_extenso as \"MES_EXTENSO\", consumo_proprio as \"CONSUMO_PROPRIO\",\n"
        "       faturamento as \"FATURAMENTO\", escriturado as \"ESCRITURADO\", devolucao as \"DEVOLUCAO\",\n"
        "       credito as \"CREDITO\", fator as \"FATOR\",\n"
        "       credito * case when fator = 0 or fator is null then 1 else fator end / 100 as \"ICMS_ESTORNAR\"\n"
        "from fator\n"
        "order by mes");
}

QStringList relatorioAnaliticoSql() {
    return lines(
        std::string(kCalendar) +
        "linha as (\n"
        "  select c.mes, c.mes_extenso, 'Faturamento - Consumo Próprio'::text as tipo, 0 as order_tipo,\n"
        "         " + itemColumns("s", false) + ",\n"
        "         s.valor_contabil as consumo_proprio, 0 as faturamento, 0 as escriturado, 0 as devolucao\n" +
        classifiedOutputs("vorka_fis.estorno_consumo_proprio") +
        "  union all\n"
        "  select c.mes, c.mes_extenso, 'Total Faturamento', 1,\n"
        "         " + itemColumns("s", false) + ",\n"
        "         0, s.valor_contabil, 0, 0\n" +
        classifiedOutputs("vorka_fis.estorno_faturamento_efetivo") +
        "  union all\n"
        "  select c.mes, c.mes_extenso, 'ICMS - INSUMOS Escriturado', 2,\n"
        "         " + itemColumns("e", true) + ",\n"
        "         0, 0, e.valor_icms, 0\n" + ownCreditTaken() +
        "  union all\n"
        "  select c.mes, c.mes_extenso, 'ICMS - INSUMOS Devolução', 4,\n"
        "         " + itemColumns("s", false) + ",\n"
        "         0, 0, 0, s.valor_icms\n" + ownReturns() +
        "),\n"
        "mes as (\n"
        "  select l.*,\n"
        "         sum(escriturado) over w - sum(devolucao) over w as credito,\n"
        "         " + ratio("sum(consumo_proprio) over w") + "\n"
        "           / case when sum(faturamento) over w = 0 then 1 else sum(faturamento) over w end as fator\n"
        "  from linha l\n"
        "  window w as (partition by mes)\n"
        ")\n"
        "select mes as \"MES\", mes_extenso as \"MES_EXTENSO\", tipo as \"TIPO\", order_tipo as \"ORDER_TIPO\",\n"
        "       documento as \"DOCUMENTO\", especie as \"ESPECIE\", serie as \"SERIE\",\n"
        "       data_emissao as \"DATA_EMISSAO\", categoria as \"CATEGORIA\",\n"
        "       codigo_material as \"CODIGO_MATERIAL\", codigo_produto as \"CODIGO_PRODUTO\",\n"
        "       descricao_produto as \"DESCRICAO_PRODUTO\", valor_contabil as \"VALOR_CONTABIL\",\n"
        "       cst_icms as \"CST_ICMS\", cfop as \"CFOP\", base_calculo_icms as \"BASE_CALCULO_ICMS\",\n"
        "       coalesce(aliquota_icms, 0) as \"ALIQUOTA_ICMS\",\n"
        "       coalesce(aliquota_reducao_icms, 0) as \"ALIQUOTA_REDUCAO_ICMS\",\n"
        "       valor_icms as \"VALOR_ICMS\", codigo_empresa as \"CODIGO_EMPRESA\",\n"
        "       sequencial_categoria_pedido as \"SEQUENCIAL_CATEGORIA_PEDIDO\",\n"
        "       descricao_categoria_pedido as \"DESCRICAO_CATEGORIA_PEDIDO\", id_nota_fiscal as \"ID_NOTA_FISCAL\",\n"
        "       credito as \"CREDITO\", fator as \"FATOR\",\n"
        "       credito * case when fator = 0 then 1 else fator end / 100 as \"ICMS_ESTORNAR\"\n"
        "from mes\n"
        // Beyond the report's order, ties are broken so that two runs list the rows alike.
        "order by mes, mes_extenso, order_tipo, data_emissao, id_nota_fiscal, descricao_produto,\n"
        "         codigo_empresa, documento, codigo_material, cst_icms, cfop, valor_contabil, valor_icms");
}

// The proportion p, the factor, the reversal rounded to the cent and the credit kept, from the
// columns media_saidas, media_sem_retorno and credito of the relation named.
std::string proportion(const char* relation, const char* reversalColumn) {
    return std::string(
               "proporcao as (\n"
               "  select r.*, ") + ratio("media_saidas") +
           "\n"
           "           / case when media_sem_retorno > 0 then media_sem_retorno else 1 end as p\n"
           "  from " + relation + " r\n"
           "),\n"
           "estorno as (\n"
           "  select r.*, p * 100 as fator,\n"
           "         round(credito * case when p = 0 then 1 else p end, 2) as " + reversalColumn + "\n"
           "  from proporcao r\n"
           ")\n";
}

QStringList relatorioSinteticoEstornoCreditoSql() {
    return lines(
        std::string(kCalendar) +
        "movimento as (\n"
        "  select s.codigo_empresa, c.ano, c.mes, c.mes_extenso, s.valor_contabil as saida_beneficiadas,\n"
        "         0 as saida_sem_retorno, 0 as escriturado, 0 as devolucao\n" +
        benefitedOutputs() +
        "  union all\n"
        "  select s.codigo_empresa, c.ano, c.mes, c.mes_extenso, 0, s.valor_contabil, 0, 0\n" +
        outputsWithoutReturn() +
        "  union all\n"
        "  select e.codigo_empresa, c.ano, c.mes, c.mes_extenso, 0, 0,\n"
        "         " + kBenefitCreditTakenAmount + ", 0\n" +
        benefitCreditTaken() +
        "  union all\n"
        "  select s.codigo_empresa, c.ano, c.mes, c.mes_extenso, 0, 0, 0,\n"
        "         " + kBenefitReturnsAmount + "\n" +
        benefitReturns() +
        "  union all\n"
        "  select cast(:CODIGO_EMPRESA as numeric), c.ano, c.mes, c.mes_extenso, 0, 0, 0, 0 from calendario c\n"
        "),\n"
        "mes as (\n"
        "  select codigo_empresa, ano, mes, mes_extenso,\n"
        "         sum(saida_beneficiadas) as saida_beneficiadas, sum(saida_sem_retorno) as saida_sem_retorno,\n"
        "         sum(escriturado) as escriturado, sum(devolucao) as devolucao\n"
        "  from movimento\n"
        "  group by codigo_empresa, ano, mes, mes_extenso\n"
        "),\n"
        "media as (\n"
        "  select m.*,\n"
        "         round(vorka_fis.media_creditos_proporcional(codigo_empresa, ano, mes, saida_beneficiadas, 'B'), 3)\n"
        "           as media_saidas,\n"
        "         round(vorka_fis.media_creditos_proporcional(codigo_empresa, ano, mes, saida_sem_retorno, 'R'), 3)\n"
        "           as media_sem_retorno,\n"
        "         escriturado - devolucao as credito\n"
        "  from mes m\n"
        "),\n" +
        proportion("media", "estorno") +
        "select codigo_empresa as \"CODIGO_EMPRESA\", ano as \"ANO\", mes as \"MES\", mes_extenso as \"MES_EXTENSO\",\n"
        "       saida_beneficiadas as \"SAIDA_BENEFICIADAS\", media_saidas as \"MEDIA_SAIDAS\",\n"
        "       saida_sem_retorno as \"SAIDA_SEM_RETORNO\", media_sem_retorno as \"MEDIA_SEM_RETORNO\",\n"
        "       escriturado as \"ESCRITURADO\", devolucao as \"DEVOLUCAO\", credito as \"CREDITO\",\n"
        "       fator as \"FATOR\", estorno as \"ESTORNO\", credito - estorno as \"CREDITO_APROPRIADO\"\n"
        "from estorno\n"
        // The companies of one month come in code order, so that two runs list them alike.
        "order by ano, mes, mes_extenso, codigo_empresa");
}

std::string documentColumns() {
    return "s.documento, s.especie, s.serie, s.data_emissao, s.categoria,\n"
           "         null, null, null, sum(s.valor_contabil), s.cst_icms, s.cfop, null, null, null,\n"
           "         sum(s.valor_icms), s.codigo_empresa, null, null, s.id_nota_fiscal";
}

constexpr const char* kDocumentGrouping =
    "  group by s.codigo_empresa, c.ano, c.mes, c.mes_extenso, s.documento, s.especie, s.serie,\n"
    "           s.data_emissao, s.categoria, s.cst_icms, s.cfop, s.id_nota_fiscal\n";

QStringList relatorioAnaliticoEstornoCreditoSql() {
    return lines(
        std::string(kCalendar) +
        "linha as (\n"
        "  select c.ano, c.mes, c.mes_extenso, 'ICMS - INSUMOS Escriturado'::text as tipo, 0 as order_tipo,\n"
        "         " + itemColumns("e", true) + ",\n"
        "         0 as saida_beneficiadas, 0 as saida_sem_retorno,\n"
        "         " + kBenefitCreditTakenAmount + " as escriturado,\n"
        "         0 as devolucao\n" +
        benefitCreditTaken() +
        "  union all\n"
        "  select c.ano, c.mes, c.mes_extenso, 'ICMS - INSUMOS Devolução', 1,\n"
        "         " + itemColumns("s", false) + ",\n"
        "         0, 0, 0,\n"
        "         " + kBenefitReturnsAmount + "\n" +
        benefitReturns() +
        "  union all\n"
        "  select c.ano, c.mes, c.mes_extenso, 'FATURAMENTO - Saídas Beneficiadas', 2,\n"
        "         " + documentColumns() + ",\n"
        "         sum(s.valor_contabil), 0, 0, 0\n" +
        benefitedOutputs() + kDocumentGrouping +
        "  union all\n"
        "  select c.ano, c.mes, c.mes_extenso, 'FATURAMENTO - Saídas sem Retorno', 3,\n"
        "         " + documentColumns() + ",\n"
        "         0, sum(s.valor_contabil), 0, 0\n" +
        outputsWithoutReturn() + kDocumentGrouping +
        "),\n"
        "mes as (\n"
        "  select l.*,\n"
        "         sum(saida_beneficiadas) over w as soma_beneficiadas,\n"
        "         sum(saida_sem_retorno) over w as soma_sem_retorno,\n"
        "         sum(escriturado) over w as soma_escriturado,\n"
        "         sum(devolucao) over w as soma_devolucao\n"
        "  from linha l\n"
        "  window w as (partition by ano, mes)\n"
        "),\n"
        "media as (\n"
        "  select m.*,\n"
        "         round(vorka_fis.media_creditos_proporcional(codigo_empresa, ano, mes, soma_beneficiadas, 'B'), 3)\n"
        "           as media_saidas,\n"
        "         round(vorka_fis.media_creditos_proporcional(codigo_empresa, ano, mes, soma_sem_retorno, 'R'), 3)\n"
        "           as media_sem_retorno,\n"
        "         soma_escriturado - soma_devolucao as credito\n"
        "  from mes m\n"
        "),\n" +
        proportion("media", "icms_estornar") +
        "select codigo_empresa as \"CODIGO_EMPRESA\", mes as \"MES\", mes_extenso as \"MES_EXTENSO\",\n"
        "       tipo as \"TIPO\", order_tipo as \"ORDER_TIPO\", documento as \"DOCUMENTO\", especie as \"ESPECIE\",\n"
        "       serie as \"SERIE\", data_emissao as \"DATA_EMISSAO\", categoria as \"CATEGORIA\",\n"
        "       codigo_material as \"CODIGO_MATERIAL\", codigo_produto as \"CODIGO_PRODUTO\",\n"
        "       descricao_produto as \"DESCRICAO_PRODUTO\", valor_contabil as \"VALOR_CONTABIL\",\n"
        "       cst_icms as \"CST_ICMS\", cfop as \"CFOP\", base_calculo_icms as \"BASE_CALCULO_ICMS\",\n"
        "       coalesce(aliquota_icms, 0) as \"ALIQUOTA_ICMS\",\n"
        "       coalesce(aliquota_reducao_icms, 0) as \"ALIQUOTA_REDUCAO_ICMS\",\n"
        "       valor_icms as \"VALOR_ICMS\",\n"
        "       case when order_tipo = 0 then escriturado else devolucao end as \"VALOR_ICMS_ESTORNAR\",\n"
        "       sequencial_categoria_pedido as \"SEQUENCIAL_CATEGORIA_PEDIDO\",\n"
        "       descricao_categoria_pedido as \"DESCRICAO_CATEGORIA_PEDIDO\", id_nota_fiscal as \"ID_NOTA_FISCAL\",\n"
        "       soma_beneficiadas as \"SAIDA_BENEFICIADAS\", media_saidas as \"MEDIA_SAIDAS\",\n"
        "       soma_sem_retorno as \"SAIDA_SEM_RETORNO\", media_sem_retorno as \"MEDIA_SEM_RETORNO\",\n"
        "       soma_escriturado as \"ESCRITURADO\", soma_devolucao as \"DEVOLUCAO\", credito as \"CREDITO\",\n"
        "       fator as \"FATOR\", icms_estornar as \"ICMS_ESTORNAR\",\n"
        "       credito - icms_estornar as \"CREDITO_APROPRIADO\"\n"
        "from estorno\n"
        "order by mes, mes_extenso, order_tipo, data_emissao, id_nota_fiscal, descricao_produto,\n"
        "         codigo_empresa, documento, codigo_material, cst_icms, cfop, valor_contabil, valor_icms");
}

}  // namespace

const Statement& Qr_RelatorioSintetico() {
    static const Statement statement{QStringLiteral("Qr_RelatorioSintetico"), relatorioSinteticoSql()};
    return statement;
}

const Statement& Qr_RelatorioAnalitico() {
    static const Statement statement{QStringLiteral("Qr_RelatorioAnalitico"), relatorioAnaliticoSql()};
    return statement;
}

const Statement& Qr_RelatorioSinteticoEstornoCredito() {
    static const Statement statement{QStringLiteral("Qr_RelatorioSinteticoEstornoCredito"),
                                     relatorioSinteticoEstornoCreditoSql()};
    return statement;
}

const Statement& Qr_RelatorioAnaliticoEstornoCredito() {
    static const Statement statement{QStringLiteral("Qr_RelatorioAnaliticoEstornoCredito"),
                                     relatorioAnaliticoEstornoCreditoSql()};
    return statement;
}

const Statement& statementFor(Kind kind, Detail detail) {
    if (kind == Kind::OwnConsumption) {
        return detail == Detail::Analytic ? Qr_RelatorioAnalitico() : Qr_RelatorioSintetico();
    }
    return detail == Detail::Analytic ? Qr_RelatorioAnaliticoEstornoCredito() : Qr_RelatorioSinteticoEstornoCredito();
}

void bindParameters(vorka::db::Query& query, const Parameters& parameters) {
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setDouble(parameters.codigoEmpresa);
    query.paramByName(QStringLiteral("ANO")).setDouble(parameters.ano);
    query.paramByName(QStringLiteral("MES")).setText(parameters.mes);
}

void prepareStatement(vorka::db::Query& query, Kind kind, Detail detail, const Parameters& parameters) {
    query.setSql(statementFor(kind, detail).sql);
    bindParameters(query, parameters);
}

bool parseKind(const QString& text, Kind* kind) {
    if (text == QLatin1String("own-consumption")) {
        *kind = Kind::OwnConsumption;
        return true;
    }
    if (text == QLatin1String("benefited")) {
        *kind = Kind::BenefitedOutputs;
        return true;
    }
    return false;
}

bool parseDetail(const QString& text, Detail* detail) {
    if (text == QLatin1String("synthetic")) {
        *detail = Detail::Synthetic;
        return true;
    }
    if (text == QLatin1String("analytic")) {
        *detail = Detail::Analytic;
        return true;
    }
    return false;
}

}  // namespace vorka::reports::estorno
