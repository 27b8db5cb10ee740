// The analytic own-consumption layout on the preview's page viewer (offscreen) against the same
// layout printed to PDF, in the same run:
//
// - page 1: the time until the viewer has painted page 1, against the time until the PDF has
//   written its first page. Each path runs in a process of its own, which lays page 1 out once
//   untimed and then seven times timed (the median is kept): in one process the two paths push
//   each other's fonts out of Qt's caches, and the viewer, which draws its glyphs, pays for that
//   far more than the PDF does.
// - every page: the time to lay out the whole report on the viewer (pages kept), against printing
//   it to PDF.
// - memory: the peak resident memory of a process that lays out the whole report on the viewer,
//   against one that prints it to PDF. Each whole-report case runs in a fresh process of its own
//   (this program with --case), so that a peak is that case's alone and the heap of an earlier
//   case does not carry over; both processes set up the same layout and rows before the run. The
//   table gives the peaks and also what each run added to the memory held just before it (its
//   growth). kB/page is the viewer's growth over its pages, fixed costs included; "added" is
//   what each page added over the row count on the line before (10,000 rows before 100,000): the
//   cost of one more kept page. Flat means it stays the same as the rows grow (give more counts,
//   e.g. 10000 30000 100000, to see it over several steps).
// - the side panel: the same whole-report viewer case with the preview's side panel beside it,
//   showing its thumbnails while its outline fills as the pages come: the time to lay out every
//   page against the viewer alone; then the thumbnails scrolled through to the end (every fourth
//   brought into view and painted), its time per page; the peak, after both, against the viewer
//   alone, and the growth per page, which stays flat when the panel keeps nothing per page
//   beyond its outline's nodes.
// - last page: in the viewer's process, once every page is there, the time to go from page 1 to
//   the last page and paint it, against painting that page again where it is already shown.
//
// Times are the processor time of the one thread both paths run on (see cpuMs). The whole-report
// pair runs three times, interleaved, and the medians are kept.
//
//   QT_QPA_PLATFORM=offscreen build/bench/viewer_bench [rows...]        (default: 10000 100000)
#include "forms/viewer/PageViewer.h"
#include "forms/viewer/PreviewSidePanel.h"
#include "report/GeneratedRows.h"
#include "report/ProcessMemory.h"
#include "reports/estorno/EstornoLayouts.h"

#include <time.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Processor time of this thread, in milliseconds. Both paths do all their work on this one
// thread, and on a shared machine processor time varies far less than the wall clock, which
// counts the time other programs hold the processor.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class Stopwatch {
public:
    Stopwatch() : start_(cpuMs()) {}
    void restart() { start_ = cpuMs(); }
    double ms() const { return cpuMs() - start_; }

private:
    double start_;
};

using vorka::bench::GeneratedRows;
using vorka::forms::PageViewer;
using vorka::reports::estorno::EstornoLayouts;

// Thrown by the PDF device after its first page when only that page is timed.
struct FirstPageDone {};

// A PDF device that notes when its first page is finished and can stop the run there.
class TimedPdf : public vorka::report::ReportDevice {
public:
    TimedPdf(const QString& file, const Stopwatch& clock, bool stopAfterFirst)
        : pdf_(file), clock_(clock), stopAfterFirst_(stopAfterFirst) {}
    QPainter* begin(const vorka::report::PageSetup& page, const QString& jobName) override {
        return pdf_.begin(page, jobName);
    }
    void newPage() override {
        pdf_.newPage();
        pageDone();
    }
    void end() override {
        pdf_.end();
        if (firstPageMs_ < 0) firstPageMs_ = clock_.ms();
    }
    void abort() override { pdf_.abort(); }
    double firstPageMs() const { return firstPageMs_; }

private:
    void pageDone() {
        if (firstPageMs_ >= 0) return;
        firstPageMs_ = clock_.ms();
        if (stopAfterFirst_) throw FirstPageDone{};
    }
    vorka::report::PdfDevice pdf_;
    const Stopwatch& clock_;
    bool stopAfterFirst_;
    double firstPageMs_ = -1;
};

// The analytic layout bound to its generated rows, as the window hands it over.
struct Analytic {
    explicit Analytic(int rows) : source(rows) {
        layouts.headerTexts = [] {
            return vorka::reports::estorno::EstornoHeaderTexts{QStringLiteral(" 01 - EMPRESA DEMONSTRACAO LTDA"),
                                                               QStringLiteral("2023"), QStringLiteral("<Todos>")};
        };
        layouts.logotipo = [] { return std::unique_ptr<QImage>(); };
        layouts.usuario = [] { return QStringLiteral("VORKA_DEMO"); };
        layouts.bind(layouts.RB_RelatorioAnaliticos, source);
    }
    vorka::report::Report& report() { return layouts.RB_RelatorioAnaliticos; }

