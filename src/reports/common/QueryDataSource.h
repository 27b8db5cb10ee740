#pragma once

#include "platform/report/DataSource.h"

namespace vorka::db {
class Query;
}

namespace vorka::reports {

// The rows of an open query as a report reads them; close() closes the query.
class QueryDataSource : public report::DataSource {
public:
    explicit QueryDataSource(db::Query& query) : query_(query) {}

    bool eof() const override;
    void next() override;
    int fieldCount() const override;
    QString fieldName(int column) const override;
    report::Value value(int column) const override;
    void close() override;

    db::Query& query() { return query_; }

private:
    db::Query& query_;
};

}  // namespace vorka::reports
