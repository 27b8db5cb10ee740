#pragma once

#include <QJsonObject>
#include <QMap>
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
// The lines pdffonts lists under its heading, each as its columns (name, type, encoding, emb,
// sub, uni, object, generation; a type of two words is one column).
std::vector<QStringList> pdfFontRows(const QString& fileName);
// What pdfinfo says ("Title" -> "Relatório ..."); with meta, "XMP" holds the metadata stream.
QMap<QString, QString> pdfInfo(const QString& fileName, bool meta = false);
// A bookmark of the PDF's outline, as qpdf reads it: its title, its page (from 1), its kids.
struct PdfOutlineItem {
    QString title;
    int page = 0;
    double top = -1;  // where it shows the page, in points from the paper's bottom (/XYZ), or -1
    std::vector<PdfOutlineItem> kids;
};
std::vector<PdfOutlineItem> pdfOutline(const QString& fileName);
// qpdf --check: "" when it finds nothing wrong, else what it says.
QString pdfCheckProblems(const QString& fileName);
// The objects of the PDF as qpdf --json (version 2) writes them: "obj:1 0 R" -> its value.
QJsonObject pdfObjects(const QString& fileName);

}  // namespace vorka::test
