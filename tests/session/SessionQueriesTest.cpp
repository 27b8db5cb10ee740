/*
 * Covers the session functions that ask the database for the clock, company, user, logo, company
 * name and permissions. The fixture opens a connection, has the module adopt it, and the functions
 * then work through that module without being given it. Tests also change the session or schema
 * directly on the same connection, which shows that answers come from the server's present state.
 * One test uses no fixture, to show what is answered when no database is registered.
 */
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "session/DataModuleLibrary.h"
#include "session/SessionQueries.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QThread>

#include <cmath>

using vorka::test::TestDatabase;

namespace {

// The module is declared last and so destroyed first, before the database its adopted connection
// came from.
class SessionQueries : public ::testing::Test {
protected:
    void SetUp() override {
        conn = db.connect();
        module.Database1.adoptHandle(conn);
    }
    void setCompany(double company) { module.SetEmpresa(company); }

    TestDatabase db;
    PGconn* conn = nullptr;
    vorka::TDataModule_Library module;
};

TEST_F(SessionQueries, ServerClockIsComparableWithTheLocalClock) {
    const double server = vorka::DataHoraServidor().days();
    const double local = vorka::values::DateTime::now().days();
    // Times are counted in days, so 5.0 / 86400.0 is five seconds.
    EXPECT_LT(std::fabs(server - local), 5.0 / 86400.0);  // same machine: seconds apart at most
    // Rounding to a whole number of seconds and back must give the same double, which holds only
    // if no fraction of a second was left in the value.
    EXPECT_EQ(server, std::floor(server * 86400.0 + 0.5) / 86400.0) << "the server clock is read to the second";
}

// Inside the host's open transaction, with the host's session moved to a far time zone: the clock
// still moves, is cut (never rounded up) to the second, and stays in the server's own zone.
TEST_F(SessionQueries, ServerClockIsTheMomentsInTheServersZoneWhateverTheSessionSet) {
    // In PostgreSQL now() stands still inside a transaction, so the open transaction exposes a
    // clock that reads the start time.
    TestDatabase::exec(conn, QStringLiteral("begin"));
    // This zone is 14 hours ahead of UTC, so a clock read in the session's zone would miss the
    // bounds below by hours.
    TestDatabase::exec(conn, QStringLiteral("set local timezone to 'Pacific/Kiritimati'"));
    constexpr double second = 1.0 / 86400.0;
    double previous = 0;
    for (int read = 0; read < 3; ++read) {
        const double before = vorka::values::DateTime::now().days();
        const double server = vorka::DataHoraServidor().days();
        const double after = vorka::values::DateTime::now().days();
        // The lower bound is cut to the second like the server's value: a read started at
        // 10:00:07.9 may answer 10:00:07. The slack of 1e-9 days is under a tenth of a millisecond
        // and only absorbs rounding.
        EXPECT_GE(server, std::floor(before / second) * second - 1e-9);
        EXPECT_LE(server, after + 1e-9);
        EXPECT_GE(server, previous + second * 0.999) << "the clock of the moment, not of the transaction's start";
        previous = server;
        // A pause longer than one second makes sure the next reading, cut to the second, is at
        // least one second later.
        QThread::msleep(1100);
    }
    TestDatabase::exec(conn, QStringLiteral("commit"));
}

TEST_F(SessionQueries, CurrentCompanyIsAThirtyTwoBitIntegerAndZeroWhenUnset) {
    const QVariant unset = vorka::EmpresaAtual();
    EXPECT_EQ(unset.metaType(), QMetaType::fromType<qint32>());
    EXPECT_EQ(unset.toInt(), 0);
    setCompany(5);
    EXPECT_EQ(vorka::EmpresaAtual().toInt(), 5);
    // Changed behind the module's back, so a company number remembered from SetEmpresa would still
    // answer 5.
    TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(3)"));  // the host's own change
    EXPECT_EQ(vorka::EmpresaAtual().toInt(), 3);
}

TEST_F(SessionQueries, UserIsTheLoginUserEvenWithTheRoleEnabled) {
    const QString login = qEnvironmentVariable("PGUSER");
    EXPECT_EQ(vorka::UsuarioAtual(), login);
    // The named QByteArray has to live until the call is over, because the parameter array only
    // holds a pointer into it.
    const QByteArray password = qEnvironmentVariable("VORKA_ROLE_PASSWORD").toUtf8();
    const char* values[] = {password.constData()};
    PQclear(PQexecParams(conn, "select vorka.set_role('VORKA_USER', $1)", 1, nullptr, values, nullptr, nullptr, 0));
    // Confirms that the role really is enabled; without it the last check would pass even if
    // set_role had done nothing.
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select current_user")), QStringList{"vorka_user"});
    EXPECT_EQ(vorka::UsuarioAtual(), login);
}

TEST_F(SessionQueries, LogoIsTheCurrentCompanysBitmapOrNothing) {
    setCompany(1);
    const auto logo = vorka::LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(96, 48));

