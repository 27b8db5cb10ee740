/*
 * Turns numbers, dates and text into printed text by a pattern, and rewrites the pattern as a
 * spreadsheet format code. The constructor compiles the pattern twice, into number sections and
 * into date tokens, and the const methods only read the result; the kind of the value, not the
 * look of the pattern, decides which half is used. A number is rounded on its decimal digits by
 * roundFixed, matched to a section by its sign, and laid out from right to left by applySection.
 * An empty pattern compiles to nothing, and values then print in their default form.
 */
#include "platform/report/DisplayFormat.h"

#include "platform/locale/DisplayLocale.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace vorka::report {
namespace {

// The decimal digits of a magnitude rounded half away from zero to `decimals` places, starting
// from its shortest round-trip text so that 1.005 rounds as the accountant reads it.
struct Fixed {
    std::string integer;   // without leading zeros; "" for zero
    std::string fraction;  // exactly `decimals` digits
};

// Works on decimal text, not on binary arithmetic. For 1.005 at two places the digits are 1005
// with point 1, so keep is 3; the next digit is 5, so 100 becomes 101, and the result is "1" and
// "01". decimals must not be negative.
Fixed roundFixed(double magnitude, int decimals) {
    Fixed result;
    result.fraction.assign(static_cast<size_t>(decimals), '0');
    // The negated comparison also catches NaN. Whatever is not finite comes back as zero, so a
    // caller that must show it has to test for it before rounding.
    if (!(magnitude > 0.0) || !std::isfinite(magnitude)) return result;

    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double.
    // That is far below 64 characters, so the conversion cannot run out of room.
    const auto conversion = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string text(buffer, conversion.ptr);
    const size_t e = text.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    int point = std::stoi(text.substr(e + 1)) + 1;  // digits before the decimal point

    // Keep `point + decimals` digits, rounding on the next one.
    const int keep = point + decimals;
    // The first digit lies more than one place beyond the last one kept, so it cannot round up:
    // 0.004 at one place has point -2 and keep -1. With keep at 0 the first digit still decides:
    // 0.005 at two places becomes 0.01.
    if (keep < 0) return result;
    if (static_cast<size_t>(keep) < digits.size()) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<size_t>(i)] == '9') {
                    digits[static_cast<size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<size_t>(i)];
                    break;
                }
            }
            // The carry ran past the first digit, or no digit was kept at all. 9.995 at two places
            // turns 999 into 000, then 1000 with point 2, which reads as 10.00.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    // Lay the digits out around the point.
    if (point > 0) {
        if (static_cast<size_t>(point) <= digits.size()) {
            result.integer = digits.substr(0, static_cast<size_t>(point));
        } else {
            // The shortest text drops trailing zeros, so they are put back up to the point: 1e21
            // has the single digit 1 and point 22, and gets 21 zeros.
            result.integer = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
        }
    }
    // Places outside the digits keep the '0' they were filled with. A negative index is a zero
    // between the point and the first digit: 0.005 at three places has point -2, and only the
    // third place finds a digit.
    for (int i = 0; i < decimals; ++i) {
        const int index = point + i;
        if (index >= 0 && static_cast<size_t>(index) < digits.size()) {
            result.fraction[static_cast<size_t>(i)] = digits[static_cast<size_t>(index)];
        }
    }
    const size_t firstNonZero = result.integer.find_first_not_of('0');
    result.integer = firstNonZero == std::string::npos ? std::string() : result.integer.substr(firstNonZero);
    return result;
}

// Relies on the integer part being empty for zero; with no decimals the fraction is empty too and
// also counts as zero.
bool isZero(const Fixed& fixed) {
    return fixed.integer.empty() && fixed.fraction.find_first_not_of('0') == std::string::npos;
}

// Splits a pattern on ';' outside quotes.
QStringList splitSections(const QString& pattern) {
    // There is at least one section, and "0;" gives two, the second empty. Quotes stay in the text
    // because parseSection needs them to tell literals from placeholders; an unclosed quote keeps
    // every later ';' in its section.
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            sections.last() += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            sections.last() += c;
        } else if (c == u';') {
            sections << QString();
        } else {
            sections.last() += c;
        }
    }
    return sections;
}

