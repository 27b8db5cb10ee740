#pragma once

#include "vorka_estornos.h"

#include "platform/db/DatabaseError.h"
#include "platform/report/Report.h"
#include "reports/common/LayoutWorkbook.h"
#include "reports/estorno/ReportExport.h"

#include <exception>

namespace vorka::plugin {

// The code vorka_export_report returns for what the export threw, as the public header documents
// them: a refused request by its reason; the server's refusal of a statement or a broken
// connection as a database error; pages or a workbook the output did not take as an output error
// (the exports pass them on as a refused request of that reason); anything else as the library's
// own failure (a misused query, a value that cannot be read as its type, a report that cannot be
// laid out, the library not loaded or already released).
inline int exportStatus(const std::exception& error) {
    using reports::estorno::ExportError;
    if (const auto* refused = dynamic_cast<const ExportError*>(&error)) {
        switch (refused->reason()) {
        case ExportError::Reason::InvalidArgument: return VORKA_EXPORT_INVALID_ARGUMENT;
        case ExportError::Reason::NotPermitted: return VORKA_EXPORT_NOT_PERMITTED;
        case ExportError::Reason::Output: return VORKA_EXPORT_OUTPUT_ERROR;
        case ExportError::Reason::NoData: return VORKA_EXPORT_NO_DATA;
        }
    }
    if (dynamic_cast<const db::ServerError*>(&error) || dynamic_cast<const db::BrokenConnection*>(&error)) {
        return VORKA_EXPORT_DATABASE_ERROR;
    }
    if (dynamic_cast<const report::ReportOutputError*>(&error) || dynamic_cast<const reports::WorkbookError*>(&error)) {
        return VORKA_EXPORT_OUTPUT_ERROR;
    }
    return VORKA_EXPORT_FAILED;
}

}  // namespace vorka::plugin
