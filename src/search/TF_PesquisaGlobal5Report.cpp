/*
 * Runs a modal search over a statement supplied by the caller and returns the chosen keys as text.
 * Open() opens the statement wrapped as a sub-query, binds its fields to a fixed set of grid
 * columns, and runs the event loop; showing the window starts a first search, and later searches
 * rebuild the statement from the same base. The parameter record, the bound field indexes and the
 * current order line are shared by these steps, so the binding must be done before the first
 * search. Marks live in the rows of the query, not in the database, and are read after acceptance,
 * before the query is closed. Without acceptance the record is cleared and no list is returned.
 */
#include "search/TF_PesquisaGlobal5Report.h"

#include "forms/FormParts.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Platform.h"
#include "platform/ui/SilentAbort.h"
#include "search/SearchQuery.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

namespace vorka::search {

using ui::named;
using ui::runGuarded;

// The position in this table is the grid column number: entry 0 is the check-box column, entries 1
// to 9 hold data, and entry 10 carries the active flag. The order must stay in step with
// kCheckColumn and kActiveColumn.
const char* const TF_PesquisaGlobal5Report::kGridColumnNames[kGridColumns] = {"grdColunSelecionado",
                                                                              "cxGrid1DBTableView1Column2",
                                                                              "cxGrid1DBTableView1Column3",
                                                                              "cxGrid1DBTableView1Column4",
                                                                              "cxGrid1DBTableView1Column5",
                                                                              "cxGrid1DBTableView1Column6",
                                                                              "cxGrid1DBTableView1Column7",
                                                                              "cxGrid1DBTableView1Column8",
                                                                              "cxGrid1DBTableView1Column9",
                                                                              "cxGrid1DBTableView1Column10",
                                                                              "grdAtivo"};

namespace {
constexpr int kCheckColumn = 0;
constexpr int kActiveColumn = 10;
constexpr int kCheckWidth = 41;
constexpr int kFirstDataMinWidth = 50;
const QColor kSelectedBackground(10, 36, 106);
const QColor kInactiveText(255, 0, 0);

// A statement with more result columns than the grid has.
class TooManyColumns : public std::runtime_error {
public:
    // Open() catches this type by name and reports it as it does a refused statement; a plain
    // runtime_error would pass on to the caller.
    TooManyColumns() : std::runtime_error("O comando tem mais colunas do que a grade mostra.") {}
};

QToolButton* smallButton(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap icon) {
    auto* button = named(new QToolButton(parent), name);
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setFixedSize(24, 22);
    // Without focus of its own, the button leaves the keyboard where it was, so Space goes on
    // working in the grid after a click here.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : QDialog(dialogParent(parent), kSearchDialogFlags) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    QVBoxLayout* layout = buildDialogShell(this, QSize(526, 380), Panel_ToolBar, B_OK, B_Cancela);
    // Over the window that asked for it, not at the hidden owner window's corner of the screen.
    ui::centreOverWindowInUse(this);
    B_Localiza = forms::speedButton(Panel_ToolBar->toolBar(), QStringLiteral("B_Localiza"),
                                    QStringLiteral("&Localizar"), QStringLiteral("Pesquisar (F3)"), 0);
    // The search box starts empty; from here on its textChanged handler decides whether the button
    // is enabled.
    B_Localiza->setEnabled(false);

    // The parts are added from top to bottom: search line, state filter, grid, mark buttons. The
    // state filter must exist before the grid paints, because the row colour asks whether its
    // panel is hidden.
    line_ = addSearchLine(this, layout, operatorsIniciadoFirst());
    layout->addWidget(buildStateFilter());
    buildGrid(layout);
    layout->addWidget(buildMarkButtons());
    buildGridMenu(this, cxGrid1, QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), PopupMenu1, Localizar1,
                  OK1, Cancela1);
    // The handlers use the widgets and actions as senders, so this has to follow all the building
    // steps above.
    connectHandlers();

