// The report archive on what users run: each of the four reversal reports of the demo year and the
// inconsistency list saved from the preview, opened again in another preview and compared with what
// was shown (pictures of some pages, the printed text of every page, the outline); damaged and
// hostile archives refused with their message; a save that fails keeps the earlier file.
#include "RealReports.h"
#include "forms/TF_Preview.h"
#include "forms/viewer/PageViewer.h"
#include "platform/report/BoundedBytes.h"
#include "platform/report/ReportArchive.h"
#include "platform/report/ReportDevice.h"
#include "platform/ui/Platform.h"
#include "reports/accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "reports/common/QueryDataSource.h"
#include "reports/estorno/ReportExport.h"
#include "session/DataModuleLibrary.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

using vorka::forms::PageViewer;
using vorka::forms::TF_Preview;
using vorka::report::ArchiveContents;
using vorka::reports::estorno::Detail;
using vorka::reports::estorno::ExportRequest;
using vorka::reports::estorno::Kind;
using vorka::test::TestDatabase;
using vorka::test::preview::Case;
using vorka::test::preview::kCases;

namespace {

struct Shown {
    int pages = 0;
    std::vector<QImage> pictures;  // pages 1, the middle one and the last, as the viewer shows them
    QStringList text;              // every page printed to PDF
    std::vector<vorka::report::OutlineEntry> outline;
};

// What a preview shows: a few pages grabbed and every page printed to PDF.
Shown look(TF_Preview& preview, const QString& pdf) {
    Shown shown;
    PageViewer& viewer = *preview.ppViewer1;
    shown.pages = viewer.pageCount();
    // Both windows the same size, the whole page in view.
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(1000, 800);
    QApplication::processEvents();
    viewer.setZoomSetting(PageViewer::ZoomSetting::WholePage);
    for (int page : {1, (shown.pages + 1) / 2, shown.pages}) {
        viewer.gotoPage(page);
        shown.pictures.push_back(viewer.viewport()->grab().toImage());
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(viewer.print(&printer));
    shown.text = vorka::test::pdfPages(pdf);
    shown.outline = viewer.outline();
    return shown;
}

// Runs body inside the modal showing once the preview's pages are all there; closes it after.
void whenReady(TF_Preview& preview, const std::function<void()>& body) {
    QTimer::singleShot(0, &preview, [&preview, body] {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !preview.ppViewer1->busy() && preview.ppViewer1->pageCount() > 0; }, 120000));
        body();
        preview.close();
    });
}

class Archive : public vorka::test::preview::RealReportsTest {
protected:
    // Shows the report in a preview and saves the archive from there.
    Shown saveFromPreview(const Case& c, const QString& archive) {
        Shown shown;
        TF_Preview preview;
        preview.resize(1000, 700);
        auto run = [&](vorka::report::Report& layout) {
            whenReady(preview, [&] {
                QString error;
                EXPECT_TRUE(preview.ppViewer1->saveArchive(archive, &error)) << error.toStdString();
                shown = look(preview, dir.filePath(QStringLiteral("original.pdf")));
            });
            preview.Execute(&layout);
        };
        const std::unique_ptr<vorka::test::preview::RealReport> report = make(c);
        run(report->layout());
        return shown;
    }

    Shown reopen(const QString& archive) {
        Shown shown;
        TF_Preview preview;
        preview.resize(1000, 700);
        whenReady(preview, [&] { shown = look(preview, dir.filePath(QStringLiteral("reaberto.pdf"))); });
        QString error;
        EXPECT_TRUE(preview.ExecuteArchive(archive, &error)) << error.toStdString();
        return shown;
    }
};

TEST_F(Archive, EachRealReportReopensPageForPage) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString archive = dir.filePath(QStringLiteral("ReportArchive.raf"));
        const Shown original = saveFromPreview(c, archive);
        ASSERT_GT(original.pages, 0);
        const Shown again = reopen(archive);
        ASSERT_EQ(again.pages, original.pages);
        for (size_t i = 0; i < original.pictures.size(); ++i) {
            EXPECT_FALSE(original.pictures[i].isNull());
            EXPECT_TRUE(again.pictures[i] == original.pictures[i])
                << "picture " << i << ": " << again.pictures[i].width() << "x" << again.pictures[i].height()
                << " against " << original.pictures[i].width() << "x" << original.pictures[i].height();
            if (qEnvironmentVariableIsSet("ARCHIVE_TEST_PICTURES")) {
                again.pictures[i].save(QStringLiteral("/tmp/again%1.png").arg(i));
                original.pictures[i].save(QStringLiteral("/tmp/original%1.png").arg(i));
            }
        }
        ASSERT_EQ(again.text.size(), original.text.size());
        for (qsizetype i = 0; i < original.text.size(); ++i)
            EXPECT_EQ(again.text[i], original.text[i]) << "page " << i + 1;
        ASSERT_EQ(again.outline.size(), original.outline.size());
        for (size_t i = 0; i < original.outline.size(); ++i) {
            EXPECT_EQ(again.outline[i].title, original.outline[i].title);
            EXPECT_EQ(again.outline[i].page, original.outline[i].page);
            EXPECT_EQ(again.outline[i].level, original.outline[i].level);
        }
        // The analytic layouts' groups: months, document types, invoices.
        if (!c.inconsistencies && c.detail == Detail::Analytic) {
            EXPECT_FALSE(original.outline.empty());
        }
    }
}

