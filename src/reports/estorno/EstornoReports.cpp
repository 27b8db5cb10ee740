/*
 * Holds the fixed table that ties each kind and detail to its statement, layout and names, and
 * finds a row by that pair. Statements are kept as function pointers and layouts as member
 * pointers, so building the table neither assembles SQL nor needs an EstornoLayouts object.
 */
#include "reports/estorno/EstornoReports.h"

namespace vorka::reports::estorno {

const std::array<EstornoReport, 4>& estornoReports() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. parseKind and parseDetail take the first row whose name matches, so rows of one kind,
    // or of one detail, must spell that name alike.
    static const std::array<EstornoReport, 4> reports{{
        {Kind::OwnConsumption, Detail::Synthetic, "own-consumption", "synthetic", &Qr_RelatorioSintetico,
         &EstornoLayouts::RB_RelatorioSintetico, QStringLiteral(" Relatório Sintético de Estornos Consumo Próprio"),
         "estorno-consumo-proprio-sintetico", QStringLiteral("Consumo Próprio Sintético"), false},
        {Kind::OwnConsumption, Detail::Analytic, "own-consumption", "analytic", &Qr_RelatorioAnalitico,
         &EstornoLayouts::RB_RelatorioAnaliticos, QStringLiteral(" Relatório Analítico de Estornos Consumo Próprio"),
         "estorno-consumo-proprio-analitico", QStringLiteral("Consumo Próprio Analítico"), true},
        {Kind::BenefitedOutputs, Detail::Synthetic, "benefited", "synthetic", &Qr_RelatorioSinteticoEstornoCredito,
         &EstornoLayouts::RB_RelatorioSinteticoEstornoCredito,
         QStringLiteral("Estornos de Créditos Proporcional as Saídas Beneficiadas Sintético"),
         "estorno-credito-saidas-beneficiadas-sintetico", QStringLiteral("Saídas Beneficiadas Sintético"), false},
        {Kind::BenefitedOutputs, Detail::Analytic, "benefited", "analytic", &Qr_RelatorioAnaliticoEstornoCredito,
         &EstornoLayouts::RB_RelatorioAnaliticosEstornoCredito,
         QStringLiteral("Estornos de Créditos Proporcional as Saídas Beneficiadas Analítico"),
         "estorno-credito-saidas-beneficiadas-analitico", QStringLiteral("Saídas Beneficiadas Analítico"), true},
    }};
    return reports;
}

const EstornoReport& estornoReport(Kind kind, Detail detail) {
    for (const EstornoReport& report : estornoReports()) {
        // Both values must match: BenefitedOutputs with Synthetic passes over two rows and returns
        // the third.
        if (report.kind == kind && report.detail == detail) return report;
    }
    return estornoReports().front();  // unreachable: the table has every pair
}

}  // namespace vorka::reports::estorno
