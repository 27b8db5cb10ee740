/*
 * Checks that a localizer picks a language section, falls back to the caller's default text and
 * refuses unreadable entries, using real files in a temporary directory. One parameterised suite
 * writes small lists and always asks for index 1; the other puts something unsuitable under the
 * same name and expects the load to throw and leave the localizer inactive. Each test makes its
 * own localizer, so no state passes between cases.
 */
#include "session/Localizer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The QFile destructor flushes and closes on return, so the path can be read at once. It stays
// valid only while the caller keeps dir alive.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

struct Case {
    const char* content;
    int selected;            // -1: none
    const char* filterText;  // the text of key "FilterCaption" after loading
};

class LocalizerFiles : public ::testing::TestWithParam<Case> {};

TEST_P(LocalizerFiles, SelectsTheSecondLanguageOrTheLastOne) {
    QTemporaryDir dir;
    vorka::Localizer localizer;
    localizer.loadFromFile(writeFile(dir, GetParam().content), 1);
    localizer.setActive(true);
    EXPECT_EQ(localizer.selectedLanguage(), GetParam().selected);
    EXPECT_EQ(localizer.text(QStringLiteral("FilterCaption"), QStringLiteral("Filter")),
              QString::fromUtf8(GetParam().filterText));
}

// Indexes count from 0. A lone language is taken as 0, although 1 was asked for; the last case
// selects 1 but lacks the key, so the default "Filter" comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizerFiles,
    ::testing::Values(
        Case{"[English]\nFilterCaption=Filter\n[Português]\nFilterCaption=Filtrar\n[Español]\nFilterCaption=Filtro\n",
             1, "Filtrar"},
        Case{"; only one language\n[Português]\nFilterCaption=Filtrar\n", 0, "Filtrar"},
        Case{"; no language at all\n", -1, "Filter"}, Case{"[English]\n[Português]\nOutra=Outra\n", 1, "Filter"}));

TEST(Localizer, InactiveUntilLoaded) {
    vorka::Localizer localizer;
    EXPECT_FALSE(localizer.active());
    EXPECT_EQ(localizer.text(QStringLiteral("FilterCaption"), QStringLiteral("Filter")), QStringLiteral("Filter"));
}

// What can stand under the file's name besides a translation list; each is refused at once.
enum class Entry { Missing, Folder, Fifo, HugeSparseFile };

class LocalizerRefuses : public ::testing::TestWithParam<Entry> {};

TEST_P(LocalizerRefuses, AnythingButARegularFileOfSensibleSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    switch (GetParam()) {
    case Entry::Missing: break;
    case Entry::Folder: ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("traducaodevexpress.ini"))); break;
    // Opening a FIFO to read normally blocks until a writer appears, so a loader that opened first
    // would hang here.
    case Entry::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
    case Entry::HugeSparseFile: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(3LL * 1024 * 1024 * 1024));  // sparse: no disk used
        break;
    }
    }
    vorka::Localizer localizer;
    try {
        localizer.loadFromFile(path, 1);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Não foi possível ler o arquivo de tradução \"%1\".").arg(path));
    }
    EXPECT_FALSE(localizer.active());
}

INSTANTIATE_TEST_SUITE_P(Entries, LocalizerRefuses,
                         ::testing::Values(Entry::Missing, Entry::Folder, Entry::Fifo, Entry::HugeSparseFile));

TEST(Localizer, AFileOfTheLimitsSizeLoads) {
    QByteArray content("[English]\nFilterCaption=Filter\n[Português]\nFilterCaption=Filtrar\n");
    // Pads to exactly the maximum with one long ';' comment line, so the limit itself is accepted.
    content += QByteArray(vorka::Localizer::kMaximumFileSize - content.size(), ';');
    QTemporaryDir dir;
    vorka::Localizer localizer;
    localizer.loadFromFile(writeFile(dir, content), 1);
    EXPECT_EQ(localizer.selectedLanguage(), 1);
}

}  // namespace
