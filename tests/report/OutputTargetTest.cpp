// Where a PDF may go: a regular file is replaced only by a finished report; a character device
// or a FIFO is written as a stream and stays what it is; any other kind of target is refused
// before a page is laid out; and an output that refuses bytes stops the run at once.
#include "ReportFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

using namespace vorka::report;
using vorka::test::line;
using vorka::test::SmallReport;
using vorka::test::text;

namespace {

// A report of `lines` rows of 10 mm (24 a page) that counts the pages it lays out.
struct CountedReport : SmallReport {
    int pagesLaidOut = 0;
    explicit CountedReport(int lines) : SmallReport({QStringLiteral("LINHA")}) {
        report.detail.height = 10.0;
        report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 40, 5), QStringLiteral("LINHA"));
        report.pageFooter.beforePrint = [this] { ++pagesLaidOut; };
        for (int n = 1; n <= lines; ++n) add({text(line(n))});
    }
    void printTo(const QString& path) {
        PdfDevice device(path);
        report.print(device);
    }
};

mode_t modeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of PDF bytes, through a file pdftotext can read.
QStringList pagesOf(const QByteArray& pdf, const QString& folder) {
    const QString copy = QDir(folder).filePath(QStringLiteral("copia.pdf"));
    QFile file(copy);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(pdf);
    file.close();
    return vorka::test::pdfPages(copy);
}

TEST(OutputTargets, RegularFilesAreReplacedDevicesAndFifosStreamedOtherKindsRefused) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    auto at = [&](const char* name) { return QDir(folder).filePath(QString::fromLatin1(name)); };

    struct Case {
        const char* name;
        std::function<QString()> prepare;  // makes the target, returns the path to print to
        bool refused;
        std::function<void(const QString&)> check;  // after a run that was not refused
        const char* reason = "";
    };
    QByteArray fromFifo;
    std::thread reader;
    const Case cases[] = {
        {"a new regular file", [&] { return at("novo.pdf"); }, false,
         [&](const QString& path) {
             EXPECT_TRUE(S_ISREG(modeOf(path)));
             EXPECT_TRUE(vorka::test::pdfPages(path).value(0).contains(line(1)));
         }},
        {"an existing regular file",
         [&] {
             QFile old(at("antigo.pdf"));
             EXPECT_TRUE(old.open(QIODevice::WriteOnly));
             old.write("relatório anterior");
             return at("antigo.pdf");
         },
         false,
         [&](const QString& path) {
             EXPECT_TRUE(S_ISREG(modeOf(path)));
             EXPECT_TRUE(readAll(path).startsWith("%PDF"));
         }},
        {"a symbolic link to a regular file",
         [&] {
             QFile(at("alvo.pdf")).open(QIODevice::WriteOnly);
             EXPECT_TRUE(QFile::link(at("alvo.pdf"), at("atalho.pdf")));
             return at("atalho.pdf");
         },
         false,
         [&](const QString&) {
             EXPECT_TRUE(QFileInfo(at("atalho.pdf")).isSymLink());
             EXPECT_TRUE(readAll(at("alvo.pdf")).startsWith("%PDF"));
         }},
        {"a FIFO with a reader",
         [&] {
             const QString path = at("fila");
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             reader = std::thread([path, &fromFifo] { fromFifo = readAll(path); });
             return path;
         },
         false,
         [&](const QString& path) {
             reader.join();
             EXPECT_TRUE(S_ISFIFO(modeOf(path)));
             EXPECT_TRUE(pagesOf(fromFifo, folder).value(0).contains(line(1)));
         }},
        {"/dev/null", [] { return QStringLiteral("/dev/null"); }, false,
         [](const QString& path) { EXPECT_TRUE(S_ISCHR(modeOf(path))); }},
        {"a folder", [&] { return folder; }, true, {}, "é uma pasta"},
        {"a symbolic link to a folder",
         [&] {
             EXPECT_TRUE(QDir(folder).mkdir(QStringLiteral("pasta")));
             EXPECT_TRUE(QFile::link(at("pasta"), at("pasta-atalho")));
             return at("pasta-atalho");
         },
         true,
         {},
         "é uma pasta"},
        {"a socket",
         [&] {
             const QString path = at("soquete");
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
             EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
             ::close(fd);
             return path;
         },
         true,
         {},
         "é um soquete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.prepare();
        CountedReport r(3);
        if (c.refused) {
            const mode_t before = modeOf(path);
            try {
                r.printTo(path);
                ADD_FAILURE() << "printed";
            } catch (const ReportOutputError& error) {
                EXPECT_TRUE(
                    error.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path)))
                    << error.message().toStdString();
                EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.reason))) << error.message().toStdString();
            }
            EXPECT_EQ(r.pagesLaidOut, 0);  // refused before the first page
            EXPECT_EQ(modeOf(path), before);
        } else {
            ASSERT_NO_THROW(r.printTo(path));
            EXPECT_EQ(r.pagesLaidOut, 1);
            c.check(path);
        }
    }
    if (reader.joinable()) reader.join();
    // Nothing but what the cases made: no temporary file left behind.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    names.sort();
    EXPECT_EQ(names, (QStringList{"alvo.pdf", "antigo.pdf", "atalho.pdf", "copia.pdf", "fila", "novo.pdf", "pasta",
                                  "pasta-atalho", "soquete"}));
}

// /dev/full refuses every write (ENOSPC), as a full disk does: a long report stops with the
// device's error at its first page (the PDF's header is refused already) instead of laying out
// all 200 of them.
TEST(OutputTargets, AFullDeviceStopsTheRunAtTheFirstPages) {
    CountedReport r(24 * 200);
    try {
        r.printTo(QStringLiteral("/dev/full"));
        ADD_FAILURE() << "printed";
    } catch (const ReportOutputError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Não foi possível gravar o arquivo \"/dev/full\": %1")
                                       .arg(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    }
    EXPECT_LE(r.pagesLaidOut, 1);
    EXPECT_TRUE(S_ISCHR(modeOf(QStringLiteral("/dev/full"))));
}

// A full file system: the message names the system's cause, as on the streamed road above, not
// "Unknown error"; nothing is left on it. A tiny file system of its own needs root to mount.
TEST(OutputTargets, AFullFileSystemNamesItsCauseAndLeavesNothing) {
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    const int mounted = std::system(
        ("mount -t tmpfs -o size=64k vorka-cheio '" + mountPoint + "' 2>/dev/null").constData());
    if (mounted != 0) GTEST_SKIP() << "no tiny file system to fill here (mounting one needs root)";
    const QString path = QDir(dir.path()).filePath(QStringLiteral("cheio.pdf"));
    CountedReport r(24 * 200);
    QString message;
    try {
        r.printTo(path);
    } catch (const ReportOutputError& error) {
        message = error.message();
    }
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    std::system(("umount '" + mountPoint + "'").constData());
    EXPECT_EQ(message, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                           .arg(path, QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_EQ(left, QStringList{});
}

// A regular file whose writes start failing part way (here the process's file-size limit, as a
// disk filling up would): the run stops early and leaves neither the file nor its temporary.
TEST(OutputTargets, AWriteFailingIntoARegularFileStopsEarlyAndLeavesNothing) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("grande.pdf"));
    CountedReport r(24 * 200);

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 16 * 1024;  // some 20 of the 200 pages
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    bool failed = false;
    QString message;
    try {
        r.printTo(path);
    } catch (const ReportOutputError& error) {
        failed = true;
        message = error.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_TRUE(failed);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\": ").arg(path)))
        << message.toStdString();
    EXPECT_LT(r.pagesLaidOut, 40);  // of 200
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

}  // namespace
