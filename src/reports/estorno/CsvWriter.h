#pragma once

#include <QByteArray>

class QIODevice;

namespace vorka::db {
class Query;
}

namespace vorka::reports::estorno {

// Writes an open query's rows as CSV, from its current row to the last: UTF-8, "\n" line ends,
// a header line with the column names as the statement returns them, numbers in the shortest
// fixed-point text that reads back to the same double ("." as decimal point, no exponent), dates
// as ISO 8601 ("2024-03-31T10:15:00"), null as an empty field and empty text as "". A field
// holding a comma, a quote, a line break or a leading or trailing blank is quoted, quotes doubled.
// Raises when the device refuses the bytes.
void writeCsv(vorka::db::Query& query, QIODevice& out);

// One value as CSV text (without quoting), for the number formatting rule above.
QByteArray csvNumber(double value);

}  // namespace vorka::reports::estorno