// Literal text in a spreadsheet format code: in quotes, a quote itself escaped.
QString spreadsheetLiteral(const QString& text) {
    QString code;
    bool open = false;
    for (const QChar c : text) {
        if (c == u'"') {
            // An escaped quote has to stand outside a quoted run, so the open run is closed first:
            // a"b becomes "a"\""b".
            if (open) code += u'"';
            open = false;
            code += QStringLiteral("\\\"");
        } else {
            if (!open) code += u'"';
            open = true;
            code += c;
        }
    }
    if (open) code += u'"';
    return code;
}

}  // namespace

double Value::toDouble() const {
    switch (kind) {
    case Kind::Number:
    case Kind::DateTime: return number;
    case Kind::Text: {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    }
    case Kind::Null: break;
    }
    return 0.0;
}

DisplayFormat::DisplayFormat(const QString& pattern) : pattern_(pattern) {
    if (pattern_.isEmpty()) return;
    // The order of the sections is their meaning: positive, negative, zero. formatNumber picks
    // them by index.
    for (const QString& text : splitSections(pattern_)) sections_.push_back(parseSection(text));
    compileDate();
}

// Sorts one section into prefix, integer tokens, decimal counts and suffix. "R$ #,##0.00" gives
// the prefix "R$ ", four integer placeholders of which the last is required, grouping, and two
// decimals, both required.
DisplayFormat::Section DisplayFormat::parseSection(const QString& text) {
    Section section;
    bool afterPoint = false;
    QString pendingLiteral;  // literal text after the last placeholder seen so far
    // Where a literal belongs is known only when the next placeholder or the point arrives: before
    // the first placeholder it is prefix, and between integer placeholders it becomes a token of
    // its own, holding its position among the digits.
    auto flushLiteral = [&] {
        if (pendingLiteral.isEmpty()) return;
        if (!section.hasDigits) {
            section.prefix += pendingLiteral;
        } else if (!afterPoint) {
            section.integer.push_back({false, false, pendingLiteral});
        } else {
            section.suffix += pendingLiteral;
        }
        pendingLiteral.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            const qsizetype stop = end < 0 ? text.size() : end;
            pendingLiteral += text.mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                // Literals between decimal places are kept after the number.
                section.suffix += pendingLiteral;
                pendingLiteral.clear();
                ++section.decimals;
                // The last '0' sets the count, so a '#' to its left is required as well: "0.0#"
                // has two decimals and one required, "0.#0" has two and two.
                if (c == u'0') section.requiredDecimals = section.decimals;
            } else {
                flushLiteral();
                section.integer.push_back({true, c == u'0', {}});
            }
            section.hasDigits = true;
        } else if (c == u'.') {
            // Only the first point counts; later ones are dropped and do not become literals.
            if (afterPoint) continue;
            flushLiteral();
            afterPoint = true;
            section.hasPoint = true;
            section.hasDigits = true;
        } else if (c == u',') {
            // A comma is a switch and never prints itself. Its position among the integer
            // placeholders does not matter, as groups are always of three.
            if (!afterPoint) section.grouping = true;
        } else {
            pendingLiteral += c;
        }
    }
    // Literals after the last integer placeholder (no decimal point) belong after the number.
    if (!afterPoint) {
        section.suffix = pendingLiteral;
        pendingLiteral.clear();
        while (!section.integer.empty() && !section.integer.back().placeholder) {
            section.suffix.prepend(section.integer.back().literal);
            section.integer.pop_back();
        }
    } else {
        section.suffix += pendingLiteral;
    }
    // A section of text alone keeps all of it in the suffix; formatNumber and
    // spreadsheetNumberFormat look there to tell it from an empty section.
    if (!section.hasDigits) {
        section.suffix = section.prefix + section.suffix;
        section.prefix.clear();
    }
    return section;
}

