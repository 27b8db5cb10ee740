#pragma once

#include <QString>
#include <QStringList>

namespace vorka::test {

// The text of a PDF file as poppler's pdftotext reads it (-layout keeps each printed line on
// one line), one entry per page.
QStringList pdfPages(const QString& fileName);
// The number of pages pdfinfo reports.
int pdfPageCount(const QString& fileName);
// The font names pdffonts lists.
QStringList pdfFonts(const QString& fileName);

}  // namespace vorka::test
