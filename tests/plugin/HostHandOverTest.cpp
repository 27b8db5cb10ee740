// The library as the ERP loads it: the real vorka-host program, its own connection and hand-over
// rows, DBSync, LibExit, unload.
#include "support/HostRun.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>

using vorka::test::HostRun;
using vorka::test::runHost;
using vorka::test::TestDatabase;

namespace {

// Builds a command line whose session rows are exactly the ones given: the host's own default rows
// are switched off, and each row gets its own --row. Further options go at the end.
QStringList hostArguments(const TestDatabase& db, const QStringList& rows, const QStringList& more = {}) {
    QStringList arguments{QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--no-default-rows")};
    for (const QString& row : rows) arguments << QStringLiteral("--row") << row;
    return arguments + more;
}

// Runs with the host's default rows, changed by the company and language options, and follows the
// connection through hand-over, use, unload and use again.
TEST(Host, HandsItsConnectionOverAndKeepsUsingItAfterUnload) {
    TestDatabase db;
    const HostRun run = runHost({QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--company"),
                                 QStringLiteral("5"), QStringLiteral("--language"), QStringLiteral("3")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole list is compared in order, so a parameter added, lost or moved fails the test.
    EXPECT_EQ(run.parameters(), (QStringList{QStringLiteral("SERVER NAME=") + db.name(),
                                             QStringLiteral("USER NAME=") + qEnvironmentVariable("PGUSER"),
                                             QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
                                             QStringLiteral("LANGUAGE=3"), QStringLiteral("DEFAULT COMPANY=5")}));
    // linesStartingWith gives what follows the prefix on each matching line, so comparing with a
    // list of one also requires the line to appear exactly once.
    EXPECT_EQ(run.linesStartingWith(QStringLiteral("library: active language ")), QStringList{"3"});
    // The empty text after the prefix means that DBSync deleted the rows it read.
    EXPECT_EQ(run.linesStartingWith(QStringLiteral("host: session rows left: ")), QStringList{""});
    // The connection stays the host's: neither LibExit nor the unload may close it.
    EXPECT_EQ(run.linesStartingWith(QStringLiteral("host: connection still usable: ")), QStringList{"yes"});
}

// The demo names its files after this list; each kind and detail appears once, and no database
// is needed to ask.
TEST(Host, ListsTheLibrarysFourReports) {
    // The connection string leads nowhere, so an attempt to connect would fail; exit code 0 shows
    // that listing the reports does not need one.
    const HostRun run = runHost({QStringLiteral("--list-reports"), QStringLiteral("--conninfo"),
                                 QStringLiteral("host=/nonexistent dbname=none connect_timeout=1")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The output ends with a line break, which would otherwise give an empty fifth entry.
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    QStringList pairs, files, titles;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        // Checked before the fields are read by index below; a line with fewer would be read past
        // its end.
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        pairs << fields[0] + u' ' + fields[1];
        files << fields[2];
        titles << fields[3];
    }
    // Sorted so that the order of the listing is left free while each pair must still appear
    // exactly once.
    pairs.sort();
    EXPECT_EQ(pairs, (QStringList{"benefited analytic", "benefited synthetic", "own-consumption analytic",
                                  "own-consumption synthetic"}));
    // removeDuplicates returns how many entries it removed, so 0 means that no two reports share a
    // file name and overwrite each other.
    EXPECT_EQ(files.removeDuplicates(), 0);
    EXPECT_TRUE(titles.contains(QStringLiteral("Estornos de Créditos Proporcional as Saídas Beneficiadas Analítico")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Relatório Sintético de Estornos Consumo Próprio")));
}

// The registered contracts described for partners: one WSDL document per interface, in the
// registration order's names, each well formed; no database is needed.
TEST(Host, WritesTheWsdlDocumentOfEveryRegisteredInterface) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // This folder does not exist yet; the host has to create it.
    const QString target = dir.filePath(QStringLiteral("wsdl"));
    const HostRun run = runHost({QStringLiteral("--wsdl"), target, QStringLiteral("--conninfo"),
                                 QStringLiteral("host=/nonexistent dbname=none connect_timeout=1")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("15 WSDL documents written"))) << run.out.toStdString();
    QStringList names = QDir(target).entryList(QDir::Files);
    // Both lists are sorted by the same rule, so the comparison is about which files exist and not
    // about the order the folder gives.
    names.sort();
    QStringList expected{"ATMWebSvrPortType",
                         "ICTe",
                         "ICargas",
                         "IMDFe",
                         "INFe",
                         "ISDM",
                         "ISDMCep",
                         "InvoiceCareServicesSoap",
                         "LeitorCarnesWS",
                         "SiviraFullWebServiceHttpGet",
                         "SiviraFullWebServiceHttpPost",
                         "SiviraFullWebServiceSoap",
                         "VisiLog_Rotas_PRO_WSSoap",
                         "WSTransacional",
                         "WsCopiaSoap"};
    for (QString& name : expected) name += QStringLiteral(".wsdl");
    expected.sort();
    // An exact match: registering another interface means adding its name here and raising the
    // count of 15 expected in the output.
    EXPECT_EQ(names, expected);
    for (const QString& name : names) {
        QFile file(QDir(target).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The reader is at its end after an error too, so the loop stops on a broken document and
        // hasError tells the two endings apart. This shows that the XML is well formed, not that
        // it is a valid WSDL.
        QXmlStreamReader reader(&file);
        while (!reader.atEnd()) reader.readNext();
        EXPECT_FALSE(reader.hasError()) << name.toStdString() << ": " << reader.errorString().toStdString();
    }
    QFile cargas(QDir(target).filePath(QStringLiteral("ICargas.wsdl")));
    ASSERT_TRUE(cargas.open(QIODevice::ReadOnly));
    // The bytes are decoded as UTF-8, so the accented enumeration value below also checks the
    // encoding of the document.
    const QString text = QString::fromUtf8(cargas.readAll());
    // The action is matched letter for letter, odd spelling included: a SOAP action is compared as
    // an exact string, so both sides must write it alike.
    EXPECT_TRUE(
        text.contains(QStringLiteral("soapAction=\"http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<xs:enumeration value=\"Poupança\"/>")));
}

// One hand-over: the rows the host writes and what must come of them. An empty rowsLeft means that
// none remain, and language is the one the library reports as active, 1 where no usable one was
// given.
struct HandOverCase {
    const char* name;
    QStringList rows;        // [n_value:]NAME=VALUE, written by the host's session
    QStringList parameters;  // the library's parameter list after DBSync
    QString rowsLeft;        // the host session's rows still in the table
    int language;
};

class HandOverThroughTheHost : public ::testing::TestWithParam<HandOverCase> {};

// Each case has a database and a host process of its own. The parameters show what the library
// read, the rows left show what it deleted, and the active language shows how it used the LANGUAGE
// value.
TEST_P(HandOverThroughTheHost, ReadsAndDeletesThePrefixedRows) {
    TestDatabase db;
    const HostRun run = runHost(hostArguments(db, GetParam().rows));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.parameters(), GetParam().parameters);
    EXPECT_EQ(run.linesStartingWith(QStringLiteral("host: session rows left: ")), QStringList{GetParam().rowsLeft});
    EXPECT_EQ(run.linesStartingWith(QStringLiteral("library: active language ")),
              QStringList{QString::number(GetParam().language)});
}

// In the prefix case, *BDE*A*BDE*B gives AB because both marks go, while the lower-case mark
// inside x*bde*y stays. Rows whose name does not begin with the exact mark are neither read nor
// deleted. For two equal keys the comparison ignores case and n_value decides: LANGUAGE=2 has 1
// and language=3 has 2, so language 2 wins though both stay listed. A value that is empty, a word
// or 2.5 falls back to 1. The names may hold only letters, digits and underscores, as gtest
// requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandOverThroughTheHost,
    ::testing::Values(
        HandOverCase{"InNValueOrderOtherRowsKept",
                     {"3:*BDE*B=2", "1:*BDE*A=1", "2:OUTRA=x"},
                     {"A=1", "B=2"},
                     "OUTRA",
                     1},
        HandOverCase{"PrefixRemovedWhereverItOccursInExactCase",
                     {"1:*BDE*SERVER NAME=X", "2:*BDE*A*BDE*B=v", "3:*BDE*x*bde*y=w", "4:*bde*MINUSCULO=z",
                      "5:x*BDE*MEIO=m"},
                     {"SERVER NAME=X", "AB=v", "x*bde*y=w"},
                     "*bde*MINUSCULO, x*BDE*MEIO",
                     1},
        HandOverCase{"FirstOfTwoEqualKeysWins",
                     {"2:*BDE*language=3", "1:*BDE*LANGUAGE=2"},
                     {"LANGUAGE=2", "language=3"},
                     "",
                     2},
        HandOverCase{"LanguageTwo", {"*BDE*LANGUAGE=2"}, {"LANGUAGE=2"}, "", 2},
        HandOverCase{"LanguageEmpty", {"*BDE*LANGUAGE="}, {"LANGUAGE="}, "", 1},
        HandOverCase{"LanguageNotANumber", {"*BDE*LANGUAGE=dois"}, {"LANGUAGE=dois"}, "", 1},
        HandOverCase{"LanguageNotWhole", {"*BDE*LANGUAGE=2.5"}, {"LANGUAGE=2.5"}, "", 1},
        HandOverCase{"NoRows", {}, {}, "", 1},
        // A value is one parameter whatever it holds, and shows on one line.
        HandOverCase{"ValueWithCrLfInjectsNothing", {"*BDE*X=x\r\nLANGUAGE=3"}, {"X=x\\r\\nLANGUAGE=3"}, "", 1},
        HandOverCase{"LanguageWithALineBreak", {"*BDE*LANGUAGE=2\nLANGUAGE=3"}, {"LANGUAGE=2\\nLANGUAGE=3"}, "", 1},
        HandOverCase{"PasswordWithALineBreakMaskedWhole",
                     {"*BDE*PASSWORD=abc\ndef", "*BDE*LANGUAGE=2"},
                     {"PASSWORD=****", "LANGUAGE=2"},
                     "",
                     2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The passwords come in as a row of their own, under a longer key, inside a connection string and
// inside a URI, and again through the environment. All carry one of two marker words, so two
// searches cover them; the second word stands after a line break and catches a mask that ends with
// the line.
TEST(Host, NoPasswordReachesItsOutputWhereverItStands) {
    TestDatabase db;
    // The second list sets environment variables for the host; they become the library's
    // configured parameters, which are printed before the hand-over replaces them.
    const HostRun run = runHost(hostArguments(db, {"*BDE*PASSWORD=segredo1\ncauda1", "*BDE*ROLE PASSWORD=segredo2",
                                                   "*BDE*SERVER NAME=host=db password=segredo3 dbname=erp",
                                                   "*BDE*ALIAS=postgresql://erp:segredo4@db/erp"}),
                                {QStringLiteral("VORKA_SERVER_NAME=host=db password=segredo5 dbname=erp"),
                                 QStringLiteral("VORKA_PASSWORD=segredo6")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString& secret : {QStringLiteral("segredo"), QStringLiteral("cauda")}) {
        EXPECT_FALSE(run.out.contains(secret)) << run.out.toStdString();
        EXPECT_FALSE(run.err.contains(secret)) << run.err.toStdString();
    }
    // That the words are absent would also hold if nothing were printed; this and the checks below
    // require the masked lines to be there.
    EXPECT_TRUE(run.out.contains(QStringLiteral("host: wrote session row *BDE*PASSWORD=**** (n_value 1)")))
        << run.out.toStdString();
    // The configured list, before DBSync replaces it.
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n  SERVER NAME=host=db password=**** dbname=erp\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\n  PASSWORD=****\n"))) << run.out.toStdString();
    // Just the password is masked inside a connection string or URI; host, user and database stay
    // readable.
    EXPECT_EQ(run.parameters(),
              (QStringList{"PASSWORD=****", "ROLE PASSWORD=****", "SERVER NAME=host=db password=**** dbname=erp",
                           "ALIAS=postgresql://erp:****@db/erp"}));
    // A --row the host cannot read is refused without repeating it.
    const HostRun bad = runHost(hostArguments(db, {"segredo7"}));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--row is written [N:]NAME=VALUE"))) << bad.err.toStdString();
    EXPECT_FALSE(bad.err.contains(QStringLiteral("segredo7"))) << bad.err.toStdString();
}

// The host's own lines about its rows: each on one line, the password of a connection string
// masked where it stands, the whole value where the key names a password or libpq cannot read it.
TEST(Host, ShowsItsRowsOnOneLineAndNoneOfTheirSecrets) {
    // Backslashes are doubled, so a real carriage return, shown as a backslash and r, cannot be
    // confused with those two characters typed in a value. In the URI, %72 is the escape for r:
    // that row catches a host that decodes the password and prints it.
    TestDatabase db;
    struct {
        const char* row;
        const char* shown;  // nullptr: only that no secret shows
    } const cases[] = {
        {"*BDE*PASSWORD=segredo1\ncauda1", "*BDE*PASSWORD=****"},
        {"*BDE*role password=segredo2", "*BDE*role password=****"},
        {"*BDE*SERVER NAME=host=db password=segredo3 dbname=erp", "*BDE*SERVER NAME=host=db password=**** dbname=erp"},
        {"*BDE*ALIAS=postgresql://erp:segredo4@db/erp", "*BDE*ALIAS=postgresql://erp:****@db/erp"},
        {"*BDE*ALIAS=postgresql://erp@db/erp", "*BDE*ALIAS=postgresql://erp@db/erp"},
        {"*BDE*X=x\r\nLANGUAGE=3\t\\", "*BDE*X=x\\r\\nLANGUAGE=3\\t\\\\"},
        {"*BDE*LANGUAGE=2", "*BDE*LANGUAGE=2"},
        {"*BDE*SERVER NAME=host=db senha=segredo5", nullptr},
        {"*BDE*SERVER NAME=erp password=segredo6", nullptr},
        {"*BDE*ALIAS=postgresql://erp:seg%72edo7@db/erp", nullptr},
        {"*BDE*SERVER NAME=host=db password='segredo8 x'", nullptr},
    };
    // Kept in the order of the cases, because the loop below pairs each printed line with its case
    // by position.
    QStringList rows;
    for (const auto& c : cases) rows << QString::fromUtf8(c.row);
    const HostRun run = runHost(hostArguments(db, rows));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList shown = run.linesStartingWith(QStringLiteral("host: wrote session row "));
    // A fatal check, since the loop indexes the printed lines by case number.
    ASSERT_EQ(shown.size(), std::size(cases)) << run.out.toStdString();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].row);
        if (cases[i].shown) {
            // Rows given without a number are counted from 1, so the case at index 0 shows n_value
            // 1. The two arg calls run one after the other, so an expected text holding %1 or %2
            // would itself be filled in by the second.
            EXPECT_EQ(shown[qsizetype(i)],
                      QStringLiteral("%1 (n_value %2)").arg(QString::fromUtf8(cases[i].shown)).arg(i + 1));
        }
    }
    // Covers the rows with no expected text too, for which this is the whole check.
    EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("segredo"))) << run.out.toStdString();
    EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("cauda"))) << run.out.toStdString();
}

// libpq's complaint about a connection string it cannot read may repeat the string, password and
// all: the host's last line never shows it.
TEST(Host, ItsLastLineShowsNoPasswordOfItsConnectionString) {
    // None of these can connect: a bracket left open, a port that is not a number, a host that
    // does not exist, a quote left open and an unknown keyword. The third is readable and fails at
    // connecting; the others already fail when libpq parses them. No test database is needed.
    for (const char* conninfo : {"postgresql://erp:segredo1@[::1", "postgresql://erp:segredo2@db:porta/erp",
                                 "host=/nonexistent password=segredo3 connect_timeout=1", "password='segredo4",
                                 "host=/nonexistent password=segredo5 porta=1"}) {
        SCOPED_TRACE(conninfo);
        const HostRun run = runHost({QStringLiteral("--conninfo"), QString::fromUtf8(conninfo)});
        EXPECT_EQ(run.exitCode, 1);
        // The fixed start of the message must appear, so the host fails with an explanation and
        // not in silence.
        EXPECT_TRUE(run.err.contains(QStringLiteral("vorka-host: cannot connect: "))) << run.err.toStdString();
        EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("segredo"))) << run.err.toStdString();
    }
}

