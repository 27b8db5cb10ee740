// What the real vorka-host writes into, and what it refuses to touch: the WSDL folder's entries
// and target paths whose bytes are not UTF-8.
#include "support/HostRun.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using vorka::test::HostRun;
using vorka::test::runHost;

namespace {

const QStringList kWsdlNames{"ATMWebSvrPortType",
                             "ICTe",
                             "ICargas",
                             "IMDFe",
                             "INFe",
                             "ISDM",
                             "ISDMCep",
                             "InvoiceCareServicesSoap",
                             "LeitorCarnesWS",
                             "SiviraFullWebServiceHttpGet",
                             "SiviraFullWebServiceHttpPost",
                             "SiviraFullWebServiceSoap",
                             "VisiLog_Rotas_PRO_WSSoap",
                             "WSTransacional",
                             "WsCopiaSoap"};
const QString kNoDatabase = QStringLiteral("host=/nonexistent dbname=none connect_timeout=1");

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Every entry of a folder, as the entry itself is (links not followed).
QStringList entries(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

struct HostileEntry {
    const char* what;
    const char* reason;  // as the message names it
    bool needsRoot;
    // Makes ICTe.wsdl in dir; elsewhere is a folder outside it for link targets.
    void (*make)(const QString& entry, const QString& elsewhere);
};

// Run as root, a symlink to /dev/null would replace /dev/null on a faulty build: the devices here
// are nodes of their own, made in a scratch folder.
const HostileEntry kHostileEntries[] = {
    {"a FIFO", "é uma fila (FIFO)", false,
     [](const QString& entry, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(entry), 0644), 0); }},
    {"a link to a FIFO elsewhere", "é um link simbólico", false,
     [](const QString& entry, const QString& elsewhere) {
         const QString fifo = elsewhere + QStringLiteral("/fila");
         ASSERT_EQ(::mkfifo(QFile::encodeName(fifo), 0644), 0);
         ASSERT_TRUE(QFile::link(fifo, entry));
     }},
    {"a link to a regular file elsewhere", "é um link simbólico", false,
     [](const QString& entry, const QString& elsewhere) {
         const QString file = elsewhere + QStringLiteral("/alheio.wsdl");
         writeFile(file, "alheio");
         ASSERT_TRUE(QFile::link(file, entry));
     }},
    {"a folder", "é uma pasta", false, [](const QString& entry, const QString&) { ASSERT_TRUE(QDir().mkdir(entry)); }},
    {"a character device like /dev/null", "é um dispositivo de caracteres", true,
     [](const QString& entry, const QString&) {
         ASSERT_EQ(::mknod(QFile::encodeName(entry), S_IFCHR | 0666, makedev(1, 3)), 0);
     }},
    {"a link to a character device like /dev/null", "é um link simbólico", true,
     [](const QString& entry, const QString& elsewhere) {
         const QString device = elsewhere + QStringLiteral("/nulo");
         ASSERT_EQ(::mknod(QFile::encodeName(device), S_IFCHR | 0666, makedev(1, 3)), 0);
         ASSERT_TRUE(QFile::link(device, entry));
     }},
};

