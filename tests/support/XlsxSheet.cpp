/*
 * Reads an .xlsx workbook for the tests by unpacking its parts with unzip and parsing their XML,
 * independently of any spreadsheet library. readXlsx collects the shared strings and number
 * formats first, because the cells of the first sheet refer to both by index. The lookups then
 * answer from the resulting structure without touching the file again. Row and column numbers are
 * zero-based, while the file's references start at 1. A separate check pipes the XML parts through
 * xmllint.
 */
#include "support/XlsxSheet.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <stdexcept>

namespace vorka::test {
namespace {

// The codes a spreadsheet knows by number without storing them.
QString builtInFormat(int id) {
    static const std::map<int, QString> codes{{0, QStringLiteral("General")},        {1, QStringLiteral("0")},
                                              {2, QStringLiteral("0.00")},           {3, QStringLiteral("#,##0")},
                                              {4, QStringLiteral("#,##0.00")},       {9, QStringLiteral("0%")},
                                              {10, QStringLiteral("0.00%")},         {14, QStringLiteral("m/d/yyyy")},
                                              {22, QStringLiteral("m/d/yyyy h:mm")}, {49, QStringLiteral("@")}};
    const auto found = codes.find(id);
    // A number outside the table still gives a distinct text, such as "builtin 37", so a test
    // shows which one it met.
    return found == codes.end() ? QStringLiteral("builtin %1").arg(id) : found->second;
}

// A stored text as a spreadsheet shows it: "_xHHHH_" is the character HHHH.
QString unescaped(const QString& stored) {
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString text;
    qsizetype from = 0;
    // One pass, with decoded characters not looked at again: "_x005F_x0041_" becomes "_x0041_",
    // because the first escape is an underscore and the rest lacks the leading one. That is how a
    // literal text of this shape is stored.
    for (const auto& match : escape.globalMatch(stored)) {
        text += stored.mid(from, match.capturedStart() - from);
        text += QChar(static_cast<char16_t>(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    return text + stored.mid(from);
}

}  // namespace

// Returns empty bytes when the archive or part cannot be read, leaving the caller to decide
// whether that matters: readXlsx accepts a workbook without shared strings or styles but not one
// without its first sheet. The part name is a pattern to unzip, so brackets in it need escaping.
QByteArray xlsxPart(const QString& fileName, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), fileName, part});
    if (!unzip.waitForFinished(120000) || unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0) {
        return {};
    }
    return unzip.readAllStandardOutput();
}

// Gives one entry per bad part, with the start of xmllint's message; an empty list means every XML
// part parsed. An unreadable archive is reported as an entry too.
QStringList xlsxIllFormedParts(const QString& fileName) {
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), fileName});
    if (!list.waitForFinished(120000) || list.exitCode() != 0) return {QStringLiteral("no zip: ") + fileName};
    QStringList bad;
    int parts = 0;
    for (const QString& part : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (!part.endsWith(QLatin1String(".xml")) && !part.endsWith(QLatin1String(".rels"))) continue;
        ++parts;
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
        lint.waitForStarted();
        // unzip reads its names as patterns: "[Content_Types].xml" names itself only so.
        lint.write(xlsxPart(fileName, QString(part).replace(u'[', QStringLiteral("[[]"))));
        // xmllint reads its input to the end, so without closing the channel it would wait until
        // the timeout.
        lint.closeWriteChannel();
        if (!lint.waitForFinished(120000) || lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0) {
            bad << part + QStringLiteral(": ") + QString::fromUtf8(lint.readAllStandardError()).left(300);
        }
    }
    // An archive without any XML part must not pass as well formed just because nothing was
    // checked.
    if (parts == 0) bad << QStringLiteral("no XML part in ") + fileName;
    return bad;
}

