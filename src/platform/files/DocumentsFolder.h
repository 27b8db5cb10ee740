#pragma once

#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace vorka::files {

// Where a save or print dialog proposes a file: the user's documents folder, or the home folder
// when there is none (a fresh account has no ~/Documents until something makes it).
inline QString documentsFile(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

}  // namespace vorka::files
