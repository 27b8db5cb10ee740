// The CSV of a report: the writer's text rules, the export's checks, and vorka-host --rows.
#include "EstornoFixture.h"

#include "reports/estorno/CsvWriter.h"
#include "reports/estorno/ReportExport.h"
#include "support/HostRun.h"

#include <libpq-fe.h>
#include <QBuffer>
#include <cstdlib>

using namespace estorno_test;
using vorka::reports::estorno::ExportError;
using vorka::reports::estorno::ExportRequest;

namespace {

// Runs the SQL and passes the open query straight to writeCsv, so the tests built on it see the
// text rules alone, without the request and permission checks that exportCsv adds.
QByteArray csvOf(const QStringList& sql) {
    vorka::db::Query query;
    query.setSql(sql);
    query.open();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    vorka::reports::estorno::writeCsv(query, buffer);
    return buffer.data();
}

TEST_F(EstornoTest, CsvWritesEachKindOfValueSoThatItReadsBack) {
    // The pieces form one literal, so the list holds a single SQL line. Each column stands for one
    // rule of the writer, and the alias given to it becomes its header.
    const QByteArray csv = csvOf({QStringLiteral(
        "select 'a,b'::text as \"TEXTO\", 'diz \"oi\"'::text as \"ASPAS\", null::numeric as \"NULO\","
        " ''::text as \"VAZIO\", 0.1::numeric as \"DECIMO\", -1234.5::numeric as \"NEGATIVO\","
        " 0.0000001::numeric as \"PEQUENO\", 123456789012.34::numeric as \"GRANDE\","
        " 1::numeric / 3 as \"TERCO\", timestamp '2024-03-31 10:15:00' as \"DATA\","
        " 'MARÇO    '::text as \"MES_EXTENSO\", E'duas\\nlinhas'::text as \"QUEBRA\", -0.0::numeric as \"ZERO\"")});
    // A null leaves nothing between its commas while an empty text gives "", so a reader can tell
    // them apart. Text is quoted even when it holds no comma, which keeps the trailing blanks of
    // the padded month name, and an inner quote is doubled. Numbers and the timestamp stay bare.
    // The third has sixteen digits, fewer than PostgreSQL's numeric result, because the number
    // goes out as a double.
    EXPECT_EQ(csv,
              QByteArray("TEXTO,ASPAS,NULO,VAZIO,DECIMO,NEGATIVO,PEQUENO,GRANDE,TERCO,DATA,MES_EXTENSO,QUEBRA,ZERO\n"
                         "\"a,b\",\"diz \"\"oi\"\"\",,\"\",0.1,-1234.5,0.0000001,123456789012.34,"
                         "0.3333333333333333,2024-03-31T10:15:00,\"MARÇO    \",\"duas\nlinhas\",0\n"));
}

TEST_F(EstornoTest, CsvNumbersAreTheShortestTextOfTheSameDouble) {
    // The list mixes values that have no exact binary form, one that has (-0.375), and both ends
    // of the range: 5e-324 is the smallest positive double and 1.7976931348623157e308 the largest
    // finite one.
    for (const double value : {0.1, 1.0 / 3.0, 2.0 / 3.0, 1e21, 5e-324, 1234.565, -0.375, 1.7976931348623157e308}) {
        const QByteArray text = vorka::reports::estorno::csvNumber(value);
        // Exact equality is meant here: the text must parse back to the very same double, so a
        // tolerance would hide a lost digit.
        EXPECT_EQ(text.toDouble(), value) << text.constData();
        // Plain decimal notation is required at any size, so 1e21 is written as a 1 and twenty-one
        // zeros, and 5e-324 has 323 zeros between the point and its 5.
        EXPECT_FALSE(text.contains('e')) << text.constData();
    }
    // The round trip alone would also accept a longer text such as 0.33333333333333331, so this
    // line pins the shortest one.
    EXPECT_EQ(vorka::reports::estorno::csvNumber(1.0 / 3.0), QByteArray("0.3333333333333333"));
}

TEST_F(EstornoTest, ExportRefusesBadRequestsBeforeRunningAnything) {
    // A month is exactly two ASCII digits from 00 to 12, where 00 asks for all months. The line
    // break cases matter because a pattern ending in $ can match before a final line break. The
    // NUL case passes its length of 3 explicitly, since reading up to the terminator would yield a
    // valid "03". Control characters come back escaped in the message. The message field is only a
    // part of the full text.
    struct {
        const char* name;
        ExportRequest request;
        ExportError::Reason reason;
        const char* message;
    } const cases[] = {
        {"month 13", {1, 2024, QStringLiteral("13")}, ExportError::Reason::InvalidArgument, "Mês inválido"},
        {"month of one digit", {1, 2024, QStringLiteral("5")}, ExportError::Reason::InvalidArgument, "Mês inválido"},
        {"month then a line break",
         {1, 2024, QStringLiteral("03\n")},
         ExportError::Reason::InvalidArgument,
         "Mês inválido: \"03\\n\""},
        {"all months then a line break",
         {1, 2024, QStringLiteral("00\n")},
         ExportError::Reason::InvalidArgument,
         "Mês inválido"},
        {"month then CR LF", {1, 2024, QStringLiteral("12\r\n")}, ExportError::Reason::InvalidArgument, "Mês inválido"},
        {"line break then month",
         {1, 2024, QStringLiteral("\n03")},
         ExportError::Reason::InvalidArgument,
         "Mês inválido"},
        {"month with a blank", {1, 2024, QStringLiteral("03 ")}, ExportError::Reason::InvalidArgument, "Mês inválido"},
        {"month of three digits",
         {1, 2024, QStringLiteral("003")},
         ExportError::Reason::InvalidArgument,
         "Mês inválido"},
        {"month with a NUL",
         {1, 2024, QString::fromUtf16(u"03\0", 3)},
         ExportError::Reason::InvalidArgument,
         "Mês inválido: \"03\\u0000\""},
        {"empty month", {1, 2024, QString()}, ExportError::Reason::InvalidArgument, "Mês inválido"},
        {"month in other digits",
         {1, 2024, QStringLiteral("٠٣")},
         ExportError::Reason::InvalidArgument,
         "Mês inválido"},
        {"negative year", {1, -1, QStringLiteral("00")}, ExportError::Reason::InvalidArgument, "Ano calendário"},
        {"fractional company",
         {1.5, 2024, QStringLiteral("00")},
         ExportError::Reason::InvalidArgument,
         "Código de empresa"},
        {"company outside the user's",
         {7, 2024, QStringLiteral("00")},
         ExportError::Reason::NotPermitted,
         "permissão para a empresa 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new buffer for each case, so that the emptiness check after the catch speaks of this
        // request alone.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        try {
            vorka::reports::estorno::exportCsv(c.request, buffer);
            // Reached only if nothing was thrown. Without it an accepted request would skip the
            // checks in the handler unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const ExportError& error) {
            EXPECT_EQ(error.reason(), c.reason);
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QString::fromUtf8(c.message))) << error.what();
        }
        // A refusal must come before the first byte: not even the header line may be in the
        // device.
        EXPECT_TRUE(buffer.data().isEmpty());
    }
    // Without the "print" right on the report window the user gets no rows either.
    exec(QStringLiteral("delete from vorka.permissao_janela where janela = 'F_REstornoConsumoProprio'"));
    // This request is otherwise valid: the same company, year and month get past the checks in the
    // test of the read-only device. The deleted right is therefore what makes it throw.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(vorka::reports::estorno::exportCsv({1, 2024, QStringLiteral("00")}, buffer), ExportError);
}

