// The four statements against a plain reference: each kind's source rows joined as the report's
// rules say, month by month, with nothing shared with the statements. Run on the demo year made
// harder: items of every company on the first day, at midnight and at noon of the last day of every
// month, a rule and a list row that count twice, an excluded material, and a lone company.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/estorno/EstornoStatements.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using vorka::reports::estorno::Detail;
using vorka::reports::estorno::Kind;

namespace {

using Row = std::map<QString, QVariant>;

// Items of companies 1, 2, 3 (one taxpayer) and 5 on the first day at midnight, the last day at
// midnight (both inside the month) and the last day at noon (in no month) of every month of 2024,
// of a sale of a presumed-credit product, an own use, a purchase return and a purchase; some
// cancelled, some without a presumed credit at all (null) or without an amount. Amounts differ by
// company, month and moment, so that an item counted in the wrong place moves a figure.
constexpr const char* kBoundaryItems = R"sql(
insert into vorka_fis.item_nota_saida_icms
  (codigo_empresa, id_nota_fiscal, documento, especie, serie, data_emissao, data_saida_entrada, categoria,
   codigo_material, codigo_produto, descricao, valor_contabil, cst_icms, cfop, base_calculo_icms, aliquota_icms,
   aliquota_reducao_icms, valor_icms, valor_credito_presumido, sequencial_categoria_pedido,
   descricao_categoria_pedido, uf_cliente, situacao_nfe)
select e, 90000000 + e * 100000 + m * 1000 + k * 100 + c, 900000 + m, 'NFE', '1', t, t, 'BORDA', 'PA-1005', 'PA-1005',
       'BORDA ' || k, case when (e, m, c) = (2, 7, 1) and k = 1 then null else 1000 * e + 10 * m + k + c / 10.0 end,
       '090', '5101', 100 + k, 18, null, 7 * e + m + k,
       case when c = 1 then 2.5 when c = 5 and k = 0 then null else 0 end, c, 'CATEGORIA ' || c, 'SP',
       case when m % 5 = k then 'C' else 'A' end
from unnest(array[1, 2, 3, 5]) e, generate_series(1, 12) m, generate_series(0, 2) k, unnest(array[1, 5, 6]) c,
     lateral (select make_timestamp(2024, m, 1, 0, 0, 0)
                     + case k when 0 then interval '0' when 1 then interval '1 month - 1 day'
                              else interval '1 month - 1 day 12 hours' end as t) d;
insert into vorka_fis.item_nota_entrada_icms
  (codigo_empresa, id_nota_fiscal, documento, especie, serie, data_emissao, data_saida_entrada, categoria,
   codigo_material, codigo_produto, descricao, valor_contabil, cst_icms, cfop, base_calculo_icms, aliquota_icms,
   aliquota_reducao_icms, valor_icms, sequencial_categoria_entrada, descricao_categoria_entrada, situacao_nfe)
select e, 95000000 + e * 100000 + m * 1000 + k * 100 + i, 950000 + m, 'NFE', '1', t - interval '2 days', t,
       'COMPRA', mat, mat, 'BORDA ' || k, 500, '000', '1101', 500, 18, null, 11 * e + m + k + i / 100.0, 50,
       'COMPRA', case when m % 4 = k then 'C' else 'A' end
from unnest(array[1, 2, 3, 5]) e, generate_series(1, 12) m, generate_series(0, 2) k,
     unnest(array[1, 2]) i, unnest(array['MP-2001', 'MP-2002']) mat,
     lateral (select make_timestamp(2024, m, 1, 0, 0, 0)
                     + case k when 0 then interval '0' when 1 then interval '1 month - 1 day'
                              else interval '1 month - 1 day 12 hours' end as t) d;
-- Counted twice: a second own-consumption list row, a second ICMS-group item of one rule (sales of
-- group 1 to the South-East), a second list row of outputs without return; and company 2 excludes
-- a material from its credit taken and from its returns.
insert into vorka_fis.estorno_consumo_proprio (sequencial_item_grupo_icms) values (3053);
insert into vorka_ven.item_grupo_icms values (9013, 1, 1, 3);
insert into vorka_fis.estorno_faturamento_efetivo (sequencial_item_grupo_icms) values (9013);
insert into vorka_fis.estorno_saidas_sem_retorno (sequencial_item_grupo_icms, id_parametro_livro) values (3013, 101);
insert into vorka_fis.estorno_material_escriturada (codigo_material, id_estorno_benef_escriturada)
select 'MP-2002', id_estorno_benef_escriturada from vorka_fis.estorno_benef_escriturada where id_parametro_livro = 102;
insert into vorka_fis.estorno_material_devolucao (codigo_material, id_estorno_benef_devolucao)
select 'PA-1005', id_estorno_benef_devolucao from vorka_fis.estorno_benef_devolucao where id_parametro_livro = 102;
)sql";

