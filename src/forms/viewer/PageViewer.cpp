/*
 * Runs a report into a recording screen device and shows the recorded pages one at a time in a
 * scrollable, zoomable view, with text search, printing and archive saving and loading. generate()
 * blocks until the report ends, but its page hook lets pending events run, so scrolling, paging,
 * stop() and even the viewer's destruction can happen in the middle of it. Painting, searching,
 * printing and archiving all read the pages kept in device_, so none of them runs the report
 * again. Page changes go through setCurrent(), and zoom and scrolling meet in pixelsPerMm() and
 * pageRect(). Pages count from 1, with 0 for no page, while the device's index counts from 0.
 */
#include "forms/viewer/PageViewer.h"

#include "forms/viewer/WorkProgress.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDevice.h"
#include "platform/ui/Platform.h"

#include <QElapsedTimer>
#include <QHideEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace vorka::forms {

namespace {
// How long the layout runs before the pending events are handled: short enough for typing and
// repainting to feel immediate, long enough for the event handling to cost little.
constexpr qint64 sliceMs = 30;
// A scroll step is this much paper at the present zoom.
constexpr double stepMm = 5.0;
// Page Up and Page Down inside a page.
constexpr int stepsPerPageKey = 10;

// Thrown from the page hook to end a generation; never leaves generate().
struct GenerationStopped {};

// a comes before b in reading order: a line higher, or on the same line further left (in the
// pictures' units).
bool readsBefore(const QRectF& a, const QRectF& b) {
    // Tops within half a unit count as one line: with tops 10.0 and 10.4 the left edges decide,
    // with 10.0 and 10.6 the first is higher. A box comes neither before nor after itself, which
    // findText() relies on to step past its last match.
    if (a.top() < b.top() - 0.5) return true;
    return std::abs(a.top() - b.top()) <= 0.5 && a.left() < b.left() - 0.5;
}
}  // namespace

namespace {
// The screen device of a generation, which also hands on where each group starts.
class OutlinedScreen : public report::ScreenDevice {
public:
    // Empty on a device filled from an archive and cleared once a generation ends, hence the test
    // before the call.
    std::function<void(int level, const QString& title, int page, double top)> onGroup;
    void groupStarts(int level, const QString& title, int page, double top) override {
        if (onGroup) onGroup(level, title, page, top);
    }
};
}  // namespace

// Held by shared pointers in generate() and in the device's hooks, so the flags can still be read
// after the viewer itself has been destroyed during event handling.
struct PageViewer::Generation {
    bool stop = false;
    bool viewerGone = false;
    QElapsedTimer sinceEvents;
};

PageViewer::PageViewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("ppViewer1"));
    // The page's width never depends on whether the vertical bar shows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    pageColor_ = palette().color(QPalette::Base);
    QPalette background = viewport()->palette();
    background.setColor(QPalette::Window, palette().color(QPalette::Dark));
    viewport()->setPalette(background);
    viewport()->setAutoFillBackground(true);
    // pageRect() takes the page's position from the bars, so scrolling needs nothing but a repaint
    // of the viewport.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    updateScrollBars();
}

PageViewer::~PageViewer() {
    // A generation running below this call on the stack ends at its next page without touching
    // the viewer again.
    if (generation_) generation_->viewerGone = true;
}

// The report is kept as a plain pointer and is not deleted here, so its owner must keep it alive
// while the viewer uses it. Pages already recorded stay on view until generate() or openArchive()
// replaces the device.
void PageViewer::setReport(report::Report* report) {
    stop();
    report_ = report;
    // The view takes the report's paper now, while the window comes up: page 1 then only paints.
    updateScrollBars();
    viewport()->update();
}

