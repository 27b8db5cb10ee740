/*
 * Lets a report read a database query row by row, passing each call straight to the query and
 * keeping no copy of the row. An inactive query reads as already at its end and without columns.
 */
#include "reports/common/QueryDataSource.h"

#include "platform/db/Query.h"

namespace vorka::reports {

using report::Value;

bool QueryDataSource::eof() const { return !query_.active() || query_.eof(); }
void QueryDataSource::next() { query_.next(); }
int QueryDataSource::fieldCount() const { return query_.active() ? query_.fieldCount() : 0; }
QString QueryDataSource::fieldName(int column) const { return query_.fieldName(column); }

Value QueryDataSource::value(int column) const {
    const db::Field field = query_.field(column);
    if (field.isNull()) return Value::null();
    // Booleans become the numbers 1 and 0, while bytes leave the switch with the texts and are
    // read as a string.
    switch (field.type()) {
    case db::Field::Type::Number: return Value::fromNumber(field.asFloat());
    case db::Field::Type::DateTime: return Value::fromDateTime(field.asDateTime());
    case db::Field::Type::Boolean: return Value::fromNumber(field.asBoolean() ? 1.0 : 0.0);
    case db::Field::Type::Text:
    case db::Field::Type::Bytes: break;
    }
    return Value::fromText(field.asString());
}

void QueryDataSource::close() { query_.close(); }

}  // namespace vorka::reports
