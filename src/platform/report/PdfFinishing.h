#pragma once

#include "platform/report/ReportDevice.h"

#include <QString>
#include <functional>
#include <vector>

namespace vorka::report {

// What every finished PDF starts with: a stream target gets it at once, so that an output that
// refuses bytes stops the run at its first page, and the rest when the run is done.
extern const char kPdfHeader[];
extern const int kPdfHeaderSize;

// Reads the PDF Qt wrote into `draft` (an open descriptor, read from its start) and writes it to
// `write` with the bookmarks, the properties (with `archival`, the XMP metadata of PDF/A-1b)
// and its fonts named as the subsets they are; with `skipHeader` the header (kPdfHeader) is left out, already written. Objects are read as they are
// written, stream data passes through as it is. `write` returns false to stop (a refused write:
// throws PdfOutputRefused); a draft qpdf cannot read throws ReportError.
struct PdfOutputRefused {};
void finishPdf(int draft, const PdfProperties& properties, bool archival, const std::vector<PdfBookmark>& bookmarks,
               bool skipHeader, const std::function<bool(const char* data, qint64 size)>& write);

}  // namespace vorka::report
