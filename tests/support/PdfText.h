#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace vorka::test {

// The text of a PDF file as poppler's pdftotext reads it (-layout keeps each printed line on
// one line), one entry per page.
QStringList pdfPages(const QString& fileName);
// The number of pages pdfinfo reports.
int pdfPageCount(const QString& fileName);
// The box, in points from the page's top-left corner, of the first word on a page (from 1) that
// reads exactly as given; empty when the page has no such word.
QRectF pdfWordBox(const QString& fileName, int page, const QString& word);
// Every word of a PDF file as pdftotext -bbox reads it: its page (from 1), its box in points from
// the page's top-left corner, and its text.
struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};
std::vector<PdfWord> pdfWords(const QString& fileName);
// The font names pdffonts lists.
QStringList pdfFonts(const QString& fileName);

}  // namespace vorka::test
