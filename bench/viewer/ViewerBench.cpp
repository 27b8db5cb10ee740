// The analytic own-consumption layout on the preview's page viewer (offscreen) against the same
// layout printed to PDF, in the same run: the time until page 1 is there, and the time to lay out
// every page. Each pair runs three times, interleaved, and the median wall time is kept.
//
//   QT_QPA_PLATFORM=offscreen build/bench/viewer_bench [rows...]        (default: 10000)
#include "report/GeneratedRows.h"
#include "forms/viewer/PageViewer.h"
#include "reports/estorno/EstornoLayouts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using vorka::bench::GeneratedRows;
using vorka::reports::estorno::EstornoLayouts;

// Thrown by the PDF device after its first page when only that page is timed.
struct FirstPageDone {};

// A PDF device that notes when its first page is finished and can stop the run there.
class TimedPdf : public vorka::report::ReportDevice {
public:
    TimedPdf(const QString& file, const QElapsedTimer& clock, bool stopAfterFirst)
        : pdf_(file), clock_(clock), stopAfterFirst_(stopAfterFirst) {}
    QPainter* begin(const vorka::report::PageSetup& page, const QString& jobName) override { return pdf_.begin(page, jobName); }
    void newPage() override {
        pdf_.newPage();
        pageDone();
    }
    void end() override {
        pdf_.end();
        if (firstPageMs_ < 0) firstPageMs_ = clock_.nsecsElapsed() / 1e6;
    }
    void abort() override { pdf_.abort(); }
    double firstPageMs() const { return firstPageMs_; }

private:
    void pageDone() {
        if (firstPageMs_ >= 0) return;
        firstPageMs_ = clock_.nsecsElapsed() / 1e6;
        if (stopAfterFirst_) throw FirstPageDone{};
    }
    vorka::report::PdfDevice pdf_;
    const QElapsedTimer& clock_;
    bool stopAfterFirst_;
    double firstPageMs_ = -1;
};

void prepare(EstornoLayouts& layouts) {
    layouts.headerTexts = [] {
        return vorka::reports::estorno::EstornoHeaderTexts{QStringLiteral(" 01 - EMPRESA DEMONSTRACAO LTDA"),
                                                           QStringLiteral("2023"), QStringLiteral("<Todos>")};
    };
    layouts.logotipo = [] { return std::unique_ptr<QImage>(); };
    layouts.usuario = [] { return QStringLiteral("VORKA_DEMO"); };
}

// Milliseconds to the first page (or to every page) on PDF.
double runPdf(int rows, const QString& file, bool firstOnly) {
    EstornoLayouts layouts;
    prepare(layouts);
    GeneratedRows source(rows);
    layouts.bind(layouts.RB_RelatorioAnaliticos, source);
    QElapsedTimer clock;
    clock.start();
    TimedPdf device(file, clock, firstOnly);
    try {
        layouts.RB_RelatorioAnaliticos.print(device);
    } catch (const FirstPageDone&) {
    }
    return firstOnly ? device.firstPageMs() : clock.nsecsElapsed() / 1e6;
}

// Milliseconds until the viewer shows page 1 (or has every page), the viewer shown.
double runViewer(int rows, bool firstOnly, int* pages = nullptr) {
    EstornoLayouts layouts;
    prepare(layouts);
    GeneratedRows source(rows);
    layouts.bind(layouts.RB_RelatorioAnaliticos, source);
    vorka::forms::PageViewer viewer;
    viewer.resize(1024, 700);
    viewer.show();
    QApplication::processEvents();
    viewer.setReport(&layouts.RB_RelatorioAnaliticos);
    QElapsedTimer clock;
    double firstPageMs = -1;
    QObject::connect(&viewer, &vorka::forms::PageViewer::pageChanged, [&] {
        if (firstPageMs >= 0 || viewer.absolutePageNo() != 1) return;
        // Page 1 is there once it has been painted.
        viewer.viewport()->repaint();
        firstPageMs = clock.nsecsElapsed() / 1e6;
        if (firstOnly) viewer.stop();
    });
    clock.start();
    viewer.generate();
    if (pages) *pages = viewer.pageCount();
    return firstOnly ? firstPageMs : clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (counts.empty()) counts = {10000};
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.pdf"));
    std::printf("%8s %6s %12s %12s %7s %12s %12s %7s\n", "rows", "pages", "viewer p1", "pdf p1", "ratio", "viewer all",
                "pdf all", "ratio");
    for (const int rows : counts) {
        std::vector<double> viewerFirst, pdfFirst, viewerAll, pdfAll;
        int pages = 0;
        for (int run = 0; run < 3; ++run) {
            viewerFirst.push_back(runViewer(rows, true));
            pdfFirst.push_back(runPdf(rows, file, true));
            viewerAll.push_back(runViewer(rows, false, &pages));
            pdfAll.push_back(runPdf(rows, file, false));
        }
        const double vf = median(viewerFirst), pf = median(pdfFirst), va = median(viewerAll), pa = median(pdfAll);
        std::printf("%8d %6d %10.1fms %10.1fms %6.2fx %10.0fms %10.0fms %6.2fx\n", rows, pages, vf, pf, vf / pf, va, pa,
                    va / pa);
    }
    return 0;
}
