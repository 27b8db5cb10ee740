#pragma once

#include "platform/report/ReportArchive.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPrinter;

namespace vorka::report {
class Report;
class ScreenDevice;
}  // namespace vorka::report

namespace vorka::forms {

// The preview's page viewer: one page of the attached report at a time, zoomed to the page's
// width, to the whole page or to a percentage of its real size, in a scroll area.
//
// generate() lays the report out on the screen device on the GUI thread: page 1 shows as soon as it
// is finished, and between pages the pending events are handled every few milliseconds, so the
// viewer repaints and answers the keyboard while the rest is laid out. stop(), hiding the viewer
// (not minimising it) or destroying it ends the generation at the next page. Pages are kept
// recorded (report::RecordedPage): played without shaping their texts again.
class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit PageViewer(QWidget* parent = nullptr);
    ~PageViewer() override;

    // The report whose pages generate() lays out; the caller keeps it alive while it is attached.
    void setReport(report::Report* report);
    report::Report* report() const { return report_; }

    // Lays out every page of the attached report (any earlier pages go). False when there is no
    // report, when a generation is already running, or when the generation was stopped; an
    // error of the engine propagates.
    bool generate();
    bool busy() const { return generating_; }
    // Ends a running generation at its next finished page; the pages made so far stay.
    void stop();

    // Pages that can be shown: those finished so far while generating.
    int pageCount() const { return pages_; }
    // The page shown, from 1; 0 while there is none.
    int absolutePageNo() const { return current_; }
    void firstPage();
    void priorPage();
    void nextPage();
    // While the pages are still being generated: the last page made so far now, and the report's
    // last page once the generation ends (unless the user goes elsewhere first).
    void lastPage();
    // lastPage() was asked for during the generation and waits for its end.
    bool goingToLastPage() const { return wantLast_; }
    // A number outside the report goes to the nearest page there is (the first or the last).
    void gotoPage(int page);

    // Moves over the page shown, as the keyboard asks (the scroll bars clamp every position):
    // Page Up and Page Down go ten steps, and from the page's top (bottom) to the bottom of the
    // previous page (the top of the next); the top and the bottom of the page; whole steps
    // sideways or up and down (negative: left or up).
    void pageUp();
    void pageDown();
    void scrollToTop();
    void scrollToBottom();
    void scrollSteps(int horizontal, int vertical);

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    // Sets the zoom setting to a percentage of the page's real size (100 is the paper's size).
    void setZoomPercentage(int percentage);
    // Screen pixels per millimetre of paper at the present zoom.
    double pixelsPerMm() const;

    QString status() const { return status_; }

    // The report archive. saveArchive: the pages laid out (all of them: nothing while they are
    // still being generated) with the outline, into a file that appears or is replaced only once
    // complete. openArchive: an archive's pages in place of any shown, as they were laid out; they
    // are then paged, searched and printed like a report's. Both false with *error (Portuguese);
    // a refused archive leaves what was shown.
    bool saveArchive(const QString& path, QString* error) const;
    bool openArchive(const QString& path, QString* error);
    // The groups where they start, as the report told them while its pages were laid out (or as
    // the archive opened holds them).
    const std::vector<report::OutlineEntry>& outline() const { return outline_; }
    // The name of the print job: the report's, or the archive's.
    QString jobName() const;

    // Prints the pages laid out, as they show, through the print dialog (every page, a range, or
    // the current page, which is the page shown or page 1), or on a printer the caller set up
    // with its page range. A progress box with "Cancelar" shows while a long run goes on;
    // cancelling aborts the job (a PDF file chosen keeps what it held before). Nothing happens
    // while the pages are still being generated. False when nothing was printed (busy, no pages,
    // the dialog or the run cancelled); an error of the printer propagates.
    bool print(QPrinter* preparedPrinter = nullptr);

    enum class FindResult { NotFound, Found, FoundFromStart, Cancelled };
    // Finds a text (without regard to case) in what the pages print, from the match found last
    // (or, for another text or after a move to another page, from the top of the page shown)
    // onwards, and past the last page from page 1 on;
    // goes to its page, scrolls it into view and highlights it. FoundFromStart: the search went
    // past the last page to find it. NotFound, with nothing changed, when no page has it. A long
    // search shows a progress box; Cancelled, with nothing changed, when the user cancelled it.
    FindResult findText(const QString& text);
    // The highlighted match on the page shown, in the viewport's pixels; empty when there is none.
    QRect matchRect() const;

    // The groups laid out so far, in reading order (those on the page being laid out too), or the
    // outline of the archive shown. A group whose header prints nothing (an invoice kept on one
    // page) has none: only its key would name it.
    // Where a page's body begins for a group of that level starting at its top, in mm from the
    // paper's top: below the page header and the headers the outer groups print again there.
    double bodyTopMm(int level) const;
    // Goes to the page and scrolls its place (mm from the paper's top) to the top of the view.
    void showPlace(int page, double topMm);
    // A finished page drawn into a picture that many pixels wide (its height as the paper's).
    QImage pageImage(int page, int width) const;

    // Room left around the page, in pixels.
    static constexpr int deadSpace = 30;
    QColor pageColor() const { return pageColor_; }
    void setPageColor(QColor color);

signals:
    void pageChanged();
    void statusChanged();
    // A generation starts (earlier pages and groups are gone) or more pages are finished.
    void pagesStarted();
    void pagesAdded(int finishedPages);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Scrolls the page; at its bottom (top) a further turn of the wheel goes to the top of the
    // next page (the bottom of the previous one), as Page Down (Page Up) does.
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Generation;
    void pageFinished(int finishedPages);
    void toPriorPageBottom();
    void toNextPageTop();
    void setCurrent(int page);
    void setStatus(const QString& text);
    void updateStatus();
    void updateScrollBars();
    QSizeF pageSizeMm() const;
    QRect pageRect() const;

    report::Report* report_ = nullptr;
    std::shared_ptr<report::ScreenDevice> device_;
    std::vector<report::OutlineEntry> outline_;
    QString archiveJobName_;  // of an archive opened
    std::shared_ptr<Generation> generation_;
    bool generating_ = false;
    bool complete_ = false;  // the last generation laid out every page
    int pages_ = 0;
    int current_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
    QColor pageColor_;
    // The match found last: its page and its box on the page, in the pictures' units.
    int matchPage_ = 0;
    QRectF matchBox_;
    QString matchText_;
    bool wantLast_ = false;
    // The wheel's turn gathered at the page's edge: a page turns at one notch (120).
    int edgeWheel_ = 0;
};

}  // namespace vorka::forms
