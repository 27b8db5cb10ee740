// The own-consumption reversal: monthly and per-item statements on small fixtures.
#include "EstornoFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/values/DateTime.h"

#include <QDate>

using namespace estorno_test;

namespace {

// The four kinds of January items in company 1, for the cases below.
Out consumo(const char* valor) { return Out{.contabil = valor, .nota = "1"}; }
Out faturamento(const char* valor) { return Out{.contabil = valor, .categoria = "2", .nota = "2"}; }
// The base of 100 is there because a return without a base above zero is left out; the figure that
// counts is the ICMS.
Out devolucao(const char* icms) { return Out{.categoria = "60", .base = "100", .icms = icms, .nota = "3"}; }
// Category and base come from In's defaults: category 50, which is on the credit list, and a base
// above zero, without which the credit would not count.
In escriturado(const char* icms) { return In{.icms = icms}; }

// One month worked out by hand. Credit is escriturado minus devolucaoTotal. The factor is
// consumoProprio over faturamentoTotal, with 1 as divisor when there is no billing. The reversal
// is credit times factor over 100, and a factor of 0 counts as 1 there but is still reported as 0.
// The cases fill the fields by position, so a new field has to go into each case at the same
// place.
struct MonthCase {
    const char* name;
    const char* setup;  // extra SQL, or ""
    std::vector<Out> outs;
    std::vector<In> ins;
    double empresa;
    // January's expected figures, by hand:
    double consumoProprio, faturamentoTotal, escriturado, devolucaoTotal, credito, fator, icmsEstornar;
};

// In the last-day case own consumption is 100 + 10 = 110: midnight on the 31st counts, 10:00 that
// day does not. With billing 400 and credit 300 the factor is 110 / 400 = 0.275 and the reversal
// 300 x 0.275 / 100 = 0.825. In the second-list-row case the doubled list row makes 100 count as
// 200, and items 101 and 103 both match category 2, so 400 counts as 800; the factor stays 0.25.
// The repeated category rows leave the credit at 500 - 20 = 480.
const MonthCase kMonthCases[] = {
    {"own consumption over billing, then divided by 100 again",
     "",
     {consumo("300.00"), faturamento("1200.00"), devolucao("100.00")},
     {escriturado("500.00")},
     1,
     300,
     1200,
     500,
     100,
     400,
     0.25,
     1.00},  // 400 x 0.25 / 100
    {"no billing divides by 1",
     "",
     {consumo("300.00")},
     {escriturado("500.00")},
     1,
     300,
     0,
     500,
     0,
     500,
     300,
     1500},  // 500 x 300 / 100
    {"no own consumption takes 1 as factor",
     "",
     {faturamento("1200.00")},
     {escriturado("500.00")},
     1,
     0,
     1200,
     500,
     0,
     500,
     0,
     5},  // 500 x 1 / 100
    {"returns above credit give a negative reversal",
     "",
     {consumo("50.00"), faturamento("200.00"), devolucao("250.00")},
     {escriturado("100.00")},
     1,
     50,
     200,
     100,
     250,
     -150,
     0.25,
     -0.375},
    {"a factor of one third",
     "",
     {consumo("100.00"), faturamento("300.00")},
     {escriturado("400.00")},
     1,
     100,
     300,
     400,
     0,
     400,
     1.0 / 3.0,
     400.0 / 3.0 / 100.0},
    {"cancelled, denied and unsent items count nowhere",
     "",
     {consumo("300.00"), faturamento("1200.00"), devolucao("100.00"), Out{.contabil = "7000", .situacao = "C"},
      Out{.contabil = "7000", .situacao = "G"}, Out{.contabil = "7000", .situacao = std::nullopt},
      Out{.contabil = "9000", .categoria = "2", .situacao = "C"},
      Out{.contabil = "9000", .categoria = "2", .situacao = std::nullopt},
      Out{.categoria = "60", .situacao = "G", .base = "100", .icms = "80"}},
     {escriturado("500.00"), In{.situacao = "C", .icms = "60"}, In{.situacao = std::nullopt, .icms = "60"}},
     1,
     300,
     1200,
     500,
     100,
     400,
     0.25,
     1.00},
    {"the taxpayer group is every company of the trimmed CGC, whichever is chosen",
     "",
     {Out{.empresa = 2, .contabil = "300"}, Out{.empresa = 3, .contabil = "1200", .categoria = "2"},
      Out{.empresa = 5, .contabil = "999"}, Out{.empresa = 7, .contabil = "999"}},
     {In{.empresa = 1, .icms = "500"}, In{.empresa = 5, .icms = "999"}},
     3,
     300,
     1200,
     500,
     0,
     500,
     0.25,
     1.25},
    {"the last day counts up to midnight only",
     "",
     {Out{.emissao = "2024-01-31 00:00", .contabil = "100"}, Out{.emissao = "2024-01-31 10:00", .contabil = "1000"},
      Out{.emissao = "2024-01-01 00:00", .contabil = "10"},
      Out{.emissao = "2024-01-31 23:59:59", .contabil = "200", .categoria = "2"},
      Out{.emissao = "2024-01-31 00:00", .contabil = "400", .categoria = "2"}},
     {In{.entrada = "2024-01-31 10:00", .icms = "500"}, In{.entrada = "2024-01-31 00:00", .icms = "300"}},
     1,
     110,
     400,
     300,
     0,
     300,
     0.275,
     0.825},
    {"a second list row or a second ICMS-group item counts again; a category list does not",
     "insert into vorka_fis.estorno_consumo_proprio (sequencial_item_grupo_icms) values (100);"
     "insert into vorka_ven.item_grupo_icms values (103, 10, 2, 3);"
     "insert into vorka_fis.estorno_faturamento_efetivo (sequencial_item_grupo_icms) values (103);"
     "insert into vorka_fis.estorno_categoria_escriturada (sequencial_categoria_entrada) values (50);"
     "insert into vorka_fis.estorno_categoria_devolucao (sequencial_categoria_pedido) values (60);",
     {consumo("100.00"), faturamento("400.00"), devolucao("20.00")},
     {escriturado("500.00")},
     1,
     200,
     800,
     500,
     20,
     480,
     0.25,
     1.2},
    {"credit and returns need a base above zero",
     "",
     {devolucao("10.00"), Out{.categoria = "60", .base = "0", .icms = "99"},
      Out{.categoria = "60", .base = std::nullopt, .icms = "99"}},
     {escriturado("30.00"), In{.base = "0", .icms = "500"}, In{.base = std::nullopt, .icms = "70"}},
     1,
     0,
     0,
     30,
     10,
     20,
     0,
     0.2},
    {"credit and returns are dated on entry, outputs on issue",
     "",
     {Out{.emissao = "2023-12-30 08:00", .saidaEntrada = "2024-01-02 08:00", .contabil = "100"},
      Out{.emissao = "2023-12-30 08:00",
          .saidaEntrada = "2024-01-03 00:00",
          .categoria = "60",
          .base = "100",
          .icms = "40"},
      Out{.emissao = "2024-01-30 08:00",
          .saidaEntrada = "2024-02-01 00:00",
          .categoria = "60",
          .base = "100",
          .icms = "77"}},
     {In{.entrada = "2024-01-05 00:00", .emissao = "2023-12-20 00:00", .icms = "500"},
      In{.entrada = "2024-02-01 00:00", .emissao = "2024-01-20 00:00", .icms = "66"}},
     1,
     0,
     0,
     500,
     40,
     460,
     0,
     4.6},
    {"an item without material, product, state or matching rule is not classified",
     "",
     {consumo("10.00"), Out{.contabil = "100", .material = "MX"}, Out{.contabil = "100", .material = "ZZ"},
      Out{.contabil = "100", .uf = "XX"}, Out{.contabil = "100", .uf = "BA"}, Out{.contabil = "100", .material = "M9"},
      Out{.contabil = "100", .categoria = "7"}},
     {},
     1,
     10,
     0,
     0,
     0,
     0,
     10,
     0},
    {"a company without CGC has no group",
     "update vorka_fis.empresa set cgc = null where codigo_empresa = 5;",
     {Out{.empresa = 5, .contabil = "300"}},
     {In{.empresa = 5, .icms = "500"}},
     5,
     0,
     0,
     0,
     0,
     0,
     0,
     0},
    {"a blank CGC groups nobody",
     "update vorka_fis.empresa set cgc = '   ' where codigo_empresa in (5, 7);",
     {Out{.empresa = 7, .contabil = "300"}},
     {In{.empresa = 7, .icms = "500"}},
     5,
     0,
     0,
     0,
     0,
     0,
     0,
     0},
};

// Runs each case through the monthly statement and checks the per-item statement against the same
// credit, factor and reversal. The cases share one database, so each begins with reset(), then its
// own SQL, then its items.
TEST_F(EstornoTest, MonthlyOwnConsumptionFigures) {
    for (const MonthCase& c : kMonthCases) {
        SCOPED_TRACE(c.name);
        reset();  // each case on the bare configuration
        if (*c.setup) exec(QString::fromUtf8(c.setup));
        add(c.outs, c.ins);
        const Result result = run(Kind::OwnConsumption, Detail::Synthetic, c.empresa, 2024, QStringLiteral("01"));
        // Stops the test when the row count is off, because rows[0] is read next. One row is
        // expected even for a company without a group, where the figures are all 0.
        ASSERT_EQ(result.rows.size(), 1u);
        const Row& row = result.rows[0];
        EXPECT_EQ(text(row, "MES"), QStringLiteral("01"));
        EXPECT_EQ(number(row, "CONSUMO_PROPRIO"), c.consumoProprio);
        EXPECT_EQ(number(row, "FATURAMENTO"), c.faturamentoTotal);
        EXPECT_EQ(number(row, "ESCRITURADO"), c.escriturado);
        EXPECT_EQ(number(row, "DEVOLUCAO"), c.devolucaoTotal);
        EXPECT_EQ(number(row, "CREDITO"), c.credito);
        // Factor and reversal come from divisions such as 100 / 300, so they are compared within a
        // few units in the last place; the sums above are exact in a double.
        EXPECT_DOUBLE_EQ(number(row, "FATOR"), c.fator);
        EXPECT_DOUBLE_EQ(number(row, "ICMS_ESTORNAR"), c.icmsEstornar);
        // The per-item statement agrees whenever the month has documents.
        const Result items = run(Kind::OwnConsumption, Detail::Analytic, c.empresa, 2024, QStringLiteral("01"));
        // Without item rows nothing is compared here, so a case with no classified items is
        // checked by the monthly row alone.
        for (const Row& item : items.rows) {
            EXPECT_EQ(number(item, "CREDITO"), c.credito);
            EXPECT_DOUBLE_EQ(number(item, "FATOR"), c.fator);
            EXPECT_DOUBLE_EQ(number(item, "ICMS_ESTORNAR"), c.icmsEstornar);
        }
        // reset() does not touch vorka_fis.empresa, so the CGCs of companies 5 and 7 are set again
        // after each case; otherwise one case's null or blank CGC would carry over to what
        // follows.
        db.exec(QStringLiteral("update vorka_fis.empresa set cgc = '98.765.432/0001-10' where codigo_empresa = 5;"
                               "update vorka_fis.empresa set cgc = '55.444.333/0001-22' where codigo_empresa = 7;"));
    }
}

TEST_F(EstornoTest, MonthlyStatementHasEveryChosenMonthWithItsName) {
    add({Out{.emissao = "2024-01-31 10:00", .contabil = "1000"}, Out{.emissao = "2024-03-10 00:00", .contabil = "5"}});
    const Result all = run(Kind::OwnConsumption, Detail::Synthetic, 1, 2024, QStringLiteral("00"));
    EXPECT_EQ(all.columns, QStringList({"MES", "MES_EXTENSO", "CONSUMO_PROPRIO", "FATURAMENTO", "ESCRITURADO",
                                        "DEVOLUCAO", "CREDITO", "FATOR", "ICMS_ESTORNAR"}));
    using T = vorka::db::Field::Type;
    EXPECT_EQ(all.types, std::vector<T>({T::Text, T::Text, T::Number, T::Number, T::Number, T::Number, T::Number,
                                         T::Number, T::Number}));
    // The names are padded with blanks to nine characters, the length of FEVEREIRO, and the
    // comparison includes the blanks. The position in the list is the month number less one.
    const QStringList names = {"JANEIRO  ", "FEVEREIRO", "MARÇO    ", "ABRIL    ", "MAIO     ", "JUNHO    ",
                               "JULHO    ", "AGOSTO   ", "SETEMBRO ", "OUTUBRO  ", "NOVEMBRO ", "DEZEMBRO "};
    // Only March has an item that counts, yet twelve rows come back: a month without documents
    // still has its row.
    ASSERT_EQ(all.rows.size(), 12u);
    double consumoDoAno = 0;
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(text(all.rows[m], "MES"), QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(text(all.rows[m], "MES_EXTENSO"), names[m]);
        // Summing the year shows that the 1000 is missing everywhere, not just moved from January
        // to February.
        consumoDoAno += number(all.rows[m], "CONSUMO_PROPRIO");
    }
    EXPECT_EQ(consumoDoAno, 5);  // the item at 10:00 on 31 January is in no month
    EXPECT_EQ(number(all.rows[2], "CONSUMO_PROPRIO"), 5);

    // A null month string chooses all twelve months, as "00" does.
    EXPECT_EQ(run(Kind::OwnConsumption, Detail::Synthetic, 1, 2024, QString()).rows.size(), 12u);
    const Result may = run(Kind::OwnConsumption, Detail::Synthetic, 1, 2024, QStringLiteral("05"));
    ASSERT_EQ(may.rows.size(), 1u);
    EXPECT_EQ(text(may.rows[0], "MES_EXTENSO"), QStringLiteral("MAIO     "));
    EXPECT_EQ(number(may.rows[0], "ICMS_ESTORNAR"), 0);
}

TEST_F(EstornoTest, YearOfTwoDigitsFollowsTheTwoDigitYearRule) {
    // Same day and month in two years, with different amounts, so the March figure tells which
    // year was read.
    add({Out{.emissao = "2024-03-10 00:00", .contabil = "5"}, Out{.emissao = "1975-03-10 00:00", .contabil = "7"}});
    // 24 is read as 2024 and 75 as 1975, while years of four digits are taken as they are; 2023
    // has no item and must give 0 rather than pick up the following year.
    struct {
        double ano;
        double marco;
    } const cases[] = {{24, 5}, {2024, 5}, {75, 7}, {1975, 7}, {2023, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ano);
        const Result result = run(Kind::OwnConsumption, Detail::Synthetic, 1, c.ano, QStringLiteral("03"));
        ASSERT_EQ(result.rows.size(), 1u);
        EXPECT_EQ(number(result.rows[0], "CONSUMO_PROPRIO"), c.marco);
    }
}

// The statements take a year of three or four digits from an immutable function, so that the
// planner sees the dates; it must read every year as the two-digit-year reader does, and leave any
// other text (null) to that reader.
TEST_F(EstornoTest, YearStartSeenByThePlannerIsTheCalendarsOwn) {
    // Three or four digits are read as the year as written, so 999 and 0999 both mean the year
    // 999. Null is expected for one, two or five digits, for a sign or a decimal point, for no
    // text, and for 000, which has three digits but is no year of the calendar.
    struct {
        const char* ano;
        const char* primeiroDia;  // "" for null
    } const cases[] = {
        {"2024", "2024-01-01 00:00:00"},
        {"1975", "1975-01-01 00:00:00"},
        {"0999", "0999-01-01 00:00:00"},
        {"999", "0999-01-01 00:00:00"},
        {"24", ""},
        {"7", ""},
        {"2024.5", ""},
        {"-2024", ""},
        {"0", ""},
        {"000", ""},
        {"12345", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ano);
        const QString ano = QString::fromLatin1(c.ano);
        EXPECT_EQ(db.value(QStringLiteral("select vorka.primeiro_dia_ano('%1')").arg(ano)),
                  QString::fromLatin1(c.primeiroDia));
        // Where a date is given, the two-digit-year reader has to produce the same timestamp text,
        // so the two ways of reading a year cannot drift apart. For the null cases the reader is
        // not called: the statements leave those texts to it, and a year such as 2024.5 ends in a
        // server error.
        if (*c.primeiroDia) {
            EXPECT_EQ(db.value(QStringLiteral("select vorka.data_dd_mm_rrrr('01/01/%1')::timestamp").arg(ano)),
                      QString::fromLatin1(c.primeiroDia));
        }
    }
}

TEST_F(EstornoTest, ItemRowsCarryTheirDetailAndTheMonthFigures) {
    // Note 12 goes in before note 11 with the same issue date, so insertion order alone would give
    // the wrong first row.
    add({Out{.emissao = "2024-01-20 00:00",
             .contabil = "300.00",
             .nota = "12",
             .aliquota = std::nullopt,
             .descricao = "B CONSUMO"},
         Out{.emissao = "2024-01-20 00:00",
             .contabil = "100.00",
             .material = "M2",
             .nota = "11",
             .descricao = "A CONSUMO"},
         Out{.emissao = "2024-01-05 00:00", .contabil = "1200.00", .categoria = "2", .nota = "13"},
         Out{.emissao = "2024-01-07 00:00", .categoria = "60", .base = "100", .icms = "100.00", .nota = "14"},
         Out{.emissao = "2024-03-07 00:00", .contabil = "50.00", .nota = "15"}},
        {In{.entrada = "2024-01-09 08:30", .emissao = "2024-01-02 00:00", .icms = "500.00", .aliquota = "12"}});
    const Result result = run(Kind::OwnConsumption, Detail::Analytic, 1, 2024, QStringLiteral("00"));
    EXPECT_EQ(result.columns, QStringList({"MES",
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
                                           "CODIGO_EMPRESA",
                                           "SEQUENCIAL_CATEGORIA_PEDIDO",
                                           "DESCRICAO_CATEGORIA_PEDIDO",
                                           "ID_NOTA_FISCAL",
                                           "CREDITO",
                                           "FATOR",
                                           "ICMS_ESTORNAR"}));
    EXPECT_EQ(result.types[7], vorka::db::Field::Type::DateTime);
    // Rows go by month, then by ORDER_TIPO, so billing of 5 January comes after own consumption of
    // 20 January. The type numbers seen here are 0, 1, 2 and 4, and the input item shows 900, the
    // number In gives when none is set.
    struct Expected {
        const char* mes;
        const char* tipo;
        double order;
        double nota;
        const char* descricao;
    } const expected[] = {
        // same date: by ID_NOTA_FISCAL, then description
        {"01", "Faturamento - Consumo Próprio", 0, 11, "A CONSUMO"},
        {"01", "Faturamento - Consumo Próprio", 0, 12, "B CONSUMO"},
        {"01", "Total Faturamento", 1, 13, "PRODUTO"},
        {"01", "ICMS - INSUMOS Escriturado", 2, 900, "INSUMO"},
        {"01", "ICMS - INSUMOS Devolução", 4, 14, "PRODUTO"},
        {"03", "Faturamento - Consumo Próprio", 0, 15, "PRODUTO"},
    };
    // Six items give six rows; unlike in the monthly statement, February and the other empty
    // months add none. The count is asserted first because the loop reads rows by index.
    ASSERT_EQ(result.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Row& row = result.rows[i];
        EXPECT_EQ(text(row, "MES"), QString::fromLatin1(expected[i].mes));
        EXPECT_EQ(text(row, "TIPO"), QString::fromUtf8(expected[i].tipo));
        EXPECT_EQ(number(row, "ORDER_TIPO"), expected[i].order);
        EXPECT_EQ(number(row, "ID_NOTA_FISCAL"), expected[i].nota);
        EXPECT_EQ(text(row, "DESCRICAO_PRODUTO"), QString::fromUtf8(expected[i].descricao));
    }
    // January: credit 500 - 100, factor 400 / 1200, reversal 400 x (1/3) / 100, on every row.
    for (const Row& row : result.month(QStringLiteral("01"))) {
        EXPECT_EQ(number(row, "CREDITO"), 400);
        EXPECT_DOUBLE_EQ(number(row, "FATOR"), 1.0 / 3.0);
        EXPECT_DOUBLE_EQ(number(row, "ICMS_ESTORNAR"), 400.0 / 3.0 / 100.0);
    }
    // March has own consumption only: no credit, factor 50 / 1.
    const Row& march = result.rows[5];
    EXPECT_EQ(number(march, "CREDITO"), 0);
    EXPECT_EQ(number(march, "FATOR"), 50);
    EXPECT_EQ(number(march, "ICMS_ESTORNAR"), 0);

    const Row& first = result.rows[0];  // the item without rate shows 0; the reduction is null in the source
    EXPECT_EQ(number(result.rows[1], "ALIQUOTA_ICMS"), 0);
    // insertSql() writes null for the reduction of each item, so a value here was supplied by the
    // statement.
    EXPECT_FALSE(isNull(result.rows[1], "ALIQUOTA_REDUCAO_ICMS"));
    EXPECT_EQ(number(first, "ALIQUOTA_ICMS"), 18);
    EXPECT_EQ(text(first, "CODIGO_MATERIAL"), QStringLiteral("M2"));
    EXPECT_EQ(text(first, "CODIGO_PRODUTO"), QStringLiteral("M2"));
    EXPECT_EQ(number(first, "VALOR_CONTABIL"), 100);
    EXPECT_EQ(number(first, "CODIGO_EMPRESA"), 1);
    EXPECT_EQ(number(first, "SEQUENCIAL_CATEGORIA_PEDIDO"), 1);
    EXPECT_EQ(vorka::values::DateTime(number(first, "DATA_EMISSAO")).toQDateTime(),
              QDateTime(QDate(2024, 1, 20), QTime(0, 0)));
    const Row& input = result.rows[3];  // input items carry their input category
    EXPECT_EQ(number(input, "SEQUENCIAL_CATEGORIA_PEDIDO"), 50);
    EXPECT_EQ(text(input, "DESCRICAO_CATEGORIA_PEDIDO"), QStringLiteral("ENTRADA 50"));
    EXPECT_EQ(number(input, "ALIQUOTA_ICMS"), 12);
    EXPECT_EQ(number(input, "VALOR_ICMS"), 500);
    // The row shows the issue date, 2 January, although the item belongs to January by its entry
    // date, 9 January 08:30.
    EXPECT_EQ(vorka::values::DateTime(number(input, "DATA_EMISSAO")).toQDateTime(),
              QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
}

TEST_F(EstornoTest, ItemStatementIsEmptyWithoutItemsAndKeepsANullFactor) {
    EXPECT_TRUE(run(Kind::OwnConsumption, Detail::Analytic, 1, 2024, QStringLiteral("00")).rows.empty());
    add({Out{.emissao = "2024-02-10 00:00", .contabil = std::nullopt}});
    // Empty again, now with an item in the database: it lies in February, and the chosen month
    // keeps it out.
    EXPECT_TRUE(run(Kind::OwnConsumption, Detail::Analytic, 1, 2024, QStringLiteral("01")).rows.empty());
    // A month whose only rows are own consumption without amount: no factor, no reversal.
    const Result february = run(Kind::OwnConsumption, Detail::Analytic, 1, 2024, QStringLiteral("02"));
    ASSERT_EQ(february.rows.size(), 1u);
    // isNull() is needed here, since number() would read a null factor as 0 and the difference
    // from the monthly row below would not show.
    EXPECT_TRUE(isNull(february.rows[0], "FATOR"));
    EXPECT_TRUE(isNull(february.rows[0], "ICMS_ESTORNAR"));
    EXPECT_EQ(number(february.rows[0], "CREDITO"), 0);
    // The monthly row treats the month as without own consumption: factor 0, reversal credit / 100.
    const Result monthly = run(Kind::OwnConsumption, Detail::Synthetic, 1, 2024, QStringLiteral("02"));
    EXPECT_EQ(number(monthly.rows[0], "FATOR"), 0);
    EXPECT_EQ(number(monthly.rows[0], "ICMS_ESTORNAR"), 0);
}

// The month's figures on the item rows are summed over those rows, each kind's amount in its own
// column: an item without amount counts as nothing, and the other kinds' rows keep a sum at 0 rather
// than null.
TEST_F(EstornoTest, ItemRowsFiguresLeaveOutItemsWithoutAmount) {
    // Without a billing amount the divisor is 1, so the factor is 100 / 1 = 100 and the reversal
    // 50 x 100 / 100 = 50. Without an own-consumption amount the factor is 0 / 400 = 0, which
    // counts as 1 in the reversal: 50 x 1 / 100 = 0.5. Unlike for the lone February item above,
    // the factor is 0 and not null here, because rows of the other kinds are in the month. Without
    // an input amount the credit is 0, and so is the reversal.
    struct {
        const char* name;
        std::vector<Out> outs;
        std::vector<In> ins;
        double credito, fator, icmsEstornar;
    } const cases[] = {
        {"billing without amount",
         {consumo("100.00"), Out{.contabil = std::nullopt, .categoria = "2", .nota = "2"}},
         {escriturado("50.00")},
         50,
         100,
         50},
        {"own consumption without amount",
         {Out{.contabil = std::nullopt, .nota = "1"}, faturamento("400.00")},
         {escriturado("50.00")},
         50,
         0,
         0.5},
        {"credit taken without amount",
         {consumo("100.00"), faturamento("400.00")},
         {In{.icms = std::nullopt}},
         0,
         0.25,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        add(c.outs, c.ins);
        const Result result = run(Kind::OwnConsumption, Detail::Analytic, 1, 2024, QStringLiteral("01"));
        // An item without amount is left out of the sums but keeps its row, so each case still has
        // three.
        ASSERT_EQ(result.rows.size(), 3u);
        for (const Row& row : result.rows) {
            EXPECT_EQ(number(row, "CREDITO"), c.credito);
            EXPECT_EQ(number(row, "FATOR"), c.fator);
            EXPECT_EQ(number(row, "ICMS_ESTORNAR"), c.icmsEstornar);
        }
    }
}

TEST_F(EstornoTest, ServerErrorOfTheCalendarReachesTheCaller) {
    // The year 2024.5 is passed on as it is; the server fails on it, and run() lets the exception
    // through instead of returning an empty result.
    EXPECT_THROW(run(Kind::OwnConsumption, Detail::Synthetic, 1, 2024.5, QStringLiteral("00")),
                 vorka::db::DatabaseError);
}

}  // namespace

namespace {

// The server may run any part of a statement in parallel workers; nothing it calls may need a
// subtransaction there.
TEST_F(EstornoTest, StatementsRunInParallelWorkers) {
    add({Out{.contabil = "300.00"}, Out{.contabil = "1200.00", .categoria = "2", .nota = "2"}}, {In{.icms = "500.00"}});
    // PostgreSQL would hardly choose workers for three rows; this setting makes it use one
    // wherever it holds the plan to be parallel safe. A function that opens a subtransaction
    // there, such as a PL/pgSQL block with an exception clause, fails with an error.
    exec(QStringLiteral("set force_parallel_mode = on"));
    // Two kinds by two details give four statements; only errors matter in this loop, the rows are
    // not looked at.
    for (const Kind kind : {Kind::OwnConsumption, Kind::BenefitedOutputs}) {
        for (const Detail detail : {Detail::Synthetic, Detail::Analytic}) {
            EXPECT_NO_THROW(run(kind, detail, 1, 2024, QStringLiteral("01")));
        }
    }
    // The figures must survive the parallel plan too: factor 300 / 1200 = 0.25, reversal 500 x
    // 0.25 / 100 = 1.25.
    EXPECT_EQ(number(run(Kind::OwnConsumption, Detail::Synthetic, 1, 2024, QStringLiteral("01")).rows[0],
                     "ICMS_ESTORNAR"),
              1.25);
}

}  // namespace
