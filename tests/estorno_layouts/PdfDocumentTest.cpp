// The four reports of the demo company as PDF documents: bookmarks of months and types where
// they print, the report's properties, fonts named as the subsets they are, and the PDF/A-1b
// choice, checked with qpdf, pdfinfo and pdffonts as a reader or an auditor's tool reads them.
#include "EstornoFixture.h"

#include "platform/db/Query.h"
#include "reports/estorno/ReportExport.h"
#include "session/SessionQueries.h"
#include "support/HostRun.h"
#include "support/PdfText.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace estorno_test {
namespace {

using vorka::test::PdfOutlineItem;

struct DemoReport {
    Kind kind;
    Detail detail;
    const char* title;
};

// Both kinds in both details, so one loop covers the four reports. Of these, the analytic entries
// have bookmarks and the synthetic ones have none.
const DemoReport kDemoReports[] = {
    {Kind::OwnConsumption, Detail::Synthetic, "Relatório Sintético de Estornos Consumo Próprio"},
    {Kind::OwnConsumption, Detail::Analytic, "Relatório Analítico de Estornos Consumo Próprio"},
    {Kind::BenefitedOutputs, Detail::Synthetic, "Estornos de Créditos Proporcional as Saídas Beneficiadas Sintético"},
    {Kind::BenefitedOutputs, Detail::Analytic, "Estornos de Créditos Proporcional as Saídas Beneficiadas Analítico"},
};

class DemoYearDocument : public ::testing::Test {
protected:
    void SetUp() override { database.adoptHandle(db.connect()); }

    // Returns the path, since the PDF tools read files by name. WriteOnly truncates, so a loop can
    // reuse one name for all four reports, but two files to be compared need two names. The open
    // is checked with EXPECT because ASSERT needs a function that returns void.
    QString exported(const DemoReport& report, bool archival, const QString& name) {
        const QString file = dir.filePath(name);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        vorka::reports::estorno::exportPdf(exportRequest(report.kind, report.detail), out, archival);
        // Closing flushes what QFile still buffers; a tool that opened the path earlier could see
        // a cut-off document.
        out.close();
        return file;
    }

    // The months and, under each, the types of the analytic statement, in the order they print.
    std::vector<std::pair<QString, QStringList>> monthsAndTypes(Kind kind) {
        vorka::db::Query query;
        vorka::reports::estorno::prepareStatement(query, kind, Detail::Analytic, {1, 2024, QStringLiteral("00")});
        query.open();
        std::vector<std::pair<QString, QStringList>> tree;
        QString lastType;
        for (; !query.eof(); query.next()) {
            const QString month = query.fieldByName(QStringLiteral("MES_EXTENSO")).asString().simplified();
            const QString type = query.fieldByName(QStringLiteral("TIPO")).asString().simplified();
            // Rows are grouped by change from the row before, which keeps the print order. Rows
            // JANEIRO/A, JANEIRO/A, JANEIRO/B, FEVEREIRO/B give JANEIRO with A and B, then
            // FEVEREIRO with B.
            if (tree.empty() || tree.back().first != month) {
                tree.push_back({month, {}});
                // Without this, a month whose first type equals the last type of the month before
                // would lose it: FEVEREIRO in the example above would have none.
                lastType.clear();
            }
            if (type != lastType) tree.back().second << type;
            lastType = type;
        }
        return tree;
    }

