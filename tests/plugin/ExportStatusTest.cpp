// The library loaded into this process as a host loads it, on a connection the test controls: how
// each kind of failure reaches vorka_export_report's codes, and the host's client encoding.
#include "vorka_estornos.h"

#include "support/HostRun.h"
#include "support/TestDatabase.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QWidget>
#include <functional>
#include <limits>

using vorka::test::TestDatabase;

namespace {

// The entry points looked up in the loaded library. Taking each type from the header's declaration
// with decltype keeps the pointers in step with the header; all stay null until SetUpTestSuite
// fills them.
struct Library {
    void* handle = nullptr;
    decltype(&DBSync) dbSync = nullptr;
    decltype(&LibExit) libExit = nullptr;
    decltype(&vorka_last_error) lastError = nullptr;
    decltype(&vorka_export_report) exportReport = nullptr;
    decltype(&Ex_F_REstornoConsumoProprio) openWindow = nullptr;
};

// One export's outcome: the code returned, the bytes delivered and the error text read straight
// after the call.
struct Export {
    int status = -1;
    QByteArray out;
    QString message;
};

// The export's output callback. The context is the QByteArray whose address the caller passed;
// appending lets the output arrive in several pieces, and returning 0 tells the export that the
// piece was taken.
int appendTo(void* context, const char* data, unsigned long length) {
    static_cast<QByteArray*>(context)->append(data, static_cast<qsizetype>(length));
    return 0;
}

// One loaded library serves the whole suite, while each test gets its own database and connection.
// State inside the library therefore lasts from test to test, and SetUp replaces the connection by
// a new hand-over.
class LoadedLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString path = QDir(vorka::test::buildBinDir()).filePath(QStringLiteral("libvorka_estornos.so"));
        // RTLD_NOW resolves the library's undefined functions at load, so a missing one fails here
        // and not in the middle of a test. RTLD_LOCAL keeps its symbols out of the global scope,
        // so the tests reach it through dlsym.
        library.handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        // A fatal assertion leaves just this function; SetUp checks the handle again so that no
        // test body runs on null pointers.
        ASSERT_NE(library.handle, nullptr) << dlerror();
        library.dbSync = reinterpret_cast<decltype(&DBSync)>(dlsym(library.handle, "DBSync"));
        library.libExit = reinterpret_cast<decltype(&LibExit)>(dlsym(library.handle, "LibExit"));
        library.lastError = reinterpret_cast<decltype(&vorka_last_error)>(dlsym(library.handle, "vorka_last_error"));
        library.exportReport = reinterpret_cast<decltype(&vorka_export_report)>(
            dlsym(library.handle, "vorka_export_report"));
        library.openWindow = reinterpret_cast<decltype(&Ex_F_REstornoConsumoProprio)>(
            dlsym(library.handle, "Ex_F_REstornoConsumoProprio"));
    }
    static void TearDownTestSuite() {
        // When the load failed there is nothing to shut down, and libExit would be a null pointer.
        if (!library.handle) return;
        // LibExit must run before dlclose, which may unmap the code it lives in.
        library.libExit();
        dlclose(library.handle);
        // The pointers led into the unloaded library, so they go back to null.
        library = {};
    }
    void SetUp() override {
        ASSERT_NE(library.handle, nullptr);
        conn = db.connect();
        // The hand-over each test starts from. DBSync's result is judged by the last error, where
        // an empty text means success.
        library.dbSync(nullptr, conn, nullptr);
        ASSERT_STREQ(library.lastError(), "");
    }
    // Exports company 1 in 2024 as CSV and bundles the result. The last error is copied into the
    // result at once, because it belongs to the latest call and a later one may replace it.
    Export run(const char* kind, const char* detail, const char* month = "00") {
        Export result;
        result.status = library.exportReport(1, 2024, month, kind, detail, "csv", appendTo, &result.out);
        result.message = QString::fromUtf8(library.lastError());
        return result;
    }

    // Static, because the suite's set-up and tear-down are static and the tests share it; inline,
    // so that it needs no definition outside the class.
    static inline Library library;
    TestDatabase db;
    PGconn* conn = nullptr;
};

