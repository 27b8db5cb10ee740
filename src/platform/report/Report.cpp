/*
 * Prints banded reports onto a device in one pass over a row source. Report holds the layout;
 * print creates a ReportRun, which resolves fonts and columns, then walks the rows, closing and
 * opening groups where a break value changes and starting pages as bands fill them. Rows read
 * ahead to measure a group wait in a queue that fetch empties before it asks the source again.
 * Lengths are millimetres until dots converts them. Runs on a thread are chained, so that code
 * called while printing can ask a report for its current row and page.
 */
#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_map>

namespace vorka::report {

QFont qtFont(const Font& wanted) {
    QFont font(wanted.family);
    font.setPointSizeF(wanted.pointSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    return font;
}

// Underline stays as it was. The item itself comes back so that calls can be chained.
Item& Item::withFont(const QString& family, double size, bool bold, bool italic) {
    font.family = family;
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return *this;
}

// Items live on the heap, so the returned reference, and the item pointers a run uses as keys,
// stay valid when the list grows. A run sizes its per-item states once, in prepareLayout, and
// finds them by position: items must be in place before that.
Item& Band::add(Item::Kind kind, const QString& itemName, QRectF rect) {
    items_.push_back(std::make_unique<Item>(kind, itemName, rect));
    return *items_.back();
}

Item& Band::addLabel(const QString& itemName, QRectF rect, const QString& caption) {
    Item& item = add(Item::Kind::Label, itemName, rect);
    item.caption = caption;
    return item;
}

Item& Band::addDataText(const QString& itemName, QRectF rect, const QString& column) {
    Item& item = add(Item::Kind::DataText, itemName, rect);
    item.field = column;
    return item;
}

Item& Band::addSum(const QString& itemName, QRectF rect, const QString& column) {
    Item& item = add(Item::Kind::Sum, itemName, rect);
    item.field = column;
    return item;
}

// The 0.3 mm is the height the line's box takes up in the band, not the stroke: paintBand takes
// the thickness from lineWeight.
Item& Band::addHorizontalLine(const QString& itemName, double left, double top, double width) {
    return add(Item::Kind::Line, itemName, QRectF(left, top, width, 0.3));
}

Item& Band::addVerticalLine(const QString& itemName, double left, double top, double length) {
    Item& item = add(Item::Kind::Line, itemName, QRectF(left, top, 0.3, length));
    // Makes paintBand draw down the box's height; without it the line would run 0.3 mm to the
    // right.
    item.vertical = true;
    return item;
}

// One generation of a report on a device. Bands are measured, then drawn straight onto the page
// being laid out; nothing of a finished page is kept. Everything that changes while it runs is the
// run's own: the layout is only read.
class ReportRun {
public:
    // Report, device and source are borrowed and must outlive the run. The source may be null: the
    // report then prints without detail rows.
    ReportRun(const Report& report, ReportDevice& device, DataSource* source, bool closeSource)
        : r_(report), d_(device), source_(source), closeSource_(closeSource) {}

    bool execute();
    Value fieldValue(const QString& column) const;
    int pageNumber() const { return page_; }
    const Report& report() const { return r_; }

    // The run that was innermost on this thread when this one started.
    const ReportRun* outer = nullptr;

private:
    using Row = std::vector<Value>;
    // Referred to by index, not by pointer: paintText can add smaller fonts while printing, and
    // growing the vector may move the entries.
    struct ResolvedFont {
        Font wanted;
        QFont font;
        QFontMetricsF metrics;
        // In dots; paintText multiplies it by the text length to rule out an overflow without
        // measuring.
        double maxCharWidth;
    };
    // What a run knows of an item, kept by the item's place in its band.
    struct ItemState {
        // Stays -1 for an item that is bound to no field; likewise font for one that prints no
        // text.
        int column = -1;
        int font = -1;
        QString lastText;
        bool hasLastText = false;
        // Running total, cleared by resetGroup when the item's reset group opens; without a reset
        // group it runs over the whole report.
        long double sum = 0;
        QString text;           // what this placement prints
        bool cuttable = false;  // a text value cut at the box; numbers are never cut
        double height = 0;      // stretched height of this placement, mm
    };
    struct BandState {
        const Band* band = nullptr;
        std::vector<ItemState> items;  // one per band->items()
        double designBottom = 0.0;     // lowest item edge as designed
        bool measured = false;         // its height depends on what prints
    };

    void prepareLayout();
    void resolveItem(const Item& item, ItemState& state);
    int fontIndex(const Font& font);
    bool readRow(Row& row);
    bool fetch();
    const Row* peek(size_t index);
    int breakLevel(const Row& row, const Row& before) const;

    // The bands in the order of Report::bands().
    BandState& pageHeader() { return bands_.front(); }
    // These positions follow from the order bandsOf builds. With two groups: page header 0,
    // headers 1 and 2, detail 3, footer(1) at 4, footer(0) at 5, summary 6, page footer 7. Change
    // the order there and these accessors must change with it.
    BandState& header(size_t group) { return bands_[1 + group]; }
    BandState& detail() { return bands_[1 + groupCount_]; }
    BandState& footer(size_t group) { return bands_[2 * groupCount_ + 1 - group]; }
    BandState& summary() { return bands_[2 * groupCount_ + 2]; }
    BandState& pageFooter() { return bands_.back(); }

    void openGroups(int level);
    void closeGroups(int level);
    void keepTogether(int level);
    void keepWithFirstDetail(int level);
    double roomOnNewPage(int level);
    double measureGroup(int level, double limit);
    double measure(BandState& band, const Row& row);
    void resetGroup(int level);
    void outlineGroup(size_t group, double top);

    void placeBand(BandState& band, bool reprint = false);
    double prepareBand(BandState& band);
    QString itemText(const Item& item, const ItemState& state, const Row* row) const;
    void paintBand(BandState& band, double top);
    void paintText(const Item& item, const ItemState& state, double left, double top);
    void useFont(int index);
    void startPage();
    void endPage();

    double dots(double mm) const { return mm * dotsPerMm_; }

    const Report& r_;
    ReportDevice& d_;
    DataSource* source_ = nullptr;
    bool closeSource_ = false;
    QPainter* p_ = nullptr;
    double dotsPerMm_ = 1.0;
    QSizeF paper_;
    double bodyTop_ = 0.0;
    double bodyBottom_ = 0.0;
    // Where the next band begins, in mm from the top edge of the paper.
    double y_ = 0.0;
    double placedTop_ = 0.0;  // where the band placed last began
    bool fresh_ = true;       // only the page header and reprinted headers on this page so far
    int page_ = 0;
    values::DateTime now_;

    int columns_ = 0;
    // Rows taken from the source but not yet printed, oldest first. Appending to a deque leaves
    // pointers to its elements valid, which measureGroup needs while it holds the row before.
    std::deque<Row> ahead_;
    Row current_;
    Row previous_;
    // The row that data texts and fieldValue read: null before the first row, &previous_ while
    // groups close, &current_ otherwise.
    const Row* row_ = nullptr;
    size_t groupCount_ = 0;
    std::vector<BandState> bands_;
    std::vector<int> groupColumns_;
    // Groups whose header has been placed and whose footer has not; startPage reprints headers for
    // these alone.
    std::vector<bool> open_;
    // These point into the item states inside bands_, as sums_ does, so those vectors must not be
    // resized after prepareLayout.
    std::vector<std::vector<ItemState*>> resetItems_;  // per group
    std::vector<ItemState*> sums_;
    std::vector<ResolvedFont> fonts_;
    int activeFont_ = -1;
    bool textPen_ = false;

    // The last text an item printed, in which font, its width once measured, and on a PDF its
    // glyphs once it printed twice: a caption, a heading or a value that repeats is measured and
    // shaped once, not on every page or row (the glyphs cost more than a shaping: a text seen
    // once is left to drawText).
    struct ShapedText {
        QString text;
        int font = -1;
        double advance = -1.0;  // once measured
        bool shaped = false;
        QList<QGlyphRun> runs;  // once shaped: one line, its baseline at 0
    };
    ShapedText* shapedFor(const Item& item, int font, const QString& text);
    bool shapesOnce_ = false;
    PageRecorder* recorder_ = nullptr;
    // One entry per item, replaced when the item prints another text, so it grows with the layout
    // and not with the rows.
    std::unordered_map<const Item*, ShapedText> shaped_;
};

namespace {
// Slack in mm for page-fit comparisons: heights are added up as doubles, and a band that exactly
// fills the page must not be pushed off it by rounding.
constexpr double kEpsilon = 1e-6;

// The runs going on on this thread, innermost last (through ReportRun::outer).
thread_local const ReportRun* innermostRun = nullptr;

// Footers come in reverse, since the innermost group closes first. Report::findItem searches in
// this order and the ReportRun accessors index by it.
std::vector<const Band*> bandsOf(const Report& report) {
    std::vector<const Band*> bands{&report.pageHeader};
    for (const auto& group : report.groups()) bands.push_back(&group->header);
    bands.push_back(&report.detail);
    for (auto it = report.groups().rbegin(); it != report.groups().rend(); ++it) bands.push_back(&(*it)->footer);
    bands.push_back(&report.summary);
    bands.push_back(&report.pageFooter);
    return bands;
}

// The kinds that get a font in resolveItem and a text in prepareBand; the others are drawn from
// their box alone.
bool hasText(Item::Kind kind) {
    return kind == Item::Kind::Label || kind == Item::Kind::DataText || kind == Item::Kind::Sum ||
           kind == Item::Kind::DateTime || kind == Item::Kind::PageDescription;
}
}  // namespace

// When the device gives no painter the result is false and no row has been read. For each row,
// groups close with the old row before others open with the new one, then the detail is placed. An
// exception aborts the device, closes the source if asked to, and goes on to the caller.
bool ReportRun::execute() {
    d_.describe(r_.document);
    p_ = d_.begin(r_.page, r_.printJobName);
    if (!p_) return false;
    try {
        // Runs before prepareLayout, so changes it makes to the items still reach the resolved
        // fonts and columns.
        if (r_.beforePrint) r_.beforePrint();
        now_ = values::DateTime::now();
        // Dots per millimetre, used for both axes: 254 dpi gives 254 / 25.4 = 10.
        dotsPerMm_ = p_->device()->logicalDpiX() / 25.4;
        // A PDF takes glyphs; a recorded page (the preview) keeps glyphs with their characters.
        shapesOnce_ = p_->paintEngine() && p_->paintEngine()->type() == QPaintEngine::Pdf;
        // Null unless the painter draws on a recording; paintText and shapedFor choose their path
        // by it.
        recorder_ = dynamic_cast<PageRecorder*>(p_->device());
        paper_ = r_.page.paperSizeMm();
        prepareLayout();

        // No row has been fetched yet, so a data text in the first page's header prints nothing.
        startPage();
        bool first = true;
        while (fetch()) {
            // The first row has nothing to be compared with and opens every group.
            const int level = first ? 0 : breakLevel(current_, previous_);
            if (!first) {
                // Footers belong to the group that ends: they must see its last row, and its sums,
                // which openGroups clears only afterwards.
                row_ = &previous_;
                closeGroups(level);
            }
            row_ = &current_;
            openGroups(level);
            // Added after openGroups has reset the sums and before the detail prints, so a sum in
            // the detail band already includes its own row.
            for (ItemState* sum : sums_) sum->sum += current_[static_cast<size_t>(sum->column)].toDouble();
            placeBand(detail());
            first = false;
        }
        if (!first) {
            // The failed fetch has moved the last row into previous_. row_ stays on it for the
            // summary and the last page footer; with no rows at all it stays null.
            row_ = &previous_;
            closeGroups(0);
        }
        placeBand(summary());
        endPage();
        d_.end();
    } catch (...) {
        d_.abort();
        if (closeSource_ && source_) source_->close();
        throw;
    }
    if (closeSource_ && source_) source_->close();
    return true;
}

// Looks up everything that depends on names once, so that no row needs a search by name. A break
// or printed field missing from the data throws here, before anything is drawn; so does any group
// when there is no source.
void ReportRun::prepareLayout() {
    columns_ = source_ ? source_->fieldCount() : 0;
    const auto& groups = r_.groups();
    groupCount_ = groups.size();
    open_.assign(groups.size(), false);
    resetItems_.assign(groups.size(), {});
    groupColumns_.assign(groups.size(), -1);
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = *groups[g];
        groupColumns_[g] = source_ ? source_->fieldIndex(group.breakField) : -1;
        if (groupColumns_[g] < 0) {
            throw ReportError(QStringLiteral("O relatório %1 agrupa pelo campo %2, que não existe nos dados.")
                                  .arg(r_.name, group.breakField));
        }
    }
    // Every state in place before any is pointed at.
    const std::vector<const Band*> bands = bandsOf(r_);
    bands_.resize(bands.size());
    for (size_t b = 0; b < bands.size(); ++b) {
        bands_[b].band = bands[b];
        bands_[b].items.resize(bands[b]->items().size());
    }
    for (BandState& state : bands_) {
        const Band& band = *state.band;
        // A band that is neither dynamic nor holds a stretching wrapped item has a constant
        // height, and measure and prepareBand skip the item loop for it.
        state.measured = band.dynamicHeight;
        for (size_t i = 0; i < band.items().size(); ++i) {
            const Item& item = *band.items()[i];
            resolveItem(item, state.items[i]);
            state.designBottom = std::max(state.designBottom, item.rect.bottom());
            if (item.wordWrap && item.stretch) state.measured = true;
        }
    }
}

void ReportRun::resolveItem(const Item& item, ItemState& state) {
    state.font = hasText(item.kind) ? fontIndex(item.font) : -1;
    if (item.kind == Item::Kind::DataText || item.kind == Item::Kind::Sum) {
        state.column = source_ ? source_->fieldIndex(item.field) : -1;
        if (state.column < 0) {
            throw ReportError(QStringLiteral("O relatório %1 imprime o campo %2, que não existe nos dados.")
                                  .arg(r_.name, item.field));
        }
        if (item.kind == Item::Kind::Sum) sums_.push_back(&state);
    }
    // Matched by address: the state joins the list of the group it names, and resetGroup clears it
    // each time that group opens.
    if (item.resetGroup) {
        const auto& groups = r_.groups();
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].get() == item.resetGroup) resetItems_[g].push_back(&state);
        }
    }
}