    forms::previewKeysGuarded(this, [this](QWidget* focused, QKeyEvent* key) { return keyPressed(focused, key); });
    parametrosPesquisa.reset();
}

QWidget* TF_PesquisaGlobal5Report::buildStateFilter() {
    pnlAtivo = named(new QWidget(this), QStringLiteral("pnlAtivo"));
    auto* states = new QHBoxLayout(pnlAtivo);
    states->setContentsMargins(6, 0, 6, 2);
    chkAtivos = named(new QCheckBox(QStringLiteral("Ativos"), pnlAtivo), QStringLiteral("chkAtivos"));
    chkInativos = named(new QCheckBox(QStringLiteral("Inativos"), pnlAtivo), QStringLiteral("chkInativos"));
    chkAtivos->setChecked(true);
    states->addWidget(chkAtivos);
    states->addWidget(chkInativos);
    states->addStretch(1);
    return pnlAtivo;
}

void TF_PesquisaGlobal5Report::buildGrid(QVBoxLayout* layout) {
    Query = named(new SearchQuery(this), QStringLiteral("Query"));
    // No grid column shows a field until bindColumns() has seen the names in a result; -1 stands
    // for unbound.
    binding_.assign(kGridColumns, -1);
    Query->setColumnBinding(binding_);
    cxGrid1 = addResultGrid(this, layout, QStringLiteral("cxGrid1"), Query);
    QPalette palette = cxGrid1->palette();
    // Both groups are set so that the current row keeps the same colours when the window is not
    // the active one.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, kSelectedBackground);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    cxGrid1->setPalette(palette);
    // Inactive rows in red while the state filter is shown; a highlighted row takes the palette's.
    Query->rowForeground = [this](int row) -> QVariant {
        // The field index is read anew at each call, since it changes with the statement. With the
        // filter shown, a flag whose text is anything but "1" gives red, so "0" and an empty text
        // are both painted as inactive.
        if (pnlAtivo->isHidden() || activeField_ < 0) return QColor(Qt::black);
        return Query->text(row, activeField_) == QStringLiteral("1") ? QColor(Qt::black) : kInactiveText;
    };
}

QWidget* TF_PesquisaGlobal5Report::buildMarkButtons() {
    pnlMultiplasSelecao = named(new QWidget(this), QStringLiteral("pnlMultiplasSelecao"));
    auto* marks = new QHBoxLayout(pnlMultiplasSelecao);
    marks->setContentsMargins(4, 2, 4, 2);
    marks->setSpacing(2);
    b_SelecionarTodos = smallButton(pnlMultiplasSelecao, QStringLiteral("b_SelecionarTodos"),
                                    QStringLiteral("Selecionar Todos"), QStyle::SP_DialogYesButton);
    b_DesmarcarTodos = smallButton(pnlMultiplasSelecao, QStringLiteral("b_DesmarcarTodos"),
                                   QStringLiteral("Desmarcar Todos"), QStyle::SP_DialogNoButton);
    b_InverterSelecao = smallButton(pnlMultiplasSelecao, QStringLiteral("b_InverterSelecao"),
                                    QStringLiteral("Inverter Seleção"), QStyle::SP_BrowserReload);
    marks->addWidget(b_SelecionarTodos);
    marks->addWidget(b_DesmarcarTodos);
    marks->addWidget(b_InverterSelecao);
    marks->addStretch(1);
    // Hidden until openBaseStatement() finds that several rows may be chosen. Other methods take
    // this panel's hidden state as the sign of single selection.
    pnlMultiplasSelecao->hide();
    return pnlMultiplasSelecao;
}

void TF_PesquisaGlobal5Report::connectHandlers() {
    using ui::guardedSlot;
    connect(B_OK, &QToolButton::clicked, this, guardedSlot(B_OK, [this] { done(QDialog::Accepted); }));
    connect(B_Cancela, &QToolButton::clicked, this, guardedSlot(B_Cancela, [this] { reject(); }));
    connect(B_Localiza, &QToolButton::clicked, this, guardedSlot(B_Localiza, [this] { B_LocalizaClick(); }));
    connect(Localizar1, &QAction::triggered, this, guardedSlot(Localizar1, [this] { B_LocalizaClick(); }));
    connect(OK1, &QAction::triggered, this, guardedSlot(OK1, [this] { done(QDialog::Accepted); }));
    connect(Cancela1, &QAction::triggered, this, guardedSlot(Cancela1, [this] { reject(); }));
    // Just the button follows the text. The Localizar1 action and the state boxes call the search
    // without this test, so an empty box can still be searched.
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString& text) { B_Localiza->setEnabled(!text.isEmpty()); });
    for (QCheckBox* box : {chkAtivos, chkInativos}) {
        // clicked is sent for the user's clicks but not for setChecked(), so FormShow() can set
        // both boxes without starting extra searches.
        connect(box, &QCheckBox::clicked, this, guardedSlot(box, [this] { B_LocalizaClick(); }));
    }
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            guardedSlot(b_SelecionarTodos, [this] { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this,
            guardedSlot(b_DesmarcarTodos, [this] { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this,
            guardedSlot(b_InverterSelecao, [this] { b_InverterSelecaoClick(); }));
    // Clicks in the other columns merely move the current row. toggleSelection() itself checks
    // that marking is in use.
    connect(cxGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == kCheckColumn) runGuarded(cxGrid1, [this, index] { toggleSelection(index.row()); });
    });
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { runGuarded(cxGrid1, [this, section] { titleClick(section); }); });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this,
            guardedSlot(cxGrid1, [this] { cxGrid1DBTableView1DblClick(); }));
    // Every opening builds the grid's columns anew: their visibility and widths follow.
    connect(Query, &SearchQuery::opened, this, [this] {
        applyColumns();
        makeCurrent(cxGrid1, 0);
    });
}

