// The report archive's reader over any bytes, and the page player (ours, or Qt's for a picture)
// over every page the reader accepts, with the texts the find reads. The first byte chooses what
// the rest is: 0 a whole archive; 1 a page's recording and 2 a page as packed, each put in an
// archive with every sum right (a picture's own too, for 1), so that the input reaches the page
// checks. What is accepted must play without a fault.
#include "platform/report/RecordedPage.h"
#include "platform/report/ReportArchive.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <cstdint>

namespace {

void play(const vorka::report::ArchiveContents& contents) {
    QImage image(200, 280, QImage::Format_ARGB32_Premultiplied);
    for (const QByteArray& packed : contents.packedPages) {
        const vorka::report::RecordedPage page(qUncompress(packed));
        QPainter painter(&image);
        painter.scale(0.2, 0.2);
        page.play(painter);
        (void)page.texts();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_archive_reader";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The player's and the unpacker's warnings on every refused input would be most of the time.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    if (size == 0) return 0;
    const char mode = static_cast<char>(data[0]);
    QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QByteArray archive;
    if (mode == 0) {
        archive = rest;
    } else {
        vorka::report::ArchiveContents wrapped;
        if (mode == 1) {
            if (rest.size() >= 6 && rest.startsWith("QPIC")) {
                const quint16 sum = qChecksum(QByteArrayView(rest.constData() + 6, rest.size() - 6));
                qToBigEndian<quint16>(sum, rest.data() + 4);
            }
            rest = qCompress(rest, 1);
        }
        wrapped.packedPages.push_back(rest);
        wrapped.outline.push_back({0, QStringLiteral("Janeiro"), 1, 10.0});
        archive = vorka::report::archiveBytes(wrapped);
    }
    vorka::report::ArchiveContents contents;
    QString error;
    if (vorka::report::readArchive(archive, &contents, &error)) play(contents);
    return 0;
}
