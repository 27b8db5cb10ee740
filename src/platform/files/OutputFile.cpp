/*
 * Sorts the path by what stat finds there, then writes through one of two Qt devices: a QSaveFile
 * for a regular file, or an unbuffered QFile for a character device or pipe. open() sets one of
 * the two pointers, and the other methods choose their branch by which one is set. A caller must
 * therefore have a successful open() behind it before write() or device(), which dereference save_
 * when there is no stream. commit() and cancel() both drop the device, so writing again needs a
 * new open().
 */
#include "platform/files/OutputFile.h"

#include <sys/stat.h>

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
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

}  // namespace

OutputFile::OutputFile(QString path) : path_(std::move(path)) {}

// Leaving without commit() abandons a regular file's pending contents; after commit() both
// pointers are null and this does nothing.
OutputFile::~OutputFile() { cancel(); }

bool OutputFile::open() {
    error_.clear();
    QString reason;
    switch (targetOf(path_, &reason)) {
    case Target::Refused:
        error_ = cannotWrite(path_, reason + QStringLiteral(". Informe um arquivo, um dispositivo de caracteres "
                                                            "ou uma fila (FIFO)."));
        return false;
    case Target::Stream:
        stream_ = std::make_unique<QFile>(path_);
        // Unbuffered: a device that refuses bytes (a full disk, /dev/full) says so at the write.
        if (!stream_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            error_ = cannotWrite(path_, stream_->errorString());
            // isStream() and the other methods judge by this pointer, so a stream that failed to
            // open must not stay behind.
            stream_.reset();
            return false;
        }
        return true;
    case Target::Regular:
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

bool OutputFile::write(const char* data, qint64 size) {
    QFileDevice& file = stream_ ? static_cast<QFileDevice&>(*stream_) : static_cast<QFileDevice&>(*save_);
    // A short count is a failure too, even if the device reports no error.
    if (file.write(data, size) == size && file.error() == QFileDevice::NoError) return true;
    error_ = cannotWrite(path_, file.errorString());
    return false;
}

QIODevice& OutputFile::device() {
    if (stream_) return *stream_;
    return *save_;
}

bool OutputFile::commit() {
    if (stream_) {
        const bool ok = stream_->error() == QFileDevice::NoError && stream_->flush();
        // The message is taken before close(), which resets the device's error state.
        if (!ok) error_ = cannotWrite(path_, stream_->errorString());
        stream_->close();
        stream_.reset();
        return ok;
    }
    // Nothing is open, as after a failed open(), whose message stays in error_.
    if (!save_) return false;
    const bool ok = save_->commit();
    if (!ok) error_ = cannotWrite(path_, save_->errorString());
    save_.reset();
    return ok;
}

void OutputFile::cancel() {
    if (save_) save_->cancelWriting();
    save_.reset();
    if (stream_) stream_->close();
    stream_.reset();
}

}  // namespace vorka::files
