/*
 * Checks how pattern strings turn numbers, dates, text and null into printed text, and how the
 * same patterns translate into spreadsheet number format codes. Number patterns run as a table,
 * one test per row, while the other tests build their formats inline. Calls that pass no locale
 * expect Brazilian output, so they rely on the process default locale being C or Brazilian
 * Portuguese. One test changes that process-wide default and puts it back at its end, which keeps
 * the others independent of test order.
 */
#include "platform/report/DisplayFormat.h"

#include <gtest/gtest.h>

#include <QLocale>

using vorka::report::DisplayFormat;
using vorka::report::Value;
using vorka::values::DateTime;

namespace {

// Both strings are UTF-8. The value is a double, so a decimal such as 1.005 reaches the formatter
// as its nearest binary neighbour.
struct NumberCase {
    const char* pattern;
    double value;
    const char* expected;
};

class NumberPatterns : public ::testing::TestWithParam<NumberCase> {};

// Converting the result to std::string makes the comparison with the expected const char* one of
// contents, not of pointers.
TEST_P(NumberPatterns, PrintWithTheLocaleSeparators) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(DisplayFormat(QString::fromUtf8(c.pattern)).formatNumber(c.value).toStdString(), c.expected)
        << c.pattern << " with " << c.value;
}

// Rows chosen for their edges: 1.005 is stored slightly below itself, so rounding the binary value
// would give 1,00 instead of 1,01. 999.995 carries into a fourth digit and so gains a separator.
// An empty negative section falls back to the first one with a minus sign (-2,0), while a filled
// one supplies its own marks, as in (2,0). In 00-00 the digits fill the places from the right
// around the literal, so 512 becomes 05-12.
INSTANTIATE_TEST_SUITE_P(
    PtBr, NumberPatterns,
    ::testing::Values(
        // Amounts of the reversal reports.
        NumberCase{"#,0.00;-#,0.00", -1234.56, "-1.234,56"}, NumberCase{"#,0.00;-#,0.00", 1234.56, "1.234,56"},
        NumberCase{"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"}, NumberCase{"#,0.00;-#,0.00", 0.0, "0,00"},
        NumberCase{"#,0.00;-#,0.00", 0.5, "0,50"}, NumberCase{"#,0.00;-#,0.00", 999.995, "1.000,00"},
        // Rounds on the decimal digits, half away from zero.
        NumberCase{"#,0.00;-#,0.00", 1.005, "1,01"}, NumberCase{"#,0.00;-#,0.00", -2.675, "-2,68"},
        // A value that rounds to zero prints without a sign.
        NumberCase{"#,0.00;-#,0.00", -0.001, "0,00"},
        // The percent sign is a literal and does not scale.
        NumberCase{"#,0.000%;-#,0.000%", 0.125, "0,125%"}, NumberCase{"#,0.000%;-#,0.000%", -3.5, "-3,500%"},
        NumberCase{"#,0.00%;-#,0.00%", 12.3456, "12,35%"}, NumberCase{"#,0.00%;-#,0.00%", 1500.0, "1.500,00%"},
        // Literal text with grouping from 1 000.
        NumberCase{"Total:,0", 999.0, "Total:999"}, NumberCase{"Total:,0", 1000.0, "Total:1.000"},
        NumberCase{"Total:,0", 1234567.0, "Total:1.234.567"}, NumberCase{"Total:,0", 0.0, "Total:0"},
        // Optional and required digits, sections.
        NumberCase{"#.##", 0.5, ",5"}, NumberCase{"#.##", 1.0, "1"}, NumberCase{"0000", 42.0, "0042"},
        NumberCase{"#,##0", 1234.5, "1.235"}, NumberCase{"0.0;(0.0);zero", -2.0, "(2,0)"},
        NumberCase{"0.0;(0.0);zero", 0.0, "zero"}, NumberCase{"0.0;;zero", -2.0, "-2,0"},
        NumberCase{"\"R$ \"#,0.00", 1234.5, "R$ 1.234,50"}, NumberCase{"\"R$ \"#,0.00", -1234.5, "R$ -1.234,50"},
        NumberCase{"Total:,0", -1000.0, "Total:-1.000"}, NumberCase{"00-00", 512.0, "05-12"}));

TEST(DisplayFormat, UsesTheSeparatorsOfTheLocaleGiven) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(DisplayFormat(QStringLiteral("#,0.00;-#,0.00")).formatNumber(-1234.56, english),
              QStringLiteral("-1,234.56"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("#,0.000%")).formatNumber(0.125, english), QStringLiteral("0.125%"));
}

