// The stand-in ERP database: the server objects the library relies on behave as the ERP's do.
#include "support/HostRun.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QImage>
#include <QProcess>
#include <QThread>

using vorka::test::TestDatabase;

namespace {

// Runs the statement and turns the exception that TestDatabase::exec throws into text. An empty
// result therefore means that the server accepted the statement, and callers use isEmpty() for
// both outcomes: refused statements expect false, accepted ones true.
QString errorOf(PGconn* conn, const QString& sql) {
    try {
        TestDatabase::exec(conn, sql);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Read from the environment at each call and empty when the variable is unset, which is why
// EnablingTheRoleRequiresItsPassword asserts on it before it does anything else.
QString rolePassword() { return qEnvironmentVariable("VORKA_ROLE_PASSWORD"); }

TEST(StandInDatabase, InstallingTwiceIsHarmless) {
    TestDatabase db;
    // Both counts are folded into one string, companies first and user rights after the slash, so
    // that a single comparison after the second run catches a duplicated or lost row in either
    // table.
    const QString before = db.value(QStringLiteral(
        "select count(*) || '/' || (select count(*) from vorka.usuario_empresa) from vorka_fis.empresa"));
    QProcess psql;
    // The script runs through psql as an operator would run it. -X keeps a personal psqlrc from
    // changing the outcome, and ON_ERROR_STOP=1 makes psql end with a non-zero code at the first
    // failing statement; without it the script would run on past errors and the exit code would
    // prove nothing.
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-d"), db.name(), QStringLiteral("-f"),
                vorka::test::sourceRoot() + QStringLiteral("/db/install.sql")});
    // Waits up to two minutes. The call also returns false when psql could not be started at all,
    // so a machine without the program fails here and not at the exit code.
    ASSERT_TRUE(psql.waitForFinished(120000));
    EXPECT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
    EXPECT_EQ(db.value(QStringLiteral(
                  "select count(*) || '/' || (select count(*) from vorka.usuario_empresa) from vorka_fis.empresa")),
              before);
    // One row under each of the two names gives 2; a second run that inserted its row again would
    // give 3 or more.
    EXPECT_EQ(db.value(QStringLiteral("select (select count(*) from dual) + (select count(*) from vorka.dual)")),
              QStringLiteral("2"));
}

TEST(StandInDatabase, DualTablesKeepExactlyOneRow) {
    TestDatabase db;
    PGconn* conn = db.connect();
    // The insert tries one of the two tables and the delete the other, so a second row and a
    // missing row are both covered. The select after them confirms that the refused delete left
    // the X in place.
    EXPECT_FALSE(errorOf(conn, QStringLiteral("insert into dual values ('Y')")).isEmpty());
    EXPECT_FALSE(errorOf(conn, QStringLiteral("delete from vorka.dual")).isEmpty());
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select dummy from vorka.dual")), QStringList{"X"});
}

TEST(StandInDatabase, NlsParametersReadDayMonthYearText) {
    TestDatabase db;
    PGconn* conn = db.connect();
    // The session starts from month-first order on purpose. Read that way, 05/03/2024 is the 3rd
    // of May; after set_nls_parameters it must be the 5th of March. The expected texts also need
    // the ISO output style, because the cast back to text follows the same setting.
    TestDatabase::exec(conn, QStringLiteral("set datestyle = 'ISO, MDY'"));
    TestDatabase::exec(conn, QStringLiteral("select vorka.set_nls_parameters()"));
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select ('05/03/2024'::date)::text")),
              QStringList{"2024-03-05"});
    // Month-first order would not misread this one but refuse it, as there is no month 31, so the
    // two dates cover both ways in which the wrong order shows itself.
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select ('31/12/2024'::date)::text")),
              QStringList{"2024-12-31"});
}

