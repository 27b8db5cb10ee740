#include "reports/common/LayoutWorkbook.h"

#include "platform/report/Report.h"
#include "platform/values/DateTime.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <map>

namespace vorka::reports {
namespace {

using report::Alignment;
using report::Band;
using report::Group;
using report::Item;
using report::Value;

// Excel's outline stops at seven levels.
constexpr int kMaxOutlineLevel = 7;
// Column widths are counted in digits of the sheet's font; letters are wider on average, bold
// headings more so.
constexpr double kLetterWidth = 1.15;
constexpr double kHeadingWidth = 1.25;
constexpr double kNarrowest = 4.0;

// XML 1.0 has no place for these (a lone surrogate has no UTF-8 form at all).
bool xmlForbids(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x20) return c != u'\t' && c != u'\n';  // CR too: XML would read it back as LF
    if (c == 0xFFFE || c == 0xFFFF) return true;
    if (QChar::isHighSurrogate(c)) return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(c)) return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

// A document property is plain XML text, with no escape of the sheets' kind: what XML forbids goes.
QByteArray propertyText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!xmlForbids(text, i)) kept += text[i];
    }
    return kept.toUtf8();
}

[[noreturn]] void fail(lxw_error error) {
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE) {
        throw WorkbookError(
            QStringLiteral("O relatório tem mais linhas do que cabem numa planilha (%1).").arg(LXW_ROW_MAX));
    }
    throw WorkbookError(
        QStringLiteral("Não foi possível gravar a planilha: %1").arg(QString::fromUtf8(lxw_strerror(error))));
}

// Wraps the library calls that return a code, so the first failure ends the walk as an exception
// and reaches the handler that frees the workbook.
void check(lxw_error error) {
    if (error != LXW_NO_ERROR) fail(error);
}

// Only these kinds can fill a cell; a band holding nothing else takes no row on the sheet.
// Visibility is not looked at, since groupStarts may change it between groups while the outline
// levels are worked out once.
bool printsSomething(const Item& item) {
    return item.kind == Item::Kind::Label || item.kind == Item::Kind::DataText || item.kind == Item::Kind::Sum;
}

// The spreadsheet's date code for the library's short date format ("dd/MM/yyyy" -> "dd/mm/yyyy").
QString dateCode() {
    QString code = values::shortDateFormat();
    code.replace(u'M', u'm');
    return code;
}

struct Column {
    const Item* value;  // the detail item
    int field = -1;     // in the data source
    const Item* heading = nullptr;
    lxw_format* text = nullptr;
    lxw_format* number = nullptr;
    lxw_format* date = nullptr;
};

// A figure of a band that prints captions and figures alone, in a column of its own after the data
// columns, headed by the caption printed before it.
struct FigureColumn {
    QString field;
    const Item* caption;
};

// A sum of a group footer or of the summary, kept as the report keeps it.
struct Total {
    // Restarted, sum and first row together, when the item's resetGroup starts. The sum becomes
    // the stored result of the formula whose range begins at firstRow.
    const Item* item;
    int field = -1;
    long double sum = 0;
    lxw_row_t firstRow = 0;  // where the rows it sums start on the sheet
};

class Sheet {
public:
    Sheet(const report::Report& layout, const LayoutWorkbook& owner, const WorkbookHeading& heading, lxw_workbook* book)
        : layout_(layout), owner_(owner), heading_(heading), book_(book) {}

    void write();

private:
    lxw_format* format(const QString& numberCode, bool bold, uint8_t align = LXW_ALIGN_NONE, bool italic = false,
                       bool underline = false, double size = 0) {
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                                .arg(numberCode)
                                .arg(bold)
                                .arg(align)
                                .arg(italic)
                                .arg(underline)
                                .arg(size);
        auto found = formats_.find(key);
        if (found != formats_.end()) return found->second;
        lxw_format* f = workbook_add_format(book_);
        if (!f) fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
        if (!numberCode.isEmpty()) format_set_num_format(f, workbookText(numberCode).constData());
        if (bold) format_set_bold(f);
        if (italic) format_set_italic(f);
        if (align != LXW_ALIGN_NONE) format_set_align(f, align);
        if (underline) format_set_bottom(f, LXW_BORDER_THIN);
        if (size > 0) format_set_font_size(f, size);
        formats_.emplace(key, f);
        return f;
    }

