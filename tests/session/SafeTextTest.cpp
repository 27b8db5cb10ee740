// What the library and its host may show of a parameter: no password wherever it stands, and one
// line per parameter whatever its value holds.
#include "platform/text/SafeText.h"
#include "session/DataModuleLibrary.h"

#include <gtest/gtest.h>

namespace {

// Each pair gives a raw line and its shown form. A password key is matched in either case, with
// spaces around '=' and with a quoted value, and the text after the value survives. An existing
// backslash is doubled, so a\nb typed as two characters stays distinct from a real line break.
TEST(SafeText, ParametersShowNoPasswordAndStayOnOneLine) {
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"PASSWORD=segredo", "PASSWORD=****"},
        {"password=segredo", "password=****"},
        {"ROLE PASSWORD=segredo", "ROLE PASSWORD=****"},
        {"PASSWORD=linha1\nlinha2", "PASSWORD=****"},
        {"PASSWORD=", "PASSWORD=****"},
        {"SERVER NAME=host=db password=segredo dbname=erp", "SERVER NAME=host=db password=**** dbname=erp"},
        {"SERVER NAME=host=db PassWord = 'seg redo\\' x' dbname=erp", "SERVER NAME=host=db PassWord = **** dbname=erp"},
        {"SERVER NAME=postgresql://erp:segredo@db:5432/erp", "SERVER NAME=postgresql://erp:****@db:5432/erp"},
        {"SERVER NAME=postgres://erp@db/erp?sslmode=require&password=segredo&x=1",
         "SERVER NAME=postgres://erp@db/erp?sslmode=require&password=****&x=1"},
        {"SERVER NAME=postgresql://erp@db/erp", "SERVER NAME=postgresql://erp@db/erp"},
        {"X=x\r\nLANGUAGE=3", "X=x\\r\\nLANGUAGE=3"},
        {"X=a\\nb\tc", "X=a\\\\nb\\tc"},
        {"X=nul\x01", "X=nul\\u0001"},
        {"SEM SINAL", "SEM SINAL"},
        {"COM IGUAL=a=b", "COM IGUAL=a=b"},
        {"LANGUAGE=2", "LANGUAGE=2"},
    };
    for (const auto& c : cases) {
        // Names the failing input in the report, since all cases share one assertion.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(vorka::shownParameterLine(QString::fromUtf8(c.line)), QString::fromUtf8(c.shown));
    }
}

TEST(SafeText, TheConfiguredListShowsNoPasswordFromTheEnvironment) {
    const QByteArray savedServer = qgetenv("VORKA_SERVER_NAME");
    const QByteArray savedPassword = qgetenv("VORKA_PASSWORD");
    // Both secrets begin with "segredo", so the single search below covers them. They must be set
    // before configuredParameters() is called.
    qputenv("VORKA_SERVER_NAME", "host=db password=segredo1 dbname=erp");
    qputenv("VORKA_PASSWORD", "segredo2");
    QStringList shown;
    for (const QString& line : vorka::TDataModule_Library::configuredParameters())
        shown << vorka::shownParameterLine(line);
    // The environment belongs to the whole process, so the old values go back before the
    // expectations run.
    qputenv("VORKA_SERVER_NAME", savedServer);
    qputenv("VORKA_PASSWORD", savedPassword);
    EXPECT_FALSE(shown.join(u'\n').contains(QStringLiteral("segredo"))) << shown.join(u'\n').toStdString();
    // These two checks keep the search above from passing on an empty list: both parameters must
    // be present, masked.
    EXPECT_TRUE(shown.contains(QStringLiteral("SERVER NAME=host=db password=**** dbname=erp")));
    EXPECT_TRUE(shown.contains(QStringLiteral("PASSWORD=****")));
}

}  // namespace