// Turns a reference such as "AB12" into zero-based numbers. The letters count in base 26 with A as
// 1: A gives 1, then B gives 1 * 26 + 2 = 28, so the column is 27 and the row 11. Without letters
// or without a valid number it returns false and leaves both outputs as they were.
bool cellPosition(const QString& reference, int* row, int* column) {
    int col = 0;
    qsizetype i = 0;
    while (i < reference.size() && reference[i].isLetter()) {
        col = col * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = reference.mid(i).toInt(&ok);
    if (!ok || col == 0) return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

XlsxSheet readXlsx(const QString& fileName) {
    XlsxSheet sheet;
    {
        QXmlStreamReader xml(xlsxPart(fileName, QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet")) ++sheet.sheetCount;
        }
    }
    // The position in this list is the number a cell stores, so each "si" element must add exactly
    // one entry, even an empty one.
    QStringList shared;
    {
        QXmlStreamReader xml(xlsxPart(fileName, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) current.clear();
            // A text with mixed formatting is split into several "t" runs, which are joined here
            // until the "si" element ends.
            if (xml.isStartElement() && xml.name() == QLatin1String("t")) current += xml.readElementText();
            if (xml.isEndElement() && xml.name() == QLatin1String("si")) shared << unescaped(current);
        }
    }
    {
        // Custom formats stand before cellXfs in the styles part, so this map is filled by the
        // time the cell styles look into it.
        std::map<int, QString> custom;
        QXmlStreamReader xml(xlsxPart(fileName, QStringLiteral("xl/styles.xml")));
        // "xf" elements also occur in cellStyleXfs. Counting those would shift the list, whose
        // positions are what a cell's "s" attribute refers to.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
                custom[xml.attributes().value(QStringLiteral("numFmtId")).toInt()] =
                    xml.attributes().value(QStringLiteral("formatCode")).toString();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            } else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf")) {
                const int id = xml.attributes().value(QStringLiteral("numFmtId")).toInt();
                const auto found = custom.find(id);
                // The file's own codes win over the built-in table.
                sheet.styleNumberFormats.push_back(found != custom.end() ? found->second : builtInFormat(id));
            }
        }
    }
    const QByteArray data = xlsxPart(fileName, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (data.isEmpty()) throw std::runtime_error("no first sheet in " + fileName.toStdString());
    QXmlStreamReader xml(data);
    XlsxRow* row = nullptr;
    XlsxCell* cell = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attributes = xml.attributes();
            // A pane that is merely split has another state and is not counted; for a frozen one,
            // ySplit is the number of rows held in place.
            if (xml.name() == QLatin1String("pane") &&
                attributes.value(QStringLiteral("state")) == QLatin1String("frozen")) {
                sheet.frozenRows = attributes.value(QStringLiteral("ySplit")).toInt();
            } else if (xml.name() == QLatin1String("autoFilter")) {
                sheet.autoFilter = attributes.value(QStringLiteral("ref")).toString();
            } else if (xml.name() == QLatin1String("row")) {
                sheet.rows.push_back({attributes.value(QStringLiteral("r")).toInt() - 1,
                                      attributes.value(QStringLiteral("outlineLevel")).toInt(),
                                      {}});
                // Adding a row can move the vector's contents, so the pointer is taken anew after
                // each push_back.
                row = &sheet.rows.back();
            } else if (xml.name() == QLatin1String("c") && row) {
                int r = 0;
                int c = 0;
                cellPosition(attributes.value(QStringLiteral("r")).toString(), &r, &c);
                cell = &row->cells[c];
                cell->type = attributes.value(QStringLiteral("t")).toString();
                cell->style = attributes.value(QStringLiteral("s")).toInt();
            } else if (cell && xml.name() == QLatin1String("f")) {
                cell->formula = xml.readElementText();
            } else if (cell && xml.name() == QLatin1String("v")) {
                const QString value = xml.readElementText();
                // For type "s" the value is an index into the shared strings, and an index out of
                // range gives an empty text. Other types keep the value as written in the file, so
                // numbers remain unformatted.
                cell->text = cell->type == QLatin1String("s") ? shared.value(value.toInt()) : value;
            } else if (cell && xml.name() == QLatin1String("t")) {
                // Inline strings carry their text in the cell itself, possibly in several runs,
                // hence the appending.
                cell->text += unescaped(xml.readElementText());
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            // With no current cell, "f", "v" and "t" elements outside a cell are ignored.
            cell = nullptr;
        }
    }
    // The reader also reports its end on malformed XML, so the loop simply stops there and the
    // error has to be asked for afterwards.
    if (xml.hasError()) throw std::runtime_error("unreadable sheet: " + xml.errorString().toStdString());
    return sheet;
}

// Compares the stored sheet position, not the place in the vector, because a sheet may leave out
// rows. The pointer is valid only while the sheet's rows stay unchanged.
const XlsxRow* XlsxSheet::row(int index) const {
    for (const XlsxRow& r : rows) {
        if (r.index == index) return &r;
    }
    return nullptr;
}

// Null when either the row or the cell is not in the file, so callers must check before use.
const XlsxCell* XlsxSheet::cell(int rowIndex, int column) const {
    const XlsxRow* r = row(rowIndex);
    if (!r) return nullptr;
    const auto found = r->cells.find(column);
    return found == r->cells.end() ? nullptr : &found->second;
}

// A style number outside the list falls back to "General", which also covers a workbook without a
// styles part.
QString XlsxSheet::numberFormat(const XlsxCell& c) const {
    return c.style >= 0 && static_cast<size_t>(c.style) < styleNumberFormats.size()
               ? styleNumberFormats[static_cast<size_t>(c.style)]
               : builtInFormat(0);
}

// Gives an empty string for a missing cell and for one that is not text, so a number in the cell
// does not show up here; use cell() to tell these apart.
QString XlsxSheet::textAt(int rowIndex, int column) const {
    const XlsxCell* c = cell(rowIndex, column);
    return c && c->isText() ? c->text : QString();
}

}  // namespace vorka::test