    static uint8_t alignOf(const Item& item) {
        switch (item.alignment) {
        case Alignment::Left: return LXW_ALIGN_LEFT;
        case Alignment::Center: return LXW_ALIGN_CENTER;
        case Alignment::Right: return LXW_ALIGN_RIGHT;
        }
        return LXW_ALIGN_NONE;
    }

    // The width a column needs for a text of that many characters (in the sheet's units, about a
    // digit's width: letters and bold headings are wider).
    void fits(lxw_col_t col, qsizetype characters, double perCharacter = 1.0) {
        if (col >= widths_.size()) widths_.resize(col + 1, 0);
        widths_[col] = std::max(widths_[col], static_cast<double>(characters) * perCharacter + 1.5);
    }

    void text(lxw_row_t row, lxw_col_t col, const QString& value, lxw_format* f) {
        const QByteArray bytes = workbookText(value);
        // Always a text cell: "=A1" stays the four characters it is.
        if (!bytes.isEmpty()) check(worksheet_write_string(sheet_, row, col, bytes.constData(), f));
    }

    // The formats of one item's values, looked up once per item rather than once per cell.
    struct ValueFormats {
        lxw_format* text = nullptr;
        lxw_format* number = nullptr;
        lxw_format* date = nullptr;
    };
    // A null text format means the cell keeps the sheet's default style; only the bold band rows
    // need one of their own for texts.
    ValueFormats valueFormats(const Item& item, bool bold) {
        return {bold ? format({}, true) : nullptr, format(item.displayFormat.spreadsheetNumberFormat(), bold),
                format(dateCode(), bold)};
    }

    // A value's cell; `sized`: its printed text counts for the column's width.
    void cell(lxw_row_t row, lxw_col_t col, const Value& value, const Item& item, const ValueFormats& formats,
              bool sized = true) {
        switch (value.kind) {
        case Value::Kind::Null: return;
        case Value::Kind::Text:
            text(row, col, value.text, formats.text);
            if (sized) fits(col, value.text.size(), kLetterWidth);
            return;
        case Value::Kind::Number:
            if (!std::isfinite(value.number)) {
                text(row, col, item.displayFormat.format(value), formats.text);
                return;
            }
            check(worksheet_write_number(sheet_, row, col, value.number, formats.number));
            if (sized) fitsNumber(col, value, item);
            return;
        case Value::Kind::DateTime:
            // Day counts from 1899-12-30 are the spreadsheet's own date numbers; the sheet shows
            // the day, so it holds the day: DATE(2024;3;3) equals the cell.
            check(worksheet_write_number(sheet_, row, col, std::floor(value.number), formats.date));
            if (sized) fits(col, dateCode().size());
            return;
        }
    }

    // A number's printed text is only made when it may be the column's longest: a larger magnitude
    // (a minus sign counted as a digit more) than any before in that column.
    void fitsNumber(lxw_col_t col, const Value& value, const Item& item) {
        if (col >= largest_.size()) largest_.resize(col + 1, -1);
        const double magnitude = std::fabs(value.number) * (value.number < 0 ? 10 : 1);
        if (magnitude <= largest_[col]) return;
        largest_[col] = magnitude;
        fits(col, item.displayFormat.format(value).size());
    }

    // Level 0 leaves the row untouched. Levels beyond the limit are clamped, so a row nested nine
    // deep shares level 7 with its parents. The call must come while the row is still the current
    // one, before anything is written further down.
    void outline(lxw_row_t row, int level) {
        if (level <= 0) return;
        lxw_row_col_options options{};
        options.level = static_cast<uint8_t>(std::min(level, kMaxOutlineLevel));
        check(worksheet_set_row_opt(sheet_, row, LXW_DEF_ROW_HEIGHT, nullptr, &options));
    }