int TF_PesquisaGlobal5Report::gridField(int column) const { return Query->boundField(column); }

bool TF_PesquisaGlobal5Report::keyPressed(QWidget* focused, QKeyEvent* key) {
    // Esc and F3 are looked at first, so they work wherever the focus is. The method returns true
    // once it has dealt with a key.
    if (escapeOrF3(key, Cancela1, Localizar1)) return true;
    // Space in the grid ticks or unticks the current row, as a click in the check-box column does.
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && forms::gridOf(focused) == cxGrid1 &&
        !pnlMultiplasSelecao->isHidden()) {
        const int row = currentRow();
        if (row >= 0) toggleSelection(row);
        // Space counts as handled even when the grid has no rows.
        return true;
    }
    return enterSearchesOrAccepts(key, focused, Word_Search, nullptr, OK1, [this] { searchThenFocusGrid(); });
}

void TF_PesquisaGlobal5Report::searchThenFocusGrid() {
    searchThenFocus(Word_Search, cxGrid1, [this] { B_LocalizaClick(); });
}

QStringList TF_PesquisaGlobal5Report::baseStatement() const {
    // Wrapping the caller's statement as T lets conditions and order name its result columns,
    // whatever joins or grouping it has inside. The two markers keep the places where later steps
    // look for the condition and the order.
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), kWhereMarker,
            kOrderByMarker};
}

