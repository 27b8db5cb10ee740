#pragma once

#include "search/SearchCondition.h"

#include <QSize>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QDialog;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QObject;
class QRadioButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace vorka::forms {
class ToolBarPanel;
}

namespace vorka::search {

class SearchQuery;

// The search dialogs' frame: a caption with the system menu and the close button, nothing more.
inline constexpr Qt::WindowFlags kSearchDialogFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
// The parent of a search dialog: the one given, or the library's owner window.
QWidget* dialogParent(QWidget* parent);

// The shell of a search dialog: caption "Pesquisa ", the ERP's font, the size given and the toolbar
// panel across the top with the speed buttons B_OK and B_Cancela, given to the dialog's fields.
// Returns the window's layout, holding the panel alone: what is added under it takes the rest.
QVBoxLayout* buildDialogShell(QDialog* dialog, QSize size, forms::ToolBarPanel*& toolBarPanel, QToolButton*& ok,
                              QToolButton*& cancel);

// The grid's popup menu: the search entry (F3), OK (Enter) and Cancela (Esc), opened by a right
// click in the grid. The keys reach the entries through the window's key preview, which knows
// which control has the focus; the shortcuts are only shown in the menu. The menu (PopupMenu1) and
// its entries (the search entry named as given, OK1, Cancela1) go to the dialog's fields.
void buildGridMenu(QDialog* dialog, QTableView* grid, const QString& searchName, const QString& searchCaption,
                   QMenu*& menu, QAction*& search, QAction*& ok, QAction*& cancel);

// The grid of the query's rows (see setUpGrid), named as given, taking the rest of the layout.
QTableView* addResultGrid(QDialog* dialog, QVBoxLayout* layout, const QString& name, SearchQuery* query);

// Runs the search as an event handler of the sender, then gives the grid the focus: a search that
// ends the action (an error, or a silent abort) leaves the focus where it was.
void searchThenFocus(QObject* sender, QWidget* grid, const std::function<void()>& search);

// Esc and F3 without modifiers, wherever the focus is: Esc triggers the cancel entry, F3 the search
// entry while it is enabled. Says whether the key was one of them.
bool escapeOrF3(const QKeyEvent* key, QAction* cancel, QAction* search);
// Enter (see forms::isEnterCharacter): in the search box, and anywhere in the search line when one
// is given, it runs searchThenFocusGrid; anywhere else it triggers the OK entry. Says whether the
// key was Enter.
bool enterSearchesOrAccepts(const QKeyEvent* key, QWidget* focused, QLineEdit* box, QWidget* searchLine, QAction* ok,
                            const std::function<void()>& searchThenFocusGrid);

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

// The search line's panel and controls under the names the dialogs that have one give them.
struct SearchLineFields {
    QWidget* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    // Panel1, a child of the dialog holding the search line, added to the layout; fills the fields.
    SearchLine addSearchLine(QDialog* dialog, QVBoxLayout* layout, const QStringList& operators);
};

// Operator lists: the newer dialogs start with "Iniciado", the oldest wrapping one with "Contendo".
QStringList operatorsIniciadoFirst();
QStringList operatorsContendoFirst();

// A read-only grid of the ERP: row and column lines, bold clickable titles, one current row.
void setUpGrid(QTableView* grid);

// Shows or hides a button of a toolbar (the toolbar's own action for it decides).
void setToolButtonVisible(QToolButton* button, bool visible);

// Sizes the shown columns to what the rows read so far and their titles need, within the grid: the
// widest text column takes the room left over. When the grid is too narrow, titles wider than their
// values give way first, then the widest columns down to a common width, so short codes stay whole.
// Columns in Fixed mode keep their width. setUpGrid has the grid fitted again as it changes size.
void fitColumns(QTableView* grid);

// Selects a row of the grid as its current one (the first visible column), when it has that row.
void makeCurrent(QTableView* grid, int row);

}  // namespace vorka::search