// The selected months of year %1 (month key %2: "00" all) and the taxpayer group of company %3.
constexpr const char* kMonthsAndGroup = R"sql(
with cal as (
  select to_char(d, 'MM') as mes, d as ini, d + interval '1 month' - interval '1 day' as fim
  from generate_series(make_timestamp(%1, 1, 1, 0, 0, 0), make_timestamp(%1, 12, 1, 0, 0, 0), interval '1 month') d
  where '%2' = '00' or to_char(d, 'MM') = '%2'
),
grp as (
  select codigo_empresa from vorka_fis.empresa
  where trim(cgc) = (select trim(cgc) from vorka_fis.empresa where codigo_empresa = %3)
),
saida as (
  select * from vorka_fis.v_nota_saida_icms
  where codigo_empresa in (select codigo_empresa from grp) and situacao_nfe not in ('C', 'G')
),
entrada as (
  select * from vorka_fis.v_nota_entrada_icms
  where codigo_empresa in (select codigo_empresa from grp) and situacao_nfe not in ('C', 'G')
),
-- Outputs with every ICMS-group item of their product's group, order category and state's region.
regra as (
  select s.*, i.sequencial_item_grupo_icms
  from saida s
  join vorka_mat.material m on m.codigo_material = s.codigo_material
  join vorka_ven.produto p on p.codigo_produto = m.codigo_material
  join vorka_mat.estado u on u.uf = s.uf_cliente
  join vorka_ven.item_grupo_icms i on i.sequencial_grupo_icms = p.sequencial_grupo_icms
                                  and i.sequencial_categoria_pedido = s.sequencial_categoria_pedido
                                  and i.destino = u.codigo_regiao_uf
),
)sql";

// Own consumption: one row per source row (kind as ORDER_TIPO, amount in its column), then the
// all-zero row of each month.
constexpr const char* kOwnSources = R"sql(
fonte as (
  select c.mes, 0 as tipo, r.valor_contabil as cp, 0 as fat, 0 as esc, 0 as dev
  from cal c join regra r on r.data_emissao between c.ini and c.fim
  join vorka_fis.estorno_consumo_proprio x on x.sequencial_item_grupo_icms = r.sequencial_item_grupo_icms
  union all
  select c.mes, 1, 0, r.valor_contabil, 0, 0
  from cal c join regra r on r.data_emissao between c.ini and c.fim
  join vorka_fis.estorno_faturamento_efetivo x on x.sequencial_item_grupo_icms = r.sequencial_item_grupo_icms
  union all
  select c.mes, 2, 0, 0, e.valor_icms, 0
  from cal c join entrada e on e.data_saida_entrada between c.ini and c.fim
  where e.base_calculo_icms > 0
    and e.sequencial_categoria_entrada in (select sequencial_categoria_entrada
                                           from vorka_fis.estorno_categoria_escriturada)
  union all
  select c.mes, 4, 0, 0, 0, s.valor_icms
  from cal c join saida s on s.data_saida_entrada between c.ini and c.fim
  where s.base_calculo_icms > 0
    and s.sequencial_categoria_pedido in (select sequencial_categoria_pedido
                                          from vorka_fis.estorno_categoria_devolucao)
)
)sql";

// Continues the with list of kOwnSources, whose closing bracket has no comma after it. The
// all-zero row taken from cal gives each selected month a line even when it has no sources. The
// third argument of array_to_string writes a null as an empty field; without it the null would be
// dropped and the later fields would move up one place. With cp 50, fat 0, esc 300 and dev 100 the
// factor is 50 / 1 and the reversal 200 * 50 / 100 = 100; a factor of 0 counts as 1, which gives
// 2.
constexpr const char* kOwnMonths = R"sql(
select array_to_string(array[mes, cp::text, fat::text, esc::text, dev::text, (esc - dev)::text, fator::text,
                              ((esc - dev) * case when fator = 0 or fator is null then 1 else fator end / 100)::text],
                        '|', '')
