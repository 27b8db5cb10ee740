/*
 * Reads PDF files for the tests by running poppler's and qpdf's command line tools and parsing
 * what they print. The readers go through runTool, which turns a failed tool into an exception, so
 * the parsers see only the output of a successful run. The qpdf check is the exception: there a
 * failing exit code is the answer itself. The text tools' output is taken apart with regular
 * expressions and splits, qpdf's as JSON.
 */
#include "support/PdfText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace vorka::test {
namespace {

// Returns standard output only. A tool that cannot start, overruns two minutes, crashes or exits
// with a code other than 0 raises, with its standard error in the message.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error(
            (program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError())).toStdString());
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QStringList pdfPages(const QString& fileName) {
    QStringList pages = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                              QStringLiteral("UTF-8"), fileName, QStringLiteral("-")})
                            .split(u'\f');
    // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and an empty
    // piece that is no page. Only one piece is dropped, so a blank last page before its own form
    // feed still counts.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

int pdfPageCount(const QString& fileName) {
    // Multiline mode lets ^ match at the line's start inside the whole output, not just at the
    // beginning of the text.
    static const QRegularExpression pagesLine(QStringLiteral(R"(^Pages:\s+(\d+))"),
                                              QRegularExpression::MultilineOption);
    const auto match = pagesLine.match(runTool(QStringLiteral("pdfinfo"), {fileName}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QRectF pdfWordBox(const QString& fileName, int page, const QString& word) {
    static const QRegularExpression wordLine(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // Passing the same number as first and last page limits the output to that page, so a match
    // needs no page check.
    const QString html = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                  QStringLiteral("-l"), QString::number(page), fileName, QStringLiteral("-")});
    for (const auto& match : wordLine.globalMatch(html)) {
        if (match.captured(5) != word) continue;
        return QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                      QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
    }
    return {};
}

std::vector<PdfWord> pdfWords(const QString& fileName) {
    // One pattern for both tags yields pages and words in document order, which is how a word gets
    // its page: by the number of page tags before it.
    static const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    std::vector<PdfWord> words;
    int page = 0;
    for (const auto& match : pageOrWord.globalMatch(html)) {
        // Group 5 is empty for a page tag, but also for a word without text, so the start of the
        // match decides between them.
        if (match.capturedLength(5) == 0 && match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = match.captured(5);
        // The ampersand is decoded last: "&amp;lt;" has to become "&lt;", and decoding it first
        // would turn it into "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({page,
                         QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                                QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())),
                         text});
    }
    return words;
}

QStringList pdfFonts(const QString& fileName) {
    QStringList names;
    const QStringList lines = runTool(QStringLiteral("pdffonts"), {fileName}).split(u'\n');
    // The first two lines are the column heading and its row of dashes.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty()) names << name;
    }
    return names;
}

std::vector<QStringList> pdfFontRows(const QString& fileName) {
    std::vector<QStringList> rows;
    const QStringList lines = runTool(QStringLiteral("pdffonts"), {fileName}).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // A type of several words yields more than eight pieces. "CID TrueType" makes nine, and
        // the loop below joins piece 2 onto piece 1 until eight remain, which puts the later
        // columns back at their fixed places. This relies on font names without spaces.
        QStringList columns = lines[i].split(u' ', Qt::SkipEmptyParts);
        // Skips the empty piece after the last line break, among others.
        if (columns.size() < 8) continue;
        while (columns.size() > 8) columns[1] += u' ' + columns.takeAt(2);
        rows.push_back(columns);
    }
    return rows;
}

QMap<QString, QString> pdfInfo(const QString& fileName, bool meta) {
    QMap<QString, QString> info;
    for (const QString& line : runTool(QStringLiteral("pdfinfo"), {fileName}).split(u'\n')) {
        // Splitting at the first colon keeps times such as "09:00:00" whole in the value. Lines
        // without a colon, or starting with one, are skipped.
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0) info.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    if (meta)
        info.insert(QStringLiteral("XMP"), runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), fileName}));
    return info;
}

namespace {
// Calls itself for the kids; an item without any gives an empty array, which ends the recursion.
std::vector<PdfOutlineItem> outlineItems(const QJsonArray& items) {
    std::vector<PdfOutlineItem> read;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const QJsonArray dest = item.value(QStringLiteral("dest")).toArray();
        // An /XYZ destination is page, /XYZ, left, top, zoom, so index 3 is the top. A null top
        // means "unchanged" in PDF and is no number, so it gives -1 as other kinds of destination
        // do.
        const bool xyz = dest.size() == 5 && dest.at(1).toString() == QStringLiteral("/XYZ") && dest.at(3).isDouble();
        read.push_back({item.value(QStringLiteral("title")).toString(),
                        item.value(QStringLiteral("destpageposfrom1")).toInt(), xyz ? dest.at(3).toDouble() : -1.0,
                        outlineItems(item.value(QStringLiteral("kids")).toArray())});
    }
    return read;
}
}  // namespace

std::vector<PdfOutlineItem> pdfOutline(const QString& fileName) {
    const QString json = runTool(QStringLiteral("qpdf"),
                                 {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), fileName});
    return outlineItems(QJsonDocument::fromJson(json.toUtf8()).object().value(QStringLiteral("outlines")).toArray());
}

// Does not use runTool, because the caller wants the complaint as text instead of an exception.
// Both streams are joined, since qpdf reports on either.
QString pdfCheckProblems(const QString& fileName) {
    QProcess process;
    process.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), fileName});
    if (!process.waitForFinished(120000)) return QStringLiteral("qpdf --check did not finish");
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

QJsonObject pdfObjects(const QString& fileName) {
    const QString json = runTool(QStringLiteral("qpdf"),
                                 {QStringLiteral("--json"), QStringLiteral("--json-key=qpdf"), fileName});
    // The "qpdf" key holds an array of two: a header first, then the map of objects. If the second
    // is absent, the result is an empty object.
    return QJsonDocument::fromJson(json.toUtf8()).object().value(QStringLiteral("qpdf")).toArray().at(1).toObject();
}

}  // namespace vorka::test