// Returns the place of an equal font, adding it with its metrics on the page's device when it is
// new. Adding can reallocate fonts_, so no reference into it may be held across this call.
int ReportRun::fontIndex(const Font& wanted) {
    for (size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i].wanted == wanted) return static_cast<int>(i);
    }
    const QFont font = qtFont(wanted);
    QFontMetricsF metrics(font, p_->device());
    // The larger of the two, because paintText leaves a text unmeasured when this width says it
    // must fit; too small a value would let it overflow unnoticed.
    const double widest = std::max(metrics.maxWidth(), metrics.horizontalAdvance(QStringLiteral("W")));
    fonts_.push_back({wanted, font, metrics, widest});
    return static_cast<int>(fonts_.size()) - 1;
}

// Copies the values out before moving the source on, so the row no longer depends on the source's
// position. Returns false, with the row untouched, at the end or without a source.
bool ReportRun::readRow(Row& row) {
    if (!source_ || source_->eof()) return false;
    row.resize(static_cast<size_t>(columns_));
    for (int c = 0; c < columns_; ++c) row[static_cast<size_t>(c)] = source_->value(c);
    source_->next();
    return true;
}

// The swap turns the current row into the previous one and reuses its storage. Queued rows come
// first, or the order of the source would be lost. On false, previous_ holds the last row.
bool ReportRun::fetch() {
    std::swap(previous_, current_);
    if (!ahead_.empty()) {
        current_ = std::move(ahead_.front());
        ahead_.pop_front();
        return true;
    }
    return readRow(current_);
}