// Returns true when the report ran to its end without a stop. A call made while a generation runs,
// for instance from an event handled inside it, returns false and changes nothing. After print()
// returns, no member may be touched until viewerGone has been checked.
bool PageViewer::generate() {
    if (!report_ || generating_) return false;
    outline_.clear();
    archiveJobName_.clear();
    auto device = std::make_shared<OutlinedScreen>();
    auto generation = std::make_shared<Generation>();
    device->onGroup = [this, generation](int level, const QString& title, int page, double top) {
        if (generation->viewerGone) return;
        // Groups without a header get no outline entry, and a level outside the report's groups is
        // dropped before it is used as an index.
        const auto& groups = report_->groups();
        if (level < 0 || level >= static_cast<int>(groups.size()) || groups[static_cast<size_t>(level)]->header.empty())
            return;
        outline_.push_back({level, title, page, top});
    };
    // Set before the report runs, so that paintEvent() and findText() can use the finished pages
    // while later ones are still being made.
    device_ = device;
    generation_ = generation;
    generating_ = true;
    complete_ = false;
    pages_ = 0;
    matchPage_ = 0;
    wantLast_ = false;
    // Returns early when no page was current, so the scroll bars and the status are refreshed
    // separately below.
    setCurrent(0);
    updateScrollBars();
    updateStatus();
    emit pagesStarted();
    generation->sinceEvents.start();
    device->onPageFinished = [this, generation](int finishedPages) {
        // Comes first because the flags may have been raised since the previous page;
        // pageFinished() would otherwise write to a viewer that is gone. Throwing is how the hook
        // gets out of print().
        if (generation->viewerGone || generation->stop) throw GenerationStopped{};
        pageFinished(finishedPages);
        // Page 1 shows at once; later pages let the events in every slice.
        if (finishedPages == 1 || generation->sinceEvents.elapsed() >= sliceMs) {
            ui::processPendingMessages();
            generation->sinceEvents.restart();
        }
        // The events just handled, or a slot of pagesAdded, may have stopped the generation or
        // destroyed the viewer, so the flags are read again before the next page begins.
        if (generation->viewerGone || generation->stop) throw GenerationStopped{};
    };

    bool finished = false;
    try {
        finished = report_->print(*device);
    } catch (const GenerationStopped&) {
    } catch (...) {
        // The device outlives this call as device_, so the hooks, which capture this viewer, are
        // taken off on the failing path as well. The pages recorded before the failure stay
        // viewable.
        device->onPageFinished = nullptr;
        device->onGroup = nullptr;
        if (!generation->viewerGone) {
            generating_ = false;
            generation_.reset();
            pages_ = device->pageCount();
            updateStatus();
        }
        throw;
    }
    device->onPageFinished = nullptr;
    device->onGroup = nullptr;
    // From here on members are used again, so this test has to stay ahead of them.
    if (generation->viewerGone) return false;
    generating_ = false;
    generation_.reset();
    // Remembers whether the hook had already brought up a page. If not, and the device holds pages
    // after all, page 1 is made current below.
    const bool shown = pages_ > 0;
    const int before = pages_;
    // The device's own count replaces the one from the last hook call, and pagesAdded goes out
    // again just when the two differ.
    pages_ = device->pageCount();
    if (pages_ != before) emit pagesAdded(pages_);
    complete_ = finished && !generation->stop;
    if (!shown && pages_ > 0) setCurrent(1);
    // Ctrl+End during the generation meant the report's end.
    if (wantLast_ && pages_ > 0) setCurrent(pages_);
    wantLast_ = false;
    updateStatus();
    return complete_;
}

// Raises a flag and returns at once: the generation is still on the stack and ends the next time
// its page hook runs. Without a generation this does nothing.
void PageViewer::stop() {
    if (generation_) generation_->stop = true;
}

// The first finished page becomes the current one; later pages raise the count and leave the
// reader where they are.
void PageViewer::pageFinished(int finishedPages) {
    pages_ = finishedPages;
    if (current_ == 0) setCurrent(1);
    updateStatus();
    emit pagesAdded(finishedPages);
}

// Adds up what is printed above a group's own header on a page: top margin, visible page header
// and the reprinted visible headers of the groups outside it. With a 10 mm margin, a 15 mm page
// header and one reprinted 8 mm outer header, level 1 gives 33.
double PageViewer::bodyTopMm(int level) const {
    if (!report_) return 0;
    double top = report_->page.topMargin + (report_->pageHeader.visible ? report_->pageHeader.height : 0.0);
    const auto& groups = report_->groups();
    for (int g = 0; g < level && g < static_cast<int>(groups.size()); ++g) {
        const report::Group& outer = *groups[static_cast<size_t>(g)];
        if (outer.reprintHeader && outer.header.visible) top += outer.header.height;
    }
    return top;
}

