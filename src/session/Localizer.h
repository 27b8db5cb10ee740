#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace vorka {

// Replaces the built-in texts of the grid components from an INI file: each [section] is one
// language (in file order), each key=value a text. Inactive until a file is loaded.
class Localizer {
public:
    // A larger file is no translation list; it is refused like an unreadable one.
    static constexpr qint64 kMaximumFileSize = qint64{1024} * 1024;

    // Reads the file; a file that cannot be read, is not a regular file or is larger than
    // kMaximumFileSize raises. Selects `languageIndex` (from 0), limited
    // to the last language the file defines; none when it defines none.
    void loadFromFile(const QString& path, int languageIndex);

    bool active() const { return active_; }
    void setActive(bool on) { active_ = on; }
    QStringList languages() const;
    int selectedLanguage() const { return selected_; }  // -1 when none

    // The selected language's text for `key`, or `builtIn` when inactive or not translated.
    QString text(const QString& key, const QString& builtIn) const;

private:
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Language> languages_;
    int selected_ = -1;
    bool active_ = false;
};

}  // namespace vorka
