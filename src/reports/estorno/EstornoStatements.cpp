// The four statements of the "Relatório de Estornos". The server does all the arithmetic, in
// numeric, so that the figures are exact to the cent before the layouts print them.
#include "reports/estorno/EstornoStatements.h"

#include "platform/db/Query.h"
#include "reports/estorno/EstornoReports.h"

#include <string>
#include <utility>
#include <vector>

namespace vorka::reports::estorno {

const char* const kTaxpayerGroup = R"sql(  select e.codigo_empresa
  from vorka_fis.empresa e
  where trim(e.cgc) <> ''
    and trim(e.cgc) = (select trim(x.cgc) from vorka_fis.empresa x
                       where x.codigo_empresa = :CODIGO_EMPRESA))sql";

namespace {

// The first day of the year ANO as "01/01/<ANO>" reads with the two-digit-year rule. A year of three
// or four digits is worked out by an immutable function, so that the planner sees the dates
// themselves; any other text is left to the reader of the two-digit rule, which also raises the
// error for a year that does not exist.
constexpr const char* kYearStart =
    "coalesce(vorka.primeiro_dia_ano(cast(:ANO as text)),\n"
    "                  vorka.data_dd_mm_rrrr('01/01/' || cast(:ANO as text))::timestamp)";

// The last day, at midnight, of the month whose first day is the timestamp expression: an item at
// any later hour of that day belongs to no month.
std::string lastDayOfMonth(const std::string& firstDay) {
    return firstDay + " + interval '1 month' - interval '1 day'";
}

// A MES that is empty or reads as the number 0 selects every month.
constexpr const char* kAllMonths = "(coalesce(trim(:MES), '') = '' or :MES ~ '^\\s*[+-]?(0+\\.?0*|\\.0+)\\s*$')";

// The selected months of the year, each with its first and last day. Then the rule lists and the
// taxpayer group.
std::string prefix() {
    return std::string(R"sql(with calendario as (
  select to_char(m.d, 'MM') as mes,
         vorka.mes_extenso(m.d) as mes_extenso,
         to_char(m.d, 'YYYY') as ano,
         m.d as primeiro_dia,
         )sql") +
           lastDayOfMonth("m.d") + R"sql( as ultimo_dia
  from (select a.inicio + (n.n - 1) * interval '1 month' as d
        from (select )sql" +
           kYearStart + R"sql( as inicio
              from vorka.dual) a
        cross join generate_series(1, 12) as n(n)) m
  where to_char(m.d, 'MM') = :MES
     or )sql" +
           kAllMonths + R"sql(
),
-- The ICMS-group rules by group, order category and region, with how many combinations of
-- ICMS-group item and list row each one stands for.
regra_grupo as (
  select sequencial_grupo_icms, sequencial_categoria_pedido, destino, count(*) as vezes
  from vorka_ven.item_grupo_icms
  group by sequencial_grupo_icms, sequencial_categoria_pedido, destino
),
regra_consumo_proprio as (
  select i.sequencial_grupo_icms, i.sequencial_categoria_pedido, i.destino, count(*) as vezes
  from vorka_ven.item_grupo_icms i
  join vorka_fis.estorno_consumo_proprio x on x.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms
  group by i.sequencial_grupo_icms, i.sequencial_categoria_pedido, i.destino
),
regra_faturamento_efetivo as (
  select i.sequencial_grupo_icms, i.sequencial_categoria_pedido, i.destino, count(*) as vezes
  from vorka_ven.item_grupo_icms i
  join vorka_fis.estorno_faturamento_efetivo x on x.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms
  group by i.sequencial_grupo_icms, i.sequencial_categoria_pedido, i.destino
),
-- Per company: the list rows of outputs without return of the company's own books.
regra_sem_retorno as (
  select i.sequencial_grupo_icms, i.sequencial_categoria_pedido, i.destino, pl.codigo_empresa, count(*) as vezes
  from vorka_ven.item_grupo_icms i
  join vorka_fis.estorno_saidas_sem_retorno x on x.sequencial_item_grupo_icms = i.sequencial_item_grupo_icms
  join vorka_fis.parametro_livros pl on pl.id_parametro_livro = x.id_parametro_livro
  group by i.sequencial_grupo_icms, i.sequencial_categoria_pedido, i.destino, pl.codigo_empresa
),
grupo as (
)sql" + kTaxpayerGroup +
           R"sql(
),
-- The configuration rows of the benefited-outputs reversal with the company whose books hold them,
-- and the materials excluded under each (once each).
escriturada_empresa as (
  select be.id_estorno_benef_escriturada, be.sequencial_categoria_entrada, pl.codigo_empresa
  from vorka_fis.estorno_benef_escriturada be
  join vorka_fis.parametro_livros pl on pl.id_parametro_livro = be.id_parametro_livro
),
devolucao_empresa as (
  select bd.id_estorno_benef_devolucao, bd.sequencial_categoria_pedido, pl.codigo_empresa
  from vorka_fis.estorno_benef_devolucao bd
  join vorka_fis.parametro_livros pl on pl.id_parametro_livro = bd.id_parametro_livro
),
material_fora_escriturada as (
  select distinct id_estorno_benef_escriturada, codigo_material from vorka_fis.estorno_material_escriturada
),
material_fora_devolucao as (
  select distinct id_estorno_benef_devolucao, codigo_material from vorka_fis.estorno_material_devolucao
),
)sql";
}

