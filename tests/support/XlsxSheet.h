#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace vorka::test {

// One cell of a workbook's sheet as the file stores it.
struct XlsxCell {
    QString type;     // the "t" attribute: "" or "n" a number, "s" and "inlineStr" text, "str" a formula's text
    QString text;     // the text of a text cell, the stored number of a number or formula cell
    QString formula;  // without the "="; empty when the cell holds no formula
    int style = 0;

    bool isText() const { return type == QLatin1String("s") || type == QLatin1String("inlineStr"); }
    bool isNumber() const { return type.isEmpty() || type == QLatin1String("n"); }
    double number() const { return text.toDouble(); }
};

struct XlsxRow {
    int index = 0;  // from 0
    int outlineLevel = 0;
    std::map<int, XlsxCell> cells;  // by column, from 0
};

// The first sheet of an .xlsx file, read back with unzip and an XML reader.
struct XlsxSheet {
    int sheetCount = 0;
    std::vector<XlsxRow> rows;                // the rows the file holds, in order
    int frozenRows = 0;                       // rows above a frozen pane (0: none)
    QString autoFilter;                       // its range ("A6:N40"), empty when none
    std::vector<QString> styleNumberFormats;  // number format code of each cell style

    const XlsxRow* row(int index) const;
    const XlsxCell* cell(int row, int column) const;
    QString numberFormat(const XlsxCell& cell) const;
    QString textAt(int row, int column) const;  // "" when there is no text cell there
};

XlsxSheet readXlsx(const QString& fileName);
// A file of the workbook as stored ("xl/worksheets/sheet1.xml").
QByteArray xlsxPart(const QString& fileName, const QString& part);
// The XML parts of the file that xmllint does not read as well-formed XML, each with its message
// (empty: every part reads).
QStringList xlsxIllFormedParts(const QString& fileName);
// "H12" as row 11, column 7.
bool cellPosition(const QString& reference, int* row, int* column);

}  // namespace vorka::test
