// A run keeps its state (sums, repeated values, the row its hooks see, the page) to itself: one
// layout prints again while it prints, and each run gets the pages a run of its own would.
#include "ReportFixture.h"

#include <gtest/gtest.h>

using namespace vorka::report;
using vorka::test::line;
using vorka::test::number;
using vorka::test::occurrences;
using vorka::test::SmallReport;
using vorka::test::text;

namespace {

using Rows = std::vector<MemoryDataSource::Row>;

// The pages' texts, readable in a failure's message.
std::string printed(const QStringList& pages) { return pages.join(QStringLiteral("\n<page>\n")).toStdString(); }

// Groups of numbered lines, 34 to a page, so that a group runs over a page: its first value
// printed once, a running sum and a subtotal reset by the group, a grand total, and a header
// whose hook writes the row's group into its caption.
struct GroupedReport {
    SmallReport r{{QStringLiteral("G"), QStringLiteral("LINHA"), QStringLiteral("VALOR")}};
    Group& group = r.report.addGroup(QStringLiteral("g"), QStringLiteral("G"));
    std::function<void()> onGroupHeader;

    GroupedReport() {
        group.header.height = 6;
        Item& marca = group.header.addLabel(QStringLiteral("marca"), QRectF(0, 0, 60, 5), QString());
        // A run started from here sets the caption for its own header before this one does.
        group.header.beforePrint = [this, &marca] {
            if (onGroupHeader) onGroupHeader();
            marca.caption = QStringLiteral("Grupo %1").arg(r.report.fieldValue(QStringLiteral("G")).toDouble());
        };
        Band& detail = r.report.detail;
        detail.height = 7;
        detail.addDataText(QStringLiteral("inicio"), QRectF(0, 0, 30, 5), QStringLiteral("G"))
            .format(QStringLiteral("\"inicio \"0"))
            .suppress(&group);
        detail.addDataText(QStringLiteral("linha"), QRectF(40, 0, 30, 5), QStringLiteral("LINHA"));
        detail.addSum(QStringLiteral("corrente"), QRectF(100, 0, 50, 5), QStringLiteral("VALOR"))
            .resetBy(&group)
            .format(QStringLiteral("\"C \"#,0.00"));
        group.footer.height = 6;
        group.footer.addSum(QStringLiteral("subtotal"), QRectF(100, 0, 60, 5), QStringLiteral("VALOR"))
            .resetBy(&group)
            .format(QStringLiteral("\"SUBTOTAL \"#,0.00"));
        r.report.summary.height = 6;
        r.report.summary.addSum(QStringLiteral("total"), QRectF(100, 0, 60, 5), QStringLiteral("VALOR"))
            .format(QStringLiteral("\"TOTAL \"#,0.00"));
    }

    // Groups first..last of 40 lines valued 1 to 40.
    static std::unique_ptr<MemoryDataSource> rows(int first, int last) {
        Rows rows;
        for (int g = first; g <= last; ++g) {
            for (int n = 1; n <= 40; ++n) rows.push_back({number(g), text(line((g - first) * 40 + n)), number(n)});
        }
        return std::make_unique<MemoryDataSource>(QStringList{"G", "LINHA", "VALOR"}, std::move(rows));
    }

    QStringList printAlone(DataSource& rows, const QString& file) {
        const QString path = r.dir.filePath(file);
        PdfDevice device(path);
        EXPECT_TRUE(r.report.print(device, rows));
        return vorka::test::pdfPages(path);
    }
};

TEST(RunState, ALayoutPrintsAgainWhileItPrintsAndEachRunGetsItsOwnPages) {
    GroupedReport f;
    const auto three = GroupedReport::rows(1, 3);
    const QStringList alone = f.printAlone(*three, QStringLiteral("sozinho.pdf"));
    const QString all = alone.join(u'\n');
    ASSERT_EQ(alone.size(), 4);
    EXPECT_EQ(occurrences(all, QStringLiteral("820,00")), 6);  // running sum and subtotal per group
    EXPECT_EQ(occurrences(all, QStringLiteral("2.460,00")), 1);
    EXPECT_EQ(occurrences(all, QStringLiteral("inicio")), 3);
    EXPECT_TRUE(all.contains(QStringLiteral("C 595,00")));  // line 34, the foot of page 1
    EXPECT_TRUE(all.contains(QStringLiteral("Grupo 3")));
    const auto seven = GroupedReport::rows(7, 7);
    const QStringList aloneSeven = f.printAlone(*seven, QStringLiteral("sete.pdf"));
    ASSERT_EQ(aloneSeven.size(), 2);
    ASSERT_TRUE(aloneSeven.join(u'\n').contains(QStringLiteral("Grupo 7")));

    // The second run starts in the middle of a group of the first (sums half made, the group's
    // first value printed): when its first page is done, or from the hook of its second group.
    const struct {
        const char* name;
        bool fromHook;
        int firstGroup;
        int lastGroup;
        const QStringList& expected;
    } cases[] = {
        {"the same rows, at the first page's end", false, 1, 3, alone},
        {"other rows, from a band's hook", true, 7, 7, aloneSeven},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outerRows = GroupedReport::rows(1, 3);
        const auto innerRows = GroupedReport::rows(c.firstGroup, c.lastGroup);
        const QString outerPath = f.r.dir.filePath(QStringLiteral("primeiro.pdf"));
        const QString innerPath = f.r.dir.filePath(QStringLiteral("segundo.pdf"));
        PdfDevice outerPdf(outerPath);
        PdfDevice innerPdf(innerPath);
        int innerRuns = 0;
        int innerPages = 0;
        const auto startInner = [&] {
            if (innerRuns > 0) return;  // a reprinted header
            ++innerRuns;
            EXPECT_TRUE(f.r.report.print(innerPdf, *innerRows));
            innerPages = f.r.report.pagesPrinted();
            EXPECT_TRUE(f.r.report.printing());  // the first goes on
        };
        PageCountingDevice outer(outerPdf, [&](int finished) {
            if (!c.fromHook && finished == 1) startInner();
        });
        f.onGroupHeader = [&] {
            if (c.fromHook && f.r.report.fieldValue(QStringLiteral("G")).toDouble() == 2) startInner();
        };
        ASSERT_TRUE(f.r.report.print(outer, *outerRows));
        f.onGroupHeader = nullptr;
        ASSERT_EQ(innerRuns, 1);
        EXPECT_EQ(innerPages, c.expected.size());
        EXPECT_EQ(printed(vorka::test::pdfPages(innerPath)), printed(c.expected));
        EXPECT_EQ(printed(vorka::test::pdfPages(outerPath)), printed(alone));
        EXPECT_EQ(f.r.report.pagesPrinted(), alone.size());
        EXPECT_FALSE(f.r.report.printing());
    }
}

}  // namespace
