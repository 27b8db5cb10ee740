#pragma once

#include "platform/db/Query.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace vorka::search {

// The dataset of a search dialog and the model of its grid. Its statement is a list of lines with
// ":name" parameters, as a query's. Opening declares a server-side cursor (WITH HOLD, so no
// transaction stays open on the shared connection between fetches) and reads the rows a page at a
// time as the grid scrolls to them, so a large table is never read whole. Values edited through
// setValue stay in the dataset's own copy of the rows and never reach the database.
class SearchQuery : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPageSize = 200;

    explicit SearchQuery(QObject* parent = nullptr, const QString& databaseName = db::kDataBase);
    ~SearchQuery() override;

    QStringList& sql() { return statement_.sql(); }
    const QStringList& sql() const { return statement_.sql(); }
    void setSql(const QStringList& lines);  // closes first
    db::Param& paramByName(const QString& name) { return statement_.paramByName(name); }
    QStringList paramNames() const { return statement_.paramNames(); }

    void open();
    // Opens the given lines in place of the current statement. When the server refuses them, the
    // dataset stays as it was: its statement, its cursor, the rows read and the values edited.
    void replaceAndOpen(const QStringList& lines);
    void close();
    bool active() const { return active_; }

    int fieldCount() const { return static_cast<int>(fieldNames_.size()); }
    QString fieldName(int field) const { return fieldNames_.value(field); }
    const QStringList& fieldNames() const { return fieldNames_; }
    int fieldIndex(const QString& name) const;  // without regard to case; -1 when absent

    // Rows read so far; reading more happens as the grid asks, or through fetchUpTo/fetchAll.
    int rowsRead() const { return static_cast<int>(rows_.size()); }
    bool allRead() const { return !active_ || exhausted_; }
    bool fetchUpTo(int count);  // true when at least `count` rows exist
    void fetchAll();
    bool isEmpty();  // no row at all (reads the first page if needed)

    QVariant value(int row, int field) const;                  // null QVariant for null; numbers as double
    QString text(int row, int field) const;                    // as the grid shows it
    void setValue(int row, int field, const QVariant& value);  // the local copy only
    bool edited(int row) const;  // a value of the row set through setValue since the opening

    // Which field each grid column shows; -1 shows nothing. Empty: one column per field.
    void setColumnBinding(const std::vector<int>& fields);
    int boundField(int column) const;
    // A grid column shown as a check box: ticked when the field's text is "1".
    void setCheckColumn(int column) { checkColumn_ = column; }
    void setTitle(int column, const QString& title);
    // The text colour of a row, when the dialog paints rows by their content.
    std::function<QVariant(int row)> rowForeground;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void opened();  // after every opening, once the first page is read

private:
    struct Row {
        std::vector<QVariant> values;
        QStringList texts;
        bool edited = false;
    };
    struct Page {
        QStringList names;
        std::vector<db::Field::Type> types;
        std::vector<Row> rows;
    };
    Page fetchPage(const QString& cursor, int size) const;
    void declare(const QString& cursor, const QStringList& lines);
    std::vector<Row> readPage(int size);
    void appendPage(int size);
    void closeCursor() noexcept;
    void closeNamed(const QString& cursor) const noexcept;
    void forget() noexcept;  // the cursor closed, no rows, no fields

    QString databaseName_;
    db::Query statement_;  // holds the lines and the parameter values; never run itself
    QString cursorName_;
    bool active_ = false;
    bool declared_ = false;
    bool exhausted_ = true;
    QStringList fieldNames_;
    std::vector<db::Field::Type> fieldTypes_;
    std::vector<Row> rows_;
    std::vector<int> binding_;
    QHash<int, QString> titles_;
    int checkColumn_ = -1;
};

}  // namespace vorka::search
