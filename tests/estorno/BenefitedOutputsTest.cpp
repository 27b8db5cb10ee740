// The credit reversal proportional to benefited outputs, on small fixtures. January 2024 has 31
// days, so a month's daily average is its sum / 31, rounded to 3 decimals.
#include "EstornoFixture.h"

#include <set>

#include "platform/db/DatabaseError.h"

using namespace estorno_test;

namespace {

// An output counts as benefited through its presumed credit, so the category stays at the
// fixture's default. The helpers use different note numbers because the item report groups outputs
// by document.
Out beneficiada(const char* valor, int empresa = 1, const char* nota = "20") {
    return Out{.empresa = empresa, .contabil = valor, .presumido = "1.00", .nota = nota};
}
// Category 2 makes this an output without return, but only while the configuration lists it: the
// case that deletes those list rows expects a sum of 0 from the same output.
Out semRetorno(const char* valor, int empresa = 1) {
    return Out{.empresa = empresa, .contabil = valor, .categoria = "2", .nota = "30"};
}
// A return carries a base and an ICMS value, and that ICMS is subtracted from the credit. A
// material or base that does not qualify keeps it out of the sum.
Out devolucao(const char* icms, const char* material = "M1") {
    return Out{.material = material, .categoria = "60", .base = "100", .icms = icms, .nota = "3"};
}
// An input whose ICMS is credit taken. It adds to the credit unless its material is excluded or
// unknown, or its base is 0.
In escriturado(const char* icms, const char* material = "M1") { return In{.material = material, .icms = icms}; }

// One month's input and its expected figures. The figures hang together: credito = escriturado -
// devolucaoTotal, fator = 100 x mediaSaidas / mediaSemRetorno (or / 1 when that average is not
// positive), estorno = credito x fator / 100 to the cent, apropriado = credito - estorno.
struct MonthCase {
    const char* name;
    // SQL that changes the configuration for this case. It runs after the reset and before the
    // rows are added, so the next case starts again from the fixture's own lists.
    const char* setup;
    std::vector<Out> outs;
    std::vector<In> ins;
    // Company 1's January, by hand:
    double saidas, mediaSaidas, semRetornoTotal, mediaSemRetorno, escriturado, devolucaoTotal, credito, fator, estorno,
        apropriado;
};

// Configuration rows 21 and 31 belong to the book under test, 22 and 32 to another. Excluding M2
// under the first pair and M1 under the second therefore drops only M2: 100 - 10 = 90. In the last
// case row 23 repeats category 50 and item 101 is listed twice, so the input of 100 counts as 200
// and the output of 3100 as 6200; 3100 / 31 = 100 against 200 gives 50 percent, and 200 x 0.5 =
// 100 is reversed.
const MonthCase kMonthCases[] = {
    {"half a cent rounds away from zero",
     "",
     {beneficiada("3100.00"), semRetorno("6200.00")},
     {escriturado("1000.25")},
     3100,
     100,
     6200,
     200,
     1000.25,
     0,
     1000.25,
     50,
     500.13,
     500.12},  // 1000.25 x 0.5 = 500.125
    {"and away from zero below zero",
     "",
     {beneficiada("3100.00"), semRetorno("6200.00"), devolucao("1000.25")},
     {},
     3100,
     100,
     6200,
     200,
     0,
     1000.25,
     -1000.25,
     50,
     -500.13,
     -500.12},
    {"averages are rounded to 3 decimals before the proportion",
     "",
     {beneficiada("1000.00"), semRetorno("1234.56")},
     {escriturado("1000.00")},
     // 1000 / 31 = 32.2580..., 1234.56 / 31 = 39.8245...; p = 32.258 / 39.825 = 0.809993...
     1000,
     32.258,
     1234.56,
     39.825,
     1000,
     0,
     1000,
     100 * 32.258 / 39.825,
     809.99,
     190.01},
    {"no outputs without return divides by 1",
     "",
     {beneficiada("62.00")},
     {escriturado("10.01")},
     62,
     2,
     0,
     0,
     10.01,
     0,
     10.01,
     200,
     20.02,
     -10.01},
    {"a negative average without return divides by 1",
     "",
     {beneficiada("31.00"), semRetorno("-31.00")},
     {escriturado("10.00")},
     31,
     1,
     -31,
     -1,
     10,
     0,
     10,
     100,
     10,
     0},
    {"no benefited outputs reverses the whole credit",
     "",
     {semRetorno("3100.00"), devolucao("100.00")},
     {escriturado("500.00")},
     0,
     0,
     3100,
     100,
     500,
     100,
     400,
     0,
     400,
     0},
    {"excluded materials add nothing, under their own configuration row only",
     "insert into vorka_fis.estorno_material_escriturada (codigo_material, id_estorno_benef_escriturada)"
     "  values ('M2', 21), ('M1', 22);"
     "insert into vorka_fis.estorno_material_devolucao (codigo_material, id_estorno_benef_devolucao)"
     "  values ('M2', 31), ('M1', 32);",
     {devolucao("10.00"), devolucao("90.00", "M2")},
     {escriturado("100.00"), escriturado("900.00", "M2")},
     0,
     0,
     0,
     0,
     100,
     10,
     90,
     0,
     90,
     0},
    {"credit and returns need a material and a base; outputs need neither",
     "",
     {beneficiada("31.00"), Out{.contabil = "1000", .presumido = "0"},
      Out{.contabil = "1000", .presumido = std::nullopt}, devolucao("5.00", "MX"), devolucao("99.00", "ZZ"),
      Out{.categoria = "60", .base = "0", .icms = "99", .nota = "3"}},
     {escriturado("30.00"), escriturado("500.00", "ZZ"), In{.base = "0", .icms = "70"}},
     31,
     1,
     0,
     0,
     30,
     5,
     25,
     100,
     25,
     0},
    {"lists of another company's books do not apply",
     "delete from vorka_fis.estorno_benef_escriturada where id_estorno_benef_escriturada = 21;"
     "delete from vorka_fis.estorno_saidas_sem_retorno where id_parametro_livro = 11;",
     {semRetorno("3100.00"), devolucao("10.00")},
     {escriturado("500.00")},
     0,
     0,
     0,
     0,
     0,
     10,
     -10,
     0,
     -10,
     0},
    {"a second configuration row counts again",
     "insert into vorka_fis.estorno_benef_escriturada values (23, 50, 11);"
     "insert into vorka_fis.estorno_saidas_sem_retorno (sequencial_item_grupo_icms, id_parametro_livro)"
     "  values (101, 11);",
     {beneficiada("3100.00"), semRetorno("3100.00")},
     {escriturado("100.00")},
     3100,
     100,
     6200,
     200,
     200,
     0,
     200,
     50,
     100,
     100},
};

// Checks every case twice, first in the monthly report and then on the rows of the item report,
// which must repeat the same month figures.
TEST_F(EstornoTest, MonthlyBenefitedOutputsFigures) {
    for (const MonthCase& c : kMonthCases) {
        SCOPED_TRACE(c.name);
        // Without it the rows and list changes of one case would leak into the next. One case
        // deletes configuration row 21, and the case after it needs that row back to reach 200.
        reset();
        if (*c.setup) exec(QString::fromUtf8(c.setup));
        add(c.outs, c.ins);
        const Result result = run(Kind::BenefitedOutputs, Detail::Synthetic, 1, 2024, QStringLiteral("01"));
        // Asserted, not just expected, because the next line indexes the first row.
        ASSERT_EQ(result.rows.size(), 1u);
        const Row& row = result.rows[0];
        EXPECT_EQ(number(row, "CODIGO_EMPRESA"), 1);
        EXPECT_EQ(text(row, "ANO"), QStringLiteral("2024"));
        // Exact comparison works for the sums, averages and amounts, because they arrive rounded
        // to the decimals written in the table.
        EXPECT_EQ(number(row, "SAIDA_BENEFICIADAS"), c.saidas);
        EXPECT_EQ(number(row, "MEDIA_SAIDAS"), c.mediaSaidas);
        EXPECT_EQ(number(row, "SAIDA_SEM_RETORNO"), c.semRetornoTotal);
        // The report shows the average as it is, even when the division does not use it: with
        // -31.00 without return it reads -1, while the factor is worked out with 1.
        EXPECT_EQ(number(row, "MEDIA_SEM_RETORNO"), c.mediaSemRetorno);
        EXPECT_EQ(number(row, "ESCRITURADO"), c.escriturado);
        EXPECT_EQ(number(row, "DEVOLUCAO"), c.devolucaoTotal);
        EXPECT_EQ(number(row, "CREDITO"), c.credito);
        // The factor is a percentage and is not rounded, so it is compared with a tolerance of a
        // few units in the last place. It may exceed 100: 62 / 31 = 2 over a divisor of 1 gives
        // 200.
        EXPECT_DOUBLE_EQ(number(row, "FATOR"), c.fator);
        // With nothing benefited the factor reads 0, yet the reversal is the whole credit: 500 -
        // 100 = 400 is reversed in full.
        EXPECT_EQ(number(row, "ESTORNO"), c.estorno);
        // What is left after the reversal. It turns negative when the factor passes 100: 10.01 -
        // 20.02 = -10.01.
        EXPECT_EQ(number(row, "CREDITO_APROPRIADO"), c.apropriado);
        // A group whose items are all company 1's gives the same month figures item by item.
        for (const Row& item : run(Kind::BenefitedOutputs, Detail::Analytic, 1, 2024, QStringLiteral("01")).rows) {
            EXPECT_EQ(number(item, "CREDITO"), c.credito);
            EXPECT_DOUBLE_EQ(number(item, "FATOR"), c.fator);
            EXPECT_EQ(number(item, "ICMS_ESTORNAR"), c.estorno);
            EXPECT_EQ(number(item, "CREDITO_APROPRIADO"), c.apropriado);
        }
    }
}

// The chosen company 3 has no items at all, so its rows exist only because it was chosen.
// Companies 1 and 2 appear just in months where they have something, be it an output or only a
// credit.
TEST_F(EstornoTest, MonthlyRowsArePerCompanyAndTheChosenOneHasEveryMonth) {
    add({beneficiada("3100.00"), beneficiada("620.00", 2),
         Out{.empresa = 2, .emissao = "2024-03-02 00:00", .contabil = "310", .categoria = "2"},
         Out{.empresa = 5, .contabil = "999", .presumido = "1"}},
        {In{.empresa = 2, .entrada = "2024-03-05 00:00", .icms = "40.00"}});
    // Month "00" asks for the whole year, while "01" to "12" ask for a single month.
    const Result result = run(Kind::BenefitedOutputs, Detail::Synthetic, 3, 2024, QStringLiteral("00"));
    EXPECT_EQ(result.columns, QStringList({"CODIGO_EMPRESA", "ANO", "MES", "MES_EXTENSO", "SAIDA_BENEFICIADAS",
                                           "MEDIA_SAIDAS", "SAIDA_SEM_RETORNO", "MEDIA_SEM_RETORNO", "ESCRITURADO",
                                           "DEVOLUCAO", "CREDITO", "FATOR", "ESTORNO", "CREDITO_APROPRIADO"}));
    // The year comes as text although it is all digits, so a reader of this column must not expect
    // a number.
    EXPECT_EQ(result.types[1], vorka::db::Field::Type::Text);
    // Company 3 (chosen) in every month; 1 in January; 2 in January and March; never 5.
    QStringList seen;
    // Joins month and company into one key, so that a single list comparison covers which rows
    // exist, their order and any duplicates.
    for (const Row& row : result.rows) seen << text(row, "MES") + "/" + QString::number(number(row, "CODIGO_EMPRESA"));
    QStringList expected;
    // Rows run by month and then by company. That gives twelve rows for company 3, two more in
    // January and one more in March.
    for (int m = 1; m <= 12; ++m) {
        const QString mes = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        if (m == 1) expected << mes + "/1" << mes + "/2";
        if (m == 3) expected << mes + "/2";
        expected << mes + "/3";
    }
    EXPECT_EQ(seen, expected);
    // Index 1 follows from that order: January lists companies 1, 2 and 3.
    const Row& january2 = result.rows[1];
    EXPECT_EQ(number(january2, "SAIDA_BENEFICIADAS"), 620);
    // 620 / 31 = 20, from company 2's output alone; company 1's 3100 in the same month stays out
    // of it.
    EXPECT_EQ(number(january2, "MEDIA_SAIDAS"), 20);
    // Index 4 is reached after three January rows and February's single row.
    const Row& march2 = result.rows[4];
    EXPECT_EQ(number(march2, "SAIDA_SEM_RETORNO"), 310);
    // March has 31 days as well, so 310 / 31 = 10.
    EXPECT_EQ(number(march2, "MEDIA_SEM_RETORNO"), 10);
    EXPECT_EQ(number(march2, "CREDITO"), 40);
    EXPECT_EQ(number(march2, "ESTORNO"), 40);  // p = 0
    // The filler rows of company 3 must carry zeros. With no credit there is nothing to reverse,
    // even though a month without benefited outputs reverses the whole credit.
    for (const Row& row : result.rows) {
        if (number(row, "CODIGO_EMPRESA") != 3) continue;
        EXPECT_EQ(number(row, "SAIDA_BENEFICIADAS") + number(row, "ESCRITURADO") + number(row, "FATOR") +
                      number(row, "ESTORNO") + number(row, "CREDITO_APROPRIADO"),
                  0);
    }
}

// Inputs and returns are listed item by item, outputs as one row per document and CFOP. Every row
// also repeats the month figures of the whole group, companies 1 and 2 together.
TEST_F(EstornoTest, ItemStatementSumsTheWholeGroupPerMonth) {
    // Row 21 is the configuration that takes in the inputs, so from here on M2 gives no credit.
    exec(QStringLiteral("insert into vorka_fis.estorno_material_escriturada (codigo_material, "
                        "id_estorno_benef_escriturada) values ('M2', 21);"));
    // Note 20 has two items with the same CFOP, which merge into one row of 1000 + 550 = 1550.
    // Note 21 has two CFOPs and stays as two rows of 300 and 250.
    add({beneficiada("1000.00", 1, "20"), beneficiada("550.00", 1, "20"),
         Out{.contabil = "300.00", .presumido = "1", .nota = "21", .cfop = "5102"},
         Out{.contabil = "250.00", .presumido = "1", .nota = "21", .cfop = "6102"}, beneficiada("500.00", 2, "40"),
         semRetorno("3100.00"), devolucao("10.00")},
        {In{.icms = "100.00", .nota = "901", .descricao = "A"},
         In{.material = "M2", .icms = "50.00", .nota = "901", .descricao = "B"},
         In{.empresa = 2, .icms = "200.00", .nota = "902"}});
    const Result result = run(Kind::BenefitedOutputs, Detail::Analytic, 1, 2024, QStringLiteral("01"));
    // Fixes the names and their order. The item's own columns come first, and the month's figures,
    // from SAIDA_BENEFICIADAS on, follow them.
    EXPECT_EQ(result.columns, QStringList({"CODIGO_EMPRESA",
                                           "MES",
                                           "MES_EXTENSO",
                                           "TIPO",
                                           "ORDER_TIPO",
                                           "DOCUMENTO",
                                           "ESPECIE",
                                           "SERIE",
                                           "DATA_EMISSAO",
                                           "CATEGORIA",
                                           "CODIGO_MATERIAL",
                                           "CODIGO_PRODUTO",
                                           "DESCRICAO_PRODUTO",
                                           "VALOR_CONTABIL",
                                           "CST_ICMS",
                                           "CFOP",
                                           "BASE_CALCULO_ICMS",
                                           "ALIQUOTA_ICMS",
                                           "ALIQUOTA_REDUCAO_ICMS",
                                           "VALOR_ICMS",
                                           "VALOR_ICMS_ESTORNAR",
                                           "SEQUENCIAL_CATEGORIA_PEDIDO",
                                           "DESCRICAO_CATEGORIA_PEDIDO",
                                           "ID_NOTA_FISCAL",
                                           "SAIDA_BENEFICIADAS",
                                           "MEDIA_SAIDAS",
                                           "SAIDA_SEM_RETORNO",
                                           "MEDIA_SEM_RETORNO",
                                           "ESCRITURADO",
                                           "DEVOLUCAO",
                                           "CREDITO",
                                           "FATOR",
                                           "ICMS_ESTORNAR",
                                           "CREDITO_APROPRIADO"}));
    // The rows in the order they must come: by ORDER_TIPO, then company, note and CFOP. An
    // excluded input is still listed with its ICMS of 50 but with 0 to reverse, and a return shows
    // its ICMS as a positive value although it lowers the credit.
    struct Expected {
        double order;
        const char* tipo;
        double empresa, nota;
        const char* cfop;
        double contabil, icms, estornar;
    } const expected[] = {
        {0, "ICMS - INSUMOS Escriturado", 1, 901, "1102", 100, 100, 100},
        {0, "ICMS - INSUMOS Escriturado", 1, 901, "1102", 100, 50, 0},  // excluded material
        {0, "ICMS - INSUMOS Escriturado", 2, 902, "1102", 100, 200, 200},
        {1, "ICMS - INSUMOS Devolução", 1, 3, "5102", 0, 10, 10},
        {2, "FATURAMENTO - Saídas Beneficiadas", 1, 20, "5102", 1550, 0, 0},
        {2, "FATURAMENTO - Saídas Beneficiadas", 1, 21, "5102", 300, 0, 0},
        {2, "FATURAMENTO - Saídas Beneficiadas", 1, 21, "6102", 250, 0, 0},
        {2, "FATURAMENTO - Saídas Beneficiadas", 2, 40, "5102", 500, 0, 0},
        {3, "FATURAMENTO - Saídas sem Retorno", 1, 30, "5102", 3100, 0, 0},
    };
    // Stops the test on a different row count, so the loop below cannot index past the result.
    ASSERT_EQ(result.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Row& row = result.rows[i];
        EXPECT_EQ(number(row, "ORDER_TIPO"), expected[i].order);
        EXPECT_EQ(text(row, "TIPO"), QString::fromUtf8(expected[i].tipo));
        EXPECT_EQ(number(row, "CODIGO_EMPRESA"), expected[i].empresa);
        EXPECT_EQ(number(row, "ID_NOTA_FISCAL"), expected[i].nota);
        EXPECT_EQ(text(row, "CFOP"), QString::fromLatin1(expected[i].cfop));
        EXPECT_EQ(number(row, "VALOR_CONTABIL"), expected[i].contabil);
        EXPECT_EQ(number(row, "VALOR_ICMS"), expected[i].icms);
        EXPECT_EQ(number(row, "VALOR_ICMS_ESTORNAR"), expected[i].estornar);
        // The whole group's January: benefited 2600 (83.871 a day), without return 3100 (100.000),
        // credit 100 + 200 - 10 = 290, p = 0.83871, reversal 290 x 0.83871 = 243.2259.
        EXPECT_EQ(number(row, "SAIDA_BENEFICIADAS"), 2600);
        EXPECT_EQ(number(row, "MEDIA_SAIDAS"), 83.871);
        EXPECT_EQ(number(row, "SAIDA_SEM_RETORNO"), 3100);
        EXPECT_EQ(number(row, "MEDIA_SEM_RETORNO"), 100);
        // 100 + 200: the excluded input's 50 is listed as a row but left out of this sum.
        EXPECT_EQ(number(row, "ESCRITURADO"), 300);
        EXPECT_EQ(number(row, "DEVOLUCAO"), 10);
        EXPECT_EQ(number(row, "CREDITO"), 290);
        EXPECT_DOUBLE_EQ(number(row, "FATOR"), 83.871);
        EXPECT_EQ(number(row, "ICMS_ESTORNAR"), 243.23);
        // The credit less the rounded reversal: 290 - 243.23 = 46.77.
        EXPECT_EQ(number(row, "CREDITO_APROPRIADO"), 46.77);
        EXPECT_EQ(number(row, "ALIQUOTA_REDUCAO_ICMS"), 0);
    }
    // Document rows carry no item detail; their rates read 0.
    const Row& document = result.rows[4];
    // These columns must be null, not 0 or empty text, since one document row may stand for
    // several items with different materials.
    for (const char* column : {"CODIGO_MATERIAL", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "BASE_CALCULO_ICMS",
                               "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA_PEDIDO"}) {
        EXPECT_TRUE(isNull(document, column)) << column;
    }
    EXPECT_EQ(number(document, "ALIQUOTA_ICMS"), 0);
    // The first row is an input item, so it keeps its own rate and order category, unlike the
    // document row above.
    EXPECT_EQ(number(result.rows[0], "ALIQUOTA_ICMS"), 18);
    EXPECT_EQ(number(result.rows[0], "SEQUENCIAL_CATEGORIA_PEDIDO"), 50);

    // Per company: company 1 has benefited 2100 and credit 90, company 2 benefited 500 and credit 200.
    const Result monthly = run(Kind::BenefitedOutputs, Detail::Synthetic, 1, 2024, QStringLiteral("01"));
    // The same data split by company. 1550 + 300 + 250 = 2100 and 100 - 10 = 90 for company 1, and
    // with company 2's 500 and 200 they add up to the group's 2600 and 290.
    ASSERT_EQ(monthly.rows.size(), 2u);
    EXPECT_EQ(number(monthly.rows[0], "SAIDA_BENEFICIADAS"), 2100);
    EXPECT_EQ(number(monthly.rows[0], "CREDITO"), 90);
    EXPECT_EQ(number(monthly.rows[1], "SAIDA_BENEFICIADAS"), 500);
    EXPECT_EQ(number(monthly.rows[1], "CREDITO"), 200);
}

// A taxpayer group of three companies, each averaging its own way: company 1 by calendar day
// (31 in January 2024), company 2 its benefited outputs by working day (23), company 3 its
// benefited outputs Monday to Saturday (27) and its outputs without return by working day.
TEST_F(EstornoTest, EachCompanyAveragesWithItsOwnDayBase) {
    // Each row sets the day base for one company and one kind of output: B for benefited, R for
    // without return; U counts working days, S Monday to Saturday. Company 1 gets no row, and
    // company 2 none for R, so both fall back to calendar days there.
    exec(QStringLiteral("insert into vorka_fis.parametro_media_empresa (codigo_empresa, tipo, dias)"
                        "  values (2, 'B', 'U'), (3, 'B', 'S'), (3, 'R', 'U');"));
    // Company 3 has neither outputs without return nor inputs. This brings the divisor of 1 and a
    // credit of 0 together in one row.
    add({beneficiada("1000.00", 1, "20"), semRetorno("3100.00", 1), beneficiada("500.00", 2, "40"),
         semRetorno("2300.00", 2), beneficiada("1300.00", 3, "50")},
        {In{.icms = "100.00", .nota = "901"}, In{.empresa = 2, .icms = "200.00", .nota = "902"}});

    // One set of expected month figures, used for both reports so that they are checked by the
    // same comparisons.
    struct Figures {
        double empresa, saidas, mediaSaidas, semRetorno, mediaSemRetorno, credito, fator, estorno, apropriado;
    };
    // The monthly report names the reversal ESTORNO, the item report ICMS_ESTORNAR.
    const auto expectFigures = [](const Row& row, const Figures& f, const char* reversalColumn) {
        EXPECT_EQ(number(row, "SAIDA_BENEFICIADAS"), f.saidas);
        EXPECT_EQ(number(row, "MEDIA_SAIDAS"), f.mediaSaidas);
        EXPECT_EQ(number(row, "SAIDA_SEM_RETORNO"), f.semRetorno);
        EXPECT_EQ(number(row, "MEDIA_SEM_RETORNO"), f.mediaSemRetorno);
        EXPECT_EQ(number(row, "CREDITO"), f.credito);
        // The factor is an unrounded quotient that the expected side works out again in double, so
        // the last digits may differ.
        EXPECT_NEAR(number(row, "FATOR"), f.fator, 1e-9);
        EXPECT_EQ(number(row, reversalColumn), f.estorno);
        EXPECT_EQ(number(row, "CREDITO_APROPRIADO"), f.apropriado);
    };
    // Each company's own month: p = its benefited average / its average without return.
    const Figures monthly[] = {
        // 1000/31 = 32.258, 3100/31 = 100; 100 x 0.32258 = 32.258
        {1, 1000, 32.258, 3100, 100, 100, 32.258, 32.26, 67.74},
        // 500/23 = 21.739, 2300/31 = 74.194; 200 x 21.739/74.194 = 58.600...
        {2, 500, 21.739, 2300, 74.194, 200, 100 * 21.739 / 74.194, 58.60, 141.40},
        // 1300/27 = 48.148, nothing without return divides by 1; no credit
        {3, 1300, 48.148, 0, 0, 0, 4814.8, 0, 0},
    };
    // Any company of the group brings up all those with movement, so one run for company 1 returns
    // the three rows.
    const Result result = run(Kind::BenefitedOutputs, Detail::Synthetic, 1, 2024, QStringLiteral("01"));
    ASSERT_EQ(result.rows.size(), std::size(monthly));
    for (size_t i = 0; i < std::size(monthly); ++i) {
        SCOPED_TRACE(i);
        const Row& row = result.rows[i];
        const Figures& f = monthly[i];
        EXPECT_EQ(number(row, "CODIGO_EMPRESA"), f.empresa);
        // For company 3, 48.148 over the divisor of 1 gives a factor of 4814.8 percent, but with
        // no credit the reversal stays 0.
        expectFigures(row, f, "ESTORNO");
    }

    // The item report sums the whole group's month (benefited 2800, without return 5400, credit
    // 300) and averages those sums with each row's own company.
    const Figures group[] = {
        // 2800/31 = 90.323, 5400/31 = 174.194; 300 x 90.323/174.194 = 155.557...
        {1, 2800, 90.323, 5400, 174.194, 300, 100 * 90.323 / 174.194, 155.56, 144.44},
        // 2800/23 = 121.739, 5400/31 = 174.194; 300 x 121.739/174.194 = 209.661...
        {2, 2800, 121.739, 5400, 174.194, 300, 100 * 121.739 / 174.194, 209.66, 90.34},
        // 2800/27 = 103.704, 5400/23 = 234.783; 300 x 103.704/234.783 = 132.510...
        {3, 2800, 103.704, 5400, 234.783, 300, 100 * 103.704 / 234.783, 132.51, 167.49},
    };
    const Result items = run(Kind::BenefitedOutputs, Detail::Analytic, 1, 2024, QStringLiteral("01"));
    // Collects the companies met in the loop. Without the check at the end, a company missing from
    // the report would go unnoticed, because its figures would simply never be compared.
    std::set<double> companiesSeen;
    for (const Row& row : items.rows) {
        const double empresa = number(row, "CODIGO_EMPRESA");
        SCOPED_TRACE(empresa);
        companiesSeen.insert(empresa);
        // The expected figures are ordered by company code from 1, so code - 1 is the index. This
        // holds only while the report lists companies 1 to 3.
        expectFigures(row, group[static_cast<size_t>(empresa) - 1], "ICMS_ESTORNAR");
    }
    EXPECT_EQ(companiesSeen, (std::set<double>{1, 2, 3}));
}

// Over the whole year each item row keeps to its own month's window (up to midnight of the last
// day), and a month key that names no month lists nothing, in both item statements.
TEST_F(EstornoTest, ItemStatementsOfTheYearKeepEachMonthsWindow) {
    // Own consumption and benefited at once (category 1, presumed credit).
    add({Out{.emissao = "2024-01-31 00:00", .contabil = "10", .presumido = "1", .nota = "1"},
         Out{.emissao = "2024-01-31 10:00", .contabil = "20", .presumido = "1", .nota = "2"},
         Out{.emissao = "2024-02-01 00:00", .contabil = "40", .presumido = "1", .nota = "3"}});
    // The same outputs qualify for both reports and differ only in the ORDER_TIPO each report
    // gives them.
    struct {
        Kind kind;
        double orderTipo;
    } const kinds[] = {{Kind::OwnConsumption, 0}, {Kind::BenefitedOutputs, 2}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.orderTipo);
        const Result year = run(k.kind, Detail::Analytic, 1, 2024, QStringLiteral("00"));
        // Two rows from three outputs. Note 2, at 10:00 on January 31, is past January's end at
        // midnight and before February's start, so it appears in neither month.
        ASSERT_EQ(year.rows.size(), 2u);
        EXPECT_EQ(text(year.rows[0], "MES"), QStringLiteral("01"));
        EXPECT_EQ(number(year.rows[0], "ID_NOTA_FISCAL"), 1);
        EXPECT_EQ(number(year.rows[0], "VALOR_CONTABIL"), 10);
        EXPECT_EQ(number(year.rows[0], "ORDER_TIPO"), k.orderTipo);
        EXPECT_EQ(text(year.rows[1], "MES"), QStringLiteral("02"));
        EXPECT_EQ(number(year.rows[1], "ID_NOTA_FISCAL"), 3);
        EXPECT_EQ(number(year.rows[1], "VALOR_CONTABIL"), 40);
        // The key must match a two-digit month exactly: "3" is not read as March. Such a key gives
        // an empty result and no error.
        for (const char* none : {"13", "3", "xx"}) {
            SCOPED_TRACE(none);
            EXPECT_TRUE(run(k.kind, Detail::Analytic, 1, 2024, QString::fromLatin1(none)).rows.empty());
        }
    }
}

