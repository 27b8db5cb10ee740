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

// Gives each test a database and runs the report statements on it directly, without the export
// layer. The tests compare the rows of one statement with those of another, so few literal amounts
// appear here.
class DemoYear : public ::testing::Test {
protected:
    // The database object is built with only a name. It receives its connection here, before the
    // test body calls run().
    void SetUp() override { database.adoptHandle(db.connect()); }

    // Copies the whole result into maps keyed by column name, with the year fixed at 2024; a month
    // of "00" asks for the whole year. A misspelt column makes at() throw in the caller, which
    // fails the test instead of reading as zero.
    Rows run(Kind kind, Detail detail, double empresa, const QString& mes) {
        vorka::db::Query query;
        vorka::reports::estorno::prepareStatement(query, kind, detail, {empresa, 2024, mes});
        query.open();
        Rows rows;
        // An empty result gives no rows and no error, so callers must check for emptiness before
        // looping, or their loops would pass without testing anything.
        for (; !query.eof(); query.next()) {
            std::map<QString, QVariant> row;
            for (int i = 0; i < query.fieldCount(); ++i) row[query.fieldName(i)] = query.field(i).value();
            rows.push_back(row);
        }
        return rows;
    }

    // Declared before the database object, and so destroyed after it: the test database outlives
    // the object that adopted its connection.
    vorka::test::TestDatabase db;
    vorka::db::Database database{QStringLiteral("Data_Base")};
};

TEST_F(DemoYear, EveryFigureOfTheMonthlyReportsHasSomethingToShow) {
    const Rows own = run(Kind::OwnConsumption, Detail::Synthetic, 1, QStringLiteral("00"));
    // One row for each month of the year. A month without figures would be missing or zero, and
    // either fails the test.
    ASSERT_EQ(own.size(), 12u);
    for (const char* column :
         {"CONSUMO_PROPRIO", "FATURAMENTO", "ESCRITURADO", "DEVOLUCAO", "CREDITO", "FATOR", "ICMS_ESTORNAR"}) {
        // A null also fails here, because a null QVariant converts to 0.
        for (const auto& row : own) EXPECT_GT(row.at(QString::fromLatin1(column)).toDouble(), 0) << column;
    }
    // Asked for company 1, the benefited report also returns rows of companies 2 and 3, so the
    // codes are gathered here and compared as a set below.
    const Rows benefited = run(Kind::BenefitedOutputs, Detail::Synthetic, 1, QStringLiteral("00"));
    QSet<double> companies;
    for (const auto& row : benefited) {
        companies << row.at(QStringLiteral("CODIGO_EMPRESA")).toDouble();
        for (const char* column : {"SAIDA_BENEFICIADAS", "MEDIA_SAIDAS", "SAIDA_SEM_RETORNO", "MEDIA_SEM_RETORNO",
                                   "ESCRITURADO", "CREDITO", "FATOR", "ESTORNO", "CREDITO_APROPRIADO"}) {
            EXPECT_GT(row.at(QString::fromLatin1(column)).toDouble(), 0) << column;
        }
    }
    // Set equality works both ways: no company of the group may be missing and no other may
    // appear. It also catches an empty result, over which the loop above would pass in silence.
    EXPECT_EQ(companies, QSet<double>({1, 2, 3}));
    // Documents the reports must leave out are there too.
    EXPECT_NE(db.value(QStringLiteral("select count(*) from vorka_fis.v_nota_saida_icms where situacao_nfe = 'C'")),
              QStringLiteral("0"));
    EXPECT_NE(db.value(QStringLiteral("select count(*) from vorka_fis.v_nota_saida_icms where situacao_nfe = 'G'")),
              QStringLiteral("0"));
    // An output without any status is a separate case from 'C' and 'G'. In SQL a null satisfies
    // neither = nor <>, so a filter treats it differently from a wrong letter.
    EXPECT_NE(db.value(QStringLiteral("select count(*) from vorka_fis.v_nota_saida_icms where situacao_nfe is null")),
              QStringLiteral("0"));
}