void TF_PesquisaGlobal5Report::applyColumns() {
    // isHidden() tells whether the panel itself was hidden. isVisible() would be false here before
    // exec(), because the dialog around it is not on screen yet.
    const bool multi = !pnlMultiplasSelecao->isHidden();
    for (int c = 0; c < kGridColumns; ++c) cxGrid1->setColumnHidden(c, hidden_[static_cast<size_t>(c)]);
    QHeaderView* header = cxGrid1->horizontalHeader();
    header->setMinimumSectionSize(kCheckWidth);
    // Few columns or many, each as wide as its values, the widest text taking what is left: shared
    // evenly, a short code took as much room as the names and the names were cut.
    header->setSectionResizeMode(kCheckColumn, multi ? QHeaderView::Fixed : QHeaderView::Interactive);
    if (multi) header->resizeSection(kCheckColumn, kCheckWidth);
    fitColumns(cxGrid1);
    // This comes after the fitting, which may leave a short code narrower: a first data column
    // fitted to 44 pixels is widened to 50.
    if (header->sectionSize(1) < kFirstDataMinWidth) header->resizeSection(1, kFirstDataMinWidth);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    bool accepted = false;
    bool failed = false;
    // Open's own failures, the statement refused by the server or too wide for the grid: still no
    // list, as for a cancel, but no cancel either, so the error handler hears of them. Any other
    // error is a fault of the program and goes on to the caller.
    const auto refused = [this, &failed] {
        failed = true;
        // The exception is captured here, while the catch block is still active, so this lambda
        // may be called from a handler alone. Rethrowing inside runGuarded() passes the original
        // error to the error handler.
        runGuarded(this, [error = std::current_exception()] { std::rethrow_exception(error); });
    };
    try {
        // The base statement is opened before the window is shown because its field names fill the
        // column list and the grid. The first search in FormShow() then uses the defaults chosen
        // below.
        openBaseStatement();
        showResultColumns();
        // The defaults count from 1 and the combo boxes from 0: DefaultOperator 3 selects index 2.
        // DefaultField counts the entries left after the flag and mark fields were taken out of
        // the list.
        ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField - 1);
        ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator - 1);
        focusFlag_ = 1;
        accepted = exec() == QDialog::Accepted;
    } catch (const db::DatabaseError&) {
        refused();
    } catch (const TooManyColumns&) {
        refused();
    }
    QStringList list;
    try {
        if (accepted) fillResults(list);
    } catch (const db::DatabaseError&) {
        // The rows could not be read to their end: the caller gets what was gathered.
    }
    // The keys must be gathered before this, since fillResults() reads the marks and values from
    // the open query.
    Query->close();
    // A cancel has reset the record already, as the window closed.
    if (accepted || failed) parametrosPesquisa.reset();
    // An accepted dialog with nothing marked among several rows gives an empty list, which the
    // caller can tell from the missing list of a cancel.
    if (!accepted) return std::nullopt;
    return list;
}

