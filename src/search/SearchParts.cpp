#include "search/SearchParts.h"

#include "forms/FormParts.h"
#include "platform/locale/DisplayLocale.h"
#include "platform/ui/Platform.h"
#include "search/SearchQuery.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QAction>
#include <QVBoxLayout>
#include <algorithm>

namespace vorka::search {

using ui::named;

QWidget* dialogParent(QWidget* parent) { return parent ? parent : ui::ownerWindow(); }

QVBoxLayout* buildDialogShell(QDialog* dialog, QSize size, forms::ToolBarPanel*& toolBarPanel, QToolButton*& ok,
                              QToolButton*& cancel) {
    dialog->setWindowTitle(QStringLiteral("Pesquisa "));
    dialog->setFont(forms::msSansSerif8());
    dialog->setLocale(locale::displayLocale());
    dialog->resize(size);

    toolBarPanel = forms::addToolBarPanel(dialog);
    auto* layout = static_cast<QVBoxLayout*>(dialog->layout());
    // The toolbar panel comes with a stretch under it: the dialog's own parts take that room.
    delete layout->takeAt(layout->count() - 1);
    QToolBar* bar = toolBarPanel->toolBar();
    ok = forms::speedButton(bar, QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Confirmar"), 0);
    cancel = forms::speedButton(bar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                QStringLiteral("Cancelar"), 0);
    return layout;
}

void buildGridMenu(QDialog* dialog, QTableView* grid, const QString& searchName, const QString& searchCaption,
                   QMenu*& menu, QAction*& search, QAction*& ok, QAction*& cancel) {
    menu = named(new QMenu(dialog), QStringLiteral("PopupMenu1"));
    search = named(menu->addAction(searchCaption), searchName);
    search->setShortcut(QKeySequence(Qt::Key_F3));
    ok = named(menu->addAction(QStringLiteral("OK")), QStringLiteral("OK1"));
    ok->setShortcut(QKeySequence(Qt::Key_Return));
    cancel = named(menu->addAction(QStringLiteral("Cancela")), QStringLiteral("Cancela1"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* action : menu->actions()) action->setShortcutContext(Qt::WidgetShortcut);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, dialog,
                     [grid, popup = menu](const QPoint& at) { popup->popup(grid->viewport()->mapToGlobal(at)); });
}

QTableView* addResultGrid(QDialog* dialog, QVBoxLayout* layout, const QString& name, SearchQuery* query) {
    auto* grid = named(new QTableView(dialog), name);
    setUpGrid(grid);
    grid->setModel(query);
    layout->addWidget(grid, 1);
    return grid;
}

void searchThenFocus(QObject* sender, QWidget* grid, const std::function<void()>& search) {
    ui::runGuarded(sender, [&] {
        search();
        grid->setFocus();
    });
}

bool escapeOrF3(const QKeyEvent* key, QAction* cancel, QAction* search) {
    if (key->modifiers() != Qt::NoModifier) return false;
    if (key->key() == Qt::Key_Escape) {
        cancel->trigger();
        return true;
    }
    if (key->key() == Qt::Key_F3) {
        if (search->isEnabled()) search->trigger();
        return true;
    }
    return false;
}

bool enterSearchesOrAccepts(const QKeyEvent* key, QWidget* focused, QLineEdit* box, QWidget* searchLine, QAction* ok,
                            const std::function<void()>& searchThenFocusGrid) {
    if (!forms::isEnterCharacter(key)) return false;
    if (focused == box || (searchLine && focused && searchLine->isAncestorOf(focused))) {
        searchThenFocusGrid();
    } else {
        ok->trigger();
    }
    return true;
}

CaseOption SearchLine::caseOption() const {
    if (minusculas->isChecked()) return CaseOption::Minusculas;
    if (identico->isChecked()) return CaseOption::Identico;
    return CaseOption::Maiusculas;
}

SearchLine buildSearchLine(QWidget* panel, const QStringList& operators) {
    SearchLine line{};
    line.columns = named(new QComboBox(panel), QStringLiteral("ComboBox1"));
    line.columns->setEditable(false);
    line.columns->setMinimumWidth(140);
    line.operators = named(new QComboBox(panel), QStringLiteral("ComboBox2"));
    line.operators->setEditable(false);
    line.operators->addItems(operators);
    line.text = named(new QLineEdit(panel), QStringLiteral("Word_Search"));
    line.maiusculas = named(new QRadioButton(QStringLiteral("&Maiúsculas"), panel), QStringLiteral("RadioMaiuscula"));
    line.minusculas = named(new QRadioButton(QStringLiteral("Mi&núsculas"), panel), QStringLiteral("RadioMinuscula"));
    line.identico = named(new QRadioButton(QStringLiteral("&Idêntico"), panel), QStringLiteral("RadioIdentico"));
    line.maiusculas->setChecked(true);

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(line.columns, 0, 0);
    grid->addWidget(line.operators, 0, 1);
    grid->addWidget(line.text, 0, 2);
    auto* options = new QHBoxLayout;
    options->setSpacing(12);
    options->addWidget(line.maiusculas);
    options->addWidget(line.minusculas);
    options->addWidget(line.identico);
    options->addStretch(1);
    grid->addLayout(options, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    return line;
}

SearchLine SearchLineFields::addSearchLine(QDialog* dialog, QVBoxLayout* layout, const QStringList& operators) {
    Panel1 = named(new QWidget(dialog), QStringLiteral("Panel1"));
    const SearchLine line = buildSearchLine(Panel1, operators);
    ComboBox1 = line.columns;
    ComboBox2 = line.operators;
    Word_Search = line.text;
    RadioMaiuscula = line.maiusculas;
    RadioMinuscula = line.minusculas;
    RadioIdentico = line.identico;
    layout->addWidget(Panel1);
    return line;
}

QStringList operatorsIniciadoFirst() {
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"), QStringLiteral("="),
            QStringLiteral("<"),        QStringLiteral("<="),         QStringLiteral(">"),        QStringLiteral(">="),
            QStringLiteral("<>")};
}

QStringList operatorsContendoFirst() {
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("="),
            QStringLiteral("<"),        QStringLiteral("<="),       QStringLiteral(">"),          QStringLiteral(">="),
            QStringLiteral("<>")};
}

void setUpGrid(QTableView* grid) {
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->setAlternatingRowColors(false);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(false);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    // The record indicator: a narrow row header without numbers.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->verticalHeader()->setFixedWidth(12);
    grid->horizontalHeader()->setDefaultSectionSize(120);
}

void setToolButtonVisible(QToolButton* button, bool visible) {
    auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
    if (!bar) {
        button->setVisible(visible);
        return;
    }
    for (QAction* action : bar->actions()) {
        if (bar->widgetForAction(action) == button) action->setVisible(visible);
    }
}

void fitColumns(QTableView* grid) {
    grid->resizeColumnsToContents();
    const int widest = std::max(120, grid->viewport()->width() / 3);
    for (int c = 0; c < grid->horizontalHeader()->count(); ++c) {
        if (grid->columnWidth(c) > widest) grid->setColumnWidth(c, widest);
    }
}

void makeCurrent(QTableView* grid, int row) {
    const QAbstractItemModel* model = grid->model();
    if (!model || row < 0 || row >= model->rowCount()) return;
    int column = 0;
    while (column < model->columnCount() && grid->isColumnHidden(column)) ++column;
    if (column >= model->columnCount()) column = 0;
    grid->setCurrentIndex(model->index(row, column));
    grid->selectRow(row);
}

}  // namespace vorka::search
