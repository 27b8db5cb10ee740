#pragma once

#include "platform/report/ReportDevice.h"

#include <QString>
#include <functional>
#include <vector>

namespace vorka::report {

// Appends to the PDF Qt wrote into `pdfFile` (an open descriptor, read as it is) an incremental
// update with the bookmarks, the properties (with `archival`, the XMP metadata of PDF/A-1b) and
// its fonts named as the subsets they are: `write` gets the update's bytes, to go after the
// file's own. Only the objects it needs are read, so memory stays flat in the pages. `write`
// returns false for a refused write (throws PdfOutputRefused); a PDF qpdf cannot read throws
// ReportError.
struct PdfOutputRefused {};
void appendPdfUpdate(int pdfFile, const PdfProperties& properties, bool archival,
                     const std::vector<PdfBookmark>& bookmarks,
                     const std::function<bool(const char* data, qint64 size)>& write);

}  // namespace vorka::report
