/*
 * Checks how vorka::Localizer loads a language file, picks one of its sections by index and
 * answers texts by key. The tests load first, then switch it on, then ask for a text together with
 * the fallback to use when none is found.
 */
#include "session/Localizer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The QFile closes as the function returns, so the content is on disk before a caller loads the
// path. The directory object must outlive that use, since it removes the file with itself.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

struct Case {
    const char* content;
    int selected;           // -1: none
    const char* filterText; // the text of key "FilterCaption" after loading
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

// Index 1 is asked for each time, counting from zero. With one language it drops to 0, and with
// none to -1. In the last case the second language is selected but lacks the key, so the fallback
// is returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizerFiles,
    ::testing::Values(Case{"[English]\nFilterCaption=Filter\n[Português]\nFilterCaption=Filtrar\n[Español]\nFilterCaption=Filtro\n",
                           1, "Filtrar"},
                      Case{"; only one language\n[Português]\nFilterCaption=Filtrar\n", 0, "Filtrar"},
                      Case{"; no language at all\n", -1, "Filter"},
                      Case{"[English]\n[Português]\nOutra=Outra\n", 1, "Filter"}));

TEST(Localizer, InactiveUntilLoadedAndUnreadableFilesRaise) {
    vorka::Localizer localizer;
    EXPECT_FALSE(localizer.active());
    EXPECT_EQ(localizer.text(QStringLiteral("FilterCaption"), QStringLiteral("Filter")), QStringLiteral("Filter"));
    QTemporaryDir dir;
    // A directory cannot be opened as a file whatever the account's rights, so this holds even
    // when the tests run as root.
    QDir(dir.path()).mkdir(QStringLiteral("traducaodevexpress.ini"));  // present but not a readable file
    EXPECT_THROW(localizer.loadFromFile(dir.filePath(QStringLiteral("traducaodevexpress.ini")), 1), std::runtime_error);
    EXPECT_THROW(localizer.loadFromFile(dir.filePath(QStringLiteral("nao-existe.ini")), 1), std::runtime_error);
}

}  // namespace
