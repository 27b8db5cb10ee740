// The separators vorka-host prints with, by the process's locale: Brazilian on a machine left in
// the C or POSIX locale, the user's otherwise; the CSV of --rows is the same in every locale.
#include "platform/report/DisplayFormat.h"
#include "support/HostRun.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

namespace {

using vorka::test::runHost;

// Every variable that chooses a locale, removed; a case then sets its own.
const QStringList kNoLocale{QStringLiteral("-LC_ALL"),      QStringLiteral("-LC_NUMERIC"),
                            QStringLiteral("-LC_TIME"),     QStringLiteral("-LC_MONETARY"),
                            QStringLiteral("-LC_MESSAGES"), QStringLiteral("-LC_CTYPE"),
                            QStringLiteral("-LC_COLLATE"),  QStringLiteral("-LANG"),
                            QStringLiteral("-LANGUAGE")};

struct LocaleCase {
    const char* name;
    QStringList environment;
    QLocale expected;  // whose separators the report prints
};

class HostLocale : public ::testing::Test {
protected:
    vorka::test::HostRun host(const QStringList& arguments, const QStringList& environment) {
        return runHost(QStringList{QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--company"),
                                   QStringLiteral("1"), QStringLiteral("--year"), QStringLiteral("2024"),
                                   QStringLiteral("--month"), QStringLiteral("00"), QStringLiteral("--kind"),
                                   QStringLiteral("own-consumption"), QStringLiteral("--detail"),
                                   QStringLiteral("synthetic")} +
                           arguments,
                       kNoLocale + environment);
    }

    vorka::test::TestDatabase db;
    QTemporaryDir dir;
};

// Qt reads the locale's name from the environment and formats with its own locale data, so the
// user's locales below need no system locale installed (Debian's minimal images have only C).
TEST_F(HostLocale, ThePdfPrintsBrazilianSeparatorsInTheCLocaleAndTheUsersOtherwise) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const LocaleCase cases[] = {
        {"nothing set", {}, brazil},
        {"LANG=C", {QStringLiteral("LANG=C")}, brazil},
        {"LANG=C.UTF-8", {QStringLiteral("LANG=C.UTF-8")}, brazil},
        {"LANG=POSIX", {QStringLiteral("LANG=POSIX")}, brazil},
        {"LC_ALL=POSIX over LANG=en_US.UTF-8",
         {QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_ALL=POSIX")},
         brazil},
        {"LANG=en_US.UTF-8", {QStringLiteral("LANG=en_US.UTF-8")}, QLocale(QLocale::English, QLocale::UnitedStates)},
        {"LANG=C with LC_NUMERIC=de_CH.UTF-8",
         {QStringLiteral("LANG=C"), QStringLiteral("LC_NUMERIC=de_CH.UTF-8")},
         QLocale(QLocale::German, QLocale::Switzerland)},
    };

    // The figures, as the statement gives them: the CSV's fixed form, whatever the locale.
    const auto csv = host({QStringLiteral("--rows")}, {QStringLiteral("LANG=C.UTF-8")});
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    const QStringList names = lines[0].split(u',');
    const QStringList january = lines[1].split(u',');
    const qsizetype faturamento = names.indexOf(QStringLiteral("FATURAMENTO"));
    ASSERT_GE(faturamento, 0) << lines[0].toStdString();
    bool isNumber = false;
    const double figure = january[faturamento].toDouble(&isNumber);
    ASSERT_TRUE(isNumber && figure >= 1000)
        << january[faturamento].toStdString() << ": a number with \".\" as its point";
    const vorka::report::DisplayFormat valor(QStringLiteral("#,0.00;-#,0.00"));

    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.filePath(QStringLiteral("locale.pdf"));
        const auto run = host({QStringLiteral("--pdf"), file}, c.environment);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString text = vorka::test::pdfPages(file).join(u'\n');
        const QString expected = valor.formatNumber(figure, c.expected);
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in\n" << text.left(3000).toStdString();
        if (c.expected == QLocale(QLocale::Portuguese, QLocale::Brazil)) {
            EXPECT_FALSE(text.contains(valor.formatNumber(figure, QLocale::c()))) << "no C separators";
        }

        const auto rows = host({QStringLiteral("--rows")}, c.environment);
        ASSERT_EQ(rows.exitCode, 0) << rows.err.toStdString();
        EXPECT_EQ(rows.out, csv.out) << "the CSV keeps its fixed form";
    }
}

}  // namespace
