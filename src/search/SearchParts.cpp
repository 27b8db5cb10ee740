/*
 * Builds the parts that search dialogs share and handles their keys, focus and column widths.
 * buildDialogShell creates the frame and returns its layout; addSearchLine and addResultGrid then
 * append to that layout, so the order of the calls is the order on screen. The grid shows a
 * SearchQuery as its model and carries a filter that calls fitColumns each time the viewport's
 * width changes. Keys go through escapeOrF3 and enterSearchesOrAccepts, which trigger the entries
 * made by buildGridMenu or run the search. Widgets are owned by their Qt parents, and the pointers
 * handed back are plain references to them.
 */
#include "search/SearchParts.h"

#include "forms/FormParts.h"
#include "platform/locale/DisplayLocale.h"
#include "platform/ui/Platform.h"
#include "search/SearchCondition.h"
#include "search/SearchQuery.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vorka::search {

using ui::named;

namespace {

constexpr int kNarrowestShrunk = 60;  // a column that gives way keeps at least this much

// Judges a column by its first row alone. Without rows no column counts as right-aligned, so
// fitColumns then treats them all as text.
bool rightAligned(const QAbstractItemModel* model, int column) {
    if (model->rowCount() == 0) return false;
    const QVariant alignment = model->data(model->index(0, column), Qt::TextAlignmentRole);
    return alignment.isValid() && (alignment.value<Qt::Alignment>() & Qt::AlignRight);
}

// A title that gives way to its column's values ends in an ellipsis instead of being clipped at
// both sides (the header of this Qt does not elide by itself).
class ElidingHeader : public QHeaderView {
public:
    explicit ElidingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        QStyleOptionHeader section = *option;
        // The label is measured in a rectangle of the section's real size, set on a copy so that
        // the caller's option keeps its own rectangle and changes in nothing but its text.
        section.rect = QRect(0, 0, sectionSize(logicalIndex), height());
        const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this).width();
        if (option->fontMetrics.horizontalAdvance(option->text) > room)
            option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, std::max(room, 0));
    }
};

// What the values read so far need, their titles aside.
int valuesWidth(const QTableView* grid, int column) {
    const QAbstractItemModel* model = grid->model();
    const QFontMetrics metrics(grid->font());
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    int widest = 0;
    // Caps the measuring at the first 1000 rows, so a long result does not slow down each resize;
    // a wider value further down is not counted.
    const int rows = std::min(model->rowCount(), 1000);
    for (int row = 0; row < rows; ++row) {
        widest = std::max(widest, metrics.horizontalAdvance(model->data(model->index(row, column)).toString()));
    }
    // The margin applies on both sides: a widest text of 50 pixels with a margin of 3 needs 50 + 6
    // + 1 = 57.
    return widest + 2 * margin + 1;  // and the grid line
}

// Fits again whenever the grid's viewport changes size: the window laid out, resized, or a
// vertical scroll bar coming or going.
class RefitOnResize : public QObject {
public:
    // The filter is a child of the grid it watches, so it goes with the grid and grid_ needs no
    // check.
    explicit RefitOnResize(QTableView* grid) : QObject(grid), grid_(grid) {
        grid->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == grid_->viewport()) {
            const int width = grid_->viewport()->width();
            // A change of height alone needs no new fit. The width is stored before fitColumns
            // runs, so a resize event raised during the fit with the same width does not start
            // another one.
            if (width != lastWidth_) {
                lastWidth_ = width;
                fitColumns(grid_);
            }
        }
        // The event is watched, not consumed: the viewport must still handle its own resize.
        return false;
    }

private:
    QTableView* grid_;
    // No real width is negative, so the first resize event leads to a fit.
    int lastWidth_ = -1;
};

}  // namespace

QWidget* dialogParent(QWidget* parent) { return parent ? parent : ui::ownerWindow(); }