from (select mes, sum(cp) as cp, sum(fat) as fat, sum(esc) as esc, sum(dev) as dev,
             sum(cp) / case when sum(fat) = 0 then 1 else sum(fat) end as fator
      from (select mes, cp, fat, esc, dev from fonte union all select mes, 0, 0, 0, 0 from cal) v
      group by mes) m
order by mes
)sql";

// Benefited outputs: one row per source row or document, with its company.
constexpr const char* kBenefitSources = R"sql(
fonte as (
  select r.codigo_empresa, c.mes, 2 as tipo, r.valor_contabil as b, 0 as sr, 0 as esc, 0 as dev,
         concat_ws('/', r.documento, r.especie, r.serie, r.data_emissao, r.categoria, r.cst_icms, r.cfop,
                   r.id_nota_fiscal) as doc
  from cal c join regra r on r.data_emissao between c.ini and c.fim
  where r.valor_credito_presumido > 0
  union all
  select r.codigo_empresa, c.mes, 3, 0, r.valor_contabil, 0, 0,
         concat_ws('/', r.documento, r.especie, r.serie, r.data_emissao, r.categoria, r.cst_icms, r.cfop,
                   r.id_nota_fiscal)
  from cal c join regra r on r.data_emissao between c.ini and c.fim
  join vorka_fis.estorno_saidas_sem_retorno x on x.sequencial_item_grupo_icms = r.sequencial_item_grupo_icms
  join vorka_fis.parametro_livros pl on pl.id_parametro_livro = x.id_parametro_livro
                                    and pl.codigo_empresa = r.codigo_empresa
  union all
  select e.codigo_empresa, c.mes, 0, 0, 0,
         case when exists (select 1 from vorka_fis.estorno_material_escriturada f
                           where f.id_estorno_benef_escriturada = be.id_estorno_benef_escriturada
                             and f.codigo_material = e.codigo_material) then 0 else e.valor_icms end, 0, null
  from cal c join entrada e on e.data_saida_entrada between c.ini and c.fim
  join vorka_mat.material m on m.codigo_material = e.codigo_material
  join vorka_fis.estorno_benef_escriturada be on be.sequencial_categoria_entrada = e.sequencial_categoria_entrada
  join vorka_fis.parametro_livros pl on pl.id_parametro_livro = be.id_parametro_livro
                                    and pl.codigo_empresa = e.codigo_empresa
  where e.base_calculo_icms > 0
  union all
  select s.codigo_empresa, c.mes, 1, 0, 0, 0,
         case when exists (select 1 from vorka_fis.estorno_material_devolucao f
                           where f.id_estorno_benef_devolucao = bd.id_estorno_benef_devolucao
                             and f.codigo_material = s.codigo_material) then 0 else s.valor_icms end, null
  from cal c join saida s on s.data_saida_entrada between c.ini and c.fim
  join vorka_mat.material m on m.codigo_material = s.codigo_material
  join vorka_fis.estorno_benef_devolucao bd on bd.sequencial_categoria_pedido = s.sequencial_categoria_pedido
  join vorka_fis.parametro_livros pl on pl.id_parametro_livro = bd.id_parametro_livro
                                    and pl.codigo_empresa = s.codigo_empresa
  where s.base_calculo_icms > 0
),
)sql";

// The figures from sums per company (or per company of the group over the group's sums) and month.
constexpr const char* kBenefitFigures = R"sql(
media as (
  select m.*, round(vorka_fis.media_creditos_proporcional(codigo_empresa, '%1', mes, b, 'B'), 3) as ms,
         round(vorka_fis.media_creditos_proporcional(codigo_empresa, '%1', mes, sr, 'R'), 3) as msr,
         esc - dev as credito
  from somas m
),
proporcao as (
  select media.*, ms / case when msr > 0 then msr else 1 end as p from media
)
select array_to_string(array[codigo_empresa::text, mes, b::text, ms::text, sr::text, msr::text, esc::text,
                              dev::text, credito::text, (p * 100)::text,
                              round(credito * case when p = 0 then 1 else p end, 2)::text,
                              (credito - round(credito * case when p = 0 then 1 else p end, 2))::text],
                        '|', '')
from proporcao
order by mes, codigo_empresa
)sql";