    int figureColumnOf(const Item& item) const {
        if (item.kind != Item::Kind::DataText) return -1;
        for (size_t f = 0; f < figures_.size(); ++f) {
            if (figures_[f].field.compare(item.field, Qt::CaseInsensitive) == 0)
                return static_cast<int>(columns_.size() + f);
        }
        return -1;
    }

    bool isFigureCaption(const Item* item) const {
        return std::any_of(figures_.begin(), figures_.end(),
                           [item](const FigureColumn& f) { return f.caption == item; }) ||
               std::find(figureCaptions_.begin(), figureCaptions_.end(), item) != figureCaptions_.end();
    }

    // Finds the leftmost column showing the field, ignoring case. -1 means no detail column shows
    // it, and bandRow then leaves the item out.
    int columnOfField(const QString& field) const {
        for (size_t c = 0; c < columns_.size(); ++c) {
            if (columns_[c].value->field.compare(field, Qt::CaseInsensitive) == 0) return static_cast<int>(c);
        }
        return -1;
    }

    // Searches from the right for the last column starting at or before x, with half a unit of
    // slack. With columns starting at 0, 30 and 60, x = 59.6 gives column 2 and x = 45 gives
    // column 1; anything left of the first column falls back to 0.
    int columnAt(double x) const {
        for (size_t c = columns_.size(); c-- > 0;) {
            if (x >= columns_[c].value->rect.left() - 0.5) return static_cast<int>(c);
        }
        return 0;
    }

    // Whether a band item belongs to the sheet's heading rows rather than to the band's row.
    bool isHeading(const Item* item) const {
        for (const Column& column : columns_) {
            if (column.heading == item) return true;
        }
        return std::find(captions_.begin(), captions_.end(), item) != captions_.end();
    }

    // Column headings and their captions do not count, since writeHeading prints them once at the
    // top. A group header that holds nothing else therefore produces no row. The answer is right
    // only after findColumns has filled columns_ and captions_.
    bool hasRow(const Band& band) const {
        return std::any_of(band.items().begin(), band.items().end(),
                           [this](const auto& item) { return printsSomething(*item) && !isHeading(item.get()); });
    }

    void findColumns();
    void findFigureColumns();
    // The groups that print rows of their own, outermost first, and the sums of their footers and
    // of the summary.
    void findGroups();
    void findTotals();
    void writeHeading();
    // The data rows with their groups' headers and footers, then the summary.
    void writeRows();
    // The outermost group whose break field the row changes; past the last group for none.
    size_t brokenGroup(const std::vector<Value>& current, const std::vector<Value>& previous) const;
    // The footers of the groups from `from` inwards, innermost first, on the values of the row before.
    void groupFooters(size_t from, const std::vector<Value>& previous);
    // The groups from `from` inwards start on this row: their sums start again, their headers print.
    void startGroups(size_t from, const std::vector<Value>& current);
    void detailRow(const std::vector<Value>& values);
    // The filter over the rows, the outline's buttons and the page.
    void finish(lxw_row_t headingRow);
    void pageSetUp();
    // A group header or footer, the summary: values of `values` (the row current at that point).
    void bandRow(const Band& band, const std::vector<Value>& values, int level);
    void readRow(std::vector<Value>& values) const;

    const report::Report& layout_;
    const LayoutWorkbook& owner_;
    const WorkbookHeading& heading_;
    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    std::map<QString, lxw_format*> formats_;
    std::vector<Column> columns_;
    std::vector<const Item*> captions_;  // printed on the row above the headings
    std::vector<FigureColumn> figures_;
    std::vector<const Item*> figureCaptions_;  // every caption that heads a figure column
    std::vector<double> widths_;               // per sheet column
    std::vector<double> largest_;              // per sheet column: see fitsNumber
    const Band* headingBand_ = nullptr;
    std::vector<const Group*> groups_;
    std::vector<int> breakFields_;
    std::vector<int> levels_;  // outline level of a group's own rows; -1: it has none
    int depth_ = 0;            // the detail rows' outline level
    std::vector<Total> totals_;
    lxw_row_t row_ = 0;  // the next row to write
};