QVBoxLayout* buildDialogShell(QDialog* dialog, QSize size, forms::ToolBarPanel*& toolBarPanel, QToolButton*& ok,
                              QToolButton*& cancel) {
    dialog->setWindowTitle(QStringLiteral("Pesquisa "));
    dialog->setFont(forms::msSansSerif8());
    dialog->setLocale(locale::displayLocale());
    dialog->resize(size);

    toolBarPanel = forms::addToolBarPanel(dialog);
    // The cast relies on addToolBarPanel having given the dialog a QVBoxLayout. takeAt hands the
    // removed item to the caller, hence the delete.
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
    // Widget context ties each shortcut to the menu itself, so Return pressed in the search box is
    // left to enterSearchesOrAccepts, which looks at the focus before it chooses between searching
    // and accepting.
    for (QAction* action : menu->actions()) action->setShortcutContext(Qt::WidgetShortcut);
    forms::popupMenuAtPointer(grid, menu);
}

QTableView* addResultGrid(QDialog* dialog, QVBoxLayout* layout, const QString& name, SearchQuery* query) {
    auto* grid = named(new QTableView(dialog), name);
    setUpGrid(grid);
    // The view does not take ownership of the query, so its lifetime stays with whoever created
    // it.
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
    // A combination such as Shift+F3 is reported as not handled and stays free for the focused
    // control.
    if (key->modifiers() != Qt::NoModifier) return false;
    if (key->key() == Qt::Key_Escape) {
        cancel->trigger();
        return true;
    }
    if (key->key() == Qt::Key_F3) {
        // F3 counts as handled even while the search entry is disabled; it then does nothing.
        if (search->isEnabled()) search->trigger();
        return true;
    }
    return false;
}

bool enterSearchesOrAccepts(const QKeyEvent* key, QWidget* focused, QLineEdit* box, QWidget* searchLine, QAction* ok,
                            const std::function<void()>& searchThenFocusGrid) {
    if (!forms::isEnterCharacter(key)) return false;
    // The box is tested by itself because searchLine may be null. isAncestorOf is false for the
    // panel itself, so only the controls inside it count, and with no focused widget Enter goes to
    // the OK entry.
    if (focused == box || (searchLine && focused && searchLine->isAncestorOf(focused))) {
        searchThenFocusGrid();
    } else {
        ok->trigger();
    }
    return true;
}

// Upper case is the fallback when neither of the other two buttons is checked, which matches the
// button buildSearchLine checks at the start.
CaseOption SearchLine::caseOption() const {
    if (minusculas->isChecked()) return CaseOption::Minusculas;
    if (identico->isChecked()) return CaseOption::Identico;
    return CaseOption::Maiusculas;
}

