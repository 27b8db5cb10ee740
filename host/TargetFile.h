#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>

// Where the host writes a report it was asked for; what is at the path (links followed) decides how:
// - nothing yet, or a regular file: written beside it and put in place by commit(), so the path
//   holds the old contents or the complete new ones, never a part;
// - a character device or a FIFO (/dev/stdout, /dev/null, a named pipe): written as a stream, in
//   place; it stays what it is;
// - anything else (a folder, a socket, a block device): refused by open().
// Messages are for the user, in Portuguese.
class TargetFile {
public:
    explicit TargetFile(QString path) : path_(std::move(path)) {}
    ~TargetFile() { cancel(); }
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    // False with errorString() when the path cannot be written or is not a kind that can.
    bool open();
    // All of it written, or false with errorString() at the first refusal.
    bool write(const char* data, qint64 size);
    // Every byte is where it belongs. False with errorString().
    bool commit();
    // Drops what was written to a regular file; a stream keeps what it got.
    void cancel();

    QString errorString() const { return error_; }

private:
    QString path_;
    QString error_;
    std::unique_ptr<QSaveFile> save_;
    std::unique_ptr<QFile> stream_;
};

// Qt reads the arguments as UTF-8: a path holding another byte would come back as U+FFFD and
// name another file, which the run would then replace. HostError for the first target path of
// these options (--pdf, --xlsx, --wsdl) that is not UTF-8, before anything runs.
void refuseTargetPathsNotInUtf8(int argc, char** argv);