// Each case hands over a sound connection, spoils the database or the session, and then exports.
// The code, a part of the message and the presence of output are checked together.
TEST_F(LoadedLibrary, EachKindOfFailureReachesItsExportCode) {
    struct Case {
        const char* name;
        std::function<void(TestDatabase&, PGconn*)> fault;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"no fault", [](TestDatabase&, PGconn*) {}, VORKA_EXPORT_OK, ""},
        {"the server refuses a statement",
         [](TestDatabase& target, PGconn*) {
             // The export calls this function for the company's permission, so replacing its body
             // makes the server itself raise an error during the export. Name, argument and return
             // type stay the same, as create or replace demands.
             target.exec(QStringLiteral("create or replace function vorka.permissao_empresa(p_codigo_empresa numeric) "
                                        "returns numeric language sql as $$ select p_codigo_empresa / 0 $$"));
         },
         VORKA_EXPORT_DATABASE_ERROR, "division by zero"},
        {"the connection broke",
         [](TestDatabase& target, PGconn* host) {
             // The host's backend is ended from a second connection. The 10000 makes
             // pg_terminate_backend wait up to ten seconds for it to exit, so the export does not
             // start on a link that is still alive.
             PGconn* administrator = target.connect();
             TestDatabase::exec(administrator,
                                QStringLiteral("select pg_terminate_backend(%1, 10000)").arg(PQbackendPID(host)));
         },
         VORKA_EXPORT_DATABASE_ERROR, "A conexão com o banco de dados foi perdida"},
        {"a value that is not a number",
         [](TestDatabase& target, PGconn*) {
             // Here the return type changes from numeric to text, which PostgreSQL does not allow
             // in create or replace; hence the drop first. The export then receives a word where
             // it reads a number.
             target.exec(
                 QStringLiteral("drop function vorka.permissao_empresa(numeric); "
                                "create function vorka.permissao_empresa(p_codigo_empresa numeric) returns text "
                                "language sql as $$ select 'sim' $$"));
         },
         VORKA_EXPORT_FAILED, "\"sim\" não é um número válido."},
        {"a client encoding the library does not read",
         [](TestDatabase&, PGconn* host) { TestDatabase::exec(host, QStringLiteral("set client_encoding to 'SJIS'")); },
         VORKA_EXPORT_FAILED, "codificação de cliente SJIS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A database for each case, since the faults replace functions and end connections; a
        // shared one would carry one case's fault into the next.
        TestDatabase fresh;
        PGconn* host = fresh.connect();
        library.dbSync(nullptr, host, nullptr);
        ASSERT_STREQ(library.lastError(), "");
        // The fault comes after the hand-over has succeeded, so the export is the call that meets
        // it.
        c.fault(fresh, host);
        const Export result = run("own-consumption", "synthetic", "01");
        EXPECT_EQ(result.status, c.status);
        // An empty expected text is contained in any message, so for the case with no fault the
        // code and the output do the checking.
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.message))) << result.message.toStdString();
        // Output exists exactly when the export succeeds; a failed one must not leave part of a
        // report with the host.
        EXPECT_EQ(result.out.isEmpty(), c.status != VORKA_EXPORT_OK);
    }
}

// The callback of a host that takes no data: a value other than 0 stops the export. It ignores its
// context, so callers may pass null.
int refuse(void*, const char*, unsigned long) { return 1; }

// The workbook through the C boundary: a zip archive in pieces, and each refusal with its code.
TEST_F(LoadedLibrary, TheWorkbookFormatReachesItsExportCodes) {
    QByteArray workbook;
    EXPECT_EQ(library.exportReport(1, 2024, "01", "own-consumption", "synthetic", "xlsx", appendTo, &workbook),
              VORKA_EXPORT_OK)
        << library.lastError();
    // A zip archive's first entry opens with these four bytes, so this tells a real archive from
    // text or an error page.
    EXPECT_TRUE(workbook.startsWith("PK\x03\x04"));

    // Shared by the two refused exports below that use appendTo; the last check of the test
    // therefore covers both.
    QByteArray none;
    // The year 2030 has no rows to print, and the export must say so before it delivers a single
    // byte of workbook.
    EXPECT_EQ(library.exportReport(1, 2030, "00", "benefited", "analytic", "xlsx", appendTo, &none),
              VORKA_EXPORT_NO_DATA);
    EXPECT_TRUE(none.isEmpty());
    // The output is what fails here, so the code must be the output's and not the general failure.
    EXPECT_EQ(library.exportReport(1, 2024, "01", "own-consumption", "analytic", "xlsx", refuse, nullptr),
              VORKA_EXPORT_OUTPUT_ERROR);
    EXPECT_EQ(library.exportReport(1, 2024, "01", "own-consumption", "analytic", "ods", appendTo, &none),
              VORKA_EXPORT_INVALID_ARGUMENT);
    // The last error now belongs to the call with "ods"; its text must list the formats that are
    // accepted.
    EXPECT_TRUE(QString::fromUtf8(library.lastError()).contains(QStringLiteral("(csv, pdf ou xlsx)")))
        << library.lastError();
    EXPECT_TRUE(none.isEmpty());
}