TEST(StandInDatabase, CurrentCompanyIsPerSession) {
    TestDatabase db;
    PGconn* first = db.connect();
    PGconn* second = db.connect();
    // A session that has set no company gets null. coalesce turns it into the word null so that
    // the comparison sees a definite text.
    EXPECT_EQ(TestDatabase::column(first, QStringLiteral("select coalesce(pkg_vorka.get_empresa()::text, 'null')")),
              QStringList{"null"});
    // Both sessions set their company before either reads it back. If the value were kept in one
    // shared place, the first session would read the 2 written last instead of its own 5.
    TestDatabase::exec(first, QStringLiteral("select pkg_vorka.set_empresa(5)"));
    TestDatabase::exec(second, QStringLiteral("select pkg_vorka.set_empresa(2)"));
    EXPECT_EQ(TestDatabase::column(first, QStringLiteral("select pkg_vorka.get_empresa()")), QStringList{"5"});
    EXPECT_EQ(TestDatabase::column(second, QStringLiteral("select pkg_vorka.get_empresa()")), QStringList{"2"});
}

TEST(StandInDatabase, CompanyPermissionsExcludeCompanySeven) {
    TestDatabase db;
    // Each row reads as code:permission. The comparison is with the whole list, so it also fixes
    // which companies the database is installed with: a company added to the install script must
    // be added here.
    EXPECT_EQ(db.column(QStringLiteral("select codigo_empresa || ':' || vorka.permissao_empresa(codigo_empresa)"
                                       " from vorka_fis.empresa order by codigo_empresa")),
              (QStringList{"1:1", "2:1", "3:1", "5:1", "7:0"}));
    // A company that does not exist is answered with 0, neither null nor an error, so callers can
    // treat it like one without permission.
    EXPECT_EQ(db.value(QStringLiteral("select vorka.permissao_empresa(99)")), QStringLiteral("0"));
}