// The moment of printing moves with the clock: masked, and each page's words one blank apart.
QStringList comparable(QStringList pages) {
    static const QRegularExpression clock(QStringLiteral("\\d{2}/\\d{2}/\\d{4} \\d{1,2}:\\d{2}(:\\d{2})?"));
    for (QString& page : pages) page = page.replace(clock, QStringLiteral("<agora>")).simplified();
    return pages;
}

// The reports' own print (the print dialog's printer) with a file named "*.raf": an archive, which
// reopens with the pages the same print gives as PDF.
TEST_F(Archive, PrintingToAFileNamedRafWritesAnArchive) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.inconsistencies)
            TestDatabase::exec(conn, QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
        auto printTo = [&](const QString& file) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            vorka::report::PrinterDevice device(printer);
            if (c.inconsistencies) {
                vorka::reports::accounting::TF_ProcessarContabilizacaoInconsistencia window;
                window.Imprime(device);
            } else {
                vorka::reports::estorno::PreparedReport prepared(vorka::test::preview::demoYear(c), true);
                prepared.layout().print(device);
            }
        };
        const QString archive = dir.filePath(QStringLiteral("ReportArchive.raf"));
        const QString pdf = dir.filePath(QStringLiteral("impresso.pdf"));
        printTo(archive);
        printTo(pdf);
        const QStringList printed = comparable(vorka::test::pdfPages(pdf));
        ASSERT_FALSE(printed.isEmpty());
        const Shown again = reopen(archive);
        EXPECT_EQ(comparable(again.text), printed);
        if (!c.inconsistencies && c.detail == Detail::Analytic) {
            EXPECT_FALSE(again.outline.empty());
        }

        // The preview's own print to a "*.raf" file: the pages it shows, into another archive.
        const QString copy = dir.filePath(QStringLiteral("copia.raf"));
        {
            TF_Preview preview;
            whenReady(preview, [&] {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(copy);
                EXPECT_TRUE(preview.ppViewer1->print(&printer));
            });
            QString error;
            EXPECT_TRUE(preview.ExecuteArchive(archive, &error)) << error.toStdString();
        }
        EXPECT_EQ(comparable(reopen(copy).text), printed);
    }
}

// Pages recorded as Qt's pictures, as archives of version 1 hold them.
class PictureDevice : public vorka::report::ReportDevice {
public:
    QPainter* begin(const vorka::report::PageSetup& page, const QString& jobName) override {
        contents.page = page;
        contents.jobName = jobName;
        painter_.begin(&picture_);
        return &painter_;
    }
    void newPage() override {
        keep();
        picture_ = QPicture();
        painter_.begin(&picture_);
    }
    void end() override { keep(); }
    void groupStarts(int level, const QString& title, int page, double top) override {
        contents.outline.push_back({level, title, page, top});
    }
    ArchiveContents contents;

private:
    void keep() {
        painter_.end();
        contents.packedPages.push_back(qCompress(QByteArray(picture_.data(), int(picture_.size())), 1));
    }
    QPicture picture_;
    QPainter painter_;
};