TEST(Host, AServerNameLibpqCannotReadFailsTheReportWithoutThePassword) {
    TestDatabase db;
    // No DBSync: the library connects by itself with its configured parameters.
    const HostRun run = runHost({QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--dbsync-calls"),
                                 QStringLiteral("0"), QStringLiteral("--rows"), QStringLiteral("--year"),
                                 QStringLiteral("2024")},
                                {QStringLiteral("VORKA_SERVER_NAME=host=/tmp password='segredo1"),
                                 QStringLiteral("VORKA_USER_NAME=u"), QStringLiteral("VORKA_PASSWORD=segredo2")});
    EXPECT_EQ(run.exitCode, 1);
    // The text in brackets is libpq's complaint in English. It tells what is wrong without
    // repeating the string, so it can be passed on.
    EXPECT_TRUE(run.err.contains(QStringLiteral("o parâmetro \"SERVER NAME\" não é uma cadeia de conexão válida "
                                                "(unterminated quoted string in connection info string)")))
        << run.err.toStdString();
    EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("segredo"))) << run.err.toStdString();
}

// The first call reads the rows and deletes them, so the second finds none. Its empty result must
// replace the earlier parameters, not be merged with them.
TEST(Host, ASecondDBSyncWithoutNewRowsEmptiesTheParametersAndFallsBackToLanguageOne) {
    TestDatabase db;
    const HostRun run = runHost(hostArguments(db, {"*BDE*LANGUAGE=2", "*BDE*USER NAME=u"},
                                              {QStringLiteral("--dbsync-calls"), QStringLiteral("2")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The argument is the number of the DBSync call, counted from 1.
    EXPECT_EQ(run.parameters(1), (QStringList{"LANGUAGE=2", "USER NAME=u"}));
    EXPECT_EQ(run.parameters(2), QStringList{});
    // One line for each call, in order: language 2 from the row, then 1 once that row is gone.
    EXPECT_EQ(run.linesStartingWith(QStringLiteral("library: active language ")), (QStringList{"2", "1"}));
}

TEST(Host, AFailingHandOverReachesTheHostWithTheServerMessage) {
    TestDatabase db;
    // The library reads its rows through this view, so renaming it makes the query fail on the
    // server.
    db.exec(QStringLiteral("alter view vorka.vorka_session rename to vorka_session_antiga"));
    // With no rows given and the defaults switched off, the host has nothing to write to the
    // missing view, and DBSync is the first to fail on it.
    const HostRun run = runHost(hostArguments(db, {}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("DBSync failed: relation \"vorka.vorka_session\" does not exist")))
        << run.err.toStdString();
}

// The localization file is looked for beside the host's executable, so these runs use a copy of it.
class HostWithLocalizationFile : public ::testing::Test {
protected:
    // The copy has a folder of its own, so the localization files these tests make never lie
    // beside the real executable, where other runs would pick them up. The folder goes away with
    // the fixture.
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(vorka::test::buildBinDir() + QStringLiteral("/vorka-host"),
                                dir.filePath(QStringLiteral("vorka-host"))));
        QFile(dir.filePath(QStringLiteral("vorka-host"))).setPermissions(QFile::ExeOwner | QFile::ReadOwner);
    }
    // No library lies beside the copy, so its path in the build folder is given outright. The
    // empty list adds no environment variables, and the last argument makes runHost start the
    // copy.
    HostRun run() {
        return runHost({QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--library"),
                        vorka::test::buildBinDir() + QStringLiteral("/libvorka_estornos.so")},
                       {}, dir.filePath(QStringLiteral("vorka-host")));
    }
    QTemporaryDir dir;
    TestDatabase db;
};

// The counterpart of the failing cases below: with a good file in the same place, the same set-up
// loads, so their failures come from the file.
TEST_F(HostWithLocalizationFile, AReadableFileLoads) {
    QFile file(dir.filePath(QStringLiteral("traducaodevexpress.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[English]\nFilterCaption=Filter\n[Português]\nFilterCaption=Filtrar\n");
    // Closing writes out the buffered text before the host's process reads the file.
    file.close();
    const HostRun result = run();
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
}

// A folder, a FIFO (which used to block the load with no message) and a huge file (which used to be
// read whole) all stop the load at once with the same message.
enum class Unusable { Folder, Fifo, HugeSparseFile };

// The base is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class HostWithUnusableLocalizationFile : public HostWithLocalizationFile,
                                         public ::testing::WithParamInterface<Unusable> {};

// Puts one unusable entry under the name the library looks for, starts the host and expects exit
// code 1 with the message.
TEST_P(HostWithUnusableLocalizationFile, FailsTheLoadWithTheMessage) {
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    switch (GetParam()) {
    case Unusable::Folder: ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("traducaodevexpress.ini"))); break;
    // Opening a FIFO for reading blocks until someone opens it for writing, and nobody does here;
    // the library has to refuse it before such an open.
    case Unusable::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    // The braces give the file a scope of its own, which C++ needs for a variable with an
    // initializer in a switch; leaving it also closes the file before the host runs.
    case Unusable::HugeSparseFile: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 3 GiB is 3221225472 bytes, more than a 32-bit int holds; the LL makes the whole product
        // a 64-bit one.
        ASSERT_TRUE(file.resize(3LL * 1024 * 1024 * 1024));  // sparse: no disk used
        break;
    }
    }
    const HostRun result = run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Não foi possível ler o arquivo de tradução")))
        << result.err.toStdString();
}

// No naming function is given, so gtest numbers the tests from 0 in this order: 0 for the folder,
// 1 for the FIFO, 2 for the huge file.
INSTANTIATE_TEST_SUITE_P(Entries, HostWithUnusableLocalizationFile,
                         ::testing::Values(Unusable::Folder, Unusable::Fifo, Unusable::HugeSparseFile));

}  // namespace