// Holds one test database per test and runs both sides against it: run() goes through
// prepareStatement and the Query class, reference() sends the plain SQL above straight through db.
// Both sides therefore see the same rows, the boundary items included.
class Reference : public ::testing::Test {
protected:
    // The boundary items are inserted before either side reads, and again for each test, since
    // gtest builds a new fixture for each one.
    void SetUp() override {
        database.adoptHandle(db.connect());
        db.exec(QString::fromUtf8(kBoundaryItems));
    }

    // Runs one statement for 2024 and copies the result into maps keyed by field name. The keys
    // are case-sensitive, and the tests read them with at(), so a column missing from the
    // statement throws instead of comparing as an empty value.
    std::vector<Row> run(Kind kind, Detail detail, double empresa, const QString& mes) {
        vorka::db::Query query;
        vorka::reports::estorno::prepareStatement(query, kind, detail, {empresa, 2024, mes});
        query.open();
        std::vector<Row> rows;
        for (; !query.eof(); query.next()) {
            Row row;
            // A null stays a null QVariant here, which expectFigure needs to tell it from a zero.
            for (int i = 0; i < query.fieldCount(); ++i) row[query.fieldName(i)] = query.field(i).value();
            rows.push_back(row);
        }
        return rows;
    }

    // The reference's rows, each split into its fields.
    std::vector<QStringList> reference(const QString& sql, int empresa, const QString& mes) {
        std::vector<QStringList> rows;
        // The year, month and company fill %1, %2 and %3 in that order, because arg() replaces the
        // lowest marker left. The caller's SQL is added afterwards with its own markers already
        // filled; added earlier, the %1 of perCompany would receive 2024 instead of the company.
        const QString text = QString::fromUtf8(kMonthsAndGroup).arg(2024).arg(mes).arg(empresa) + sql;
        // split keeps empty parts, so a null written as nothing between two bars still holds its
        // place and the field numbers used by the tests stay fixed.
        for (const QString& line : db.column(text)) rows.push_back(line.split(u'|'));
        return rows;
    }

    // db is declared before database and so is destroyed after it.
    vorka::test::TestDatabase db;
    vorka::db::Database database{QStringLiteral("Data_Base")};
};

// Sums and rounded figures are exact; a ratio may differ from the reference's in its last digits.
void expectFigure(const Row& row, const char* column, const QString& expected, bool ratio = false) {
    // at() throws for a column the statement did not return, which fails the test instead of
    // skipping the figure.
    const QVariant value = row.at(QString::fromLatin1(column));
    // An empty field is the reference's null, so the statement must give null too; a zero in its
    // place is a failure.
    if (expected.isEmpty()) {
        EXPECT_TRUE(value.isNull()) << column;
        return;
    }
    // ASSERT leaves this helper alone, not the test that called it, so the remaining figures of
    // the row are still compared.
    ASSERT_FALSE(value.isNull()) << column;
    if (ratio) {
        // The tolerance is relative, with a floor for small figures: an expected 250 allows
        // 2.5e-10, while an expected 0.004 allows 1e-12.
        EXPECT_NEAR(value.toDouble(), expected.toDouble(), 1e-12 * std::max(1.0, std::fabs(expected.toDouble())))
            << column;
    } else {
        EXPECT_EQ(value.toDouble(), expected.toDouble()) << column;
    }
}

// "00" keeps all twelve months in cal, any other key a single one. February has 29 days in 2024,
// so its period ends on the 29th at midnight, and December's ends on the last day of the year.
const char* const kMonthKeys[] = {"00", "01", "02", "12"};