// The first and last day of the selected months, as dates the planner can see; both null, an empty
// range, for a month key that names no month.
std::string selectedMonth(const char* whenAll) {
    return std::string("coalesce(array_position(array['01', '02', '03', '04', '05', '06', '07', '08', '09', "
                       "'10', '11', '12'], cast(:MES as text)), case when ") +
           kAllMonths + " then " + whenAll + " end)";
}

std::string periodStart() {
    return std::string("(") + kYearStart + " + (" + selectedMonth("1") + " - 1) * interval '1 month')";
}

std::string periodEnd() {
    return "(" + lastDayOfMonth(std::string(kYearStart) + " + (" + selectedMonth("12") + " - 1) * interval '1 month'") +
           ")";
}

// The classification r holds the key of alias k: its material, its state's region (the column
// region), its order category and, for the per-company lists, its company.
std::string classKey(const std::string& k, const std::string& region, bool perCompany) {
    return "r.codigo_material = " + k + ".codigo_material and r.destino = " + region + "\n" +
           "       and r.sequencial_categoria_pedido = " + k + ".sequencial_categoria_pedido" +
           (perCompany ? " and r.codigo_empresa = " + k + ".codigo_empresa" : std::string()) + "\n";
}

// Valid outputs of the group issued in the selected months (alias s, with its month's first day
// s.primeiro_dia), each met by the rows of its key in the classification (alias r; see classKey),
// then by the rows that extraJoins joins, keeping those that meet conditions (on s, r and the
// joined rows). The outputs are read as one range of dates, which the planner can see, and their
// state's region is joined inside the fence: with statistics on the small rule lists the planner
// would otherwise meet the rules first on material and category alone, one row for every region,
// and look the state up for each. An output later than midnight of its month's last day belongs to
// no month; one of a month outside the calendar (a month key that selects none) meets no month
// figures and drops out there.
std::string issuedOutputs(const char* classes, bool perCompany, const std::string& extraJoins,
                          const std::string& conditions = std::string()) {
    return "  from (\n"
           "    select s.*, date_trunc('month', s.data_emissao) as primeiro_dia, u.codigo_regiao_uf\n"
           "    from vorka_fis.v_nota_saida_icms s\n"
           "    join vorka_mat.estado u on u.uf = s.uf_cliente\n"
           "    where s.codigo_empresa = any(array(select codigo_empresa from grupo))\n"
           "      and s.data_emissao between " +
           periodStart() +
           "\n"
           "                             and " +
           periodEnd() +
           "\n"
           "      and s.data_emissao <= " +
           lastDayOfMonth("date_trunc('month', s.data_emissao)") +
           "\n"
           "      and s.situacao_nfe not in ('C', 'G')\n"
           "    offset 0) s\n"
           "  join " +
           classes + " r on " + classKey("s", "s.codigo_regiao_uf", perCompany) + extraJoins +
           (conditions.empty() ? std::string() : "  where " + conditions);
}

// The valid items (alias a) of the group dated in the selected months that meet the conditions (on
// a), each with its month's first day (primeiro_dia), read as one range of dates the planner can
// see: one pass over the period, which the server may share among parallel workers. An item later
// than midnight of its month's last day belongs to no month.
std::string itemsOfPeriod(const std::string& a, const char* table, const char* dateColumn,
                          const std::string& conditions) {
    const std::string date = a + "." + dateColumn;
    return std::string("    from ") + table + " " + a + "\n" + "    where " + a +
           ".codigo_empresa = any(array(select codigo_empresa from grupo))\n" + "      and " + date + " between " +
           periodStart() + "\n" + "                     and " + periodEnd() + "\n" + "      and " + date +
           " <= " + lastDayOfMonth("date_trunc('month', " + date + ")") + "\n" + "      and " + a +
           ".situacao_nfe not in ('C', 'G')\n" + conditions;
}

// The number of the month of the timestamp expression, as the monthly reports' indexes keep it. The
// selected months lie in one year, so the number tells them apart; and its count of values stays the
// same however many years the tables hold, so the planner's estimate of a year's groups does too.
std::string monthOfYear(const std::string& date) { return "date_part('month', " + date + ")"; }

// Joins the calendar row c of the month whose number the column mes_do_ano of alias holds.
std::string calendarOfMonth(const std::string& alias) {
    return "  join calendario c on " + monthOfYear("c.primeiro_dia") + " = " + alias + ".mes_do_ano\n";
}

// Sums of the valid items of each company of the group (codigo_empresa) per selected month (mes)
// and per the given keys (expressions on alias, each maybe named with "as"), for the items that meet
// the conditions: one grouped pass over the period, then the month's key from the calendar.
std::string monthlySums(const char* alias, const char* table, const char* dateColumn,
                        const std::vector<std::string>& keys, const std::string& sums, const std::string& conditions) {
    const std::string a(alias);
    std::string columns;
    std::string positions = "1, 2";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        columns += ", " + keys[i];
        positions += ", " + std::to_string(i + 3);
    }
    return "  select c.mes, " + a +
           ".*\n"
           "  from (\n"
           "    select " +
           monthOfYear(a + "." + dateColumn) + " as mes_do_ano, " + a + ".codigo_empresa" + columns +
           ",\n"
           "           " +
           sums + "\n" + itemsOfPeriod(a, table, dateColumn, conditions) + "    group by " + positions + ") " + a +
           "\n" + calendarOfMonth(a);
}

