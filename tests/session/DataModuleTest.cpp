/*
 * Tests the data module with the two ways its database gets a connection. HandOver adopts a handle
 * the test opened, as a host would pass one, and reads the session parameters left in
 * vorka.vorka_session; a successful read also deletes the rows it took. Bootstrap sets connection
 * parameters only, and the first query then connects and prepares the role, the formats and the
 * company. The state of Database1 tells the two apart, and the failure tests check which state is
 * left behind. The first two tests look at a module just created.
 */
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "session/DataModuleLibrary.h"
#include "session/SessionQueries.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

using vorka::TDataModule_Library;
using vorka::db::Database;
using vorka::test::TestDatabase;

namespace {

// Returns the first field of the statement's result as text. In the Bootstrap tests the module
// starts unconnected, so opening this query may be what connects it and runs the bootstrap.
QString currentSetting(const QString& sql) {
    vorka::db::Query query;
    query.setSql({sql});
    query.open();
    return query.field(0).asString();
}

TEST(DataModule, CreationLeavesTheConnectionUnconnectedWithItsConfiguredParameters) {
    TDataModule_Library module;
    EXPECT_EQ(module.Database1.databaseName(), QStringLiteral("Data_Base"));
    // Found under another letter case than the registered name, so the lookup ignores case.
    EXPECT_EQ(Database::find(QStringLiteral("data_base")), &module.Database1);
    EXPECT_EQ(module.Database1.state(), Database::State::Unconnected);
    EXPECT_EQ(module.siLangDispatcher_Main.activeLanguage(), 1);
    EXPECT_EQ(module.siLangDispatcher_Main.languages(),
              (QStringList{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}));
    QStringList keys;
    // Keeps the text before the first equals sign, so "DEFAULT COMPANY=1" gives "DEFAULT COMPANY".
    // The comparison below therefore fixes the keys and their order, but no values.
    for (const QString& line : module.Database1.params()) keys << line.section(u'=', 0, 0);
    EXPECT_EQ(keys, (QStringList{"SERVER NAME",    "NET PROTOCOL",    "OPEN MODE",           "SCHEMA CACHE SIZE",
                                 "LANGDRIVER",     "SQLQRYMODE",      "SQLPASSTHRU MODE",    "SCHEMA CACHE TIME",
                                 "MAX ROWS",       "BATCH COUNT",     "ENABLE SCHEMA CACHE", "SCHEMA CACHE DIR",
                                 "ENABLE BCD",     "ENABLE INTEGERS", "LIST SYNONYMS",       "ROWSET SIZE",
                                 "BLOBS TO CACHE", "BLOB SIZE",       "USER NAME",           "PASSWORD",
                                 "DEFAULT COMPANY"}));
    EXPECT_EQ(module.Database1.paramValue(QStringLiteral("DEFAULT COMPANY")), QStringLiteral("1"));
    // The key is in the list above, yet its value is empty. QString compares a null and an empty
    // string as equal, so this check does not distinguish them.
    EXPECT_EQ(module.Database1.paramValue(QStringLiteral("SCHEMA CACHE DIR")), QString());
    EXPECT_FALSE(module.cxLocalizer.active());
}

TEST(DataModule, SharedLooksAndPictureLists) {
    TDataModule_Library module;
    EXPECT_EQ(module.Main_StyleRepository.styles().size(), 23u);
    const auto* header = module.Main_StyleRepository.style(QStringLiteral("cxStyle7"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->background, QColor(222, 222, 188));
    // The style sets a background and leaves the text colour unset, which differs from setting it
    // to some default.
    EXPECT_FALSE(header->text.has_value());
    const auto* bandHeader = module.Main_StyleRepository.style(QStringLiteral("cxStyle18"));
    ASSERT_NE(bandHeader, nullptr);
    EXPECT_TRUE(bandHeader->font->bold);
    EXPECT_EQ(bandHeader->font->family, QStringLiteral("Tahoma"));
    const auto* banded = module.Main_StyleRepository.styleSheet(QStringLiteral("Default2"));
    ASSERT_NE(banded, nullptr);
    EXPECT_EQ(banded->caption, QStringLiteral("Windows Standard"));
    // Default2 has a style for band headers, while the sheet named Default must have no such
    // entry.
    EXPECT_EQ(banded->styleOf.value(QStringLiteral("BandHeader")), QStringLiteral("cxStyle12"));
    EXPECT_FALSE(module.Main_StyleRepository.styleSheet(QStringLiteral("Default"))
                     ->styleOf.contains(QStringLiteral("BandHeader")));

    EXPECT_EQ(module.imageListVeiculos.count(), 30);
    EXPECT_EQ(module.ImageListCheckListVeiculos.size(), QSize(256, 150));
    EXPECT_EQ(module.ImageListPneus.count(), 2);
    EXPECT_EQ(module.ImageListPneus.picture(1).size(), QSize(48, 70));
    // Alpha 0 in the corner pixel shows that the picture kept its transparency instead of getting
    // a solid background.
    EXPECT_EQ(module.ImageListPneus.picture(1).pixelColor(0, 0).alpha(), 0);
}

// Starts with the connection already adopted, so no bootstrap has to run. The module is declared
// after db and is therefore destroyed before it.
class HandOver : public ::testing::Test {
protected:
    void SetUp() override {
        conn = db.connect();
        module.Database1.adoptHandle(conn);
    }
    // Writes one session row on the adopted connection. The order goes into n_value, the number
    // the rows are later read back by, so tests can insert them out of sequence.
    void write(const QString& name, const QString& value, double order) {
        TestDatabase::exec(conn, QStringLiteral(
                                     "insert into vorka.vorka_session (name, c_value, n_value) values ('%1', '%2', %3)")
                                     .arg(name, value)
                                     .arg(order));
    }
    TestDatabase db;
    PGconn* conn = nullptr;
    TDataModule_Library module;
};

// Rows go in with the orders 3, 1, 2, 4 and 5. By n_value that gives SERVER NAME, LANGUAGE, AB and
// X; OUTRO, at 2, lacks the prefix, so it is neither returned nor deleted. The prefix goes
// wherever it occurs in a name, which turns "*BDE*A*BDE*B" into "AB", and the blanks around " v "
// are kept.
TEST_F(HandOver, ReadsPrefixedRowsInOrderOneLineEachAndDeletesOnlyThose) {
    write(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 3);
    write(QStringLiteral("*BDE*SERVER NAME"), QStringLiteral("X"), 1);
    write(QStringLiteral("OUTRO"), QStringLiteral("fica"), 2);
    write(QStringLiteral("*BDE*A*BDE*B"), QStringLiteral(" v "), 4);
    // A value holding line breaks stays one parameter: nothing is split on them.
    write(QStringLiteral("*BDE*X"), QStringLiteral("x\r\nLANGUAGE=3\nDEFAULT COMPANY=9"), 5);
    EXPECT_EQ(module.LerParametrosSessao(),
              (QStringList{"SERVER NAME=X", "LANGUAGE=2", "AB= v ", "X=x\r\nLANGUAGE=3\nDEFAULT COMPANY=9"}));
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select name from vorka.vorka_session")), QStringList{"OUTRO"});
    // The first read deleted its rows, so a second one finds nothing and still leaves OUTRO alone.
    EXPECT_EQ(module.LerParametrosSessao(), QStringList());
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select name from vorka.vorka_session")), QStringList{"OUTRO"});
}

TEST_F(HandOver, RowsReadInTheHostsClientEncoding) {
    // Written as text, then read on a connection the host has set to its Windows code page.
    write(QStringLiteral("*BDE*EMPRESA"), QStringLiteral("AÇÃO E PAPELÃO"), 1);
    // The euro sign is byte 0x80 in WIN1252 but not a Latin-1 character, so decoding the value as
    // Latin-1 would fail this case even if the accented letters came out right.
    write(QStringLiteral("*BDE*MOEDA"), QStringLiteral("€"), 2);
    TestDatabase::exec(conn, QStringLiteral("set client_encoding to 'WIN1252'"));
    EXPECT_EQ(module.LerParametrosSessao(), (QStringList{"EMPRESA=AÇÃO E PAPELÃO", "MOEDA=€"}));
    // The read must leave the host's encoding as it found it, since the connection belongs to the
    // host.
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("show client_encoding")), QStringList{"WIN1252"});
}