// Companies 1 and 2 belong to one taxpayer, so the reference gives both the same figures: its
// sources depend on the company only through grp. Company 5 covers a group of its own.
TEST_F(Reference, OwnConsumptionStatementsGiveTheReferenceFigures) {
    for (const int empresa : {1, 2, 5}) {
        for (const char* key : kMonthKeys) {
            const QString mes = QString::fromLatin1(key);
            SCOPED_TRACE(QStringLiteral("company %1, month %2").arg(empresa).arg(mes).toStdString());
            // The order of the pieces matters: kMonthsAndGroup opens the with list, kOwnSources
            // closes it with fonte, and kOwnMonths is the select that reads it.
            const auto expected = reference(QString::fromUtf8(kOwnSources) + QString::fromUtf8(kOwnMonths), empresa,
                                            mes);
            const auto monthly = run(Kind::OwnConsumption, Detail::Synthetic, empresa, mes);
            // The rows are paired by position below, so a different count has to stop the test
            // before expected[i] runs past the end.
            ASSERT_EQ(monthly.size(), expected.size());
            // Kept for the item rows further down, which repeat the figures of their month.
            std::map<QString, QStringList> byMonth;
            for (std::size_t i = 0; i < monthly.size(); ++i) {
                const QStringList& e = expected[i];
                byMonth[e[0]] = e;
                // Both sides must come in month order; a statement sorted otherwise fails here
                // even if its figures are right.
                EXPECT_EQ(monthly[i].at(QStringLiteral("MES")).toString(), e[0]);
                expectFigure(monthly[i], "CONSUMO_PROPRIO", e[1]);
                expectFigure(monthly[i], "FATURAMENTO", e[2]);
                expectFigure(monthly[i], "ESCRITURADO", e[3]);
                expectFigure(monthly[i], "DEVOLUCAO", e[4]);
                expectFigure(monthly[i], "CREDITO", e[5]);
                // The factor is a quotient and the reversal is computed from it, so both get the
                // tolerance; the sums before them must match exactly.
                expectFigure(monthly[i], "FATOR", e[6], true);
                expectFigure(monthly[i], "ICMS_ESTORNAR", e[7], true);
            }
            // The item rows: as many of each kind and month as the reference has source rows, each
            // with its month's figures.
            std::map<QString, int> counts;
            // Counts fonte itself, without the all-zero rows that kOwnMonths adds, so a month
            // without sources of a kind has no entry. A source row that matches two list rows
            // counts as two, as it does in the sums.
            for (const QString& line :
                 db.column(QString::fromUtf8(kMonthsAndGroup).arg(2024).arg(mes).arg(empresa) +
                           QString::fromUtf8(kOwnSources) +
                           "select mes || '/' || tipo || '/' || count(*) from fonte group by mes, tipo")) {
                // A line such as 03/2/48 splits into the key 03/2 and the count 48.
                counts[line.section(u'/', 0, 1)] = line.section(u'/', 2).toInt();
            }
            std::map<QString, int> seen;
            for (const Row& item : run(Kind::OwnConsumption, Detail::Analytic, empresa, mes)) {
                const QString month = item.at(QStringLiteral("MES")).toString();
                // ORDER_TIPO goes through toInt so that the key reads 03/2 whatever numeric type
                // the column has.
                ++seen[month + "/" + QString::number(item.at(QStringLiteral("ORDER_TIPO")).toInt())];
                // An item in a month that the synthetic rows lack makes at() throw, so the two
                // levels of detail have to cover the same months.
                const QStringList& e = byMonth.at(month);
                expectFigure(item, "CREDITO", e[5]);
                expectFigure(item, "FATOR", e[6], true);
                expectFigure(item, "ICMS_ESTORNAR", e[7], true);
            }
            // Comparing whole maps catches both directions: a kind the statement leaves out and
            // one it adds.
            EXPECT_EQ(seen, counts);
        }
    }
}