// The company arrives as a double, so the range has to be checked before it becomes an int:
// converting a value that does not fit is undefined in C++. 2147483647 passes the range check and
// is stopped by the permission instead, while 2147483648 is already an invalid argument.
TEST_F(LoadedLibrary, TheCompanyIsAWholeNumberFromOneTo2147483647BeforeAnythingRuns) {
    struct Case {
        double company;
        int status;
        const char* message;
    };
    // NaN compares false with everything, so a check written as "below 1 or above the maximum"
    // would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The messages also fix how the number is shown: 2147483648 in full digits, 1.5 with its
    // fraction, 1e308 in exponent form.
    const Case cases[] = {
        {1, VORKA_EXPORT_OK, ""},
        {2147483647, VORKA_EXPORT_NOT_PERMITTED, "permissão para a empresa 2147483647."},
        {0, VORKA_EXPORT_INVALID_ARGUMENT, "Código de empresa inválido: 0."},
        {-1, VORKA_EXPORT_INVALID_ARGUMENT, "Código de empresa inválido: -1."},
        {2147483648.0, VORKA_EXPORT_INVALID_ARGUMENT, "Código de empresa inválido: 2147483648."},
        {-2147483649.0, VORKA_EXPORT_INVALID_ARGUMENT, "Código de empresa inválido: -2147483649."},
        {1e308, VORKA_EXPORT_INVALID_ARGUMENT, "Código de empresa inválido: 1e+308."},
        {nan, VORKA_EXPORT_INVALID_ARGUMENT, "Código de empresa inválido: nan."},
        {inf, VORKA_EXPORT_INVALID_ARGUMENT, "Código de empresa inválido: inf."},
        {-inf, VORKA_EXPORT_INVALID_ARGUMENT, "Código de empresa inválido: -inf."},
        {1.5, VORKA_EXPORT_INVALID_ARGUMENT, "Código de empresa inválido: 1.5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        QByteArray out;
        const int status = library.exportReport(c.company, 2024, "01", "own-consumption", "synthetic", "csv", appendTo,
                                                &out);
        const QString message = QString::fromUtf8(library.lastError());
        EXPECT_EQ(status, c.status) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
        EXPECT_EQ(out.isEmpty(), c.status != VORKA_EXPORT_OK);
    }
}

// A host's plain login: a report of a company sums its taxpayer group (1, 2 and 3 share the CGC;
// 5 is a group of its own), so it runs only when every company of the group is allowed; else every
// format is refused naming the companies refused, whatever their codes beside the chosen one's,
// and writes nothing.
TEST_F(LoadedLibrary, AReportSummingACompanyTheUserMayNotSeeIsRefusedInEveryFormat) {
    struct Case {
        QList<int> allowed;
        double chosen;
        const char* refused;  // the message's part after "O usuário não tem permissão para ", "" when it runs
    };
    // The companies refused are the group less those allowed. For company 3 with 2 and 3 allowed,
    // the group 1, 2, 3 leaves 1, named in the singular; with 1 alone allowed it leaves 2 and 3,
    // in the plural. Company 5 is its own group, so the missing right to 2 does not matter.
    const Case cases[] = {
        {{1, 3, 5}, 1, "a empresa 2, do mesmo CNPJ da empresa 1"},
        {{2, 3}, 3, "a empresa 1, do mesmo CNPJ da empresa 3"},
        {{1}, 1, "as empresas 2 e 3, do mesmo CNPJ da empresa 1"},
        {{1, 3, 5}, 5, ""},
        {{1, 2, 3}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // A login made with just these companies allowed; the hand-over after it moves the library
        // from the fixture's connection to this one.
        PGconn* login = db.connectAsLogin(c.allowed);
        library.dbSync(nullptr, login, nullptr);
        ASSERT_STREQ(library.lastError(), "");
        for (const char* format : {"csv", "pdf", "xlsx"}) {
            for (const char* detail : {"synthetic", "analytic"}) {
                SCOPED_TRACE(std::string(format) + " " + detail);
                // A refused case runs in all six pairs of format and detail, an allowed one as
                // synthetic CSV alone: three times six plus two, 20 exports in place of 30.
                if (!*c.refused && (std::string(format) != "csv" || std::string(detail) != "synthetic")) continue;
                QByteArray out;
                const int status = library.exportReport(c.chosen, 2024, "00", "benefited", detail, format, appendTo,
                                                        &out);
                if (*c.refused) {
                    EXPECT_EQ(status, VORKA_EXPORT_NOT_PERMITTED);
                    // Compared whole, so an extra company, a missing one or a wrong singular or
                    // plural fails.
                    EXPECT_EQ(QString::fromUtf8(library.lastError()),
                              QStringLiteral(
                                  "O usuário não tem permissão para %1; o relatório soma todas as empresas do CNPJ.")
                                  .arg(QString::fromUtf8(c.refused)));
                    EXPECT_TRUE(out.isEmpty());
                } else {
                    EXPECT_EQ(status, VORKA_EXPORT_OK) << library.lastError();
                    EXPECT_FALSE(out.isEmpty());
                }
            }
        }
    }
}

TEST_F(LoadedLibrary, TheReportReadsTheSameOnAConnectionInTheHostsCodePage) {
    // The reference output, taken before the connection's encoding is changed.
    const Export utf8 = run("benefited", "analytic", "01");
    ASSERT_EQ(utf8.status, VORKA_EXPORT_OK) << utf8.message.toStdString();
    for (const QString& text : {QStringLiteral("CHAPA PAPELÃO"), QStringLiteral("INDUSTRIALIZAÇÃO")}) {
        // The accented words must be in the reference; without them the byte comparison below
        // would show nothing about encodings.
        ASSERT_TRUE(QString::fromUtf8(utf8.out).contains(text)) << text.toStdString();
    }
    for (const char* encoding : {"LATIN1", "WIN1252"}) {
        SCOPED_TRACE(encoding);
        // Changed on the host's connection with no new DBSync, so the library has to follow the
        // encoding in force when the export runs.
        TestDatabase::exec(conn, QStringLiteral("set client_encoding to '%1'").arg(QString::fromLatin1(encoding)));
        const Export result = run("benefited", "analytic", "01");
        ASSERT_EQ(result.status, VORKA_EXPORT_OK) << result.message.toStdString();
        EXPECT_EQ(result.out, utf8.out);
        // The setting belongs to the host, so it must read the same after the export as before it.
        EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("show client_encoding")),
                  QStringList{QString::fromLatin1(encoding)});
    }
}

}  // namespace

