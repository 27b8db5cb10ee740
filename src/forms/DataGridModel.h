#pragma once

#include "platform/report/Value.h"

#include <QAbstractTableModel>
#include <QString>
#include <vector>

namespace vorka::report {
class DataSource;
}

namespace vorka::forms {

// The rows of a data source as a grid shows them: the columns chosen by field name, each row read
// once when loaded, values in their default text (numbers in their shortest form, dates in the short
// date format), titles centred.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit DataGridModel(std::vector<Column> columns, QObject* parent = nullptr);

    // Takes the rows from the source's current one to its end; a column the source lacks raises.
    void load(report::DataSource& rows);
    void clear();

    const report::Value& value(int row, int column) const {
        return rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Column> columns_;
    std::vector<std::vector<report::Value>> rows_;
};

}  // namespace vorka::forms
