/*
 * Runs a statement through a PostgreSQL cursor and offers the rows read so far as a Qt table
 * model. open and replaceAndOpen declare the cursor and read the first page; later pages come
 * through appendPage, driven by the view's fetchMore or by fetchUpTo, fetchAll and isEmpty. A page
 * shorter than requested marks the end, and the cursor is closed at once while the rows stay in
 * memory. Grid columns reach fields through boundField, so a dialog can reorder or leave out
 * fields without touching the statement. Values changed with setValue live in the held rows and
 * are not written to the database.
 */
#include "search/SearchQuery.h"

#include "platform/ui/Platform.h"

#include <algorithm>

namespace vorka::search {

namespace {
int gCursorCount = 0;
QString nextCursorName();
}  // namespace

SearchQuery::SearchQuery(QObject* parent, const QString& databaseName)
    : QAbstractTableModel(parent),
      databaseName_(databaseName),
      statement_(databaseName),
      cursorName_(nextCursorName()) {}

// A held cursor outlives its transaction and would stay on the server until the session ends, so
// it is closed with the model.
SearchQuery::~SearchQuery() { closeCursor(); }

void SearchQuery::setSql(const QStringList& lines) {
    // The held rows belong to the former statement, so they go before the text changes; open must
    // be called to get new ones.
    close();
    statement_.sql() = lines;
}

namespace {
// Cursor names must be unique within a database session, so one counter serves every query in the
// process: vorka_pesquisa_1, then vorka_pesquisa_2. The counter has no lock, so queries are to be
// created and replaced on one thread.
QString nextCursorName() { return QStringLiteral("vorka_pesquisa_%1").arg(++gCursorCount); }
}  // namespace

void SearchQuery::declare(const QString& cursor, const QStringList& lines) {
    db::Query declaring(databaseName_);
    // WITH HOLD keeps the cursor usable after the declaring transaction ends, which later page
    // reads depend on. NO SCROLL suffices because pages are read forward only.
    declaring.addSql(QStringLiteral("DECLARE %1 NO SCROLL CURSOR WITH HOLD FOR").arg(cursor));
    for (const QString& line : lines) declaring.addSql(line);
    // Parameter values come from statement_ even when the lines are those of a replacement, so a
    // new condition keeps the values already bound.
    for (const QString& name : declaring.paramNames()) declaring.paramByName(name) = statement_.paramByName(name);
    declaring.execSql();
}

void SearchQuery::open() {
    close();
    beginResetModel();
    try {
        declare(cursorName_, statement_.sql());
        // Set before the first page is read: if that read fails, forget finds the cursor marked as
        // declared and closes it.
        declared_ = true;
        active_ = true;
        exhausted_ = false;
        rows_ = readPage(kPageSize);
    } catch (...) {
        forget();
        // The reset must be ended on the failure path too, or attached views would stay in the
        // middle of it. They then see an empty model.
        endResetModel();
        throw;
    }
    endResetModel();
    emit opened();
}

void SearchQuery::replaceAndOpen(const QStringList& lines) {
    // The new statement gets a cursor of its own and its first page is read before the current
    // cursor goes: a refusal at either step leaves nothing changed.
    const QString cursor = nextCursorName();
    Page page;
    bool declaredNew = false;
    try {
        declare(cursor, lines);
        declaredNew = true;
        page = fetchPage(cursor, kPageSize);
    } catch (...) {
        if (declaredNew) closeNamed(cursor);
        throw;
    }
    beginResetModel();
    // Must come before cursorName_ changes, because closeCursor closes the cursor of that name.
    closeCursor();
    statement_.sql() = lines;
    cursorName_ = cursor;
    declared_ = true;
    active_ = true;
    exhausted_ = false;
    // Names are taken even from a page without rows, so an empty result still shows its columns.
    fieldNames_ = page.names;
    fieldTypes_ = page.types;
    rows_ = std::move(page.rows);
    if (static_cast<int>(rows_.size()) < kPageSize) {
        exhausted_ = true;
        closeCursor();
    }
    endResetModel();
    emit opened();
}

void SearchQuery::close() {
    // An active query may have no cursor left, once all its rows are read, so both flags are
    // checked.
    if (!active_ && !declared_) return;
    beginResetModel();
    forget();
    endResetModel();
}

// Sends no model signals, so callers wrap it in a reset. Titles and column binding are kept for
// the next open.
void SearchQuery::forget() noexcept {
    closeCursor();
    active_ = false;
    exhausted_ = true;
    rows_.clear();
    fieldNames_.clear();
    fieldTypes_.clear();
}

void SearchQuery::closeCursor() noexcept {
    if (!declared_) return;
    // Cleared first, so a repeated call does not try to close the same cursor twice.
    declared_ = false;
    closeNamed(cursorName_);
}

void SearchQuery::closeNamed(const QString& cursor) const noexcept {
    try {
        db::Query closing(databaseName_);
        closing.addSql(QStringLiteral("CLOSE %1").arg(cursor));
        closing.execSql();
    } catch (...) {
        // A cursor the server no longer has (its connection gone or reset) needs no closing.
    }
}

SearchQuery::Page SearchQuery::fetchPage(const QString& cursor, int size) const {
    db::Query fetch(databaseName_);
    fetch.addSql(QStringLiteral("FETCH FORWARD %1 FROM %2").arg(size).arg(cursor));
    fetch.open();
    Page page;
    for (int c = 0; c < fetch.fieldCount(); ++c) {
        page.names << fetch.fieldName(c);
        page.types.push_back(db::Field::Type::Text);
    }
    for (; !fetch.eof(); fetch.next()) {
        Row row;
        row.values.reserve(static_cast<size_t>(fetch.fieldCount()));
        for (int c = 0; c < fetch.fieldCount(); ++c) {
            const db::Field field = fetch.field(c);
            // Set again for each row, so the last row of the page decides; a page without rows
            // leaves Text.
            page.types[static_cast<size_t>(c)] = field.type();
            row.values.push_back(field.value());
            row.texts << (field.type() == db::Field::Type::Bytes && !field.isNull() ? QStringLiteral("(binário)")
                                                                                    : field.asString());
        }
        page.rows.push_back(std::move(row));
    }
    return page;
}

std::vector<SearchQuery::Row> SearchQuery::readPage(int size) {
    Page page = fetchPage(cursorName_, size);
    if (fieldNames_.isEmpty()) {
        fieldNames_ = page.names;
        fieldTypes_ = page.types;
    } else if (!page.rows.empty()) {
        fieldTypes_ = page.types;
    }
    // A result of exactly one full page is not recognised as finished until the next read returns
    // no rows.
    if (static_cast<int>(page.rows.size()) < size) {
        exhausted_ = true;
        closeCursor();  // every row is held now: the server can let the cursor go
    }
    return std::move(page.rows);
}

void SearchQuery::appendPage(int size) {
    // The page is read before the insertion is announced, so a failing read leaves the model
    // consistent.
    std::vector<Row> page = readPage(size);
    if (page.empty()) return;
    const int before = rowsRead();
    // Qt expects the first and last new row, both inclusive: 50 rows added to 100 are announced as
    // 100 to 149. An empty page has no such range, hence the return above.
    beginInsertRows({}, before, before + static_cast<int>(page.size()) - 1);
    for (Row& row : page) rows_.push_back(std::move(row));
    endInsertRows();
}

// Case is ignored, the first of several equal names wins, and -1 means there is none.
int SearchQuery::fieldIndex(const QString& name) const {
    for (int i = 0; i < fieldNames_.size(); ++i) {
        if (fieldNames_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// Reads at least a whole page at a time, and returns false when the result ends before count rows.
bool SearchQuery::fetchUpTo(int count) {
    while (rowsRead() < count && !allRead()) appendPage(std::max(kPageSize, count - rowsRead()));
    return rowsRead() >= count;
}

void SearchQuery::fetchAll() {
    while (!allRead()) fetchUpTo(rowsRead() + kPageSize * 50);
}

// May go to the server: it reads a page if no row is held yet.
bool SearchQuery::isEmpty() { return !fetchUpTo(1); }

QVariant SearchQuery::value(int row, int field) const {
    if (row < 0 || row >= rowsRead() || field < 0 || field >= fieldCount()) return {};
    return rows_[static_cast<size_t>(row)].values[static_cast<size_t>(field)];
}

QString SearchQuery::text(int row, int field) const {
    if (row < 0 || row >= rowsRead() || field < 0 || field >= fieldCount()) return {};
    return rows_[static_cast<size_t>(row)].texts.value(field);
}

void SearchQuery::setValue(int row, int field, const QVariant& value) {
    if (row < 0 || row >= rowsRead() || field < 0 || field >= fieldCount()) return;
    Row& target = rows_[static_cast<size_t>(row)];
    target.edited = true;
    target.values[static_cast<size_t>(field)] = value;
    if (value.isNull()) {
        target.texts[field].clear();
    } else if (value.typeId() == QMetaType::Double) {
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
        target.texts[field] = QString::number(value.toDouble(), 'g', 15);
    } else {
        target.texts[field] = value.toString();
    }
    // A field may be bound to several columns or to none, so each column is checked.
    for (int c = 0; c < columnCount(); ++c) {
        if (boundField(c) == field) emit dataChanged(index(row, c), index(row, c));
    }
}

bool SearchQuery::edited(int row) const {
    return row >= 0 && row < rowsRead() && rows_[static_cast<size_t>(row)].edited;
}

void SearchQuery::setColumnBinding(const std::vector<int>& fields) {
    beginResetModel();
    binding_ = fields;
    endResetModel();
}

int SearchQuery::boundField(int column) const {
    if (binding_.empty()) return column >= 0 && column < fieldCount() ? column : -1;
    if (column < 0 || column >= static_cast<int>(binding_.size())) return -1;
    const int field = binding_[static_cast<size_t>(column)];
    // The binding outlives a change of statement, so an entry may point past the fields of the
    // current one; such a column shows nothing.
    return field < fieldCount() ? field : -1;
}

void SearchQuery::setTitle(int column, const QString& title) {
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int SearchQuery::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowsRead(); }

int SearchQuery::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return binding_.empty() ? fieldCount() : static_cast<int>(binding_.size());
}

QVariant SearchQuery::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int field = boundField(index.column());
    // Returns before the general roles, so the check column shows a box without the text behind
    // it. Only the exact text 1 counts as checked.
    if (index.column() == checkColumn_) {
        if (role == Qt::CheckStateRole)
            return text(index.row(), field) == QStringLiteral("1") ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole) return Qt::AlignCenter;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: return field < 0 ? QVariant() : QVariant(text(index.row(), field));
    case Qt::ForegroundRole: return rowForeground ? rowForeground(index.row()) : QVariant();
    case Qt::TextAlignmentRole:
        // Besides the look of the grid, fitColumns relies on this alignment to keep numeric
        // columns from taking the spare room.
        if (field >= 0 && fieldTypes_[static_cast<size_t>(field)] == db::Field::Type::Number)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant SearchQuery::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};  // the row header is the record indicator, without numbers
    if (role != Qt::DisplayRole) return {};
    if (titles_.contains(section)) return titles_.value(section);
    return fieldName(boundField(section));
}

Qt::ItemFlags SearchQuery::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // read-only: the dialogs change values themselves
}

bool SearchQuery::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !allRead(); }

void SearchQuery::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || allRead()) return;
    // The grid asks from inside its own event handling: nothing may escape into the event loop.
    ui::runGuarded(this, [this] { appendPage(kPageSize); });
}

}  // namespace vorka::search
