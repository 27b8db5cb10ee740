#pragma once

#include <QDialog>
#include <QVariant>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QKeyEvent;

namespace vorka::forms {
class ToolBarPanel;
}

namespace vorka::search {

class SearchQuery;

// The oldest search dialog: the caller writes its whole statement into Query, with a parameter
// named WordSearch that the dialog fills with a LIKE pattern of the upper-cased typed text, for
// example "where upper(nome) like :WordSearch escape ''" (ESCAPE '': a typed backslash is a plain
// character, as in the ERP's Oracle).
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    SearchQuery* Query;
    int ResultField = 1;
    bool WordSearch = false;

    forms::ToolBarPanel* Panel_ToolBar;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QWidget* Panel1;
    QLabel* Label1;
    QRadioButton* RadioButton1;  // Conteúdo
    QRadioButton* RadioButton2;  // Iniciado por
    QRadioButton* RadioButton3;  // Finalizado por
    QLineEdit* Word_Search;
    QPushButton* B_Pesquisa;
    QTableView* DBGrid1;
    QMenu* PopupMenu1;    // the grid's
    QAction* Pesquisar1;  // F3
    QAction* OK1;         // Enter
    QAction* Cancela1;    // Esc
    QMenu* PopupMenu2;    // the search line's
    QAction* Localizar1;  // Enter

    // Modal; the value of column ResultField of the accepted row, or Null.
    QVariant Open();
    // Column `index` (1-based) of the row accepted last; Null outside the row.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();
    // The LIKE pattern that the typed text and the chosen option give.
    QString pattern() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void acceptRow();
    void searchThenFocusGrid();
    bool keyPressed(QWidget* focused, QKeyEvent* key);

    std::vector<QVariant> Results;
    bool centred_ = false;
};

// Orders the grid's query by the clicked column: the statement text is rewritten around its first
// "where" and "order by", and a click on the column it is ordered by ascending turns it descending.
// A statement the server then rejects is put back after the message "Erro no filtro!". Any grid
// whose model is a SearchQuery can use it.
void OrdenarPorTitulo(QTableView* grid, int column);

}  // namespace vorka::search
