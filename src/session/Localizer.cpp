/*
 * Parses a translation file into one key/text table per section and answers lookups from the
 * selected one. loadFromFile builds a separate list and swaps it in at the end, so a refused file
 * leaves the earlier languages and selection untouched. Loading does not switch translation on:
 * text() needs setActive(true) as well and otherwise returns the caller's built-in text.
 */
#include "session/Localizer.h"

#include <QFile>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorka {

void Localizer::loadFromFile(const QString& path, int languageIndex) {
    const auto unreadable = [&path] {
        return std::runtime_error(
            QStringLiteral("Não foi possível ler o arquivo de tradução \"%1\".").arg(path).toStdString());
    };
    // Opened without blocking and checked on the open file: a FIFO would hold the load forever,
    // a device or a huge file would be read without end.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw unreadable();
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaximumFileSize) {
        ::close(fd);
        throw unreadable();
    }
    QFile file;
    // Once this open succeeds, QFile owns the descriptor and closes it on every later exit; until
    // then it is closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw unreadable();
    }
    // A file that grew after the check is read no further than the limit.
    const QByteArray content = file.read(kMaximumFileSize + 1);
    // The one extra byte requested tells a file of exactly 1048576 bytes, which is accepted, from
    // a longer one.
    if (file.error() != QFileDevice::NoError || content.size() > kMaximumFileSize) throw unreadable();
    std::vector<Language> languages;
    for (const QByteArray& raw : content.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            languages.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without a key and entries before the first section. The value starts right
        // after the first equals sign, so "Ok = Sim" stores " Sim" under "Ok"; a repeated key
        // keeps its last text.
        if (equals <= 0 || languages.empty()) continue;
        languages.back().texts.insert(line.left(equals).trimmed(), line.mid(equals + 1));
    }
    languages_ = std::move(languages);
    // With two sections, index 5 becomes 1; with none, -1 makes text() fall back.
    selected_ = languages_.empty() ? -1 : std::min(languageIndex, static_cast<int>(languages_.size()) - 1);
}

QStringList Localizer::languages() const {
    QStringList names;
    for (const Language& language : languages_) names << language.name;
    return names;
}

QString Localizer::text(const QString& key, const QString& builtIn) const {
    if (!active_ || selected_ < 0) return builtIn;
    return languages_[static_cast<size_t>(selected_)].texts.value(key, builtIn);
}

}  // namespace vorka