// Without a locale given: the library's display locale, Brazilian when the default is C, and the
// default itself otherwise; the default (the host's own formatting) stays as it was.
TEST(DisplayFormat, WithoutALocaleUsesTheDisplayLocale) {
    // A default-constructed QLocale copies the current default, so this must be taken before the
    // loop changes it.
    const QLocale before;
    const struct {
        QLocale defaultLocale;
        const char* expected;
    } cases[] = {
        {QLocale::c(), "-1.234,56"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "-1,234.56"},
        {QLocale(QLocale::German, QLocale::Switzerland), "-1\u2019234.56"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "-1.234,56"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.defaultLocale);
        // The format is built after the default is set, so each case sees its own locale from
        // construction on.
        EXPECT_EQ(DisplayFormat(QStringLiteral("#,0.00;-#,0.00")).formatNumber(-1234.56), QString::fromUtf8(c.expected))
            << c.defaultLocale.name().toStdString();
        EXPECT_EQ(QLocale(), c.defaultLocale) << "the default is left alone";
    }
    // Reached even when a case fails, because the loop uses EXPECT; an ASSERT there would return
    // early and leak the last locale into later tests.
    QLocale::setDefault(before);
}

TEST(DisplayFormat, ValuesWithoutPatternPrintTheirDefaultText) {
    const DisplayFormat none;
    EXPECT_EQ(none.format(Value::fromNumber(1234.5)), QStringLiteral("1234,5"));
    EXPECT_EQ(none.format(Value::fromNumber(12345678.0)), QStringLiteral("12345678"));
    // The sum is 0.30000000000000004 as a double; the default text must not show that binary
    // residue.
    EXPECT_EQ(none.format(Value::fromNumber(0.1 + 0.2)), QStringLiteral("0,3"));
    EXPECT_EQ(none.format(Value::fromText(QStringLiteral("NF-e"))), QStringLiteral("NF-e"));
    // The time of 14:30 is dropped: without a pattern only the date prints.
    EXPECT_EQ(none.format(Value::fromDateTime(DateTime::fromDate(QDate(2023, 3, 5), QTime(14, 30)))),
              QStringLiteral("05/03/2023"));
    EXPECT_EQ(none.format(Value::null()), QString());
    // A pattern leaves text alone and prints nothing for null.
    EXPECT_EQ(DisplayFormat(QStringLiteral("#,0.00")).format(Value::fromText(QStringLiteral("abc"))),
              QStringLiteral("abc"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("#,0.00")).format(Value::null()), QString());
}

TEST(DisplayFormat, DatePatterns) {
    const DateTime morning = DateTime::fromDate(QDate(2023, 3, 5), QTime(9, 7));
    const DateTime evening = DateTime::fromDate(QDate(2023, 12, 31), QTime(23, 45, 12));
    const DisplayFormat issued(QStringLiteral("dd/mm/yyyy h:nn"));
    EXPECT_EQ(issued.formatDateTime(morning), QStringLiteral("05/03/2023 9:07"));
    EXPECT_EQ(issued.formatDateTime(evening), QStringLiteral("31/12/2023 23:45"));
    // Here mm follows the hours and means minutes (45), whereas in dd/mm/yyyy it is the month
    // (12).
    EXPECT_EQ(DisplayFormat(QStringLiteral("hh:mm:ss")).formatDateTime(evening), QStringLiteral("23:45:12"));
    EXPECT_EQ(DisplayFormat(QStringLiteral("d/m/yy")).formatDateTime(morning), QStringLiteral("5/3/23"));
    // The quotes keep the d of "de" from being read as a day; the month name is Portuguese.
    EXPECT_EQ(DisplayFormat(QStringLiteral("mmmm 'de' yyyy")).formatDateTime(morning), QStringLiteral("março de 2023"));
    // The am/pm marker switches h to the 12-hour clock, so 23 prints as 11.
    EXPECT_EQ(DisplayFormat(QStringLiteral("h:nn am/pm")).formatDateTime(evening), QStringLiteral("11:45 pm"));
}

}  // namespace

// The same patterns as spreadsheet number format codes: the digits, decimals, grouping and
// sections kept; literals quoted so that "%" prints as it stands instead of scaling by 100.
TEST(DisplayFormat, SpreadsheetCodesOfThePatterns) {
    // A comma anywhere among the digits becomes the full #,## grouping form, empty sections are
    // filled with the first one, and a literal's spaces go inside its quotes. An empty pattern
    // gives an empty code.
    const struct {
        const char* pattern;
        const char* code;
    } cases[] = {
        {"#,0.00;-#,0.00", R"(#,##0.00;"-"#,##0.00)"},
        {"#,0.000%;-#,0.000%", R"(#,##0.000"%";"-"#,##0.000"%")"},
        {"0.00", "0.00"},
        {"#,##0", "#,##0"},
        {"#,#", "#,###"},
        {"0.0#", "0.0#"},
        {"00000", "00000"},
        {"R$ #,0.00", R"("R$ "#,##0.00)"},
        {"#,0.00 \"un\"", R"(#,##0.00" un")"},
        {"0.00;;", "0.00;0.00;0.00"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayFormat(QString::fromUtf8(c.pattern)).spreadsheetNumberFormat().toStdString(), c.code)
            << c.pattern;
    }
}
