// The preview's page viewer, a real widget under the offscreen platform, over a report laid out
// on the screen device.
#include "forms/viewer/PageViewer.h"
#include "forms/viewer/WorkProgress.h"
#include "report/ReportFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

using vorka::forms::PageViewer;
using vorka::report::ScreenDevice;

namespace {

// 24 lines fill a page.
struct Fixture : vorka::test::LinesReport {
    using LinesReport::LinesReport;

    int pagesOnScreenDevice() {
        ScreenDevice screen;
        r.source->first();
        r.report.print(screen);
        r.source->first();
        return screen.pageCount();
    }
};

// A viewer the size of a small window, shown.
std::unique_ptr<PageViewer> shownViewer(Fixture& f) {
    auto viewer = std::make_unique<PageViewer>();
    viewer->resize(640, 480);
    viewer->setReport(&f.r.report);
    viewer->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    return viewer;
}

// Runs the action once, the first time the generation lets the events in (right after page 1).
void duringGeneration(std::function<void()> action) {
    QTimer::singleShot(0, [action] { action(); });
}

int inkIn(const QImage& image, QRect area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

TEST(PageViewer, GeneratesEveryPageOnceAndMovesWithinThemClamped) {
    Fixture f(24 * 7 + 5);  // 8 pages
    const int pages = f.pagesOnScreenDevice();
    ASSERT_EQ(pages, 8);
    f.beforePrintRuns = 0;
    auto viewer = shownViewer(f);
    QSignalSpy pageChanges(viewer.get(), &PageViewer::pageChanged);

    // A second generate() while the first runs is refused, and the report runs once.
    bool again = true;
    duringGeneration([&] { again = viewer->generate(); });
    ASSERT_TRUE(viewer->generate());
    EXPECT_FALSE(again);
    EXPECT_EQ(f.beforePrintRuns, 1);
    EXPECT_EQ(viewer->pageCount(), pages);
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    EXPECT_EQ(pageChanges.count(), 1);

    struct Step {
        const char* what;
        std::function<void(PageViewer&)> act;
        int page;
        bool changes;
    };
    const Step steps[] = {
        {"previous on the first page", [](PageViewer& v) { v.priorPage(); }, 1, false},
        {"first on the first page", [](PageViewer& v) { v.firstPage(); }, 1, false},
        {"next", [](PageViewer& v) { v.nextPage(); }, 2, true},
        {"last", [](PageViewer& v) { v.lastPage(); }, 8, true},
        {"next on the last page", [](PageViewer& v) { v.nextPage(); }, 8, false},
        {"beyond the last page", [](PageViewer& v) { v.gotoPage(99); }, 8, false},
        {"previous", [](PageViewer& v) { v.priorPage(); }, 7, true},
        {"page 0", [](PageViewer& v) { v.gotoPage(0); }, 1, true},
        {"page 3", [](PageViewer& v) { v.gotoPage(3); }, 3, true},
        {"a negative page", [](PageViewer& v) { v.gotoPage(-4); }, 1, true},
        {"first", [](PageViewer& v) { v.firstPage(); }, 1, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        pageChanges.clear();
        step.act(*viewer);
        EXPECT_EQ(viewer->absolutePageNo(), step.page);
        EXPECT_EQ(pageChanges.count(), step.changes ? 1 : 0);
        EXPECT_EQ(viewer->status(), QStringLiteral("Página %1 de 8").arg(step.page));
    }
}

// The moves the preview's page box asks for, on the viewer alone: the edges of a page turn it, the
// first and the last page have nothing beyond them, the bars clamp the rest.
TEST(PageViewer, PagingMovesTurnThePageOnlyAtItsEdges) {
    Fixture f(24 * 2 + 3);  // 3 pages
    auto viewer = shownViewer(f);
    ASSERT_TRUE(viewer->generate());
    QScrollBar* v = viewer->verticalScrollBar();
    const int step = v->singleStep();
    ASSERT_GT(v->maximum(), 12 * step) << "the page must be taller than the view for the table to mean anything";
    constexpr int Bottom = -1;
    struct Move {
        const char* what;
        std::function<void(PageViewer&)> move;
        int page;
        int position;  // Bottom: the vertical bar's maximum
    };
    const Move moves[] = {
        {"Page Up at the first page's top: its own bottom", [](PageViewer& p) { p.pageUp(); }, 1, Bottom},
        {"Page Down at the bottom: the next page's top", [](PageViewer& p) { p.pageDown(); }, 2, 0},
        {"Page Down inside a page: ten steps", [](PageViewer& p) { p.pageDown(); }, 2, 10 * step},
        {"two steps down", [](PageViewer& p) { p.scrollSteps(0, 2); }, 2, 12 * step},
        {"a step up", [](PageViewer& p) { p.scrollSteps(0, -1); }, 2, 11 * step},
        {"Page Up inside a page: ten steps", [](PageViewer& p) { p.pageUp(); }, 2, step},
        {"Page Up short of the top: the top", [](PageViewer& p) { p.pageUp(); }, 2, 0},
        {"Page Up at the top: the previous page's bottom", [](PageViewer& p) { p.pageUp(); }, 1, Bottom},
        {"steps past the bottom stop there", [](PageViewer& p) { p.scrollSteps(0, 1000); }, 1, Bottom},
        {"the top", [](PageViewer& p) { p.scrollToTop(); }, 1, 0},
        {"steps past the top stop there", [](PageViewer& p) { p.scrollSteps(0, -3); }, 1, 0},
        {"the bottom", [](PageViewer& p) { p.scrollToBottom(); }, 1, Bottom},
        {"the top and the bottom keep the page", [](PageViewer& p) { p.scrollToTop(); }, 1, 0},
        {"the last page", [](PageViewer& p) { p.lastPage(); }, 3, 0},
        {"its bottom", [](PageViewer& p) { p.scrollToBottom(); }, 3, Bottom},
        {"Page Down at the last page's bottom: its own top", [](PageViewer& p) { p.pageDown(); }, 3, 0},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.move(*viewer);
        EXPECT_EQ(viewer->absolutePageNo(), m.page);
        EXPECT_EQ(v->value(), m.position == Bottom ? v->maximum() : m.position);
    }

    // Sideways only the horizontal bar moves, a step at a time, clamped at 0.
    viewer->setZoomPercentage(150);
    QScrollBar* h = viewer->horizontalScrollBar();
    ASSERT_GT(h->maximum(), h->singleStep());
    v->setValue(3 * step);
    viewer->scrollSteps(1, 0);
    EXPECT_EQ(h->value(), h->singleStep());
    viewer->scrollSteps(-2, 0);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 3 * step);
    EXPECT_EQ(viewer->absolutePageNo(), 3);
}

TEST(PageViewer, ShowsPageOneAndAnswersTheKeyboardWhileTheRestIsGenerated) {
    Fixture f(24 * 40);
    auto viewer = shownViewer(f);
    viewer->setZoomPercentage(100);
    QSignalSpy statusChanges(viewer.get(), &PageViewer::statusChanged);
    QStringList statuses;
    QObject::connect(viewer.get(), &PageViewer::statusChanged, [&] { statuses << viewer->status(); });

    bool busy = false;
    int shownPage = 0, readyPages = 0, scrolled = -1, headerInk = 0;
    duringGeneration([&] {
        busy = viewer->busy();
        shownPage = viewer->absolutePageNo();
        readyPages = viewer->pageCount();
        // The page header's caption is painted on the page shown (10 mm from the paper's corner).
        const QImage shot = viewer->viewport()->grab().toImage();
        const double mm = viewer->pixelsPerMm();
        headerInk = inkIn(shot, QRect(PageViewer::deadSpace + qRound(10 * mm), PageViewer::deadSpace + qRound(10 * mm),
                                      qRound(40 * mm), qRound(6 * mm)));
        QTest::keyClick(viewer.get(), Qt::Key_Down);
        scrolled = viewer->verticalScrollBar()->value();
    });
    ASSERT_TRUE(viewer->generate());
    EXPECT_TRUE(busy);
    EXPECT_EQ(shownPage, 1);
    EXPECT_GE(readyPages, 1);
    EXPECT_LT(readyPages, 40);
    EXPECT_GT(headerInk, 0);
    EXPECT_EQ(scrolled, viewer->verticalScrollBar()->singleStep());
    EXPECT_EQ(viewer->pageCount(), 40);

    // The status says how far the generation has got, then where the user is.
    ASSERT_GE(statuses.size(), 3);
    EXPECT_EQ(statuses.first(), QStringLiteral("Gerando o relatório..."));
    EXPECT_EQ(statuses.at(1), QStringLiteral("Página 1 - gerando o relatório: 1 página pronta..."));
    EXPECT_EQ(statuses.last(), QStringLiteral("Página 1 de 40"));
    EXPECT_EQ(statusChanges.count(), statuses.size());
    viewer->lastPage();
    EXPECT_EQ(viewer->status(), QStringLiteral("Página 40 de 40"));
}

TEST(PageViewer, ZoomsToThePageWidthTheWholePageOrAPercentageOfTheRealSize) {
    Fixture f(30);
    auto viewer = shownViewer(f);
    ASSERT_TRUE(viewer->generate());
    const QSize area = viewer->viewport()->size();
    QScrollBar* vertical = viewer->verticalScrollBar();
    QScrollBar* horizontal = viewer->horizontalScrollBar();

    // It starts at the page's width: the page and its dead space fill the width exactly.
    EXPECT_EQ(viewer->zoomSetting(), PageViewer::ZoomSetting::PageWidth);
    EXPECT_NEAR(210.0 * viewer->pixelsPerMm() + 2 * PageViewer::deadSpace, area.width(), 1.0);
    EXPECT_EQ(horizontal->maximum(), 0);
    EXPECT_NEAR(vertical->maximum(), 297.0 * viewer->pixelsPerMm() + 2 * PageViewer::deadSpace - area.height(), 1.0);
    EXPECT_EQ(vertical->pageStep(), area.height());
    EXPECT_GT(vertical->singleStep(), 0);

    viewer->setZoomSetting(PageViewer::ZoomSetting::WholePage);
    EXPECT_NEAR(297.0 * viewer->pixelsPerMm() + 2 * PageViewer::deadSpace, area.height(), 1.0);
    EXPECT_EQ(vertical->maximum(), 0);
    EXPECT_EQ(horizontal->maximum(), 0);

    // 100% is the paper's real size on this screen; other percentages scale it.
    viewer->setZoomPercentage(100);
    EXPECT_EQ(viewer->zoomSetting(), PageViewer::ZoomSetting::Percentage);
    const double realSize = viewer->logicalDpiX() / 25.4;
    EXPECT_DOUBLE_EQ(viewer->pixelsPerMm(), realSize);
    EXPECT_NEAR(horizontal->maximum(), 210.0 * realSize + 2 * PageViewer::deadSpace - area.width(), 1.0);
    viewer->setZoomPercentage(150);
    EXPECT_DOUBLE_EQ(viewer->pixelsPerMm(), 1.5 * realSize);
    viewer->setZoomPercentage(10);
    EXPECT_DOUBLE_EQ(viewer->pixelsPerMm(), 0.1 * realSize);
    EXPECT_EQ(vertical->maximum(), 0);

    // Page width follows the viewer's size.
    viewer->setZoomSetting(PageViewer::ZoomSetting::PageWidth);
    viewer->resize(900, 480);
    EXPECT_NEAR(210.0 * viewer->pixelsPerMm() + 2 * PageViewer::deadSpace, viewer->viewport()->width(), 1.0);
}

// A report attached to a viewer already on screen reshapes the view to its paper at once, so that
// page 1, when it comes, only has to be painted.
TEST(PageViewer, TakesTheShapeOfTheAttachedReportsPaperBeforeAnyPage) {
    Fixture portrait(30);
    Fixture landscape(30);
    landscape.r.report.page.orientation = QPageLayout::Landscape;
    auto viewer = shownViewer(portrait);
    QScrollBar* vertical = viewer->verticalScrollBar();
    auto expectPaper = [&](double width, double length) {
        EXPECT_NEAR(width * viewer->pixelsPerMm() + 2 * PageViewer::deadSpace, viewer->viewport()->width(), 1.0);
        EXPECT_NEAR(vertical->maximum(),
                    std::max(0.0,
                             length * viewer->pixelsPerMm() + 2 * PageViewer::deadSpace - viewer->viewport()->height()),
                    1.0);
    };
    {
        SCOPED_TRACE("portrait");
        expectPaper(210.0, 297.0);
    }
    viewer->setReport(&landscape.r.report);
    {
        SCOPED_TRACE("landscape attached");
        expectPaper(297.0, 210.0);
    }
    const int landscapeRange = vertical->maximum();
    ASSERT_TRUE(viewer->generate());
    EXPECT_EQ(vertical->maximum(), landscapeRange);
}

TEST(PageViewer, StoppingOrClosingDuringGenerationKeepsThePagesMadeSoFar) {
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "closed" : "stopped");
        Fixture f(24 * 40);
        auto viewer = shownViewer(f);
        duringGeneration([&] {
            if (byClosing) viewer->close();
            else viewer->stop();
        });
        EXPECT_FALSE(viewer->generate());
        EXPECT_FALSE(viewer->busy());
        EXPECT_FALSE(f.r.report.printing());
        EXPECT_GE(viewer->pageCount(), 1);
        EXPECT_LT(viewer->pageCount(), 40);
        EXPECT_EQ(viewer->status(), QStringLiteral("Página 1 de %1 - geração interrompida").arg(viewer->pageCount()));
        viewer->lastPage();
        EXPECT_EQ(viewer->absolutePageNo(), viewer->pageCount());

        // A new generation lays out every page.
        f.r.source->first();
        viewer->show();
        ASSERT_TRUE(viewer->generate());
        EXPECT_EQ(viewer->pageCount(), 40);
        EXPECT_EQ(viewer->absolutePageNo(), 1);
    }
}

