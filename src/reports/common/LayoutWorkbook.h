#pragma once

#include "platform/errors/Error.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>
#include <utility>
#include <vector>

class QIODevice;

namespace vorka::report {
class DataSource;
class Group;
class Report;
}  // namespace vorka::report

namespace vorka::reports {

// A text as the workbook stores it (cells, formats), in UTF-8: a character XML may not hold (control
// characters but tab and line feed, a lone surrogate, U+FFFE, U+FFFF) goes as the spreadsheet's
// escape "_xHHHH_", and a "_" that would be read as the start of such an escape as "_x005F_", so a
// spreadsheet reads back exactly the text given.
QByteArray workbookText(QStringView text);

// The workbook could not be written (the file, the device, a value no sheet takes); the message
// is for the user.
class WorkbookError : public Error {
public:
    explicit WorkbookError(const QString& message) : Error(message) {}
};

// What the sheet shows above the columns: the report's title, then one caption and value a line
// ("Empresa:", " 01 - NAME"); and what the workbook says of itself: the sheet's name (cut to what a
// sheet name may hold) and the document's properties.
struct WorkbookHeading {
    QString title;
    std::vector<std::pair<QString, QString>> lines;
    QString sheetName;
    QString subject;
    QString author;
    QString company;
};

// A name a sheet can take: the characters a sheet name may not hold ([]:*?/\) as blanks, no
// apostrophe at either end, at most 31 characters; "Planilha1" when nothing is left.
QString workbookSheetName(const QString& name);

// A layout's rows as one sheet of an .xlsx workbook, laid out as the layout prints them:
// - the heading, then the column headings the layout prints (a label named "ppLbl_<COLUMN>" over
//   each detail value), with the captions printed right above them on the row before;
// - one row per data row, a cell per detail value of the layout in its order: numbers as numbers
//   with the value's display format as the number format, dates as dates, texts always as text
//   (never read as a formula), hidden values left empty;
// - for each group with something printed in its bands, a header row and a footer row (bold),
//   their values and captions from the first column on, and its sums as SUBTOTAL formulas over
//   the group's rows under their columns, each with the total the report prints as its stored
//   result; the summary band likewise after the last row; the group's rows are an outline level
//   of their own;
// - a band that prints captions and figures alone ("Total Mês MARÇO Crédito 900,00 Fator 2,5%")
//   keeps its texts from the first column on, and puts each figure in a column of its own after
//   the data columns, headed by its caption: no column holds two meanings;
// - dates as the day alone (no time of day), as the report prints them;
// - the heading row frozen, filtered and repeated on every printed page; every column as wide as
//   its longest printed text; paper, orientation and margins as printed, fitted to the page's
//   width, page numbers in the printed footer.
// The rows are written in order and not kept (the library's constant-memory mode), so a report
// of any length takes the same memory; its length is bounded by a sheet's 1,048,576 rows.
class LayoutWorkbook {
public:
    // Called as a group starts, its first row current, before its header row is written: where a
    // layout's group-header hook shows or hides items, as the printed report does.
    std::function<void(const report::Group& group, const report::DataSource& rows)> groupStarts;
    // Called after each data row with the rows written so far: what it throws stops the write,
    // and the file (the device) gets nothing.
    std::function<void(int rowsWritten)> rowWritten;

    // Walks the layout's data source from its current row to the end into the file.
    void write(const report::Report& layout, const WorkbookHeading& heading, const QString& fileName);
    // The same into a device, through a temporary file.
    void write(const report::Report& layout, const WorkbookHeading& heading, QIODevice& out);
};

}  // namespace vorka::reports