// The item rows read from inputs and returns (dated by entry) keep to the same windows: an item at
// midnight of a month's last day is in that month, one later that day in none, and a month key
// that names no month lists none of them either.
TEST_F(EstornoTest, CreditTakenAndReturnRowsOfTheYearKeepEachMonthsWindow) {
    // Both returns were issued on January 20 and differ only in their entry time, so it is the
    // entry date that keeps the first and drops the second. The inputs do the same around February
    // 29, the last day of that month in a leap year.
    add({Out{.emissao = "2024-01-20 00:00",
             .saidaEntrada = "2024-01-31 00:00",
             .categoria = "60",
             .base = "100",
             .icms = "7",
             .nota = "1"},
         Out{.emissao = "2024-01-20 00:00",
             .saidaEntrada = "2024-01-31 10:00",
             .categoria = "60",
             .base = "100",
             .icms = "8",
             .nota = "2"}},
        {In{.entrada = "2024-02-29 00:00", .icms = "5", .nota = "901"},
         In{.entrada = "2024-02-29 23:00", .icms = "6", .nota = "902"},
         In{.entrada = "2024-03-01 00:00", .icms = "9", .nota = "903"}});
    // The two reports number their row types differently, so the expected ORDER_TIPO values go
    // with the kind.
    struct {
        Kind kind;
        double credit, returns;  // ORDER_TIPO of the credit-taken and of the return rows
    } const kinds[] = {{Kind::OwnConsumption, 2, 4}, {Kind::BenefitedOutputs, 0, 1}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.credit);
        const Result year = run(k.kind, Detail::Analytic, 1, 2024, QStringLiteral("00"));
        // Three of the five items remain: return 1, input 901 and input 903. Return 2 and input
        // 902 fall after midnight of a month's last day.
        ASSERT_EQ(year.rows.size(), 3u);
        EXPECT_EQ(text(year.rows[0], "MES"), QStringLiteral("01"));
        EXPECT_EQ(number(year.rows[0], "ORDER_TIPO"), k.returns);
        EXPECT_EQ(number(year.rows[0], "VALOR_ICMS"), 7);
        EXPECT_EQ(text(year.rows[1], "MES"), QStringLiteral("02"));
        EXPECT_EQ(number(year.rows[1], "ORDER_TIPO"), k.credit);
        EXPECT_EQ(number(year.rows[1], "ID_NOTA_FISCAL"), 901);
        EXPECT_EQ(text(year.rows[2], "MES"), QStringLiteral("03"));
        EXPECT_EQ(number(year.rows[2], "ID_NOTA_FISCAL"), 903);
        // The month figures use the same windows as the rows: January is 0 - 7 = -7 and not -15,
        // and February is 5 and not 11.
        EXPECT_EQ(number(year.rows[0], "CREDITO"), -7);
        EXPECT_EQ(number(year.rows[1], "CREDITO"), 5);
        EXPECT_EQ(number(year.rows[2], "CREDITO"), 9);
        // Asking for February alone must give what the year gave for it, so input 902 stays out
        // here too.
        const Result february = run(k.kind, Detail::Analytic, 1, 2024, QStringLiteral("02"));
        ASSERT_EQ(february.rows.size(), 1u);
        EXPECT_EQ(number(february.rows[0], "ID_NOTA_FISCAL"), 901);
        for (const char* none : {"13", "3", "xx"}) {
            SCOPED_TRACE(none);
            EXPECT_TRUE(run(k.kind, Detail::Analytic, 1, 2024, QString::fromLatin1(none)).rows.empty());
        }
    }
}

