// The outline a run gives its device: an entry per group as it starts, outer groups first, with
// the values its header prints (not its captions; its break value when the header prints nothing),
// the page it starts on and where on that page, as the printed pages show them.
#include "ReportFixture.h"

#include <gtest/gtest.h>

using namespace vorka::report;
using vorka::test::number;
using vorka::test::SmallReport;
using vorka::test::text;

namespace {

struct Entry {
    int level;
    QString title;
    int page;
    double top;
};

class OutlinedPdf : public PdfDevice {
public:
    using PdfDevice::PdfDevice;
    void groupStarts(int level, const QString& title, int page, double top) override {
        entries.push_back({level, title, page, top});
    }
    std::vector<Entry> entries;
};

TEST(Outline, EachGroupIsOutlinedWhereItsHeaderPrints) {
    SmallReport r({QStringLiteral("MES"), QStringLiteral("TIPO"), QStringLiteral("LINHA")});
    Group& month = r.report.addGroup(QStringLiteral("mes"), QStringLiteral("MES"));
    month.header.height = 8;
    month.header.addLabel(QStringLiteral("rotulo"), QRectF(0, 0, 20, 5), QStringLiteral("Mês"));
    month.header.addDataText(QStringLiteral("mes"), QRectF(25, 0, 40, 5), QStringLiteral("MES"));
    // The type's header prints nothing: its entry is its break value.
    Group& type = r.report.addGroup(QStringLiteral("tipo"), QStringLiteral("TIPO"));
    type.header.height = 0;
    r.report.detail.height = 7;
    r.report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 60, 5), QStringLiteral("LINHA"));
    int n = 0;
    for (const char* mes : {"JANEIRO", "FEVEREIRO"}) {
        for (const char* tipo : {"Saídas", "Entradas"}) {
            for (int i = 0; i < 30; ++i) r.add({text(mes), text(tipo), text(QStringLiteral("linha %1").arg(++n))});
        }
    }
    OutlinedPdf device(r.pdfPath());
    ASSERT_TRUE(r.report.print(device));
    const QStringList pages = vorka::test::pdfPages(r.pdfPath());

    const std::vector<std::pair<int, QString>> expected{{0, QStringLiteral("JANEIRO")},
                                                        {1, QStringLiteral("Saídas")},
                                                        {1, QStringLiteral("Entradas")},
                                                        {0, QStringLiteral("FEVEREIRO")},
                                                        {1, QStringLiteral("Saídas")},
                                                        {1, QStringLiteral("Entradas")}};
    ASSERT_EQ(device.entries.size(), expected.size());
    const int firstLines[] = {1, 1, 31, 61, 61, 91};
    for (size_t e = 0; e < expected.size(); ++e) {
        const Entry& entry = device.entries[e];
        SCOPED_TRACE(entry.title.toStdString());
        EXPECT_EQ(entry.level, expected[e].first);
        EXPECT_EQ(entry.title, expected[e].second);
        ASSERT_GE(entry.page, 1);
        ASSERT_LE(entry.page, pages.size());
        // The group's first row is on the page its entry names, and not on the page before.
        const QString first = QStringLiteral("linha %1\n").arg(firstLines[e]);
        EXPECT_TRUE((pages[entry.page - 1] + u'\n').contains(first)) << pages[entry.page - 1].toStdString();
        if (entry.page > 1) {
            EXPECT_FALSE((pages[entry.page - 2] + u'\n').contains(first));
        }
        EXPECT_GE(entry.top, r.report.page.topMargin + r.report.pageHeader.height - 0.01);
    }
    // Month and type start together: the same place; a later type further down or on a later page.
    EXPECT_EQ(device.entries[1].page, device.entries[0].page);
    EXPECT_GT(device.entries[1].top, device.entries[0].top);
}

}  // namespace