void TF_PesquisaGlobal5Report::openBaseStatement() {
    TParametrosPesquisa& p = parametrosPesquisa;
    pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
    // A caller that names no flag field still gets the filter when the text ATIVO occurs in its
    // statement, in either case. The name is written into the record, where bindColumns() and
    // search() read it.
    if (p.nomeCampoAtivo.isEmpty() && upperAscii(p.Sql).contains(QStringLiteral("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());

    // An order left from the previous Open() could name a column this statement does not have.
    orderLine_.clear();
    Query->close();
    // The old binding holds field indexes of the previous result. It is cleared before the open,
    // because opening already lays out the columns, and the new names are known only afterwards.
    Query->setColumnBinding(std::vector<int>(kGridColumns, -1));
    Query->setSql(baseStatement());
    Query->open();

    setToolButtonVisible(B_Localiza, true);
    Panel1->show();
    Localizar1->setEnabled(true);
}

void TF_PesquisaGlobal5Report::showResultColumns() {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    const QStringList names = Query->fieldNames();
    ComboBox1->clear();
    ComboBox1->addItems(names);
    bindColumns(names);

    // The flag is served by the check boxes, so it is not offered as a search column. The count
    // below is taken after this removal but before that of the mark field, which still occupies
    // grid column 0.
    if (activeField_ >= 0) ComboBox1->removeItem(activeField_);
    const int n = ComboBox1->count();
    hidden_.assign(kGridColumns, false);
    hidden_[kCheckColumn] = !multi;
    hidden_[kActiveColumn] = true;
    // With several selection, SEL, CODIGO, NOME, ATIVO gives n = 3: columns 0 to 2 stay and 3 to 9
    // are hidden. With single selection, CODIGO, NOME, ATIVO gives n = 2: columns 1 and 2 stay and
    // 3 to 9 are hidden, along with the check-box column.
    for (int c = multi ? n : n + 1; c <= 9; ++c) hidden_[static_cast<size_t>(c)] = true;
    Query->setColumnBinding(binding_);
    Query->setCheckColumn(multi ? kCheckColumn : -1);
    Query->setTitle(kCheckColumn, QString());
    // The opening already ran this once, but with the hidden columns of the statement before; now
    // they match the new result.
    applyColumns();
    makeCurrent(cxGrid1, 0);
    if (selField_ >= 0) ComboBox1->removeItem(selField_);
}

void TF_PesquisaGlobal5Report::bindColumns(const QStringList& names) {
    const TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    binding_.assign(kGridColumns, -1);
    activeField_ = -1;
    selField_ = -1;
    for (int i = 0; i < names.size(); ++i) {
        const QString upper = upperAscii(names[i]);
        // The field name is upper-cased but the given name is not, so nomeCampoAtivo must arrive
        // in upper case to be found.
        if (upper == p.nomeCampoAtivo) activeField_ = i;
        if (multi && upper == QStringLiteral("SEL")) selField_ = i;
        // With several selection field 0 falls on the check-box column, so the mark field is
        // expected first. With single selection the fields move one to the right and column 0
        // stays unbound.
        const int column = multi ? i : i + 1;
        const bool lastIsActive = column == kActiveColumn && i == activeField_;
        // Column 10 is reserved for the flag. With single selection, a tenth field (i = 9) lands
        // there and is accepted only if it is the flag; any other tenth field, or an eleventh, is
        // refused.
        if (column > kActiveColumn || (column == kActiveColumn && !lastIsActive)) throw TooManyColumns();
        binding_[static_cast<size_t>(column)] = i;
    }
    if (!p.nomeCampoAtivo.isEmpty()) binding_[kActiveColumn] = activeField_;
    // Positions among the data fields differ from those in the result: for SEL, CODIGO, NOME,
    // ATIVO this holds 1 and 2, so with several selection ResultField 1 means field 1, CODIGO.
    dataFields_.clear();
    for (int i = 0; i < names.size(); ++i) {
        if (i != activeField_ && i != selField_) dataFields_.push_back(i);
    }
}

void TF_PesquisaGlobal5Report::fillResults(QStringList& list) {
    const TParametrosPesquisa& p = parametrosPesquisa;
    if (!Query->active()) return;
    const auto text = [](const QVariant& value) {
        // Numeric keys held as doubles are written with up to 15 significant digits and no
        // trailing zeros, so 1234.0 becomes "1234".
        return value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 15) : value.toString();
    };
    // A value that is null has no text: the list ends before it.
    if (!p.utilizaMultiplasSelecao) {
        const int row = currentRow();
        if (row < 0 || p.ResultField < 1 || p.ResultField > Query->fieldCount()) return;
        // With single selection ResultField counts all fields of the result from 1, not just the
        // data fields as below.
        const QVariant value = Query->value(row, p.ResultField - 1);
        if (!value.isNull()) list << text(value);
        return;
    }
    if (p.ResultField < 1 || p.ResultField > static_cast<int>(dataFields_.size())) return;
    const int field = dataFields_[static_cast<size_t>(p.ResultField - 1)];
    // A lone row is returned without looking at its mark. This is what lets search() accept the
    // dialog by itself when it finds a single row nobody has ticked.
    if (!Query->fetchUpTo(2) && Query->rowsRead() == 1) {
        const QVariant value = Query->value(0, field);
        if (!value.isNull()) list << text(value);
        return;
    }
    // Rows are read as needed, so the rest is fetched before the marks are gathered. A null mark
    // converts to 0 and counts as not ticked.
    Query->fetchAll();
    for (int row = 0; row < Query->rowsRead(); ++row) {
        if (Query->value(row, selField_).toDouble() != 1.0) continue;
        const QVariant value = Query->value(row, field);
        if (value.isNull()) return;
        list << text(value);
    }
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // they must not reset the filter or search again.
    if (!event->spontaneous()) runGuarded(this, [this] { FormShow(); });
}

void TF_PesquisaGlobal5Report::FormShow() {
    Word_Search->setFocus();
    Word_Search->selectAll();
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    runGuarded(this, [this] { search(true); });
}

void TF_PesquisaGlobal5Report::done(int result) {
    // reject() and closing the window also end here. On acceptance the record is kept, because
    // fillResults() still needs ResultField and the selection mode.
    if (result != QDialog::Accepted) parametrosPesquisa.reset();
    QDialog::done(result);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() { search(false); }

void TF_PesquisaGlobal5Report::search(bool firstSearch) {
    const bool stateFilter = !pnlAtivo->isHidden();
    if (stateFilter && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showInformation(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        // The abort comes before the statement is touched, so the rows already listed stay as they
        // are.
        throw ui::SilentAbort();
    }
    {
        ui::HourglassCursor hourglass;
        // Starting from the base each time makes a new condition replace the previous one instead
        // of adding to it.
        QStringList lines = baseStatement();
        replaceCondition(lines, conditionLine(ComboBox1->currentText(), line_.caseOption(), ComboBox2->currentText(),
                                              Word_Search->text()));
        if (stateFilter) {
            // The real name of the flag column, quoted: the name given may differ from it in case.
            const QString column = db::quotedIdentifier(activeField_ >= 0 ? Query->fieldName(activeField_)
                                                                          : parametrosPesquisa.nomeCampoAtivo);
            if (chkAtivos->isChecked() && !chkInativos->isChecked()) {
                // The line begins with AND because it continues the condition line put in above.
                // With both boxes ticked no restriction on the flag is added.
                lines << QStringLiteral(" AND ") + column + QStringLiteral(" = 1 ");
            } else if (chkInativos->isChecked() && !chkAtivos->isChecked()) {
                lines << QStringLiteral(" AND ") + column + QStringLiteral(" = 0 ");
            } else {
                lines << QString();
            }
        }
        if (!orderLine_.isEmpty()) lines << orderLine_;
        // A refused search leaves the statement, the rows and their ticks of the search before it.
        Query->replaceAndOpen(lines);
    }
    if (Query->isEmpty()) return;
    // Reading two rows is enough to tell one match from several, without fetching a long result.
    const bool several = Query->fetchUpTo(2);
    makeCurrent(cxGrid1, 0);
    // Several matches leave the dialog open for a choice; the abort also stops whatever the caller
    // would do after a finished search.
    if (several) throw ui::SilentAbort();
    // A single match found at the user's request closes the dialog as accepted. The search made on
    // showing does not, so the window stays open even if the statement yields just one row.
    if (!firstSearch) done(QDialog::Accepted);
}

int TF_PesquisaGlobal5Report::currentRow() const {
    if (!Query->active() || Query->rowsRead() == 0) return -1;
    const int row = cxGrid1->currentIndex().row();
    // Without a valid current index, row 0 stands in, so a query with rows read always has a
    // current row here.
    return row >= 0 && row < Query->rowsRead() ? row : 0;
}

void TF_PesquisaGlobal5Report::titleClick(int column) {
    const int field = gridField(column);
    // The check-box column's marks are the dialog's own: the server knows only their first values.
    if (field < 0 || field == selField_) return;
    ui::HourglassCursor hourglass;
    // The marks are collected before the statement is reopened, since the new rows replace those
    // that carry them.
    QHash<QString, QList<QVariant>> ticks = ticksMade();
    // The state line follows the ORDER BY marker and extends the condition: the order goes after it.
    QStringList lines = Query->sql();
    // The old order is taken off only if it is the last line, so a second title click replaces it.
    // A state line such as the AND on the flag stays in place, and the new order follows it.
    if (!orderLine_.isEmpty() && !lines.isEmpty() && lines.last() == orderLine_) lines.removeLast();
    const QString order = orderLine(Query->fieldName(field));
    lines << order;
    Query->replaceAndOpen(lines);
    // Remembered only once the statement has opened: if that throws, the order line still matches
    // the statement in use.
    orderLine_ = order;
    restoreTicks(std::move(ticks));
}

QString TF_PesquisaGlobal5Report::rowKey(int row) const {
    QString key;
    for (int field = 0; field < Query->fieldCount(); ++field) {
        // The mark is left out because it is what changes: a row must give the same key before and
        // after ticking.
        if (field == selField_) continue;
        const QVariant value = Query->value(row, field);
        // The prefix keeps null apart from an empty text, and the separator below keeps
        // neighbouring fields apart: "ab", "c" and "a", "bc" give different keys.
        key += value.isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + Query->text(row, field);
        key += u'\x1f';
    }
    return key;
}

QHash<QString, QList<QVariant>> TF_PesquisaGlobal5Report::ticksMade() const {
    QHash<QString, QList<QVariant>> ticks;
    if (selField_ < 0 || !Query->active()) return ticks;
    for (int row = 0; row < Query->rowsRead(); ++row) {
        // Edited rows include those unticked by hand, so a mark of 0 is carried over too. Rows
        // with equal values share a key and their marks are listed in row order.
        if (Query->edited(row)) ticks[rowKey(row)] << Query->value(row, selField_);
    }
    return ticks;
}

void TF_PesquisaGlobal5Report::restoreTicks(QHash<QString, QList<QVariant>> ticks) {
    if (ticks.isEmpty()) return;
    // The rows come back in another order: each finds its mark by its values (equal rows in turn).
    Query->fetchAll();
    for (int row = 0; row < Query->rowsRead() && !ticks.isEmpty(); ++row) {
        const auto found = ticks.find(rowKey(row));
        if (found == ticks.end()) continue;
        // Taking the first mark off the list gives the next equal row the next mark. The emptied
        // entry is erased so that the loop can stop as soon as no marks are left.
        Query->setValue(row, selField_, found->takeFirst());
        if (found->isEmpty()) ticks.erase(found);
    }
}

void TF_PesquisaGlobal5Report::toggleSelection(int row) {
    if (selField_ < 0 || pnlMultiplasSelecao->isHidden()) return;
    // A null mark converts to 0, so the first toggle ticks the row.
    Query->setValue(row, selField_, Query->value(row, selField_).toDouble() == 1.0 ? 0.0 : 1.0);
}

void TF_PesquisaGlobal5Report::mark(int how) {
    if (selField_ < 0 || Query->isEmpty()) return;
    const int remembered = currentRow();
    // Rows not read yet must be marked as well, so all are fetched first.
    Query->fetchAll();
    for (int row = 0; row < Query->rowsRead(); ++row) {
        if (cxGrid1->isRowHidden(row)) continue;  // rows the grid's own filter hides
        const QVariant old = Query->value(row, selField_);
        // For the inverse, 0 becomes 1, while 1 and null both become 0.
        const double value = how == 1 ? 1.0 : how == 0 ? 0.0 : (!old.isNull() && old.toDouble() == 0.0 ? 1.0 : 0.0);
        Query->setValue(row, selField_, value);
    }
    makeCurrent(cxGrid1, remembered);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() { mark(1); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() { mark(0); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() { mark(-1); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
    if (Query->isEmpty()) return;
    // The mark is set to 1 rather than toggled, so the row double-clicked is among the results
    // whatever the clicks before did to it. Rows ticked earlier are returned with it.
    if (!pnlMultiplasSelecao->isHidden() && selField_ >= 0) Query->setValue(currentRow(), selField_, 1.0);
    done(QDialog::Accepted);
}

}  // namespace vorka::search