TEST(StandInDatabase, CompanyCodesAreWholeNumbersFromOneTo2147483647) {
    TestDatabase db;
    PGconn* conn = db.connect();
    // 2147483647 is the largest signed 32-bit integer, and the next number must be refused. 1.5
    // must be refused too: a plain integer column would round it to 2 and store it. NaN and
    // Infinity carry SQL quotes because they can only be written as text literals.
    const struct {
        const char* code;
        bool stored;
    } cases[] = {{"2147483647", true},  {"100", true},  {"0", false},     {"-1", false},
                 {"2147483648", false}, {"1.5", false}, {"'NaN'", false}, {"'Infinity'", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The codes expected to be stored, 100 and 2147483647, belong to none of the installed
        // companies, so a refusal cannot come from a clash with an existing row. Only the code
        // varies; the name stays the same in each case.
        const QString error = errorOf(conn,
                                      QStringLiteral("insert into vorka_fis.empresa (codigo_empresa, razao_social) "
                                                     "values (%1, 'X')")
                                          .arg(QString::fromLatin1(c.code)));
        EXPECT_EQ(error.isEmpty(), c.stored) << error.toStdString();
    }
}

TEST(StandInDatabase, TaxpayerGroupsShareTheTrimmedCgc) {
    TestDatabase db;
    // Grouping by trim(cgc) puts companies together whose cgc differs only in the spaces around
    // it. Companies 1, 2 and 3 form one group and the other two stand alone. The lists are sorted
    // as text, which puts 1,2,3 first.
    EXPECT_EQ(db.column(QStringLiteral("select string_agg(codigo_empresa::text, ',' order by codigo_empresa)"
                                       " from vorka_fis.empresa group by trim(cgc) order by 1")),
              (QStringList{"1,2,3", "5", "7"}));
}

TEST(StandInDatabase, CompanyOneHasABitmapLogo) {
    TestDatabase db;
    // The image bytes travel as hexadecimal text because value() returns a string, which raw
    // binary data would not survive; fromHex turns the digits back into bytes for the loader.
    const QByteArray hex =
        db.value(QStringLiteral("select encode(logotipo, 'hex') from vorka_fis.empresa where codigo_empresa = 1"))
            .toLatin1();
    QImage logo;
    ASSERT_TRUE(logo.loadFromData(QByteArray::fromHex(hex), "BMP"));
    EXPECT_EQ(logo.size(), QSize(96, 48));
}

TEST(StandInDatabase, HandOverRowsBelongToTheSessionThatWroteThem) {
    TestDatabase db;
    PGconn* host = db.connect();
    PGconn* intruder = db.connect();
    TestDatabase::exec(host, QStringLiteral("insert into vorka.vorka_session (name, c_value, n_value)"
                                            " values ('*BDE*PASSWORD', 'x', 1)"));
    // From here on the second session has the rights of the library's role, not those of the login
    // that opened the connection, so what it sees and what it is refused are what the role sees
    // and is refused.
    TestDatabase::exec(intruder, QStringLiteral("set role vorka_user"));
    EXPECT_TRUE(TestDatabase::column(intruder, QStringLiteral("select name from vorka.vorka_session")).isEmpty());
    // This delete is not expected to fail. It finds no rows that the session may see and so
    // removes nothing; the proof is the last check, where the host still reads its row.
    TestDatabase::exec(intruder, QStringLiteral("delete from vorka.vorka_session"));
    // The rows of all sessions lie in vorka_session_linha. The role has to be refused there,
    // otherwise it could go round the filter of vorka_session.
    EXPECT_FALSE(errorOf(intruder, QStringLiteral("select * from vorka.vorka_session_linha")).isEmpty());
    EXPECT_EQ(TestDatabase::column(host, QStringLiteral("select name from vorka.vorka_session")),
              QStringList{"*BDE*PASSWORD"});
}

TEST(StandInDatabase, HandOverRowsDieWithTheSessionThatWroteThem) {
    TestDatabase db;
    PGconn* running = db.connect();
    // This session stays connected to the end of the test. Its row is the counterpart to the
    // host's: the clean-up must tell a running session from an ended one and leave this row alone.
    TestDatabase::exec(running,
                       QStringLiteral(
                           "insert into vorka.vorka_session (name, c_value, n_value) values ('*BDE*A', 'a', 1)"));
    // A host that writes its rows and ends without DBSync.
    const vorka::test::HostRun host = vorka::test::runHost(
        {QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--dbsync-calls"), QStringLiteral("0"),
         QStringLiteral("--row"), QStringLiteral("*BDE*PASSWORD=segredo")});
    ASSERT_EQ(host.exitCode, 0) << host.err.toStdString();
    // Asks vorka_session_linha directly, because vorka_session shows a session only its own rows
    // and would hide the ones under test whether they exist or not.
    const QString leftOver = QStringLiteral(
        "select count(*) from vorka.vorka_session_linha where name = '*BDE*PASSWORD'");
    // The row must really have been left behind. Without this check the 0 expected further down
    // could also mean that the host never wrote anything.
    ASSERT_EQ(db.value(leftOver), QStringLiteral("1"));
    // Its backend ends a moment after the program.
    const QString hostBackends = QStringLiteral(
        "select count(*) from pg_stat_activity where pid in (select pid from vorka.vorka_session_linha where name = '*BDE*PASSWORD')");
    // Polls every 100 ms, for about ten seconds at most, until no backend with the pid stored in
    // the host's row is listed. While that backend lives, its row counts as one of a running
    // session, so writing too early would make the test fail at random. The assertion that follows
    // reports a wait that ran out.
    for (int tries = 0; tries < 100 && db.value(hostBackends) != QStringLiteral("0"); ++tries) QThread::msleep(100);
    ASSERT_EQ(db.value(hostBackends), QStringLiteral("0"));

    // The next write, by any session and any role, takes them away; a running session keeps its own.
    PGconn* next = db.connect();
    TestDatabase::exec(next, QStringLiteral("set role vorka_user"));
    // The stale row is still stored at this point, as the count above showed, but a new session
    // must not see it even before the clean-up has run.
    EXPECT_TRUE(TestDatabase::column(next, QStringLiteral("select name from vorka.vorka_session")).isEmpty());
    TestDatabase::exec(next, QStringLiteral(
                                 "insert into vorka.vorka_session (name, c_value, n_value) values ('*BDE*B', 'b', 1)"));
    // The insert of this session removed the host's row as a side effect, although the session
    // runs under the restricted role and did not write that row itself.
    EXPECT_EQ(db.value(leftOver), QStringLiteral("0"));
    EXPECT_EQ(TestDatabase::column(running, QStringLiteral("select name from vorka.vorka_session")),
              QStringList{"*BDE*A"});
    EXPECT_EQ(TestDatabase::column(next, QStringLiteral("select name from vorka.vorka_session")),
              QStringList{"*BDE*B"});
}

// bcrypt reads only 72 bytes: two passwords that share them must still be told apart.
TEST(StandInDatabase, EveryByteOfARolePasswordCounts) {
    TestDatabase db;
    PGconn* conn = db.connect();
    // All characters are ASCII, so characters and bytes count the same. The two 100-byte passwords
    // agree in the first 72 and differ from byte 73 on; bcrypt alone would accept the second, and
    // even the bare prefix, for the first.
    const QString prefix = QString(72, u'p');
    const QString stored = prefix + QString(28, u'a');  // 100 bytes
    const QString sharing = prefix + QString(28, u'b');
    // Asks the server whether a password fits a role. Both values go as parameters, so quotes in
    // them need no escaping, and the byte arrays must live until the call returns because values
    // only points into them. Only the text t counts as accepted.
    auto checks = [conn](const QString& papel, const QString& senha) {
        const QByteArray p = papel.toUtf8(), s = senha.toUtf8();
        const char* values[] = {p.constData(), s.constData()};
        PGresult* result = PQexecParams(conn, "select vorka.confere_senha_papel($1, $2)", 2, nullptr, values, nullptr,
                                        nullptr, 0);
        const QString answer = QString::fromUtf8(PQgetvalue(result, 0, 0));
        PQclear(result);
        return answer == QStringLiteral("t");
    };
    const QByteArray storedUtf8 = stored.toUtf8();
    const char* values[] = {storedUtf8.constData()};
    // The result is dropped unread. Whether the password was stored shows in the first case below,
    // which expects it to be accepted.
    PQclear(
        PQexecParams(conn, "select vorka.define_senha_papel('TESTE', $1)", 1, nullptr, values, nullptr, nullptr, 0));
    // A hash of the first form, as a database set up before kept it.
    TestDatabase::exec(conn, QStringLiteral("insert into vorka.senha_papel (papel, hash, versao) values "
                                            "('antigo', crypt('%1', gen_salt('bf')), 1)")
                                 .arg(stored));
    // A first-form hash of a password well below 72 bytes. It must keep working, so that roles set
    // up with the first form are locked out only where bcrypt could not tell passwords apart.
    TestDatabase::exec(conn, QStringLiteral("insert into vorka.senha_papel (papel, hash, versao) values "
                                            "('antigo_curto', crypt('curta', gen_salt('bf')), 1)"));
    // The rows inserted above hold their role names in small letters while the cases ask in
    // capitals, so the lookup must ignore case. ANTIGO is refused even with its right password,
    // since the first form cannot vouch for bytes 73 to 100, whereas ANTIGO_CURTO is accepted.
    // NINGUEM has no row and is refused like a wrong password.
    const struct {
        const char* papel;
        QString senha;
        bool accepted;
    } cases[] = {
        {"TESTE", stored, true},
        {"TESTE", sharing, false},
        {"TESTE", prefix, false},
        {"TESTE", QStringLiteral("errada"), false},
        {"VORKA_USER", rolePassword(), true},
        {"VORKA_USER", rolePassword() + QStringLiteral("x"), false},
        {"ANTIGO", stored, false},  // longer than bcrypt reads: never accepted by the first form
        {"ANTIGO", sharing, false},
        {"ANTIGO_CURTO", QStringLiteral("curta"), true},
        {"ANTIGO_CURTO", QStringLiteral("curtb"), false},
        {"NINGUEM", stored, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.papel) + " " + c.senha.toStdString());
        EXPECT_EQ(checks(QString::fromLatin1(c.papel), c.senha), c.accepted);
    }
    // The library's role must be stored in the second form. This is read after the checks, so it
    // also shows that checking a password does not turn the hash back into the first form.
    EXPECT_EQ(db.value(QStringLiteral("select versao from vorka.senha_papel where papel = 'vorka_user'")),
              QStringLiteral("2"));
}