// Orders the detail values from left to right as printed; the stable sort keeps the layout's order
// for values with the same left edge. Hidden values keep their column too, because visibility may
// change while the rows are written.
void Sheet::findColumns() {
    const report::DataSource& rows = *layout_.dataSource();
    std::vector<const Item*> values;
    for (const auto& item : layout_.detail.items()) {
        if (item->kind == Item::Kind::DataText) values.push_back(item.get());
    }
    std::stable_sort(values.begin(), values.end(),
                     [](const Item* a, const Item* b) { return a->rect.left() < b->rect.left(); });
    std::vector<const Band*> headerBands{&layout_.pageHeader};
    for (const auto& group : layout_.groups()) headerBands.push_back(&group->header);
    for (const Item* value : values) {
        const ValueFormats formats = valueFormats(*value, false);
        Column column{value, rows.fieldIndex(value->field), nullptr, formats.text, formats.number, formats.date};
        // Stopping here guarantees a valid field index in each column, which the row loop in write
        // uses without checking.
        if (column.field < 0) {
            throw WorkbookError(QStringLiteral("A coluna %1 não existe no resultado.").arg(value->field));
        }
        // The search does not stop at the first match, so the last one wins: a heading in a group
        // header replaces one of the same name in the page header.
        const QString name = QStringLiteral("ppLbl_") + value->field;
        for (const Band* band : headerBands) {
            for (const auto& item : band->items()) {
                if (item->kind == Item::Kind::Label && item->name == name) {
                    column.heading = item.get();
                    headingBand_ = band;
                }
            }
        }
        columns_.push_back(column);
    }
    // The captions printed on the line right above the headings ("Faturamento" over two columns).
    if (!headingBand_) return;
    // top is the highest edge among the headings and height the tallest of them. With top 20 and
    // height 5, a label whose bottom lies above 15 and up to 20.01 is taken as a caption; one
    // ending higher up is not.
    double top = 1e9;
    double height = 0;
    for (const Column& column : columns_) {
        if (!column.heading) continue;
        top = std::min(top, column.heading->rect.top());
        height = std::max(height, column.heading->rect.height());
    }
    for (const auto& item : headingBand_->items()) {
        if (item->kind != Item::Kind::Label || isHeading(item.get())) continue;
        const double bottom = item->rect.bottom();
        if (bottom <= top + 0.01 && bottom > top - height) captions_.push_back(item.get());
    }
}

void Sheet::findFigureColumns() {
    std::vector<const Band*> bands;
    for (const auto& group : layout_.groups()) {
        bands.push_back(&group->header);
        bands.push_back(&group->footer);
    }
    bands.push_back(&layout_.summary);
    for (const Band* band : bands) {
        std::vector<const Item*> items;
        for (const auto& item : band->items()) {
            if (printsSomething(*item) && !isHeading(item.get())) items.push_back(item.get());
        }
        const bool sums = std::any_of(items.begin(), items.end(),
                                      [](const Item* i) { return i->kind == Item::Kind::Sum; });
        if (sums) continue;  // its figures go under their own columns
        std::stable_sort(items.begin(), items.end(),
                         [](const Item* a, const Item* b) { return a->rect.left() < b->rect.left(); });
        for (size_t i = 1; i < items.size(); ++i) {
            const Item& value = *items[i];
            const Item* caption = items[i - 1];
            // A figure: a value printed through a number pattern, right after its caption.
            if (value.kind != Item::Kind::DataText || value.displayFormat.isEmpty() ||
                caption->kind != Item::Kind::Label)
                continue;
            if (figureColumnOf(value) < 0) figures_.push_back({value.field, caption});
            figureCaptions_.push_back(caption);
        }
    }
}

