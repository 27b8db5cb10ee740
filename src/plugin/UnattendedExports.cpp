// Exports that run a report without the window: CSV for checking figures, PDF as the report
// prints, an .xlsx workbook laid out as it prints.
#include "vorka_estornos.h"

#include "plugin/ExportGuard.h"
#include "plugin/ExportStatus.h"
#include "plugin/LibraryLifecycle.h"
#include "reports/estorno/EstornoReports.h"
#include "reports/estorno/ReportExport.h"

#include <QIODevice>
#include <QString>

namespace {

using vorka::reports::estorno::ExportError;
using vorka::reports::estorno::ExportRequest;

// Hands every byte written to the caller's function.
class CallbackDevice : public QIODevice {
public:
    // Opens itself, so the exporters receive a device that is ready for writing. The function and
    // its context are kept as given and must stay usable for as long as the device exists.
    CallbackDevice(vorka_write_fn sink, void* context) : write_(sink), context_(context) { open(QIODevice::WriteOnly); }

protected:
    // The device is write-only; -1 is how a QIODevice says that nothing can be read.
    qint64 readData(char* /*data*/, qint64 /*maxSize*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // Zero from the caller's function means that it took the whole block, so the full size is
        // reported and there are no partial writes. Any other value becomes -1, the QIODevice sign
        // of a failed write, with a text for errorString().
        if (write_(context_, data, static_cast<unsigned long>(size)) != 0) {
            setErrorString(QStringLiteral("o destino recusou os dados"));
            return -1;
        }
        return size;
    }

private:
    vorka_write_fn write_;
    void* context_;
};

// A null argument becomes a null QString, so the checks in runExport can treat it like any other
// text instead of reading through the pointer.
QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

// The export's steps; what fails throws, and the caller's code comes from what was thrown.
void runExport(double company, int year, const char* month, const char* kind, const char* detail, const char* format,
               unsigned int options, vorka_write_fn write, void* context) {
    // The kind, detail, format, options and destination are checked before the data module is
    // asked for and before any output is produced. A bad one is therefore reported as
    // InvalidArgument even when the library did not load, and the caller's function has received
    // nothing by then. The company, year and month are passed on as they are.
    ExportRequest request;
    request.codigoEmpresa = company;
    request.ano = year;
    request.mes = text(month);
    if (!vorka::reports::estorno::parseKind(text(kind), &request.kind)) {
        throw ExportError(ExportError::Reason::InvalidArgument,
                          QStringLiteral("Tipo de relatório inválido: \"%1\" (own-consumption ou benefited).")
                              .arg(text(kind)));
    }
    if (!vorka::reports::estorno::parseDetail(text(detail), &request.detail)) {
        throw ExportError(ExportError::Reason::InvalidArgument,
                          QStringLiteral("Opção de relatório inválida: \"%1\" (synthetic ou analytic).")
                              .arg(text(detail)));
    }
    const QString formatName = text(format);
    if (formatName != QLatin1String("pdf") && formatName != QLatin1String("csv") &&
        formatName != QLatin1String("xlsx")) {
        throw ExportError(ExportError::Reason::InvalidArgument,
                          QStringLiteral("Formato de exportação inválido: \"%1\" (csv, pdf ou xlsx).").arg(formatName));
    }
    // Clearing the one known bit must leave zero; any other bit is refused rather than ignored, so
    // a caller learns that the option does not exist. With options 0 the test passes and archival
    // is false.
    if ((options & ~VORKA_EXPORT_PDF_A1B) != 0) {
        throw ExportError(ExportError::Reason::InvalidArgument,
                          QStringLiteral("Opções de exportação inválidas: %1.").arg(options));
    }
    const bool archival = (options & VORKA_EXPORT_PDF_A1B) != 0;
    if (archival && formatName != QLatin1String("pdf")) {
        throw ExportError(ExportError::Reason::InvalidArgument,
                          QStringLiteral("PDF/A é uma opção só do formato pdf, não de \"%1\".").arg(formatName));
    }
    if (!write) throw ExportError(ExportError::Reason::InvalidArgument, QStringLiteral("Sem destino para a saída."));
    vorka::plugin::dataModule();  // fails when the library did not load properly or LibExit ran
    CallbackDevice out(write, context);
    if (formatName == QLatin1String("pdf")) {
        vorka::reports::estorno::exportPdf(request, out, archival);
    } else if (formatName == QLatin1String("xlsx")) {
        vorka::reports::estorno::exportXlsx(request, out);
    } else {
        vorka::reports::estorno::exportCsv(request, out);
    }
}

}  // namespace

VORKA_EXPORT int vorka_export_report_options(double company, int year, const char* month, const char* kind,
                                             const char* detail, const char* format, unsigned int options,
                                             vorka_write_fn write, void* context) {
    int status = VORKA_EXPORT_FAILED;  // also for a throw of no std::exception
    // The inner catch turns the exception into the caller's status code, then throws it again so
    // that guarded() sees the same error. The result of guarded() is not needed, because status
    // already tells success from failure.
    vorka::plugin::guarded([&] {
        try {
            runExport(company, year, month, kind, detail, format, options, write, context);
            // Reached after runExport has returned, so output that breaks off halfway is not
            // reported as a success.
            status = VORKA_EXPORT_OK;
        } catch (const std::exception& error) {
            status = vorka::plugin::exportStatus(error);
            throw;
        }
    });
    return status;
}

VORKA_EXPORT int vorka_export_report(double company, int year, const char* month, const char* kind, const char* detail,
                                     const char* format, vorka_write_fn write, void* context) {
    // The call without options is the same export with no option bit set, so both entry points
    // share their checks and status codes.
    return vorka_export_report_options(company, year, month, kind, detail, format, 0, write, context);
}

VORKA_EXPORT const char* vorka_report_list(void) {
    // One line for each report: kind, detail, file name and title, separated by tabs and ended by
    // a newline. The text is built on the first call and kept in a static, so later calls return
    // the same pointer and the caller must not free it.
    static const QByteArray list = [] {
        QByteArray lines;
        for (const vorka::reports::estorno::EstornoReport& report : vorka::reports::estorno::estornoReports()) {
            lines += QByteArray(report.kindName) + '\t' + report.detailName + '\t' + report.fileName + '\t' +
                     report.title.trimmed().toUtf8() + '\n';
        }
        return lines;
    }();
    return list.constData();
}