// A report asked again in the session's life runs the statement prepared the first time (its
// planning is a large share of a month's analytic report), with the figures of its own request;
// the connection goes back to the host without them.
TEST_F(EstornoTest, AReportAskedAgainRunsItsStatementPreparedOnce) {
    // The view pg_prepared_statements lists only the statements of the session that asks, so the
    // count must go through conn. PQexec prepares nothing itself, and a failed query gives -1,
    // which matches neither of the counts expected below.
    auto preparedCount = [this] {
        PGresult* result = PQexec(conn, "select count(*) from pg_prepared_statements");
        const int count = PQresultStatus(result) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(result, 0, 0)) : -1;
        PQclear(result);
        return count;
    };
    auto csv = [](Kind kind, Detail detail, const QString& mes) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        vorka::reports::estorno::exportCsv(exportRequest(kind, detail, mes), buffer);
        return buffer.data();
    };
    // January and March get different amounts, so a statement run with the values of an earlier
    // request would show the wrong month.
    add({{.emissao = "2024-01-10 10:00", .contabil = "100"}, {.emissao = "2024-03-10 10:00", .contabil = "300"}});
    const int before = preparedCount();
    for (const Kind kind : {Kind::OwnConsumption, Kind::BenefitedOutputs}) {
        for (const Detail detail : {Detail::Synthetic, Detail::Analytic}) {
            // The months alternate so that the third and fourth exports reuse a statement last run
            // for the other month. Each must still give the text of its own first run.
            const QByteArray january = csv(kind, detail, QStringLiteral("01"));
            const QByteArray march = csv(kind, detail, QStringLiteral("03"));
            EXPECT_EQ(csv(kind, detail, QStringLiteral("01")), january);
            EXPECT_EQ(csv(kind, detail, QStringLiteral("03")), march);
            if (kind == Kind::OwnConsumption && detail == Detail::Analytic) {
                // Guards the equalities above: they would also hold if the month were ignored and
                // both requests gave the same rows.
                EXPECT_NE(january, march);
            }
        }
    }
    // Two kinds by two details, each exported four times, make sixteen exports but only four new
    // statements. The month must therefore be a parameter and not part of the statement's text.
    EXPECT_EQ(preparedCount(), before + 4);
    database.deallocatePrepared();
    // The expected count is zero and not the earlier one: statements prepared before the reports
    // go too.
    EXPECT_EQ(preparedCount(), 0);
    EXPECT_EQ(PQtransactionStatus(conn), PQTRANS_IDLE);
}

