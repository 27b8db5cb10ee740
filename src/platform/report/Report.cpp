#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace vorka::report {

QFont qtFont(const Font& wanted) {
    QFont font(wanted.family);
    font.setPointSizeF(wanted.pointSize);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    return font;
}

Item& Item::withFont(const QString& family, double size, bool bold, bool italic) {
    font.family = family;
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return *this;
}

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

Item& Band::addHorizontalLine(const QString& itemName, double left, double top, double width) {
    return add(Item::Kind::Line, itemName, QRectF(left, top, width, 0.3));
}

Item& Band::addVerticalLine(const QString& itemName, double left, double top, double length) {
    Item& item = add(Item::Kind::Line, itemName, QRectF(left, top, 0.3, length));
    item.vertical = true;
    return item;
}

// One generation of a report on a device. Bands are measured, then drawn straight onto the page
// being laid out; nothing of a finished page is kept.
class ReportRun {
public:
    ReportRun(Report& report, ReportDevice& device) : r_(report), d_(device) {}

    bool execute();
    Value fieldValue(const QString& column) const;
    int pageNumber() const { return page_; }

private:
    using Row = std::vector<Value>;
    struct ResolvedFont {
        Font wanted;
        QFont font;
        QFontMetricsF metrics;
        double maxCharWidth;
    };

    void prepareLayout();
    void resolveItem(Item& item);
    int fontIndex(const Font& font);
    bool readRow(Row& row);
    bool fetch();
    const Row* peek(size_t index);
    int breakLevel(const Row& row, const Row& before) const;

    void openGroups(int level);
    void closeGroups(int level);
    void keepTogether(int level);
    void keepWithFirstDetail(int level);
    double roomOnNewPage(int level);
    double measureGroup(int level, double limit);
    double measure(Band& band, const Row& row);
    void resetGroup(int level);

    void placeBand(Band& band, bool reprint = false);
    double prepareBand(Band& band);
    QString itemText(Item& item, const Row* row) const;
    void paintBand(Band& band, double top);
    void paintText(Item& item, double left, double top);
    void useFont(int index);
    void startPage();
    void endPage();

    double dots(double mm) const { return mm * dotsPerMm_; }

    Report& r_;
    ReportDevice& d_;
    QPainter* p_ = nullptr;
    double dotsPerMm_ = 1.0;
    QSizeF paper_;
    double bodyTop_ = 0.0;
    double bodyBottom_ = 0.0;
    double y_ = 0.0;
    bool fresh_ = true;  // only the page header and reprinted headers on this page so far
    int page_ = 0;
    values::DateTime now_;

    DataSource* source_ = nullptr;
    int columns_ = 0;
    std::deque<Row> ahead_;
    Row current_;
    Row previous_;
    const Row* row_ = nullptr;
    std::vector<bool> open_;
    std::vector<std::vector<Item*>> resetItems_;  // per group
    std::vector<Item*> sums_;
    std::vector<ResolvedFont> fonts_;
    int activeFont_ = -1;
    bool textPen_ = false;
};

namespace {
constexpr double kEpsilon = 1e-6;

std::vector<Band*> bandsOf(Report& report) {
    std::vector<Band*> bands{&report.pageHeader};
    for (const auto& group : report.groups()) bands.push_back(&group->header);
    bands.push_back(&report.detail);
    for (auto it = report.groups().rbegin(); it != report.groups().rend(); ++it) bands.push_back(&(*it)->footer);
    bands.push_back(&report.summary);
    bands.push_back(&report.pageFooter);
    return bands;
}

bool hasText(Item::Kind kind) {
    return kind == Item::Kind::Label || kind == Item::Kind::DataText || kind == Item::Kind::Sum ||
           kind == Item::Kind::DateTime || kind == Item::Kind::PageDescription;
}
}  // namespace

bool ReportRun::execute() {
    p_ = d_.begin(r_.page, r_.printJobName);
    if (!p_) return false;
    source_ = r_.source_;
    try {
        if (r_.beforePrint) r_.beforePrint();
        now_ = values::DateTime::now();
        dotsPerMm_ = p_->device()->logicalDpiX() / 25.4;
        paper_ = r_.page.paperSizeMm();
        prepareLayout();

        startPage();
        bool first = true;
        while (fetch()) {
            const int level = first ? 0 : breakLevel(current_, previous_);
            if (!first) {
                row_ = &previous_;
                closeGroups(level);
            }
            row_ = &current_;
            openGroups(level);
            for (Item* sum : sums_) sum->sum_ += current_[static_cast<size_t>(sum->column_)].toDouble();
            placeBand(r_.detail);
            first = false;
        }
        if (!first) {
            row_ = &previous_;
            closeGroups(0);
        }
        placeBand(r_.summary);
        endPage();
        d_.end();
    } catch (...) {
        d_.abort();
        if (r_.closeSource_ && source_) source_->close();
        throw;
    }
    if (r_.closeSource_ && source_) source_->close();
    return true;
}

