#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>

namespace vorka::files {

// A file to write a whole output into, decided by what is at the path (symbolic links followed):
// - nothing yet, or a regular file: written beside it and renamed into place by commit(), so the
//   path holds the old contents or the complete new ones, never a part; cancel() leaves it as it
//   was;
// - a character device or a FIFO (/dev/stdout, /dev/null, a named pipe): written as a stream,
//   in place; it stays what it is;
// - anything else (a folder, a socket, a block device): refused by open().
// Messages are for the user, in Portuguese.
class OutputFile {
public:
    explicit OutputFile(QString path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False with errorString() when the path cannot be written or is not a kind that can.
    bool open();
    QIODevice& device();
    // All of it written (for a regular file, at least into its buffer), or false with
    // errorString() at the first refusal: a full disk fails here, not at commit().
    bool write(const char* data, qint64 size);
    bool isStream() const { return stream_ != nullptr; }
    // Every byte is where it belongs (a regular file renamed into place). False with errorString().
    bool commit();
    // Drops what was written to a regular file; a stream keeps what it got.
    void cancel();

    const QString& path() const { return path_; }
    QString errorString() const { return error_; }

private:
    QString path_;
    QString error_;
    std::unique_ptr<QSaveFile> save_;
    std::unique_ptr<QFile> stream_;
};

}  // namespace vorka::files
