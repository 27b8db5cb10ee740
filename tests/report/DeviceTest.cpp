// The output devices: PDF file, printer (here printing to a file, as the dialog allows) and the
// screen's kept pages.
#include "ReportFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace vorka::report;
using vorka::test::line;
using vorka::test::SmallReport;
using vorka::test::text;

namespace {

void fill(SmallReport& r, int lines) {
    r.report.detail.height = 10.0;
    r.report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 40, 5), QStringLiteral("LINHA"));
    for (int n = 1; n <= lines; ++n) r.add({text(line(n))});
}

TEST(Devices, PdfHasThePaperTheTitleAndArialServedByLiberationSans) {
    SmallReport r({QStringLiteral("LINHA")});
    r.report.page.paper = QPageSize::Letter;
    r.report.page.orientation = QPageLayout::Landscape;
    fill(r, 3);
    r.print();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {r.pdfPath()});
    ASSERT_TRUE(info.waitForFinished());
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Title: +Report\\n")))) << out.toStdString();
    // Letter landscape: 279.4 x 215.9 mm.
    EXPECT_TRUE(out.contains(QStringLiteral("792 x 612 pts"))) << out.toStdString();
    const QStringList fonts = vorka::test::pdfFonts(r.pdfPath());
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QStringLiteral("LiberationSans"))) << font.toStdString();
}

TEST(Devices, APreparedPrinterPrintsToAFile) {
    SmallReport r({QStringLiteral("LINHA")});
    fill(r, 30);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(r.dir.filePath(QStringLiteral("impresso.pdf")));
    PrinterDevice device(printer);
    ASSERT_TRUE(r.report.print(device));
    const QStringList pages = vorka::test::pdfPages(printer.outputFileName());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(line(1)));
    EXPECT_TRUE(pages[1].contains(line(30)));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2")));
}

// Printing to a file that cannot take it (a full device, a folder that is not there) is an error
// of the print that names the cause, never a finished print.
TEST(Devices, APrintToAFileThatCannotBeWrittenFailsWithItsCause) {
    struct Case {
        const char* file;
        QString cause;
    };
    for (const Case& c : {Case{"/dev/full", QString::fromLocal8Bit(std::strerror(ENOSPC))},
                          Case{"/nao-existe/impresso.pdf", QStringLiteral("/nao-existe/impresso.pdf")}}) {
        SCOPED_TRACE(c.file);
        SmallReport r({QStringLiteral("LINHA")});
        fill(r, 30);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(QString::fromUtf8(c.file));
        PrinterDevice device(printer);
        try {
            const bool printed = r.report.print(device);
            ADD_FAILURE() << "printed: " << printed;
        } catch (const ReportOutputError& error) {
            EXPECT_TRUE(error.message().contains(c.cause)) << error.message().toStdString();
        }
    }
}

// HOME pointed at a folder of the test's own (and no XDG settings) while it lives.
class OwnHome {
public:
    OwnHome() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", dir.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~OwnHome() {
        qputenv("HOME", home_);
        if (config_.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", config_);
    }
    QTemporaryDir dir;

private:
    QByteArray home_;
    QByteArray config_;
};

// The documents folder when it exists; the home folder when it does not (a fresh account has no
// ~/Documents, and a file proposed there cannot be written).
TEST(Devices, ThePrintDialogProposesReportPdfInTheDocumentsFolderOrTheHomeFolder) {
    struct Case {
        const char* name;
        const char* userDirs;  // ~/.config/user-dirs.dirs, or null for none
        const char* make;      // folder made under the home folder, or null
        const char* expected;  // folder under the home folder where the file is proposed ("" the home itself)
    };
    const Case cases[] = {
        {"Documents exists", nullptr, "Documents", "Documents"},
        {"no Documents", nullptr, nullptr, ""},
        {"configured folder exists", "XDG_DOCUMENTS_DIR=\"$HOME/Papeis\"\n", "Papeis", "Papeis"},
        {"configured folder missing", "XDG_DOCUMENTS_DIR=\"$HOME/Papeis\"\n", "Documents", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnHome home;
        const QDir root(home.dir.path());
        if (c.make) {
            ASSERT_TRUE(root.mkpath(QString::fromLatin1(c.make)));
        }
        if (c.userDirs) {
            ASSERT_TRUE(root.mkpath(QStringLiteral(".config")));
            QFile dirs(root.filePath(QStringLiteral(".config/user-dirs.dirs")));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write(c.userDirs);
        }
        const QString folder = *c.expected ? root.filePath(QString::fromLatin1(c.expected)) : root.path();
        EXPECT_EQ(PrinterDevice::defaultFileName(), QDir(folder).filePath(QStringLiteral("Report.pdf")));
    }
}

TEST(Devices, TheScreenKeepsEveryPageForAViewer) {
    SmallReport r({QStringLiteral("LINHA")});
    fill(r, 60);
    ScreenDevice screen;
    ASSERT_TRUE(r.report.print(screen));
    ASSERT_EQ(screen.pageCount(), 3);
    EXPECT_NEAR(screen.pageSizeMm().width(), 210.0, 0.5);
    EXPECT_NEAR(screen.pageSizeMm().height(), 297.0, 0.5);

    // A page replays onto an image: ink where the page header is, paper elsewhere. Page 2 is
    // kept compressed by now (page 3 came after it); it keeps the resolution it was recorded in.
    const vorka::report::RecordedPage page = screen.page(1);
    const double dots = screen.resolution() / 25.4;
    EXPECT_EQ(page.resolution(), screen.resolution());
    QImage image(QSize(qRound(210.0 * dots), qRound(297.0 * dots)), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(screen.resolution() / 0.0254));
    image.setDotsPerMeterY(qRound(screen.resolution() / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        page.play(painter);
    }
    auto inkIn = [&image](QRect area) {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) ink += qGray(image.pixel(x, y)) < 128;
        return ink;
    };
    const double dotsPerMm = screen.resolution() / 25.4;
    auto mm = [dotsPerMm](double x, double y, double w, double h) {
        return QRect(qRound(x * dotsPerMm), qRound(y * dotsPerMm), qRound(w * dotsPerMm), qRound(h * dotsPerMm));
    };
    EXPECT_GT(inkIn(mm(10, 10, 40, 6)), 0);     // "CABECALHO"
    EXPECT_EQ(inkIn(mm(120, 40, 70, 100)), 0);  // right of the lines
    // A second run starts afresh.
    r.source->first();
    ASSERT_TRUE(r.report.print(screen));
    EXPECT_EQ(screen.pageCount(), 3);
}

// A viewer hears of every page as it is finished, and can stop the run there.
TEST(Devices, TheScreenTellsOfEachFinishedPageAndStopsWhenTold) {
    SmallReport r({QStringLiteral("LINHA")});
    fill(r, 60);
    ScreenDevice screen;
    std::vector<int> heard;
    screen.onPageFinished = [&](int finished) {
        heard.push_back(finished);
        // Only finished pages are there to be shown.
        EXPECT_EQ(screen.pageCount(), finished);
    };
    ASSERT_TRUE(r.report.print(screen));
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));

    struct Stop {};
    r.source->first();
    screen.onPageFinished = [](int finished) {
        if (finished == 2) throw Stop{};
    };
    EXPECT_THROW(r.report.print(screen), Stop);
    EXPECT_EQ(screen.pageCount(), 2);
    EXPECT_FALSE(r.report.printing());
    // The pages made before the stop replay.
    QImage image(QSize(800, 1100), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    screen.page(1).play(painter);
    painter.end();
    EXPECT_FALSE(screen.page(1).texts().empty());
}

}  // namespace