TEST(StandInDatabase, EnablingTheRoleRequiresItsPassword) {
    // With an empty password the successful call further down would prove nothing, so the test
    // stops at once when the environment does not provide one.
    ASSERT_FALSE(rolePassword().isEmpty());
    TestDatabase db;
    PGconn* conn = db.connect();
    const QString wrong = QStringLiteral("nao-e-a-senha");
    const QString error = errorOf(conn, QStringLiteral("select vorka.set_role('VORKA_USER', '%1')").arg(wrong));
    EXPECT_TRUE(error.contains(QStringLiteral("Senha inválida para o papel VORKA_USER"))) << error.toStdString();
    EXPECT_FALSE(error.contains(wrong.toUpper()));
    // A null password must raise the error as well. A function that simply returned null for null
    // input would look like success to a caller that only watches for errors.
    EXPECT_FALSE(errorOf(conn, QStringLiteral("select vorka.set_role('VORKA_USER', null)")).isEmpty());
    // After two refusals the session must still run as the login that connected. The expected name
    // comes from PGUSER, so the tests need that variable to be set.
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select current_user")),
              QStringList{qEnvironmentVariable("PGUSER")});

    // The right password goes as a parameter, so the statement holds whatever characters it
    // contains. The byte array has a name because values keeps a pointer into it, which a
    // temporary would leave dangling.
    const QByteArray password = rolePassword().toUtf8();
    const char* values[] = {password.constData()};
    PGresult* result = PQexecParams(conn, "select vorka.set_role('VORKA_USER', $1)", 1, nullptr, values, nullptr,
                                    nullptr, 0);
    ASSERT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQresultErrorMessage(result);
    PQclear(result);
    // The role stays in force after the statement that called set_role has ended, as the library's
    // later queries depend on it.
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select current_user")), QStringList{"vorka_user"});
    // The role reads what the library reads, and never the password hashes.
    EXPECT_EQ(TestDatabase::column(conn, QStringLiteral("select count(*) from vorka_fis.empresa")), QStringList{"5"});
    EXPECT_FALSE(errorOf(conn, QStringLiteral("select * from vorka.senha_papel")).isEmpty());
}

