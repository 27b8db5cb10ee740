// The analytic own-consumption layout printed to PDF on 10,000 and 100,000 generated rows,
// against a baseline that draws the same strings at the same positions straight with QPainter on
// a QPdfWriter. Each case runs in a process of its own so that its peak memory is its own; each
// is run three times, interleaved, and the median processor time is kept.
//
//   build/bench/report_bench [rows...]        (default: 10000 100000)
#include "GeneratedRows.h"
#include "ProcessMemory.h"
#include "reports/estorno/EstornoLayouts.h"

#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

using vorka::bench::GeneratedRows;
using vorka::bench::peakKb;
using vorka::report::Value;

// Processor time of this process: on a shared machine it varies far less than the wall clock.
double cpuSeconds() {
    // User and system time are added, so the kernel's work on the file counts as well; callers
    // subtract two readings.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// What the end of the run costs: Qt's last page and embedded fonts, then the pass that adds the
// bookmarks, the properties and the subset names (read back and written again with qpdf); and the
// peak memory before it, to see that the pass keeps it flat.
struct Finishing {
    double seconds = 0;
    long peakBeforeKb = 0;
    // Counts the calls of groupStarts(), one for each group the report announces to the device.
    int bookmarks = 0;
};
// Filled by TimedPdf in the process that runs the engine case; a baseline process never creates
// that device, so it prints zeros here.
Finishing finishing;

// Measures from inside the print run: it counts the groups and times end(), passing both calls on
// to PdfDevice so the output stays that of the plain device.
class TimedPdf : public vorka::report::PdfDevice {
public:
    using PdfDevice::PdfDevice;
    void groupStarts(int level, const QString& title, int page, double top) override {
        ++finishing.bookmarks;
        PdfDevice::groupStarts(level, title, page, top);
    }
    void end() override {
        // The peak can only grow, so it has to be read before PdfDevice::end() does its work.
        finishing.peakBeforeKb = peakKb();
        const double start = cpuSeconds();
        PdfDevice::end();
        finishing.seconds = cpuSeconds() - start;
    }
};

// The engine: the layout as the report window prints it.
int runEngine(int rows, const QString& file) {
    vorka::reports::estorno::EstornoLayouts layouts;
    layouts.headerTexts = [] {
        return vorka::reports::estorno::EstornoHeaderTexts{QStringLiteral(" 01 - EMPRESA DEMONSTRACAO LTDA"),
                                                           QStringLiteral("2023"), QStringLiteral("<Todos>")};
    };
    // A null image: the engine prints without a logo, and the baseline draws none either.
    layouts.logotipo = [] { return std::unique_ptr<QImage>(); };
    layouts.usuario = [] { return QStringLiteral("VORKA_DEMO"); };
    // Declared before the device and kept in this scope, so the rows are still there while print()
    // reads them.
    GeneratedRows source(rows);
    layouts.bind(layouts.RB_RelatorioAnaliticos, source);
    TimedPdf device(file);
    layouts.RB_RelatorioAnaliticos.print(device);
    return layouts.RB_RelatorioAnaliticos.pagesPrinted();
}

// The baseline: the same strings at the layout's positions, drawn in one plain loop.
int runBaseline(int rows, const QString& file) {
    vorka::reports::estorno::EstornoLayouts layouts;  // only for the positions and fonts
    const vorka::report::Report& layout = layouts.RB_RelatorioAnaliticos;
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageOrientation(QPageLayout::Landscape);
    // With no writer margins the origin is the corner of the paper, so the layout's own margins
    // are added to the positions by hand below.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(1200);
    QPainter painter(&writer);
    // Positions are kept in millimetres and turned into device units only when drawn: 1200 / 25.4
    // is about 47.24 units per mm.
    const double dpmm = writer.logicalDpiX() / 25.4;
    // Takes the default locale that main() sets, Brazilian Portuguese, so 1234.5 with two decimals
    // becomes 1.234,50.
    const QLocale locale;
    const double left = layout.page.leftMargin;
    const double pageHeight = layout.page.paperSizeMm().height();
    // The lowest y, in mm, that a band may reach; the page footer is drawn just below it.
    const double bodyBottom = pageHeight - layout.page.bottomMargin - layout.pageFooter.height;

    struct Cell {
        int column;
        QRectF rect;
        bool right;
        int decimals;  // -1: text
        bool percent;
    };
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    QFont bold(font);
    bold.setBold(true);
    bold.setPointSizeF(9);
    painter.setFont(font);
    // Measured against the writer, so text widths come in the same device units as dpmm gives;
    // screen metrics would misplace right-aligned text.
    const QFontMetricsF metrics(font, &writer);
    const QFontMetricsF boldMetrics(bold, &writer);
    std::vector<Cell> cells;
    GeneratedRows source(rows);
    // Field names and patterns are resolved once here, so the row loop works with column numbers
    // only. An empty pattern gives -1, one starting with #,0.000 gives 3 decimals and any other
    // gives 2; the percent sign is noted separately.
    for (const auto& item : layout.detail.items()) {
        const QString pattern = item->displayFormat.pattern();
        cells.push_back({source.fieldIndex(item->field), item->rect, item->alignment == vorka::report::Alignment::Right,
                         pattern.isEmpty()                               ? -1
                         : pattern.startsWith(QStringLiteral("#,0.000")) ? 3
                                                                         : 2,
                         pattern.contains(u'%')});
    }
    // Takes the top left corner in mm. QPainter places text by its baseline, hence the added
    // ascent; right-aligned text starts its own width before the right edge. The width does not
    // clip, and the metrics passed must belong to the font now set on the painter.
    auto draw = [&](const QString& text, double x, double y, double width, bool right, const QFontMetricsF& m) {
        const double px = right ? (x + width) * dpmm - m.horizontalAdvance(text) : x * dpmm;
        painter.drawText(QPointF(px, y * dpmm + m.ascent()), text);
    };
    // Text and dates ignore the pattern. A number without one prints plainly, 5102 as 5102, while
    // 18 with two decimals and percent prints as 18,00%.
    auto text = [&](const Value& v, int decimals, bool percent) {
        if (v.kind == Value::Kind::Text) return v.text;
        if (v.kind == Value::Kind::DateTime) return vorka::values::DateTime(v.number).toShortDateString();
        if (decimals < 0) return QString::number(v.number, 'g', 15);
        QString s = locale.toString(v.number, 'f', decimals);
        if (percent) s += u'%';
        return s;
    };
    int page = 1;
    double y = 0;
    // Draws the fixed texts of a page and moves y to the top of the body. It leaves the normal
    // font set, so bold has to be chosen again after a page break, and page must be raised before
    // the call.
    auto pageFrame = [&] {
        painter.setFont(bold);
        draw(QStringLiteral(" Relatório Analítico de Estornos Consumo Próprio"), left + 45, 9, 200, true, boldMetrics);
        draw(QStringLiteral("Empresa:"), left, 24, 24, true, boldMetrics);
        draw(QStringLiteral(" 01 - EMPRESA DEMONSTRACAO LTDA"), left + 25, 24, 100, false, boldMetrics);
        painter.drawLine(QPointF(left * dpmm, 23 * dpmm), QPointF(270 * dpmm, 23 * dpmm));
        draw(QStringLiteral("MARNELTO Software"), left, bodyBottom + 1, 40, false, boldMetrics);
        draw(QStringLiteral("Page %1").arg(page), 230, bodyBottom + 1, 40, true, boldMetrics);
        painter.setFont(font);
        y = layout.page.topMargin + layout.pageHeader.height;
    };
    // The writer opens with its first page, so only the frame is drawn here, without newPage().
    pageFrame();
    QString lastDocument;
    QString lastType;
    QString lastMonth;
    double sum = 0;
    // Breaks the page when a band of this height would cross bodyBottom. It does not repeat the
    // month and type headers; the detail row's own check does that.
    auto ensure = [&](double height) {
        if (y + height > bodyBottom) {
            writer.newPage();
            ++page;
            pageFrame();
        }
    };
    // Prints lastMonth, so it has to run before that variable takes the new month.
    auto monthFooter = [&] {
        ensure(9.525);
        painter.setFont(bold);
        draw(QStringLiteral("Total Mês"), left, y + 2.2, 28, true, boldMetrics);
        draw(lastMonth, left + 29, y + 2.2, 45, false, boldMetrics);
        painter.setFont(font);
        y += 9.525;
    };
    for (; !source.eof(); source.next()) {
        const QString type = source.value(2).text;
        const QString month = source.value(1).text;
        // A new month closes the open type, then the old month, then prints its own header. On the
        // first row both names are empty, so no footer is drawn.
        if (month != lastMonth) {
            if (!lastType.isEmpty()) {
                painter.setFont(bold);
                draw(locale.toString(sum, 'f', 2), left + 139, y + 1, 24, true, boldMetrics);
                painter.setFont(font);
                y += 6.085;
                // Emptying it makes the type check below print a header for the new month and
                // keeps the old type's total from being drawn twice.
                lastType.clear();
            }
            if (!lastMonth.isEmpty()) monthFooter();
            ensure(4.763);
            painter.setFont(bold);
            draw(month, left, y + 0.6, 100, false, boldMetrics);
            painter.setFont(font);
            y += 4.763;
            lastMonth = month;
        }
        // Also reached right after a month change, where lastType is empty: the total is then
        // skipped and only the header is printed.
        if (type != lastType) {
            if (!lastType.isEmpty()) {
                painter.setFont(bold);
                draw(locale.toString(sum, 'f', 2), left + 139, y + 1, 24, true, boldMetrics);
                painter.setFont(font);
                y += 6.085;
            }
            if (y + 8.731 > bodyBottom) {
                writer.newPage();
                ++page;
                pageFrame();
            }
            painter.setFont(bold);
            draw(type, left, y, 150, false, boldMetrics);
            painter.setFont(font);
            // Takes the column captions from the layout's own group header, so the layout must
            // have a group of this name. Items other than labels are skipped.
            for (const auto& item : layout.group(QStringLiteral("ppGroupTipo"))->header.items()) {
                if (item->kind == vorka::report::Item::Kind::Label) {
                    draw(item->caption, left + item->rect.left(), y + item->rect.top(), item->rect.width(),
                         item->alignment == vorka::report::Alignment::Right, metrics);
                }
            }
            y += 8.731;
            lastType = type;
            // The total restarts with each type header; a page break within a type leaves it
            // running.
            sum = 0;
        }
        if (y + 3.44 > bodyBottom) {
            // A continued month and type print their headers again.
            writer.newPage();
            ++page;
            pageFrame();
            painter.setFont(bold);
            // Month at y and type 4.763 mm lower, as on a fresh start; y then moves past both
            // bands, 13.494 mm in all.
            draw(month, left, y + 0.6, 100, false, boldMetrics);
            draw(type, left, y + 4.763, 150, false, boldMetrics);
            painter.setFont(font);
            for (const auto& item : layout.group(QStringLiteral("ppGroupTipo"))->header.items()) {
                if (item->kind == vorka::report::Item::Kind::Label) {
                    draw(item->caption, left + item->rect.left(), y + 4.763 + item->rect.top(), item->rect.width(),
                         item->alignment == vorka::report::Alignment::Right, metrics);
                }
            }
            y += 4.763 + 8.731;
        }
        const QString document = source.value(4).text;
        // Columns 4 to 8, document to category, are drawn only on the first row of an invoice.
        // Invoice 1 has two items, so its second row leaves them blank.
        const bool first = document != lastDocument;
        lastDocument = document;
        for (const Cell& cell : cells) {
            if (!first && cell.column >= 4 && cell.column <= 8) continue;
            draw(text(source.value(cell.column), cell.decimals, cell.percent), left + cell.rect.left(),
                 y + cell.rect.top(), cell.rect.width(), cell.right, metrics);
        }
        sum += source.value(12).number;
        y += 3.44;
    }
    if (!lastMonth.isEmpty()) monthFooter();
    // Finishes the PDF, so this cost falls inside the time measured by main(). The page number
    // started at 1 and rose with each new page, so it is also the page count.
    painter.end();
    return page;
}

struct Result {
    double seconds = 0;
    long peakKb = 0;
    int pages = 0;
    // Stays at zero for the baseline.
    Finishing finishing;
};

// Starts this same program again with --case and reads the one line it prints. The fields are
// taken by position, so their order must match the printf in main(): seconds, peak in kB, pages,
// then the three finishing figures.
Result runOnce(const QString& program, const QString& kind, int rows) {
    QProcess child;
    child.start(program, {QStringLiteral("--case"), kind, QString::number(rows)});
    // Waits without a time limit, since a large case may run far longer than the default of 30
    // seconds.
    child.waitForFinished(-1);
    const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    // A failed child ends the whole benchmark, so no row is printed from incomplete runs.
    if (child.exitCode() != 0 || fields.size() < 3) {
        std::fprintf(stderr, "%s case failed: %s\n", qPrintable(kind), child.readAllStandardError().constData());
        std::exit(1);
    }
    Result result{fields[0].toDouble(), fields[1].toLong(), fields[2].toInt(), {}};
    if (fields.size() >= 6) result.finishing = {fields[3].toDouble(), fields[4].toLong(), fields[5].toInt()};
    return result;
}

// The machines are shared and noisy: the median of a few runs, the largest peak.
Result median(std::vector<Result> runs) {
    std::sort(runs.begin(), runs.end(), [](const Result& a, const Result& b) { return a.seconds < b.seconds; });
    // Three runs give index 1, the middle one; pages and finishing figures come from that same
    // run. The list must not be empty.
    Result result = runs[runs.size() / 2];
    for (const Result& run : runs) result.peakKb = std::max(result.peakKb, run.peakKb);
    return result;
}

}  // namespace

