#pragma once

#include "search/SearchCondition.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;

namespace vorka::search {

// The search line of the dialogs that wrap a statement: column list, operator list, search box and
// the three case options, laid out in the panel given.
struct SearchLine {
    QComboBox* columns;
    QComboBox* operators;
    QLineEdit* text;
    QRadioButton* maiusculas;
    QRadioButton* minusculas;
    QRadioButton* identico;

    CaseOption caseOption() const;
};
SearchLine buildSearchLine(QWidget* panel, const QStringList& operators);

// Operator lists: the newer dialogs start with "Iniciado", the oldest wrapping one with "Contendo".
QStringList operatorsIniciadoFirst();
QStringList operatorsContendoFirst();

// A read-only grid of the ERP: row and column lines, bold clickable titles, one current row.
void setUpGrid(QTableView* grid);

// Shows or hides a button of a toolbar (the toolbar's own action for it decides).
void setToolButtonVisible(QToolButton* button, bool visible);

// Widens the columns to what the rows read so far show, none wider than a third of the grid.
void fitColumns(QTableView* grid);

// Selects a row of the grid as its current one (the first visible column), when it has that row.
void makeCurrent(QTableView* grid, int row);

}  // namespace vorka::search