TEST_F(HandOver, AFailureReachesTheCallerAndTheHandleStaysAdopted) {
    // Renaming the view takes away the relation the read needs, which makes the statement itself
    // fail while the connection stays usable.
    TestDatabase::exec(conn, QStringLiteral("alter view vorka.vorka_session rename to vorka_session_antiga"));
    try {
        module.LerParametrosSessao();
        FAIL() << "no error";
    } catch (const vorka::db::DatabaseError& error) {
        // The message is the server's primary text alone, without the severity prefix that libpq
        // puts before it.
        EXPECT_EQ(error.message(), QStringLiteral("relation \"vorka.vorka_session\" does not exist"));
    }
    EXPECT_EQ(module.Database1.state(), Database::State::Adopted);
    EXPECT_EQ(module.Database1.handle(), conn);
    // The failed query must not stay registered with the database, or the count would be above
    // zero.
    EXPECT_EQ(module.Database1.dataSetCount(), 0);
}

// Inside the host's transaction a delete would be undone by the host's rollback, bringing the
// password row back; the reading is refused, and outside the transaction it works.
TEST_F(HandOver, RefusedInsideTheHostsOpenTransaction) {
    // Inserted before any transaction is opened, so the row is committed and the rollbacks below
    // cannot remove it.
    write(QStringLiteral("*BDE*PASSWORD"), QStringLiteral("segredo"), 1);
    // The first text leaves a transaction open and working; the second leaves it aborted, because
    // the division by zero fails after begin. Neither is idle, and the read has to refuse both in
    // the same way.
    for (const QString& inside : {QStringLiteral("begin"), QStringLiteral("begin; select 1/0")}) {
        PQclear(PQexec(conn, inside.toUtf8().constData()));
        ASSERT_NE(PQtransactionStatus(conn), PQTRANS_IDLE);
        try {
            module.LerParametrosSessao();
            ADD_FAILURE() << "read inside a transaction (" << inside.toStdString() << ")";
        } catch (const vorka::db::DatabaseError& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral(
                          "Os parâmetros da sessão não podem ser lidos dentro de uma transação aberta da "
                          "conexão recebida: conclua a transação (COMMIT ou ROLLBACK) antes de chamar DBSync."));
        }
        // Ends the transaction in either state. The row must still be there afterwards, and the
        // handle still adopted, so that the read after the loop can succeed.
        TestDatabase::exec(conn, QStringLiteral("rollback"));
        EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select name from vorka.vorka_session")),
                  QStringList{"*BDE*PASSWORD"});
        EXPECT_EQ(module.Database1.state(), Database::State::Adopted);
    }
    EXPECT_EQ(module.LerParametrosSessao(), QStringList{"PASSWORD=segredo"});
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select name from vorka.vorka_session")), QStringList{});
}

