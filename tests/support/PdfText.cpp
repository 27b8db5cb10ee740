#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace vorka::test {
namespace {

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error((program + QStringLiteral(" failed: ") +
                                  QString::fromUtf8(process.readAllStandardError()))
                                     .toStdString());
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QStringList pdfPages(const QString& fileName) {
    QStringList pages = runTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName,
                                 QStringLiteral("-")})
                            .split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

int pdfPageCount(const QString& fileName) {
    static const QRegularExpression pagesLine(QStringLiteral(R"(^Pages:\s+(\d+))"), QRegularExpression::MultilineOption);
    const auto match = pagesLine.match(runTool(QStringLiteral("pdfinfo"), {fileName}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QRectF pdfWordBox(const QString& fileName, int page, const QString& word) {
    static const QRegularExpression wordLine(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                               QStringLiteral("-l"), QString::number(page), fileName,
                                                               QStringLiteral("-")});
    for (const auto& match : wordLine.globalMatch(html)) {
        if (match.captured(5) != word) continue;
        return QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                      QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
    }
    return {};
}

std::vector<PdfWord> pdfWords(const QString& fileName) {
    static const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fileName, QStringLiteral("-")});
    std::vector<PdfWord> words;
    int page = 0;
    for (const auto& match : pageOrWord.globalMatch(html)) {
        if (match.capturedLength(5) == 0 && match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = match.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({page, QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                                      QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())),
                         text});
    }
    return words;
}

QStringList pdfFonts(const QString& fileName) {
    QStringList names;
    const QStringList lines = runTool(QStringLiteral("pdffonts"), {fileName}).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QString name = lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (!name.isEmpty()) names << name;
    }
    return names;
}

}  // namespace vorka::test