// An archive written before the pages kept their glyphs (version 1, pages as Qt's pictures) opens,
// shows its outline, finds its words on their pages and prints the pages the PDF path prints.
TEST_F(Archive, AnArchiveOfPicturesOpensFindsAndPrintsAsThePdfPath) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<vorka::test::preview::RealReport> report = make(c);
        const QString reference = dir.filePath(QStringLiteral("referencia.pdf"));
        report->printReference(reference);
        const QStringList printed = comparable(vorka::test::pdfPages(reference));
        ASSERT_FALSE(printed.isEmpty());
        PictureDevice pictures;
        ASSERT_TRUE(report->layout().print(pictures));
        QByteArray bytes = vorka::report::archiveBytes(pictures.contents);
        qToBigEndian<quint16>(1, bytes.data() + 8);
        bytes.chop(32);
        bytes.append(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
        const QString archive = dir.filePath(QStringLiteral("versao1.raf"));
        {
            QFile file(archive);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }

        const Shown again = reopen(archive);
        EXPECT_EQ(comparable(again.text), printed);
        EXPECT_EQ(again.outline.size(), pictures.contents.outline.size());
        TF_Preview preview;
        preview.resize(1000, 700);
        whenReady(preview, [&] {
            PageViewer& viewer = *preview.ppViewer1;
            const int page = std::min(2, viewer.pageCount());
            const QStringList words = printed[page - 1].split(u' ', Qt::SkipEmptyParts);
            ASSERT_GT(words.size(), 10);
            for (const QString& word : {words.first(), words[words.size() / 2], words.last()}) {
                if (word == QStringLiteral("<agora>")) continue;
                viewer.gotoPage(1);
                viewer.gotoPage(page);
                EXPECT_NE(viewer.findText(word), PageViewer::FindResult::NotFound) << word.toStdString();
                EXPECT_EQ(viewer.absolutePageNo(), page) << word.toStdString();
                EXPECT_FALSE(viewer.matchRect().isEmpty()) << word.toStdString();
            }
        });
        QString error;
        EXPECT_TRUE(preview.ExecuteArchive(archive, &error)) << error.toStdString();
    }
}

// ---- damaged and hostile archives ----

QByteArray recordedPage() {
    QPicture picture;
    QPainter painter(&picture);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    painter.drawText(QPointF(10, 20), QStringLiteral("Página 1"));
    painter.drawLine(QPointF(0, 0), QPointF(100, 0));
    painter.end();
    return QByteArray(picture.data(), picture.size());
}

// A recording with its records replaced by these, its own sum set right: what a hostile file
// would hold.
QByteArray hostileRecording(const QByteArray& records, quint32 count) {
    QByteArray data = recordedPage().left(10 + 2 + 16);
    char n[4];
    qToBigEndian<quint32>(count, n);
    data.append(n, 4);
    data.append(records);
    const quint16 sum = qChecksum(QByteArrayView(data.constData() + 6, data.size() - 6));
    qToBigEndian<quint16>(sum, data.data() + 4);
    return data;
}