// Index 0 is the row after current_. Reads just as many rows as it takes to get there, and returns
// null when the source ends first; the rows read stay queued for fetch.
const ReportRun::Row* ReportRun::peek(size_t index) {
    while (ahead_.size() <= index) {
        Row row;
        if (!readRow(row)) return nullptr;
        ahead_.push_back(std::move(row));
    }
    return &ahead_[index];
}

// Gives the outermost group whose break value differs; the groups inside it break with it, even if
// their own values are equal. With groups 0 and 1, a change in column 1 alone gives 1, a change in
// column 0 gives 0, and no change gives 2, for which closeGroups and openGroups do nothing.
int ReportRun::breakLevel(const Row& row, const Row& before) const {
    for (size_t g = 0; g < groupCount_; ++g) {
        const auto column = static_cast<size_t>(groupColumns_[g]);
        if (!(row[column] == before[column])) return static_cast<int>(g);
    }
    return static_cast<int>(groupCount_);
}

// Forgetting the last text makes a repeated value print again on the group's first row.
void ReportRun::resetGroup(int level) {
    for (ItemState* item : resetItems_[static_cast<size_t>(level)]) {
        item->hasLastText = false;
        item->sum = 0;
    }
}

// Opens from the given level inwards. The page decision comes before the header is placed, since a
// placed band can't be moved to the next page.
void ReportRun::openGroups(int level) {
    const auto& groups = r_.groups();
    for (size_t g = static_cast<size_t>(level); g < groups.size(); ++g) {
        resetGroup(static_cast<int>(g));
        if (groups[g]->keepTogether) {
            keepTogether(static_cast<int>(g));
        } else if (groups[g]->keepWithFirstDetail) {
            keepWithFirstDetail(static_cast<int>(g));
        }
        // Placing the header can itself start a page, where it lies below the page header and
        // reprinted headers: then its top is placedTop_. On an unchanged page the old y_ is right,
        // even if the header is hidden and nothing was placed.
        const int page = page_;
        const double top = y_;
        placeBand(header(g));
        // Set only after the header is placed; otherwise a page started by that header would
        // reprint it and then print it again.
        open_[g] = true;
        outlineGroup(g, page == page_ ? top : placedTop_);
    }
}