TEST_F(DemoYear, ItemRowsCarryTheMonthlyFiguresOfEveryMonth) {
    const Rows monthly = run(Kind::OwnConsumption, Detail::Synthetic, 2, QStringLiteral("00"));
    const Rows items = run(Kind::OwnConsumption, Detail::Analytic, 2, QStringLiteral("00"));
    std::map<QString, std::map<QString, QVariant>> byMonth;
    // Keyed by month alone, which is enough because this statement gives one row for each month.
    for (const auto& row : monthly) byMonth[row.at(QStringLiteral("MES")).toString()] = row;
    QSet<QString> tipos;
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
        // An item whose month has no monthly row makes at() throw, so the two statements must also
        // agree on which months exist.
        const auto& month = byMonth.at(item.at(QStringLiteral("MES")).toString());
        tipos << item.at(QStringLiteral("TIPO")).toString();
        for (const char* column : {"CREDITO", "FATOR", "ICMS_ESTORNAR"}) {
            // Compared without tolerance: each item row repeats the figures of its month, and both
            // statements must arrive at the same double. Adding these columns up over the items
            // would count a month many times.
            EXPECT_EQ(item.at(QString::fromLatin1(column)).toDouble(), month.at(QString::fromLatin1(column)).toDouble())
                << column << " " << item.at(QStringLiteral("MES")).toString().toStdString();
        }
    }
    // Makes sure the comparison above covered all four item types and not just the most common
    // one.
    EXPECT_EQ(tipos.size(), 4);
}

TEST_F(DemoYear, ALoneCompanyGetsTheSameMonthFiguresInBothBenefitedStatements) {
    const Rows monthly = run(Kind::BenefitedOutputs, Detail::Synthetic, 5, QStringLiteral("00"));
    // Twelve rows mean a single company for each month. For a group such as 1, 2 and 3 there would
    // be several, and the map keyed by month below would keep only the last.
    ASSERT_EQ(monthly.size(), 12u);
    const Rows items = run(Kind::BenefitedOutputs, Detail::Analytic, 5, QStringLiteral("00"));
    std::map<QString, std::map<QString, QVariant>> byMonth;
    for (const auto& row : monthly) byMonth[row.at(QStringLiteral("MES")).toString()] = row;
    QSet<double> orders;
    ASSERT_FALSE(items.empty());
    for (const auto& item : items) {
        orders << item.at(QStringLiteral("ORDER_TIPO")).toDouble();
        // The item statement must stay with the lone company too, or its rows would be compared
        // with the wrong month figures.
        EXPECT_EQ(item.at(QStringLiteral("CODIGO_EMPRESA")).toDouble(), 5);
        const auto& month = byMonth.at(item.at(QStringLiteral("MES")).toString());
        for (const char* column : {"SAIDA_BENEFICIADAS", "MEDIA_SAIDAS", "SAIDA_SEM_RETORNO", "MEDIA_SEM_RETORNO",
                                   "ESCRITURADO", "DEVOLUCAO", "CREDITO", "FATOR", "CREDITO_APROPRIADO"}) {
            EXPECT_EQ(item.at(QString::fromLatin1(column)).toDouble(), month.at(QString::fromLatin1(column)).toDouble())
                << column;
        }
        // The same figure has a different column name in each statement, so it cannot join the
        // list above.
        EXPECT_EQ(item.at(QStringLiteral("ICMS_ESTORNAR")).toDouble(), month.at(QStringLiteral("ESTORNO")).toDouble());
    }
    // Items of all four order values must occur, which shows that the equalities held for each of
    // them.
    EXPECT_EQ(orders, QSet<double>({0, 1, 2, 3}));
}

