/*
 * Streams a query's rows into a device as CSV, a line at a time. writeCsv builds the header and
 * then a line per row in one reused buffer, fieldText turns a field into text by its type, and put
 * hands the finished line to the device. The query is read forward and left at its end; when a
 * write fails, lines already handed over stay in the device.
 */
#include "reports/estorno/CsvWriter.h"

#include "platform/db/Query.h"

#include <QDateTime>
#include <QIODevice>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace vorka::reports::estorno {

namespace {

// Empty text becomes a pair of quotes because a null field is written as nothing at all, and the
// two must stay apart.
QByteArray quoted(const QByteArray& text) {
    if (text.isEmpty()) return QByteArrayLiteral("\"\"");
    const bool needsQuotes = text.contains(',') || text.contains('"') || text.contains('\n') || text.contains('\r') ||
                             text.front() == ' ' || text.back() == ' ';
    if (!needsQuotes) return text;
    QByteArray result = "\"";
    result += QByteArray(text).replace("\"", "\"\"");
    result += '"';
    return result;
}

// Built from the day count itself, so that no time zone or daylight-saving rule moves it.
QByteArray isoDateTime(vorka::values::DateTime value) {
    // floor keeps the fraction from 0 up to 1 for days before 1899-12-30 too. 45382.5 splits into
    // 2024-03-31 and 43200000 ms, which is noon.
    const double whole = std::floor(value.days());
    auto msecs = std::llround((value.days() - whole) * 86400000.0);
    QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    // A fraction just under 1 can round to a full 86400000 ms, which QTime can't hold, so it
    // becomes midnight of the next day.
    if (msecs >= 86400000) {
        day = day.addDays(1);
        msecs = 0;
    }
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
    const QString format = time.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss");
    return (day.toString(Qt::ISODate) + u'T' + time.toString(format)).toUtf8();
}

QByteArray fieldText(const vorka::db::Field& field) {
    if (field.isNull()) return {};
    switch (field.type()) {
    case vorka::db::Field::Type::Number: return csvNumber(field.asFloat());
    case vorka::db::Field::Type::DateTime: return isoDateTime(field.asDateTime());
    case vorka::db::Field::Type::Boolean:
        return field.asBoolean() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case vorka::db::Field::Type::Bytes: return quoted(field.asBytes().toHex());
    case vorka::db::Field::Type::Text: break;
    }
    return quoted(field.asString().toUtf8());
}

void put(QIODevice& out, const QByteArray& bytes) {
    if (out.write(bytes) != bytes.size()) {
        throw std::runtime_error("Não foi possível gravar o arquivo CSV: " + out.errorString().toStdString());
    }
}

}  // namespace

QByteArray csvNumber(double value) {
    if (value == 0) return QByteArrayLiteral("0");  // also for -0
    // The longest fixed-point texts, tiny values with over 300 leading zeros, stay under 400
    // characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) throw std::runtime_error("Número fora da faixa para o CSV.");
    return QByteArray(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

void writeCsv(vorka::db::Query& query, QIODevice& out) {
    const int columns = query.fieldCount();
    QByteArray line;
    for (int column = 0; column < columns; ++column) {
        if (column > 0) line += ',';
        line += quoted(query.fieldName(column).toUtf8());
    }
    line += '\n';
    put(out, line);
    for (; !query.eof(); query.next()) {
        line.clear();
        for (int column = 0; column < columns; ++column) {
            if (column > 0) line += ',';
            line += fieldText(query.field(column));
        }
        line += '\n';
        put(out, line);
    }
}

}  // namespace vorka::reports::estorno