// The group's entry in the device's outline: the values its header printed (its captions when it
// printed no value: column headings beside a value would only lengthen the entry), else its break
// value.
void ReportRun::outlineGroup(size_t group, double top) {
    const Group& g = *r_.groups()[group];
    if (!g.outlined) return;
    const BandState& state = header(group);
    QStringList values;
    QStringList captions;
    if (state.band->visible) {
        const auto& items = state.band->items();
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& item = *items[i];
            if (!item.visible || (item.kind != Item::Kind::Label && item.kind != Item::Kind::DataText)) continue;
            // The text prepareBand left for the header just placed, so this must run right after
            // placeBand; line breaks and runs of spaces become single spaces.
            const QString text = state.items[i].text.simplified();
            if (!text.isEmpty()) (item.kind == Item::Kind::DataText ? values : captions) << text;
        }
    }
    QStringList& texts = values.isEmpty() ? captions : values;
    if (texts.isEmpty()) texts << DisplayFormat().format(fieldValue(g.breakField)).simplified();
    d_.groupStarts(static_cast<int>(group), texts.join(u' '), page_, top);
}

void ReportRun::closeGroups(int level) {
    // Innermost first. The test happens before the decrement, so the unsigned counter stops
    // correctly even at level 0: with two groups it visits 1, then 0.
    for (size_t g = groupCount_; g-- > static_cast<size_t>(level);) {
        if (!open_[g]) continue;
        placeBand(footer(g));
        // Cleared after the footer is placed: if the footer moves to a new page, the group still
        // counts as open and its header is reprinted above it.
        open_[g] = false;
    }
}

// Room on a new page once the page header and the reprinted headers of the outer groups are in.
double ReportRun::roomOnNewPage(int level) {
    const auto& groups = r_.groups();
    double room = bodyBottom_ - bodyTop_;
    // Groups from this level inwards are about to print their headers themselves, so only the
    // outer ones take room here.
    for (int g = 0; g < level; ++g) {
        if (open_[static_cast<size_t>(g)] && groups[static_cast<size_t>(g)]->reprintHeader) {
            room -= measure(header(static_cast<size_t>(g)), current_);
        }
    }
    return room;
}