// Sums of the valid outputs of the group per company, selected month of issue (mes), material, the
// customer's state (uf_cliente), order category and the given keys (see monthlySums), each with its
// state's region (codigo_regiao_uf), which the classifications are keyed by: looked up once per
// group, not once per group and classification.
std::string issuedSums(const std::vector<std::string>& keys, const std::string& sums) {
    std::vector<std::string> all{"s.codigo_material", "s.uf_cliente", "s.sequencial_categoria_pedido"};
    all.insert(all.end(), keys.begin(), keys.end());
    return "  select k.*, u.codigo_regiao_uf\n"
           "  from (\n" +
           monthlySums("s", "vorka_fis.v_nota_saida_icms", "data_emissao", all, sums, "") +
           "  ) k\n"
           "  join vorka_mat.estado u on u.uf = k.uf_cliente\n";
}

// Joins the classification r to the key of alias k, a row of issuedSums.
std::string classOfIssued(const char* classes, bool perCompany) {
    return std::string("  join ") + classes + " r on " + classKey("k", "k.codigo_regiao_uf", perCompany);
}

// Sums of the valid outputs with a base above zero whose order category is on the list, per company
// of the group, month of entry (mes) and the given keys: a few categories of a year, read from the
// category index one category and company at a time, one range of dates each. Membership counts
// once. No keys when empty.
std::string returnsSums(const char* list, const std::string& keys, const std::string& sums) {
    const std::string date = "s.data_saida_entrada";
    const std::string byKeys = keys.empty() ? std::string() : ", " + keys;
    return "  select c.mes, s.*\n"
           "  from (\n"
           "    select s.mes_do_ano, s.codigo_empresa" +
           byKeys +
           ",\n"
           "           " +
           sums +
           "\n"
           "    from (select distinct sequencial_categoria_pedido from " +
           list +
           ") l\n"
           "    cross join grupo g\n"
           "    cross join lateral (\n"
           "      select " +
           monthOfYear(date) +
           " as mes_do_ano, s.codigo_empresa, s.codigo_material,\n"
           "             s.sequencial_categoria_pedido, s.valor_icms\n"
           "      from vorka_fis.v_nota_saida_icms s\n"
           "      where s.sequencial_categoria_pedido = l.sequencial_categoria_pedido\n"
           "        and s.codigo_empresa = g.codigo_empresa\n"
           "        and " +
           date + " between " + periodStart() +
           "\n"
           "                                 and " +
           periodEnd() +
           "\n"
           "        and " +
           date + " <= " + lastDayOfMonth("date_trunc('month', " + date + ")") +
           "\n"
           "        and s.situacao_nfe not in ('C', 'G')\n"
           "        and s.base_calculo_icms > 0\n"
           "      offset 0) s\n"
           "    group by s.mes_do_ano, s.codigo_empresa" +
           byKeys + ") s\n" + calendarOfMonth("s");
}

// Detail columns of an item row, from alias a; input items carry their input category. The columns
// the rows are ordered by come first, in that order (after the month and kind): a sort reaches a
// row's leading columns fastest.
std::string itemColumns(const char* alias, bool input) {
    const std::string a(alias);
    return a + ".data_emissao, " + a + ".id_nota_fiscal, " + a + ".descricao as descricao_produto, " + a +
           ".codigo_empresa,\n" + "         " + a + ".documento, " + a + ".codigo_material, " + a + ".cst_icms, " + a +
           ".cfop, " + a + ".valor_contabil, " + a + ".valor_icms,\n" + "         " + a + ".especie, " + a +
           ".serie, " + a + ".categoria, " + a + ".codigo_produto, " + a + ".base_calculo_icms, " + a +
           ".aliquota_icms,\n" + "         " + a + ".aliquota_reducao_icms,\n" +
           (input ? "         " + a + ".sequencial_categoria_entrada as sequencial_categoria_pedido,\n" + "         " +
                        a + ".descricao_categoria_entrada as descricao_categoria_pedido"
                  : "         " + a + ".sequencial_categoria_pedido, " + a + ".descricao_categoria_pedido");
}

// A plain ratio carried with 30 decimals, so that the double read from it is the nearest one.
std::string ratio(const std::string& dividend) { return "cast(" + dividend + " as numeric(1000, 30))"; }

QStringList lines(const std::string& text) { return QString::fromStdString(text).split(u'\n'); }

// Items (alias a) with a base above zero whose input category (column) is on the given list of credit
// taken. Membership counts once; for the benefited outputs the list row that applies is joined
// afterwards.
std::string onCategoryList(const char* alias, const char* column, const char* list) {
    const std::string a(alias);
    return "      and " + a + ".base_calculo_icms > 0\n" + "      and " + a + "." + column + " = any(array(\n" +
           "          select " + column + " from " + list + "))\n";
}

std::string creditTakenConditions(const char* alias, const char* list) {
    return onCategoryList(alias, "sequencial_categoria_entrada", list);
}