struct ErrorCase {
    const char* provoke;   // a statement that fails on the server
    const char* expected;  // the sentence mensagem_erro gives for its message
};

// Carries one ErrorCase into the test body below. The body runs once for each value of the
// CommonErrors list, each time on a database object of its own, so a case cannot disturb the next.
class ErrorMessages : public ::testing::TestWithParam<ErrorCase> {};

// Takes the path of a real error: a statement fails on the server, its message is read from the
// result, and that message goes back to the server to be turned into a sentence. The wording thus
// comes from the server in use and is not copied into the test.
TEST_P(ErrorMessages, ReadableSentenceForTheServerMessage) {
    TestDatabase db;
    PGconn* conn = db.connect();
    // One parent row with one child row pointing to it is enough to provoke each constraint error.
    // The constraints carry no names here, so PostgreSQL forms pai_pkey, pai_nome_check and
    // filho_id_fkey itself, and the expected sentences contain those names.
    TestDatabase::exec(
        conn,
        QStringLiteral(
            "create table pai (id integer primary key, nome varchar(5) not null check (nome <> 'x'));"
            "create table filho (id integer references pai(id)); insert into pai values (1, 'a'); insert into filho values (1)"));
    PGresult* result = PQexec(conn, GetParam().provoke);
    ASSERT_EQ(PQresultStatus(result), PGRES_FATAL_ERROR);
    // Only the primary message is taken, without the severity word or the detail lines. The field
    // belongs to the result, so it is copied into the byte array before PQclear frees it.
    const QByteArray message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    PQclear(result);
    const char* values[] = {message.constData()};
    result = PQexecParams(conn, "select pkg_erro.mensagem_erro($1) mensagem from dual", 1, nullptr, values, nullptr,
                          nullptr, 0);
    ASSERT_EQ(PQresultStatus(result), PGRES_TUPLES_OK);
    EXPECT_EQ(QString::fromUtf8(PQgetvalue(result, 0, 0)), QString::fromUtf8(GetParam().expected))
        << message.toStdString();
    PQclear(result);
}