TEST_F(EstornoTest, ExportReportsADeviceThatRefusesTheBytes) {
    // A QIODevice opened for reading refuses writes. The request itself is valid, so the failure
    // arises at the output and must carry that reason, not one of the request's.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    try {
        vorka::reports::estorno::exportCsv({1, 2024, QStringLiteral("00")}, readOnly);
        ADD_FAILURE() << "accepted";
    } catch (const ExportError& error) {
        EXPECT_EQ(error.reason(), ExportError::Reason::Output);
    }
}

TEST_F(EstornoTest, HostWritesTheReportRowsAsCsvOnStandardOutput) {
    // Companies 1 and 2 both get outputs, in different months and with different amounts, so a
    // host that ignored its company argument would not go unnoticed.
    add({Out{.contabil = "300.00"}, Out{.contabil = "1200.00", .categoria = "2", .nota = "2"},
         Out{.empresa = 2, .emissao = "2024-02-03 00:00", .contabil = "10.10", .presumido = "1"}},
        {In{.icms = "500.00"}});
    struct {
        const char* kind;
        const char* detail;
        Kind k;
        Detail d;
    } const reports[] = {
        {"own-consumption", "synthetic", Kind::OwnConsumption, Detail::Synthetic},
        {"own-consumption", "analytic", Kind::OwnConsumption, Detail::Analytic},
        {"benefited", "synthetic", Kind::BenefitedOutputs, Detail::Synthetic},
        {"benefited", "analytic", Kind::BenefitedOutputs, Detail::Analytic},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(std::string(r.kind) + " " + r.detail);
        // The host gets the connection string of the fixture's database and so reads the rows
        // added above.
        const vorka::test::HostRun run = vorka::test::runHost(
            {QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--rows"), QStringLiteral("--company"),
             QStringLiteral("2"), QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--month"),
             QStringLiteral("00"), QStringLiteral("--kind"), QString::fromLatin1(r.kind), QStringLiteral("--detail"),
             QString::fromLatin1(r.detail)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The expected text is built here with the same statement and writer, so the loop checks
        // how the host maps its arguments and emits the bytes. The figures themselves are pinned
        // by the literal text at the end of the test.
        vorka::db::Query query;
        vorka::reports::estorno::prepareStatement(query, r.k, r.d, {2, 2024, QStringLiteral("00")});
        query.open();
        QBuffer expected;
        expected.open(QIODevice::WriteOnly);
        vorka::reports::estorno::writeCsv(query, expected);
        EXPECT_EQ(run.out, QString::fromUtf8(expected.data()));
        // The connection notice belongs to standard error. On standard output it would break the
        // exact comparison above.
        EXPECT_TRUE(run.err.contains(QStringLiteral("host: connected"))) << run.err.toStdString();
    }
    // The synthetic report of one month, read as a spreadsheet would.
    const vorka::test::HostRun january = vorka::test::runHost(
        {QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--rows"), QStringLiteral("--company"),
         QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--month"),
         QStringLiteral("01")});
    // With neither kind nor detail given, the host falls back to the synthetic own consumption
    // report. The factor 0.25 is 300 / 1200. The month name is padded with blanks to nine
    // characters, and the quotes keep them.
    EXPECT_EQ(january.out, QStringLiteral("MES,MES_EXTENSO,CONSUMO_PROPRIO,FATURAMENTO,ESCRITURADO,DEVOLUCAO,"
                                          "CREDITO,FATOR,ICMS_ESTORNAR\n"
                                          "01,\"JANEIRO  \",300,1200,500,0,500,0.25,1.25\n"));
}

TEST_F(EstornoTest, HostFailsWithTheLibraryMessageAndNoRows) {
    // The company cases probe the numeric edges: 2147483648 is one more than a signed 32-bit
    // integer holds, and nan compares false with any bound, so a plain "too small or too large"
    // test would let it through.
    struct {
        QStringList arguments;
        const char* message;
    } const cases[] = {
        {{"--month", "13"}, "Mês inválido"},
        {{"--month", "03\n"}, "Mês inválido: \"03\\n\""},
        {{"--month", "00\n"}, "Mês inválido"},
        {{"--kind", "consumo"}, "Tipo de relatório inválido"},
        {{"--detail", "todos"}, "Opção de relatório inválida"},
        {{"--company", "7"}, "permissão para a empresa 7"},
        {{"--company", "1e308"}, "Código de empresa inválido: 1e+308."},
        {{"--company", "nan"}, "Código de empresa inválido: nan."},
        {{"--company", "2147483648"}, "Código de empresa inválido: 2147483648."},
        {{"--company", "0"}, "Código de empresa inválido: 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QStringList arguments = {QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--rows"),
                                 QStringLiteral("--year"), QStringLiteral("2024")};
        // The case's own arguments follow the common ones, so each run differs from the others
        // only in what its case adds.
        arguments << c.arguments;
        const vorka::test::HostRun run = vorka::test::runHost(arguments);
        // Bad arguments and a missing permission end with the same exit code, so only the message
        // on standard error tells them apart.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

}  // namespace
