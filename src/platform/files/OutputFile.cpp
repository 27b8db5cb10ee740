/*
 * Writes a document to a path so that a failed or abandoned save leaves an existing regular file
 * as it was. open() looks at what the path names and picks one of three backends: a QSaveFile, a
 * temporary file beside the document, or the device or FIFO itself. write() and device() then use
 * whichever was opened, and commit() or commitAll() makes the result final, while cancel() or
 * destruction drops it. A failed step leaves its message in error_, with the system's reason where
 * one is known.
 */
#include "platform/files/OutputFile.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vorka::files {
namespace {

enum class Target { Regular, Stream, Refused };

// What the path names, through any symbolic links; a path that names nothing yet gets a new
// regular file. reason: why a target is refused.
Target targetOf(const QString& path, QString* reason) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // Nothing there (or a path the save itself will fail on, with its own message).
        return Target::Regular;
    }
    if (S_ISREG(info.st_mode)) return Target::Regular;
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return Target::Stream;
    if (S_ISDIR(info.st_mode)) {
        *reason = QStringLiteral("é uma pasta");
    } else if (S_ISSOCK(info.st_mode)) {
        *reason = QStringLiteral("é um soquete");
    } else if (S_ISBLK(info.st_mode)) {
        *reason = QStringLiteral("é um dispositivo de blocos");
    } else {
        *reason = QStringLiteral("não é um arquivo comum");
    }
    return Target::Refused;
}

QString cannotWrite(const QString& path, const QString& reason) {
    // The two-argument arg() fills both places in one pass, so a path such as "a%2.txt" is shown
    // as it is and does not take in the reason.
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

// What the entry itself is (a link not followed), when it is not nothing or a regular file.
bool entryRefused(const QString& path, QString* reason) {
    struct stat info {};
    // A failed lstat counts as nothing there. If the folder itself is missing, creating the
    // temporary file in it fails and reports that.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    if (S_ISREG(info.st_mode)) return false;
    // A link is refused because rename() would replace the link itself and leave the file it
    // points to untouched.
    if (S_ISLNK(info.st_mode)) {
        *reason = QStringLiteral("é um link simbólico");
    } else if (S_ISCHR(info.st_mode)) {
        *reason = QStringLiteral("é um dispositivo de caracteres");
    } else if (S_ISFIFO(info.st_mode)) {
        *reason = QStringLiteral("é uma fila (FIFO)");
    } else if (S_ISDIR(info.st_mode)) {
        *reason = QStringLiteral("é uma pasta");
    } else if (S_ISSOCK(info.st_mode)) {
        *reason = QStringLiteral("é um soquete");
    } else if (S_ISBLK(info.st_mode)) {
        *reason = QStringLiteral("é um dispositivo de blocos");
    } else {
        *reason = QStringLiteral("não é um arquivo comum");
    }
    return true;
}

// The process's umask, read without setting it (umask() would change it for a moment under the
// other threads' feet).
mode_t creationMask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            // The value is octal text: "0022" reads as 022, and a new file then gets 0666 & ~022 =
            // 0644.
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return mode_t(mask);
        }
    }
    // Used when /proc is not readable or has no usable Umask line.
    return 022;
}

// QFileDevice says "Unknown error" where the system said why; the system's words are better.
QString causeOf(const QFileDevice& file, int savedErrno) {
    // savedErrno comes by value, taken by the caller before this runs, so later calls cannot
    // change it. Callers set errno to 0 before the operation, and 0 here means the system gave no
    // reason.
    const QString said = file.errorString();
    if (savedErrno != 0 && (said.isEmpty() || said == QStringLiteral("Unknown error"))) {
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    }
    return said;
}

}  // namespace

OutputFile::OutputFile(QString path, Accepts accepts) : path_(std::move(path)), accepts_(accepts) {}

OutputFile::~OutputFile() { cancel(); }

bool OutputFile::open() {
    error_.clear();
    QString reason;
    if (accepts_ == Accepts::RegularFile) {
        if (entryRefused(path_, &reason)) {
            error_ = cannotWrite(path_, reason + QStringLiteral(". Numa pasta de documentos só um arquivo comum é "
                                                                "substituído; remova-o ou escolha outra pasta."));
            return false;
        }
        const QFileInfo entry(path_);
        // The temporary file sits in the document's own folder because rename() cannot cross file
        // systems. For "report.pdf" the name is ".report.pdf." plus six generated characters.
        staged_ = std::make_unique<QTemporaryFile>(
            entry.dir().filePath(QStringLiteral(".") + entry.fileName() + QStringLiteral(".XXXXXX")));
        if (!staged_->open()) {
            error_ = cannotWrite(path_, staged_->errorString());
            staged_.reset();
            return false;
        }
        // The document keeps the permissions it had, or gets a new file's.
        struct stat info {};
        // QTemporaryFile creates its file readable by the owner alone, and the rename carries that
        // mode along, so the mode is set here, before any content is written.
        if (::stat(QFile::encodeName(path_).constData(), &info) == 0) {
            ::fchmod(staged_->handle(), info.st_mode & 07777);
        } else {
            ::fchmod(staged_->handle(), 0666 & ~creationMask());
        }
        return true;
    }
    switch (targetOf(path_, &reason)) {
    case Target::Refused:
        error_ = cannotWrite(path_, reason + QStringLiteral(". Informe um arquivo, um dispositivo de caracteres "
                                                            "ou uma fila (FIFO)."));
        return false;
    case Target::Stream:
        // Bytes go straight to the target, so cancel() cannot take back what was already written.
        // Opening a FIFO waits until a reader has it open.
        stream_ = std::make_unique<QFile>(path_);
        // Unbuffered: a device that refuses bytes (a full disk, /dev/full) says so at the write.
        if (!stream_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            error_ = cannotWrite(path_, stream_->errorString());
            stream_.reset();
            return false;
        }
        return true;
    case Target::Regular:
        // The old content stays in place until commit() renames the new file over it.
        save_ = std::make_unique<QSaveFile>(path_);
        if (!save_->open(QIODevice::WriteOnly)) {
            error_ = cannotWrite(path_, save_->errorString());
            save_.reset();
            return false;
        }
        return true;
    }
    return false;
}

