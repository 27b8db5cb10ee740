#pragma once

#include "platform/report/Report.h"
#include "support/PdfText.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

namespace vorka::test {

// A small A4 report over rows held in memory: 10 mm margins, a 20 mm page header, a 10 mm page
// footer with the page description, so 247 mm of body per page.
struct SmallReport {
    report::Report report{QStringLiteral("Teste")};
    std::unique_ptr<report::MemoryDataSource> source;
    QTemporaryDir dir;

    explicit SmallReport(const QStringList& columns) {
        source = std::make_unique<report::MemoryDataSource>(columns, std::vector<report::MemoryDataSource::Row>{});
        report.page.leftMargin = report.page.topMargin = report.page.rightMargin = report.page.bottomMargin = 10.0;
        report.pageHeader.height = 20.0;
        report.pageHeader.addLabel(QStringLiteral("titulo"), QRectF(0, 0, 100, 6), QStringLiteral("CABECALHO"));
        report.pageFooter.height = 10.0;
        report.pageFooter.add(report::Item::Kind::PageDescription, QStringLiteral("pagina"), QRectF(150, 2, 40, 5))
            .align(report::Alignment::Right);
        report.setDataSource(source.get());
    }

    void add(std::vector<report::Value> row) { source->append(std::move(row)); }

    QString pdfPath() const { return dir.filePath(QStringLiteral("teste.pdf")); }

    QStringList print() {
        report::PdfDevice device(pdfPath());
        report.print(device);
        return pdfPages(pdfPath());
    }
};

inline report::Value text(const QString& value) { return report::Value::fromText(value); }
inline report::Value number(double value) { return report::Value::fromNumber(value); }
inline QString line(int n) { return QStringLiteral("L%1").arg(n, 3, 10, QLatin1Char('0')); }

// A report of numbered lines (L001, L002, ...), 24 ten-millimetre lines to a page, that counts
// how often it was run.
struct LinesReport {
    SmallReport r{{QStringLiteral("LINHA")}};
    int beforePrintRuns = 0;

    explicit LinesReport(int lines) {
        r.report.detail.height = 10.0;
        r.report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 40, 5), QStringLiteral("LINHA"));
        r.report.beforePrint = [this] { ++beforePrintRuns; };
        for (int n = 1; n <= lines; ++n) r.add({text(line(n))});
    }
    LinesReport(const LinesReport&) = delete;
    LinesReport& operator=(const LinesReport&) = delete;
};

// How often a whole word occurs in a text.
inline int occurrences(const QString& haystack, const QString& word) {
    const QRegularExpression pattern(QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(word)));
    int count = 0;
    for (auto it = pattern.globalMatch(haystack); it.hasNext(); it.next()) ++count;
    return count;
}

}  // namespace vorka::test