    // Members are destroyed in reverse order, so the Database goes before the TestDatabase whose
    // connection it adopted. Keep this order.
    vorka::test::TestDatabase db;
    vorka::db::Database database{QStringLiteral("Data_Base")};
    QTemporaryDir dir;
};

// 8.5 inches at 72 points each. It turns a bookmark's height, counted from the bottom of the page,
// into a distance from the top, as word boxes are measured.
constexpr double kPaperHeight = 612;  // letter, landscape, in points

// The first page, from `from` (1-based), that has a line reading `title` alone.
int firstPageWithLine(const QStringList& pages, const QString& title, int from) {
    // The start must be 1 or more, since it is used less one as an index. A start past the last
    // page skips the loop and gives 0, which no page has. The whole line must match, so a month
    // named inside a longer line, such as its total, is not taken for its header.
    for (int page = from; page <= pages.size(); ++page) {
        for (const QString& line : pages[page - 1].split(u'\n')) {
            if (line.simplified() == title) return page;
        }
    }
    return 0;
}

// Compares three sources: the outline in the file, the tree queried from the database and the text
// of the printed pages. The first two must agree in titles and order; the third tells which page
// each bookmark should open.
TEST_F(DemoYearDocument, BookmarksAreTheMonthsAndTypesOnThePagesTheyStart) {
    for (const DemoReport& report : kDemoReports) {
        SCOPED_TRACE(report.title);
        const QString file = exported(report, false, QStringLiteral("marcado.pdf"));
        EXPECT_EQ(vorka::test::pdfCheckProblems(file), QString());
        const std::vector<PdfOutlineItem> outline = vorka::test::pdfOutline(file);
        if (report.detail == Detail::Synthetic) {
            // A month is a line of the table, not a group: nothing to mark.
            EXPECT_TRUE(outline.empty());
            continue;
        }
        const std::vector<std::pair<QString, QStringList>> expected = monthsAndTypes(report.kind);
        // The lower bound keeps an empty or partial query result from passing against an outline
        // that is just as short.
        ASSERT_GE(expected.size(), 12u);
        const QStringList pages = vorka::test::pdfPages(file);
        ASSERT_EQ(outline.size(), expected.size());
        // The search for a month starts on the page of the month before, not on the one after it,
        // so two months may start on the same page.
        int previousPage = 1;
        for (size_t m = 0; m < expected.size(); ++m) {
            const PdfOutlineItem& month = outline[m];
            SCOPED_TRACE(month.title.toStdString());
            EXPECT_EQ(month.title, expected[m].first);
            // Its page is the one its header first prints on, never one before the last month's.
            EXPECT_EQ(month.page, firstPageWithLine(pages, expected[m].first, previousPage));
            // It shows the page from its header down: the month's name just below the top it names.
            const QRectF name = vorka::test::pdfWordBox(file, month.page, month.title.section(u' ', 0, 0));
            const double fromTop = kPaperHeight - month.top;
            // The bookmark may point at most half a point below the top of the name and less than
            // 3 mm (3 x 72 / 25.4 = 8.5 points) above it. For a name 100 points from the top, that
            // is from just over 91.5 to 100.5.
            EXPECT_LE(fromTop, name.top() + 0.5);
            EXPECT_GT(fromTop, name.top() - 3.0 * 72 / 25.4);
            ASSERT_EQ(month.kids.size(), static_cast<size_t>(expected[m].second.size()));
            // The same type can occur in several months, so the search begins on this month's page
            // and moves on with each type; from page 1 it could find an earlier month's line.
            int typePage = month.page;
            for (size_t t = 0; t < month.kids.size(); ++t) {
                const PdfOutlineItem& type = month.kids[t];
                EXPECT_EQ(type.title, expected[m].second[static_cast<qsizetype>(t)]);
                EXPECT_TRUE(type.kids.empty()) << "an invoice is no bookmark";
                EXPECT_EQ(type.page, firstPageWithLine(pages, type.title, typePage)) << type.title.toStdString();
                typePage = type.page;
            }
            previousPage = month.page;
        }
    }
}

TEST_F(DemoYearDocument, PropertiesNameTheReportTheUserTheCompanyAndTheYear) {
    const QString user = vorka::UsuarioAtual();
    // A missing key reads as an empty string from the map, so with an empty user the Author check
    // would pass on a file that has no author.
    ASSERT_FALSE(user.isEmpty());
    for (const DemoReport& report : kDemoReports) {
        SCOPED_TRACE(report.title);
        const QMap<QString, QString> info = vorka::test::pdfInfo(exported(report, false, QStringLiteral("p.pdf")));
        EXPECT_EQ(info.value(QStringLiteral("Title")), QString::fromUtf8(report.title));
        EXPECT_EQ(info.value(QStringLiteral("Author")), user);
        // Company, year and month in one text; the last part is how the month reads when the whole
        // year is asked for.
        EXPECT_EQ(info.value(QStringLiteral("Subject")),
                  QStringLiteral("01 - Distribuidora Estrela do Sul Ltda, 2024, <Todos>"));
        EXPECT_EQ(info.value(QStringLiteral("Creator")), QStringLiteral("Vorka - Sistemas Corporativos"));
        EXPECT_EQ(info.value(QStringLiteral("Encrypted")), QStringLiteral("no"));
    }
}

// pdffonts tells a subset by its tag: six capitals and "+", the same subset the same name.
TEST_F(DemoYearDocument, EveryFontIsAnEmbeddedSubsetNamedAsOne) {
    // Anchored at the start alone: ABCDEF+LiberationSans-Bold matches, a name with five letters
    // before the plus, or with no tag, does not.
    static const QRegularExpression subsetName(QStringLiteral("^[A-Z]{6}\\+LiberationSans"));
    for (const DemoReport& report : kDemoReports) {
        SCOPED_TRACE(report.title);
        const std::vector<QStringList> fonts = vorka::test::pdfFontRows(
            exported(report, false, QStringLiteral("f.pdf")));
        ASSERT_FALSE(fonts.empty());
        for (const QStringList& font : fonts) {
            // Fields of a pdffonts row: 0 is the name, 3 the embedded flag and 4 the subset flag.
            EXPECT_TRUE(subsetName.match(font[0]).hasMatch()) << font.join(u' ').toStdString();
            EXPECT_EQ(font[3], QStringLiteral("yes")) << "embedded: " << font.join(u' ').toStdString();
            EXPECT_EQ(font[4], QStringLiteral("yes")) << "subset: " << font.join(u' ').toStdString();
        }
    }
}

// The archival choice: what PDF/A-1b asks of the file's structure, each part checked.
TEST_F(DemoYearDocument, ArchivalPdfHasTheStructurePdfA1bAsks) {
    for (const DemoReport& report : kDemoReports) {
        SCOPED_TRACE(report.title);
        const QString file = exported(report, true, QStringLiteral("arquivo.pdf"));
        EXPECT_EQ(vorka::test::pdfCheckProblems(file), QString());
        const QMap<QString, QString> info = vorka::test::pdfInfo(file, true);
        EXPECT_EQ(info.value(QStringLiteral("Encrypted")), QStringLiteral("no"));
        // PDF/A-1 is built on PDF 1.4, so a later version would contradict the conformance claimed
        // in the XMP.
        EXPECT_EQ(info.value(QStringLiteral("PDF version")), QStringLiteral("1.4"));
        // XMP: the conformance claimed, and the same properties as the information dictionary.
        const QString xmp = info.value(QStringLiteral("XMP"));
        EXPECT_TRUE(xmp.contains(QStringLiteral("<pdfaid:part>1</pdfaid:part>"))) << xmp.toStdString();
        EXPECT_TRUE(xmp.contains(QStringLiteral("<pdfaid:conformance>B</pdfaid:conformance>")));
        const auto escaped = [](const QString& text) { return text.toHtmlEscaped(); };
        EXPECT_TRUE(xmp.contains(QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li>")
                                     .arg(escaped(info.value(QStringLiteral("Title"))))));
        EXPECT_TRUE(xmp.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li>")
                                     .arg(escaped(info.value(QStringLiteral("Author"))))));
        EXPECT_TRUE(xmp.contains(QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li>")
                                     .arg(escaped(info.value(QStringLiteral("Subject"))))));
        EXPECT_TRUE(xmp.contains(
            QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>").arg(info.value(QStringLiteral("Creator")))));
        EXPECT_TRUE(xmp.contains(
            QStringLiteral("<pdf:Producer>%1</pdf:Producer>").arg(info.value(QStringLiteral("Producer")))));
        EXPECT_TRUE(xmp.contains(
            QRegularExpression(QStringLiteral("<xmp:CreateDate>\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d"))));

        // The catalogue: an unfiltered metadata stream, an sRGB output intent with its profile;
        // the trailer: a document ID.
        const QJsonObject objects = vorka::test::pdfObjects(file);
        QJsonObject catalog;
        // A reference such as "5 0 R" follows "obj:" in the key of the object it points to. Plain
        // objects are under "value", a stream's dictionary under "stream" and "dict". A missing
        // step yields an empty object, so a broken chain shows up as a failed comparison further
        // down, not as a crash.
        QJsonObject trailer =
            objects.value(QStringLiteral("trailer")).toObject().value(QStringLiteral("value")).toObject();
        const QString root = trailer.value(QStringLiteral("/Root")).toString();
        catalog = objects.value(QStringLiteral("obj:") + root).toObject().value(QStringLiteral("value")).toObject();
        EXPECT_EQ(trailer.value(QStringLiteral("/ID")).toArray().size(), 2);
        EXPECT_FALSE(trailer.contains(QStringLiteral("/Encrypt")));
        const QJsonObject metadata =
            objects.value(QStringLiteral("obj:") + catalog.value(QStringLiteral("/Metadata")).toString())
                .toObject()
                .value(QStringLiteral("stream"))
                .toObject()
                .value(QStringLiteral("dict"))
                .toObject();
        EXPECT_EQ(metadata.value(QStringLiteral("/Subtype")).toString(), QStringLiteral("/XML"));
        // An absent key would also be reported for a dictionary that was not found; the /Subtype
        // check before it rules that out.
        EXPECT_FALSE(metadata.contains(QStringLiteral("/Filter")));
        const QJsonArray intents = catalog.value(QStringLiteral("/OutputIntents")).toArray();
        ASSERT_EQ(intents.size(), 1);
        const QJsonObject intent = objects.value(QStringLiteral("obj:") + intents[0].toString())
                                       .toObject()
                                       .value(QStringLiteral("value"))
                                       .toObject();
        EXPECT_EQ(intent.value(QStringLiteral("/S")).toString(), QStringLiteral("/GTS_PDFA1"));
        EXPECT_TRUE(intent.value(QStringLiteral("/DestOutputProfile")).toString().endsWith(QStringLiteral(" R")));

        for (const QStringList& font : vorka::test::pdfFontRows(file)) {
            EXPECT_EQ(font[3], QStringLiteral("yes")) << "embedded: " << font.join(u' ').toStdString();
        }
        // The same pages and bookmarks as the plain PDF.
        const QString plain = exported(report, false, QStringLiteral("simples.pdf"));
        EXPECT_EQ(vorka::test::pdfPageCount(file), vorka::test::pdfPageCount(plain));
        // Counts the top level, the months; for the synthetic reports both sides are 0.
        EXPECT_EQ(vorka::test::pdfOutline(file).size(), vorka::test::pdfOutline(plain).size());
    }
}

// The host's --pdfa, and its refusal without --pdf.
TEST_F(DemoYearDocument, VorkaHostWritesArchivalPdfWithPdfa) {
    const QString file = dir.filePath(QStringLiteral("host.pdf"));
    // Shared by both runs, so they differ just in the output options. Analytic, because a
    // synthetic report would leave the outline empty and fail the check on it.
    const QStringList choice{QStringLiteral("--conninfo"), db.conninfo(),
                             QStringLiteral("--company"),  QStringLiteral("1"),
                             QStringLiteral("--year"),     QStringLiteral("2024"),
                             QStringLiteral("--kind"),     QStringLiteral("benefited"),
                             QStringLiteral("--detail"),   QStringLiteral("analytic")};
    const vorka::test::HostRun run = vorka::test::runHost(
        QStringList{QStringLiteral("--pdf"), file, QStringLiteral("--pdfa")} + choice);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(vorka::test::pdfInfo(file, true)
                    .value(QStringLiteral("XMP"))
                    .contains(QStringLiteral("<pdfaid:part>1</pdfaid:part>")));
    EXPECT_FALSE(vorka::test::pdfOutline(file).empty());

    // The exit code may be any but 0; the message on standard error is what tells this refusal
    // from some other failure.
    const vorka::test::HostRun refused = vorka::test::runHost(
        QStringList{QStringLiteral("--xlsx"), dir.filePath(QStringLiteral("h.xlsx")), QStringLiteral("--pdfa")} +
        choice);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--pdfa goes with --pdf"))) << refused.err.toStdString();
}

}  // namespace
}  // namespace estorno_test
