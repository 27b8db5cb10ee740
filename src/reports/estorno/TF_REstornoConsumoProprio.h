#pragma once

#include "forms/TF_Print_Form.h"
#include "platform/db/Query.h"
#include "reports/estorno/EstornoLayouts.h"
#include "reports/estorno/ReportExport.h"

#include <functional>
#include <memory>

class QLabel;

namespace vorka::report {
class ReportDevice;
}

namespace vorka::forms {
class TDBLookupComboBox;
class TRadioGroup;
class TSpinEdit;
}  // namespace vorka::forms

namespace vorka::reports::estorno {

// The "Relatório de Estornos" window: company, calendar year, month (or all), kind and detail;
// previews or prints the matching report.
class TF_REstornoConsumoProprio : public forms::TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_REstornoConsumoProprio(QWidget* parent = nullptr);
    ~TF_REstornoConsumoProprio() override;

    QLabel* Label1;
    forms::TDBLookupComboBox* DBLookupComboBox1;
    QLabel* Label2;
    forms::TSpinEdit* SpnEdt_Ano_Calendario;
    QLabel* Label3;
    forms::TDBLookupComboBox* DBLkpC_MEs;
    QLabel* Label4;
    forms::TRadioGroup* RdG_Tipo;
    QLabel* Label5;
    forms::TRadioGroup* RdG_Opcoes;

    // The company and month lists, open on "Data_Base" while the window shows them.
    db::Query Q_Empresa;
    db::Query Qr_Mes;

    // The four layouts; each keeps its logo once loaded.
    EstornoLayouts layouts;

    // The report the controls ask for, as it is bound into the statement.
    ExportRequest request() const;
    // The page-header texts: what the controls show at this moment.
    EstornoHeaderTexts headerTexts() const;

    void FormShow(QObject* sender) override;
    // Both buttons: the sender tells printing from previewing.
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;

    // The preview's "Planilha": the chosen report as a workbook, its header as the window shows it.
    static QString spreadsheetSuggestion(const ExportRequest& chosen);
    // rowWritten, if given, is told of each row; what it throws leaves the file as it was.
    void writeSpreadsheet(const ExportRequest& chosen, const QString& fileName,
                          const std::function<void(int rowsWritten)>& rowWritten = {});

    // The statement of the last action: the monthly ones stay open with their rows; the analytic
    // ones close when their layout has printed them.
    const PreparedReport* lastReport() const { return last_.get(); }

protected:
    // Where "&Imprime" prints: the printer chosen in the print dialog (printing to a file allowed).
    virtual std::unique_ptr<report::ReportDevice> printerDevice();

private:
    std::unique_ptr<PreparedReport> last_;
};

}  // namespace vorka::reports::estorno