// Calls the SQL function directly, apart from the reports, to pin down the number of days it
// divides by for each company, month and kind.
TEST_F(EstornoTest, AverageFunctionIsPerDayOfTheCompanysBaseAndRefusesUnknownKinds) {
    exec(QStringLiteral("insert into vorka_fis.parametro_media_empresa (codigo_empresa, tipo, dias)"
                        "  values (2, 'B', 'U'), (3, 'B', 'S'), (3, 'R', 'U');"));
    // Most amounts are ten times the expected number of days, so a wrong day count shows at once:
    // 230 over 23 working days is 10, while over 31 calendar days it would be about 7.4. A null
    // amount or company raises no error.
    struct {
        const char* call;
        const char* expected;
    } const cases[] = {
        {"1, '2024', '02', 290, 'B'", "10"},  // 29 days in February 2024
        {"1, '2023', '02', 280, 'R'", "10"},  // 28 in 2023
        {"1, '2024', '01', 31, 'R'", "1"},   {"1, '2024', '01', null, 'B'", ""},
        {"null, '2024', '01', 31, 'B'", ""}, {"2, '2024', '01', 230, 'B'", "10"},  // 23 working days in January 2024
        {"2, '2024', '01', 310, 'R'", "10"},  // no setting for this kind: calendar days
        {"3, '2024', '01', 270, 'B'", "10"},  // 27 days Monday to Saturday
        {"3, '2024', '02', 210, 'R'", "10"},  // 21 working days in February 2024
        {"3, '2024', '02', 250, 'B'", "10"},  // 25 Monday to Saturday
        {"5, '2024', '02', 290, 'B'", "10"},  // a company without settings
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // The cast to float8 drops trailing zeros, so the value reads "10" however many decimals
        // the function returns.
        EXPECT_EQ(db.value(QStringLiteral("select vorka_fis.media_creditos_proporcional(%1)::numeric(20,6)::float8")
                               .arg(QString::fromLatin1(c.call))),
                  QString::fromLatin1(c.expected));
    }
    // The kind is case-sensitive and has no default: a small b or a null raises an error, where a
    // null amount does not.
    for (const char* kind : {"'X'", "'b'", "null"}) {
        EXPECT_THROW(db.value(QStringLiteral("select vorka_fis.media_creditos_proporcional(1, '2024', '01', 31, %1)")
                                  .arg(QString::fromLatin1(kind))),
                     std::exception)
            << kind;
    }
}