void PageViewer::showPlace(int page, double topMm) {
    gotoPage(page);
    // gotoPage() clamps, so a page not yet generated lands elsewhere; the position belongs to the
    // wanted page and is then not applied.
    if (current_ != page) return;
    // Has to follow gotoPage(), which puts the bar at 0 on a change of page. The dead space is
    // left out of the value, so it remains as a small gap above the place when the bar can scroll
    // that far.
    verticalScrollBar()->setValue(qRound(topMm * pixelsPerMm()));
}

// Gives a null image for a page that does not exist or a width below 1. The height follows the
// paper: 420 pixels for 210 mm is 2 pixels per mm, so 297 mm becomes 594 pixels.
QImage PageViewer::pageImage(int page, int width) const {
    if (!device_ || page < 1 || page > pages_ || page > device_->pageCount() || width < 1) return {};
    const report::RecordedPage picture = device_->page(page - 1);
    const QSizeF paper = device_->pageSizeMm();
    const double scale = width / paper.width();  // pixels per mm
    QImage image(width, std::max(1, qRound(paper.height() * scale)), QImage::Format_RGB32);
    // Played at the pictures' own resolution, the text keeps its size (see paintEvent).
    const int dotsPerMeter = qRound(picture.resolution() / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(pageColor_);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double pictureDotsPerMm = picture.resolution() / 25.4;
    // Turns picture dots into image pixels: at 254 dots per inch there are 10 dots per mm, so 2
    // pixels per mm gives a factor of 0.2.
    painter.scale(scale / pictureDotsPerMm, scale / pictureDotsPerMm);
    picture.play(painter);
    return image;
}

void PageViewer::firstPage() { gotoPage(1); }
void PageViewer::priorPage() { gotoPage(current_ - 1); }
void PageViewer::nextPage() { gotoPage(current_ + 1); }
void PageViewer::lastPage() {
    gotoPage(pages_);
    if (generating_) {
        // Set after gotoPage(), which clears it. The last page ready now is shown meanwhile, and
        // generate() moves on to the real last page at its end.
        wantLast_ = true;
        updateStatus();
    }
}

void PageViewer::gotoPage(int page) {
    // Any other move withdraws the wish for the last page. The old value is kept because
    // setCurrent() does nothing when the page stays the same, and the status would go on
    // announcing the wish.
    const bool waited = wantLast_;
    wantLast_ = false;
    // std::clamp needs its lower bound not above its upper one, so an empty view has to leave
    // before it.
    if (pages_ == 0) return;
    const int target = std::clamp(page, 1, pages_);
    // Another page: the next search starts at its top.
    if (target != current_) matchPage_ = 0;
    setCurrent(target);
    if (waited && !wantLast_) updateStatus();
}

// Moves ten steps, about 50 mm of paper, and turns the page only when already at the top. A page
// that fits the view whole has a bar range of 0, so there each key turns a page.
void PageViewer::pageUp() {
    QScrollBar* vertical = verticalScrollBar();
    if (vertical->value() != 0) {
        vertical->setValue(vertical->value() - stepsPerPageKey * vertical->singleStep());
    } else {
        toPriorPageBottom();
    }
}

void PageViewer::pageDown() {
    QScrollBar* vertical = verticalScrollBar();
    if (vertical->value() == vertical->maximum()) {
        toNextPageTop();
    } else {
        vertical->setValue(vertical->value() + stepsPerPageKey * vertical->singleStep());
    }
}

void PageViewer::scrollToTop() { verticalScrollBar()->setValue(0); }

void PageViewer::scrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void PageViewer::scrollSteps(int horizontal, int vertical) {
    QScrollBar* across = horizontalScrollBar();
    QScrollBar* down = verticalScrollBar();
    if (horizontal != 0) across->setValue(across->value() + horizontal * across->singleStep());
    if (vertical != 0) down->setValue(down->value() + vertical * down->singleStep());
}

// On the first page there is none before it: its own bottom (on the last, its own top).
void PageViewer::toPriorPageBottom() {
    // The page turns first, since setCurrent() resets the bar to 0 and would undo an earlier
    // scroll.
    priorPage();
    scrollToBottom();
}

void PageViewer::toNextPageTop() {
    nextPage();
    scrollToTop();
}

// Changes the page, returns to its top and emits last, so that slots of pageChanged find the new
// state in place. It does not clamp and leaves matchPage_ alone; gotoPage() does both, while
// findText() sets its own match.
void PageViewer::setCurrent(int page) {
    if (page == current_) return;
    current_ = page;
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    updateStatus();
    emit pageChanged();
}

PageViewer::FindResult PageViewer::findText(const QString& text) {
    if (text.isEmpty() || !device_ || pages_ == 0) return FindResult::NotFound;
    ui::HourglassCursor hourglass;
    // While a generation has no current page yet, current_ is 0 and the search begins at page 1.
    const int firstPage = std::clamp(current_, 1, pages_);
    // The same text again goes on from its match; another starts at the top of the page shown.
    const bool fromMatch = matchPage_ == current_ && current_ > 0 && text.compare(matchText_, Qt::CaseInsensitive) == 0;
    // The page shown past the match found last, the pages after it, then from page 1 on; last,
    // the page shown again up to that match (without a match it was searched whole at first).
    const int steps = fromMatch ? pages_ + 1 : pages_;
    // Thousands of pages take seconds: a long search shows its box and can be cancelled.
    WorkProgress
        progress(window(), QStringLiteral("ProgressDialog_Procura"), tr("Procurando"), steps,
                 [this, firstPage](int done) {
                     return tr("Procurando na página %1 de %2...").arg((firstPage - 1 + done) % pages_ + 1).arg(pages_);
                 });
    for (int step = 0; step < steps; ++step) {
        if (!progress.step(step)) return FindResult::Cancelled;
        // Wraps past the last page: from page 4 of 5, steps 0, 1 and 2 visit pages 4, 5 and 1.
        const int page = (firstPage - 1 + step) % pages_ + 1;
        const report::RecordedPage picture = device_->page(page - 1);
        // The text is looked for inside each drawn piece, so a phrase split over two pieces is not
        // found. The pointer to the best piece refers into this vector and is valid for this step
        // alone.
        const std::vector<report::RecordedPage::Text> pieces = picture.texts();
        const report::RecordedPage::Text* found = nullptr;
        for (const report::RecordedPage::Text& piece : pieces) {
            if (!piece.text.contains(text, Qt::CaseInsensitive)) continue;
            // On the starting page, the last match and whatever comes before it are passed over.
            if (fromMatch && step == 0 && !readsBefore(matchBox_, piece.box)) continue;
            // On the second visit to the starting page, the pieces after the match were covered by
            // step 0. The match itself still counts, so a sole occurrence is found again.
            if (fromMatch && step == pages_ && readsBefore(matchBox_, piece.box)) continue;
            // The first in reading order: the pieces come in the order they were drawn.
            if (!found || readsBefore(piece.box, found->box)) found = &piece;
        }
        if (!found) continue;
        wantLast_ = false;
        setCurrent(page);
        matchPage_ = page;
        matchBox_ = found->box;
        matchText_ = text;
        // Bring the match into view.
        const double scale = pixelsPerMm() / (picture.resolution() / 25.4);
        // The dead space is added because bar value 0 shows the strip above the page; the result
        // can be compared with the bar directly.
        const int top = qRound(matchBox_.top() * scale) + deadSpace;
        QScrollBar* vertical = verticalScrollBar();
        // A match already in view leaves the scroll position alone. Otherwise it is placed a third
        // of the way down: in a 600 pixel view, a match at 1000 scrolls to 800.
        if (top < vertical->value() ||
            top + qRound(matchBox_.height() * scale) > vertical->value() + viewport()->height())
            vertical->setValue(top - viewport()->height() / 3);
        const int left = qRound(matchBox_.left() * scale) + deadSpace;
        QScrollBar* horizontal = horizontalScrollBar();
        if (left < horizontal->value() || left > horizontal->value() + viewport()->width())
            horizontal->setValue(left - viewport()->width() / 3);
        viewport()->update();
        // From page 4 of 5 the difference is 1, so steps 0 and 1 are Found and step 2, on page 1,
        // is FoundFromStart. The second visit to the starting page counts as from the start too.
        return step > pages_ - firstPage ? FindResult::FoundFromStart : FindResult::Found;
    }
    return FindResult::NotFound;
}

// In viewport coordinates, and empty when the match lies on another page, which is how
// paintEvent() knows to draw no highlight.
QRect PageViewer::matchRect() const {
    if (matchPage_ == 0 || matchPage_ != current_ || !device_) return {};
    const double scale = pixelsPerMm() / (device_->page(current_ - 1).resolution() / 25.4);
    const QRect page = pageRect();
    return QRectF(page.left() + matchBox_.left() * scale, page.top() + matchBox_.top() * scale,
                  matchBox_.width() * scale, matchBox_.height() * scale)
        .toAlignedRect();
}

QRect PageViewer::pageRect() const {
    const double scale = pixelsPerMm();
    const QSizeF paper = pageSizeMm();
    const QSize pageSize(qRound(paper.width() * scale), qRound(paper.height() * scale));
    const QSize area = viewport()->size();
    int left = deadSpace - horizontalScrollBar()->value();
    // A page that fits with its dead space on both sides is centred, so one 600 pixels wide in a
    // 1000 pixel view starts at 200. Vertically it keeps to the top.
    if (pageSize.width() + 2 * deadSpace <= area.width()) left = (area.width() - pageSize.width()) / 2;
    const int top = deadSpace - verticalScrollBar()->value();
    return QRect(QPoint(left, top), pageSize);
}

void PageViewer::setStatus(const QString& text) {
    // The signal goes out on a real change only, so updateStatus() can be called after every step
    // without flooding its listeners.
    if (text == status_) return;
    status_ = text;
    emit statusChanged();
}

// Builds the text afresh from generating_, pages_, current_, complete_ and wantLast_, so it has to
// be called after a change to any of them.
void PageViewer::updateStatus() {
    if (generating_) {
        if (pages_ == 0) {
            setStatus(tr("Gerando o relatório..."));
        } else {
            const QString ready = pages_ == 1 ? tr("1 página pronta") : tr("%1 páginas prontas").arg(pages_);
            QString status = tr("Página %1 - gerando o relatório: %2...").arg(current_).arg(ready);
            if (wantLast_) status += tr(" a última página vem ao terminar");
            setStatus(status);
        }
    } else if (pages_ == 0) {
        setStatus(QString());
    } else if (complete_) {
        setStatus(tr("Página %1 de %2").arg(current_).arg(pages_));
    } else {
        setStatus(tr("Página %1 de %2 - geração interrompida").arg(current_).arg(pages_));
    }
}

void PageViewer::setZoomSetting(ZoomSetting setting) {
    zoomSetting_ = setting;
    updateScrollBars();
    viewport()->update();
}

void PageViewer::setZoomPercentage(int percentage) {
    // At least 1, because zero or less would give a page of no size or a negative scale.
    zoomPercentage_ = std::max(1, percentage);
    setZoomSetting(ZoomSetting::Percentage);
}

void PageViewer::setPageColor(QColor color) {
    pageColor_ = color;
    viewport()->update();
}

QSizeF PageViewer::pageSizeMm() const {
    // Recorded pages decide first, so their paper holds even after another report is set. Before
    // the first page the report's paper is used, and without a report the default page setup.
    if (device_ && device_->pageCount() > 0) return device_->pageSizeMm();
    if (report_) return report_->page.paperSizeMm();
    return report::PageSetup{}.paperSizeMm();
}

double PageViewer::pixelsPerMm() const {
    // 100 percent is real size by the screen's logical resolution: at 96 dots per inch about 3.78
    // pixels per mm, and 150 percent gives about 5.67.
    const double realSize = logicalDpiX() / 25.4;
    const QSizeF paper = pageSizeMm();
    // The lower bound of 1 keeps the scale positive when the viewport is narrower than the two
    // dead spaces.
    const double widthFit = std::max(1, viewport()->width() - 2 * deadSpace) / paper.width();
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth: return widthFit;
    case ZoomSetting::WholePage:
        return std::min(widthFit, std::max(1, viewport()->height() - 2 * deadSpace) / paper.height());
    case ZoomSetting::Percentage: break;
    }
    return realSize * zoomPercentage_ / 100.0;
}