// Lays out a magnitude; the sign comes separately in negative. negativeSection says that the
// section shows the sign by its own text, so no minus is added.
QString DisplayFormat::applySection(const Section& section, bool negativeSection, double magnitude, bool negative,
                                    const QLocale& locale) const {
    Fixed fixed = roundFixed(magnitude, section.decimals);
    // Optional decimals print only when they are not zero.
    while (static_cast<int>(fixed.fraction.size()) > section.requiredDecimals && fixed.fraction.back() == '0') {
        // With "0.0#", 2.5 is rounded to "50" and trimmed to "5", while 2 stops at "0" because one
        // decimal is required.
        fixed.fraction.pop_back();
    }

    // The fewest integer digits: every placeholder from the leftmost "0" to the point.
    int minimumDigits = 0;
    int placeholders = 0;
    for (auto it = section.integer.rbegin(); it != section.integer.rend(); ++it) {
        if (!it->placeholder) continue;
        ++placeholders;
        // Counted from the right, so the leftmost "0" wins: "#,##0" asks for one digit and "0##"
        // for three. With none required, a zero integer part prints nothing.
        if (it->required) minimumDigits = placeholders;
    }
    std::string digits = fixed.integer;
    if (static_cast<int>(digits.size()) < minimumDigits) {
        digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
    }

    const QString group = locale.groupSeparator();
    QString integerText;
    // Placing starts at the units, since both the groups and the literals between placeholders are
    // anchored at the point.
    int digitIndex = static_cast<int>(digits.size());  // next digit to place, from the right
    int placed = 0;
    auto prependDigit = [&] {
        --digitIndex;
        // The separator goes in just before the 4th, 7th and later digits, so it never ends up
        // leading the number.
        if (section.grouping && placed > 0 && placed % 3 == 0) integerText.prepend(group);
        integerText.prepend(QChar(digits[static_cast<size_t>(digitIndex)]));
        ++placed;
    };
    int placeholdersLeft = placeholders;
    for (auto it = section.integer.rbegin(); it != section.integer.rend(); ++it) {
        // "##-##" prints 1234 as 12-34, but 34 as 34, since no digit is left when the dash is
        // reached.
        if (!it->placeholder) {
            // A literal between placeholders prints only when digits reach past it.
            if (digitIndex > 0 || it->required) integerText.prepend(it->literal);
            continue;
        }
        // The leftmost placeholder takes all the digits that remain, so a number longer than its
        // pattern is not cut: "0" prints 1234 in full.
        --placeholdersLeft;
        if (placeholdersLeft == 0) {
            while (digitIndex > 0) prependDigit();
        } else if (digitIndex > 0) {
            prependDigit();
        }
    }

    QString result = section.prefix;
    // Without a section of its own, the minus goes right before the digits ("R$ -1.234,50").
    if (negative && !negativeSection) result += u'-';
    result += integerText;
    // The decimal point goes away with the last optional decimal: "0.##" prints 5 as 5, without a
    // dangling point.
    if (!fixed.fraction.empty()) {
        result += locale.decimalPoint();
        result += QString::fromLatin1(fixed.fraction.data(), static_cast<qsizetype>(fixed.fraction.size()));
    }
    result += section.suffix;
    return result;
}

// The code uses '.' and ',' whatever the locale, as the format code's own notation. "R$ #,##0.00"
// becomes "R$ "#,##0.00 with the prefix in quotes. An empty pattern gives an empty code.
QString DisplayFormat::spreadsheetNumberFormat() const {
    QStringList codes;
    for (const Section& section : sections_) {
        // A section without digits or text prints with the first section's code.
        if (!section.hasDigits && section.suffix.isEmpty() && !codes.isEmpty()) {
            codes << codes.front();
            continue;
        }
        QString code = spreadsheetLiteral(section.prefix);
        if (section.hasDigits) {
            int placeholders = 0;
            int minimumDigits = 0;
            bool literals = false;
            for (auto it = section.integer.rbegin(); it != section.integer.rend(); ++it) {
                if (!it->placeholder) {
                    literals = true;
                    continue;
                }
                ++placeholders;
                if (it->required) minimumDigits = placeholders;
            }
            if (section.grouping && !literals) {
                // "#,##0": one comma between placeholders turns grouping on.
                QString digits = QString(std::max(0, 4 - minimumDigits), u'#') + QString(minimumDigits, u'0');
                digits.insert(digits.size() - 3, u',');
                code += digits;
            } else {
                bool first = true;
                for (const Section::Token& token : section.integer) {
                    if (!token.placeholder) {
                        code += spreadsheetLiteral(token.literal);
                        continue;
                    }
                    code += token.required ? u'0' : u'#';
                    if (first && section.grouping) code += u',';
                    first = false;
                }
                if (placeholders == 0) code += u'0';
            }
            if (section.decimals > 0) {
                code += u'.';
                // Required decimals come first, then optional ones, matching how applySection
                // trims from the right: two decimals with one required give "0#".
                code += QString(section.requiredDecimals, u'0');
                code += QString(section.decimals - section.requiredDecimals, u'#');
            }
        }
        code += spreadsheetLiteral(section.suffix);
        codes << code;
    }
    return codes.join(u';');
}