    EstornoLayouts layouts;
    GeneratedRows source;
};

// A viewer as the preview has it when it starts generating: the report attached, the window up.
struct ShownViewer {
    explicit ShownViewer(vorka::report::Report& report) {
        viewer.setReport(&report);
        viewer.resize(1024, 700);
        viewer.show();
        QApplication::processEvents();
    }
    PageViewer viewer;
};

// The viewer with the preview's side panel on its left, its thumbnails shown.
struct ShownViewerWithPanel {
    explicit ShownViewerWithPanel(vorka::report::Report& report) : panel(viewer) {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(&panel);
        layout->addWidget(&viewer, 1);
        panel.setCurrentIndex(1);
        viewer.setReport(&report);
        window.resize(1024 + 190, 700);
        window.show();
        QApplication::processEvents();
    }
    // Brings every thumbnail into view in turn, as a person scrolling the panel to the end.
    void scrollThumbnails() {
        QListView* list = panel.thumbnails();
        for (int row = 0; row < list->model()->rowCount(); row += 4) {
            list->scrollTo(list->model()->index(row, 0));
            list->viewport()->repaint();
        }
    }
    QWidget window;
    PageViewer viewer;
    vorka::forms::PreviewSidePanel panel;
};

// Milliseconds to the first page (or to every page) on PDF.
double runPdf(vorka::report::Report& report, const QString& file, bool firstOnly) {
    Stopwatch clock;
    TimedPdf device(file, clock, firstOnly);
    try {
        report.print(device);
    } catch (const FirstPageDone&) {
    }
    return firstOnly ? device.firstPageMs() : clock.ms();
}

// Milliseconds until the viewer has painted page 1.
double viewerFirstPage(int rows) {
    Analytic analytic(rows);
    ShownViewer shown(analytic.report());
    PageViewer& viewer = shown.viewer;
    double firstPageMs = -1;
    Stopwatch clock;
    QObject::connect(&viewer, &PageViewer::pageChanged, [&] {
        if (firstPageMs >= 0 || viewer.absolutePageNo() != 1) return;
        viewer.viewport()->repaint();
        firstPageMs = clock.ms();
        viewer.stop();
    });
    clock.restart();
    viewer.generate();
    return firstPageMs;
}

double pdfFirstPage(int rows, const QString& file) {
    Analytic analytic(rows);
    return runPdf(analytic.report(), file, true);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds that a call takes; the median of a few.
template <typename Call>
double timed(Call call, int times = 5) {
    std::vector<double> samples;
    for (int i = 0; i < times; ++i) {
        const Stopwatch clock;
        call();
        samples.push_back(clock.ms());
    }
    return median(samples);
}

// One whole-report case in a process of its own.
struct Whole {
    double ms = 0;
    int pages = 0;
    long peakKb = 0;
    long startKb = 0;  // held just before the run
    double lastPageMs = 0;
    double onePageMs = 0;
    long growthKb() const { return peakKb - startKb; }
};

// Runs in the child: prints the figures of one case on one line.
int runCase(const QString& kind, int rows) {
    if (kind.endsWith(QStringLiteral("-p1"))) {
        // Page 1 in a process that has laid it out once already: the path's fonts are loaded and
        // its caches warm, and no run of the other path has pushed them out.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bench.pdf"));
        const bool viewer = kind.startsWith(QStringLiteral("viewer"));
        auto once = [&] { return viewer ? viewerFirstPage(rows) : pdfFirstPage(rows, file); };
        once();
        std::vector<double> samples;
        for (int i = 0; i < 7; ++i) samples.push_back(once());
        std::printf("%.3f 0 0 0 0 0\n", median(samples));
        return 0;
    }
    Analytic analytic(rows);
    Whole whole;
    if (kind == QStringLiteral("viewer")) {
        ShownViewer shown(analytic.report());
        PageViewer& viewer = shown.viewer;
        whole.startKb = vorka::bench::residentKb();
        const Stopwatch clock;
        viewer.generate();
        whole.ms = clock.ms();
        whole.peakKb = vorka::bench::peakKb();
        whole.pages = viewer.pageCount();
        // The baseline paints the last page itself: it is short (the summary), and a full page 1
        // would flatter the figure.
        viewer.lastPage();
        viewer.viewport()->repaint();
        whole.onePageMs = timed([&] { viewer.viewport()->repaint(); });
        std::vector<double> last;
        for (int i = 0; i < 5; ++i) {
            viewer.firstPage();
            viewer.viewport()->repaint();
            const Stopwatch lastShown;
            viewer.lastPage();
            viewer.viewport()->repaint();
            last.push_back(lastShown.ms());
        }
        whole.lastPageMs = median(last);
    } else if (kind == QStringLiteral("panel")) {
        ShownViewerWithPanel shown(analytic.report());
        whole.startKb = vorka::bench::residentKb();
        const Stopwatch clock;
        shown.viewer.generate();
        whole.ms = clock.ms();
        const Stopwatch scrolling;
        shown.scrollThumbnails();
        whole.lastPageMs = scrolling.ms();  // here: scrolling the thumbnails through
        whole.peakKb = vorka::bench::peakKb();
        whole.pages = shown.viewer.pageCount();
    } else if (kind == QStringLiteral("print")) {
        // The preview's "Imprime" to a PDF printer: the pages laid out (not timed) replayed on it.
        ShownViewer shown(analytic.report());
        shown.viewer.generate();
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("print.pdf")));
        whole.startKb = vorka::bench::residentKb();
        const Stopwatch clock;
        shown.viewer.print(&printer);
        whole.ms = clock.ms();
        whole.peakKb = vorka::bench::peakKb();
        whole.pages = shown.viewer.pageCount();
    } else {
        QTemporaryDir dir;
        whole.startKb = vorka::bench::residentKb();
        whole.ms = runPdf(analytic.report(), dir.filePath(QStringLiteral("bench.pdf")), false);
        whole.peakKb = vorka::bench::peakKb();
        whole.pages = analytic.report().pagesPrinted();
    }
    std::printf("%.3f %d %ld %ld %.3f %.3f\n", whole.ms, whole.pages, whole.peakKb, whole.startKb, whole.lastPageMs,
                whole.onePageMs);
    return 0;
}

