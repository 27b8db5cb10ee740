#pragma once

#include "platform/db/Query.h"
#include "platform/errors/Error.h"
#include "reports/estorno/EstornoLayouts.h"
#include "reports/estorno/EstornoStatements.h"

#include <QImage>
#include <functional>
#include <memory>

#include <QString>

class QIODevice;

namespace vorka::reports::estorno {

// A report chosen without the window: what the window's controls would hold.
struct ExportRequest {
    double codigoEmpresa = 0;
    int ano = 0;  // 0 to 9999; one or two digits follow the two-digit-year rule
    QString mes;  // "00" for every month, "01" to "12"
    Kind kind = Kind::OwnConsumption;
    Detail detail = Detail::Synthetic;
};

// Why an export was refused before or after the statement ran (an error of the database layer
// comes as its own kind of vorka::db::DatabaseError).
class ExportError : public Error {
public:
    enum class Reason { InvalidArgument, NotPermitted, Output, NoData };
    ExportError(Reason reason, const QString& message) : Error(message), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// Checks the request (a clear message for a bad month or year), then that the session's user may
// work with the company and holds the "print" right on the report window, exactly as the window
// would allow; runs the chosen statement on "Data_Base" and writes all its rows as CSV.
void exportCsv(const ExportRequest& request, QIODevice& out);

// Checks the request as exportCsv does, runs the chosen statement and prints its rows with the
// layout the window uses for that kind and detail, as PDF into out; opens no window and no box.
// The page header shows exactly what the window would: the company as its company list writes it
// (" 05 - NAME"), the year, the month's name or "<Todos>". An analytic statement without rows
// fails with the window's information message (Reason::NoData) before anything is written; a
// device that refuses bytes fails with Reason::Output. The PDF's properties: the report's title,
// the database user as author, company, year and month as subject; archival: PDF/A-1b.
void exportPdf(const ExportRequest& request, QIODevice& out, bool archival = false);

// Checks the request as exportPdf does and writes the report as an .xlsx workbook of one sheet,
// laid out as the layout of that kind and detail prints it (see reports/common/LayoutWorkbook.h):
// the title, company, year and month on top, the printed column headings, the month and type
// groups with their rows and totals (sums as formulas holding the printed totals). An analytic
// statement without rows fails as exportPdf does (Reason::NoData) before anything is written; a
// device that refuses bytes, or a report longer than a sheet, fails with Reason::Output.
void exportXlsx(const ExportRequest& request, QIODevice& out);

// The company as the company list writes it: the code with '09' (a blank for the sign and at least
// two digits), " - ", the name. An SQL expression over vorka_fis.empresa.
inline const QString kEmpresaComCodigo = QStringLiteral("to_char(codigo_empresa, '09') || ' - ' || razao_social");

class PreparedReport;

// A prepared report's rows as the workbook exportXlsx writes, the heading from its layouts'
// header texts (the window's own when it prepared the report with its layouts); checks nothing.
// rowWritten, if given, is called after each row (see LayoutWorkbook::rowWritten).
void writeWorkbook(PreparedReport& prepared, QIODevice& out,
                   const std::function<void(int rowsWritten)>& rowWritten = {});

// The page-header texts of a request, as the window's controls would show them.
EstornoHeaderTexts headerTexts(const ExportRequest& request);

struct EstornoReport;

// A request's report ready to print or preview: the session's values of the page header read
// (the user; the logo when the layout has not loaded it yet), then the chosen statement opened on
// "Data_Base" and bound to its layout. The header is read first because the connection serves one
// statement at a time while the rows stream. Checks nothing: callers check the request
// (checkRequest) first. The statement closes when the object goes.
class PreparedReport {
public:
    // The unattended road: layouts of its own, the header texts as the window's controls would
    // show them for the request. unidirectional: rows are read once, front to back, and not kept.
    PreparedReport(const ExportRequest& request, bool unidirectional);
    // The window's road: the window's layouts (each keeps its logo once loaded) with the header
    // texts the window gives them.
    PreparedReport(const ExportRequest& request, EstornoLayouts& layouts, bool unidirectional);
    PreparedReport(const PreparedReport&) = delete;
    PreparedReport& operator=(const PreparedReport&) = delete;
    ~PreparedReport();

    const EstornoReport& chosen() const { return chosen_; }
    EstornoLayouts& layouts() { return layouts_; }
    bool empty() const;  // the statement returned no row
    report::Report& layout() { return layout_; }
    void close();  // the statement, at once

private:
    PreparedReport(const ExportRequest& request, std::unique_ptr<EstornoLayouts> own, EstornoLayouts* layouts,
                   bool unidirectional);

    const EstornoReport& chosen_;
    std::unique_ptr<EstornoLayouts> ownLayouts_;
    EstornoLayouts& layouts_;
    db::Query query_;
    std::unique_ptr<report::DataSource> source_;
    report::Report& layout_;
};

// The window's message when an analytic statement returns no row.
inline const QString kSemDadosParaImpressao = QStringLiteral(
    "Atenção! Não há dados para a Impressão do Relatório para os parâmetros informados!.");

// The request's checks and rights, for any output format (checkCompany included).
void checkRequest(const ExportRequest& request);

// That the session's user may see the company and every other company of its taxpayer group,
// whose documents the statements sum; else Reason::NotPermitted naming the companies refused.
// The window's road and the unattended one both ask it before the statement runs.
void checkCompany(double codigoEmpresa);

// The component name of the report window, under which its rights are granted.
constexpr const char* kReportWindowName = "F_REstornoConsumoProprio";

}  // namespace vorka::reports::estorno