TEST(PageViewer, DestroyingTheViewerDuringGenerationStopsItCleanly) {
    Fixture f(24 * 40);
    auto* viewer = shownViewer(f).release();
    QPointer<PageViewer> watched(viewer);
    duringGeneration([&] { delete viewer; });
    EXPECT_FALSE(viewer->generate());
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(f.r.report.printing());
    // The report is free for the next run.
    EXPECT_EQ(f.pagesOnScreenDevice(), 40);
}

TEST(PageViewer, FindsATextOnALaterPageAndThenEachFollowingMatch) {
    Fixture f(24 * 7 + 5);  // 8 pages, lines L001 to L173
    auto viewer = shownViewer(f);
    ASSERT_TRUE(viewer->generate());
    QSignalSpy pageChanges(viewer.get(), &PageViewer::pageChanged);

    // Line 100 is the fourth of page 5; it is brought into view and highlighted there.
    ASSERT_EQ(viewer->findText(QStringLiteral("l100")), PageViewer::FindResult::Found);
    EXPECT_EQ(viewer->absolutePageNo(), 5);
    EXPECT_EQ(pageChanges.count(), 1);
    const QRect match = viewer->matchRect();
    ASSERT_FALSE(match.isEmpty());
    EXPECT_TRUE(viewer->viewport()->rect().contains(match));
    const QImage shot = viewer->viewport()->grab().toImage();
    EXPECT_GT(inkIn(shot, match), 0);
    const QColor highlight = shot.pixelColor(match.topLeft() + QPoint(1, 1));
    EXPECT_GT(highlight.red(), highlight.blue() + 50);

    // The header is on every page: each search goes on from the match before; after a move
    // elsewhere it starts at the top of the page shown.
    viewer->firstPage();
    EXPECT_TRUE(viewer->matchRect().isEmpty());
    for (const int expected : {1, 2, 3}) {
        ASSERT_EQ(viewer->findText(QStringLiteral("CABECALHO")), PageViewer::FindResult::Found);
        EXPECT_EQ(viewer->absolutePageNo(), expected);
    }
    viewer->lastPage();
    ASSERT_EQ(viewer->findText(QStringLiteral("CABECALHO")), PageViewer::FindResult::Found);
    EXPECT_EQ(viewer->absolutePageNo(), 8);
    // Past the last match the search goes on from page 1.
    ASSERT_EQ(viewer->findText(QStringLiteral("CABECALHO")), PageViewer::FindResult::FoundFromStart);
    EXPECT_EQ(viewer->absolutePageNo(), 1);
    // A text on one page only: from the page after it, the search comes round to it; from that
    // match, round to it again.
    viewer->gotoPage(6);
    ASSERT_EQ(viewer->findText(QStringLiteral("L100")), PageViewer::FindResult::FoundFromStart);
    EXPECT_EQ(viewer->absolutePageNo(), 5);
    const QRect only = viewer->matchRect();
    ASSERT_EQ(viewer->findText(QStringLiteral("L100")), PageViewer::FindResult::FoundFromStart);
    EXPECT_EQ(viewer->absolutePageNo(), 5);
    EXPECT_EQ(viewer->matchRect(), only);
    // Nowhere: nothing changes.
    pageChanges.clear();
    EXPECT_EQ(viewer->findText(QStringLiteral("L999")), PageViewer::FindResult::NotFound);
    EXPECT_EQ(viewer->absolutePageNo(), 5);
    EXPECT_EQ(pageChanges.count(), 0);
    EXPECT_EQ(viewer->matchRect(), only);
}

