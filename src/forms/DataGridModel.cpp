#include "forms/DataGridModel.h"

#include "platform/report/DataSource.h"
#include "platform/report/DisplayFormat.h"

#include <stdexcept>

namespace vorka::forms {

DataGridModel::DataGridModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void DataGridModel::load(report::DataSource& rows) {
    std::vector<int> sourceColumns;
    for (const Column& column : columns_) {
        const int index = rows.fieldIndex(column.field);
        if (index < 0)
            throw std::runtime_error(QStringLiteral("Campo %1 não encontrado.").arg(column.field).toStdString());
        sourceColumns.push_back(index);
    }
    beginResetModel();
    rows_.clear();
    try {
        for (; !rows.eof(); rows.next()) {
            std::vector<report::Value> row;
            row.reserve(sourceColumns.size());
            for (const int index : sourceColumns) row.push_back(rows.value(index));
            rows_.push_back(std::move(row));
        }
    } catch (...) {
        rows_.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void DataGridModel::clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int DataGridModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const size_t column = static_cast<size_t>(index.column());
    if (role == Qt::DisplayRole) return report::DisplayFormat::defaultText(value(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_.at(column).alignment);
    return {};
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return columns_[static_cast<size_t>(section)].caption;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

}  // namespace vorka::forms
