#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

namespace vorka::test {

// The text of a PDF file as poppler's pdftotext reads it (-layout keeps each printed line on
// one line), one entry per page.
QStringList pdfPages(const QString& fileName);
// The number of pages pdfinfo reports.
int pdfPageCount(const QString& fileName);
// The box, in points from the page's top-left corner, of the first word on a page (from 1) that
// reads exactly as given; empty when the page has no such word.
QRectF pdfWordBox(const QString& fileName, int page, const QString& word);
// The font names pdffonts lists.
QStringList pdfFonts(const QString& fileName);

}  // namespace vorka::test