// Reads the company back on the same connection, since it is the session's setting that SetEmpresa
// has to change.
TEST_F(HandOver, SetEmpresaMakesTheCompanyCurrent) {
    module.SetEmpresa(5);
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select pkg_vorka.get_empresa()")), QStringList{"5"});
}

// Connecting by itself runs the session bootstrap: role, formats, company.
class Bootstrap : public ::testing::Test {
protected:
    // Puts the test database and the login from the environment first, then the case's own
    // parameters in the given order. Nothing connects yet; that waits for the first query.
    void useParameters(const QStringList& extra) {
        module.Database1.setParams(QStringList{QStringLiteral("SERVER NAME=") + db.name(),
                                               QStringLiteral("USER NAME=") + qEnvironmentVariable("PGUSER"),
                                               QStringLiteral("PASSWORD=") + qEnvironmentVariable("PGPASSWORD")} +
                                   extra);
    }
    TestDatabase db;
    TDataModule_Library module;
};

// The parameters added to the connection settings, and the company that must be current once
// connected.
struct CompanyCase {
    QStringList extra;
    int expected;
};

class BootstrapCompany : public Bootstrap, public ::testing::WithParamInterface<CompanyCase> {};

// EmpresaAtual comes first because it is the query that makes the module connect; only after it
// can the state be SelfConnected.
TEST_P(BootstrapCompany, DefaultCompanyOrOne) {
    useParameters(GetParam().extra);
    EXPECT_EQ(vorka::EmpresaAtual().toInt(), GetParam().expected);
    EXPECT_EQ(module.Database1.state(), Database::State::SelfConnected);
}