void ReportRun::prepareLayout() {
    columns_ = source_ ? source_->fieldCount() : 0;
    const auto& groups = r_.groups();
    open_.assign(groups.size(), false);
    resetItems_.assign(groups.size(), {});
    for (size_t g = 0; g < groups.size(); ++g) {
        Group& group = *groups[g];
        group.column_ = source_ ? source_->fieldIndex(group.breakField) : -1;
        if (group.column_ < 0) {
            throw ReportError(QStringLiteral("O relatório %1 agrupa pelo campo %2, que não existe nos dados.")
                                  .arg(r_.name, group.breakField));
        }
    }
    for (Band* band : bandsOf(r_)) {
        band->designBottom_ = 0.0;
        band->measured_ = band->dynamicHeight;
        for (const auto& item : band->items_) {
            resolveItem(*item);
            band->designBottom_ = std::max(band->designBottom_, item->rect.bottom());
            if (item->wordWrap && item->stretch) band->measured_ = true;
        }
    }
}

void ReportRun::resolveItem(Item& item) {
    item.column_ = -1;
    item.hasLastText_ = false;
    item.lastText_.clear();
    item.sum_ = 0;
    item.font_ = hasText(item.kind) ? fontIndex(item.font) : -1;
    if (item.kind == Item::Kind::DataText || item.kind == Item::Kind::Sum) {
        item.column_ = source_ ? source_->fieldIndex(item.field) : -1;
        if (item.column_ < 0) {
            throw ReportError(QStringLiteral("O relatório %1 imprime o campo %2, que não existe nos dados.")
                                  .arg(r_.name, item.field));
        }
        if (item.kind == Item::Kind::Sum) sums_.push_back(&item);
    }
    if (item.resetGroup) {
        const auto& groups = r_.groups();
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].get() == item.resetGroup) resetItems_[g].push_back(&item);
        }
    }
}

int ReportRun::fontIndex(const Font& wanted) {
    for (size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i].wanted == wanted) return static_cast<int>(i);
    }
    const QFont font = qtFont(wanted);
    QFontMetricsF metrics(font, p_->device());
    const double widest = std::max(metrics.maxWidth(), metrics.horizontalAdvance(QStringLiteral("W")));
    fonts_.push_back({wanted, font, metrics, widest});
    return static_cast<int>(fonts_.size()) - 1;
}

bool ReportRun::readRow(Row& row) {
    if (!source_ || source_->eof()) return false;
    row.resize(static_cast<size_t>(columns_));
    for (int c = 0; c < columns_; ++c) row[static_cast<size_t>(c)] = source_->value(c);
    source_->next();
    return true;
}

bool ReportRun::fetch() {
    std::swap(previous_, current_);
    if (!ahead_.empty()) {
        current_ = std::move(ahead_.front());
        ahead_.pop_front();
        return true;
    }
    return readRow(current_);
}

const ReportRun::Row* ReportRun::peek(size_t index) {
    while (ahead_.size() <= index) {
        Row row;
        if (!readRow(row)) return nullptr;
        ahead_.push_back(std::move(row));
    }
    return &ahead_[index];
}

int ReportRun::breakLevel(const Row& row, const Row& before) const {
    const auto& groups = r_.groups();
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto column = static_cast<size_t>(groups[g]->column_);
        if (!(row[column] == before[column])) return static_cast<int>(g);
    }
    return static_cast<int>(groups.size());
}

void ReportRun::resetGroup(int level) {
    for (Item* item : resetItems_[static_cast<size_t>(level)]) {
        item->hasLastText_ = false;
        item->sum_ = 0;
    }
}

void ReportRun::openGroups(int level) {
    const auto& groups = r_.groups();
    for (size_t g = static_cast<size_t>(level); g < groups.size(); ++g) {
        resetGroup(static_cast<int>(g));
        if (groups[g]->keepTogether) {
            keepTogether(static_cast<int>(g));
        } else if (groups[g]->keepWithFirstDetail) {
            keepWithFirstDetail(static_cast<int>(g));
        }
        placeBand(groups[g]->header);
        open_[g] = true;
    }
}