// Whatever is under one of the documents' names, the folder is left exactly as it was: the
// entry is named and refused before any document is written, and no earlier document is replaced.
TEST(HostTargets, AWsdlFolderEntryThatIsNoRegularFileIsRefusedBeforeAnythingIsWritten) {
    for (const HostileEntry& hostile : kHostileEntries) {
        SCOPED_TRACE(hostile.what);
        if (hostile.needsRoot && ::geteuid() != 0) continue;
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        ASSERT_TRUE(dir.isValid() && elsewhere.isValid());
        for (const QString& name : kWsdlNames) {
            if (name != QStringLiteral("ICTe")) writeFile(dir.filePath(name + QStringLiteral(".wsdl")), "antigo");
        }
        const QString entry = dir.filePath(QStringLiteral("ICTe.wsdl"));
        hostile.make(entry, elsewhere.path());
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(entry), &before), 0);
        const QStringList entriesBefore = entries(dir.path());
        const QStringList elsewhereBefore = entries(elsewhere.path());

        const HostRun run = runHost({QStringLiteral("--wsdl"), dir.path(), QStringLiteral("--conninfo"), kNoDatabase});

        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(entry)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(hostile.reason))) << run.err.toStdString();
        EXPECT_EQ(entries(dir.path()), entriesBefore);
        EXPECT_EQ(entries(elsewhere.path()), elsewhereBefore);
        for (const QString& name : kWsdlNames) {
            if (name != QStringLiteral("ICTe")) {
                EXPECT_EQ(contents(dir.filePath(name + QStringLiteral(".wsdl"))), "antigo") << name.toStdString();
            }
        }
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(entry), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        const QString foreign = elsewhere.filePath(QStringLiteral("alheio.wsdl"));
        if (QFileInfo::exists(foreign)) {
            EXPECT_EQ(contents(foreign), "alheio");
        }
    }
}

// Earlier documents are replaced whole and keep their permissions; nothing else is left beside them.
TEST(HostTargets, AWsdlFolderOfEarlierDocumentsGetsTheNewOnesAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString earlier = dir.filePath(QStringLiteral("ICTe.wsdl"));
    writeFile(earlier, "antigo");
    ASSERT_TRUE(QFile::setPermissions(earlier, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const HostRun run = runHost({QStringLiteral("--wsdl"), dir.path(), QStringLiteral("--conninfo"), kNoDatabase});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList expected;
    for (const QString& name : kWsdlNames) expected << name + QStringLiteral(".wsdl");
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
    EXPECT_TRUE(contents(earlier).startsWith("<?xml"));
    // A new document gets a new file's permissions, as the umask leaves them.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    struct stat made {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QStringLiteral("ICargas.wsdl"))), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0666 & ~mask);
    EXPECT_EQ(QFile::permissions(earlier),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}

// Run through a shell, so that the path's byte reaches the host as it is: "\xe9" (Latin-1 é).
HostRun runHostWithByte(const QString& option, const QString& folder, const QStringList& more) {
    QStringList arguments{QStringLiteral("-c"),
                          QStringLiteral("p=\"$1/alvo$(printf '\\351')$2\"; shift 2; exec \"$0\" %1 \"$p\" \"$@\"")
                              .arg(option),
                          vorka::test::buildBinDir() + QStringLiteral("/vorka-host"), folder};
    return runHost(arguments + more, {}, QStringLiteral("/bin/sh"));
}

// A target path holding a byte that is not UTF-8 would be read as U+FFFD and name another file,
// which the run would replace: it is refused before anything runs, and that other file stays.
TEST(HostTargets, ATargetPathThatIsNotUtf8IsRefusedAndTheFileItWouldBeReadAsStays) {
    vorka::test::TestDatabase db;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lookalike = dir.filePath(QStringLiteral("alvo\uFFFD"));
    struct Case {
        const char* option;
        const char* suffix;
    };
    int made = 0;
    for (const Case c : {Case{"--pdf", ".pdf"}, Case{"--xlsx", ".xlsx"}, Case{"--wsdl", ""}}) {
        SCOPED_TRACE(c.option);
        const QString suffix = QString::fromUtf8(c.suffix);
        const QString other = lookalike + suffix;
        QString kept = other;
        if (suffix.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(other));
            kept = other + QStringLiteral("/ICTe.wsdl");
        }
        writeFile(kept, "antigo");
        ++made;
        // $2 of the shell line: the suffix, then the report's own arguments.
        const HostRun run = runHostWithByte(QString::fromUtf8(c.option), dir.path(),
                                            {suffix, QStringLiteral("--conninfo"), db.conninfo(),
                                             QStringLiteral("--year"), QStringLiteral("2024")});
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("não são UTF-8"))) << run.err.toStdString();
        EXPECT_EQ(contents(kept), "antigo");
        // Nothing of the byte's name appeared beside the look-alikes.
        EXPECT_EQ(entries(dir.path()).size(), made);
    }
}

}  // namespace
