#pragma once

#include "platform/report/ReportDevice.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace vorka::report {

// A report archive (".raf"): the pages of a preview exactly as they were laid out, kept to be
// shown, printed or written as PDF again later, whatever the data is by then.
//
// The file: "VORKARAF", a version, the paper, the print job's name, the outline (a group's level,
// title, page and place) and every page as the preview keeps it (its recording, compressed), each
// with its length and SHA-256; a SHA-256 of everything before it ends the file.
//
// Each page is unpacked within a size limit and read whole before any of it is played. A page
// recorded as RecordedPage records it is read by its own player, which bounds every count, string,
// size and image (PNG of bounded size) by the bytes there are. Archives written before hold Qt's
// pictures, replayed by Qt's picture player, itself a parser that trusts its input (a count read
// from the file becomes an allocation, a nested block a recursion): such a page is walked record
// by record, only the records those pages hold accepted, each payload parsed here to its exact
// length (counts and strings bounded by the bytes there are, brushes without gradients or
// textures, images only as PNG of bounded size).
struct OutlineEntry {
    int level = 0;
    QString title;
    int page = 0;    // from 1
    double top = 0;  // mm from the paper's top
};

struct ArchiveContents {
    PageSetup page;
    QString jobName;
    std::vector<QByteArray> packedPages;  // as ScreenDevice::packedPage gives them
    std::vector<OutlineEntry> outline;
};

// The archive's bytes.
QByteArray archiveBytes(const ArchiveContents& contents);
// Writes archiveBytes through files::OutputFile: the file appears or is replaced only once complete. False with
// *error (in Portuguese).
bool writeArchive(const QString& path, const ArchiveContents& contents, QString* error);

// Reads and checks a whole archive; false with *error (in Portuguese) naming what is wrong when
// it is damaged, of another version or not an archive at all.
bool readArchive(const QString& path, ArchiveContents* contents, QString* error);
bool readArchive(const QByteArray& bytes, ArchiveContents* contents, QString* error);

// A page's recording is one our pages can hold (see above); false with *why.
bool checkPageRecording(const QByteArray& recording, QString* why);

// A report printed into an archive: its pages laid out as the screen keeps them, with the groups'
// starts, and the file written at end() (a ReportOutputError when it cannot be); abort() writes
// nothing, and an earlier file stays as it was.
class ArchiveDevice : public ScreenDevice {
public:
    explicit ArchiveDevice(QString path) : path_(std::move(path)) {}
    QPainter* begin(const PageSetup& page, const QString& jobName) override;
    void groupStarts(int level, const QString& title, int page, double top) override;
    void end() override;
    void abort() override;

private:
    QString path_;
    QString jobName_;
    std::vector<OutlineEntry> outline_;
};

// A print target's name that asks for an archive: "*.raf".
bool isArchiveName(const QString& fileName);

// Limits of what an archive may hold.
constexpr int maxArchivePages = 200000;
constexpr int maxOutlineEntries = 2000000;
constexpr qint64 maxPageBytes = qint64{64} * 1024 * 1024;  // a page unpacked

}  // namespace vorka::report
