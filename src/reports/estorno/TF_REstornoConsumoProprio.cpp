/*
 * Builds the window where a person picks company, year, month, type and detail, and turns the
 * choice into a printout, a preview or a spreadsheet. FormShow fills the two lists and presets the
 * controls; a click copies the controls into an ExportRequest, checks the company, and prepares
 * the report in last_. Its layout then goes to the printer or the preview. A spreadsheet saved
 * from the preview runs the statement again with separate layouts, because the preview is still
 * using those of the window.
 */
#include "reports/estorno/TF_REstornoConsumoProprio.h"

#include "forms/Controls.h"
#include "forms/TF_Preview.h"
#include "forms/viewer/WorkProgress.h"
#include "platform/files/DocumentsFolder.h"
#include "platform/report/ReportDevice.h"
#include "platform/ui/Platform.h"
#include "platform/ui/SilentAbort.h"
#include "reports/estorno/EstornoReports.h"
#include "session/SessionQueries.h"

#include <QLabel>
#include <QRadioButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QToolButton>
#include <stdexcept>

namespace vorka::reports::estorno {

using ui::named;

namespace {

// Takes the control as the label's buddy, which is why the constructor creates each control before
// its label.
QLabel* rightLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
                   QWidget* buddy) {
    auto* label = named(new QLabel(caption, parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(geometry);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TF_REstornoConsumoProprio::TF_REstornoConsumoProprio(QWidget* parent) : TF_Print_Form(parent) {
    setObjectName(QString::fromLatin1(kReportWindowName));
    setWindowTitle(QStringLiteral("Relatório de Estornos"));
    resize(575, 234);

    constexpr int labelLeft = 8;
    constexpr int labelWidth = 92;
    constexpr int left = 104;
    DBLookupComboBox1 = named(new forms::TDBLookupComboBox(this), QStringLiteral("DBLookupComboBox1"));
    // Key and list fields must match the column names Q_Empresa selects; there razao_social is an
    // alias for the code and name together.
    DBLookupComboBox1->keyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox1->listField = QStringLiteral("RAZAO_SOCIAL");
    DBLookupComboBox1->setGeometry(left, 50, 457, 21);
    Label1 = rightLabel(this, QStringLiteral("Label1"), QStringLiteral("Empresa"), QRect(labelLeft, 50, labelWidth, 21),
                        DBLookupComboBox1);

    SpnEdt_Ano_Calendario = named(new forms::TSpinEdit(this), QStringLiteral("SpnEdt_Ano_Calendario"));
    SpnEdt_Ano_Calendario->setGeometry(left, 77, 73, 22);
    Label2 = rightLabel(this, QStringLiteral("Label2"), QStringLiteral("Ano Calendário"),
                        QRect(labelLeft, 77, labelWidth, 22), SpnEdt_Ano_Calendario);

    DBLkpC_MEs = named(new forms::TDBLookupComboBox(this), QStringLiteral("DBLkpC_MEs"));
    // These match the columns of Qr_Mes; the key is the two-digit text that request() passes on as
    // the month.
    DBLkpC_MEs->keyField = QStringLiteral("NUMERO");
    DBLkpC_MEs->listField = QStringLiteral("MES");
    DBLkpC_MEs->setGeometry(left, 105, 145, 21);
    Label3 = rightLabel(this, QStringLiteral("Label3"), QStringLiteral("Mês"), QRect(labelLeft, 105, labelWidth, 21),
                        DBLkpC_MEs);

    RdG_Tipo = named(new forms::TRadioGroup(this), QStringLiteral("RdG_Tipo"));
    // The order of the items matters: request() reads index 0 as OwnConsumption and any other as
    // BenefitedOutputs.
    RdG_Tipo->setItems({QStringLiteral("Estornos Consumo Próprio"),
                        QStringLiteral("Estornos de Créditos Proporcional as Saídas Beneficiadas")},
                       1);
    RdG_Tipo->setItemIndex(0);
    RdG_Tipo->setGeometry(left, 132, 457, 50);
    Label4 = rightLabel(this, QStringLiteral("Label4"), QStringLiteral("Tipo"), QRect(labelLeft, 132, labelWidth, 21),
                        RdG_Tipo);

    RdG_Opcoes = named(new forms::TRadioGroup(this), QStringLiteral("RdG_Opcoes"));
    // Index 0 is read as Analytic by request(), so the preset index 1 starts the window on the
    // synthetic report.
    RdG_Opcoes->setItems({QStringLiteral("Analítico"), QStringLiteral("Sintético")}, 3);
    RdG_Opcoes->setItemIndex(1);
    RdG_Opcoes->setGeometry(left, 188, 457, 38);
    Label5 = rightLabel(this, QStringLiteral("Label5"), QStringLiteral("Opções"), QRect(labelLeft, 188, labelWidth, 38),
                        RdG_Opcoes);

    setTabOrder(DBLookupComboBox1, SpnEdt_Ano_Calendario);
    setTabOrder(SpnEdt_Ano_Calendario, DBLkpC_MEs);
    setTabOrder(DBLkpC_MEs, RdG_Tipo->button(0));
    setTabOrder(RdG_Tipo->button(0), RdG_Opcoes->button(0));

    // Lists only companies the user may see. It shares kEmpresaComCodigo with the unattended
    // exports, so both write the company in the page header alike.
    Q_Empresa.setSql({QStringLiteral("select codigo_empresa, %1 as razao_social").arg(kEmpresaComCodigo),
                      QStringLiteral("from vorka_fis.empresa"),
                      QStringLiteral("where vorka.permissao_empresa(codigo_empresa) = 1"),
                      QStringLiteral("order by codigo_empresa")});
    // FM00 pads to two digits without a sign blank, so 3 becomes "03", the form checkRequest
    // accepts. Sorting by this text puts the "00" row, all months, first.
    Qr_Mes.setSql({QStringLiteral("select numero, mes from ("),
                   QStringLiteral("  select '00' as numero, '<Todos>' as mes"), QStringLiteral("  union all"),
                   QStringLiteral("  select to_char(n, 'FM00'), vorka.mes_extenso(make_date(2000, n, 1))"),
                   QStringLiteral("  from generate_series(1, 12) as n"), QStringLiteral(") meses order by numero")});

    // A list closed under the window (the host handing its connection over again) empties its box.
    Q_Empresa.afterClose = [this] { DBLookupComboBox1->clearList(); };
    Qr_Mes.afterClose = [this] { DBLkpC_MEs->clearList(); };
    // The hook reads the controls at each call, so the header follows what the window shows at
    // that moment.
    layouts.headerTexts = [this] { return headerTexts(); };
}

TF_REstornoConsumoProprio::~TF_REstornoConsumoProprio() = default;

ExportRequest TF_REstornoConsumoProprio::request() const {
    ExportRequest chosen;
    chosen.codigoEmpresa = DBLookupComboBox1->keyValue().toDouble();
    chosen.ano = SpnEdt_Ano_Calendario->value();
    chosen.mes = DBLkpC_MEs->keyValue().toString();
    // Both choices test for index 0 alone; every other index falls to the second value.
    chosen.kind = RdG_Tipo->itemIndex() == 0 ? Kind::OwnConsumption : Kind::BenefitedOutputs;
    chosen.detail = RdG_Opcoes->itemIndex() == 0 ? Detail::Analytic : Detail::Synthetic;
    return chosen;
}

// Reads the displayed texts and runs no query, so it can be called while a statement is streaming
// rows.
EstornoHeaderTexts TF_REstornoConsumoProprio::headerTexts() const {
    return {DBLookupComboBox1->text(), SpnEdt_Ano_Calendario->text(), DBLkpC_MEs->text()};
}

// Reloads both lists each time it runs and resets the choice to the session's company, the current
// year and all months.
void TF_REstornoConsumoProprio::FormShow(QObject* sender) {
    TF_Print_Form::FormShow(sender);
    const ui::HourglassCursor hourglass;
    // The year comes from the server's clock, so a wrong local date does not change the preset.
    const int ano = DataHoraServidor().toQDateTime().date().year();
    // Closing first makes open() run the select anew. It also fires afterClose, which empties the
    // box, so the key is set only after the list is loaded.
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->loadList(Q_Empresa);
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    SpnEdt_Ano_Calendario->setValue(ano);
    Qr_Mes.close();
    Qr_Mes.open();
    DBLkpC_MEs->loadList(Qr_Mes);
    DBLkpC_MEs->setKeyValue(QStringLiteral("00"));
}

// Hands on its own sender, by which B_VisualizaClick tells printing from previewing.
void TF_REstornoConsumoProprio::B_ImprimeClick(QObject* sender) { B_VisualizaClick(sender); }

void TF_REstornoConsumoProprio::B_VisualizaClick(QObject* sender) {
    TF_Print_Form::B_VisualizaClick(sender);
    // Destroys the previous report and with it its statement, before the checks and look-ups below
    // need the connection.
    last_.reset();
    const ExportRequest chosen = request();
    // A big analytic report streams its rows into the pages; a monthly one stays open with them.
    const bool analytic = estornoReport(chosen.kind, chosen.detail).analytic;
    // The box may hold the session's company though the user may not see it (it shows nothing then).
    try {
        const ui::HourglassCursor hourglass;
        checkCompany(chosen.codigoEmpresa);
    } catch (const ExportError& refused) {
        ui::showWarning(QString::fromUtf8(refused.what()));
        // The person has already seen the warning, so the abort ends the click without a second
        // message.
        throw ui::SilentAbort();
    }
    {
        // The header's look-ups and the statement; the box below shows the normal pointer.
        const ui::HourglassCursor hourglass;
        // The last argument makes an analytic report unidirectional, read once from front to back,
        // while a synthetic one keeps its rows.
        last_ = std::make_unique<PreparedReport>(chosen, layouts, analytic);
        // Stops for either detail, unlike the exports, which let an empty synthetic report
        // through.
        if (last_->empty()) {
            ui::showInformation(kSemDadosParaImpressao);
            throw ui::SilentAbort();
        }
    }
    // A run left early (the preview closed while its pages were being laid out, an error) must
    // not leave rows streaming on the connection.
    const auto closeStream = qScopeGuard([&prepared = *last_, analytic] {
        if (analytic) prepared.close();
    });
    if (sender == static_cast<QObject*>(B_Imprime)) {
        const std::unique_ptr<report::ReportDevice> printer = printerDevice();
        // A year's analytic report runs to thousands of pages: the box shows how far it is and
        // lets the person stop it; a stopped run leaves an earlier file as it was.
        forms::WorkProgress progress(this, QStringLiteral("ProgressDialog_Impressao"), QStringLiteral("Imprimindo"), 0,
                                     [](int done) {
                                         // Counts finished pages, so with 0 done the box shows
                                         // page 1.
                                         return QStringLiteral("Imprimindo a página %1...").arg(done + 1);
                                     });
        // Wraps the printer to learn of each finished page. When step() reports a stop, the
        // exception leaves print() and the guard above closes the stream.
        report::PageCountingDevice counted(*printer, [&progress](int finishedPages) {
            if (!progress.step(finishedPages)) throw ui::SilentAbort();
        });
        last_->layout().print(counted);
    } else {
        forms::TF_Preview preview(this);
        // The callback captures the request by value, so the spreadsheet uses the company, period
        // and type being previewed even if the controls change later.
        preview.offerSpreadsheet(spreadsheetSuggestion(chosen),
                                 [this, chosen](const QString& fileName,
                                                const forms::TF_Preview::RowWritten& rowWritten) {
                                     writeSpreadsheet(chosen, fileName, rowWritten);
                                 });
        preview.Execute(&last_->layout());
    }
}

// Joins the report's file name and the year, as in "name-2024.xlsx" for 2024; company and month
// are not part of it.
QString TF_REstornoConsumoProprio::spreadsheetSuggestion(const ExportRequest& chosen) {
    return files::documentsFile(QStringLiteral("%1-%2.xlsx")
                                    .arg(QString::fromLatin1(estornoReport(chosen.kind, chosen.detail).fileName))
                                    .arg(chosen.ano));
}

void TF_REstornoConsumoProprio::writeSpreadsheet(const ExportRequest& chosen, const QString& fileName,
                                                 const std::function<void(int)>& rowWritten) {
    // Rows and layouts of its own, so the preview's layout keeps its binding; the header is what
    // the window shows.
    ui::HourglassCursor hourglass;
    // Declared before rows, which keeps a reference to it and must therefore be destroyed first.
    EstornoLayouts own;
    own.headerTexts = layouts.headerTexts;
    PreparedReport rows(chosen, own, true);
    // QSaveFile writes to a temporary file and replaces the target only on commit().
    QSaveFile file(fileName);
    // Builds the error when called, so it carries the file's message of that moment for both open
    // and commit.
    const auto refused = [&] {
        return std::runtime_error(
            QStringLiteral("Não foi possível gravar \"%1\": %2").arg(fileName, file.errorString()).toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) throw refused();
    // What rowWritten throws leaves the file unwritten: an earlier file stays as it was.
    writeWorkbook(rows, file, rowWritten);
    // Writing can still fail at this last step, so the result decides whether the spreadsheet
    // counts as saved.
    if (!file.commit()) throw refused();
}

// Called only on the printing path, so a preview never creates a printer device here.
std::unique_ptr<report::ReportDevice> TF_REstornoConsumoProprio::printerDevice() {
    return std::make_unique<report::PrinterDevice>(this);
}

}  // namespace vorka::reports::estorno