// Needs a successful open() first. For the two buffered backends, true means the bytes were
// accepted, not that they reached the disk; a late failure shows at commit.
bool OutputFile::write(const char* data, qint64 size) {
    QFileDevice& file = stream_   ? static_cast<QFileDevice&>(*stream_)
                        : staged_ ? static_cast<QFileDevice&>(*staged_)
                                  : static_cast<QFileDevice&>(*save_);
    errno = 0;
    if (file.write(data, size) == size && file.error() == QFileDevice::NoError) return true;
    error_ = cannotWrite(path_, causeOf(file, errno));
    return false;
}

QIODevice& OutputFile::device() {
    if (stream_) return *stream_;
    if (staged_) return *staged_;
    return *save_;
}

bool OutputFile::finishStaged() {
    errno = 0;
    // flush() hands Qt's buffer to the system and must come before fsync(), which forces to disk
    // only what the system already holds.
    if (!staged_ || staged_->error() != QFileDevice::NoError || !staged_->flush() || ::fsync(staged_->handle()) != 0) {
        error_ = cannotWrite(path_, staged_ ? causeOf(*staged_, errno) : QStringLiteral("não foi aberto"));
        return false;
    }
    return true;
}

bool OutputFile::placeStaged() {
    // What is there now is checked again: it may have changed while the documents were written.
    QString reason;
    if (entryRefused(path_, &reason)) {
        error_ = cannotWrite(path_, reason);
        return false;
    }
    staged_->close();
    if (std::rename(QFile::encodeName(staged_->fileName()).constData(), QFile::encodeName(path_).constData()) != 0) {
        error_ = cannotWrite(path_, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The temporary name no longer exists after the rename, so the object must not try to remove
    // it when destroyed.
    staged_->setAutoRemove(false);
    staged_.reset();
    return true;
}

// Works in two passes, so that a full disk shows up before any document is replaced. With three
// files, a failed fsync on the second leaves all three old documents in place. Files must have
// been opened as Accepts::RegularFile; one without a staged file fails the first pass.
bool OutputFile::commitAll(const std::vector<OutputFile*>& files, QString* error) {
    for (OutputFile* file : files) {
        if (!file->finishStaged()) {
            *error = file->errorString();
            for (OutputFile* each : files) each->cancel();
            return false;
        }
    }
    for (OutputFile* file : files) {
        if (!file->placeStaged()) {
            *error = file->errorString();
            // Documents already renamed stay replaced, since cancel() finds nothing staged in
            // them; the remaining temporary files are removed.
            for (OutputFile* each : files) each->cancel();
            return false;
        }
    }
    return true;
}

QString faithfulPath(const QByteArray& bytes, QString* error) {
    const QString path = QFile::decodeName(bytes);
    // Decoding and encoding again must give the same bytes. In a UTF-8 locale a lone byte 0xFF
    // becomes U+FFFD, which encodes as three bytes, so it is refused. An empty input also returns
    // an empty path, but leaves error untouched.
    if (QFile::encodeName(path) == bytes) return path;
    *error = QStringLiteral("O caminho \"%1\" tem bytes que não são UTF-8; lido como texto, ele nomearia outro "
                            "arquivo. Informe o caminho em UTF-8.")
                 .arg(path);
    return {};
}

bool OutputFile::commit() {
    if (stream_) {
        errno = 0;
        const bool ok = stream_->error() == QFileDevice::NoError && stream_->flush();
        if (!ok) error_ = cannotWrite(path_, causeOf(*stream_, errno));
        stream_->close();
        stream_.reset();
        return ok;
    }
    if (staged_) {
        // The local copy can be dropped because the failing step has already set error_ on this
        // object.
        QString error;
        return commitAll({this}, &error);
    }
    if (!save_) return false;
    errno = 0;
    const bool ok = save_->commit();
    if (!ok) error_ = cannotWrite(path_, causeOf(*save_, errno));
    save_.reset();
    return ok;
}

// Leaves error_ as it is, so the message can still be read afterwards. Does nothing when no
// backend is open, as after a commit. Releasing staged_ deletes its temporary file.
void OutputFile::cancel() {
    if (save_) save_->cancelWriting();
    save_.reset();
    staged_.reset();
    if (stream_) stream_->close();
    stream_.reset();
}

}  // namespace vorka::files