void Sheet::writeHeading() {
    text(row_, 0, heading_.title, format({}, true, LXW_ALIGN_NONE, false, false, 12));
    ++row_;
    int captionWidth = 0;
    for (const auto& [caption, value] : heading_.lines) {
        text(row_, 0, caption, format({}, false, LXW_ALIGN_NONE, true));
        text(row_, 1, value, format({}, false, LXW_ALIGN_LEFT, true));
        captionWidth = std::max(captionWidth, static_cast<int>(caption.size()));
        ++row_;
    }

    // The captions over the headings: over each column whose heading they cover.
    for (const Item* caption : captions_) {
        std::vector<lxw_col_t> span;
        for (size_t c = 0; c < columns_.size(); ++c) {
            const Item* h = columns_[c].heading;
            if (h && h->rect.center().x() >= caption->rect.left() && h->rect.center().x() <= caption->rect.right()) {
                span.push_back(static_cast<lxw_col_t>(c));
            }
        }
        if (span.empty()) continue;
        // Centred across its columns without merging them (merged cells and constant memory do
        // not go together).
        const uint8_t align = span.size() > 1 ? static_cast<uint8_t>(LXW_ALIGN_CENTER_ACROSS) : alignOf(*caption);
        lxw_format* f = format({}, true, align);
        text(row_, span.front(), caption->caption, f);
        for (size_t i = 1; i < span.size(); ++i) check(worksheet_write_blank(sheet_, row_, span[i], f));
    }
    ++row_;

    const lxw_row_t headingRow = row_;
    for (size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        const QString title = column.heading ? column.heading->caption : column.value->field;
        text(headingRow, static_cast<lxw_col_t>(c), title,
             format({}, true, column.heading ? alignOf(*column.heading) : static_cast<uint8_t>(LXW_ALIGN_LEFT), false,
                    true));
        fits(static_cast<lxw_col_t>(c), title.size(), kHeadingWidth);
    }
    for (size_t f = 0; f < figures_.size(); ++f) {
        const auto col = static_cast<lxw_col_t>(columns_.size() + f);
        text(headingRow, col, figures_[f].caption->caption, format({}, true, LXW_ALIGN_RIGHT, false, true));
        fits(col, figures_[f].caption->caption.size(), kHeadingWidth);
    }
    fits(0, captionWidth, kLetterWidth);
    ++row_;
    worksheet_freeze_panes(sheet_, row_, 0);
    check(worksheet_repeat_rows(sheet_, headingRow, headingRow));
}

void Sheet::pageSetUp() {
    const report::PageSetup& page = layout_.page;
    if (page.orientation == QPageLayout::Landscape) worksheet_set_landscape(sheet_);
    worksheet_set_paper(sheet_, page.paper == QPageSize::Letter ? 1 : 9);
    constexpr double kMmPerInch = 25.4;
    worksheet_set_margins(sheet_, page.leftMargin / kMmPerInch, page.rightMargin / kMmPerInch,
                          page.topMargin / kMmPerInch, page.bottomMargin / kMmPerInch);
    check(worksheet_set_footer(sheet_, "&CPágina &P de &N"));
    worksheet_fit_to_pages(sheet_, 1, 0);
}

// Copies the whole row, because the source only moves forward and a group's footer is written
// after the next group's first row has been read.
void Sheet::readRow(std::vector<Value>& values) const {
    const report::DataSource& rows = *layout_.dataSource();
    values.resize(static_cast<size_t>(rows.fieldCount()));
    for (int c = 0; c < rows.fieldCount(); ++c) values[static_cast<size_t>(c)] = rows.value(c);
}