    struct Case {
        double company;
        const char* why;
    };
    // The three causes give the same null result, so a caller cannot tell them apart and only has
    // to handle a missing picture.
    for (const Case& c : {Case{2, "no logo"}, Case{3, "bytes that are not a bitmap"}, Case{99, "no company row"}}) {
        setCompany(c.company);
        EXPECT_EQ(vorka::LogotipoEmpresa(), nullptr) << c.why;
    }
    // A failing statement gives no picture and no error, and leaves the session usable.
    setCompany(1);
    TestDatabase::exec(conn, QStringLiteral("alter table vorka_fis.empresa rename column logotipo to logo"));
    EXPECT_EQ(vorka::LogotipoEmpresa(), nullptr);
    EXPECT_EQ(vorka::EmpresaAtual().toInt(), 1);
}

// Only the letters a to z are raised, and accented ones stay as stored: Comércio becomes COMéRCIO.
// An unknown code such as 42 gives an empty name, not an error.
TEST_F(SessionQueries, CompanyNamesComeBackWithOnlyAToZInUpperCase) {
    EXPECT_EQ(vorka::NomeEmpresaPorCodigo(1.0), QStringLiteral("DISTRIBUIDORA ESTRELA DO SUL LTDA"));
    EXPECT_EQ(vorka::NomeEmpresaPorCodigo(3.0), QStringLiteral("ESTRELA DO SUL COMéRCIO E IMPORTAçãO LTDA"));
    EXPECT_EQ(vorka::NomeEmpresaPorCodigo(5.0), QStringLiteral("INDúSTRIA PARANá DE EMBALAGENS S.A."));
    EXPECT_EQ(vorka::NomeEmpresaPorCodigo(42.0), QString());
}

TEST(CompanyName, AllCompaniesForCodesNotAboveZeroWithoutAStatement) {
    // No connection exists at all here: any statement would fail.
    EXPECT_EQ(vorka::db::Database::find(QStringLiteral("Data_Base")), nullptr);
    EXPECT_EQ(vorka::NomeEmpresaPorCodigo(0.0), QStringLiteral("<Todas>"));
    EXPECT_EQ(vorka::NomeEmpresaPorCodigo(-3.0), QStringLiteral("<Todas>"));
    // A code above zero does need a statement, so without a registered database it throws.
    EXPECT_THROW(vorka::NomeEmpresaPorCodigo(1.0), vorka::db::DatabaseError);
}

TEST_F(SessionQueries, PermissionsComeFromTheDatabase) {
    EXPECT_TRUE(vorka::TemPermissao(QStringLiteral("print"), QStringLiteral("F_REstornoConsumoProprio")));
    EXPECT_TRUE(vorka::TemPermissao(QStringLiteral("PRINT"), QStringLiteral("f_restornoconsumoproprio")));
    EXPECT_FALSE(vorka::TemPermissao(QStringLiteral("print"), QStringLiteral("F_OutraJanela")));
    EXPECT_FALSE(vorka::TemPermissao(QStringLiteral("delete"), QStringLiteral("F_REstornoConsumoProprio")));
    EXPECT_FALSE(vorka::TemPermissao(QStringLiteral("print"), QString()));
    // Text stays a value: quotes cannot widen the question.
    EXPECT_FALSE(vorka::TemPermissao(QStringLiteral("print' or '1'='1"), QStringLiteral("x' or '1'='1")));
    // With no permission rows left the answer is no, so access has to be granted by a row.
    TestDatabase::exec(conn, QStringLiteral("delete from vorka.permissao_janela"));
    EXPECT_FALSE(vorka::TemPermissao(QStringLiteral("print"), QStringLiteral("F_REstornoConsumoProprio")));
}

// Unlike the logo, which turns a failed statement into no picture, the company name lets the
// database error through with the server's message.
TEST_F(SessionQueries, DatabaseErrorsReachTheCaller) {
    TestDatabase::exec(conn, QStringLiteral("alter table vorka_fis.empresa rename to empresa_antiga"));
    try {
        vorka::NomeEmpresaPorCodigo(1.0);
        FAIL() << "no error";
    } catch (const vorka::db::DatabaseError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("relation \"vorka_fis.empresa\" does not exist"));
    }
}

}  // namespace
