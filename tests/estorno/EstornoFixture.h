#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/estorno/EstornoStatements.h"
#include "reports/estorno/ReportExport.h"
#include "support/ReversalMonth.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

namespace estorno_test {

using vorka::reports::estorno::Detail;
using vorka::reports::estorno::Kind;

using vorka::test::In;
using vorka::test::Out;

QString insertSql(const Out& item);
QString insertSql(const In& item);

// One row of a result: column name -> value (double, QString, DateTime days as double, or null).
using Row = std::map<QString, QVariant>;

struct Result {
    QStringList columns;
    std::vector<vorka::db::Field::Type> types;
    std::vector<Row> rows;
    std::vector<Row> month(const QString& mes) const;  // the rows of one MES
};

// A fresh database whose report sources hold only a small configuration:
//   states SP, RJ (region 3) and BA (region 2); materials/products M1, M2 (ICMS group 10), M9
//   (group 20), MX a material without product; ICMS-group items 100 (group 10, category 1,
//   region 3: own consumption), 101 (group 10, category 2, region 3: billing, outputs without
//   return), 102 (group 10, category 2, region 2: in no list);
//   input category 50 is credit taken, order category 60 gives credit back;
//   book parameters 11, 12, 15 of companies 1, 2, 5, each with the lists of the benefited-outputs
//   reversal (outputs without return 101, credit taken category 50, returns category 60).
// Companies 1, 2 and 3 form one taxpayer group; 5 is alone (see the demo companies).
class EstornoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void reset();  // the sources back to the bare configuration

    void add(const std::vector<Out>& outs, const std::vector<In>& ins = {});
    void exec(const QString& sql) { db.exec(sql); }
    Result run(Kind kind, Detail detail, double empresa, double ano, const QString& mes);

    vorka::test::TestDatabase db;
    PGconn* conn = nullptr;
    vorka::db::Database database{QStringLiteral("Data_Base")};
};

double number(const Row& row, const char* column);
bool isNull(const Row& row, const char* column);
QString text(const Row& row, const char* column);

// The unattended export's choices for company 1 in 2024.
vorka::reports::estorno::ExportRequest exportRequest(Kind kind, Detail detail,
                                                     const QString& mes = QStringLiteral("00"));
// The pages of the PDF the unattended export writes into `file`.
QStringList exportedPdfPages(const vorka::reports::estorno::ExportRequest& request, const QString& file);

}  // namespace estorno_test
