#pragma once

#include "search/SearchCondition.h"
#include "search/SearchParts.h"

#include <QDialog>
#include <QVariant>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;

namespace vorka::forms {
class ToolBarPanel;
}

namespace vorka::search {

class SearchQuery;

// What the two field search dialogs share: the wrapped statement, the grid over it, the search
// line and the gestures. TF_PesquisaGlobal5 and its older twin TF_PesquisaGlobal2 differ only in
// what their Traits say.
class FieldSearchForm : public QDialog, public SearchLineFields {
    Q_OBJECT
public:
    SearchQuery* Query;
    QTableView* DBGrid1;
    forms::ToolBarPanel* Panel_ToolBar;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QMenu* PopupMenu1;
    QAction* Localizar1;  // F3
    QAction* OK1;         // Enter
    QAction* Cancela1;    // Esc

    QString Predicado(const QString& operador, const QString& valor) const { return predicado(operador, valor); }
    CaseOption caseOption() const { return line_.caseOption(); }

    void searchClick();           // the search button, F3, Enter in the search box
    void titleClick(int column);  // a click on a column title
    void acceptRow();             // B_OK, Enter or a double click in the grid
    int currentRow() const;       // -1 without rows

protected:
    struct Traits {
        QStringList operators;
        QString searchButtonName;
        QString searchCaption;
        bool hideRowId;                 // the ROWID column is neither listed nor shown
        bool buttonFollowsText;         // the search button is enabled only while the box holds text
        bool singleRowAccepts;          // a search finding exactly one row accepts it
        bool enterInSearchLineAccepts;  // otherwise it searches, as in the search box
        bool usesFocusFlag;             // otherwise the search box takes the focus whenever it can
        QSize clientSize;
        bool centred;
    };
    FieldSearchForm(const Traits& traits, QWidget* parent);

    QVariant run(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                 const QString& orderField);
    QToolButton* searchButton_;

    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void QueryAfterOpen();
    bool keyPressed(QWidget* focused, class QKeyEvent* key);
    void searchThenFocusGrid();

    Traits traits_;
    SearchLine line_;
    int focusFlag_ = 0;
    bool centred_ = false;
};

class TF_PesquisaGlobal5 : public FieldSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    QToolButton*& B_Localiza = searchButton_;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);
};

class TF_PesquisaGlobal2 : public FieldSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    QToolButton*& B_Pesquisa = searchButton_;

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
};

}  // namespace vorka::search
