/*
 * Converts column values from the server's big-endian binary form into the text, the double or the
 * calendar parts that the text form would give. text() and number() choose by type OID; numerics
 * go through numericOf, and dates and timestamps through momentOf, so each layout is decoded in
 * one place. readsExactly() should be asked before a column is taken in binary, because text()
 * passes the bytes of an unlisted type through unchanged. No state is kept between calls, and the
 * value's bytes have to stay valid only during the call.
 */
#include "platform/db/BinaryValues.h"

#include <QtEndian>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vorka::db::binary {
namespace {

// PostgreSQL's fixed numbers for its built-in types. A type added here needs a place in
// readsExactly() and, unless its binary form is already its text, a case in text().
constexpr TypeOid kBoolOid = 16;
constexpr TypeOid kByteaOid = 17;
constexpr TypeOid kNameOid = 19;
constexpr TypeOid kInt8Oid = 20;
constexpr TypeOid kInt2Oid = 21;
constexpr TypeOid kInt4Oid = 23;
constexpr TypeOid kTextOid = 25;
constexpr TypeOid kOidOid = 26;
constexpr TypeOid kBpcharOid = 1042;
constexpr TypeOid kVarcharOid = 1043;
constexpr TypeOid kDateOid = 1082;
constexpr TypeOid kTimestampOid = 1114;
constexpr TypeOid kNumericOid = 1700;

constexpr int kEpochJulianDay = 2451545;  // 2000-01-01, where the server counts dates from
constexpr std::int64_t kMicrosecondsPerDay = 86400000000LL;

// qFromBigEndian accepts an unaligned pointer, so a field can be read at any offset, but the
// caller must already know that sizeof(T) bytes are there.
template <typename T>
T bigEndian(const char* data) {
    return qFromBigEndian<T>(data);
}

// ---- numeric: a sign, a weight and base-10000 digits, with the scale its text is written to ----

constexpr std::uint16_t kNumericNegative = 0x4000;
// These marks share the field with the ordinary sign, so they have to be tested before the digits
// mean anything.
constexpr std::uint16_t kNumericNaN = 0xC000;
constexpr std::uint16_t kNumericInfinity = 0xD000;
constexpr std::uint16_t kNumericMinusInfinity = 0xF000;

// The value is the sum of digit(i) * 10000^(weight - i). For example 12345.67 has weight 1, the
// groups 1, 2345 and 6700, and dscale 2.
struct Numeric {
    int ndigits = 0;
    int weight = 0;
    std::uint16_t sign = 0;
    int dscale = 0;
    // Points into the caller's buffer, so a Numeric must not outlive the row data.
    const char* digits = nullptr;
    // Groups outside the stored ones read as 0, because the server leaves out trailing zero
    // groups: 10000 comes as the single group 1 with weight 1, and digit(1) supplies the 0000.
    int digit(int i) const {
        return i >= 0 && i < ndigits ? bigEndian<std::int16_t>(digits + 2 * static_cast<std::ptrdiff_t>(i)) : 0;
    }
};

Numeric numericOf(const char* data, int length) {
    Numeric n;
    // Too short for the 8-byte header: the defaults stand, which read as 0 both as text and as a
    // number.
    if (length < 8) return n;
    n.ndigits = bigEndian<std::int16_t>(data);
    n.weight = bigEndian<std::int16_t>(data + 2);
    n.sign = bigEndian<std::uint16_t>(data + 4);
    n.dscale = bigEndian<std::int16_t>(data + 6);
    // Bounds the announced count by the groups that the length really holds, so digit() stays
    // inside the value; a negative count becomes 0.
    n.ndigits = std::max(0, std::min(n.ndigits, (length - 8) / 2));
    n.digits = data + 8;
    return n;
}

// Writes one base-10000 group: 45 gives 0045 with leading zeros and 45 without. The scan stops
// before the last digit, so a group of 0 still writes one 0.
void appendDigits(QByteArray& out, int group, bool leadingZeros) {
    char four[4] = {static_cast<char>('0' + group / 1000), static_cast<char>('0' + group / 100 % 10),
                    static_cast<char>('0' + group / 10 % 10), static_cast<char>('0' + group % 10)};
    int from = 0;
    if (!leadingZeros) {
        while (from < 3 && four[from] == '0') ++from;
    }
    out.append(four + from, 4 - from);
}

// As the server's numeric output writes it.
QByteArray numericText(const Numeric& n) {
    if (n.sign == kNumericNaN) return QByteArrayLiteral("NaN");
    if (n.sign == kNumericInfinity) return QByteArrayLiteral("Infinity");
    if (n.sign == kNumericMinusInfinity) return QByteArrayLiteral("-Infinity");
    QByteArray out;
    out.reserve(std::max(n.weight + 1, 1) * 4 + n.dscale + 3);
    if (n.sign == kNumericNegative) out.append('-');
    int d = 0;
    if (n.weight < 0) {
        // Starting at weight + 1 brings in the zero groups right after the point: 0.00001234 has
        // weight -2, so d starts at -1 and gives 0000 before the stored group 1234.
        d = n.weight + 1;
        out.append('0');
    } else {
        // Only the first group drops its leading zeros; the groups 1 and 45 have to make 10045,
        // not 145.
        for (; d <= n.weight; ++d) appendDigits(out, n.digit(d), d > 0);
    }
    if (n.dscale > 0) {
        out.append('.');
        // The loop writes whole groups of four and truncate() then cuts to the scale: with dscale
        // 2 the group 6700 goes in as .6700 and ends as .67.
        const qsizetype end = out.size() + n.dscale;
        for (int i = 0; i < n.dscale; ++d, i += 4) appendDigits(out, n.digit(d), true);
        out.truncate(end);
    }
    return out;
}

// Exact when the digits make an integer below 2^53 and the power of ten is one a double holds:
// one rounding, as a correct reading of the text makes. Anything else is read from its text.
double numericValue(const Numeric& n) {
    if (n.sign == kNumericNaN) return std::nan("");
    if (n.sign == kNumericInfinity) return HUGE_VAL;
    if (n.sign == kNumericMinusInfinity) return -HUGE_VAL;
    // With no groups the mantissa would be 0, and the loop below that strips factors of ten would
    // never end.
    if (n.ndigits == 0) return 0.0;
    // Four groups stay below 10^16, so the mantissa cannot overflow 64 bits.
    if (n.ndigits <= 4) {
        std::uint64_t mantissa = 0;
        for (int i = 0; i < n.ndigits; ++i) mantissa = mantissa * 10000 + static_cast<std::uint64_t>(n.digit(i));
        // The power of ten of the last group: 12345.67 makes the mantissa 123456700 and the
        // exponent 4 * (1 - 3 + 1) = -4.
        int exponent = 4 * (n.weight - n.ndigits + 1);
        // Stripping zeros brings more values within the exact limits: 123456700 with -4 becomes
        // 1234567 with -2.
        while (mantissa % 10 == 0) {
            mantissa /= 10;
            ++exponent;
        }
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (mantissa <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
            const auto m = static_cast<double>(mantissa);
            // Divides for a negative exponent because 10^-2 has no exact double while 10^2 has;
            // 1234567 / 100 is then rounded once.
            const double value = exponent < 0 ? m / kPowers[-exponent] : m * kPowers[exponent];
            return n.sign == kNumericNegative ? -value : value;
        }
    }
    // Reached with five or more groups, a mantissa above 2^53 or a power beyond 22 either way.
    const QByteArray written = numericText(n);
    return textNumber(written.constData(), written.constData() + written.size());
}

// ---- dates and timestamps ----------------------------------------------------------------------

struct Calendar {
    int year, month, day;  // the year astronomical: 0 is 1 BC
};

// The server's own conversion of a Julian day to its date.
Calendar calendarOf(int julianDay) {
    unsigned int julian = static_cast<unsigned int>(julianDay) + 32044;
    // 146097 days make 400 Gregorian years and 1461 make four Julian ones. For 2000-01-01 julian
    // is 2483589 here, quad 16 and extra / 146097 is 3, so julian becomes 2483700: exactly 1700
    // spans of 1461 days, which leads to y = 6800 and the year 2000.
    unsigned int quad = julian / 146097;
    const unsigned int extra = (julian - quad * 146097) * 4 + 3;
    julian += 60 + quad * 3 + extra / 146097;
    quad = julian / 1461;
    julian -= quad * 1461;
    int y = static_cast<int>(julian * 4 / 1461);
    // Shifts the day within the year so that one linear formula gives month and day. In the same
    // example julian becomes 429 and quad 14, hence month (14 + 10) % 12 + 1 = 1 and day 429 - 428
    // = 1.
    julian = ((y != 0) ? ((julian + 305) % 365) : ((julian + 306) % 366)) + 123;
    y += static_cast<int>(quad * 4);
    quad = julian * 2141 / 65536;
    return {y - 4800, static_cast<int>((quad + 10) % 12 + 1), static_cast<int>(julian - 7834 * quad / 256)};
}

struct Moment {
    Calendar date;
    // Kept beside the date because the Postgres timestamp style works out the weekday from it.
    int julianDay;
    std::int64_t microseconds;  // of the day
};

// The smallest and largest integers stand for -infinity and infinity. They give nullopt, and so
// does a wrong type or length, so the result alone does not tell these cases apart.
std::optional<Moment> momentOf(TypeOid type, const char* data, int length) {
    if (type == kDateOid && length == 4) {
        const auto days = bigEndian<std::int32_t>(data);
        if (days == std::numeric_limits<std::int32_t>::min() || days == std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        const int julianDay = days + kEpochJulianDay;
        return Moment{calendarOf(julianDay), julianDay, 0};
    }
    if (type == kTimestampOid && length == 8) {
        const auto value = bigEndian<std::int64_t>(data);
        if (value == std::numeric_limits<std::int64_t>::min() || value == std::numeric_limits<std::int64_t>::max()) {
            return std::nullopt;
        }
        std::int64_t days = value / kMicrosecondsPerDay;
        std::int64_t time = value - days * kMicrosecondsPerDay;
        // Division truncates toward zero, so a moment before 2000 leaves a negative time: -1 gives
        // day 0 and time -1, corrected to day -1 and 86399999999, which is 1999-12-31
        // 23:59:59.999999.
        if (time < 0) {
            time += kMicrosecondsPerDay;
            days -= 1;
        }
        const int julianDay = static_cast<int>(days) + kEpochJulianDay;
        return Moment{calendarOf(julianDay), julianDay, time};
    }
    return std::nullopt;
}

// Width is a minimum: the year 12026 with width 4 keeps its five digits. The zeros go in ahead of
// the number, so the value must not be negative.
void appendPadded(QByteArray& out, long long value, int width) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (auto n = end - buffer; n < width; ++n) out.append('0');
    out.append(buffer, end - buffer);
}

// As the server's date and timestamp output write them under the session's DateStyle.
QByteArray dateTimeText(TypeOid type, const Moment& m, const DateStyle& style) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const bool withTime = type == kTimestampOid;
    const bool dayFirst = style.order == DateStyle::Order::Dmy;
    // Turns the astronomical year into the one written: 0 becomes 1 and -43 becomes 44, with the
    // era appended at the very end.
    const int year = m.date.year > 0 ? m.date.year : 1 - m.date.year;
    QByteArray out;
    out.reserve(32);
    // Only Dmy puts the day first; Ymd is written month first, like Mdy. The ISO and German
    // layouts do not look at the order.
    auto dayMonth = [&](char separator) {
        appendPadded(out, dayFirst ? m.date.day : m.date.month, 2);
        out.append(separator);
        appendPadded(out, dayFirst ? m.date.month : m.date.day, 2);
    };
    auto clock = [&] {
        const std::int64_t seconds = m.microseconds / 1000000;
        appendPadded(out, seconds / 3600, 2);
        out.append(':');
        appendPadded(out, seconds / 60 % 60, 2);
        out.append(':');
        appendPadded(out, seconds % 60, 2);
        // Drops trailing zeros while digits counts the places left: 50000 microseconds shrink to 5
        // with digits 2, written as .05. A whole second gets no point.
        if (std::int64_t fraction = m.microseconds % 1000000; fraction != 0) {
            int digits = 6;
            while (fraction % 10 == 0) {
                fraction /= 10;
                --digits;
            }
            out.append('.');
            appendPadded(out, fraction, digits);
        }
    };
    switch (style.output) {
    case DateStyle::Output::Iso:
        appendPadded(out, year, 4);
        out.append('-');
        appendPadded(out, m.date.month, 2);
        out.append('-');
        appendPadded(out, m.date.day, 2);
        if (withTime) {
            out.append(' ');
            clock();
        }
        break;
    case DateStyle::Output::Sql:
        dayMonth('/');
        out.append('/');
        appendPadded(out, year, 4);
        if (withTime) {
            out.append(' ');
            clock();
        }
        break;
    case DateStyle::Output::German:
        appendPadded(out, m.date.day, 2);
        out.append('.');
        appendPadded(out, m.date.month, 2);
        out.append('.');
        appendPadded(out, year, 4);
        if (withTime) {
            out.append(' ');
            clock();
        }
        break;
    case DateStyle::Output::Postgres:
        // In this style a bare date is all numbers; only a timestamp carries the weekday and month
        // names, with the year after the clock.
        if (!withTime) {
            dayMonth('-');
            out.append('-');
            appendPadded(out, year, 4);
            break;
        }
        // Day 2451545, 2000-01-01, gives (2451545 + 1) % 7 = 6, Sat. The second + 7 keeps the
        // index in range for a negative day number.
        out.append(kDays[((m.julianDay + 1) % 7 + 7) % 7]);
        out.append(' ');
        if (dayFirst) {
            appendPadded(out, m.date.day, 2);
            out.append(' ').append(kMonths[m.date.month - 1]);
        } else {
            out.append(kMonths[m.date.month - 1]).append(' ');
            appendPadded(out, m.date.day, 2);
        }
        out.append(' ');
        clock();
        out.append(' ');
        appendPadded(out, year, 4);
        break;
    }
    if (m.date.year <= 0) out.append(" BC");
    return out;
}

}  // namespace