void ReportRun::closeGroups(int level) {
    const auto& groups = r_.groups();
    for (size_t g = groups.size(); g-- > static_cast<size_t>(level);) {
        if (!open_[g]) continue;
        placeBand(groups[g]->footer);
        open_[g] = false;
    }
}

// Room on a new page once the page header and the reprinted headers of the outer groups are in.
double ReportRun::roomOnNewPage(int level) {
    const auto& groups = r_.groups();
    double room = bodyBottom_ - bodyTop_;
    for (int g = 0; g < level; ++g) {
        if (open_[static_cast<size_t>(g)] && groups[static_cast<size_t>(g)]->reprintHeader) {
            room -= measure(groups[static_cast<size_t>(g)]->header, current_);
        }
    }
    return room;
}

void ReportRun::keepWithFirstDetail(int level) {
    if (fresh_) return;
    const auto& groups = r_.groups();
    const auto count = static_cast<int>(groups.size());
    const double room = roomOnNewPage(level);
    // What must follow the header on its page: the inner headers and the first row, or the whole
    // of an inner group kept together when that fits on a page.
    double headers = 0.0;
    int g = level;
    for (; g < count; ++g) {
        if (g > level && groups[static_cast<size_t>(g)]->keepTogether) break;
        headers += measure(groups[static_cast<size_t>(g)]->header, current_);
    }
    double needed = 0.0;
    if (g < count) {
        const double block = measureGroup(g, room - headers);
        if (headers + block <= room + kEpsilon) {
            needed = headers + block;
        } else {
            needed = headers;
            for (int inner = g; inner < count; ++inner) needed += measure(groups[static_cast<size_t>(inner)]->header, current_);
            needed += measure(r_.detail, current_);
        }
    } else {
        needed = headers + measure(r_.detail, current_);
    }
    if (y_ + needed > bodyBottom_ + kEpsilon && needed <= room + kEpsilon) {
        endPage();
        startPage();
    }
}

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
    const auto& groups = r_.groups();
    const auto count = static_cast<int>(groups.size());
    double height = measure(groups[static_cast<size_t>(level)]->header, current_);
    for (int g = level + 1; g < count; ++g) height += measure(groups[static_cast<size_t>(g)]->header, current_);
    height += measure(r_.detail, current_);
    const Row* before = &current_;
    for (size_t i = 0; height <= limit; ++i) {
        const Row* row = peek(i);
        if (!row) break;
        const int breaks = breakLevel(*row, *before);
        if (breaks <= level) break;
        for (int g = count - 1; g >= breaks; --g) {
            height += measure(groups[static_cast<size_t>(g)]->footer, *before);
        }
        for (int g = breaks; g < count; ++g) height += measure(groups[static_cast<size_t>(g)]->header, *row);
        height += measure(r_.detail, *row);
        before = row;
    }
    for (int g = count - 1; g >= level; --g) height += measure(groups[static_cast<size_t>(g)]->footer, *before);
    return height;
}

// A band's height for a row, without printing it.
double ReportRun::measure(Band& band, const Row& row) {
    if (!band.visible) return 0.0;
    if (!band.measured_) return band.height;
    double bottom = 0.0;
    double grown = 0.0;
    for (const auto& item : band.items_) {
        if (!item->visible) continue;
        double height = item->rect.height();
        if (item->wordWrap && item->stretch) {
            const ResolvedFont& font = fonts_[static_cast<size_t>(item->font_)];
            const QString text = itemText(*item, &row);
            const QRectF box(0, 0, dots(item->rect.width()), 1e9);
            height = std::max(height, font.metrics.boundingRect(box, Qt::TextWordWrap, text).height() / dotsPerMm_);
        }
        bottom = std::max(bottom, item->rect.top() + height);
        grown = std::max(grown, item->rect.top() + height - item->rect.bottom());
    }
    const double gap = std::max(0.0, band.height - band.designBottom_);
    if (band.dynamicHeight) return bottom > 0.0 ? bottom + gap : 0.0;
    return band.height + grown;
}