// The two levels of detail need different references. The synthetic rows are checked against sums
// per company, the item rows against the sums of the whole taxpayer group, worked out once for
// each of its companies.
TEST_F(Reference, BenefitedOutputsStatementsGiveTheReferenceFigures) {
    // The row of zeros carries the requested company, so that company has a line in each selected
    // month; the others of its group appear only in months where they have sources. The trailing
    // comma lets kBenefitFigures go on with media.
    const QString perCompany = QStringLiteral(
        "somas as (\n"
        "  select codigo_empresa, mes, sum(b) as b, sum(sr) as sr, sum(esc) as esc, sum(dev) as dev\n"
        "  from (select codigo_empresa, mes, b, sr, esc, dev from fonte\n"
        "        union all select %1, mes, 0, 0, 0, 0 from cal) v\n"
        "  group by codigo_empresa, mes\n"
        "),\n");
    // The group's sums of a month are repeated for each company in grp, and media then calls the
    // averaging function with that company's code and the shared sums. No zero rows are needed: a
    // month without sources has no items to look it up.
    const QString perGroup = QStringLiteral(
        "somas as (\n"
        "  select g.codigo_empresa, v.* from (\n"
        "    select mes, sum(b) as b, sum(sr) as sr, sum(esc) as esc, sum(dev) as dev from fonte group by mes) v\n"
        "  cross join grp g\n"
        "),\n");
    // Fields 0 and 1 are the company and month, which the callers match themselves. The reversal
    // column is passed by name because the synthetic statement calls it ESTORNO and the analytic
    // one ICMS_ESTORNAR. With averages of 300 and 400 and a credit of 1000, the ratio is 0.75:
    // FATOR 75, reversal 750, credit kept 250. If the first average is 0, FATOR is 0 but the ratio
    // counts as 1, so the whole credit is reversed and nothing is kept.
    const auto expectMonth = [](const Row& row, const QStringList& e, const char* reversal) {
        expectFigure(row, "SAIDA_BENEFICIADAS", e[2]);
        expectFigure(row, "MEDIA_SAIDAS", e[3]);
        expectFigure(row, "SAIDA_SEM_RETORNO", e[4]);
        expectFigure(row, "MEDIA_SEM_RETORNO", e[5]);
        expectFigure(row, "ESCRITURADO", e[6]);
        expectFigure(row, "DEVOLUCAO", e[7]);
        expectFigure(row, "CREDITO", e[8]);
        expectFigure(row, "FATOR", e[9], true);
        expectFigure(row, reversal, e[10]);
        expectFigure(row, "CREDITO_APROPRIADO", e[11]);
    };
    for (const int empresa : {1, 2, 5}) {
        for (const char* key : kMonthKeys) {
            const QString mes = QString::fromLatin1(key);
            SCOPED_TRACE(QStringLiteral("company %1, month %2").arg(empresa).arg(mes).toStdString());
            const QString sources = QString::fromUtf8(kBenefitSources);
            // Both year markers of kBenefitFigures are filled by this one call, as arg() replaces
            // each occurrence of the lowest marker.
            const QString figures = QString::fromUtf8(kBenefitFigures).arg(2024);
            // The middle piece alone decides how the figures are grouped; the sources before it
            // and the formulas after it are the same as for the item rows.
            const auto expected = reference(sources + perCompany.arg(empresa) + figures, empresa, mes);
            const auto monthly = run(Kind::BenefitedOutputs, Detail::Synthetic, empresa, mes);
            ASSERT_EQ(monthly.size(), expected.size());
            for (std::size_t i = 0; i < monthly.size(); ++i) {
                const QStringList& e = expected[i];
                // The company is part of the pairing: with several companies in a month, rows are
                // expected by month and then by company.
                EXPECT_EQ(monthly[i].at(QStringLiteral("CODIGO_EMPRESA")).toDouble(), e[0].toDouble());
                EXPECT_EQ(monthly[i].at(QStringLiteral("MES")).toString(), e[1]);
                expectMonth(monthly[i], e, "ESTORNO");
            }

            std::map<QString, QStringList> byCompanyMonth;
            // Keyed by company and month, such as 2/07, because here each company of the group has
            // its own figures for the same month.
            for (const QStringList& e : reference(sources + perGroup + figures, empresa, mes)) {
                byCompanyMonth[e[0] + "/" + e[1]] = e;
            }
            std::map<QString, int> counts;
            // kBenefitSources ends with a comma, so the unused x closes the with list. Kinds 0 and
            // 1 count source rows; their doc is null, and a distinct count would give 0. Kinds 2
            // and 3 count documents within a company: a note matched by two ICMS-group items has
            // two source rows and adds its amount twice, but is one item row.
            for (const QString& line :
                 db.column(QString::fromUtf8(kMonthsAndGroup).arg(2024).arg(mes).arg(empresa) + sources +
                           "x as (select 0) select mes || '/' || tipo || '/' || "
                           "case when tipo < 2 then count(*) else count(distinct codigo_empresa || '#' || doc) end "
                           "from fonte group by mes, tipo")) {
                counts[line.section(u'/', 0, 1)] = line.section(u'/', 2).toInt();
            }
            std::map<QString, int> seen;
            for (const Row& item : run(Kind::BenefitedOutputs, Detail::Analytic, empresa, mes)) {
                const QString month = item.at(QStringLiteral("MES")).toString();
                ++seen[month + "/" + QString::number(item.at(QStringLiteral("ORDER_TIPO")).toInt())];
                // toInt keeps the code free of decimals, so that the key equals the text the
                // reference writes.
                const QString company = QString::number(item.at(QStringLiteral("CODIGO_EMPRESA")).toInt());
                expectMonth(item, byCompanyMonth.at(company + "/" + month), "ICMS_ESTORNAR");
            }
            // Equal maps mean that each month has the expected number of rows of each kind; the
            // loop above compares figures only and would not notice a missing row.
            EXPECT_EQ(seen, counts);
        }
    }
}

}  // namespace
