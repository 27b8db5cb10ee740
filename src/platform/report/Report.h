#pragma once

#include "platform/errors/Error.h"
#include "platform/report/DataSource.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportDevice.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace vorka::report {

class Group;
class ReportRun;

// A failure of a report run (a missing column, an unwritable file); the message is for the user.
class ReportError : public Error {
public:
    explicit ReportError(const QString& message) : Error(message) {}
};

// The output refused the pages (a full disk, a closed pipe, a caller's device saying no); the run
// stops at the page where it happened.
class ReportOutputError : public ReportError {
public:
    using ReportError::ReportError;
};

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const Font&, const Font&) = default;
};

// The Qt font the engine prints a Font with (measure texts with it on the output's device).
QFont qtFont(const Font& font);

enum class Alignment { Left, Center, Right };

// One thing printed in a band. Positions and sizes are millimetres from the band's top-left
// corner (the page's left margin).
class Item {
public:
    enum class Kind {
        Label,            // caption
        DataText,         // one column of the current row
        Sum,              // running sum of a column since its reset group started
        DateTime,         // local date and time when the run started
        PageDescription,  // "Page" and the page number
        Image,            // picture stretched to the box
        Line,             // horizontal or vertical rule
        Rectangle,        // filled box
    };

    Item(Kind itemKind, QString itemName, QRectF itemRect)
        : kind(itemKind), name(std::move(itemName)), rect(itemRect) {}

    Kind kind;
    QString name;
    QRectF rect;
    Font font;
    Alignment alignment = Alignment::Left;
    bool visible = true;

    QString caption;                // Label
    QString field;                  // DataText, Sum
    DisplayFormat displayFormat;    // DataText, Sum, DateTime
    bool suppressRepeated = false;  // DataText
    Group* resetGroup = nullptr;    // DataText suppression, Sum
    bool wordWrap = false;          // Label, DataText: wraps between words
    bool stretch = false;           // with wordWrap: grows the band to the lines printed
    // Label, DataText, Sum on one line: a text wider than its box prints in a smaller size, down to
    // this one (points; 0: never). Below it a text value is cut at the box, a number prints whole.
    double minimumPointSize = 0.0;

    QImage image;              // Image
    int tag = 0;               // free for the layout's own use
    bool vertical = false;     // Line: vertical at the box's left edge, else horizontal at its top
    double lineWeight = 0.75;  // Line, in points
    QColor color = Qt::black;  // Rectangle fill; text and line colour

    // Fluent set-up.
    Item& withFont(const QString& family, double size, bool bold = false, bool italic = false);
    Item& withFont(const Font& f) {
        font = f;
        return *this;
    }
    Item& align(Alignment a) {
        alignment = a;
        return *this;
    }
    Item& format(const QString& pattern) {
        displayFormat = DisplayFormat(pattern);
        return *this;
    }
    Item& suppress(Group* reset) {
        suppressRepeated = true;
        resetGroup = reset;
        return *this;
    }
    Item& resetBy(Group* reset) {
        resetGroup = reset;
        return *this;
    }
    Item& wrap(bool stretchBand = true) {
        wordWrap = true;
        stretch = stretchBand;
        return *this;
    }
    Item& shrinkToFit(double smallestPointSize) {
        minimumPointSize = smallestPointSize;
        return *this;
    }
};

class Band {
public:
    enum class Role { PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

    Band(Role bandRole, QString bandName) : role(bandRole), name(std::move(bandName)) {}

    Role role;
    QString name;
    double height = 0.0;         // mm
    bool dynamicHeight = false;  // grows or shrinks to the visible items
    bool visible = true;
    std::function<void()> beforePrint;

    Item& add(Item::Kind kind, const QString& itemName, QRectF rect);
    Item& addLabel(const QString& itemName, QRectF rect, const QString& caption);
    Item& addDataText(const QString& itemName, QRectF rect, const QString& column);
    Item& addSum(const QString& itemName, QRectF rect, const QString& column);
    Item& addHorizontalLine(const QString& itemName, double left, double top, double width);
    Item& addVerticalLine(const QString& itemName, double left, double top, double length);

    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    bool empty() const { return items_.empty() && height <= 0.0; }

private:
    std::vector<std::unique_ptr<Item>> items_;
};

class Group {
public:
    Group(QString groupName, QString field)
        : name(std::move(groupName)),
          breakField(std::move(field)),
          header(Band::Role::GroupHeader, this->name + QStringLiteral("Header")),
          footer(Band::Role::GroupFooter, this->name + QStringLiteral("Footer")) {}

    QString name;
    QString breakField;
    bool keepTogether = false;  // starts on a new page when it does not fit but fits on a page
    bool reprintHeader = true;  // header again at the top of a continuation page
    // The header is never the last thing on a page: when its first row (with the headers of the
    // inner groups, or an inner group kept together) would not follow it there, it starts the next
    // page, unless that much does not fit on a page at all.
    bool keepWithFirstDetail = false;
    // Its starts are told to the device (groupStarts): the outline's entries.
    bool outlined = true;
    Band header;
    Band footer;
};

// A banded report: page set-up, one data source walked to the end, groups (outermost first) and
// bands printed in their order of roles.
class Report {
public:
    explicit Report(QString name = QString());
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString name;
    QString printJobName = QStringLiteral("Report");
    PdfProperties document;  // what a PDF of it says of itself
    PageSetup page;
    Band pageHeader{Band::Role::PageHeader, QStringLiteral("PageHeader")};
    Band detail{Band::Role::Detail, QStringLiteral("Detail")};
    Band summary{Band::Role::Summary, QStringLiteral("Summary")};
    Band pageFooter{Band::Role::PageFooter, QStringLiteral("PageFooter")};
    std::function<void()> beforePrint;          // once, before generation starts
    QString pageWord = QStringLiteral("Page");  // the page description reads "Page 3"; "3" when empty

    Group& addGroup(const QString& groupName, const QString& breakField);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    Group* group(const QString& groupName) const;

    // The rows to print. A source that closes when done is closed after the last row, also when
    // the run fails.
    void setDataSource(DataSource* source, bool closeWhenDone = false);
    DataSource* dataSource() const { return source_; }

    // Every band, in the order of roles: page header, group headers (outermost first), detail,
    // group footers (innermost first), summary, page footer.
    std::vector<const Band*> bands() const;

    Item* findItem(const QString& itemName) const;
    Item& item(const QString& itemName) const;  // raises when there is none

    // Prints every row on the device. False when the device was called off (nothing printed).
    // The engine only reads the layout and each run keeps its state to itself, so the layout may
    // print again while it prints (a hook starting a second run on another device), each run over
    // its own rows. What a hook changes in the layout, every run sees.
    bool print(ReportDevice& device);
    // The same over rows of the caller's instead of the bound source.
    bool print(ReportDevice& device, DataSource& rows, bool closeWhenDone = false);

    // While printing: the row being printed (the last row of its group in a group footer) and the
    // page, of the run whose hook asks (the innermost run of this report on the calling thread).
    Value fieldValue(const QString& column) const;
    int pageNumber() const;
    bool printing() const { return runs_ > 0; }  // some run of it is going on
    // The pages the last finished run printed.
    int pagesPrinted() const { return pagesPrinted_; }

private:
    bool run(ReportDevice& device, DataSource* rows, bool closeWhenDone);
    const ReportRun* currentRun() const;

    std::vector<std::unique_ptr<Group>> groups_;
    DataSource* source_ = nullptr;
    bool closeSource_ = false;
    std::atomic<int> runs_{0};
    std::atomic<int> pagesPrinted_{0};
};

}  // namespace vorka::report
