// The preview's page viewer, a real widget under the offscreen platform, over a report laid out
// on the screen device.
#include "forms/viewer/PageViewer.h"
#include "report/ReportFixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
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
    ASSERT_TRUE(viewer->findText(QStringLiteral("l100")));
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
        ASSERT_TRUE(viewer->findText(QStringLiteral("CABECALHO")));
        EXPECT_EQ(viewer->absolutePageNo(), expected);
    }
    viewer->lastPage();
    ASSERT_TRUE(viewer->findText(QStringLiteral("CABECALHO")));
    EXPECT_EQ(viewer->absolutePageNo(), 8);
    // Past the last match: nothing changes.
    pageChanges.clear();
    EXPECT_FALSE(viewer->findText(QStringLiteral("CABECALHO")));
    EXPECT_FALSE(viewer->findText(QStringLiteral("L999")));
    EXPECT_EQ(viewer->absolutePageNo(), 8);
    EXPECT_EQ(pageChanges.count(), 0);
    EXPECT_FALSE(viewer->matchRect().isEmpty());
}

}  // namespace