// Starts a new page when the header and what must follow it don't fit on this one but would fit on
// a new one. On a fresh page nothing would be gained.
void ReportRun::keepWithFirstDetail(int level) {
    if (fresh_) return;
    const auto& groups = r_.groups();
    const auto count = static_cast<int>(groups.size());
    const double room = roomOnNewPage(level);
    // What must follow the header on its page: the inner headers and the first row, or the whole
    // of an inner group kept together when that fits on a page.
    double headers = 0.0;
    // Adds up headers until an inner group kept together is met; g is then that group, or count
    // when there is none.
    int g = level;
    for (; g < count; ++g) {
        if (g > level && groups[static_cast<size_t>(g)]->keepTogether) break;
        headers += measure(header(static_cast<size_t>(g)), current_);
    }
    double needed = 0.0;
    if (g < count) {
        // The inner group may use what the headers leave of a new page; measureGroup stops reading
        // ahead once that is exceeded.
        const double block = measureGroup(g, room - headers);
        if (headers + block <= room + kEpsilon) {
            needed = headers + block;
        } else {
            // The inner block is too high for any page, so it will be split anyway: ask only for
            // the remaining headers and the first row.
            needed = headers;
            for (int inner = g; inner < count; ++inner) needed += measure(header(static_cast<size_t>(inner)), current_);
            needed += measure(detail(), current_);
        }
    } else {
        needed = headers + measure(detail(), current_);
    }
    if (y_ + needed > bodyBottom_ + kEpsilon && needed <= room + kEpsilon) {
        endPage();
        startPage();
    }
}

// Moves the whole group to a new page if it fits there and not here. With y_ at 200, the body
// ending at 250 and room for 230, a group of 60 moves, as 260 is past 250; one of 240 stays and is
// split, as no page could hold it.
void ReportRun::keepTogether(int level) {
    if (fresh_) return;
    const double room = roomOnNewPage(level);
    const double needed = measureGroup(level, room);
    if (y_ + needed > bodyBottom_ + kEpsilon && needed <= room + kEpsilon) {
        endPage();
        startPage();
    }
}

// The height a group takes from its header to its footer, read ahead from the source; stops
// counting once it passes the limit.
double ReportRun::measureGroup(int level, double limit) {
    const auto count = static_cast<int>(groupCount_);
    // Begins with what the current row prints whatever follows: the headers from this level
    // inwards and one detail.
    double height = measure(header(static_cast<size_t>(level)), current_);
    for (int g = level + 1; g < count; ++g) height += measure(header(static_cast<size_t>(g)), current_);
    height += measure(detail(), current_);
    const Row* before = &current_;
    // Past the limit the exact height no longer matters, so a long group doesn't pull all its rows
    // into memory. The result is then simply some value above the limit.
    for (size_t i = 0; height <= limit; ++i) {
        const Row* row = peek(i);
        if (!row) break;
        const int breaks = breakLevel(*row, *before);
        // A break at this level or further out means the row belongs to the next group.
        if (breaks <= level) break;
        // An inner break costs the footers of the groups that end, with the old row, and the
        // headers of those that begin, with the new one. If just group 1 of two breaks, that is
        // footer 1, header 1 and the detail.
        for (int g = count - 1; g >= breaks; --g) height += measure(footer(static_cast<size_t>(g)), *before);
        for (int g = breaks; g < count; ++g) height += measure(header(static_cast<size_t>(g)), *row);
        height += measure(detail(), *row);
        before = row;
    }
    // The footers still open at the group's end, with the last row counted.
    for (int g = count - 1; g >= level; --g) height += measure(footer(static_cast<size_t>(g)), *before);
    return height;
}

// A band's height for a row, without printing it.
double ReportRun::measure(BandState& state, const Row& row) {
    // Must compute heights the way prepareBand does, or the page decisions won't match what is
    // placed. It changes no state, so rows can be measured ahead without disturbing the repeated
    // values.
    const Band& band = *state.band;
    if (!band.visible) return 0.0;
    if (!state.measured) return band.height;
    double bottom = 0.0;
    double grown = 0.0;
    const auto& items = band.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = *items[i];
        if (!item.visible) continue;
        double height = item.rect.height();
        if (item.wordWrap && item.stretch) {
            const ItemState& itemState = state.items[i];
            const ResolvedFont& font = fonts_[static_cast<size_t>(itemState.font)];
            const QString text = itemText(item, itemState, &row);
            // Only the width limits the text; the height is large enough for it to wrap freely.
            // The result comes in dots and is turned back into mm.
            const QRectF box(0, 0, dots(item.rect.width()), 1e9);
            height = std::max(height, font.metrics.boundingRect(box, Qt::TextWordWrap, text).height() / dotsPerMm_);
        }
        bottom = std::max(bottom, item.rect.top() + height);
        grown = std::max(grown, item.rect.top() + height - item.rect.bottom());
    }
    // The space designed below the lowest item, kept under it when it moves. Height 10 and lowest
    // edge 8 give 2; if that item grows to end at 14, a dynamic band takes 14 + 2 = 16.
    const double gap = std::max(0.0, band.height - state.designBottom);
    // A dynamic band can also shrink, down to 0 with no visible item. Any other keeps its designed
    // height and adds the largest growth of an item past its own box.
    if (band.dynamicHeight) return bottom > 0.0 ? bottom + gap : 0.0;
    return band.height + grown;
}

QString ReportRun::itemText(const Item& item, const ItemState& state, const Row* row) const {
    switch (item.kind) {
    case Item::Kind::Label: return item.caption;
    case Item::Kind::DataText:
        // No row means no text: this is how a data text prints before the first row or in a report
        // without rows.
        return row ? item.displayFormat.format((*row)[static_cast<size_t>(state.column)]) : QString();
    case Item::Kind::Sum: return item.displayFormat.formatNumber(static_cast<double>(state.sum));
    case Item::Kind::DateTime: return item.displayFormat.formatDateTime(now_);
    case Item::Kind::PageDescription:
        // Without a word (a caption of its own beside it) the number alone.
        return r_.pageWord.isEmpty() ? QString::number(page_) : r_.pageWord + u' ' + QString::number(page_);
    case Item::Kind::Image:
    case Item::Kind::Line:
    case Item::Kind::Rectangle: break;
    }
    return {};
}

