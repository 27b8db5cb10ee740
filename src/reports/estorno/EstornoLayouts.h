#pragma once

#include "platform/report/Report.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vorka::reports::estorno {

// The header values of a run, as the report window shows them at the moment a layout starts:
// the company as " 05 - NAME", the year, and the month name or "<Todos>".
struct EstornoHeaderTexts {
    QString empresa;
    QString ano;
    QString mes;
};

// The four printed layouts of the reversal report. They live as long as the report window;
// between runs each keeps only its logo (loaded once) and the column visibility of the last type.
class EstornoLayouts {
public:
    EstornoLayouts();
    EstornoLayouts(const EstornoLayouts&) = delete;
    EstornoLayouts& operator=(const EstornoLayouts&) = delete;

    report::Report RB_RelatorioSintetico{QStringLiteral("RB_RelatorioSintetico")};
    report::Report RB_RelatorioAnaliticos{QStringLiteral("RB_RelatorioAnaliticos")};
    report::Report RB_RelatorioSinteticoEstornoCredito{QStringLiteral("RB_RelatorioSinteticoEstornoCredito")};
    report::Report RB_RelatorioAnaliticosEstornoCredito{QStringLiteral("RB_RelatorioAnaliticosEstornoCredito")};

    // Where the header texts come from; asked when a layout starts.
    std::function<EstornoHeaderTexts()> headerTexts;
    // The session's questions, asked by the layouts' hooks.
    std::function<std::unique_ptr<QImage>()> logotipo;
    std::function<QString()> usuario;

    // Whether the layout's hook will still ask for the logo (it does once in the layout's life).
    bool needsLogo(report::Report& layout) const;

    // The rows a layout prints. The analytic layouts close their source when they finish.
    void bind(report::Report& layout, report::DataSource& source);

    void RB_RelatorioSinteticoBeforePrint();
    void RB_RelatorioAnaliticosBeforePrint();
    void RB_RelatorioSinteticoEstornoCreditoBeforePrint();
    void RB_RelatorioAnaliticosEstornoCreditoBeforePrint();
    // Shows the tax columns only for the two "ICMS - INSUMOS" types.
    void ppGroupHeaderBand5BeforePrint();
    // What the group-header hooks do to the items, for a layout's rows written without printing
    // them (a workbook): a group of `layout` starts with the current row of `rows`.
    void groupStarts(const report::Report& layout, const report::Group& group, const report::DataSource& rows);

    // The 19 items ppGroupHeaderBand5BeforePrint shows or hides.
    const std::vector<report::Item*>& colunasPorTipo() const { return colunasPorTipo_; }

private:
    struct HeaderItems {
        const char* image;
        const char* empresa;
        const char* ano;
        const char* mes;
        const char* usuario;
    };
    const HeaderItems& headerItemsOf(const report::Report& layout) const;
    void fillHeader(report::Report& layout, const HeaderItems& names);
    void showColumnsOfType(const report::Value& orderTipo);

    std::vector<report::Item*> colunasPorTipo_;
};

}  // namespace vorka::reports::estorno