// Plays two parts: with --case it runs one case and prints its figures for runOnce(); otherwise it
// starts those child processes and prints the table.
int main(int argc, char** argv) {
    // Has to be set before QApplication is created, which picks its platform then; a value already
    // in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();

    if (args.size() >= 4 && args[1] == QStringLiteral("--case")) {
        // The directory and the PDF in it are removed when this block returns.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bench.pdf"));
        const int rows = args[3].toInt();
        // Read after QApplication is up, so its start is left out of the seconds, though the peak
        // memory covers the whole process.
        const double start = cpuSeconds();
        // Any case name other than engine runs the baseline.
        const int pages = args[2] == QStringLiteral("engine") ? runEngine(rows, file) : runBaseline(rows, file);
        const double seconds = cpuSeconds() - start;
        std::printf("%.3f %ld %d %.3f %ld %d\n", seconds, peakKb(), pages, finishing.seconds, finishing.peakBeforeKb,
                    finishing.bookmarks);
        return 0;
    }

    std::vector<int> sizes;
    for (int i = 1; i < args.size(); ++i) sizes.push_back(args[i].toInt());
    if (sizes.empty()) sizes = {10000, 100000};
    std::printf("Analytic layout to PDF against plain QPainter on QPdfWriter (same strings, same positions)\n");
    std::printf("%8s %7s %12s %14s %7s %14s %14s %10s %11s %14s\n", "rows", "pages", "engine cpu s", "baseline cpu s",
                "ratio", "engine peak MB", "baseline MB", "bookmarks", "finish s", "peak before MB");
    for (int rows : sizes) {
        std::vector<Result> baselines;
        std::vector<Result> engines;
        for (int repetition = 0; repetition < 3; ++repetition) {
            // The first argument is the path this program was started with, so the child is the
            // same build.
            baselines.push_back(runOnce(args[0], QStringLiteral("baseline"), rows));
            engines.push_back(runOnce(args[0], QStringLiteral("engine"), rows));
        }
        const Result baseline = median(baselines);
        const Result engine = median(engines);
        // Pages come from the engine's run alone. Peaks arrive in kB and are divided by 1024:
        // 51200 prints as 50.0.
        std::printf("%8d %7d %12.2f %14.2f %6.2fx %14.1f %14.1f %10d %11.2f %14.1f\n", rows, engine.pages,
                    engine.seconds, baseline.seconds, engine.seconds / baseline.seconds, engine.peakKb / 1024.0,
                    baseline.peakKb / 1024.0, engine.finishing.bookmarks, engine.finishing.seconds,
                    engine.finishing.peakBeforeKb / 1024.0);
        // Shows each size as soon as it is done, even when the output goes to a pipe or a file.
        std::fflush(stdout);
    }
    std::printf("target: ratio within 1.1x; engine peak memory flat as the page count grows\n");
    std::printf("finish s: the end of the engine's run (Qt's last page and fonts, then the qpdf pass adding bookmarks, "
                "properties and subset names), inside its cpu s; peak before MB: the peak before it\n");
    // The target is only printed: a ratio above 1.1 does not change the exit status.
    return 0;
}