// The failing inserts into pai use id 2 where another rule than the key is meant, so that one rule
// alone is broken. Names and types in the sentences are picked out of the server's message: twelve
// characters for a varchar(5) column yield the type character varying(5) in brackets.
INSTANTIATE_TEST_SUITE_P(
    CommonErrors, ErrorMessages,
    ::testing::Values(
        ErrorCase{"insert into pai values (1, 'b')", "Já existe um registro com estes dados (restrição pai_pkey)."},
        ErrorCase{"insert into filho values (9)",
                  "O registro gravado em filho faz referência a um registro que não existe (restrição filho_id_fkey)."},
        ErrorCase{"delete from pai",
                  "O registro de pai não pode ser alterado nem excluído: há registros de filho que dependem dele."},
        ErrorCase{"insert into pai values (2, null)", "O campo nome é de preenchimento obrigatório."},
        ErrorCase{"insert into pai values (2, 'longo demais')",
                  "Um texto informado é maior do que o campo permite (character varying(5))."},
        ErrorCase{"insert into pai values (2, 'x')",
                  "Um valor informado não é aceito pela regra pai_nome_check de pai."},
        ErrorCase{"select 1/0", "Divisão por zero."},
        ErrorCase{"select * from nao_existe", "A tabela ou visão nao_existe não existe."},
        ErrorCase{"select 'abc'::integer", "O valor \"abc\" não é válido para o tipo integer."},
        // Anything else comes back as it is.
        ErrorCase{"do $$ begin raise exception 'Regra do ERP: nota já escriturada'; end $$",
                  "Regra do ERP: nota já escriturada"}));

TEST(StandInDatabase, AccountingInconsistenciesAreWrittenAndEmptiedForTheCurrentCompany) {
    TestDatabase db;
    PGconn* conn = db.connect();
    // The accounting functions work on the session's current company, so it has to be set before
    // any of them is called. Company 1 is the one whose entries are inconsistent.
    TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(1)"));
    // The check reports its findings by raising an error, not by returning a value, and the text
    // CTB_ONLINE in it is what the error dialog looks for. The details are written only by the
    // separate call that follows.
    const QString error = errorOf(conn, QStringLiteral("select pkg_inconsistencia_contabil.valida_contabilizacao()"));
    EXPECT_TRUE(error.contains(QStringLiteral("CTB_ONLINE"))) << error.toStdString();
    TestDatabase::exec(conn, QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
    // The two faults of company 1: entry 1002 is out of balance by 72,00, the difference between
    // 980,40 and 908,40, and entry 1003 lacks an account. Ordering by key keeps the comparison
    // independent of the order of writing.
    EXPECT_EQ(TestDatabase::
                  column(conn, QStringLiteral(
                                   "select chave || ' ' || descricao_erro from vorka_fis.inconsistencia_contabilizacao"
                                   " order by chave")),
              (QStringList{"1002 Lançamento desbalanceado: débitos de 980,40 e créditos de 908,40.",
                           "1003 Lançamento sem conta contábil informada."}));
    TestDatabase::exec(conn, QStringLiteral("select pkg_inconsistencia_contabil.zera_inconsistencia()"));
    EXPECT_EQ(TestDatabase::column(conn,
                                   QStringLiteral("select count(*) from vorka_fis.inconsistencia_contabilizacao")),
              QStringList{"0"});
    // Company 5 has nothing to report, so the check must return without an error. There is no
    // EXPECT because exec throws on failure, which fails the test by itself.
    TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(5)"));
    TestDatabase::exec(conn, QStringLiteral("select pkg_inconsistencia_contabil.valida_contabilizacao()"));
}

}  // namespace

