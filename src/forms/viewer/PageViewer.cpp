#include "forms/viewer/PageViewer.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDevice.h"
#include "platform/ui/Platform.h"

#include <QElapsedTimer>
#include <QHideEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <algorithm>

namespace vorka::forms {

namespace {
// How long the layout runs before the pending events are handled: short enough for typing and
// repainting to feel immediate, long enough for the event handling to cost little.
constexpr qint64 sliceMs = 30;
// A scroll step is this much paper at the present zoom.
constexpr double stepMm = 5.0;

// Thrown from the page hook to end a generation; never leaves generate().
struct GenerationStopped {};
}  // namespace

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
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    updateScrollBars();
}

PageViewer::~PageViewer() {
    // A generation running below this call on the stack ends at its next page without touching
    // the viewer again.
    if (generation_) generation_->viewerGone = true;
}

void PageViewer::setReport(report::Report* report) {
    stop();
    report_ = report;
}

bool PageViewer::generate() {
    if (!report_ || generating_) return false;
    auto device = std::make_shared<report::ScreenDevice>();
    auto generation = std::make_shared<Generation>();
    device_ = device;
    generation_ = generation;
    generating_ = true;
    complete_ = false;
    pages_ = 0;
    setCurrent(0);
    updateStatus();
    generation->sinceEvents.start();
    device->onPageFinished = [this, generation](int finishedPages) {
        if (generation->viewerGone || generation->stop) throw GenerationStopped{};
        pageFinished(finishedPages);
        // Page 1 shows at once; later pages let the events in every slice.
        if (finishedPages == 1 || generation->sinceEvents.elapsed() >= sliceMs) {
            ui::processPendingMessages();
            generation->sinceEvents.restart();
        }
        if (generation->viewerGone || generation->stop) throw GenerationStopped{};
    };

    bool finished = false;
    try {
        finished = report_->print(*device);
    } catch (const GenerationStopped&) {
    } catch (...) {
        device->onPageFinished = nullptr;
        if (!generation->viewerGone) {
            generating_ = false;
            generation_.reset();
            pages_ = device->pageCount();
            updateStatus();
        }
        throw;
    }
    device->onPageFinished = nullptr;
    if (generation->viewerGone) return false;
    generating_ = false;
    generation_.reset();
    const bool shown = pages_ > 0;
    pages_ = device->pageCount();
    complete_ = finished && !generation->stop;
    if (!shown && pages_ > 0) setCurrent(1);
    updateStatus();
    return complete_;
}

void PageViewer::stop() {
    if (generation_) generation_->stop = true;
}

void PageViewer::pageFinished(int finishedPages) {
    pages_ = finishedPages;
    if (current_ == 0) setCurrent(1);
    updateStatus();
}

void PageViewer::firstPage() { gotoPage(1); }
void PageViewer::priorPage() { gotoPage(current_ - 1); }
void PageViewer::nextPage() { gotoPage(current_ + 1); }
void PageViewer::lastPage() { gotoPage(pages_); }

void PageViewer::gotoPage(int page) {
    if (pages_ == 0) return;
    setCurrent(std::clamp(page, 1, pages_));
}

void PageViewer::setCurrent(int page) {
    if (page == current_) return;
    current_ = page;
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    updateStatus();
    emit pageChanged();
}

void PageViewer::setStatus(const QString& text) {
    if (text == status_) return;
    status_ = text;
    emit statusChanged();
}

void PageViewer::updateStatus() {
    if (generating_) {
        if (pages_ == 0) {
            setStatus(tr("Gerando o relatório..."));
        } else {
            const QString ready = pages_ == 1 ? tr("1 página pronta") : tr("%1 páginas prontas").arg(pages_);
            setStatus(tr("Página %1 - gerando o relatório: %2...").arg(current_).arg(ready));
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
    zoomPercentage_ = std::max(1, percentage);
    setZoomSetting(ZoomSetting::Percentage);
}

void PageViewer::setPageColor(QColor color) {
    pageColor_ = color;
    viewport()->update();
}

QSizeF PageViewer::pageSizeMm() const {
    if (device_ && device_->pageCount() > 0) return device_->pageSizeMm();
    if (report_) return report_->page.paperSizeMm();
    return report::PageSetup{}.paperSizeMm();
}

double PageViewer::pixelsPerMm() const {
    const double realSize = logicalDpiX() / 25.4;
    const QSizeF paper = pageSizeMm();
    const double widthFit = std::max(1, viewport()->width() - 2 * deadSpace) / paper.width();
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth:
        return widthFit;
    case ZoomSetting::WholePage:
        return std::min(widthFit, std::max(1, viewport()->height() - 2 * deadSpace) / paper.height());
    case ZoomSetting::Percentage:
        break;
    }
    return realSize * zoomPercentage_ / 100.0;
}

void PageViewer::updateScrollBars() {
    const double scale = pixelsPerMm();
    const QSizeF paper = pageSizeMm();
    const int contentWidth = qRound(paper.width() * scale) + 2 * deadSpace;
    const int contentHeight = qRound(paper.height() * scale) + 2 * deadSpace;
    const QSize area = viewport()->size();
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

void PageViewer::paintEvent(QPaintEvent*) {
    if (current_ == 0 || !device_ || current_ > device_->pageCount()) return;
    const QPicture& picture = device_->page(current_ - 1);
    const double scale = pixelsPerMm();
    const QSizeF paper = pageSizeMm();
    const QSize pageSize(qRound(paper.width() * scale), qRound(paper.height() * scale));
    const QSize area = viewport()->size();
    int left = deadSpace - horizontalScrollBar()->value();
    if (pageSize.width() + 2 * deadSpace <= area.width()) left = (area.width() - pageSize.width()) / 2;
    const int top = deadSpace - verticalScrollBar()->value();
    const QRect pageRect(QPoint(left, top), pageSize);

    const QRect visible = pageRect & viewport()->rect();
    if (visible.isEmpty()) return;
    // A recorded page replays its text in fonts sized for the device it is played on, and the
    // scaling applies on top: on a screen of other than the pictures' resolution the text would
    // come out too large. Played onto an image of the pictures' own resolution it keeps its size.
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage buffer(visible.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(picture.logicalDpiX() / 0.0254);
    buffer.setDotsPerMeterX(dotsPerMeter);
    buffer.setDotsPerMeterY(dotsPerMeter);
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(pageColor_);
    {
        QPainter painter(&buffer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(pageRect.topLeft() - visible.topLeft());
        const double pictureDotsPerMm = picture.logicalDpiX() / 25.4;
        painter.scale(scale / pictureDotsPerMm, scale / pictureDotsPerMm);
        painter.drawPicture(0, 0, picture);
    }
    QPainter painter(viewport());
    painter.drawImage(visible.topLeft(), buffer);
}

}  // namespace vorka::forms