// Replaces the average function with one that always raises, to follow a database error out
// through both reports to the caller.
TEST_F(EstornoTest, ServerErrorOfTheAverageFunctionReachesTheCaller) {
    // Gives company 1 movement in January, so that there is a month whose averages have to be
    // worked out.
    add({beneficiada("31.00")}, {escriturado("10.00")});
    exec(QStringLiteral(
        "create or replace function vorka_fis.media_creditos_proporcional("
        "  p_codigo_empresa numeric, p_ano text, p_mes text, p_valor numeric, p_tipo text) returns numeric "
        "language plpgsql as $$ begin "
        "  raise exception 'Média indisponível para a empresa %.', p_codigo_empresa; end $$;"));
    for (const Detail detail : {Detail::Synthetic, Detail::Analytic}) {
        try {
            run(Kind::BenefitedOutputs, detail, 1, 2024, QStringLiteral("01"));
            // Reached only if run() returned normally, which would mean that the error was
            // swallowed on the way.
            ADD_FAILURE() << "no error";
        } catch (const vorka::db::ServerError& error) {
            // The message must be the raised sentence alone, with its accent intact and the
            // company filled in, and nothing added around it.
            EXPECT_EQ(error.message(), QStringLiteral("Média indisponível para a empresa 1."));
            // P0001 is the state PostgreSQL gives to a plain raise exception, so the code survives
            // the trip along with the text.
            EXPECT_EQ(error.sqlState(), QStringLiteral("P0001"));
        }
    }
    // The own-consumption statements do not use it.
    EXPECT_EQ(run(Kind::OwnConsumption, Detail::Synthetic, 1, 2024, QStringLiteral("01")).rows.size(), 1u);
}

}  // namespace