namespace {

TEST(StandInDatabase, AccountingInconsistenciesBelongToTheSessionThatFoundThem) {
    TestDatabase db;
    PGconn* first = db.connect();
    PGconn* second = db.connect();
    const QString count = QStringLiteral("select count(*) from vorka_fis.inconsistencia_contabilizacao");
    // Both sessions write the same findings for the same company. The second must count 2 and not
    // 4, since the first session's rows still exist at that moment.
    for (PGconn* conn : {first, second}) {
        TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(1)"));
        TestDatabase::exec(conn, QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
        EXPECT_EQ(TestDatabase::column(conn, count), QStringList{"2"}) << "its own rows only";
    }
    // The clean-up after one user's error empties that user's list, never another's.
    TestDatabase::exec(first, QStringLiteral("delete from vorka_fis.inconsistencia_contabilizacao"));
    EXPECT_EQ(TestDatabase::column(first, count), QStringList{"0"});
    EXPECT_EQ(TestDatabase::column(second, count), QStringList{"2"});

    // The library's role lists its session's rows, and cannot reach the others' behind the view.
    TestDatabase::exec(second, QStringLiteral("set role vorka_user"));
    EXPECT_EQ(TestDatabase::column(second, count), QStringList{"2"});
    EXPECT_FALSE(
        errorOf(second, QStringLiteral("select * from vorka_fis.inconsistencia_contabilizacao_linha")).isEmpty());
    // Gives the session its own login back before its pid is read and the other session ends it.
    TestDatabase::exec(second, QStringLiteral("reset role"));

    // A session that ended without emptying its list leaves nothing past the next write.
    const QString pid = TestDatabase::column(second, QStringLiteral("select pg_backend_pid()")).value(0);
    TestDatabase::exec(first, QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    // pg_terminate_backend only sends the signal, so the backend may still be listed for a moment.
    // This waits up to about two seconds, asking every 20 ms, because rows of a session that still
    // runs would not be cleared by the next write.
    for (int i = 0;
         i < 100 &&
         TestDatabase::column(first, QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid)) !=
             QStringList{"0"};
         ++i) {
        QThread::msleep(20);
    }
    // The first session emptied its list earlier, so this writes two fresh rows. The count behind
    // the view must be 2: with the ended session's two rows still there it would be 4.
    TestDatabase::exec(first, QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
    EXPECT_EQ(TestDatabase::column(first, QStringLiteral(
                                              "select count(*) from vorka_fis.inconsistencia_contabilizacao_linha")),
              QStringList{"2"});
}

// Logins of the cluster made for one test and dropped after it: a plain ERP user (a member of the
// library's role) and a login that is none.
class PlainLogins : public ::testing::Test {
protected:
    // Roles belong to the whole cluster and not to one database, so their names start with the
    // name of this test's database to keep them apart from those of other databases.
    void SetUp() override {
        member = db.name() + QStringLiteral("_usuario");
        outsider = db.name() + QStringLiteral("_fora");
        db.exec(QStringLiteral("create role %1 login password 'senha-usuario' in role vorka_user").arg(member));
        db.exec(QStringLiteral("create role %1 login password 'senha-fora'").arg(outsider));
        // Another program's login that may use the schema's objects, but not the library's role.
        db.exec(QStringLiteral("grant usage on schema vorka to %1").arg(outsider));
    }
    // The order matters: the logins' connections are closed first, then the grant is revoked,
    // because PostgreSQL refuses to drop a role that still holds privileges. The database object
    // is still alive here and runs both statements.
    void TearDown() override {
        for (PGconn* conn : logins) PQfinish(conn);
        db.exec(QStringLiteral("revoke usage on schema vorka from %1").arg(outsider));
        db.exec(QStringLiteral("drop role if exists %1, %2").arg(member, outsider));
    }
    // User and password are appended to the database's connection text; in libpq a later keyword
    // replaces an earlier one, so they win over any given before. The connection is kept even if
    // it failed, since it must be freed either way. TearDown closes it, so tests must not.
    PGconn* login(const QString& user, const QString& password) {
        PGconn* conn = PQconnectdb(
            QStringLiteral("%1 user=%2 password=%3").arg(db.conninfo(), user, password).toUtf8().constData());
        logins.push_back(conn);
        EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
        return conn;
    }
    // The first value of a statement with one text parameter, or its error.
    static QString answer(PGconn* conn, const char* sql, const QString& parameter) {
        const QByteArray value = parameter.toUtf8();
        const char* values[] = {value.constData()};
        PGresult* result = PQexecParams(conn, sql, 1, nullptr, values, nullptr, nullptr, 0);
        const QString text = PQresultStatus(result) == PGRES_TUPLES_OK
                                 ? QString::fromUtf8(PQgetvalue(result, 0, 0))
                                 : QString::fromUtf8(PQresultErrorMessage(result));
        PQclear(result);
        return text;
    }
    TestDatabase db;
    QString member, outsider;
    std::vector<PGconn*> logins;
};

// The password check runs with its owner's rights: nobody but the library's role may ask it, and a
// login that is no member of the role learns nothing from enabling it.
TEST_F(PlainLogins, OnlyTheLibrarysRoleMayCheckTheRolePassword) {
    // This login may use the schema, so the refusal expected next comes from the function's own
    // privileges and not from a closed schema, which would give another message.
    PGconn* stranger = login(outsider, QStringLiteral("senha-fora"));
    EXPECT_TRUE(answer(stranger, "select vorka.confere_senha_papel('VORKA_USER', $1)", rolePassword())
                    .contains(QStringLiteral("permission denied for function confere_senha_papel")));
    // The right and a wrong password must get the same sentence. If they differed, a login outside
    // the role could find out the password by trying.
    for (const QString& password : {rolePassword(), QStringLiteral("errada")}) {
        EXPECT_TRUE(answer(stranger, "select vorka.set_role('VORKA_USER', $1)", password)
                        .contains(QStringLiteral("Senha inválida para o papel VORKA_USER.")));
    }
    EXPECT_EQ(TestDatabase::column(stranger, QStringLiteral("select current_user")), QStringList{outsider});

    // A member of the role still needs the password. chopped(1) removes only its last character,
    // the closest possible miss, and an unknown role is refused with the same sentence under its
    // own name.
    PGconn* user = login(member, QStringLiteral("senha-usuario"));
    EXPECT_TRUE(answer(user, "select vorka.set_role('VORKA_USER', $1)", rolePassword().chopped(1))
                    .contains(QStringLiteral("Senha inválida para o papel VORKA_USER.")));
    EXPECT_TRUE(answer(user, "select vorka.set_role('NINGUEM', $1)", rolePassword())
                    .contains(QStringLiteral("Senha inválida para o papel NINGUEM.")));
    EXPECT_EQ(answer(user, "select vorka.set_role('VORKA_USER', $1)", rolePassword()), QString());
    EXPECT_EQ(TestDatabase::column(user, QStringLiteral("select current_user")), QStringList{"vorka_user"});
}

// Each login reads its own rights rows only; the permission functions keep answering for it.
TEST_F(PlainLogins, EachUserReadsOnlyTheirOwnRights) {
    // Companies 1 and 3 are granted and 2 is left out, so the answers for the series 1 to 3 must
    // read 1, 0, 1.
    db.exec(QStringLiteral("insert into vorka.usuario_empresa (usuario, codigo_empresa) values ('%1', 1), ('%1', 3)")
                .arg(member));
    // The window name is stored in mixed case and asked for later in small letters, with the right
    // in capitals, so the lookup has to ignore case in both.
    db.exec(QStringLiteral("insert into vorka.permissao_janela (usuario, janela, direito) values "
                           "('%1', 'F_REstornoConsumoProprio', 'print')")
                .arg(member));
    const QString everyCompanyRow = QStringLiteral("select count(*) from vorka.usuario_empresa");
    // There must be more rows than the two just inserted. Otherwise a user who could read the
    // whole table would also count 2, and the filter would go untested.
    ASSERT_GT(db.value(everyCompanyRow).toInt(), 2);  // the demo's user has rows too

    PGconn* user = login(member, QStringLiteral("senha-usuario"));
    ASSERT_EQ(answer(user, "select vorka.set_role('VORKA_USER', $1)", rolePassword()), QString());
    EXPECT_EQ(TestDatabase::
                  column(user, QStringLiteral(
                                   "select usuario || ' ' || codigo_empresa from vorka.usuario_empresa order by 1")),
              (QStringList{member + QStringLiteral(" 1"), member + QStringLiteral(" 3")}));
    EXPECT_EQ(TestDatabase::
                  column(user, QStringLiteral(
                                   "select usuario || ' ' || janela || ' ' || direito from vorka.permissao_janela")),
              QStringList{member + QStringLiteral(" F_REstornoConsumoProprio print")});
    EXPECT_EQ(TestDatabase::column(user,
                                   QStringLiteral(
                                       "select vorka.permissao_empresa(c) from generate_series(1, 3) c order by c")),
              (QStringList{"1", "0", "1"}));
    EXPECT_EQ(TestDatabase::column(user,
                                   QStringLiteral("select vorka.tem_permissao('PRINT', 'f_restornoconsumoproprio')")),
              QStringList{"1"});
    // A window without a row for this user is refused, so a right has to be granted explicitly.
    EXPECT_EQ(TestDatabase::column(user, QStringLiteral("select vorka.tem_permissao('print', 'Outra')")),
              QStringList{"0"});
    // Without the role as well: the login's own rows, nobody else's.
    TestDatabase::exec(user, QStringLiteral("reset role"));
    EXPECT_EQ(TestDatabase::column(user, everyCompanyRow), QStringList{"2"});
    // The tables' owner still sees every row.
    EXPECT_GT(db.value(everyCompanyRow).toInt(), 2);
}

}  // namespace
