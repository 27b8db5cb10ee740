#pragma once

#include "platform/report/RecordedPage.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QIODevice;
class QPdfWriter;
class QPrinter;
class QWidget;

namespace vorka::files {
class OutputFile;
}

namespace vorka::report {

// Paper, orientation and margins of a report, in millimetres.
struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double leftMargin = 6.35;
    double topMargin = 6.35;
    double rightMargin = 6.35;
    double bottomMargin = 6.35;

    QSizeF paperSizeMm() const;  // width and height as the page is turned
};

// What a PDF of a report says of itself: its document properties.
struct PdfProperties {
    QString title;  // empty: the run's job name
    QString author;
    QString subject;
    QString creator = QStringLiteral("Vorka - Sistemas Corporativos");
};

// Where pages go. The report draws every page with the painter of begin(), in the device's own
// units with (0, 0) at the paper's top-left corner, and ends a page with newPage() or end().
class ReportDevice {
public:
    virtual ~ReportDevice() = default;
    // nullptr when the user called the output off (a print dialog cancelled): nothing is printed.
    virtual QPainter* begin(const PageSetup& page, const QString& jobName) = 0;
    virtual void newPage() = 0;
    virtual void end() = 0;
    // The run failed: drop what was made.
    virtual void abort() { end(); }
    // A group starts (called in reading order, outer groups first): `level` 0 for the outermost
    // group, its title as its header prints it (the break value when the header prints nothing),
    // the page it starts on (from 1) and where its header begins, in mm from the paper's top.
    // Outlines are made of these: the PDF's bookmarks, the preview's outline.
    virtual void groupStarts(int level, const QString& title, int page, double top) {
        (void)level, (void)title, (void)page, (void)top;
    }
    // What a PDF made of the run says of itself (before begin()); other outputs ignore it.
    virtual void describe(const PdfProperties& properties) { (void)properties; }
};

// A bookmark of a PDF: where a group starts (see groupStarts above).
struct PdfBookmark {
    int level = 0;
    QString title;
    int page = 1;      // from 1
    double top = 0.0;  // mm from the paper's top
};

// A PDF written page by page: into a file (see files::OutputFile: a regular file appears or is
// replaced only when the run succeeds; a character device or a FIFO is written as a stream; any
// other kind of target is refused before the first page), or into a device of the caller's.
// When the run ends, an incremental update follows Qt's PDF with the groups as bookmarks, the
// properties and the fonts named as the subsets they are, made from the objects it reads back:
// a regular file's own bytes before it is renamed, or, for a stream, a copy kept in a file without
// a name. The first write refused stops the run at the next page with a ReportOutputError.
class PdfDevice : public ReportDevice {
public:
    explicit PdfDevice(QString fileName);
    explicit PdfDevice(QIODevice& output);
    ~PdfDevice() override;

    QPainter* begin(const PageSetup& page, const QString& jobName) override;
    void newPage() override;
    void end() override;
    void abort() override;
    void groupStarts(int level, const QString& title, int page, double top) override;
    void describe(const PdfProperties& properties) override { properties_ = properties; }

    // PDF/A-1b, for keeping: an output intent, XMP metadata as the properties say, every font
    // embedded, no encryption. Before begin().
    void setArchival(bool archival) { archival_ = archival; }

    const QString& fileName() const { return fileName_; }

private:
    class WatchedOutput;
    void checkWrites();
    void openDraft();
    int openWritten();
    bool writeTarget(const char* data, qint64 size);
    QString targetFailure() const;
    void drop();

    QString fileName_;
    QIODevice* output_ = nullptr;
    PdfProperties properties_;
    bool archival_ = false;
    std::vector<PdfBookmark> bookmarks_;
    int draft_ = -1;
    std::unique_ptr<files::OutputFile> file_;
    std::unique_ptr<WatchedOutput> watched_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
};

// The printer, chosen in the system print dialog (printing to a PDF file allowed), or a printer
// set up by the caller without the dialog. Printing to a PDF file goes through a PdfDevice, so
// the file appears or is replaced only when every page is in it; abort() leaves an earlier file
// as it was and asks a printer to drop the job.
class PrinterDevice : public ReportDevice {
public:
    explicit PrinterDevice(QWidget* dialogParent = nullptr);
    explicit PrinterDevice(QPrinter& preparedPrinter);
    ~PrinterDevice() override;