// With two entries for the same key the first one counts, whatever its letter case, so 5 wins over
// 7. A missing, empty, non-numeric or zero value gives company 1. The upper limit is that of a
// signed 32-bit integer: 2147483647 is accepted, while 2147483648 is one too many and gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootstrapCompany,
    ::testing::Values(CompanyCase{{QStringLiteral("DEFAULT COMPANY=7")}, 7},
                      CompanyCase{{QStringLiteral("default company=5"), QStringLiteral("DEFAULT COMPANY=7")}, 5},
                      CompanyCase{{}, 1}, CompanyCase{{QStringLiteral("DEFAULT COMPANY=sete")}, 1},
                      CompanyCase{{QStringLiteral("DEFAULT COMPANY=")}, 1},
                      // Numbers that name no company.
                      CompanyCase{{QStringLiteral("DEFAULT COMPANY=1e308")}, 1},
                      CompanyCase{{QStringLiteral("DEFAULT COMPANY=2147483648")}, 1},
                      CompanyCase{{QStringLiteral("DEFAULT COMPANY=0")}, 1},
                      CompanyCase{{QStringLiteral("DEFAULT COMPANY=2147483647")}, 2147483647}));

// Checks the bootstrap by its effects on later statements. Under DMY, 05/03/2024 is 5 March and
// comes back as 2024-03-05; with the month first it would be 2024-05-03.
TEST_F(Bootstrap, EnablesTheRoleAndTheDateFormat) {
    useParameters({QStringLiteral("DEFAULT COMPANY=2")});
    EXPECT_EQ(currentSetting(QStringLiteral("select current_user")), QStringLiteral("vorka_user"));
    EXPECT_TRUE(currentSetting(QStringLiteral("show datestyle")).contains(QStringLiteral("DMY")));
    EXPECT_EQ(currentSetting(QStringLiteral("select to_char('05/03/2024'::date, 'YYYY-MM-DD')")),
              QStringLiteral("2024-03-05"));
    // Enabling the role changes current_user, but UsuarioAtual must still give the login the
    // connection was made with.
    EXPECT_EQ(vorka::UsuarioAtual(), qEnvironmentVariable("PGUSER"));
}

TEST_F(Bootstrap, AWrongRolePasswordStopsItAndReachesTheQueryThatConnected) {
    // The environment belongs to the whole process, so the value is kept to be put back; later
    // bootstraps in this run need it.
    const QByteArray saved = qgetenv("VORKA_ROLE_PASSWORD");
    qputenv("VORKA_ROLE_PASSWORD", "senha-errada");
    useParameters({QStringLiteral("DEFAULT COMPANY=7")});
    // Every action fails alike: a failed bootstrap leaves no half-set session behind that a later
    // statement could use without the role, the formats or the company.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            vorka::EmpresaAtual();
            ADD_FAILURE() << "no error at attempt " << attempt;
        } catch (const vorka::db::DatabaseError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Senha inválida para o papel VORKA_USER."));
            // The error text goes on to whoever ran the query, so it must not repeat the password
            // that was tried.
            EXPECT_FALSE(error.message().contains(QStringLiteral("senha-errada")));
        }
        // Unconnected with a null handle means the failed connection was given up entirely. The
        // second attempt therefore has to connect again and meets the same error, instead of
        // running on a session without its role.
        EXPECT_EQ(module.Database1.state(), Database::State::Unconnected);
        EXPECT_EQ(module.Database1.handle(), nullptr);
    }
    // With the right password the next action runs the whole bootstrap.
    qputenv("VORKA_ROLE_PASSWORD", saved);
    // The same module recovers without new parameters, which shows that the role password is read
    // from the environment at each connection, not kept from the first try.
    EXPECT_EQ(vorka::EmpresaAtual().toInt(), 7);
    EXPECT_EQ(currentSetting(QStringLiteral("select current_user")), QStringLiteral("vorka_user"));
    EXPECT_TRUE(currentSetting(QStringLiteral("show datestyle")).contains(QStringLiteral("DMY")));
    EXPECT_EQ(module.Database1.state(), Database::State::SelfConnected);
}

TEST_F(Bootstrap, AMissingRolePasswordIsNamedAsASetting) {
    const QByteArray saved = qgetenv("VORKA_ROLE_PASSWORD");
    // Unset is a different case from wrong: the error has to name the variable, so that whoever
    // reads it knows which setting is absent.
    qunsetenv("VORKA_ROLE_PASSWORD");
    useParameters({});
    try {
        vorka::UsuarioAtual();
        ADD_FAILURE() << "no error";
    } catch (const vorka::db::DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("VORKA_ROLE_PASSWORD"))) << error.message().toStdString();
    }
    EXPECT_EQ(module.Database1.state(), Database::State::Unconnected);
    // Put back for the tests that run after this one in the same process.
    qputenv("VORKA_ROLE_PASSWORD", saved);
}

}  // namespace
