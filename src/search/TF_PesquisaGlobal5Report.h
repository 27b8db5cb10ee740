#pragma once

#include "search/SearchCondition.h"
#include "search/SearchParts.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace vorka::forms {
class ToolBarPanel;
}

namespace vorka::search {

class SearchQuery;

// What a report window asks of the multi-selection search; the caller fills it before every Open.
struct TParametrosPesquisa {
    QString Sql;          // usable as a sub-query
    int ResultField = 1;  // among the data columns
    int DefaultField = 2;
    int DefaultOperator = 3;       // "Contendo"
    QString nomeCampoAtivo;        // upper case; empty for none
    pgStyle Style = pgWordSearch;  // carried along; the dialog does not look at it
    bool utilizaMultiplasSelecao = false;

    void reset() { *this = TParametrosPesquisa(); }
};

// The search dialog of report parameters: one or several rows ticked and returned as keys, and an
// optional filter of active and inactive rows, the inactive ones painted red.
class TF_PesquisaGlobal5Report : public QDialog, public SearchLineFields {
    Q_OBJECT
public:
    static constexpr int kGridColumns = 11;
    static const char* const kGridColumnNames[kGridColumns];

    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    SearchQuery* Query;
    QTableView* cxGrid1;
    forms::ToolBarPanel* Panel_ToolBar;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    QMenu* PopupMenu1;
    QAction* Localizar1;  // F3
    QAction* OK1;         // Enter
    QAction* Cancela1;    // Esc

    // Modal. The keys chosen, or no list when the user cancels or the statement cannot be opened.
    std::optional<QStringList> Open();

    QString Predicado(const QString& operador, const QString& valor) const { return predicado(operador, valor); }

    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DBTableView1DblClick();
    void toggleSelection(int row);
    void titleClick(int column);  // a click on a column title
    int currentRow() const;

    // The result field the grid column shows (-1 for none); the grid's column names are those above.
    int gridField(int column) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* buildStateFilter();
    void buildGrid(QVBoxLayout* layout);
    QWidget* buildMarkButtons();
    void connectHandlers();

    void FormShow();
    QStringList baseStatement() const;
    void search(bool firstSearch);
    void mark(int how);  // 1 all, 0 none, -1 the inverse
    bool keyPressed(QWidget* focused, QKeyEvent* key);
    void searchThenFocusGrid();
    // Open's steps before the showing: the panels and the base statement; the grid's columns and
    // the column list from the statement's result; the grid's columns bound to its fields.
    void openBaseStatement();
    void showResultColumns();
    void bindColumns(const QStringList& names);
    // After acceptance: the keys, as far as they have text.
    void fillResults(QStringList& list);
    void applyColumns();
    QHash<QString, QList<QVariant>> ticksMade() const;
    void restoreTicks(QHash<QString, QList<QVariant>> ticks);
    QString rowKey(int row) const;

    SearchLine line_;
    int focusFlag_ = 0;
    int selField_ = -1;
    int activeField_ = -1;
    QString orderLine_;  // the order of the last title clicked; kept by every search of one Open
    std::vector<int> dataFields_;
    std::vector<int> binding_;
    std::vector<bool> hidden_ = std::vector<bool>(kGridColumns, false);
};

}  // namespace vorka::search
