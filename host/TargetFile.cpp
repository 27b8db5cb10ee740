/*
 * Writes a report to a path in the way its present contents allow. open() looks at the path and
 * sets up either stream_ or save_; write() uses whichever is set, so it needs an open() that
 * succeeded. commit() or cancel() then ends the work and releases both. A failure leaves its
 * message in error_.
 */
#include "TargetFile.h"

#include "HostSession.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

QString cannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

// Why what is at the path cannot take a report; "" when it can (or there is nothing yet).
QString refusal(const struct stat& info) {
    // No case for symbolic links is needed, because stat() has already followed them.
    if (S_ISREG(info.st_mode) || S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return QStringLiteral("é uma pasta");
    if (S_ISSOCK(info.st_mode)) return QStringLiteral("é um soquete");
    if (S_ISBLK(info.st_mode)) return QStringLiteral("é um dispositivo de blocos");
    return QStringLiteral("não é um arquivo comum");
}

// Qt says "Unknown error" where the system said why; the system's words are better.
QString causeOf(const QFileDevice& file, int savedErrno) {
    // Takes errno as the caller saved it, since calls made in between could change it. Qt's own
    // words are kept when they say something.
    const QString said = file.errorString();
    if (savedErrno != 0 && (said.isEmpty() || said == QStringLiteral("Unknown error"))) {
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    }
    return said;
}

}  // namespace

bool TargetFile::open() {
    error_.clear();
    struct stat info {};
    // Nothing there (or a path the save itself fails on, with its own message): a new file.
    const bool exists = ::stat(QFile::encodeName(path_).constData(), &info) == 0;
    if (exists && !refusal(info).isEmpty()) {
        error_ = cannotWrite(path_, refusal(info) + QStringLiteral(". Informe um arquivo, um dispositivo de caracteres "
                                                                   "ou uma fila (FIFO)."));
        return false;
    }
    // These must not go through QSaveFile, whose commit renames a new file over the path and would
    // replace the device or pipe itself.
    if (exists && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        stream_ = std::make_unique<QFile>(path_);
        // Unbuffered: a device that refuses bytes (a full disk, /dev/full) says so at the write.
        if (!stream_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            error_ = cannotWrite(path_, stream_->errorString());
            stream_.reset();
            return false;
        }
        return true;
    }
    // The bytes go to a temporary file in the same folder, so the old contents stay readable until
    // commit().
    save_ = std::make_unique<QSaveFile>(path_);
    if (!save_->open(QIODevice::WriteOnly)) {
        error_ = cannotWrite(path_, save_->errorString());
        save_.reset();
        return false;
    }
    return true;
}

bool TargetFile::write(const char* data, qint64 size) {
    QFileDevice& file = stream_ ? static_cast<QFileDevice&>(*stream_) : static_cast<QFileDevice&>(*save_);
    // A successful call does not reset errno, so without this an older error could be given as the
    // cause.
    errno = 0;
    // A short count and an error state both count as failure.
    if (file.write(data, size) == size && file.error() == QFileDevice::NoError) return true;
    error_ = cannotWrite(path_, causeOf(file, errno));
    return false;
}

bool TargetFile::commit() {
    errno = 0;
    if (stream_) {
        const bool ok = stream_->error() == QFileDevice::NoError && stream_->flush();
        if (!ok) error_ = cannotWrite(path_, causeOf(*stream_, errno));
        // Closes the stream, also after a failure; causeOf() had to read it first.
        stream_.reset();
        return ok;
    }
    // Nothing is open, as after an earlier commit() or cancel(); the message is left as it was.
    if (!save_) return false;
    const bool ok = save_->commit();
    if (!ok) error_ = cannotWrite(path_, causeOf(*save_, errno));
    save_.reset();
    return ok;
}

// May be called at any point, and the destructor does so. After commit() both pointers are empty
// and nothing happens.
void TargetFile::cancel() {
    if (save_) save_->cancelWriting();
    save_.reset();
    stream_.reset();
}

void refuseTargetPathsNotInUtf8(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // What follows a bare -- is no longer an option.
        if (argument == "--") break;
        for (const char* option : {"--pdf", "--xlsx", "--wsdl"}) {
            QByteArray path;
            if (argument == option && i + 1 < argc) {
                path = argv[i + 1];
            } else if (argument.startsWith(QByteArray(option) + '=')) {
                // For --pdf=a.pdf the option has 5 characters and the equals sign is one more, so
                // the path starts at index 6.
                path = argument.mid(qsizetype(std::strlen(option)) + 1);
            } else {
                continue;
            }
            const QString decoded = QFile::decodeName(path);
            // The round trip shows the loss: a lone byte E9 decodes to U+FFFD, which encodes as EF
            // BF BD and no longer matches.
            if (QFile::encodeName(decoded) != path) {
                throw HostError(QStringLiteral("O caminho \"%1\" tem bytes que não são UTF-8; lido como texto, ele "
                                               "nomearia outro arquivo. Informe o caminho em UTF-8.")
                                    .arg(decoded)
                                    .toStdString());
            }
        }
    }
}