QString ReportRun::itemText(Item& item, const Row* row) const {
    switch (item.kind) {
    case Item::Kind::Label:
        return item.caption;
    case Item::Kind::DataText:
        return row ? item.displayFormat.format((*row)[static_cast<size_t>(item.column_)]) : QString();
    case Item::Kind::Sum:
        return item.displayFormat.formatNumber(static_cast<double>(item.sum_));
    case Item::Kind::DateTime:
        return item.displayFormat.formatDateTime(now_);
    case Item::Kind::PageDescription:
        // Without a word (a caption of its own beside it) the number alone.
        return r_.pageWord.isEmpty() ? QString::number(page_) : r_.pageWord + u' ' + QString::number(page_);
    case Item::Kind::Image:
    case Item::Kind::Line:
    case Item::Kind::Rectangle:
        break;
    }
    return {};
}

// Texts and height of a band about to print; the repeated-value state moves on here.
double ReportRun::prepareBand(Band& band) {
    for (const auto& item : band.items_) {
        if (!item->visible || !hasText(item->kind)) continue;
        QString text = itemText(*item, row_);
        item->cuttable_ = item->kind == Item::Kind::DataText && row_ &&
                          (*row_)[static_cast<size_t>(item->column_)].kind == Value::Kind::Text;
        if (item->suppressRepeated) {
            if (item->hasLastText_ && text == item->lastText_) {
                item->text_.clear();
                continue;
            }
            item->lastText_ = text;
            item->hasLastText_ = true;
        }
        item->text_ = std::move(text);
    }
    if (!band.measured_) return band.height;
    double bottom = 0.0;
    double grown = 0.0;
    for (const auto& item : band.items_) {
        if (!item->visible) continue;
        item->height_ = item->rect.height();
        if (item->wordWrap && item->stretch) {
            const ResolvedFont& font = fonts_[static_cast<size_t>(item->font_)];
            const QRectF box(0, 0, dots(item->rect.width()), 1e9);
            item->height_ = std::max(item->height_,
                                     font.metrics.boundingRect(box, Qt::TextWordWrap, item->text_).height() / dotsPerMm_);
        }
        bottom = std::max(bottom, item->rect.top() + item->height_);
        grown = std::max(grown, item->rect.top() + item->height_ - item->rect.bottom());
    }
    const double gap = std::max(0.0, band.height - band.designBottom_);
    if (band.dynamicHeight) return bottom > 0.0 ? bottom + gap : 0.0;
    return band.height + grown;
}

void ReportRun::placeBand(Band& band, bool reprint) {
    if (band.beforePrint) band.beforePrint();
    if (!band.visible || (band.items_.empty() && band.height <= 0.0)) return;
    const double height = prepareBand(band);
    if (y_ + height > bodyBottom_ + kEpsilon && !fresh_ && band.role != Band::Role::PageHeader) {
        endPage();
        startPage();
    }
    paintBand(band, y_);
    y_ += height;
    if (!reprint) fresh_ = false;
}

void ReportRun::startPage() {
    ++page_;
    if (page_ > 1) d_.newPage();
    activeFont_ = -1;
    textPen_ = false;
    y_ = r_.page.topMargin;
    fresh_ = true;
    const Row* row = row_;
    placeBand(r_.pageHeader, true);
    bodyTop_ = y_;
    bodyBottom_ = paper_.height() - r_.page.bottomMargin - (r_.pageFooter.visible ? r_.pageFooter.height : 0.0);
    const auto& groups = r_.groups();
    for (size_t g = 0; g < groups.size(); ++g) {
        if (open_[g] && groups[g]->reprintHeader) placeBand(groups[g]->header, true);
    }
    row_ = row;
    fresh_ = true;
}

void ReportRun::endPage() {
    Band& footer = r_.pageFooter;
    if (footer.beforePrint) footer.beforePrint();
    if (!footer.visible) return;
    prepareBand(footer);
    paintBand(footer, paper_.height() - r_.page.bottomMargin - footer.height);
}