// The locale is asked for at each call, so a format built earlier follows a later change of the
// display locale. The other overloads without a locale do the same.
QString DisplayFormat::formatNumber(double value) const { return formatNumber(value, locale::displayLocale()); }

QString DisplayFormat::formatNumber(double value, const QLocale& locale) const {
    if (sections_.empty()) return defaultText(Value::fromNumber(value), locale);
    // Tested before any rounding, because roundFixed would turn both into zero.
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const double magnitude = std::fabs(value);
    // Zero is judged with this section's decimals, even when another section has more. With
    // "0.00", -0.004 prints as zero without a minus.
    const Section& positive = sections_[0];
    // A value that rounds to zero is neither negative nor positive.
    if (isZero(roundFixed(magnitude, positive.decimals))) {
        if (sections_.size() >= 3 && (sections_[2].hasDigits || !sections_[2].suffix.isEmpty())) {
            return applySection(sections_[2], true, 0.0, false, locale);
        }
        return applySection(positive, false, 0.0, false, locale);
    }
    if (value < 0) {
        // With "0.00;(0.00)", -5 prints in parentheses and without a minus. An empty second
        // section falls through to the first, which adds the minus.
        if (sections_.size() >= 2 && (sections_[1].hasDigits || !sections_[1].suffix.isEmpty())) {
            return applySection(sections_[1], true, magnitude, true, locale);
        }
        return applySection(positive, false, magnitude, true, locale);
    }
    return applySection(positive, false, magnitude, false, locale);
}