// Texts and height of a band about to print; the repeated-value state moves on here.
double ReportRun::prepareBand(BandState& state) {
    const Band& band = *state.band;
    const auto& items = band.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = *items[i];
        if (!item.visible || !hasText(item.kind)) continue;
        ItemState& itemState = state.items[i];
        QString text = itemText(item, itemState, row_);
        itemState.cuttable = item.kind == Item::Kind::DataText && row_ &&
                             (*row_)[static_cast<size_t>(itemState.column)].kind == Value::Kind::Text;
        // A text equal to the last one printed is left blank: A, A, B prints A, blank, B. The
        // comparison is on the formatted text, so values that differ only in hidden digits count
        // as equal.
        if (item.suppressRepeated) {
            if (itemState.hasLastText && text == itemState.lastText) {
                itemState.text.clear();
                continue;
            }
            itemState.lastText = text;
            itemState.hasLastText = true;
        }
        itemState.text = std::move(text);
    }
    if (!state.measured) return band.height;
    // Same arithmetic as measure, but on the texts that will really print, and with each item's
    // height kept for paintText.
    double bottom = 0.0;
    double grown = 0.0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = *items[i];
        if (!item.visible) continue;
        ItemState& itemState = state.items[i];
        itemState.height = item.rect.height();
        if (item.wordWrap && item.stretch) {
            const ResolvedFont& font = fonts_[static_cast<size_t>(itemState.font)];
            const QRectF box(0, 0, dots(item.rect.width()), 1e9);
            itemState.height = std::max(itemState.height,
                                        font.metrics.boundingRect(box, Qt::TextWordWrap, itemState.text).height() /
                                            dotsPerMm_);
        }
        bottom = std::max(bottom, item.rect.top() + itemState.height);
        grown = std::max(grown, item.rect.top() + itemState.height - item.rect.bottom());
    }
    const double gap = std::max(0.0, band.height - state.designBottom);
    if (band.dynamicHeight) return bottom > 0.0 ? bottom + gap : 0.0;
    return band.height + grown;
}

// The event runs first, so it can still hide the band or change its items. Text and height are
// then settled, a page is started if the band doesn't fit, and the band is painted at y_.
void ReportRun::placeBand(BandState& state, bool reprint) {
    const Band& band = *state.band;
    if (band.beforePrint) band.beforePrint();
    if (!band.visible || band.empty()) return;
    const double height = prepareBand(state);
    // On a fresh page the band prints even if it is too high, since another page would offer no
    // more room and pages would follow without end. The page header is exempt because startPage
    // places it before the body's limits are known.
    if (y_ + height > bodyBottom_ + kEpsilon && !fresh_ && band.role != Band::Role::PageHeader) {
        endPage();
        startPage();
    }
    placedTop_ = y_;
    paintBand(state, y_);
    y_ += height;
    // Reprinted bands leave the page fresh: a page holding just those must not be ended as if it
    // had content.
    if (!reprint) fresh_ = false;
}

// Places the page header, sets the body's limits below it, then reprints the headers of open
// groups. fresh_ stays true throughout, so none of these bands can start a page in turn.
void ReportRun::startPage() {
    ++page_;
    // The first page is the one begin opened.
    if (page_ > 1) d_.newPage();
    // Makes the page's first text set font and pen again, whatever state newPage leaves the
    // painter in.
    activeFont_ = -1;
    textPen_ = false;
    y_ = r_.page.topMargin;
    fresh_ = true;
    const Row* row = row_;
    placeBand(pageHeader(), true);
    bodyTop_ = y_;
    // Reserves the page footer's designed height while it is visible: paper of 297, a bottom
    // margin of 10 and a footer of 12 end the body at 275.
    bodyBottom_ = paper_.height() - r_.page.bottomMargin - (r_.pageFooter.visible ? r_.pageFooter.height : 0.0);
    const auto& groups = r_.groups();
    for (size_t g = 0; g < groups.size(); ++g) {
        if (open_[g] && groups[g]->reprintHeader) placeBand(header(g), true);
    }
    row_ = row;
    fresh_ = true;
}

// Draws the page footer at its fixed place above the bottom margin, however full the page is. It
// bypasses placeBand, so it neither moves y_ nor can start a page.
void ReportRun::endPage() {
    BandState& state = pageFooter();
    const Band& footer = *state.band;
    if (footer.beforePrint) footer.beforePrint();
    if (!footer.visible) return;
    prepareBand(state);
    paintBand(state, paper_.height() - r_.page.bottomMargin - footer.height);
}

