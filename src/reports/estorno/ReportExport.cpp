/*
 * Turns one ExportRequest into a PDF, a workbook or CSV text on a device the caller supplies. The
 * three export functions start with checkRequest; the PDF and workbook ones then build a
 * PreparedReport, which reads the header values, opens the statement and binds its rows to a
 * layout, while CSV goes straight from the statement to writeCsv. Header values are queried before
 * the rows open, and the hooks installed on the layouts only hand back what was read. Failures of
 * the output device reach the caller as ExportError, whereas database errors keep their own type.
 */
#include "reports/estorno/ReportExport.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/text/SafeText.h"
#include "reports/common/LayoutWorkbook.h"
#include "reports/common/QueryDataSource.h"
#include "reports/estorno/CsvWriter.h"
#include "reports/estorno/EstornoReports.h"
#include "session/CompanyCode.h"
#include "session/SessionQueries.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <memory>

namespace vorka::reports::estorno {

namespace {

// Asks the database for the session user's right to one company. No row counts as a refusal, and
// so does any value other than 1.
bool mayUseCompany(double codigoEmpresa) {
    vorka::db::Query query;
    query.setSql({QStringLiteral("select vorka.permissao_empresa(:CODIGO_EMPRESA) as permitido")});
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setDouble(codigoEmpresa);
    query.open();
    return !query.eof() && query.fieldByName(QStringLiteral("PERMITIDO")).asFloat() == 1;
}

// The other companies of the chosen one's taxpayer group that the user may not see, in order.
QStringList refusedOfGroup(double codigoEmpresa) {
    vorka::db::Query query;
    // kTaxpayerGroup is pasted in as the body of the CTE, so it has to be a select that yields a
    // codigo_empresa column. The chosen company is left out because checkCompany has already
    // tested it through mayUseCompany.
    query.setSql({QStringLiteral("with grupo as (%1)").arg(QString::fromUtf8(kTaxpayerGroup)),
                  QStringLiteral("select codigo_empresa from grupo"),
                  QStringLiteral("where codigo_empresa <> :CODIGO_EMPRESA"),
                  QStringLiteral("  and vorka.permissao_empresa(codigo_empresa) <> 1"),
                  QStringLiteral("order by codigo_empresa")});
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setDouble(codigoEmpresa);
    query.open();
    QStringList refused;
    for (; !query.eof(); query.next()) refused << query.field(0).asString();
    return refused;
}

// Joins items the Portuguese way for a message: "3" alone stays "3", and "3", "5", "8" become "3,
// 5 e 8". An empty list gives an empty string.
QString listed(const QStringList& items) {
    if (items.size() < 2) return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

// Runs a query with one named parameter and returns the first column of its first row, or an empty
// string when there is no row.
QString firstValue(const QStringList& sql, const char* name, const QVariant& value) {
    vorka::db::Query query;
    query.setSql(sql);
    // The variant's type decides the binding: the month key arrives as a QString and is bound as
    // text, the company code as a double and is bound as a number.
    if (value.typeId() == QMetaType::QString) {
        query.paramByName(QString::fromLatin1(name)).setText(value.toString());
    } else {
        query.paramByName(QString::fromLatin1(name)).setDouble(value.toDouble());
    }
    query.open();
    return query.eof() ? QString() : query.field(0).asString();
}

}  // namespace

// Looks up company and month with a query each, so call it before a statement starts streaming on
// the same connection. A company code that matches no row leaves empresa empty.
EstornoHeaderTexts headerTexts(const ExportRequest& request) {
    EstornoHeaderTexts texts;
    texts.empresa = firstValue({QStringLiteral("select ") + kEmpresaComCodigo,
                                QStringLiteral("from vorka_fis.empresa where codigo_empresa = :CODIGO_EMPRESA")},
                               "CODIGO_EMPRESA", request.codigoEmpresa);
    texts.ano = QString::number(request.ano);
    // "00" must not reach the query below, since make_date has no month 0.
    if (request.mes == QStringLiteral("00")) {
        texts.mes = QStringLiteral("<Todos>");
    } else {
        // The key is cast in the SQL: "03" becomes make_date(2000, 3, 1), where year and day
        // merely complete the date.
        texts.mes = firstValue({QStringLiteral("select vorka.mes_extenso(make_date(2000, cast(:MES as integer), 1))")},
                               "MES", request.mes);
    }
    return texts;
}

namespace {
// The subject a PDF and a workbook give the report: company, year and month.
QString documentSubject(const EstornoHeaderTexts& texts) {
    return QStringLiteral("%1, %2, %3").arg(texts.empresa.trimmed(), texts.ano, texts.mes.trimmed());
}

std::unique_ptr<EstornoLayouts> layoutsWithHeaderOf(const ExportRequest& request) {
    auto layouts = std::make_unique<EstornoLayouts>();
    // The capture runs headerTexts(request) here, once; later calls of the hook return the stored
    // texts without touching the database.
    layouts->headerTexts = [texts = headerTexts(request)] { return texts; };
    return layouts;
}
}  // namespace

PreparedReport::PreparedReport(const ExportRequest& request, bool unidirectional)
    : PreparedReport(request, layoutsWithHeaderOf(request), nullptr, unidirectional) {}

// Only a reference to the caller's layouts is kept, so they must outlive this object. Their
// usuario and logotipo hooks are replaced and stay replaced afterwards.
PreparedReport::PreparedReport(const ExportRequest& request, EstornoLayouts& layouts, bool unidirectional)
    : PreparedReport(request, nullptr, &layouts, unidirectional) {}

// Exactly one of own and layouts is expected to be set. Members are initialised in the order the
// class declares them: layouts_ reads ownLayouts_, and layout_ reads chosen_ and layouts_, so
// reordering the declarations would break this. On destruction source_ goes before the query_ it
// was built on.
PreparedReport::PreparedReport(const ExportRequest& request, std::unique_ptr<EstornoLayouts> own,
                               EstornoLayouts* layouts, bool unidirectional)
    : chosen_(estornoReport(request.kind, request.detail)),
      ownLayouts_(std::move(own)),
      layouts_(layouts ? *layouts : *ownLayouts_),
      layout_(layouts_.*chosen_.layout) {
    // What the layout's hook asks the session is asked now, before the rows occupy the connection.
    const QString usuario = vorka::UsuarioAtual();
    layouts_.usuario = [usuario] { return usuario; };
    layout_.document.title = chosen_.title.trimmed();
    layout_.document.author = usuario;
    layout_.document.subject = layouts_.headerTexts ? documentSubject(layouts_.headerTexts()) : QString();
    std::shared_ptr<QImage> logo;
    if (layouts_.needsLogo(layout_)) logo = vorka::LogotipoEmpresa();
    // Each call gives the receiver a new image of its own, or null when no logo was read. The
    // shared_ptr keeps the lambda copyable, which a captured unique_ptr would not.
    layouts_.logotipo = [logo] { return logo ? std::make_unique<QImage>(*logo) : std::unique_ptr<QImage>(); };
    query_.setUnidirectional(unidirectional);
    query_.setKeepPrepared(true);
    prepareStatement(query_, request.kind, request.detail,
                     Parameters{request.codigoEmpresa, static_cast<double>(request.ano), request.mes});
    query_.open();
    source_ = std::make_unique<reports::QueryDataSource>(query_);
    // Binding comes last because it needs the data source, which in turn stands on the opened
    // query.
    layouts_.bind(layout_, *source_);
}

PreparedReport::~PreparedReport() = default;

// Ask this before anything reads the rows: eof() also holds once the cursor has passed the last
// one.
bool PreparedReport::empty() const { return query_.eof(); }

void PreparedReport::close() { query_.close(); }

void exportPdf(const ExportRequest& request, QIODevice& out, bool archival) {
    checkRequest(request);
    PreparedReport prepared(request, true);
    // Only an analytic report stops for lack of rows; a synthetic one without rows is still
    // printed.
    if (prepared.empty() && prepared.chosen().analytic) {
        prepared.close();
        throw ExportError(ExportError::Reason::NoData, kSemDadosParaImpressao);
    }
    // The first write out refuses stops the run at the next page.
    report::PdfDevice device(out);
    device.setArchival(archival);
    try {
        prepared.layout().print(device);
    } catch (const report::ReportOutputError& error) {
        throw ExportError(ExportError::Reason::Output, error.message());
    }
}

// Fills the heading from the layouts' hooks, then lets LayoutWorkbook walk the layout and its
// rows. A missing hook leaves its texts empty instead of failing.
void writeWorkbook(PreparedReport& prepared, QIODevice& out, const std::function<void(int)>& rowWritten) {
    const EstornoHeaderTexts texts = prepared.layouts().headerTexts ? prepared.layouts().headerTexts()
                                                                    : EstornoHeaderTexts{};
    const QString usuario = prepared.layouts().usuario ? prepared.layouts().usuario() : QString();
    // The report's code is taken from the caption of this label in the layout; a layout without
    // the label gives an empty value on the "Relatório:" line.
    const report::Item* codigo = prepared.layout().findItem(QStringLiteral("ppLbl_Codigo"));
    reports::WorkbookHeading heading;
    heading.title = prepared.chosen().title.trimmed();
    // What every printed page shows besides: the report's code, who printed it and when.
    heading.lines = {{QStringLiteral("Empresa:"), texts.empresa.trimmed()},
                     {QStringLiteral("Ano Calendário:"), texts.ano},
                     {QStringLiteral("Mês:"), texts.mes.trimmed()},
                     {QStringLiteral("Relatório:"), codigo ? codigo->caption : QString()},
                     {QStringLiteral("Usuário:"), usuario},
                     {QStringLiteral("Emissão:"),
                      QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy H:mm"))}};
    heading.sheetName = prepared.chosen().sheetName;
    heading.subject = documentSubject(texts);
    heading.author = usuario;
    heading.company = texts.empresa.trimmed();
    reports::LayoutWorkbook workbook;
    // Passes each group start reported by the workbook on to the layouts, with the current rows,
    // so that their own group handling takes part here too.
    workbook.groupStarts = [&prepared](const report::Group& group, const report::DataSource& rows) {
        prepared.layouts().groupStarts(prepared.layout(), group, rows);
    };
    workbook.rowWritten = rowWritten;
    try {
        workbook.write(prepared.layout(), heading, out);
    } catch (const reports::WorkbookError& error) {
        throw ExportError(ExportError::Reason::Output, QString::fromUtf8(error.what()));
    }
}

void exportXlsx(const ExportRequest& request, QIODevice& out) {
    checkRequest(request);
    PreparedReport prepared(request, true);
    // Tested before writeWorkbook runs, so a refused analytic report leaves the device untouched.
    if (prepared.empty() && prepared.chosen().analytic) {
        prepared.close();
        throw ExportError(ExportError::Reason::NoData, kSemDadosParaImpressao);
    }
    writeWorkbook(prepared, out);
}

// Month and year are tested first, as they need no database; the company code, the company rights
// and the print right follow. The first failure throws, so the message names one problem at a
// time.
void checkRequest(const ExportRequest& request) {
    using Reason = ExportError::Reason;
    // Anchored at the very end: "$" alone would also let a month followed by a line break pass.
    static const QRegularExpression monthKey(QRegularExpression::anchoredPattern(QStringLiteral("0[0-9]|1[0-2]")));
    // "00" to "12" pass, while "7" and "13" do not: two digits are required.
    if (!monthKey.match(request.mes).hasMatch()) {
        throw ExportError(Reason::InvalidArgument,
                          QStringLiteral("Mês inválido: \"%1\". Informe 00 para todos os meses ou de 01 a 12.")
                              .arg(vorka::visibleText(request.mes)));
    }
    if (request.ano < 0 || request.ano > 9999) {
        throw ExportError(Reason::InvalidArgument, QStringLiteral("Ano calendário inválido: %1.").arg(request.ano));
    }
    const std::optional<qint32> empresa = vorka::codigoEmpresa(request.codigoEmpresa);
    if (!empresa) throw ExportError(Reason::InvalidArgument, vorka::codigoEmpresaInvalido(request.codigoEmpresa));
    checkCompany(*empresa);
    if (!vorka::TemPermissao(QStringLiteral("print"), QString::fromLatin1(kReportWindowName))) {
        throw ExportError(Reason::NotPermitted,
                          QStringLiteral("O usuário não tem permissão para emitir o Relatório de Estornos."));
    }
}

void checkCompany(double codigoEmpresa) {
    using Reason = ExportError::Reason;
    // The C locale keeps the code free of the user's digit grouping, so 5 reads "5" in the
    // messages.
    const QString empresa = QLocale::c().toString(codigoEmpresa, 'g', QLocale::FloatingPointShortest);
    if (!mayUseCompany(codigoEmpresa)) {
        throw ExportError(Reason::NotPermitted,
                          QStringLiteral("O usuário não tem permissão para a empresa %1.").arg(empresa));
    }
    // The statements sum the whole group: leaving a company's rows out would falsify its figures.
    const QStringList refused = refusedOfGroup(codigoEmpresa);
    // The wording follows the count: one refused company gives "a empresa 7", two give "as
    // empresas 7 e 9".
    if (!refused.isEmpty()) {
        throw ExportError(Reason::NotPermitted,
                          QStringLiteral("O usuário não tem permissão para %1 %2, do mesmo CNPJ da empresa %3; "
                                         "o relatório soma todas as empresas do CNPJ.")
                              .arg(refused.size() == 1 ? QStringLiteral("a empresa") : QStringLiteral("as empresas"),
                                   listed(refused), empresa));
    }
}

// Uses no layout and no header texts, and a statement without rows raises no NoData error: it goes
// to writeCsv like any other.
void exportCsv(const ExportRequest& request, QIODevice& out) {
    checkRequest(request);
    vorka::db::Query query;
    query.setUnidirectional(true);
    query.setKeepPrepared(true);
    prepareStatement(query, request.kind, request.detail,
                     Parameters{request.codigoEmpresa, static_cast<double>(request.ano), request.mes});
    query.open();
    try {
        writeCsv(query, out);
    } catch (const std::runtime_error& error) {
        query.close();
        // A bare throw passes the database error on with its own type, so the caller can tell it
        // from a device that refused bytes. The other runtime errors of writeCsv become
        // Reason::Output.
        if (dynamic_cast<const vorka::db::DatabaseError*>(&error)) throw;
        throw ExportError(ExportError::Reason::Output, QString::fromUtf8(error.what()));
    }
}

}  // namespace vorka::reports::estorno
