/*
 * Finds a column by the first name that matches, and lets a row shorter than the header read as
 * default values.
 */
#include "platform/report/DataSource.h"

namespace vorka::report {

int DataSource::fieldIndex(const QString& name) const {
    const int count = fieldCount();
    for (int i = 0; i < count; ++i) {
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

MemoryDataSource::MemoryDataSource(QStringList names, std::vector<Row> rows)
    : names_(std::move(names)), rows_(std::move(rows)) {}

Value MemoryDataSource::value(int column) const {
    const Row& row = rows_.at(row_);
    // A negative column becomes a huge size_t, so it too gives Value().
    return static_cast<size_t>(column) < row.size() ? row[static_cast<size_t>(column)] : Value();
}

}  // namespace vorka::report
