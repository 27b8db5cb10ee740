/*
 * Parses the translation file into languages and looks up texts in the selected one. loadFromFile
 * fills the list and picks a language, but text() returns translations only after setActive(true)
 * as well.
 */
#include "session/Localizer.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace vorka {

// Parses into a local list and replaces the members only at the end, so a failed read leaves the
// earlier languages and selection untouched.
void Localizer::loadFromFile(const QString& path, int languageIndex) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo de tradução \"%1\".").arg(path).toStdString());
    }
    std::vector<Language> languages;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without "=", lines with an empty key, and lines before the first section,
        // which have no language to belong to.
        if (equals <= 0 || languages.empty()) continue;
        // Only the first "=" splits, so "A = b=c" stores " b=c" under "A", with the leading space
        // kept. A repeated key within a section keeps its last text.
        languages.back().texts.insert(line.left(equals).trimmed(), line.mid(equals + 1));
    }
    if (file.error() != QFileDevice::NoError) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo de tradução \"%1\".").arg(path).toStdString());
    }
    languages_ = std::move(languages);
    // Index 1 with a single section gives 0; a file without sections gives -1, which makes text()
    // return the built-in texts.
    selected_ = languages_.empty() ? -1 : std::min(languageIndex, static_cast<int>(languages_.size()) - 1);
}

QStringList Localizer::languages() const {
    QStringList names;
    for (const Language& language : languages_) names << language.name;
    return names;
}

QString Localizer::text(const QString& key, const QString& builtIn) const {
    // The check for a negative selection must come before the cast to size_t below, which would
    // turn -1 into a huge index.
    if (!active_ || selected_ < 0) return builtIn;
    return languages_[static_cast<size_t>(selected_)].texts.value(key, builtIn);
}

}  // namespace vorka
