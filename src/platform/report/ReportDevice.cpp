#include "platform/report/ReportDevice.h"

#include "platform/files/DocumentsFolder.h"
#include "platform/files/OutputFile.h"
#include "platform/report/PdfFinishing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportArchive.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace vorka::report {

QSizeF PageSetup::paperSizeMm() const {
    const QSizeF size = QPageSize(paper).size(QPageSize::Millimeter);
    // The page size is defined upright, so landscape swaps the sides: A4 is 210 x 297 mm in
    // portrait and 297 x 210 in landscape.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

// Passes the PDF's bytes on (and into the draft, for a target that cannot be read back) and
// remembers the first refusal: the PDF writer does not look at what a write returns.
class PdfDevice::WatchedOutput : public QIODevice {
public:
    WatchedOutput(QIODevice& target, files::OutputFile* file, int draft) : target_(target), file_(file), draft_(draft) {
        open(QIODevice::WriteOnly);
    }
    bool failed() const { return failed_; }
    const QString& failure() const { return failure_; }
    // What waits for the draft goes into it.
    bool flushDraft() {
        size_t done = 0;
        while (!failed_ && done < pending_.size()) {
            const ssize_t written = ::write(draft_, pending_.data() + done, pending_.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                fail(QStringLiteral("Não foi possível gravar o arquivo temporário do PDF: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC))));
            } else {
                done += static_cast<size_t>(written);
            }
        }
        pending_.clear();
        return !failed_;
    }

protected:
    qint64 readData(char* /*data*/, qint64 /*maxSize*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failed_) return -1;
        const bool written = file_ ? file_->write(data, size) : target_.write(data, size) == size;
        if (!written) {
            fail(file_ ? file_->errorString()
                       : QStringLiteral("Não foi possível gravar o PDF: %1").arg(target_.errorString()));
            return -1;
        }
        if (draft_ >= 0) {
            pending_.append(data, static_cast<size_t>(size));
            if (pending_.size() >= (1 << 16) && !flushDraft()) return -1;
        }
        return size;
    }

private:
    void fail(const QString& why) {
        failed_ = true;
        failure_ = why;
    }

    QIODevice& target_;
    files::OutputFile* file_;
    int draft_;
    std::string pending_;
    bool failed_ = false;
    QString failure_;
};

PdfDevice::PdfDevice(QString fileName) : fileName_(std::move(fileName)) {}
// Only the address is kept, so the caller's device must outlive the run. fileName_ stays empty.
PdfDevice::PdfDevice(QIODevice& output) : output_(&output) {}

PdfDevice::~PdfDevice() { drop(); }

void PdfDevice::drop() {
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    writer_.reset();
    watched_.reset();
    if (draft_ >= 0) ::close(draft_);
    draft_ = -1;
    if (file_) file_->cancel();
    file_.reset();
}

// A stream cannot be read back: what it gets goes also into a file without a name, so that
// nothing is left of it however the run ends.
void PdfDevice::openDraft() {
    draft_ = ::open(QFile::encodeName(QDir::tempPath()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (draft_ < 0) {
        throw ReportOutputError(QStringLiteral("Não foi possível criar o arquivo temporário do PDF: %1")
                                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
}

// What was written, to read back: the draft, or a regular file's own bytes before it is renamed.
int PdfDevice::openWritten() {
    if (draft_ >= 0) return ::dup(draft_);
    auto* staged = dynamic_cast<QFileDevice*>(&file_->device());
    if (!staged || !staged->flush()) return -1;
    return ::open(QStringLiteral("/proc/self/fd/%1").arg(staged->handle()).toLatin1().constData(),
                  O_RDONLY | O_CLOEXEC);
}

bool PdfDevice::writeTarget(const char* data, qint64 size) {
    return file_ ? file_->write(data, size) : output_->write(data, size) == size;
}

QString PdfDevice::targetFailure() const {
    return file_ ? file_->errorString()
                 : QStringLiteral("Não foi possível gravar o PDF: %1").arg(output_->errorString());
}

QPainter* PdfDevice::begin(const PageSetup& page, const QString& jobName) {
    bookmarks_.clear();
    QIODevice* target = output_;
    if (!target) {
        file_ = std::make_unique<files::OutputFile>(fileName_);
        if (!file_->open()) {
            const QString reason = file_->errorString();
            file_.reset();
            throw ReportOutputError(reason);
        }
        target = &file_->device();
    }
    if (properties_.title.isEmpty()) properties_.title = jobName;
    if (!file_ || file_->isStream()) {
        try {
            openDraft();
        } catch (...) {
            drop();
            throw;
        }
    }
    watched_ = std::make_unique<WatchedOutput>(*target, file_.get(), draft_);
    writer_ = std::make_unique<QPdfWriter>(watched_.get());
    if (archival_) writer_->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer_->setPageSize(QPageSize(page.paper));
    writer_->setPageOrientation(page.orientation);
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer_->setResolution(1200);
    writer_->setTitle(properties_.title);
    writer_->setCreator(properties_.creator);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        drop();
        throw ReportError(QStringLiteral("Não foi possível gravar o PDF \"%1\".").arg(fileName_));
    }
    checkWrites();
    return painter_.get();
}

void PdfDevice::checkWrites() {
    if (watched_ && watched_->failed()) throw ReportOutputError(watched_->failure());
}

// The finished page goes out here: a refused write stops the run now, not after the last page.
void PdfDevice::newPage() {
    writer_->newPage();
    checkWrites();
}

void PdfDevice::groupStarts(int level, const QString& title, int page, double top) {
    bookmarks_.push_back({level, title, page, top});
}

// Qt's PDF is complete in the target; the bookmarks, properties and subset names follow it as an
// incremental update, made from the objects read back.
void PdfDevice::end() {
    try {
        if (painter_ && painter_->isActive()) painter_->end();
        painter_.reset();
        writer_.reset();
        if (watched_) watched_->flushDraft();
        checkWrites();
        watched_.reset();
        if (file_ || draft_ >= 0 || output_) {
            const int written = openWritten();
            if (written < 0) {
                throw ReportOutputError(QStringLiteral("Não foi possível ler o PDF gravado: %1")
                                            .arg(QString::fromLocal8Bit(std::strerror(errno))));
            }
            struct Closer {
                int fd;
                ~Closer() { ::close(fd); }
            } closer{written};
            try {
                appendPdfUpdate(written, properties_, archival_, bookmarks_,
                                [this](const char* data, qint64 size) { return writeTarget(data, size); });
            } catch (const PdfOutputRefused&) {
                throw ReportOutputError(targetFailure());
            }
        }
        if (draft_ >= 0) ::close(draft_);
        draft_ = -1;
        if (file_) {
            const bool committed = file_->commit();
            const QString reason = file_->errorString();
            file_.reset();
            if (!committed) throw ReportOutputError(reason);
        }
    } catch (...) {
        drop();
        throw;
    }
}

void PdfDevice::abort() { drop(); }

PrinterDevice::PrinterDevice(QWidget* dialogParent)
    : dialogParent_(dialogParent),
      ownPrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      printer_(ownPrinter_.get()) {}

// The printer is not owned and must outlive this device. begin() still overwrites its document
// name, full-page mode, paper and orientation.
PrinterDevice::PrinterDevice(QPrinter& preparedPrinter) : printer_(&preparedPrinter), showDialog_(false) {}

PrinterDevice::~PrinterDevice() {
    if (painter_ && painter_->isActive()) painter_->end();
}

QString PrinterDevice::defaultFileName() { return files::documentsFile(QStringLiteral("Report.pdf")); }
QString PrinterDevice::archiveFileName() { return files::documentsFile(QStringLiteral("ReportArchive.raf")); }

QPainter* PrinterDevice::begin(const PageSetup& page, const QString& jobName) {
    printer_->setDocName(jobName);
    printer_->setFullPage(true);
    printer_->setPageSize(QPageSize(page.paper));
    printer_->setPageOrientation(page.orientation);
    if (showDialog_) {
        // With no printer installed, a PDF file is the one way out; the dialog proposes it.
        if (QPrinterInfo::availablePrinters().isEmpty()) printer_->setOutputFileName(defaultFileName());
        QPrintDialog dialog(printer_, dialogParent_);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (pageCount_ > 0) {
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
            dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
            dialog.setMinMax(1, pageCount_);
            dialog.setFromTo(1, pageCount_);
        }
        dialog.setWindowTitle(jobName);
        if (dialog.exec() != QDialog::Accepted) return nullptr;
    }
    choosePages();
    if (printer_->outputFormat() == QPrinter::PdfFormat && isArchiveName(printer_->outputFileName())) {
        archive_ = std::make_unique<ArchiveDevice>(printer_->outputFileName());
        return archive_->begin(page, jobName);
    }
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        // The printer would write the file in place: a run cut short would leave half a file.
        PageSetup chosen = page;
        const QPageLayout layout = printer_->pageLayout();
        if (layout.pageSize().id() != QPageSize::Custom) chosen.paper = layout.pageSize().id();
        chosen.orientation = layout.orientation();
        pdf_ = std::make_unique<PdfDevice>(printer_->outputFileName());
        pdf_->describe(properties_);
        QPainter* painter = pdf_->begin(chosen, jobName);
        return painter;
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_)) {
        painter_.reset();
        throw ReportError(QStringLiteral("Não foi possível imprimir em \"%1\".").arg(targetName()));
    }
    return painter_.get();
}

// Call before begin(). offerPages(5, 9) makes 5 the current page; offerPages(0, 3) makes it 1 and
// leaves the page choice out of the dialog.
void PrinterDevice::offerPages(int pageCount, int currentPage) {
    pageCount_ = std::max(pageCount, 0);
    currentPage_ = std::clamp(currentPage, 1, std::max(pageCount_, 1));
}

void PrinterDevice::choosePages() {
    firstPage_ = 1;
    lastPage_ = pageCount_;
    if (pageCount_ == 0) return;
    switch (printer_->printRange()) {
    case QPrinter::CurrentPage: firstPage_ = lastPage_ = currentPage_; break;
    case QPrinter::PageRange:
        // A range reaching past the report keeps the pages there are.
        if (printer_->fromPage() > 0) firstPage_ = std::clamp(printer_->fromPage(), 1, pageCount_);
        if (printer_->toPage() > 0) lastPage_ = std::clamp(printer_->toPage(), firstPage_, pageCount_);
        break;
    default: break;
    }
}

// A printer that refuses a page or the end of the job (its spool file cannot be written, the
// print system refused it) fails the print, as a refused PDF write does.
QString PrinterDevice::targetName() const {
    return printer_->outputFileName().isEmpty() ? printer_->printerName() : printer_->outputFileName();
}

void PrinterDevice::newPage() {
    if (archive_) {
        archive_->newPage();
        return;
    }
    if (pdf_) {
        pdf_->newPage();
        return;
    }
    if (!printer_->newPage()) {
        throw ReportOutputError(
            QStringLiteral("Não foi possível imprimir em \"%1\": a impressora recusou a página.").arg(targetName()));
    }
}

void PrinterDevice::groupStarts(int level, const QString& title, int page, double top) {
    if (archive_) archive_->groupStarts(level, title, page, top);
    if (pdf_) pdf_->groupStarts(level, title, page, top);
}

void PrinterDevice::end() {
    if (archive_) {
        const std::unique_ptr<ReportDevice> archive = std::move(archive_);
        archive->end();
        return;
    }
    if (pdf_) {
        const std::unique_ptr<PdfDevice> pdf = std::move(pdf_);
        pdf->end();
        return;
    }
    const bool ended = !painter_ || !painter_->isActive() || painter_->end();
    painter_.reset();
    if (!ended) {
        throw ReportOutputError(QStringLiteral("Não foi possível imprimir em \"%1\": a impressora não concluiu o "
                                               "trabalho.")
                                    .arg(targetName()));
    }
}

void PrinterDevice::abort() {
    if (archive_) {
        archive_->abort();
        archive_.reset();
        return;
    }
    if (pdf_) {
        pdf_->abort();
        pdf_.reset();
        return;
    }
    // The pages sent so far are dropped from the job, where the printer still can.
    if (painter_ && painter_->isActive()) {
        printer_->abort();
        painter_->end();
    }
    painter_.reset();
}

ScreenDevice::ScreenDevice() = default;
ScreenDevice::~ScreenDevice() {
    if (painter_ && painter_->isActive()) painter_->end();
}

int ScreenDevice::resolution() {
    // The resolution of Qt's pictures, which the pages recorded before were.
    return QPicture().logicalDpiX();
}

void ScreenDevice::clear() {
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    recorder_.reset();
    pages_.clear();
    unpackedIndex_ = -1;
    unpacked_ = RecordedPage();
}

QPainter* ScreenDevice::begin(const PageSetup& page, const QString&) {
    clear();
    pageSetup_ = page;
    const double dotsPerMm = resolution() / 25.4;
    const QSizeF paper = pageSetup_.paperSizeMm();
    recorder_ = std::make_unique<PageRecorder>(resolution(), QSize(qRound(paper.width() * dotsPerMm),
                                                                   qRound(paper.height() * dotsPerMm)));
    painter_ = std::make_unique<QPainter>();
    startPage();
    return painter_.get();
}

void ScreenDevice::startPage() {
    recorder_->clear();
    painter_->begin(recorder_.get());
}

void ScreenDevice::finishPage() {
    painter_->end();
    // The page before this one is packed now: its recording compresses well (the same fonts and
    // pens over and over).
    if (!pages_.empty() && pages_.back().packed.isEmpty()) {
        Page& before = pages_.back();
        // qCompress leaves room for the worst case: the page keeps a copy of the size it packed to,
        // and the room goes back whole (cut down in place, it would leave holes a page's recording
        // no longer fits in).
        const QByteArray packed = qCompress(before.recorded.recording(), 1);
        before.packed = QByteArray(packed.constData(), packed.size());
        if (!before.packed.isEmpty()) before.recorded = RecordedPage();
    }
    pages_.push_back({RecordedPage(recorder_->recorded()), {}});
}

RecordedPage ScreenDevice::page(int index) const {
    const Page& stored = pages_.at(static_cast<size_t>(index));
    if (stored.packed.isEmpty()) return stored.recorded;
    if (unpackedIndex_ != index) {
        unpacked_ = RecordedPage(qUncompress(stored.packed));
        unpackedIndex_ = index;
    }
    return unpacked_;
}

QByteArray ScreenDevice::packedPage(int index) const {
    const Page& stored = pages_.at(static_cast<size_t>(index));
    if (!stored.packed.isEmpty()) return stored.packed;
    return qCompress(stored.recorded.recording(), 1);
}

void ScreenDevice::loadPackedPages(const PageSetup& page, std::vector<QByteArray> packed) {
    clear();
    pageSetup_ = page;
    pages_.reserve(packed.size());
    for (QByteArray& data : packed) pages_.push_back({RecordedPage(), std::move(data)});
}

void ScreenDevice::newPage() {
    finishPage();
    if (onPageFinished) onPageFinished(pageCount());
    startPage();
}

void ScreenDevice::end() {
    const bool finished = painter_ && painter_->isActive();
    if (finished) finishPage();
    painter_.reset();
    if (finished && onPageFinished) onPageFinished(pageCount());
}

}  // namespace vorka::report
