#pragma once

#include "reports/estorno/EstornoLayouts.h"
#include "reports/estorno/EstornoStatements.h"

#include <QString>
#include <array>

namespace vorka::reports::estorno {

// One of the four reversal reports: everything the window, the export and the demo choose by kind
// and detail. Nothing else decides between them.
struct EstornoReport {
    Kind kind;
    Detail detail;
    const char* kindName;    // on command lines and in the C export: "own-consumption", "benefited"
    const char* detailName;  // "synthetic", "analytic"
    const Statement& (*statement)();
    report::Report EstornoLayouts::*layout;
    QString title;         // printed at the top of every page
    const char* fileName;  // the PDF's name, before "-<year>.pdf"
    QString sheetName;     // the workbook's sheet (a sheet name holds 31 characters)
    // The analytic reports: the layout closes its statement when it has printed, and a statement
    // without rows stops the run with the window's information message (the monthly statements
    // always return a row per month).
    bool analytic;
};

const std::array<EstornoReport, 4>& estornoReports();
const EstornoReport& estornoReport(Kind kind, Detail detail);

}  // namespace vorka::reports::estorno
