#pragma once

#include "platform/report/Value.h"

#include <QLocale>
#include <QString>
#include <vector>

namespace vorka::report {

// A display pattern, compiled once and applied to many values.
//
// Numbers: "0" a required digit, "#" an optional digit, "." the decimal point, "," anywhere in
// the integer part turns on thousands grouping, ";" separates the sections for positive, negative
// and zero values. Any other character (or text in quotes) prints as it stands: "%" does not scale
// the value. A negative value with a negative section prints without its own sign; without one, its
// minus goes right before the digits. Rounding is
// half away from zero on the decimal digits of the value.
//
// Dates: d dd ddd dddd, m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh, n nn, s ss,
// z zzz, am/pm; other characters print as they stand.
//
// Separators are those of the locale given, or of the library's display locale at the time of
// formatting (see locale::displayLocale).
class DisplayFormat {
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString& pattern);

    const QString& pattern() const { return pattern_; }
    bool isEmpty() const { return pattern_.isEmpty(); }

    QString formatNumber(double value) const;
    QString formatNumber(double value, const QLocale& locale) const;
    QString formatDateTime(values::DateTime value) const;
    QString formatDateTime(values::DateTime value, const QLocale& locale) const;

    // A number through the number pattern, a date through the date pattern, text unchanged; an
    // empty pattern gives the value's default text; null gives "".
    QString format(const Value& value) const;
    QString format(const Value& value, const QLocale& locale) const;

    // The number pattern as a spreadsheet's number format code (the codes of .xlsx files): the
    // same sections, digits, decimals and grouping, with every literal quoted so that a "%" prints
    // as it stands instead of scaling the value. Empty for an empty pattern.
    QString spreadsheetNumberFormat() const;

    // The text a value prints without a pattern: numbers in their shortest form with the locale's
    // decimal separator and no grouping, dates in the library's short date format.
    static QString defaultText(const Value& value);
    static QString defaultText(const Value& value, const QLocale& locale);

private:
    struct Section {
        // The integer part, left to right: a digit placeholder ('0' or '#') or a literal text.
        struct Token {
            bool placeholder = false;
            bool required = false;
            QString literal;
        };
        QString prefix;              // literals before the first placeholder
        std::vector<Token> integer;  // from the first placeholder up to the decimal point
        int requiredDecimals = 0;
        int decimals = 0;  // "0" and "#" after the point
        bool hasPoint = false;
        bool grouping = false;
        QString suffix;  // literals after the last placeholder
        bool hasDigits = false;
    };
    struct DateToken {
        enum class Kind {
            Literal,
            Day,
            Day2,
            DayName,
            DayNameLong,
            Month,
            Month2,
            MonthName,
            MonthNameLong,
            Year2,
            Year4,
            Hour,
            Hour2,
            Minute,
            Minute2,
            Second,
            Second2,
            Milli,
            Milli3,
            AmPm
        };
        Kind kind = Kind::Literal;
        QString literal;
    };

    static Section parseSection(const QString& text);
    QString applySection(const Section& section, bool negativeSection, double magnitude, bool negative,
                         const QLocale& locale) const;
    void compileDate();

    QString pattern_;
    std::vector<Section> sections_;
    std::vector<DateToken> dateTokens_;
    bool dateHasAmPm_ = false;
};

}  // namespace vorka::report
