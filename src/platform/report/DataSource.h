#pragma once

#include "platform/report/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vorka::report {

// The rows a report walks, from the current one to the end. Columns are found by name without
// regard to case. The report reads each row once, moving on as it goes, so a band's hook must ask
// the report (Report::fieldValue) for the row being printed, not the source.
class DataSource {
public:
    virtual ~DataSource() = default;

    virtual bool eof() const = 0;
    virtual void next() = 0;
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int column) const = 0;
    virtual Value value(int column) const = 0;
    // Called when a report that closes its source has walked it.
    virtual void close() {}

    int fieldIndex(const QString& name) const;  // -1 when there is no such column
};

// Rows held in memory.
class MemoryDataSource : public DataSource {
public:
    using Row = std::vector<Value>;
    MemoryDataSource(QStringList names, std::vector<Row> rows);

    bool eof() const override { return row_ >= rows_.size(); }
    void next() override { ++row_; }
    int fieldCount() const override { return static_cast<int>(names_.size()); }
    QString fieldName(int column) const override { return names_.at(column); }
    Value value(int column) const override;
    void close() override { closed_ = true; }

    void first() {
        row_ = 0;
        closed_ = false;
    }
    bool closed() const { return closed_; }
    void append(Row row) { rows_.push_back(std::move(row)); }

private:
    QStringList names_;
    std::vector<Row> rows_;
    size_t row_ = 0;
    bool closed_ = false;
};

}  // namespace vorka::report
