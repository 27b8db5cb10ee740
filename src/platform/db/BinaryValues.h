#pragma once

// The server's binary form of the column types a statement's rows may come in, read to the very
// values and texts the text form gives: a number as the double the text reads to, a date or
// timestamp as the text the session's DateStyle writes. For the layer's own files.
#include <QByteArray>
#include <optional>

namespace vorka::db::binary {

using TypeOid = unsigned int;

// How the session writes dates: the "DateStyle" parameter the server reports ("ISO, DMY").
struct DateStyle {
    enum class Output { Iso, Sql, Postgres, German };
    enum class Order { Dmy, Mdy, Ymd };
    Output output = Output::Iso;
    Order order = Order::Mdy;
    static DateStyle of(const char* parameter);
};

// True for the types whose binary form is read here to exactly what their text form gives,
// whatever the session's settings: booleans, integers, numeric, texts, bytea, date and timestamp.
// Not floating point (its text follows extra_float_digits, which the server does not report) nor
// timestamptz (its text follows TimeZone), nor any other type.
bool readsExactly(TypeOid type);

// The text the server writes for the value (bytea as hex).
QByteArray text(TypeOid type, const char* data, int length, const DateStyle& style);

// A number's text read as a double, as the layer reads every number: NaN and the infinities by
// name, 0 for what does not read (a value beyond a double's range among them).
double textNumber(const char* text, const char* end);

// A number's value, the double its text reads to; nullopt for a type that is no number.
std::optional<double> number(TypeOid type, const char* data, int length);

// The parts of a date or timestamp as its text shows them (a year before Christ counted as its
// text writes it, without the sign); nullopt for infinity.
struct DateTimeParts {
    int year, month, day, hour, minute, second, microsecond;
};
std::optional<DateTimeParts> dateTimeParts(TypeOid type, const char* data, int length);

}  // namespace vorka::db::binary