// Whatever is not recognised keeps its default, so a null parameter gives Iso with Mdy, and "ISO,
// DMY" changes only the order.
DateStyle DateStyle::of(const char* parameter) {
    DateStyle style;
    const QByteArray text = parameter ? QByteArray(parameter) : QByteArray();
    if (text.startsWith("SQL")) style.output = Output::Sql;
    else if (text.startsWith("Postgres")) style.output = Output::Postgres;
    else if (text.startsWith("German")) style.output = Output::German;
    if (text.contains("DMY")) style.order = Order::Dmy;
    else if (text.contains("YMD")) style.order = Order::Ymd;
    return style;
}

double textNumber(const char* text, const char* end) {
    double result = 0.0;
    // from_chars ignores the locale and stops at end, so the text needs no terminator. A value out
    // of range, such as 1e999, reports an error and falls through to 0.
    if (std::from_chars(text, end, result).ec == std::errc()) return result;
    const std::size_t length = static_cast<std::size_t>(end - text);
    auto is = [text, length](const char* word) {
        return length == std::strlen(word) && std::memcmp(text, word, length) == 0;
    };
    if (is("NaN")) return std::nan("");
    if (is("Infinity")) return HUGE_VAL;
    if (is("-Infinity")) return -HUGE_VAL;
    return 0.0;
}

