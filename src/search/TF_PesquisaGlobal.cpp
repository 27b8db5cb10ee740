/*
 * Runs a modal search over a statement the caller has put into Query, and reorders grids by their
 * titles. Open blocks in exec; each showing runs FormShow, which opens the query; a search refills
 * the WordSearch parameter and opens it again; accepting only ends exec, after which Open copies
 * the current row into Results and closes the cursor. The statement and the WordSearch flag must
 * therefore be set before Open is called. OrdenarPorTitulo uses nothing of the dialog: it works
 * through the grid's model and finds the last direction in the statement text itself.
 */
#include "search/TF_PesquisaGlobal.h"

#include "forms/FormParts.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Platform.h"
#include "platform/ui/SilentAbort.h"
#include "search/SearchCondition.h"
#include "search/SearchParts.h"
#include "search/SearchQuery.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorka::search {

using ui::named;
using ui::runGuarded;

// The order of building matters: the helpers fill the button, panel and menu pointers, which have
// no value until then, so they run before the connects that use them.
TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : QDialog(dialogParent(parent), kSearchDialogFlags) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    QVBoxLayout* layout = buildDialogShell(this, QSize(426, 336), Panel_ToolBar, B_OK, B_Cancela);

    Panel1 = named(new QWidget(this), QStringLiteral("Panel1"));
    auto* line = new QVBoxLayout(Panel1);
    line->setContentsMargins(6, 4, 6, 4);
    line->setSpacing(3);
    auto* options = new QHBoxLayout;
    Label1 = named(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1), QStringLiteral("Label1"));
    RadioButton1 = named(new QRadioButton(QStringLiteral("Conteúdo"), Panel1), QStringLiteral("RadioButton1"));
    RadioButton2 = named(new QRadioButton(QStringLiteral("Iniciado por"), Panel1), QStringLiteral("RadioButton2"));
    RadioButton3 = named(new QRadioButton(QStringLiteral("Finalizado por"), Panel1), QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);
    options->addWidget(Label1);
    options->addWidget(RadioButton1);
    options->addWidget(RadioButton2);
    options->addWidget(RadioButton3);
    options->addStretch(1);
    auto* text = new QHBoxLayout;
    Word_Search = named(new QLineEdit(Panel1), QStringLiteral("Word_Search"));
    B_Pesquisa = named(new QPushButton(QStringLiteral("&Pesquisar"), Panel1), QStringLiteral("B_Pesquisa"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in Word_Search
    // could press it. With that off, Enter is left to keyPressed.
    B_Pesquisa->setAutoDefault(false);
    text->addWidget(Word_Search, 1);
    text->addWidget(B_Pesquisa);
    line->addLayout(options);
    line->addLayout(text);
    layout->addWidget(Panel1);

    Query = named(new SearchQuery(this), QStringLiteral("Query"));
    DBGrid1 = addResultGrid(this, layout, QStringLiteral("DBGrid1"), Query);
    // Comes after every opening, so a new search and a click on a title both go back to row 0; the
    // row chosen before is not kept.
    connect(Query, &SearchQuery::opened, this, [this] {
        fitColumns(DBGrid1);
        makeCurrent(DBGrid1, 0);
    });

    buildGridMenu(this, DBGrid1, QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), PopupMenu1, Pesquisar1,
                  OK1, Cancela1);
    PopupMenu2 = named(new QMenu(this), QStringLiteral("PopupMenu2"));
    Localizar1 = named(PopupMenu2->addAction(QStringLiteral("&Localizar")), QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    // With the default window context, Return could fire this action from the grid too, where
    // Enter accepts the row. The widget context limits it to the widget that carries the action.
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    forms::popupMenuAtPointer(Panel1, PopupMenu2);

    // The handlers can throw: a refused statement raises DatabaseError, and OrdenarPorTitulo can
    // end in SilentAbort. Qt does not support an exception leaving a slot, hence runGuarded around
    // the calls.
    connect(B_OK, &QToolButton::clicked, this, [this] { runGuarded(B_OK, [this] { acceptRow(); }); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { runGuarded(B_Cancela, [this] { reject(); }); });
    connect(B_Pesquisa, &QPushButton::clicked, this, [this] { runGuarded(B_Pesquisa, [this] { B_PesquisaClick(); }); });
    connect(Pesquisar1, &QAction::triggered, this, [this] { runGuarded(Pesquisar1, [this] { B_PesquisaClick(); }); });
    connect(Localizar1, &QAction::triggered, this, [this] { searchThenFocusGrid(); });
    connect(OK1, &QAction::triggered, this, [this] { runGuarded(OK1, [this] { acceptRow(); }); });
    connect(Cancela1, &QAction::triggered, this, [this] { runGuarded(Cancela1, [this] { reject(); }); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { runGuarded(DBGrid1, [this] { acceptRow(); }); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { runGuarded(DBGrid1, [this, section] { OrdenarPorTitulo(DBGrid1, section); }); });

    forms::previewKeysGuarded(this, [this](QWidget* focused, QKeyEvent* key) { return keyPressed(focused, key); });
}

// True means the key is used up. F3 counts only in the grid and without modifiers, and is used up
// even while Pesquisar1 is disabled. Enter accepts in the grid and searches from Panel1, its radio
// buttons included; elsewhere it is not handled here.
bool TF_PesquisaGlobal::keyPressed(QWidget* focused, QKeyEvent* key) {
    const bool inGrid = forms::gridOf(focused) == DBGrid1;
    if (inGrid && key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
        if (Pesquisar1->isEnabled()) Pesquisar1->trigger();
        return true;
    }
    if (!forms::isEnterCharacter(key)) return false;
    if (inGrid) {
        OK1->trigger();
        return true;
    }
    if (focused && Panel1->isAncestorOf(focused)) {
        Localizar1->trigger();
        return true;
    }
    return false;
}

void TF_PesquisaGlobal::searchThenFocusGrid() {
    searchThenFocus(Localizar1, DBGrid1, [this] { B_PesquisaClick(); });
}

// Typing "silva " gives %SILVA% by default, SILVA% with RadioButton2 and %SILVA with RadioButton3.
// An empty line gives %% or %, which LIKE matches with any text but not with null.
QString TF_PesquisaGlobal::pattern() const {
    const QString t = upperAscii(Word_Search->text()).trimmed();
    if (RadioButton2->isChecked()) return t + u'%';
    if (RadioButton3->isChecked()) return u'%' + t;
    return u'%' + t + u'%';
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event) {
    if (!centred_) {
        centred_ = true;
        forms::centreOnScreen(this);
    }
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored;
    // running FormShow then would clear the typed text and open the query again.
    if (!event->spontaneous()) runGuarded(this, [this] { FormShow(); });
}

// The line is cleared before pattern() reads it, so the first listing is not narrowed by an
// earlier text, while the option chosen in an earlier run stays. Without WordSearch the parameter
// is left alone, as the statement need not have one, and Pesquisar1 is off because its search
// would ask for it.
void TF_PesquisaGlobal::FormShow() {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        Query->paramByName(QStringLiteral("WordSearch")).setText(pattern());
    } else {
        Panel1->hide();
        DBGrid1->setFocus();
    }
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    // Set before open, which declares the cursor with the values held at that moment.
    Query->paramByName(QStringLiteral("WordSearch")).setText(pattern());
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::acceptRow() { done(QDialog::Accepted); }

QVariant TF_PesquisaGlobal::Open() {
    QVariant result;
    if (exec() == QDialog::Accepted) {
        // Without a current index the row is -1, which max turns into the first row. With no rows
        // read it stays -1, and Results still gets one entry per field.
        const int row = Query->rowsRead() > 0 ? std::max(0, DBGrid1->currentIndex().row()) : -1;
        Results.assign(static_cast<size_t>(Query->fieldCount()), QVariant());
        for (int c = 0; c < Query->fieldCount(); ++c) Results[static_cast<size_t>(c)] = Query->value(row, c);
        if (ResultField >= 1 && ResultField <= Query->fieldCount())
            result = Results[static_cast<size_t>(ResultField - 1)];
    }
    // Closing drops the rows and the fields, so it comes after the copying. A cancelled dialog
    // leaves Results as the last acceptance filled it.
    Query->close();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > static_cast<int>(Results.size())) return {};
    return Results[static_cast<size_t>(index - 1)];
}

// ---- Ordering by a title.

namespace {
// The SQL comment marks an order written by OrdenarPorTitulo. A caller's own "ASC" lacks it, so
// the first click on that column still orders ascending.
const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");
}  // namespace

void OrdenarPorTitulo(QTableView* grid, int column) {
    auto* query = grid ? qobject_cast<SearchQuery*>(grid->model()) : nullptr;
    if (!query) return;
    const int field = query->boundField(column);
    if (field < 0) return;

    const QStringList previous = query->sql();
    {
        ui::HourglassCursor hourglass;
        // The statement as one text, each line followed by a line break.
        const QString text = previous.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        // Values are copied before setSql changes the statement, and given back below only to the
        // parameters that the rewritten text still names.
        std::vector<std::pair<QString, db::Param>> kept;
        for (const QString& name : query->paramNames()) kept.emplace_back(name, query->paramByName(name));

        const QString lower = text.toLower();
        // In "select * from t where x = 1 order by nome", a is 16 and b is 28: the base is the
        // first 16 characters, the condition starts at 22, after the word and one separator, and
        // the order starts at 37.
        const qsizetype a = lower.indexOf(QStringLiteral("where"));
        const qsizetype b = lower.indexOf(QStringLiteral("order by"));
        const QString body = text.left(text.size() - 2);
        QString base = a >= 0 ? body.left(a) : b >= 0 ? body.left(b) : body;
        // The blanks before the cut go, or every click would add one; a line break stays (it may end
        // a comment).
        while (base.endsWith(u' ') || base.endsWith(u'\t')) base.chop(1);
        // No "where": no condition (the text after the select list is no condition).
        const QString condition = a < 0 ? QString() : b > a ? body.mid(a + 6, b - (a + 6)) : body.mid(a + 6);
        const QString order = b >= 0 ? body.mid(b + 9) : QString();

        QString rewritten = base;
        if (!condition.trimmed().isEmpty()) rewritten += QStringLiteral(" where ") + condition.trimmed();
        const QString quoted = db::quotedIdentifier(query->fieldName(field));
        // The first click finds no marked ascending order for this column and writes one; the
        // second finds it and writes the descending one; the third no longer finds it and starts
        // again with ascending.
        const QString direction = text.contains(QStringLiteral(" order by ") + quoted + kAscending) ? kDescending
                                                                                                    : kAscending;
        if (order.trimmed() != quoted) {
            rewritten += QStringLiteral(" order by ") + quoted + direction;
        } else {
            // The caller's own order is this column ascending: the click turns it round.
            rewritten += QStringLiteral(" order by ") + quoted + kDescending;
        }
        query->setSql({rewritten});
        for (auto& [name, value] : kept) {
            if (query->paramNames().contains(name, Qt::CaseInsensitive)) query->paramByName(name) = value;
        }
        // Only a DatabaseError leads to the old statement; another exception leaves the function
        // from here.
        try {
            query->close();
            query->open();
            return;
        } catch (const db::DatabaseError&) {
            // Falls through: the message comes with the normal cursor.
        }
    }
    ui::showError(QStringLiteral("Erro no filtro!"));
    // The old statement is opened again, but the throw still ends the click as failed, its message
    // already shown.
    query->setSql(previous);
    query->close();
    query->open();
    throw ui::SilentAbort();
}

}  // namespace vorka::search