// Must run after anything that changes the zoom, the paper or the viewport's size, since the
// ranges are derived from all three. Content that fits gets the range 0 to 0.
void PageViewer::updateScrollBars() {
    const double scale = pixelsPerMm();
    const QSizeF paper = pageSizeMm();
    const int contentWidth = qRound(paper.width() * scale) + 2 * deadSpace;
    const int contentHeight = qRound(paper.height() * scale) + 2 * deadSpace;
    const QSize area = viewport()->size();
    // At a very small zoom 5 mm can round to 0 pixels, and the keys would then not move the view;
    // one pixel is the least.
    const int step = std::max(1, qRound(stepMm * scale));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, contentWidth - area.width()));
    horizontal->setPageStep(area.width());
    horizontal->setSingleStep(step);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, contentHeight - area.height()));
    vertical->setPageStep(area.height());
    vertical->setSingleStep(step);
}

void PageViewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PageViewer::hideEvent(QHideEvent* event) {
    // Closing the window stops the generation; minimising it does not.
    if (!event->spontaneous()) stop();
    QAbstractScrollArea::hideEvent(event);
}

// Replays the recorded pages on the printer. False covers a generation still running, no pages, no
// painter from begin() and a cancelled job alike.
bool PageViewer::print(QPrinter* preparedPrinter) {
    if (generating_ || !device_ || device_->pageCount() == 0) return false;
    std::unique_ptr<report::PrinterDevice> printer = preparedPrinter
                                                         ? std::make_unique<report::PrinterDevice>(*preparedPrinter)
                                                         : std::make_unique<report::PrinterDevice>(window());
    printer->offerPages(device_->pageCount(), std::max(current_, 1));
    if (report_) printer->describe(report_->document);
    QPainter* painter = printer->begin(device_->pageSetup(), jobName());
    if (!painter) return false;
    const int first = printer->firstPage();
    // Both ends count: pages 3 to 7 make 5.
    const int total = printer->lastPage() - first + 1;
    WorkProgress progress(window(), QStringLiteral("ProgressDialog_Impressao"), tr("Imprimindo"), total,
                          [total](int done) { return tr("Imprimindo a página %1 de %2...").arg(done + 1).arg(total); });
    try {
        for (int done = 0; done < total; ++done) {
            if (!progress.step(done)) {
                printer->abort();
                return false;
            }
            // The first page goes straight onto the painter from begin(); a page break there would
            // put a blank sheet in front.
            if (done > 0) printer->newPage();
            // The device counts from 0: with first at 3, the first round plays index 2.
            device_->page(first + done - 1).play(*painter);
        }
        printer->end();
    } catch (...) {
        // The job is aborted before the exception travels on to the caller.
        printer->abort();
        throw;
    }
    return true;
}

