#pragma once

#include "forms/TF_Global_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QString>

class QLabel;
class QTableView;

namespace vorka::forms {
class DataGridModel;
}

namespace vorka::reports::accounting {

// The inconsistencies the database's online accounting reported, listed in a grid and printed as
// "Relação Inconsistências Contabilização". The heading's company and period are fixed when the
// window is made.
class TF_ProcessarContabilizacaoInconsistencia : public forms::TF_Single_Form5 {
    Q_OBJECT
public:
    // Opens Q_Inconsistencia; a failing company or clock query makes the creation fail.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    static inline const QString kTitulo = QStringLiteral("Relação Inconsistências Contabilização");

    QToolButton* B_Imprime;
    db::Query Q_Inconsistencia;
    forms::DataGridModel* DS_Inconsistencia;
    QTableView* cxGrid1;
    QLabel* L_Total;  // the footer's count, under "Empresa"
    report::Report Relatorio{QStringLiteral("Relatorio")};

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Closes and opens Q_Inconsistencia, and the grid shows its rows.
    void AbreInconsistencias();

    void B_ImprimeClick(QObject* sender);
    // Prints the list on the device (the print dialog's printer for B_Imprime).
    void Imprime(report::ReportDevice& device);
    void RelatorioBeforePrint();

private:
    void montaRelatorio();
    void atualizaRodape();
};

// The error dialog's road for the online accounting's errors: creates the window, reopens its
// query, shows it modally when it has rows, and releases it on every path.
void MostraInconsistencias();

}  // namespace vorka::reports::accounting

namespace vorka {
// The window while the error dialog shows it; nullptr otherwise.
extern reports::accounting::TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
}  // namespace vorka