// The host's road to the window: a modeless call shows it and returns; a new hand-over closes the
// lists of a window left open, which empty; a later showing fills them again.
TEST_F(LoadedLibrary, ANewHandOverClosesTheListsOfAnOpenModelessWindow) {
    library.openWindow(nullptr, 0);
    ASSERT_STREQ(library.lastError(), "");
    QWidget* window = nullptr;
    // The window is found by its object name among the visible top-level widgets, because the test
    // asks the library for no handle to it.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("F_REstornoConsumoProprio") && top->isVisible()) window = top;
    }
    ASSERT_NE(window, nullptr);
    // findChild returns null when no child has that type and name, hence the assertions before the
    // lists are used.
    auto* companies = window->findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1"));
    auto* months = window->findChild<QComboBox*>(QStringLiteral("DBLkpC_MEs"));
    ASSERT_NE(companies, nullptr);
    ASSERT_NE(months, nullptr);
    EXPECT_GT(companies->count(), 0);
    EXPECT_EQ(months->count(), 13);

    // The same connection is handed over again; the lists must close even so.
    library.dbSync(nullptr, conn, nullptr);
    ASSERT_STREQ(library.lastError(), "");
    EXPECT_EQ(companies->count(), 0);
    EXPECT_EQ(months->count(), 0);

    // Calling show on a visible widget does nothing, so it is hidden first to make this a true
    // second showing.
    window->hide();
    window->show();
    EXPECT_GT(companies->count(), 0);
    // Closed so that no visible window stays behind in the process the other tests share.
    window->close();
}

// A host that hands over inside its own transaction and then rolls back would get its password row
// back; DBSync refuses and says why, and after the transaction it reads and deletes the rows.
TEST_F(LoadedLibrary, DBSyncInsideTheHostsTransactionIsRefused) {
    // Inserted before begin and so committed on its own; the rollback below cannot take it away.
    TestDatabase::exec(conn, QStringLiteral("insert into vorka.vorka_session (name, c_value, n_value) values "
                                            "('*BDE*PASSWORD', 'segredo', 1)"));
    TestDatabase::exec(conn, QStringLiteral("begin"));
    library.dbSync(nullptr, conn, nullptr);
    // Compared at its start, which leaves the rest of the message free to change.
    EXPECT_TRUE(
        QString::fromUtf8(library.lastError())
            .startsWith(QStringLiteral("Os parâmetros da sessão não podem ser lidos dentro de uma transação aberta")))
        << library.lastError();
    TestDatabase::exec(conn, QStringLiteral("rollback"));
    // The row is there again for the host, ready for the hand-over outside the transaction.
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select c_value from vorka.vorka_session")),
              QStringList{"segredo"});
    // The same call on the same connection now succeeds, which shows that the open transaction was
    // the reason for the refusal.
    library.dbSync(nullptr, conn, nullptr);
    EXPECT_STREQ(library.lastError(), "");
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select c_value from vorka.vorka_session")), QStringList{});
}
