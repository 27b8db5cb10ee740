/*
 * Runs search dialogs that wrap the caller's SELECT as a sub-query, so that a condition or an
 * order can be put on any of its output columns without parsing it. FieldSearchForm does the work,
 * and two thin subclasses differ in their Traits and in what Open takes. run builds and opens the
 * statement, sets up the search line and blocks in exec; meanwhile searchClick replaces the
 * condition, titleClick the order, and both open the query again. Each opening passes through
 * QueryAfterOpen, and run reads the accepted value before it closes the cursor.
 */
#include "search/TF_PesquisaGlobal5.h"

#include "forms/FormParts.h"
#include "platform/ui/Platform.h"
#include "platform/ui/SilentAbort.h"
#include "search/SearchParts.h"
#include "search/SearchQuery.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorka::search {

using ui::named;
using ui::runGuarded;

FieldSearchForm::FieldSearchForm(const Traits& traits, QWidget* parent)
    : QDialog(dialogParent(parent), kSearchDialogFlags), traits_(traits) {
    // The object name is the dialog's own: each of the two sets it.
    QVBoxLayout* layout = buildDialogShell(this, traits.clientSize, Panel_ToolBar, B_OK, B_Cancela);
    searchButton_ = forms::speedButton(Panel_ToolBar->toolBar(), traits.searchButtonName, traits.searchCaption,
                                       QStringLiteral("Pesquisar (F3)"), 0);
    searchButton_->setEnabled(!traits.buttonFollowsText);
    // Where the system chooses, it opens over the window that asked for it, not at the hidden
    // owner window's corner of the screen.
    if (!traits.centred) ui::centreOverWindowInUse(this);

    line_ = addSearchLine(this, layout, traits.operators);

    Query = named(new SearchQuery(this), QStringLiteral("Query"));
    DBGrid1 = addResultGrid(this, layout, QStringLiteral("DBGrid1"), Query);

    buildGridMenu(this, DBGrid1, QStringLiteral("Localizar1"), traits.searchCaption, PopupMenu1, Localizar1, OK1,
                  Cancela1);

    connect(B_OK, &QToolButton::clicked, this, [this] { runGuarded(B_OK, [this] { acceptRow(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { runGuarded(B_Cancela, [this] { reject(); }); });
    connect(searchButton_, &QToolButton::clicked, this,
            [this] { runGuarded(searchButton_, [this] { searchClick(); }); });
    connect(Localizar1, &QAction::triggered, this, [this] { runGuarded(Localizar1, [this] { searchClick(); }); });
    connect(OK1, &QAction::triggered, this, [this] { runGuarded(OK1, [this] { acceptRow(); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { runGuarded(Cancela1, [this] { reject(); }); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { runGuarded(DBGrid1, [this] { acceptRow(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { runGuarded(DBGrid1, [this, section] { titleClick(section); }); });
    // Only the button follows the text: Localizar1 stays enabled, so its menu entry can search
    // with an empty line too. Blanks count as text here.
    connect(Word_Search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (traits_.buttonFollowsText) searchButton_->setEnabled(!text.isEmpty());
    });
    connect(Query, &SearchQuery::opened, this, [this] { QueryAfterOpen(); });

    forms::previewKeysGuarded(this, [this](QWidget* focused, QKeyEvent* key) { return keyPressed(focused, key); });
}

// Esc and F3 are tried first and without regard to the focus, unlike in TF_PesquisaGlobal, where
// F3 counts only in the grid. Only then is Enter looked at, with Panel1 passed on unless the trait
// makes Enter in the search line accept.
bool FieldSearchForm::keyPressed(QWidget* focused, QKeyEvent* key) {
    if (escapeOrF3(key, Cancela1, Localizar1)) return true;
    QWidget* searchLine = traits_.enterInSearchLineAccepts ? nullptr : Panel1;
    return enterSearchesOrAccepts(key, focused, Word_Search, searchLine, OK1, [this] { searchThenFocusGrid(); });
}

void FieldSearchForm::searchThenFocusGrid() {
    // A search that ends the action (two or more rows found) leaves the focus where it was.
    searchThenFocus(Word_Search, DBGrid1, [this] { searchClick(); });
}

// Fields and operators count from 1. A cancelled dialog, an empty result or a resultField outside
// the columns gives a null QVariant.
QVariant FieldSearchForm::run(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                              const QString& orderField) {
    Query->close();
    // PostgreSQL wants a name for a sub-query in FROM.
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") T"), kWhereMarker, kOrderByMarker};
    // A blank orderField adds nothing, so the statement then starts with the bare order marker.
    if (!orderField.trimmed().isEmpty()) lines << orderLine(orderField.trimmed());
    Query->setSql(lines);
    // Opened before exec because the field names that fill ComboBox1 come from the open result. A
    // refused statement throws from here, before the dialog is shown.
    Query->open();

    if (style == pgWordSearch) {
        setToolButtonVisible(searchButton_, true);
        Panel1->show();
        Localizar1->setEnabled(true);
        ComboBox1->clear();
        ComboBox1->addItems(Query->fieldNames());
        // Must come before ROWID is removed, as defaultField counts all columns. With ROWID and
        // NOME, 2 picks index 1, NOME, which stays chosen when it moves to index 0. A defaultField
        // of 0 gives -1, no choice.
        ComboBox1->setCurrentIndex(defaultField - 1);
        if (traits_.hideRowId) {
            for (int i = ComboBox1->count() - 1; i >= 0; --i) {
                // PostgreSQL returns unquoted names in lower case, so the name is raised before it
                // is compared.
                if (upperAscii(ComboBox1->itemText(i)) == QStringLiteral("ROWID")) {
                    // The chosen column stays chosen; a chosen ROWID leaves none.
                    const bool wasChosen = ComboBox1->currentIndex() == i;
                    ComboBox1->removeItem(i);
                    if (wasChosen) ComboBox1->setCurrentIndex(-1);
                    break;
                }
            }
        }
        ComboBox2->setCurrentIndex(defaultOperator - 1);
        focusFlag_ = 1;
    } else {
        setToolButtonVisible(searchButton_, false);
        Panel1->hide();
        // With the search line hidden there is no condition to build, so the action that F3 and
        // the menu use is turned off as well.
        Localizar1->setEnabled(false);
        focusFlag_ = 0;
    }

    QVariant result;
    if (exec() == QDialog::Accepted) {
        const int row = currentRow();
        if (row >= 0 && resultField >= 1 && resultField <= Query->fieldCount())
            result = Query->value(row, resultField - 1);
    }
    Query->close();
    return result;
}

void FieldSearchForm::showEvent(QShowEvent* event) {
    if (traits_.centred && !centred_) {
        centred_ = true;
        forms::centreOnScreen(this);
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) runGuarded(this, [this] { FormShow(); });
}

void FieldSearchForm::FormShow() {
    // isHidden tells only whether Panel1 itself was hidden, whatever the state of the window
    // around it. run sets the flag and the panel together, so both tests agree.
    const bool searchBox = traits_.usesFocusFlag ? focusFlag_ == 1 : !Panel1->isHidden();
    if (searchBox) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// The hidden state is set for every column, false included, since another statement may have put a
// different field where ROWID was. A column number serves as the field number, which holds while
// Query has no column binding.
void FieldSearchForm::QueryAfterOpen() {
    for (int c = 0; c < Query->columnCount(); ++c) {
        DBGrid1->setColumnHidden(c, traits_.hideRowId && upperAscii(Query->fieldName(c)) == QStringLiteral("ROWID"));
    }
    fitColumns(DBGrid1);
    makeCurrent(DBGrid1, 0);
}

// With singleRowAccepts a lone match closes the dialog at once. No match returns normally and
// leaves the dialog open; two or more throw SilentAbort, which also stops whatever the caller
// would do next.
void FieldSearchForm::searchClick() {
    {
        ui::HourglassCursor hourglass;
        QStringList lines = Query->sql();
        replaceCondition(lines, conditionLine(ComboBox1->currentText(), caseOption(), ComboBox2->currentText(),
                                              Word_Search->text()));
        Query->setSql(lines);
        Query->open();
    }
    if (!traits_.singleRowAccepts || Query->isEmpty()) return;
    // Two rows are enough to tell one match from several, so the rest of the result is not read.
    const bool several = Query->fetchUpTo(2);
    makeCurrent(DBGrid1, 0);
    if (several) throw ui::SilentAbort();
    acceptRow();
}

// Only the order is replaced, so a condition from an earlier search stays in force.
void FieldSearchForm::titleClick(int column) {
    const int field = Query->boundField(column);
    if (field < 0) return;
    ui::HourglassCursor hourglass;
    QStringList lines = Query->sql();
    replaceOrder(lines, orderLine(Query->fieldName(field)));
    Query->setSql(lines);
    Query->open();
}

void FieldSearchForm::acceptRow() { done(QDialog::Accepted); }

// -1 means nothing to return: the query is closed or has no rows. A missing or outdated current
// index falls back to row 0.
int FieldSearchForm::currentRow() const {
    if (!Query->active() || Query->rowsRead() == 0) return -1;
    const int row = DBGrid1->currentIndex().row();
    return row >= 0 && row < Query->rowsRead() ? row : 0;
}

// ---- The two dialogs.

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : FieldSearchForm(Traits{operatorsIniciadoFirst(), QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"), true,
                             true, true, true, true, QSize(540, 438), false},
                      parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    return run(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

// The Traits values go by position, so they must follow the order of its fields; two swapped flags
// would still compile. Each of the six flags is the opposite of the one in TF_PesquisaGlobal5.
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : FieldSearchForm(Traits{operatorsContendoFirst(), QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                             false, false, false, false, false, QSize(705, 440), true},
                      parent) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    // This dialog takes no order from its caller; the empty string leaves the rows unordered by
    // the wrapper until a title is clicked.
    return run(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

}  // namespace vorka::search