// The row of an item (alias a) of kind order_tipo, with the first day of the month of its date.
std::string itemRow(const char* alias, const char* dateColumn, int kind, bool input,
                    const std::string& more = std::string()) {
    const std::string a(alias);
    return "  select date_trunc('month', " + a + "." + dateColumn + ") as primeiro_dia, " + std::to_string(kind) +
           " as order_tipo, " + itemColumns(alias, input) + more + "\n";
}

// The items (alias k) that meet the conditions, dated by entry in the selected months, as one range of
// dates; then the rows that joins joins. Returns are a few order categories of the given list: read
// from the category index one category at a time.
std::string periodItemsThen(const char* table, const std::string& conditions, const std::string& joins,
                            const char* returnsList = nullptr) {
    const std::string categories =
        returnsList ? std::string("      and k.sequencial_categoria_pedido = l.sequencial_categoria_pedido\n")
                    : std::string();
    return (returnsList ? "  from (select distinct sequencial_categoria_pedido from " + std::string(returnsList) +
                              ") l\n"
                              "  cross join lateral (\n"
                        : std::string("  from (\n")) +
           "    select k.*\n" + itemsOfPeriod("k", table, "data_saida_entrada", conditions + categories) +
           "    offset 0) k\n" + joins;
}

// The own-consumption rows of credit taken and of returns: each kind one pass over the period's items,
// not one per company and month.
std::string ownCreditTaken() {
    return itemRow("e", "data_saida_entrada", 2, true) +
           itemsOfPeriod("e", "vorka_fis.v_nota_entrada_icms", "data_saida_entrada",
                         creditTakenConditions("e", "vorka_fis.estorno_categoria_escriturada"));
}

std::string ownReturns() {
    return itemRow("k", "data_saida_entrada", 4, false) + periodItemsThen("vorka_fis.v_nota_saida_icms",
                                                                          "      and k.base_calculo_icms > 0\n", "",
                                                                          "vorka_fis.estorno_categoria_devolucao");
}

// Every key (material, destination region, order category) that some rule of the given sets
// classifies, with how many combinations of each set it stands for, once per key. Built from the few
// rules rather than from the items, so that the items meet it in one hash join on the whole key (see
// classKey).
std::string classOfKeys(const std::vector<std::pair<const char*, const char*>>& sets, bool perCompany) {
    std::string rules;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        rules += i == 0 ? "        select " : "        union all\n        select ";
        rules += std::string("sequencial_grupo_icms, sequencial_categoria_pedido, destino") +
                 (perCompany ? ", codigo_empresa" : "");
        for (std::size_t j = 0; j < sets.size(); ++j) rules += j == i ? ", vezes" : ", 0";
        rules += std::string(" from ") + sets[i].first + "\n";
    }
    std::string sums;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        sums += std::string(", sum(r.") + sets[i].second + ")::bigint as " + sets[i].second;
    }
    std::string names;
    for (const auto& set : sets) names += std::string(", ") + set.second;
    const std::string company = perCompany ? "r.codigo_empresa, " : "";
    return "  select " + company + "m.codigo_material, r.destino, r.sequencial_categoria_pedido" + sums +
           "\n"
           "  from vorka_mat.material m\n"
           "  join vorka_ven.produto p on p.codigo_produto = m.codigo_material\n"
           "  join (\n" +
           rules + "       ) as r (sequencial_grupo_icms, sequencial_categoria_pedido, destino" +
           (perCompany ? ", codigo_empresa" : "") + names +
           ")\n"
           "    on r.sequencial_grupo_icms = p.sequencial_grupo_icms\n"
           "  group by " +
           company + "m.codigo_material, r.destino, r.sequencial_categoria_pedido\n";
}

// The keys the own-consumption rules classify (classe), with how many combinations of each kind.
std::string ownConsumptionClasses() {
    return "classe as not materialized (\n" +
           classOfKeys({{"regra_consumo_proprio", "consumo_proprio"},
                        {"regra_faturamento_efetivo", "faturamento_efetivo"}},
                       false) +
           "),\n";
}

// The own-consumption figures of each selected month as partial sums (movimento: mes,
// consumo_proprio, faturamento, escriturado, devolucao), one row for each company, key and kind, or
// company and month for credit taken and returns, that has items. Each stands for the item rows of
// its kind, which carry 0 in the other kinds' columns, so that summing them gives what summing those
// rows gives, nulls included. Classification depends only on material, the state's region and order
// category: the outputs are summed per key first, then each key is classified once.
std::string ownConsumptionMovements() {
    return ownConsumptionClasses() + "saida_emissao as (\n" + issuedSums({}, "sum(s.valor_contabil) as valor") +
           "),\n"
           "movimento as (\n"
           "  select k.mes, t.consumo_proprio, t.faturamento, 0 as escriturado, 0 as devolucao\n"
           "  from saida_emissao k\n" +
           classOfIssued("classe", false) +
           "  cross join lateral (values (k.valor * r.consumo_proprio, 0, r.consumo_proprio),\n"
           "                             (0, k.valor * r.faturamento_efetivo, r.faturamento_efetivo)\n"
           "  ) as t (consumo_proprio, faturamento, vezes)\n"
           "  where t.vezes > 0\n"
           "  union all\n"
           "  select k.mes, 0, 0, k.valor, 0\n"
           "  from (\n" +
           monthlySums("e", "vorka_fis.v_nota_entrada_icms", "data_saida_entrada", {}, "sum(e.valor_icms) as valor",
                       creditTakenConditions("e", "vorka_fis.estorno_categoria_escriturada")) +
           "  ) k\n"
           "  union all\n"
           "  select k.mes, 0, 0, 0, k.valor\n"
           "  from (\n" +
           returnsSums("vorka_fis.estorno_categoria_devolucao", "", "sum(s.valor_icms) as valor") +
           "  ) k\n"
           "),\n";
}