    QPainter* begin(const PageSetup& page, const QString& jobName) override;
    void newPage() override;
    void end() override;
    void abort() override;
    void groupStarts(int level, const QString& title, int page, double top) override;
    void describe(const PdfProperties& properties) override { properties_ = properties; }

    // The file the dialog proposes for printing to a file: "Report.pdf" in the documents folder.
    // A file named "*.raf" ("ReportArchive.raf" in the documents folder, archiveFileName()) is
    // written as a report archive instead (see ReportArchive.h).
    static QString defaultFileName();
    static QString archiveFileName();

    // For pages already laid out (a preview's): the dialog offers every page, a range or the
    // current page; after begin(), firstPage() and lastPage() give the pages chosen, from 1.
    void offerPages(int pageCount, int currentPage);
    int firstPage() const { return firstPage_; }
    int lastPage() const { return lastPage_; }

private:
    void choosePages();
    QString targetName() const;

    QWidget* dialogParent_ = nullptr;
    int pageCount_ = 0;
    int currentPage_ = 0;
    int firstPage_ = 0;
    int lastPage_ = 0;
    std::unique_ptr<QPrinter> ownPrinter_;
    QPrinter* printer_ = nullptr;
    bool showDialog_ = true;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PdfDevice> pdf_;  // printing to a PDF file
    PdfProperties properties_;
    std::unique_ptr<ReportDevice> archive_;  // printing to a file named "*.raf": a report archive
};

// Passes every call on to another device and tells, as each page is finished, how many are: a
// caller shows its progress and may stop the run (what onPageFinished throws ends it, and the
// run then aborts the device below).
class PageCountingDevice : public ReportDevice {
public:
    PageCountingDevice(ReportDevice& target, std::function<void(int finishedPages)> onPageFinished)
        : target_(target), onPageFinished_(std::move(onPageFinished)) {}

    QPainter* begin(const PageSetup& page, const QString& jobName) override { return target_.begin(page, jobName); }
    void newPage() override {
        onPageFinished_(++finished_);
        target_.newPage();
    }
    void end() override { target_.end(); }
    void abort() override { target_.abort(); }
    void groupStarts(int level, const QString& title, int page, double top) override {
        target_.groupStarts(level, title, page, top);
    }
    void describe(const PdfProperties& properties) override { target_.describe(properties); }

private:
    ReportDevice& target_;
    std::function<void(int)> onPageFinished_;
    int finished_ = 0;
};

// The screen: every page kept recorded (see RecordedPage) for a page viewer. A long report keeps
// thousands of pages, so each is kept compressed (a few times smaller than its recording) once the
// page after it is finished; the newest stays as recorded, so that a viewer shows it at once.
class ScreenDevice : public ReportDevice {
public:
    ScreenDevice();
    ~ScreenDevice() override;

    QPainter* begin(const PageSetup& page, const QString& jobName) override;
    void newPage() override;
    void end() override;

    // The pages finished so far.
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // A finished page, to play (a page shares its data: the copy is cheap).
    RecordedPage page(int index) const;
    QSizeF pageSizeMm() const { return pageSetup_.paperSizeMm(); }
    // The paper of the pages kept.
    const PageSetup& pageSetup() const { return pageSetup_; }
    // The resolution pages are recorded in: a viewer scales a page by (its dots per inch) /
    // (the page's RecordedPage::resolution()).
    static int resolution();
    void clear();

    // A finished page as kept, compressed (qCompress of its recording): for a report archive.
    QByteArray packedPage(int index) const;
    // Keeps pages packed as packedPage() gives them (checked by the caller) in place of any kept.
    void loadPackedPages(const PageSetup& page, std::vector<QByteArray> packed);

    // Called with the number of finished pages each time a page is finished, while the run goes
    // on: a viewer shows page 1 at once. What it throws stops the run; finished pages stay.
    std::function<void(int finishedPages)> onPageFinished;

private:
    struct Page {
        RecordedPage recorded;  // until packed
        QByteArray packed;
    };
    void startPage();
    void finishPage();

    std::vector<Page> pages_;
    std::unique_ptr<PageRecorder> recorder_;
    std::unique_ptr<QPainter> painter_;
    PageSetup pageSetup_;
    // The packed page played last, unpacked: a viewer plays the page shown at every repaint.
    mutable int unpackedIndex_ = -1;
    mutable RecordedPage unpacked_;
    std::shared_ptr<PageFonts> fonts_ = std::make_shared<PageFonts>();
};

}  // namespace vorka::report