// The demo's cancelled ('C') and denied ('G') output documents of company 1's taxpayer group would
// count, were they valid: made valid, their items appear among the analytic rows and the monthly
// figures move. As they are, no analytic row is theirs and no figure holds them.
TEST_F(DemoYear, CancelledAndDeniedOutputsAreLeftOutOfTheRowsAndEverySum) {
    struct Case {
        const char* situacao;
        Kind kind;
        std::vector<const char*> moved;  // figures of the monthly statement that the documents would change
    };
    const Case cases[] = {
        {"C", Kind::OwnConsumption, {"CONSUMO_PROPRIO", "FATURAMENTO", "FATOR", "ICMS_ESTORNAR"}},
        {"G", Kind::OwnConsumption, {"CONSUMO_PROPRIO", "FATURAMENTO", "FATOR", "ICMS_ESTORNAR"}},
        {"C",
         Kind::BenefitedOutputs,
         {"SAIDA_BENEFICIADAS", "MEDIA_SAIDAS", "SAIDA_SEM_RETORNO", "MEDIA_SEM_RETORNO", "FATOR", "ESTORNO"}},
        {"G",
         Kind::BenefitedOutputs,
         {"SAIDA_BENEFICIADAS", "MEDIA_SAIDAS", "SAIDA_SEM_RETORNO", "MEDIA_SEM_RETORNO", "FATOR", "ESTORNO"}},
    };
    // A set, because a document with several items appears in several rows.
    const auto documents = [](const Rows& rows) {
        QSet<double> ids;
        for (const auto& row : rows) ids << row.at(QStringLiteral("ID_NOTA_FISCAL")).toDouble();
        return ids;
    };
    // Keeps the row order, so two results compare position by position and differ as soon as one
    // month's figure does.
    const auto figures = [](const Rows& rows, const char* column) {
        std::vector<double> values;
        for (const auto& row : rows) values.push_back(row.at(QString::fromLatin1(column)).toDouble());
        return values;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.situacao) + (c.kind == Kind::OwnConsumption ? " own consumption" : " benefited"));
        // Takes the documents of the whole group, companies 1 to 3, since the benefited report for
        // company 1 covers them all.
        const QStringList ids = db.column(
            QStringLiteral("select distinct id_nota_fiscal from vorka_fis.item_nota_saida_icms "
                           "where situacao_nfe = '%1' and codigo_empresa in (1, 2, 3) "
                           "and extract(year from data_emissao) = 2024")
                .arg(QString::fromLatin1(c.situacao)));
        // Without such documents nothing would change below, and the update would end in an empty
        // "in ()", which is a syntax error in SQL.
        ASSERT_FALSE(ids.isEmpty());
        QSet<double> left;
        for (const QString& id : ids) left << id.toDouble();
        // Changes only the listed documents that hold the old status. The list of ids matters most
        // on the way back from 'A', when all the other valid documents must stay as they are.
        const auto setSituacao = [&](const char* from, const char* to) {
            db.exec(QStringLiteral("update vorka_fis.item_nota_saida_icms set situacao_nfe = '%1' "
                                   "where situacao_nfe = '%2' and id_nota_fiscal in (%3)")
                        .arg(QString::fromLatin1(to), QString::fromLatin1(from), ids.join(u',')));
        };

        // The baseline must be read before the update, while the documents still have their
        // original status.
        const Rows items = run(c.kind, Detail::Analytic, 1, QStringLiteral("00"));
        const Rows monthly = run(c.kind, Detail::Synthetic, 1, QStringLiteral("00"));
        ASSERT_FALSE(items.empty());
        EXPECT_TRUE(documents(items).intersect(left).isEmpty());

        setSituacao(c.situacao, "A");
        const Rows validItems = run(c.kind, Detail::Analytic, 1, QStringLiteral("00"));
        const Rows validMonthly = run(c.kind, Detail::Synthetic, 1, QStringLiteral("00"));
        // Every row gained is one of those documents', and some are.
        EXPECT_GT(validItems.size(), items.size());
        EXPECT_FALSE(documents(validItems).intersect(left).isEmpty());
        // Taking the newly valid documents away must leave exactly the earlier set: the change may
        // neither bring in nor push out any other document.
        EXPECT_EQ(documents(validItems) - left, documents(items));
        // The row count must be equal for the next check to mean anything, as two lists of
        // different length would differ whatever their figures.
        ASSERT_EQ(validMonthly.size(), monthly.size());
        for (const char* column : c.moved) EXPECT_NE(figures(validMonthly, column), figures(monthly, column)) << column;
        // The item rows carry the month's figures, which move with them.
        for (const char* column : {"FATOR", "ICMS_ESTORNAR"}) {
            EXPECT_NE(figures(validItems, column), figures(items, column)) << column;
        }
        // Restores the status for the cases that follow. The benefited case for 'C' searches for
        // 'C' documents again and would find none had the own consumption case left them at 'A'.
        setSituacao("A", c.situacao);
    }
}

}  // namespace