void Sheet::bandRow(const Band& band, const std::vector<Value>& values, int level) {
    if (!band.visible || !hasRow(band)) return;
    std::vector<const Item*> items;
    bool sums = false;
    for (const auto& item : band.items()) {
        if (!item->visible || !printsSomething(*item) || isHeading(item.get())) continue;
        items.push_back(item.get());
        sums = sums || item->kind == Item::Kind::Sum;
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item* a, const Item* b) { return a->rect.left() < b->rect.left(); });
    outline(row_, level);
    const report::DataSource& rows = *layout_.dataSource();
    std::vector<bool> taken(std::max<size_t>(columns_.size() + figures_.size(), items.size()), false);
    std::vector<std::pair<const Item*, int>> placed;
    int next = 0;
    for (const Item* item : items) {
        if (isFigureCaption(item)) continue;  // it heads the figure's column
        int column = figureColumnOf(*item);
        if (column >= 0) {
            // A figure in its own column, after the data columns.
        } else if (item->kind == Item::Kind::Sum) {
            column = columnOfField(item->field);
        } else if (sums) {
            // Beside the sums, a caption goes where it prints ("TOTAL" under the first column).
            column = columnAt(item->rect.left());
            while (column < static_cast<int>(taken.size()) && taken[static_cast<size_t>(column)]) ++column;
        } else {
            // Captions and values alone ("Total Mês JANEIRO Crédito 900,00") read left to right.
            column = next;
        }
        if (column < 0) continue;
        if (static_cast<size_t>(column) >= taken.size()) taken.resize(static_cast<size_t>(column) + 1, false);
        taken[static_cast<size_t>(column)] = true;
        if (figureColumnOf(*item) < 0) next = column + 1;
        placed.emplace_back(item, column);
    }
    for (const auto& [item, column] : placed) {
        const auto col = static_cast<lxw_col_t>(column);
        // A text runs on over empty cells to its right; only one with a neighbour needs the width.
        const bool bounded = static_cast<size_t>(column) + 1 < taken.size() && taken[static_cast<size_t>(column) + 1];
        switch (item->kind) {
        case Item::Kind::Label:
            text(row_, col, item->caption, format({}, true, alignOf(*item)));
            if (bounded) fits(col, item->caption.size(), kHeadingWidth);
            break;
        case Item::Kind::DataText: {
            const int field = rows.fieldIndex(item->field);
            if (field >= 0) {
                const Value& value = values[static_cast<size_t>(field)];
                cell(row_, col, value, *item, valueFormats(*item, true), bounded || value.kind != Value::Kind::Text);
            }
            break;
        }
        case Item::Kind::Sum: {
            const auto total = std::find_if(totals_.begin(), totals_.end(),
                                            [sum = item](const Total& t) { return t.item == sum; });
            if (total == totals_.end()) break;
            char range[LXW_MAX_CELL_RANGE_LENGTH];
            lxw_rowcol_to_range(range, total->firstRow, col, row_ > 0 ? row_ - 1 : 0, col);
            const QByteArray formula = QByteArrayLiteral("=SUBTOTAL(9,") + range + ')';
            check(worksheet_write_formula_num(sheet_, row_, col, formula.constData(),
                                              format(item->displayFormat.spreadsheetNumberFormat(), true),
                                              static_cast<double>(total->sum)));
            fitsNumber(col, Value::fromNumber(static_cast<double>(total->sum)), *item);
            break;
        }
        default: break;
        }
    }
    ++row_;
}

void Sheet::write() {
    sheet_ = workbook_add_worksheet(book_, workbookSheetName(heading_.sheetName).toUtf8().constData());
    if (!sheet_) fail(LXW_ERROR_CREATING_TMPFILE);
    findColumns();
    findFigureColumns();
    findGroups();
    findTotals();
    writeHeading();
    const lxw_row_t headingRow = row_ - 1;
    for (Total& total : totals_) total.firstRow = row_;
    writeRows();
    finish(headingRow);
}

void Sheet::findGroups() {
    const report::DataSource& rows = *layout_.dataSource();
    for (const auto& group : layout_.groups()) {
        groups_.push_back(group.get());
        breakFields_.push_back(rows.fieldIndex(group->breakField));
        const bool ownRows = hasRow(group->header) || hasRow(group->footer);
        levels_.push_back(ownRows ? depth_ : -1);
        if (ownRows) ++depth_;
    }
}

