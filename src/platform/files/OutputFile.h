#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <vector>

namespace vorka::files {

// A file to write a whole output into, decided by what is at the path (symbolic links followed):
// - nothing yet, or a regular file: written beside it and renamed into place by commit(), so the
//   path holds the old contents or the complete new ones, never a part; cancel() leaves it as it
//   was;
// - a character device or a FIFO (/dev/stdout, /dev/null, a named pipe): written as a stream,
//   in place; it stays what it is;
// - anything else (a folder, a socket, a block device): refused by open().
// A document among others in a folder (Accepts::RegularFile) is stricter, as a folder of documents
// holds nothing else: only nothing or a regular file, never followed through a link, is accepted;
// a link, a device, a FIFO or a folder under the document's name is refused by open(), naming
// it. Such documents are written beside their names and put in place together by commitAll().
// Messages are for the user, in Portuguese.
class OutputFile {
public:
    enum class Accepts { FileOrStream, RegularFile };
    explicit OutputFile(QString path, Accepts accepts = Accepts::FileOrStream);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False with errorString() when the path cannot be written or is not a kind that can.
    bool open();
    QIODevice& device();
    // All of it written (for a regular file, at least into its buffer), or false with
    // errorString() at the first refusal: a full disk fails here, not at commit().
    bool write(const char* data, qint64 size);
    // Every byte is where it belongs (a regular file renamed into place). False with errorString().
    bool commit();
    // Drops what was written to a regular file; a stream keeps what it got.
    void cancel();

    const QString& path() const { return path_; }
    // Opened as a stream (a character device or a FIFO).
    bool isStream() const { return stream_ != nullptr; }
    QString errorString() const { return error_; }

    // Documents of Accepts::RegularFile, each opened and written: all are written out first and
    // only then renamed into place, so a failure leaves every earlier file as it was. False with
    // *error at the first failure; the files not yet in place are dropped.
    static bool commitAll(const std::vector<OutputFile*>& files, QString* error);

private:
    bool finishStaged();
    bool placeStaged();

    QString path_;
    Accepts accepts_;
    QString error_;
    std::unique_ptr<QSaveFile> save_;
    std::unique_ptr<QFile> stream_;
    std::unique_ptr<QTemporaryFile> staged_;
};

// A path's bytes as the file system holds them, or an empty string with *error when they are not
// in the file system's encoding (UTF-8): read back, such a path would name another file.
QString faithfulPath(const QByteArray& bytes, QString* error);

}  // namespace vorka::files