QString PageViewer::jobName() const {
    // An opened archive clears report_ and brings its own name, while generate() clears that name
    // again, so the name follows the pages on view.
    if (report_ && archiveJobName_.isEmpty()) return report_->printJobName;
    return archiveJobName_;
}

bool PageViewer::saveArchive(const QString& path, QString* error) const {
    if (generating_ || !device_ || device_->pageCount() == 0) {
        if (error) *error = tr("Não há páginas prontas para gravar no arquivo de relatório.");
        return false;
    }
    report::ArchiveContents contents;
    contents.page = device_->pageSetup();
    contents.jobName = jobName();
    contents.outline = outline_;
    contents.packedPages.reserve(static_cast<size_t>(device_->pageCount()));
    // Pages go over in the packed form the device holds, the same form openArchive() hands back to
    // a new device.
    for (int page = 0; page < device_->pageCount(); ++page) contents.packedPages.push_back(device_->packedPage(page));
    ui::HourglassCursor hourglass;
    return report::writeArchive(path, contents, error);
}

bool PageViewer::openArchive(const QString& path, QString* error) {
    if (generating_) return false;
    report::ArchiveContents contents;
    {
        ui::HourglassCursor hourglass;
        // Nothing of the viewer has changed up to here, so a failed read leaves the present pages
        // on view.
        if (!report::readArchive(path, &contents, error)) return false;
    }
    report_ = nullptr;
    auto device = std::make_shared<OutlinedScreen>();
    device->loadPackedPages(contents.page, std::move(contents.packedPages));
    device_ = device;
    outline_ = std::move(contents.outline);
    archiveJobName_ = contents.jobName;
    complete_ = true;
    pages_ = device_->pageCount();
    matchPage_ = 0;
    wantLast_ = false;
    // Set directly so that setCurrent(1) sees a change even if page 1 of the earlier document was
    // showing, and so scrolls to the top, repaints and emits pageChanged.
    current_ = 0;
    setCurrent(1);
    updateScrollBars();
    updateStatus();
    return true;
}