void Sheet::findTotals() {
    const report::DataSource& rows = *layout_.dataSource();
    std::vector<const Band*> sumBands;
    for (const Group* group : groups_) sumBands.push_back(&group->footer);
    sumBands.push_back(&layout_.summary);
    for (const Band* band : sumBands) {
        for (const auto& item : band->items()) {
            if (item->kind == Item::Kind::Sum) totals_.push_back({item.get(), rows.fieldIndex(item->field)});
        }
    }
}

void Sheet::writeRows() {
    report::DataSource& rows = *layout_.dataSource();
    std::vector<Value> previous;
    std::vector<Value> current;
    bool first = true;
    int written = 0;
    for (; !rows.eof(); rows.next()) {
        readRow(current);
        // The first row starts every group.
        const size_t broken = first ? 0 : brokenGroup(current, previous);
        if (!first) groupFooters(broken, previous);
        startGroups(broken, current);
        detailRow(current);
        std::swap(previous, current);
        first = false;
        ++written;
        if (owner_.rowWritten) owner_.rowWritten(written);
    }
    if (!first) {
        groupFooters(0, previous);
        bandRow(layout_.summary, previous, 0);
    }
}

size_t Sheet::brokenGroup(const std::vector<Value>& current, const std::vector<Value>& previous) const {
    for (size_t g = 0; g < groups_.size(); ++g) {
        const int field = breakFields_[g];
        if (field >= 0 && !(current[static_cast<size_t>(field)] == previous[static_cast<size_t>(field)])) return g;
    }
    return groups_.size();
}

void Sheet::groupFooters(size_t from, const std::vector<Value>& previous) {
    for (size_t g = groups_.size(); g-- > from;) {
        if (levels_[g] >= 0) bandRow(groups_[g]->footer, previous, levels_[g]);
    }
}

void Sheet::startGroups(size_t from, const std::vector<Value>& current) {
    for (size_t g = from; g < groups_.size(); ++g) {
        for (Total& total : totals_) {
            if (total.item->resetGroup == groups_[g]) {
                total.sum = 0;
                total.firstRow = row_;
            }
        }
        if (owner_.groupStarts) owner_.groupStarts(*groups_[g], *layout_.dataSource());
        if (levels_[g] >= 0) bandRow(groups_[g]->header, current, levels_[g]);
    }
}

void Sheet::detailRow(const std::vector<Value>& values) {
    outline(row_, depth_);
    for (size_t c = 0; c < columns_.size(); ++c) {
        const Column& column = columns_[c];
        if (!column.value->visible) continue;
        cell(row_, static_cast<lxw_col_t>(c), values[static_cast<size_t>(column.field)], *column.value,
             {column.text, column.number, column.date});
    }
    ++row_;
    for (Total& total : totals_) {
        if (total.field >= 0) total.sum += values[static_cast<size_t>(total.field)].toDouble();
    }
}

void Sheet::finish(lxw_row_t headingRow) {
    const size_t sheetColumns = columns_.size() + figures_.size();
    const auto lastColumn = static_cast<lxw_col_t>(sheetColumns == 0 ? 0 : sheetColumns - 1);
    check(worksheet_autofilter(sheet_, headingRow, 0, std::max(headingRow, row_ - 1), lastColumn));
    worksheet_outline_settings(sheet_, LXW_TRUE, LXW_TRUE, LXW_FALSE, LXW_FALSE);
    // The widths are known once every row is written; the writer puts them before the rows.
    for (size_t c = 0; c < widths_.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        check(worksheet_set_column(sheet_, col, col, std::max(widths_[c], kNarrowest), nullptr));
    }
    pageSetUp();
}

}  // namespace