void ReportRun::paintBand(BandState& state, double top) {
    const double left = r_.page.leftMargin;
    const auto& items = state.band->items();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = *items[i];
        if (!item.visible) continue;
        switch (item.kind) {
        case Item::Kind::Label:
        case Item::Kind::DataText:
        case Item::Kind::Sum:
        case Item::Kind::DateTime:
        case Item::Kind::PageDescription: paintText(item, state.items[i], left, top); break;
        case Item::Kind::Image:
            if (!item.image.isNull()) {
                p_->drawImage(QRectF(dots(left + item.rect.left()), dots(top + item.rect.top()),
                                     dots(item.rect.width()), dots(item.rect.height())),
                              item.image);
            }
            break;
        case Item::Kind::Line: {
            QPen pen(item.color);
            // lineWeight is in points, 72 to the inch: 0.5 becomes 0.5 * 25.4 / 72, about 0.18 mm.
            pen.setWidthF(dots(item.lineWeight * 25.4 / 72.0));
            pen.setCapStyle(Qt::FlatCap);
            p_->setPen(pen);
            // The line replaced the painter's pen; the next text must set the black one again
            // through useFont.
            textPen_ = false;
            const double x = dots(left + item.rect.left());
            const double y = dots(top + item.rect.top());
            if (item.vertical) {
                p_->drawLine(QPointF(x, y), QPointF(x, y + dots(item.rect.height())));
            } else {
                p_->drawLine(QPointF(x, y), QPointF(x + dots(item.rect.width()), y));
            }
            break;
        }
        case Item::Kind::Rectangle:
            p_->fillRect(QRectF(dots(left + item.rect.left()), dots(top + item.rect.top()), dots(item.rect.width()),
                                dots(item.rect.height())),
                         item.color);
            break;
        }
    }
}

// Wrapped text goes to Qt with its box. A single line is placed by its baseline: measured if
// needed, shrunk or cut if too wide, aligned, then drawn from kept glyphs or as plain text.
void ReportRun::paintText(const Item& item, const ItemState& state, double left, double top) {
    if (state.text.isEmpty()) return;
    const double x = dots(left + item.rect.left());
    const double y = dots(top + item.rect.top());
    const double width = dots(item.rect.width());
    if (item.wordWrap) {
        useFont(state.font);
        const int align = item.alignment == Alignment::Right    ? Qt::AlignRight
                          : item.alignment == Alignment::Center ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        p_->drawText(QRectF(x, y, width, dots(item.stretch ? state.height : item.rect.height())),
                     align | Qt::AlignTop | Qt::TextWordWrap, state.text);
        return;
    }
    int index = state.font;
    // Copied now, because fontIndex below may move the entries of fonts_. The ascent stays that of
    // the full-size font, which keeps a shrunk text on the same baseline as its neighbours.
    const double size = fonts_[static_cast<size_t>(index)].wanted.pointSize;
    const double ascent = fonts_[static_cast<size_t>(index)].metrics.ascent();
    const bool shrinks = item.minimumPointSize > 0.0 && item.minimumPointSize < size;
    const QString* text = &state.text;
    QString cut;
    double advance = 0.0;
    // Only a text that could be wider than its box is measured; one that is shrinks (when the item
    // allows it) and is then cut at the box if it is a text value. Captions and numbers print whole.
    const bool mayOverflow = (state.cuttable || shrinks) &&
                             static_cast<double>(text->size()) * fonts_[static_cast<size_t>(index)].maxCharWidth >
                                 width;
    // Right and centred texts need their width for the position; a left one that surely fits needs
    // none, and its advance may stay 0.
    const bool measured = mayOverflow || item.alignment != Alignment::Left;
    ShapedText* shaped = shapedFor(item, index, *text);
    if (shaped->advance >= 0.0) {
        advance = shaped->advance;
    } else if (measured) {
        advance = fonts_[static_cast<size_t>(index)].metrics.horizontalAdvance(*text);
        shaped->advance = advance;
    }
    if (mayOverflow && shrinks && advance > width) {
        // A text's width grows with its size: start from the size that would just fit, in quarter
        // points, and step down while it is still too wide.
        Font smaller = fonts_[static_cast<size_t>(index)].wanted;
        // With size 10, width 83 and advance 100: 8.3 * 4 = 33.2, floored to 33, gives 8.25. If
        // that is still too wide the next try is 8.0, and so on, but never below minimumPointSize,
        // where the loop ends even if the text doesn't fit.
        double fitting = std::floor(size * width / advance * 4.0) / 4.0;
        for (;;) {
            smaller.pointSize = std::max(fitting, item.minimumPointSize);
            index = fontIndex(smaller);
            // The kept glyphs belong to the full-size font and can't be used for the smaller one.
            shaped = nullptr;
            advance = fonts_[static_cast<size_t>(index)].metrics.horizontalAdvance(*text);
            if (advance <= width || smaller.pointSize <= item.minimumPointSize) break;
            fitting = smaller.pointSize - 0.25;
        }
    }
    if (mayOverflow && state.cuttable && advance > width) {
        const QFontMetricsF& metrics = fonts_[static_cast<size_t>(index)].metrics;
        cut = *text;
        shaped = nullptr;
        // Drops one character at a time from the end until the rest fits; if not even one fits,
        // nothing is left.
        while (!cut.isEmpty() && advance > width) {
            cut.chop(1);
            advance = metrics.horizontalAdvance(cut);
        }
        text = &cut;
    }
    useFont(index);
    double textX = x;
    if (item.alignment == Alignment::Right) textX = x + width - advance;
    if (item.alignment == Alignment::Center) textX = x + (width - advance) / 2.0;
    // A shrunk text keeps the line's baseline.
    if (shaped && shaped->shaped) {
        // The recording takes the characters as well as the glyphs; other devices get the glyphs
        // alone.
        if (recorder_) {
            recorder_->drawText(*p_, QPointF(textX, y + ascent), *text, shaped->runs, shaped->advance);
            return;
        }
        for (const QGlyphRun& run : std::as_const(shaped->runs)) p_->drawGlyphRun(QPointF(textX, y + ascent), run);
        return;
    }
    p_->drawText(QPointF(textX, y + ascent), *text);
}