// Reads the whole pattern, not its sections, so a ';' is plain text in a date. Letters count in
// either case, and the length of a run picks the form: d, dd, ddd, dddd.
void DisplayFormat::compileDate() {
    using K = DateToken::Kind;
    const QString& p = pattern_;
    bool afterHour = false;
    // Neighbouring literals are joined into one token.
    auto literal = [this](const QString& text) {
        if (!dateTokens_.empty() && dateTokens_.back().kind == K::Literal) {
            dateTokens_.back().literal += text;
        } else {
            dateTokens_.push_back({K::Literal, text});
        }
    };
    auto run = [&p](qsizetype at, QChar c) {
        qsizetype n = 0;
        while (at + n < p.size() && p.at(at + n).toLower() == c) ++n;
        return n;
    };
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p.at(i).toLower();
        if (p.at(i) == u'"' || p.at(i) == u'\'') {
            const qsizetype end = p.indexOf(p.at(i), i + 1);
            const qsizetype stop = end < 0 ? p.size() : end;
            literal(p.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // Tested before the single letters, or each m in it would be read as a month.
        if (p.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
            dateTokens_.push_back({K::AmPm, {}});
            dateHasAmPm_ = true;
            i += 5;
            continue;
        }
        const qsizetype n = run(i, c);
        if (c == u'd') {
            dateTokens_.push_back({n == 1 ? K::Day : n == 2 ? K::Day2 : n == 3 ? K::DayName : K::DayNameLong, {}});
            afterHour = false;
        } else if (c == u'm') {
            // An m or mm after an hour is minutes; literals such as ':' do not end that state, but
            // the next date or time field does. In "dd/mm/yyyy hh:mm" the first mm is the month
            // and the second the minutes. Three or more are a month name even after an hour.
            if (afterHour && n <= 2) {
                dateTokens_.push_back({n == 1 ? K::Minute : K::Minute2, {}});
            } else {
                dateTokens_.push_back({n == 1   ? K::Month
                                       : n == 2 ? K::Month2
                                       : n == 3 ? K::MonthName
                                                : K::MonthNameLong,
                                       {}});
            }
            afterHour = false;
        } else if (c == u'y') {
            dateTokens_.push_back({n <= 2 ? K::Year2 : K::Year4, {}});
            afterHour = false;
        } else if (c == u'h') {
            dateTokens_.push_back({n == 1 ? K::Hour : K::Hour2, {}});
            afterHour = true;
        } else if (c == u'n') {
            dateTokens_.push_back({n == 1 ? K::Minute : K::Minute2, {}});
            afterHour = false;
        } else if (c == u's') {
            dateTokens_.push_back({n == 1 ? K::Second : K::Second2, {}});
            afterHour = false;
        } else if (c == u'z') {
            dateTokens_.push_back({n < 3 ? K::Milli : K::Milli3, {}});
            afterHour = false;
        } else {
            // Copied from the pattern itself, not from the lowered character, so the case of the
            // text is kept.
            literal(p.mid(i, n));
        }
        i += n;
    }
}

QString DisplayFormat::formatDateTime(values::DateTime value) const {
    return formatDateTime(value, locale::displayLocale());
}

// Replays the compiled tokens in order; the locale matters only for the names of days and months.
QString DisplayFormat::formatDateTime(values::DateTime value, const QLocale& locale) const {
    if (pattern_.isEmpty()) return value.toShortDateString();
    using K = DateToken::Kind;
    const QDateTime moment = value.toQDateTime();
    const QDate date = moment.date();
    const QTime time = moment.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString out;
    for (const DateToken& token : dateTokens_) {
        switch (token.kind) {
        case K::Literal: out += token.literal; break;
        case K::Day: out += QString::number(date.day()); break;
        case K::Day2: out += two(date.day()); break;
        case K::DayName: out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
        case K::DayNameLong: out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat); break;
        case K::Month: out += QString::number(date.month()); break;
        case K::Month2: out += two(date.month()); break;
        case K::MonthName: out += locale.monthName(date.month(), QLocale::ShortFormat); break;
        case K::MonthNameLong: out += locale.monthName(date.month(), QLocale::LongFormat); break;
        case K::Year2: out += two(date.year() % 100); break;
        case K::Year4: out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')); break;
        case K::Hour:
        case K::Hour2: {
            int hour = time.hour();
            // The marker may stand anywhere in the pattern, even before the hour, hence a flag set
            // while compiling. Hour 0 prints as 12, 12 as 12 and 13 as 1.
            if (dateHasAmPm_) hour = hour % 12 == 0 ? 12 : hour % 12;
            out += token.kind == K::Hour ? QString::number(hour) : two(hour);
            break;
        }
        case K::Minute: out += QString::number(time.minute()); break;
        case K::Minute2: out += two(time.minute()); break;
        case K::Second: out += QString::number(time.second()); break;
        case K::Second2: out += two(time.second()); break;
        case K::Milli: out += QString::number(time.msec()); break;
        case K::Milli3: out += QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0')); break;
        case K::AmPm: out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"); break;
        }
    }
    return out;
}

QString DisplayFormat::format(const Value& value) const { return format(value, locale::displayLocale()); }

// The kind alone decides: text passes through untouched by the pattern, null prints nothing, and a
// date under a number pattern is still read as a date.
QString DisplayFormat::format(const Value& value, const QLocale& locale) const {
    if (pattern_.isEmpty()) return defaultText(value, locale);
    switch (value.kind) {
    case Value::Kind::Null: return {};
    case Value::Kind::Number: return formatNumber(value.number, locale);
    case Value::Kind::DateTime: return formatDateTime(values::DateTime(value.number), locale);
    case Value::Kind::Text: return value.text;
    }
    return {};
}

QString DisplayFormat::defaultText(const Value& value) { return defaultText(value, locale::displayLocale()); }

QString DisplayFormat::defaultText(const Value& value, const QLocale& locale) {
    switch (value.kind) {
    case Value::Kind::Null: return {};
    case Value::Kind::Text: return value.text;
    case Value::Kind::DateTime: return values::DateTime(value.number).toShortDateString();
    case Value::Kind::Number: {
        // Fifteen significant digits hide binary residue: 0.1 + 0.2 prints as 0.3. QString::number
        // writes a '.' in any locale, so the point is replaced afterwards; no group separators are
        // added.
        QString text = QString::number(value.number, 'g', 15);
        const qsizetype point = text.indexOf(u'.');
        if (point >= 0) text.replace(point, 1, locale.decimalPoint());
        return text;
    }
    }
    return {};
}

}  // namespace vorka::report
