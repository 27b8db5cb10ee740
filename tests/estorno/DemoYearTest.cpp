// The demo year: every report has figures to show, and the per-item statements agree with the
// monthly ones.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/estorno/EstornoStatements.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>

using vorka::reports::estorno::Detail;
using vorka::reports::estorno::Kind;

namespace {

using Rows = std::vector<std::map<QString, QVariant>>;

// Stands apart from EstornoTest because that fixture truncates the report sources. The tests here
// insert nothing and read the rows the test database comes with.
class DemoYear : public ::testing::Test {
protected:
    void SetUp() override { database.adoptHandle(db.connect()); }

    // Copies each row into a map before next() moves the query on, so the rows outlive the query.
    // The year is fixed at 2024, and month 00 asks for all twelve months.
    Rows run(Kind kind, Detail detail, double empresa, const QString& mes) {
        vorka::db::Query query;
        vorka::reports::estorno::prepareStatement(query, kind, detail, {empresa, 2024, mes});
        query.open();
        Rows rows;
        for (; !query.eof(); query.next()) {
            std::map<QString, QVariant> row;
            for (int i = 0; i < query.fieldCount(); ++i) row[query.fieldName(i)] = query.field(i).value();
            rows.push_back(row);
        }
        return rows;
    }

    // Declared before database and therefore destroyed after it, since members go in reverse
    // order: the test database is still there while the connection object is torn down.
    vorka::test::TestDatabase db;
    vorka::db::Database database{QStringLiteral("Data_Base")};
};

TEST_F(DemoYear, EveryFigureOfTheMonthlyReportsHasSomethingToShow) {
    const Rows own = run(Kind::OwnConsumption, Detail::Synthetic, 1, QStringLiteral("00"));
    ASSERT_EQ(own.size(), 12u);
    for (const char* column : {"CONSUMO_PROPRIO", "FATURAMENTO", "ESCRITURADO", "DEVOLUCAO", "CREDITO", "FATOR",
                               "ICMS_ESTORNAR"}) {
        for (const auto& row : own) EXPECT_GT(row.at(QString::fromLatin1(column)).toDouble(), 0) << column;
    }
    const Rows benefited = run(Kind::BenefitedOutputs, Detail::Synthetic, 1, QStringLiteral("00"));
    QSet<double> companies;
    for (const auto& row : benefited) {
        companies << row.at(QStringLiteral("CODIGO_EMPRESA")).toDouble();
        for (const char* column : {"SAIDA_BENEFICIADAS", "MEDIA_SAIDAS", "SAIDA_SEM_RETORNO", "MEDIA_SEM_RETORNO",
                                   "ESCRITURADO", "CREDITO", "FATOR", "ESTORNO", "CREDITO_APROPRIADO"}) {
            EXPECT_GT(row.at(QString::fromLatin1(column)).toDouble(), 0) << column;
        }
    }
    // Only company 1 was asked for, yet the benefited report covers its whole taxpayer group.
    // Comparing sets catches both a missing member and a company from outside, such as 5.
    EXPECT_EQ(companies, QSet<double>({1, 2, 3}));
    // Documents the reports must leave out are there too.
    EXPECT_NE(db.value(QStringLiteral("select count(*) from vorka_fis.v_nota_saida_icms where situacao_nfe = 'C'")),
              QStringLiteral("0"));
    EXPECT_NE(db.value(QStringLiteral("select count(*) from vorka_fis.v_nota_saida_icms where situacao_nfe = 'G'")),
              QStringLiteral("0"));
    // A null status needs its own count, because in SQL null matches neither = nor <>.
    EXPECT_NE(db.value(QStringLiteral("select count(*) from vorka_fis.v_nota_saida_icms where situacao_nfe is null")),
              QStringLiteral("0"));
}

TEST_F(DemoYear, ItemRowsCarryTheMonthlyFiguresOfEveryMonth) {
    const Rows monthly = run(Kind::OwnConsumption, Detail::Synthetic, 2, QStringLiteral("00"));
    const Rows items = run(Kind::OwnConsumption, Detail::Analytic, 2, QStringLiteral("00"));
    std::map<QString, std::map<QString, QVariant>> byMonth;
    // One company has one own-consumption row per month, so MES alone is a sufficient key. An item
    // whose month has no monthly row makes byMonth.at() throw below.
    for (const auto& row : monthly) byMonth[row.at(QStringLiteral("MES")).toString()] = row;
    QSet<QString> tipos;
    // Without this, the loop would pass on an empty result.
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
        const auto& month = byMonth.at(item.at(QStringLiteral("MES")).toString());
        tipos << item.at(QStringLiteral("TIPO")).toString();
        for (const char* column : {"CREDITO", "FATOR", "ICMS_ESTORNAR"}) {
            // The doubles are compared exactly, with no tolerance: both statements must compute
            // and round these figures in the same way.
            EXPECT_EQ(item.at(QString::fromLatin1(column)).toDouble(), month.at(QString::fromLatin1(column)).toDouble())
                << column << " " << item.at(QStringLiteral("MES")).toString().toStdString();
        }
    }
    EXPECT_EQ(tipos.size(), 4);
}

TEST_F(DemoYear, ALoneCompanyGetsTheSameMonthFiguresInBothBenefitedStatements) {
    // Company 5 is a group of one, so the synthetic statement gives twelve rows and MES identifies
    // each. For company 1, the rows of companies 1, 2 and 3 would overwrite one another in
    // byMonth.
    const Rows monthly = run(Kind::BenefitedOutputs, Detail::Synthetic, 5, QStringLiteral("00"));
    ASSERT_EQ(monthly.size(), 12u);
    const Rows items = run(Kind::BenefitedOutputs, Detail::Analytic, 5, QStringLiteral("00"));
    std::map<QString, std::map<QString, QVariant>> byMonth;
    for (const auto& row : monthly) byMonth[row.at(QStringLiteral("MES")).toString()] = row;
    QSet<double> orders;
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
        orders << item.at(QStringLiteral("ORDER_TIPO")).toDouble();
        EXPECT_EQ(item.at(QStringLiteral("CODIGO_EMPRESA")).toDouble(), 5);
        const auto& month = byMonth.at(item.at(QStringLiteral("MES")).toString());
        for (const char* column : {"SAIDA_BENEFICIADAS", "MEDIA_SAIDAS", "SAIDA_SEM_RETORNO", "MEDIA_SEM_RETORNO",
                                   "ESCRITURADO", "DEVOLUCAO", "CREDITO", "FATOR", "CREDITO_APROPRIADO"}) {
            EXPECT_EQ(item.at(QString::fromLatin1(column)).toDouble(), month.at(QString::fromLatin1(column)).toDouble())
                << column;
        }
        // The same figure has two names: ICMS_ESTORNAR per item, ESTORNO per month.
        EXPECT_EQ(item.at(QStringLiteral("ICMS_ESTORNAR")).toDouble(), month.at(QStringLiteral("ESTORNO")).toDouble());
    }
    EXPECT_EQ(orders, QSet<double>({0, 1, 2, 3}));
}

}  // namespace