// A page holds more than text: rules, boxes, a picture. Finding text on it plays every kind of
// drawing a page can record.
TEST(PageViewer, FindsTextOnPagesWithRulesBoxesAndPictures) {
    Fixture f(24 * 2 + 3);  // 3 pages
    vorka::report::Band& header = f.r.report.pageHeader;
    header.addHorizontalLine(QStringLiteral("regua"), 0, 8, 190);
    header.addVerticalLine(QStringLiteral("separador"), 120, 0, 8);
    header.add(vorka::report::Item::Kind::Rectangle, QStringLiteral("caixa"), QRectF(130, 0, 20, 6));
    vorka::report::Item& logo = header.add(vorka::report::Item::Kind::Image, QStringLiteral("logo"),
                                           QRectF(160, 0, 20, 8));
    QImage picture(40, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    logo.image = picture;
    f.r.report.detail.addHorizontalLine(QStringLiteral("sublinhado"), 0, 6, 40);
    auto viewer = shownViewer(f);
    ASSERT_TRUE(viewer->generate());
    viewer->gotoPage(2);
    ASSERT_EQ(viewer->findText(QStringLiteral("L030")), PageViewer::FindResult::Found);
    EXPECT_EQ(viewer->absolutePageNo(), 2);
    ASSERT_EQ(viewer->findText(QStringLiteral("L002")), PageViewer::FindResult::FoundFromStart);
    EXPECT_EQ(viewer->absolutePageNo(), 1);
}

// Printing from the viewer replays the pages as they show: the range the printer was given, the
// current page by default meaning the page shown, and each word where and as large as the PDF
// path prints it (the advances aside). Nothing is printed while the pages are still being generated.
TEST(PageViewer, PrintsThePagesShownInTheRangeChosenAsThePdfPathPrintsThem) {
    Fixture f(24 * 7 + 5);  // 8 pages
    const QStringList direct = f.r.print();
    ASSERT_EQ(direct.size(), 8);
    f.r.source->first();
    auto viewer = shownViewer(f);
    ASSERT_TRUE(viewer->generate());
    viewer->gotoPage(3);

    struct Case {
        QPrinter::PrintRange range;
        int from, to;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {QPrinter::AllPages, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {QPrinter::CurrentPage, 0, 0, {3}},
        {QPrinter::PageRange, 2, 4, {2, 3, 4}},
        {QPrinter::PageRange, 7, 20, {7, 8}},  // past the end: the pages there are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = f.r.dir.filePath(QStringLiteral("impresso.pdf"));
        printer.setOutputFileName(file);
        printer.setPrintRange(c.range);
        printer.setFromTo(c.from, c.to);
        ASSERT_TRUE(viewer->print(&printer));
        const QStringList printed = vorka::test::pdfPages(file);
        ASSERT_EQ(printed.size(), static_cast<qsizetype>(c.pages.size()));
        for (size_t i = 0; i < c.pages.size(); ++i) EXPECT_EQ(printed[i], direct[c.pages[i] - 1]);
        // The first line of the first page printed, against the same line printed to PDF.
        const QString firstLine = vorka::test::line((c.pages.front() - 1) * 24 + 1);
        const QRectF box = vorka::test::pdfWordBox(file, 1, firstLine);
        const QRectF expected = vorka::test::pdfWordBox(f.r.pdfPath(), c.pages.front(), firstLine);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_NEAR(box.left(), expected.left(), 0.5);
        EXPECT_NEAR(box.top(), expected.top(), 0.5);
        // Glyph advances are those of the screen's resolution: a few per cent apart at most.
        EXPECT_NEAR(box.width(), expected.width(), expected.width() * 0.05);
        EXPECT_NEAR(box.height(), expected.height(), 0.5);
        EXPECT_EQ(viewer->absolutePageNo(), 3);
    }

    // While generating: nothing, and no file.
    f.r.source->first();
    const QString during = f.r.dir.filePath(QStringLiteral("durante.pdf"));
    bool printedWhileBusy = true;
    duringGeneration([&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(during);
        printedWhileBusy = viewer->print(&printer);
    });
    ASSERT_TRUE(viewer->generate());
    EXPECT_FALSE(printedWhileBusy);
    EXPECT_FALSE(QFile::exists(during));
}

}  // namespace

// A search through many pages shows its progress box; cancelling it leaves the page and the match
// as they were.
TEST(PageViewer, ALongSearchCanBeCancelledFromItsProgressBox) {
    Fixture f(24 * 40);  // 40 pages
    auto viewer = shownViewer(f);
    ASSERT_TRUE(viewer->generate());
    viewer->gotoPage(3);
    const int delay = vorka::forms::WorkProgress::showAfterMs;
    vorka::forms::WorkProgress::showAfterMs = 0;
    QString label;
    QTimer watch;
    watch.setInterval(0);  // at the first events the search lets in, right after its box shows
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = viewer->findChild<QProgressDialog*>(QStringLiteral("ProgressDialog_Procura"));
        if (!box || !box->isVisible()) return;
        watch.stop();
        label = box->labelText();
        box->findChild<QPushButton*>()->click();
    });
    watch.start();
    EXPECT_EQ(viewer->findText(QStringLiteral("L999")), PageViewer::FindResult::Cancelled);
    vorka::forms::WorkProgress::showAfterMs = delay;
    EXPECT_TRUE(label.startsWith(QStringLiteral("Procurando na página "))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QStringLiteral(" de 40..."))) << label.toStdString();
    EXPECT_EQ(viewer->absolutePageNo(), 3);
    EXPECT_TRUE(viewer->matchRect().isEmpty());
}