QStringList relatorioSinteticoSql() {
    return lines(
        prefix() + ownConsumptionMovements() +
        // Every selected month has its row, with zeros where it has no items.
        "mes as (\n"
        "  select c.mes, c.mes_extenso, sum(consumo_proprio) as consumo_proprio, sum(faturamento) as faturamento,\n"
        "         sum(escriturado) as escriturado, sum(devolucao) as devolucao\n"
        "  from (select * from movimento\n"
        "        union all\n"
        "        select mes, 0, 0, 0, 0 from calendario) v\n"
        "  join calendario c on c.mes = v.mes\n"
        "  group by c.mes, c.mes_extenso\n"
        "),\n"
        "fator as (\n"
        "  select mes.*, escriturado - devolucao as credito,\n"
        "         " +
        ratio("consumo_proprio") +
        "\n"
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

// The report's order of item rows (month, kind, issue date, note, description), then ties broken so
// that two runs list the rows alike. The month is compared by its first day, a plain number; its
// name follows from it.
constexpr const char* kItemOrder =
    "order by primeiro_dia, order_tipo, data_emissao, id_nota_fiscal, descricao_produto,\n"
    "         codigo_empresa, documento, codigo_material, cst_icms, cfop, valor_contabil, valor_icms";

// The item rows of linha in the report's order, each with its month's figures (the named columns of
// the materialized relation estorno, one row per month's first day). The rows are put in order before
// the figures widen them and meet them on the month's first day, the first key of that order, so that
// a merge keeps the order and the server sorts narrow rows once.
std::string itemsInOrderWith(const char* monthColumns, const char* keys = "primeiro_dia") {
    return std::string("from (select * from linha\n") + "      " + kItemOrder + "\n      offset 0) linha\n" +
           "join (select " + keys + ", " + monthColumns + " from estorno) e using (" + keys + ")\n" + kItemOrder;
}

// The outputs of issuedOutputs met by the rows of their key in classe_linha, once per combination of
// each kind (order_tipo).
std::string classifiedOutputs() {
    return "  select s.primeiro_dia, r.order_tipo, " + itemColumns("s", false) + "\n" +
           issuedOutputs("classe_linha", false, "");
}

QStringList relatorioAnaliticoSql() {
    return lines(
        prefix() + ownConsumptionClasses() +
        // Each key once per combination of each kind it stands for, a relation of its own: the
        // combinations come from an array, whose rows the planner takes for a few, as they are (a
        // series it takes for a thousand, and would classify the outputs in a merge of sorted rows).
        "classe_linha as (\n"
        "  select r.codigo_material, r.destino, r.sequencial_categoria_pedido, t.order_tipo\n"
        "  from classe r\n"
        "  cross join lateral (values (0, r.consumo_proprio), (1, r.faturamento_efetivo)) as t (order_tipo, vezes)\n"
        "  cross join lateral unnest(array_fill(0, array[t.vezes::integer]))\n"
        "  offset 0\n"
        "),\n"
        "linha as materialized (\n" +
        classifiedOutputs() + "  union all\n" + ownCreditTaken() + "  union all\n" + ownReturns() + "),\n" +
        // The month's figures once per month, summed over its rows, each carrying its amount in its
        // kind's column and 0 in the others: the items are read once.
        "total as (\n"
        "  select c.primeiro_dia, c.mes, c.mes_extenso, escriturado - devolucao as credito,\n"
        "         " +
        ratio("consumo_proprio") +
        "\n"
        "           / case when faturamento = 0 then 1 else faturamento end as fator\n"
        "  from (select primeiro_dia,\n"
        "               sum(case when order_tipo = 0 then valor_contabil else 0 end) as consumo_proprio,\n"
        "               sum(case when order_tipo = 1 then valor_contabil else 0 end) as faturamento,\n"
        "               sum(case when order_tipo = 2 then valor_icms else 0 end) as escriturado,\n"
        "               sum(case when order_tipo = 4 then valor_icms else 0 end) as devolucao\n"
        "        from linha\n"
        "        group by primeiro_dia) v\n"
        "  join calendario c using (primeiro_dia)\n"
        "),\n"
        "estorno as materialized (\n"
        "  select t.*, credito * case when fator = 0 then 1 else fator end / 100 as icms_estornar\n"
        "  from total t\n"
        ")\n"
        "select mes as \"MES\", mes_extenso as \"MES_EXTENSO\",\n"
        "       case order_tipo when 0 then 'Faturamento - Consumo Próprio' when 1 then 'Total Faturamento'\n"
        "                       when 2 then 'ICMS - INSUMOS Escriturado' else 'ICMS - INSUMOS Devolução' end\n"
        "         as \"TIPO\",\n"
        "       order_tipo as \"ORDER_TIPO\",\n"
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
        "       credito as \"CREDITO\", fator as \"FATOR\", icms_estornar as \"ICMS_ESTORNAR\"\n" +
        itemsInOrderWith("mes, mes_extenso, credito, fator, icms_estornar"));
}

// Input items whose ICMS is credit taken for the benefited-outputs reversal, each with a row E of
// its company's books for its category; the amount is 0 for a material excluded under E.
std::string benefitCreditTakenJoins() {
    return "  join vorka_mat.material m on m.codigo_material = k.codigo_material\n"
           "  join escriturada_empresa be on be.sequencial_categoria_entrada = k.sequencial_categoria_entrada\n"
           "                             and be.codigo_empresa = k.codigo_empresa\n"
           "  left join material_fora_escriturada fora\n"
           "         on fora.id_estorno_benef_escriturada = be.id_estorno_benef_escriturada\n"
           "        and fora.codigo_material = k.codigo_material\n";
}

std::string benefitReturnsJoins() {
    return "  join vorka_mat.material m on m.codigo_material = k.codigo_material\n"
           "  join devolucao_empresa bd on bd.sequencial_categoria_pedido = k.sequencial_categoria_pedido\n"
           "                           and bd.codigo_empresa = k.codigo_empresa\n"
           "  left join material_fora_devolucao fora\n"
           "         on fora.id_estorno_benef_devolucao = bd.id_estorno_benef_devolucao\n"
           "        and fora.codigo_material = k.codigo_material\n";
}

// The proportion p, the factor, the reversal rounded to the cent and the credit kept
// (credito_apropriado), from the columns media_saidas, media_sem_retorno and credito of the
// relation named. Materialized, so that a month's figures are worked out once even where rows join
// them.
std::string proportion(const char* relation, const char* reversalColumn) {
    const std::string reversal(reversalColumn);
    return std::string("proporcao as (\n  select r.*, ") + ratio("media_saidas") +
           "\n"
           "           / case when media_sem_retorno > 0 then media_sem_retorno else 1 end as p\n"
           "  from " +
           relation +
           " r\n"
           "),\n"
           "estorno as materialized (\n"
           "  select r.*, credito - " +
           reversal +
           " as credito_apropriado\n"
           "  from (select r.*, p * 100 as fator,\n"
           "               round(credito * case when p = 0 then 1 else p end, 2) as " +
           reversal +
           "\n"
           "        from proporcao r) r\n"
           ")\n";
}

// The averages of a month's benefited outputs and outputs without return, and its credit, from the
// sums of relation m (saida_beneficiadas, saida_sem_retorno, escriturado, devolucao), each average
// asked with the row's company (codigo_empresa): a company may average the same sums its own way.
std::string averages(const char* relation) {
    const std::string c("codigo_empresa");
    return "media as (\n"
           "  select m.*,\n"
           "         round(vorka_fis.media_creditos_proporcional(" +
           c +
           ", ano, mes, saida_beneficiadas, 'B'), 3)\n"
           "           as media_saidas,\n"
           "         round(vorka_fis.media_creditos_proporcional(" +
           c +
           ", ano, mes, saida_sem_retorno, 'R'), 3)\n"
           "           as media_sem_retorno,\n"
           "         escriturado - devolucao as credito\n"
           "  from " +
           std::string(relation) +
           " m\n"
           "),\n";
}

// The benefited-outputs figures of each company and selected month as partial sums (movimento:
// codigo_empresa, mes, saida_beneficiadas, saida_sem_retorno, escriturado, devolucao), one row for
// each key and kind, or input or return key and list row, that has items. Each stands for the item
// or document rows of its kind, which carry 0 in the other kinds' columns, so that summing them
// gives what summing those rows gives, nulls included.
std::string benefitMovements() {
    return "classe_beneficiada as (\n" + classOfKeys({{"regra_grupo", "beneficiada"}}, false) + "),\n" +
           "classe_sem_retorno as (\n" + classOfKeys({{"regra_sem_retorno", "sem_retorno"}}, true) + "),\n" +
           "saida_emissao as (\n" +
           // Each key's outputs with presumed credit and the others apart (com_credito), so that one sum
           // serves both kinds: a benefited output is one with credit, and without return counts them all.
           issuedSums({"s.valor_credito_presumido > 0 as com_credito"}, "sum(s.valor_contabil) as valor") +
           "),\n"
           "entrada_mes as (\n" +
           monthlySums("e", "vorka_fis.v_nota_entrada_icms", "data_saida_entrada",
                       {"e.codigo_material", "e.sequencial_categoria_entrada"}, "sum(e.valor_icms) as valor",
                       creditTakenConditions("e", "escriturada_empresa")) +
           "),\n"
           "devolucao_mes as (\n" +
           returnsSums("devolucao_empresa", "s.codigo_material, s.sequencial_categoria_pedido",
                       "sum(s.valor_icms) as valor") +
           "),\n"
           "movimento as (\n"
           "  select k.codigo_empresa, k.mes, k.valor * r.beneficiada as saida_beneficiadas,\n"
           "         0 as saida_sem_retorno, 0 as escriturado, 0 as devolucao\n"
           "  from saida_emissao k\n" +
           classOfIssued("classe_beneficiada", false) +
           "  where k.com_credito\n"
           "  union all\n"
           "  select k.codigo_empresa, k.mes, 0, k.valor * r.sem_retorno, 0, 0\n"
           "  from saida_emissao k\n" +
           classOfIssued("classe_sem_retorno", true) +
           "  union all\n"
           "  select k.codigo_empresa, k.mes, 0, 0,\n"
           "         case when fora.codigo_material is null then k.valor else 0 end, 0\n"
           "  from entrada_mes k\n" +
           benefitCreditTakenJoins() +
           "  union all\n"
           "  select k.codigo_empresa, k.mes, 0, 0, 0,\n"
           "         case when fora.codigo_material is null then k.valor else 0 end\n"
           "  from devolucao_mes k\n" +
           benefitReturnsJoins() + "),\n";
}

QStringList relatorioSinteticoEstornoCreditoSql() {
    return lines(
        prefix() + benefitMovements() +
        // The chosen company has a row for every selected month, with zeros where it has no items.
        "mes as (\n"
        "  select v.codigo_empresa, c.ano, c.mes, c.mes_extenso,\n"
        "         sum(saida_beneficiadas) as saida_beneficiadas, sum(saida_sem_retorno) as saida_sem_retorno,\n"
        "         sum(escriturado) as escriturado, sum(devolucao) as devolucao\n"
        "  from (select * from movimento\n"
        "        union all\n"
        "        select cast(:CODIGO_EMPRESA as numeric), mes, 0, 0, 0, 0 from calendario) v\n"
        "  join calendario c on c.mes = v.mes\n"
        "  group by v.codigo_empresa, c.ano, c.mes, c.mes_extenso\n"
        "),\n" +
        averages("mes") + proportion("media", "estorno") +
        "select codigo_empresa as \"CODIGO_EMPRESA\", ano as \"ANO\", mes as \"MES\", mes_extenso as \"MES_EXTENSO\",\n"
        "       saida_beneficiadas as \"SAIDA_BENEFICIADAS\", media_saidas as \"MEDIA_SAIDAS\",\n"
        "       saida_sem_retorno as \"SAIDA_SEM_RETORNO\", media_sem_retorno as \"MEDIA_SEM_RETORNO\",\n"
        "       escriturado as \"ESCRITURADO\", devolucao as \"DEVOLUCAO\", credito as \"CREDITO\",\n"
        "       fator as \"FATOR\", estorno as \"ESTORNO\", credito_apropriado as \"CREDITO_APROPRIADO\"\n"
        "from estorno\n"
        // The companies of one month come in code order, so that two runs list them alike.
        "order by ano, mes, mes_extenso, codigo_empresa");
}

QStringList relatorioAnaliticoEstornoCreditoSql() {
    return lines(
        prefix() +
        // Both kinds of output documents in one pass: each key once per company and kind of
        // document it has (2 benefited, 3 without return), with how many combinations of that kind
        // it stands for; a relation of its own, so that the outputs meet their kinds in one join.
        "regra_grupo_empresa as (\n"
        "  select r.*, g.codigo_empresa from regra_grupo r cross join grupo g\n"
        "),\n"
        "classe_documento as (\n" +
        classOfKeys({{"regra_grupo_empresa", "beneficiada"}, {"regra_sem_retorno", "sem_retorno"}}, true) +
        "),\n"
        "classe_documento_tipo as (\n"
        "  select r.codigo_empresa, r.codigo_material, r.destino, r.sequencial_categoria_pedido, t.order_tipo, t.vezes\n"
        "  from classe_documento r\n"
        "  cross join lateral (values (2, r.beneficiada), (3, r.sem_retorno)) as t (order_tipo, vezes)\n"
        "  where t.vezes > 0\n"
        "  offset 0\n"
        "),\n"
        "linha as materialized (\n" +
        // Item rows by date of entry: one range of dates each, the book's rows joined afterwards.
        itemRow(
            "k", "data_saida_entrada", 0, true,
            ",\n         case when fora.codigo_material is null then k.valor_icms else 0 end as valor_icms_estornar") +
        periodItemsThen("vorka_fis.v_nota_entrada_icms", creditTakenConditions("k", "escriturada_empresa"),
                        benefitCreditTakenJoins()) +
        "  union all\n" +
        itemRow("k", "data_saida_entrada", 1, false,
                ",\n         case when fora.codigo_material is null then k.valor_icms else 0 end") +
        periodItemsThen("vorka_fis.v_nota_saida_icms", "      and k.base_calculo_icms > 0\n", benefitReturnsJoins(),
                        "devolucao_empresa") +
        "  union all\n"
        // A document row per note, company, month, detail and kind, both kinds in one pass. Grouped in
        // the report's order (kind, issue date, note, then the detail; the month follows from the
        // issue date), so that a month's document rows, most of its rows, reach the final sort
        // already in order.
        "  select s.primeiro_dia, r.order_tipo, s.data_emissao, s.id_nota_fiscal, null, s.codigo_empresa,\n"
        "         s.documento, null, s.cst_icms, s.cfop, sum(s.valor_contabil * r.vezes),\n"
        "         sum(s.valor_icms * r.vezes),\n"
        "         s.especie, s.serie, s.categoria, null, null, null, null, null, null, 0\n" +
        issuedOutputs("classe_documento_tipo", true, "", "r.order_tipo = 3 or s.valor_credito_presumido > 0\n") +
        "  group by r.order_tipo, s.data_emissao, s.id_nota_fiscal, s.codigo_empresa, s.documento, s.cst_icms,\n"
        "           s.cfop, s.especie, s.serie, s.categoria, s.primeiro_dia\n"
        "),\n" +
        // The whole group's sums once per month, over its rows, each carrying its amount in its kind's
        // column (valor_contabil of a document, valor_icms_estornar of an item) and 0 in the others:
        // the items are read once.
        "mes as (\n"
        "  select c.primeiro_dia, c.ano, c.mes, c.mes_extenso, v.saida_beneficiadas, v.saida_sem_retorno,\n"
        "         v.escriturado, v.devolucao\n"
        "  from (select primeiro_dia,\n"
        "               sum(case when order_tipo = 2 then valor_contabil else 0 end) as saida_beneficiadas,\n"
        "               sum(case when order_tipo = 3 then valor_contabil else 0 end) as saida_sem_retorno,\n"
        "               sum(case when order_tipo = 0 then valor_icms_estornar else 0 end) as escriturado,\n"
        "               sum(case when order_tipo = 1 then valor_icms_estornar else 0 end) as devolucao\n"
        "        from linha\n"
        "        group by primeiro_dia) v\n"
        "  join calendario c using (primeiro_dia)\n"
        "),\n" +
        // Each company averages the group's month its own way: averages and reversal once per company
        // of the group and month (a handful), joined by every row of that company.
        "mes_empresa as (\n"
        "  select m.*, g.codigo_empresa from mes m cross join grupo g\n"
        "),\n" +
        averages("mes_empresa") + proportion("media", "icms_estornar") +
        "select codigo_empresa as \"CODIGO_EMPRESA\", mes as \"MES\", mes_extenso as \"MES_EXTENSO\",\n"
        "       case order_tipo when 0 then 'ICMS - INSUMOS Escriturado' when 1 then 'ICMS - INSUMOS Devolução'\n"
        "                       when 2 then 'FATURAMENTO - Saídas Beneficiadas'\n"
        "                       else 'FATURAMENTO - Saídas sem Retorno' end as \"TIPO\",\n"
        "       order_tipo as \"ORDER_TIPO\", documento as \"DOCUMENTO\", especie as \"ESPECIE\",\n"
        "       serie as \"SERIE\", data_emissao as \"DATA_EMISSAO\", categoria as \"CATEGORIA\",\n"
        "       codigo_material as \"CODIGO_MATERIAL\", codigo_produto as \"CODIGO_PRODUTO\",\n"
        "       descricao_produto as \"DESCRICAO_PRODUTO\", valor_contabil as \"VALOR_CONTABIL\",\n"
        "       cst_icms as \"CST_ICMS\", cfop as \"CFOP\", base_calculo_icms as \"BASE_CALCULO_ICMS\",\n"
        "       coalesce(aliquota_icms, 0) as \"ALIQUOTA_ICMS\",\n"
        "       coalesce(aliquota_reducao_icms, 0) as \"ALIQUOTA_REDUCAO_ICMS\",\n"
        "       valor_icms as \"VALOR_ICMS\", valor_icms_estornar as \"VALOR_ICMS_ESTORNAR\",\n"
        "       sequencial_categoria_pedido as \"SEQUENCIAL_CATEGORIA_PEDIDO\",\n"
        "       descricao_categoria_pedido as \"DESCRICAO_CATEGORIA_PEDIDO\", id_nota_fiscal as \"ID_NOTA_FISCAL\",\n"
        "       saida_beneficiadas as \"SAIDA_BENEFICIADAS\", media_saidas as \"MEDIA_SAIDAS\",\n"
        "       saida_sem_retorno as \"SAIDA_SEM_RETORNO\", media_sem_retorno as \"MEDIA_SEM_RETORNO\",\n"
        "       escriturado as \"ESCRITURADO\", devolucao as \"DEVOLUCAO\", credito as \"CREDITO\",\n"
        "       fator as \"FATOR\", icms_estornar as \"ICMS_ESTORNAR\",\n"
        "       credito_apropriado as \"CREDITO_APROPRIADO\"\n" +
        itemsInOrderWith("mes, mes_extenso, saida_beneficiadas, media_saidas, saida_sem_retorno, media_sem_retorno,\n"
                         "      escriturado, devolucao, credito, fator, icms_estornar, credito_apropriado",
                         "primeiro_dia, codigo_empresa"));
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

const Statement& statementFor(Kind kind, Detail detail) { return estornoReport(kind, detail).statement(); }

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
    for (const EstornoReport& report : estornoReports()) {
        if (text == QLatin1String(report.kindName)) {
            *kind = report.kind;
            return true;
        }
    }
    return false;
}

bool parseDetail(const QString& text, Detail* detail) {
    for (const EstornoReport& report : estornoReports()) {
        if (text == QLatin1String(report.detailName)) {
            *detail = report.detail;
            return true;
        }
    }
    return false;
}

}  // namespace vorka::reports::estorno