QByteArray workbookText(QStringView text) {
    const auto forbidden = [&](qsizetype i) { return xmlForbids(text, i); };
    const auto isHex = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    // Whether the "_" at i would be read as the start of an escape: "_xHHHH" followed by a "_" of
    // the text or of the escape of the character after it.
    const auto readAsEscape = [&](qsizetype i) {
        if (i + 6 >= text.size() || (text[i + 1] != u'x' && text[i + 1] != u'X')) return false;
        for (qsizetype k = i + 2; k < i + 6; ++k) {
            if (!isHex(text[k])) return false;
        }
        return text[i + 6] == u'_' || forbidden(i + 6);
    };
    QString stored;
    qsizetype from = 0;
    const auto escape = [&](qsizetype i, char16_t c) {
        if (from == 0) stored.reserve(text.size() + 16);
        stored += text.mid(from, i - from);
        stored += QStringLiteral("_x%1_").arg(QString::number(c, 16).toUpper().rightJustified(4, u'0'));
        from = i + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (forbidden(i)) {
            escape(i, text[i].unicode());
        } else if (text[i] == u'_' && readAsEscape(i)) {
            escape(i, u'_');
        }
    }
    if (from == 0) return text.toUtf8();
    stored += text.mid(from);
    return stored.toUtf8();
}

QString workbookSheetName(const QString& name) {
    QString sheet;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool refused = xmlForbids(name, i) || QStringView(u"[]:*?/\\\t\n").contains(name[i]);
        sheet += refused ? QChar(u' ') : name[i];
    }
    sheet = sheet.simplified();
    while (sheet.startsWith(u'\'')) sheet.remove(0, 1);
    sheet.truncate(31);
    while (sheet.endsWith(u'\'') || sheet.endsWith(u' ')) sheet.chop(1);
    return sheet.isEmpty() ? QStringLiteral("Planilha1") : sheet;
}

void LayoutWorkbook::write(const report::Report& layout, const WorkbookHeading& heading, const QString& fileName) {
    if (!layout.dataSource()) throw WorkbookError(QStringLiteral("O relatório não tem dados."));
    // The writer's own scratch files are removed as soon as it opens them: a run killed half-way
    // leaves nothing in the temporary folder.
    const QByteArray scratchPath = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(scratchPath.constData());
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
    if (!book) fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
    try {
        // The writer keeps copies of the texts.
        const QByteArray title = propertyText(heading.title);
        const QByteArray subject = propertyText(heading.subject);
        const QByteArray author = propertyText(heading.author);
        const QByteArray company = propertyText(heading.company);
        lxw_doc_properties properties{};
        properties.title = const_cast<char*>(title.constData());
        properties.subject = const_cast<char*>(subject.constData());
        properties.author = const_cast<char*>(author.constData());
        properties.company = const_cast<char*>(company.constData());
        check(workbook_set_properties(book, &properties));
        Sheet(layout, *this, heading, book).write();
    } catch (...) {
        lxw_workbook_free(book);
        throw;
    }
    check(workbook_close(book));
}

void LayoutWorkbook::write(const report::Report& layout, const WorkbookHeading& heading, QIODevice& out) {
    // The workbook is made in a file without a name (O_TMPFILE), which the writer opens through
    // /proc: killed half-way, the run leaves nothing behind.
    const int fd = ::open(QFile::encodeName(QDir::tempPath()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw WorkbookError(QStringLiteral("Não foi possível criar o arquivo temporário da planilha: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    write(layout, heading, QStringLiteral("/proc/self/fd/%1").arg(fd));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !file.seek(0)) {
        throw WorkbookError(QStringLiteral("Não foi possível ler a planilha gravada: %1").arg(file.errorString()));
    }
    QByteArray chunk;
    while (!(chunk = file.read(1 << 16)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            throw WorkbookError(QStringLiteral("Não foi possível gravar a planilha: %1").arg(out.errorString()));
        }
    }
    if (file.error() != QFileDevice::NoError) {
        throw WorkbookError(QStringLiteral("Não foi possível ler a planilha gravada: %1").arg(file.errorString()));
    }
}

}  // namespace vorka::reports