Whole runChild(const QString& program, const QString& kind, int rows) {
    QProcess child;
    child.start(program, {QStringLiteral("--case"), kind, QString::number(rows)});
    child.waitForFinished(-1);
    const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || fields.size() < 6) {
        std::fprintf(stderr, "%s case failed: %s\n", qPrintable(kind), child.readAllStandardError().constData());
        std::exit(1);
    }
    Whole whole;
    whole.ms = fields[0].toDouble();
    whole.pages = fields[1].toInt();
    whole.peakKb = fields[2].toLong();
    whole.startKb = fields[3].toLong();
    whole.lastPageMs = fields[4].toDouble();
    whole.onePageMs = fields[5].toDouble();
    return whole;
}

template <typename Field>
double medianOf(const std::vector<Whole>& runs, Field field) {
    std::vector<double> values;
    for (const Whole& run : runs) values.push_back(static_cast<double>(field(run)));
    return median(values);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() >= 4 && args[1] == QStringLiteral("--case")) return runCase(args[2], args[3].toInt());

    std::vector<int> counts;
    for (int i = 1; i < args.size(); ++i) counts.push_back(args[i].toInt());
    if (counts.empty()) counts = {10000, 100000};
    struct Line {
        int rows;
        double viewerFirst, pdfFirst;
        std::vector<Whole> viewer, pdf, panel, print;
    };
    std::vector<Line> lines;
    for (const int rows : counts) {
        std::vector<double> viewerFirst, pdfFirst;
        Line line{rows, 0, 0, {}, {}, {}, {}};
        for (int run = 0; run < 3; ++run) {
            viewerFirst.push_back(runChild(args[0], QStringLiteral("viewer-p1"), rows).ms);
            pdfFirst.push_back(runChild(args[0], QStringLiteral("pdf-p1"), rows).ms);
            line.viewer.push_back(runChild(args[0], QStringLiteral("viewer"), rows));
            line.pdf.push_back(runChild(args[0], QStringLiteral("pdf"), rows));
            line.panel.push_back(runChild(args[0], QStringLiteral("panel"), rows));
            line.print.push_back(runChild(args[0], QStringLiteral("print"), rows));
        }
        line.viewerFirst = median(viewerFirst);
        line.pdfFirst = median(pdfFirst);
        lines.push_back(std::move(line));
    }

    std::printf(
        "Processor time: page 1 painted on the viewer against the PDF's first page; every page against the PDF\n");
    std::printf("%8s %6s %11s %11s %7s %11s %11s %7s\n", "rows", "pages", "viewer p1", "pdf p1", "ratio", "viewer all",
                "pdf all", "ratio");
    for (const Line& line : lines) {
        const double va = medianOf(line.viewer, [](const Whole& w) { return w.ms; });
        const double pa = medianOf(line.pdf, [](const Whole& w) { return w.ms; });
        std::printf("%8d %6d %9.1fms %9.1fms %6.2fx %9.0fms %9.0fms %6.2fx\n", line.rows, line.viewer.front().pages,
                    line.viewerFirst, line.pdfFirst, line.viewerFirst / line.pdfFirst, va, pa, va / pa);
    }
    std::printf("\nMemory: peak of a process laying out every page (pages kept) against one printing to PDF;\n"
                "growth is the peak less what the process held just before the run\n");
    std::printf("%8s %11s %11s %7s %13s %13s %7s %10s %10s\n", "rows", "viewer peak", "pdf peak", "ratio",
                "viewer growth", "pdf growth", "ratio", "kB/page", "added");
    double growthBefore = 0;
    int pagesBefore = 0;
    for (const Line& line : lines) {
        const double vp = medianOf(line.viewer, [](const Whole& w) { return w.peakKb; }) / 1024.0;
        const double pp = medianOf(line.pdf, [](const Whole& w) { return w.peakKb; }) / 1024.0;
        const double vg = medianOf(line.viewer, [](const Whole& w) { return w.growthKb(); }) / 1024.0;
        const double pg = medianOf(line.pdf, [](const Whole& w) { return w.growthKb(); }) / 1024.0;
        const double perPage = medianOf(line.viewer, [](const Whole& w) {
            return static_cast<double>(w.growthKb()) / std::max(1, w.pages);
        });
        // What each page added over the line before: the share of the growth that is not the
        // viewer's fixed cost.
        const int pages = line.viewer.front().pages;
        const double added = pagesBefore > 0 && pages > pagesBefore
                                 ? (vg - growthBefore) * 1024.0 / (pages - pagesBefore)
                                 : 0;
        growthBefore = vg;
        pagesBefore = pages;
        std::printf("%8d %9.1fMB %9.1fMB %6.2fx %11.1fMB %11.1fMB %6.2fx %10.1f %10.1f\n", line.rows, vp, pp, vp / pp,
                    vg, pg, vg / pg, perPage, added);
    }
    std::printf(
        "\nLast page: going from page 1 to the last page once every page is there, against painting it again\n");
    std::printf("%8s %11s %11s %7s\n", "rows", "last page", "repainted", "ratio");
    for (const Line& line : lines) {
        const double last = medianOf(line.viewer, [](const Whole& w) { return w.lastPageMs; });
        const double one = medianOf(line.viewer, [](const Whole& w) { return w.onePageMs; });
        std::printf("%8d %9.2fms %9.2fms %6.2fx\n", line.rows, last, one, last / one);
    }
    std::printf(
        "\nSide panel: every page laid out with the panel (outline filled, thumbnails shown) against the "
        "viewer alone;\nthe thumbnails then scrolled to the end; the peak after both against the viewer alone\n");
    std::printf("%8s %11s %11s %7s %11s %9s %11s %11s %7s %10s %10s\n", "rows", "with panel", "viewer", "ratio",
                "scrolled", "ms/page", "panel peak", "viewer peak", "ratio", "kB/page", "added");
    growthBefore = 0;
    pagesBefore = 0;
    for (const Line& line : lines) {
        const double pt = medianOf(line.panel, [](const Whole& w) { return w.ms; });
        const double vt = medianOf(line.viewer, [](const Whole& w) { return w.ms; });
        const double pp = medianOf(line.panel, [](const Whole& w) { return w.peakKb; }) / 1024.0;
        const double vp = medianOf(line.viewer, [](const Whole& w) { return w.peakKb; }) / 1024.0;
        const double pg = medianOf(line.panel, [](const Whole& w) { return w.growthKb(); }) / 1024.0;
        const double perPage = medianOf(line.panel, [](const Whole& w) {
            return static_cast<double>(w.growthKb()) / std::max(1, w.pages);
        });
        const int pages = line.panel.front().pages;
        const double added = pagesBefore > 0 && pages > pagesBefore
                                 ? (pg - growthBefore) * 1024.0 / (pages - pagesBefore)
                                 : 0;
        growthBefore = pg;
        pagesBefore = pages;
        const double scrolled = medianOf(line.panel, [](const Whole& w) { return w.lastPageMs; });
        std::printf("%8d %9.0fms %9.0fms %6.2fx %9.0fms %9.2f %9.1fMB %9.1fMB %6.2fx %10.1f %10.1f\n", line.rows, pt,
                    vt, pt / vt, scrolled, scrolled / std::max(1, pages), pp, vp, pp / vp, perPage, added);
    }
    std::printf("\nPrinting from the preview: the pages laid out replayed on a PDF printer, against the PDF path\n");
    std::printf("%8s %6s %11s %11s %7s\n", "rows", "pages", "preview", "pdf", "ratio");
    for (const Line& line : lines) {
        const double printed = medianOf(line.print, [](const Whole& w) { return w.ms; });
        const double pdf = medianOf(line.pdf, [](const Whole& w) { return w.ms; });
        std::printf("%8d %6d %9.0fms %9.0fms %6.2fx\n", line.rows, line.print.front().pages, printed, pdf,
                    printed / pdf);
    }
    std::printf("\ntargets: page 1 and every page within 1.5x, peak memory within 3x and flat per page, last page "
                "within 2x, printing from the preview within 1.2x\n");
    return 0;
}