QByteArray archiveOf(const QByteArray& recording, QTemporaryDir& dir) {
    ArchiveContents contents;
    contents.jobName = QStringLiteral("Teste");
    contents.packedPages.push_back(qCompress(recording));
    contents.outline.push_back({0, QStringLiteral("Janeiro"), 1, 20.0});
    const QString path = dir.filePath(QStringLiteral("a.raf"));
    QString error;
    EXPECT_TRUE(vorka::report::writeArchive(path, contents, &error)) << error.toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(ArchiveReader, RefusesDamagedAndHostileArchivesWithItsMessage) {
    QTemporaryDir dir;
    const QByteArray good = archiveOf(recordedPage(), dir);
    ArchiveContents contents;
    QString error;
    ASSERT_TRUE(vorka::report::readArchive(good, &contents, &error)) << error.toStdString();
    ASSERT_EQ(contents.packedPages.size(), 1u);
    EXPECT_EQ(contents.outline.at(0).title, QStringLiteral("Janeiro"));

    QByteArray flipped = good;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
    QByteArray version = good;
    version[9] = 3;
    // Nested blocks (a recursion per level), a polygon of four thousand million points (an
    // allocation), a Bézier without its points (a read out of bounds): each a record Qt would play.
    QByteArray nested;
    for (int i = 0; i < 10000; ++i) nested.append("\x1e\x04\x00\x00\x00\x01", 6);
    const QByteArray hugePolygon("\x0c\x04\xff\xff\xff\xff", 6);
    const QByteArray emptyBezier("\x0e\x04\x00\x00\x00\x00", 6);
    const QByteArray pastItsEnd("\x2e\xff\x7f\xff\xff\xff", 6);
    // A transformation scaling by 10^300: glyphs the player would draw of any size.
    QByteArray hugeScale("\x37\x49", 2);
    for (int i = 0; i < 9; ++i) hugeScale.append("\x7e\x37\xe4\x3c\x88\x00\x75\x9c", 8);
    hugeScale.append('\0');
    // A page recorded as the preview records it now, its records these: a font, then what follows.
    auto recorded = [](quint16 format, const std::function<void(vorka::report::Writer&)>& records) {
        vorka::report::Writer w;
        w.raw("VRPG", 4);
        w.put<quint16>(format);
        w.put<quint16>(96);
        records(w);
        return w.data();
    };
    auto font = [](vorka::report::Writer& w) {
        w.put<quint8>(10);
        w.string(QStringLiteral("Arial,8,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"));
        w.real(10.67);
        w.string(QStringLiteral("Liberation Sans"));
        w.string(QStringLiteral("Regular"));
        w.real(9.0), w.real(2.0);
    };
    auto text = [](vorka::report::Writer& w, quint16 fontIndex, quint8 form, quint32 glyphs) {
        w.put<quint8>(11);
        w.put<quint16>(fontIndex);
        w.put<qint32>(640), w.put<qint32>(640), w.put<qint32>(3200);
        w.string(QStringLiteral("Página 1"));
        w.put<quint8>(form);
        if (form >= 2) w.put<quint32>(glyphs);
    };
    // Four thousand million glyphs (an allocation), a font never defined, a transformation
    // scaling by 10^300, a pen cut short, a record no page holds, a font of any size.
    const QByteArray manyGlyphs = recorded(1, [&](vorka::report::Writer& w) { font(w), text(w, 0, 2, 0xFFFFFFFFu); });
    const QByteArray noFont = recorded(1, [&](vorka::report::Writer& w) { text(w, 3, 1, 0); });
    const QByteArray hugeTransform = recorded(1, [](vorka::report::Writer& w) {
        w.put<quint8>(3);
        for (int i = 0; i < 9; ++i) w.real(1e300);
    });
    const QByteArray shortPen = recorded(1, [](vorka::report::Writer& w) { w.put<quint8>(1), w.put<quint32>(0); });
    const QByteArray unknown = recorded(1, [](vorka::report::Writer& w) { w.put<quint8>(99); });
    const QByteArray hugeFont = recorded(1, [](vorka::report::Writer& w) {
        w.put<quint8>(10);
        w.string(QStringLiteral("Arial,100000,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"));
        w.real(10.67);
        w.string(QStringLiteral("Liberation Sans"));
        w.string(QStringLiteral("Regular"));
        w.real(9.0), w.real(2.0);
    });
    struct Damage {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Damage damages[] = {
        {"empty", QByteArray(), "não é um arquivo de relatório"},
        {"not an archive", QByteArray("%PDF-1.4 ..."), "falta a sua marca"},
        {"truncated", good.left(good.size() - 40), "soma de verificação do arquivo"},
        {"cut in the header", good.left(9), "acaba antes do cabeçalho"},
        {"a byte changed", flipped, "soma de verificação do arquivo"},
        {"another version", version, "versão 3 do formato"},
        {"nested blocks", archiveOf(hostileRecording(nested, 10000), dir), "comando 30"},
        {"huge polygon", archiveOf(hostileRecording(hugePolygon, 1), dir), "comando 12"},
        {"Bézier without points", archiveOf(hostileRecording(emptyBezier, 1), dir), "comando 14"},
        {"huge scale", archiveOf(hostileRecording(hugeScale, 1), dir), "comando 55"},
        {"record past its end", archiveOf(hostileRecording(pastItsEnd, 1), dir), "passa do seu fim"},
        {"no recording", archiveOf(QByteArray("plain text, not a picture"), dir), "não é uma gravação"},
        {"a good page first", archiveOf(recorded(1, [&](vorka::report::Writer& w) { font(w), text(w, 0, 1, 0); }), dir),
         ""},
        {"recording of another version", archiveOf(recorded(9, font), dir), "de outro formato"},
        {"four thousand million glyphs", archiveOf(manyGlyphs, dir), "comando 11"},
        {"a font never defined", archiveOf(noFont, dir), "comando 11"},
        {"huge scale recorded", archiveOf(hugeTransform, dir), "comando 3"},
        {"pen cut short", archiveOf(shortPen, dir), "comando 1"},
        {"unknown record", archiveOf(unknown, dir), "comando 99"},
        {"a font of 100000 points", archiveOf(hugeFont, dir), "comando 10"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        error.clear();
        if (!*damage.message) {
            EXPECT_TRUE(vorka::report::readArchive(damage.bytes, &contents, &error)) << error.toStdString();
            continue;
        }
        EXPECT_FALSE(vorka::report::readArchive(damage.bytes, &contents, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(damage.message))) << error.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("O arquivo de relatório"))) << error.toStdString();
    }
}

// A disk that fills in the middle of the save (a file size limit here): the earlier archive stays.
TEST(ArchiveWriter, AFailedSaveKeepsTheEarlierFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ReportArchive.raf"));
    ArchiveContents small;
    small.packedPages.push_back(qCompress(recordedPage()));
    QString error;
    ASSERT_TRUE(vorka::report::writeArchive(path, small, &error));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();

    ArchiveContents large;
    for (int i = 0; i < 2000; ++i) large.packedPages.push_back(qCompress(recordedPage()));
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = vorka::report::writeArchive(path, large, &error);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), before);
}

}  // namespace
