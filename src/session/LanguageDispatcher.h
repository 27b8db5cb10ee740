#pragma once

#include <QStringList>

namespace vorka {

// The active user-interface language, numbered from 1: 1 "Portuguese", 2 "Spanish", 3 "English".
class LanguageDispatcher {
public:
    const QStringList& languages() const { return languages_; }
    int activeLanguage() const { return active_; }
    // A number outside the languages selects the first one.
    void setActiveLanguage(int language);

private:
    QStringList languages_{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    int active_ = 1;
};

}  // namespace vorka