bool readsExactly(TypeOid type) {
    switch (type) {
    case kBoolOid:
    case kByteaOid:
    case kNameOid:
    case kInt8Oid:
    case kInt2Oid:
    case kInt4Oid:
    case kTextOid:
    case kOidOid:
    case kBpcharOid:
    case kVarcharOid:
    case kDateOid:
    case kTimestampOid:
    case kNumericOid: return true;
    default: return false;
    }
}

// An integer of unexpected length gives an empty text instead of reading past its bytes.
QByteArray text(TypeOid type, const char* data, int length, const DateStyle& style) {
    switch (type) {
    case kBoolOid: return length > 0 && data[0] ? QByteArrayLiteral("t") : QByteArrayLiteral("f");
    case kInt2Oid: return length == 2 ? QByteArray::number(bigEndian<std::int16_t>(data)) : QByteArray();
    case kInt4Oid: return length == 4 ? QByteArray::number(bigEndian<std::int32_t>(data)) : QByteArray();
    case kInt8Oid:
        return length == 8 ? QByteArray::number(static_cast<qlonglong>(bigEndian<std::int64_t>(data))) : QByteArray();
    case kOidOid: return length == 4 ? QByteArray::number(bigEndian<std::uint32_t>(data)) : QByteArray();
    // fromRawData only wraps the caller's bytes; toHex() makes the copy, so the result does not
    // depend on data afterwards.
    case kByteaOid: return "\\x" + QByteArray::fromRawData(data, length).toHex();
    case kNumericOid: return numericText(numericOf(data, length));
    case kDateOid:
    case kTimestampOid: {
        if (const auto moment = momentOf(type, data, length)) return dateTimeText(type, *moment, style);
        // The integer for -infinity is the smallest there is and the one for infinity the largest,
        // so the sign is enough to choose.
        const bool past = length == 4 ? bigEndian<std::int32_t>(data) < 0 : bigEndian<std::int64_t>(data) < 0;
        return past ? QByteArrayLiteral("-infinity") : QByteArrayLiteral("infinity");
    }
    default: return QByteArray(data, length);
    }
}