void PageViewer::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    QScrollBar* vertical = verticalScrollBar();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool down = delta.y() < 0;
    const bool atEdge = down ? vertical->value() == vertical->maximum() : vertical->value() == 0;
    const bool another = down ? current_ < pages_ : current_ > 1;
    // Everything but a plain vertical turn at the page's edge, with a page beyond it, is ordinary
    // scrolling; it also forgets any part of a notch gathered so far.
    if (!plain || delta.y() == 0 || std::abs(delta.x()) > std::abs(delta.y()) || !atEdge || !another) {
        edgeWheel_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Accepted even while the turn is still too small, so that the parent widget does not scroll
    // in the meantime.
    event->accept();
    // A touchpad turns in small steps: the page turns once the turn makes one notch.
    if ((edgeWheel_ < 0) != down) edgeWheel_ = 0;
    // Three touchpad steps of -40 add up to -120 and turn one page forward, while a wheel notch of
    // 120 turns at once. A change of direction starts from 0, and any excess over a notch is
    // dropped.
    edgeWheel_ += delta.y();
    if (std::abs(edgeWheel_) < 120) return;
    edgeWheel_ = 0;
    if (down) {
        toNextPageTop();
    } else {
        toPriorPageBottom();
    }
}

void PageViewer::paintEvent(QPaintEvent*) {
    if (current_ == 0 || !device_ || current_ > device_->pageCount()) return;
    const report::RecordedPage picture = device_->page(current_ - 1);
    const double scale = pixelsPerMm();
    const QRect page = pageRect();
    // Only the visible part of the page is buffered, so a high zoom does not need an image of the
    // whole page.
    const QRect visible = page & viewport()->rect();
    if (visible.isEmpty()) return;
    // A recorded page replays its text in fonts sized for the device it is played on, and the
    // scaling applies on top: on a screen of other than the pictures' resolution the text would
    // come out too large. Played onto an image of the pictures' own resolution it keeps its size.
    const qreal ratio = viewport()->devicePixelRatioF();
    // Sized in device pixels: 800 by 600 at a ratio of 1.5 is 1200 by 900. The ratio set below
    // lets the painter go on working in widget coordinates.
    QImage buffer(visible.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(picture.resolution() / 0.0254);
    buffer.setDotsPerMeterX(dotsPerMeter);
    buffer.setDotsPerMeterY(dotsPerMeter);
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(pageColor_);
    {
        QPainter painter(&buffer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Shifts the page so that its visible part falls on the buffer: with the page's top at
        // -300 and the visible part starting at 0, drawing moves up by 300.
        painter.translate(page.topLeft() - visible.topLeft());
        const double pictureDotsPerMm = picture.resolution() / 25.4;
        painter.scale(scale / pictureDotsPerMm, scale / pictureDotsPerMm);
        picture.play(painter);
    }
    QPainter painter(viewport());
    painter.drawImage(visible.topLeft(), buffer);
    const QRect match = matchRect();
    // Drawn over the page in a translucent colour, slightly larger than the match, so the text
    // stays readable beneath it.
    if (!match.isEmpty()) painter.fillRect(match.adjusted(-2, -1, 2, 1), QColor(255, 200, 0, 110));
}

}  // namespace vorka::forms