// Returns the item's entry for this text and font, starting a new one if either changed. The
// pointer stays good while other items are added, since an unordered_map doesn't move its
// elements. If shaping fails, shaped stays false and paintText falls back to drawText.
ReportRun::ShapedText* ReportRun::shapedFor(const Item& item, int font, const QString& text) {
    ShapedText& entry = shaped_[&item];
    const bool seen = entry.font == font && entry.text == text;
    if (!seen) entry = ShapedText{text, font, -1.0, false, {}};
    // A recording keeps every text's glyphs (its player then shapes nothing); on a PDF the glyphs
    // cost more than a shaping, and only a text printed twice is shaped.
    if (!entry.shaped && (recorder_ || (shapesOnce_ && seen))) {
        entry.shaped = shapeLine(text, fonts_[static_cast<size_t>(font)].font, p_->device(), &entry.runs,
                                 &entry.advance);
    }
    return &entry;
}

// Sets font and pen only when they differ from what the painter has. Code that sets another pen
// must clear textPen_, and text is always black.
void ReportRun::useFont(int index) {
    if (activeFont_ != index) {
        p_->setFont(fonts_[static_cast<size_t>(index)].font);
        activeFont_ = index;
    }
    if (!textPen_) {
        p_->setPen(QPen(Qt::black));
        textPen_ = true;
    }
}

// Reads the row being printed, so a group footer's event sees the last row of the group that ends.
// Gives an empty value before the first row, without a source, or for an unknown column.
Value ReportRun::fieldValue(const QString& column) const {
    if (!row_ || !source_) return {};
    const int index = source_->fieldIndex(column);
    if (index < 0 || static_cast<size_t>(index) >= row_->size()) return {};
    return (*row_)[static_cast<size_t>(index)];
}

Report::Report(QString reportName) : name(std::move(reportName)) {}
Report::~Report() = default;

// Groups nest in the order they are added, the first being outermost. Each has its own allocation,
// so the returned reference and any resetGroup pointer survive later additions.
Group& Report::addGroup(const QString& groupName, const QString& breakField) {
    groups_.push_back(std::make_unique<Group>(groupName, breakField));
    return *groups_.back();
}

Group* Report::group(const QString& groupName) const {
    for (const auto& g : groups_) {
        if (g->name == groupName) return g.get();
    }
    return nullptr;
}

// The source is not owned; closeWhenDone only decides whether a run closes it after printing.
void Report::setDataSource(DataSource* source, bool closeWhenDone) {
    source_ = source;
    closeSource_ = closeWhenDone;
}

std::vector<const Band*> Report::bands() const { return bandsOf(*this); }

// With duplicate names the first in band order wins; null when there is none. Use item where a
// missing name is an error.
Item* Report::findItem(const QString& itemName) const {
    for (const Band* band : bandsOf(*this)) {
        for (const auto& item : band->items()) {
            if (item->name == itemName) return item.get();
        }
    }
    return nullptr;
}

Item& Report::item(const QString& itemName) const {
    Item* found = findItem(itemName);
    if (!found) throw ReportError(QStringLiteral("O relatório %1 não tem o item %2.").arg(name, itemName));
    return *found;
}

bool Report::print(ReportDevice& device) { return run(device, source_, closeSource_); }

bool Report::print(ReportDevice& device, DataSource& rows, bool closeWhenDone) {
    return run(device, &rows, closeWhenDone);
}

// Registers the run as the innermost on this thread for as long as it lasts. Both guards also undo
// their change when execute throws, so the chain never points at a run that is gone.
bool Report::run(ReportDevice& device, DataSource* rows, bool closeWhenDone) {
    ReportRun run(*this, device, rows, closeWhenDone);
    run.outer = innermostRun;
    const QScopedValueRollback<const ReportRun*> innermost(innermostRun, &run);
    ++runs_;
    const auto finished = qScopeGuard([this] { --runs_; });
    // Stays 0 if the device gives no painter or the run throws.
    pagesPrinted_ = 0;
    const bool printed = run.execute();
    if (printed) pagesPrinted_ = run.pageNumber();
    return printed;
}

// Searches from the innermost run outwards. If report A prints B from one of its events, A still
// finds its own run behind B's. The chain is per thread, so a call from another thread finds
// nothing.
const ReportRun* Report::currentRun() const {
    for (const ReportRun* run = innermostRun; run; run = run->outer) {
        if (&run->report() == this) return run;
    }
    return nullptr;
}

Value Report::fieldValue(const QString& column) const {
    const ReportRun* run = currentRun();
    return run ? run->fieldValue(column) : Value();
}

// 0 when the report isn't printing on this thread.
int Report::pageNumber() const {
    const ReportRun* run = currentRun();
    return run ? run->pageNumber() : 0;
}

}  // namespace vorka::report