// A wrong length gives 0.0, not nullopt: nullopt is kept for types that are no number, so a caller
// can fall back on another reading.
std::optional<double> number(TypeOid type, const char* data, int length) {
    switch (type) {
    case kInt2Oid: return length == 2 ? bigEndian<std::int16_t>(data) : 0.0;
    case kInt4Oid: return length == 4 ? bigEndian<std::int32_t>(data) : 0.0;
    // Above 2^53 the cast rounds to a nearby double, as reading the integer's text would.
    case kInt8Oid: return length == 8 ? static_cast<double>(bigEndian<std::int64_t>(data)) : 0.0;
    case kOidOid: return length == 4 ? bigEndian<std::uint32_t>(data) : 0.0;
    case kNumericOid: return numericValue(numericOf(data, length));
    default: return std::nullopt;
    }
}

std::optional<DateTimeParts> dateTimeParts(TypeOid type, const char* data, int length) {
    const auto moment = momentOf(type, data, length);
    if (!moment) return std::nullopt;
    const std::int64_t seconds = moment->microseconds / 1000000;
    return DateTimeParts{moment->date.year > 0 ? moment->date.year : 1 - moment->date.year,
                         moment->date.month,
                         moment->date.day,
                         static_cast<int>(seconds / 3600),
                         static_cast<int>(seconds / 60 % 60),
                         static_cast<int>(seconds % 60),
                         static_cast<int>(moment->microseconds % 1000000)};
}

}  // namespace vorka::db::binary