SearchLine buildSearchLine(QWidget* panel, const QStringList& operators) {
    SearchLine line{};
    // The column list is left empty for the dialog to fill, unlike the operator list, which is
    // filled here.
    line.columns = named(new QComboBox(panel), QStringLiteral("ComboBox1"));
    line.columns->setEditable(false);
    line.columns->setMinimumWidth(140);
    line.operators = named(new QComboBox(panel), QStringLiteral("ComboBox2"));
    line.operators->setEditable(false);
    line.operators->addItems(operators);
    line.text = named(new QLineEdit(panel), QStringLiteral("Word_Search"));
    // The three buttons share the panel as parent, and Qt makes radio buttons with the same parent
    // exclusive, so no button group is needed.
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

// Relies on searchOperators() listing the three patterns first: mid(3) then yields the six
// comparisons from = to <>. The texts must match that list exactly, since predicado throws on any
// other operator.
QStringList operatorsIniciadoFirst() {
    // The three patterns in another order, the comparisons as they are.
    return QStringList{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo")} +
           searchOperators().mid(3);
}

QStringList operatorsContendoFirst() { return searchOperators(); }

void setUpGrid(QTableView* grid) {
    // The header has to be replaced before anything is set on it: the grid drops its former
    // header, and settings made on that one would be lost.
    grid->setHorizontalHeader(new ElidingHeader(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(true);
    grid->setWordWrap(false);
    grid->setAlternatingRowColors(false);
    // A QHeaderView created by hand is not clickable by default, so this has to be switched on for
    // the new header.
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
    new RefitOnResize(grid);
}

// A toolbar shows and hides an added widget through the action that stands for it, so setting the
// button's own visibility would not last. A button outside a toolbar is switched directly.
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
    QHeaderView* header = grid->horizontalHeader();
    const QAbstractItemModel* model = grid->model();
    // setUpGrid installs the resize filter before addResultGrid sets the model, so a resize can
    // arrive while there is none.
    if (!model) return;
    struct Column {
        int index;
        int width;
        int content;  // without the title
    };
    std::vector<Column> columns;
    int room = grid->viewport()->width();
    for (int c = 0; c < header->count(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        // Fixed columns are left out of the sharing: their width is taken from the room first. If
        // they need more than the viewport has, room turns negative and the steps below still end.
        if (header->sectionResizeMode(c) == QHeaderView::Fixed) {
            room -= header->sectionSize(c);
            continue;
        }
        // Interactive mode lets the widths set below hold; a stretching or content-sized section
        // would override them.
        header->setSectionResizeMode(c, QHeaderView::Interactive);
        grid->resizeColumnToContents(c);
        // The section now fits both title and values. The smaller of the two widths tells how far
        // the column can shrink before its values are cut.
        const int content = std::min(header->sectionSize(c), valuesWidth(grid, c));
        columns.push_back({c, header->sectionSize(c), content});
    }
    if (columns.empty()) return;
    int used = 0;
    for (const Column& column : columns) used += column.width;

    if (used <= room) {
        // The widest text column takes what is left: codes and figures stay as narrow as they need.
        const Column* filler = nullptr;
        for (const Column& column : columns) {
            if (rightAligned(model, column.index)) continue;
            if (!filler || column.content > filler->content) filler = &column;
        }
        if (!filler) filler = &columns.back();
        // With room 400 and widths 60, 120 and 80, used is 260; if the 120 column is the filler,
        // it becomes 120 + 400 - 260 = 260. Of equally wide candidates the first is taken, and
        // when all are right-aligned the last column is.
        header->resizeSection(filler->index, filler->width + room - used);
        return;
    }

    // Too narrow. First titles wider than their column's values give way, down to those values...
    int over = used - room;
    // Columns give way from left to right until nothing is over. With room 300 and widths 150
    // (values 70) and 200 (values 200), over is 50; the first can spare 150 - 70 = 80, gives 50
    // and ends at 100, and the second stays whole.
    for (Column& column : columns) {
        const int spare = column.width - std::max(column.content, kNarrowestShrunk);
        if (spare <= 0) continue;
        const int taken = std::min(spare, over);
        column.width -= taken;
        over -= taken;
        if (over == 0) break;
    }
    // ...then the widest columns, down to one common width, so short codes stay whole.
    if (over > 0) {
        std::vector<int> widths;
        widths.reserve(columns.size());
        for (const Column& column : columns) widths.push_back(column.width);
        std::sort(widths.begin(), widths.end(), std::greater<>());
        int cap = kNarrowestShrunk;
        int above = 0;  // the columns wider than the cap
        // Looks for the smallest group of widest columns that can absorb the excess. For widths
        // 200, 150 and 50 with 100 over, one column would drop to 100, below the next one's 150;
        // two give (350 - 100) / 2 = 125, which is above 50, so the cap is 125 and 125 + 125 + 50
        // = 300 fits.
        for (size_t i = 0; i < widths.size(); ++i) {
            above += widths[i];
            const int next = i + 1 < widths.size() ? widths[i + 1] : 0;
            const int count = static_cast<int>(i + 1);
            // With the i + 1 widest capped at `candidate`, the rest as they are, the columns fit.
            const int candidate = (above - over) / count;
            if (candidate >= next) {
                // The lower limit wins over fitting: with many columns the total may stay wider
                // than the grid, which then scrolls sideways. If no candidate is found, as with
                // negative room, the cap keeps this same limit.
                cap = std::max(kNarrowestShrunk, candidate);
                break;
            }
        }
        // The cap never widens a column: one of 40 stays at 40 even though the limit is 60.
        for (Column& column : columns) column.width = std::min(column.width, cap);
    }
    for (const Column& column : columns) header->resizeSection(column.index, column.width);
}

// A row outside the model is ignored and the current one stays. The row must already be read,
// because the model's count covers just the rows held so far.
void makeCurrent(QTableView* grid, int row) {
    const QAbstractItemModel* model = grid->model();
    if (!model || row < 0 || row >= model->rowCount()) return;
    int column = 0;
    while (column < model->columnCount() && grid->isColumnHidden(column)) ++column;
    // With every column hidden, column 0 stands in so that the index stays within the model.
    if (column >= model->columnCount()) column = 0;
    grid->setCurrentIndex(model->index(row, column));
    grid->selectRow(row);
}

}  // namespace vorka::search