void ReportRun::paintBand(Band& band, double top) {
    const double left = r_.page.leftMargin;
    for (const auto& itemPointer : band.items_) {
        Item& item = *itemPointer;
        if (!item.visible) continue;
        switch (item.kind) {
        case Item::Kind::Label:
        case Item::Kind::DataText:
        case Item::Kind::Sum:
        case Item::Kind::DateTime:
        case Item::Kind::PageDescription:
            paintText(item, left, top);
            break;
        case Item::Kind::Image:
            if (!item.image.isNull()) {
                p_->drawImage(QRectF(dots(left + item.rect.left()), dots(top + item.rect.top()),
                                     dots(item.rect.width()), dots(item.rect.height())),
                              item.image);
            }
            break;
        case Item::Kind::Line: {
            QPen pen(item.color);
            pen.setWidthF(dots(item.lineWeight * 25.4 / 72.0));
            pen.setCapStyle(Qt::FlatCap);
            p_->setPen(pen);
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

void ReportRun::paintText(Item& item, double left, double top) {
    if (item.text_.isEmpty()) return;
    const double x = dots(left + item.rect.left());
    const double y = dots(top + item.rect.top());
    const double width = dots(item.rect.width());
    if (item.wordWrap) {
        useFont(item.font_);
        const int align = item.alignment == Alignment::Right    ? Qt::AlignRight
                          : item.alignment == Alignment::Center ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        p_->drawText(QRectF(x, y, width, dots(item.stretch ? item.height_ : item.rect.height())),
                     align | Qt::AlignTop | Qt::TextWordWrap, item.text_);
        return;
    }
    int index = item.font_;
    const double size = fonts_[static_cast<size_t>(index)].wanted.pointSize;
    const double ascent = fonts_[static_cast<size_t>(index)].metrics.ascent();
    const bool shrinks = item.minimumPointSize > 0.0 && item.minimumPointSize < size;
    const QString* text = &item.text_;
    QString cut;
    double advance = 0.0;
    // Only a text that could be wider than its box is measured; one that is shrinks (when the item
    // allows it) and is then cut at the box if it is a text value. Captions and numbers print whole.
    const bool mayOverflow = (item.cuttable_ || shrinks) &&
                             static_cast<double>(text->size()) * fonts_[static_cast<size_t>(index)].maxCharWidth > width;
    if (mayOverflow || item.alignment != Alignment::Left) {
        advance = fonts_[static_cast<size_t>(index)].metrics.horizontalAdvance(*text);
    }
    if (mayOverflow && shrinks && advance > width) {
        // A text's width grows with its size: start from the size that would just fit, in quarter
        // points, and step down while it is still too wide.
        Font smaller = fonts_[static_cast<size_t>(index)].wanted;
        double fitting = std::floor(size * width / advance * 4.0) / 4.0;
        for (;;) {
            smaller.pointSize = std::max(fitting, item.minimumPointSize);
            index = fontIndex(smaller);
            advance = fonts_[static_cast<size_t>(index)].metrics.horizontalAdvance(*text);
            if (advance <= width || smaller.pointSize <= item.minimumPointSize) break;
            fitting = smaller.pointSize - 0.25;
        }
    }
    if (mayOverflow && item.cuttable_ && advance > width) {
        const QFontMetricsF& metrics = fonts_[static_cast<size_t>(index)].metrics;
        cut = *text;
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
    p_->drawText(QPointF(textX, y + ascent), *text);
}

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

Value ReportRun::fieldValue(const QString& column) const {
    if (!row_ || !source_) return {};
    const int index = source_->fieldIndex(column);
    if (index < 0 || static_cast<size_t>(index) >= row_->size()) return {};
    return (*row_)[static_cast<size_t>(index)];
}

Report::Report(QString reportName) : name(std::move(reportName)) {}
Report::~Report() = default;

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

void Report::setDataSource(DataSource* source, bool closeWhenDone) {
    source_ = source;
    closeSource_ = closeWhenDone;
}

std::vector<const Band*> Report::bands() const {
    std::vector<Band*> all = bandsOf(*const_cast<Report*>(this));
    return {all.begin(), all.end()};
}

Item* Report::findItem(const QString& itemName) const {
    auto* self = const_cast<Report*>(this);
    for (Band* band : bandsOf(*self)) {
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

bool Report::print(ReportDevice& device) {
    if (run_) throw ReportError(QStringLiteral("O relatório %1 já está sendo impresso.").arg(name));
    ReportRun run(*this, device);
    run_ = &run;
    struct Reset {
        ReportRun*& run;
        ~Reset() { run = nullptr; }
    } reset{run_};
    pagesPrinted_ = 0;
    const bool printed = run.execute();
    if (printed) pagesPrinted_ = run.pageNumber();
    return printed;
}

Value Report::fieldValue(const QString& column) const {
    return run_ ? run_->fieldValue(column) : Value();
}

int Report::pageNumber() const {
    return run_ ? run_->pageNumber() : 0;
}

}  // namespace vorka::report
