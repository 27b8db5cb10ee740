// Pagination rules of the banded engine, each shown on a few rows held in memory and read back
// from the PDF.
#include "ReportFixture.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vorka::report;
using vorka::test::line;
using vorka::test::number;
using vorka::test::occurrences;
using vorka::test::SmallReport;
using vorka::test::text;

namespace {

// The page each "L###" line printed on (1-based), -1 when it is missing or printed twice.
std::vector<int> pagesOfLines(const QStringList& pages, int lines) {
    // Index 0 belongs to no line and stays -1, so where[n] can be read with the line's own number.
    std::vector<int> where(static_cast<size_t>(lines) + 1, -1);
    for (int n = 1; n <= lines; ++n) {
        int found = 0;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            // The helper matches whole words and counts a hyphen as part of a word, so the L003
            // inside a caption such as H-L003 is not taken for a line.
            const int count = occurrences(pages[p], line(n));
            if (count > 0) where[static_cast<size_t>(n)] = static_cast<int>(p) + 1;
            // Summing over the pages catches a line printed on two pages as well as one printed
            // twice on the same page. Either gives 2, and the page stored above is then discarded.
            found += count;
        }
        if (found != 1) where[static_cast<size_t>(n)] = -1;
    }
    return where;
}

// The first type has 30 rows and runs over the page end, the second has 5 and begins on page 2.
// Page 2 therefore shows both kinds of header: one printed again because its group goes on, one
// printed because a new group starts.
TEST(Pagination, ATypeContinuingOnANewPageReprintsItsHeaderAndHeadings) {
    SmallReport r({QStringLiteral("TIPO"), QStringLiteral("LINHA")});
    Group& tipo = r.report.addGroup(QStringLiteral("ppGroupTipo"), QStringLiteral("TIPO"));
    tipo.header.height = 15.0;
    tipo.header.addDataText(QStringLiteral("tipo"), QRectF(0, 0, 80, 6), QStringLiteral("TIPO"))
        .withFont(QStringLiteral("Arial"), 9, true);
    tipo.header.addLabel(QStringLiteral("headingDocumento"), QRectF(0, 8, 40, 5), QStringLiteral("Documento"));
    r.report.detail.height = 10.0;
    r.report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 40, 5), QStringLiteral("LINHA"));
    for (int n = 1; n <= 30; ++n) r.add({text(QStringLiteral("Entradas")), text(line(n))});
    for (int n = 31; n <= 35; ++n) r.add({text(QStringLiteral("Saidas")), text(line(n))});

    const QStringList pages = r.print();
    ASSERT_EQ(pages.size(), 2);
    // 15 mm of header and 23 lines of 10 mm fill the 247 mm of page 1.
    const auto where = pagesOfLines(pages, 35);
    EXPECT_EQ(where[23], 1);
    EXPECT_EQ(where[24], 2);
    for (int n = 1; n <= 35; ++n) EXPECT_NE(where[static_cast<size_t>(n)], -1) << line(n).toStdString();
    // Exactly one: the header comes back at the top of the page, not above each continued row.
    EXPECT_EQ(occurrences(pages[1], QStringLiteral("Entradas")), 1);
    EXPECT_EQ(occurrences(pages[1], QStringLiteral("Saidas")), 1);
    // One heading comes with the reprinted header and one with the header of the second type.
    EXPECT_EQ(occurrences(pages[1], QStringLiteral("Documento")), 2);
    // The reprinted header comes before the continued lines.
    EXPECT_LT(pages[1].indexOf(QStringLiteral("Entradas")), pages[1].indexOf(line(24)));
}

// Rows that exactly fill the 247 mm of body all print on page 1, with no page after it; one row
// more is the first of page 2. Heights whose sum is exact in binary and one whose sum is not.
TEST(Pagination, RowsThatExactlyFillTheBodyPrintOnOnePage) {
    // In each case header + rows x row comes to 247 mm, the height of the body.
    struct Case {
        const char* name;
        double header;  // a type header above the rows, 0 for none
        double row;
        int rows;
    };
    // The 24.7 mm case is the inexact one. That height has no finite binary form, so ten of them
    // added up may land a hair off 247, and a strict comparison with the space left could push the
    // tenth row to page 2.
    const Case cases[] = {
        {"19 rows of 13 mm", 0, 13.0, 19},
        {"38 rows of 6.5 mm", 0, 6.5, 38},
        {"10 rows of 24.7 mm", 0, 24.7, 10},
        {"a 17 mm header and 23 rows of 10 mm", 17.0, 10.0, 23},
    };
    for (const Case& c : cases) {
        for (const int extra : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (extra ? " and one more" : ""));
            SmallReport r({QStringLiteral("TIPO"), QStringLiteral("LINHA")});
            // Without a header there is no group at all, and the TIPO column is carried in the
            // rows unused.
            if (c.header > 0) {
                Group& tipo = r.report.addGroup(QStringLiteral("ppGroupTipo"), QStringLiteral("TIPO"));
                tipo.header.height = c.header;
                tipo.header.addDataText(QStringLiteral("tipo"), QRectF(0, 0, 80, 6), QStringLiteral("TIPO"));
            }
            r.report.detail.height = c.row;
            r.report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 40, 5), QStringLiteral("LINHA"));
            const int lines = c.rows + extra;
            for (int n = 1; n <= lines; ++n) r.add({text(QStringLiteral("Entradas")), text(line(n))});

            const QStringList pages = r.print();
            // With no extra row this also rules out an empty second page. Being fatal inside the
            // loops, it ends the whole test, so the cases after a wrong page count do not run.
            ASSERT_EQ(pages.size(), 1 + extra);
            const auto where = pagesOfLines(pages, lines);
            for (int n = 1; n <= c.rows; ++n) EXPECT_EQ(where[static_cast<size_t>(n)], 1) << line(n).toStdString();
            if (extra) {
                EXPECT_EQ(where[static_cast<size_t>(lines)], 2);
            }
        }
    }
}

// Invoice 1 takes 200 mm and leaves 47. Invoice 2 needs 60, more than is left but less than a
// page, so it moves to page 2. Invoice 3 needs 300, which no page holds, so it starts right below
// invoice 2.
TEST(Pagination, AnInvoiceThatFitsOnAPageMovesWholeToTheNextOne) {
    SmallReport r({QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("LINHA")});
    Group& nota = r.report.addGroup(QStringLiteral("ppGroupID_NOTA_FISCAL"), QStringLiteral("ID_NOTA_FISCAL"));
    nota.keepTogether = true;
    nota.reprintHeader = false;
    r.report.detail.height = 10.0;
    r.report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 40, 5), QStringLiteral("LINHA"));
    int n = 0;
    for (int i = 0; i < 20; ++i) r.add({number(1), text(line(++n))});
    for (int i = 0; i < 6; ++i) r.add({number(2), text(line(++n))});
    // Taller than a page: it cannot be kept together and starts where it is.
    for (int i = 0; i < 30; ++i) r.add({number(3), text(line(++n))});

    const QStringList pages = r.print();
    const auto where = pagesOfLines(pages, n);
    // Checked first, so that a lost or doubled line is reported as such and not as a wrong page
    // further down.
    for (int k = 1; k <= n; ++k) ASSERT_NE(where[static_cast<size_t>(k)], -1) << line(k).toStdString();
    EXPECT_EQ(where[20], 1);
    for (int k = 21; k <= 26; ++k) EXPECT_EQ(where[static_cast<size_t>(k)], 2) << line(k).toStdString();
    EXPECT_EQ(where[27], 2);  // the big invoice follows on the same page
    EXPECT_EQ(where[56], 3);
    ASSERT_EQ(pages.size(), 3);
}

// A type header that fits at the foot of page 1 while what must follow it does not: its first row
// (22 mm left, header 15 + row 10), or, with invoices kept together, its first invoice (42 mm
// left, header 15 + three rows of 10). Without the option the header is the last thing on page 1;
// with it, it starts page 2 above its rows.
TEST(Pagination, AHeaderKeptWithItsFirstRowLeavesNoOrphanAtThePageFoot) {
    // The row counts are picked so that the second header fits but its follower does not. 15 + 21
    // x 10 = 225 leaves 22 mm, and 7 after the header, short of a 10 mm row. 15 + 19 x 10 = 205
    // leaves 42 mm, and 27 after the header, short of a 30 mm invoice.
    struct Case {
        const char* name;
        bool invoices;   // an inner invoice group kept together
        int rowsBefore;  // rows of the first type, one invoice each
        // Becomes keepWithFirstDetail of the type group. The header then needs room for itself and
        // what must follow it, 25 or 45 mm here, before it may print on the page.
        bool keep;
    };
    const Case cases[] = {
        {"first row, option off", false, 21, false},
        {"first row, option on", false, 21, true},
        {"invoice kept together, option off", true, 19, false},
        {"invoice kept together, option on", true, 19, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallReport r({QStringLiteral("TIPO"), QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("LINHA")});
        Group& tipo = r.report.addGroup(QStringLiteral("ppGroupTipo"), QStringLiteral("TIPO"));
        tipo.keepWithFirstDetail = c.keep;
        tipo.header.height = 15.0;
        tipo.header.addDataText(QStringLiteral("tipo"), QRectF(0, 0, 80, 6), QStringLiteral("TIPO"));
        if (c.invoices) {
            // Added after the type group, which makes it the inner one.
            Group& nota = r.report.addGroup(QStringLiteral("ppGroupID_NOTA_FISCAL"), QStringLiteral("ID_NOTA_FISCAL"));
            nota.keepTogether = true;
            nota.reprintHeader = false;
        }
        r.report.detail.height = 10.0;
        r.report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 40, 5), QStringLiteral("LINHA"));
        int n = 0;
        // The elements of a braced list are evaluated left to right, so number(n) is read before
        // ++n: the first row gets invoice 0 and L001, the second invoice 1 and L002.
        for (int i = 0; i < c.rowsBefore; ++i) r.add({text(QStringLiteral("Entradas")), number(n), text(line(++n))});
        const int first = n + 1;
        // The three rows share one invoice number, well above those used before, so the invoice
        // group sees them as a single 30 mm block.
        for (int i = 0; i < 3; ++i) r.add({text(QStringLiteral("Saidas")), number(1000), text(line(++n))});

        const QStringList pages = r.print();
        ASSERT_EQ(pages.size(), 2);
        const auto where = pagesOfLines(pages, n);
        EXPECT_EQ(where[static_cast<size_t>(c.rowsBefore)], 1);
        EXPECT_EQ(where[static_cast<size_t>(first)], 2);
        // Drops the text from the page number on, so that the searches for the last occurrence
        // below look at the body.
        const QString body1 = pages[0].left(pages[0].indexOf(QStringLiteral("Page 1")));
        if (c.keep) {
            EXPECT_EQ(occurrences(pages[0], QStringLiteral("Saidas")), 0);
            // One header, although the type starts at the top of a page: it is not printed and
            // then reprinted.
            EXPECT_EQ(occurrences(pages[1], QStringLiteral("Saidas")), 1);
            EXPECT_LT(pages[1].indexOf(QStringLiteral("Saidas")), pages[1].indexOf(line(first)));
        } else {
            // The orphan: the last thing printed on page 1, its rows on page 2.
            EXPECT_EQ(occurrences(pages[0], QStringLiteral("Saidas")), 1);
            EXPECT_GT(body1.lastIndexOf(QStringLiteral("Saidas")), body1.lastIndexOf(line(c.rowsBefore)));
        }
    }
}

// The third invoice needs 300 mm with 197 left on page 1. Being taller than a page it starts there
// anyway: 19 of its rows fit and 11 continue on page 2.
TEST(Pagination, SuppressedValuesPrintAgainAfterTheInvoiceBreaksButNotOnAContinuationPage) {
    SmallReport r({QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("DOCUMENTO"), QStringLiteral("LINHA")});
    Group& nota = r.report.addGroup(QStringLiteral("ppGroupID_NOTA_FISCAL"), QStringLiteral("ID_NOTA_FISCAL"));
    nota.keepTogether = true;
    nota.reprintHeader = false;
    r.report.detail.height = 10.0;
    // A repeated value is left blank until the group given to suppress() breaks. At L004 the text
    // is still D-100, but the invoice went from 1 to 2, so it prints.
    r.report.detail.addDataText(QStringLiteral("documento"), QRectF(0, 0, 40, 5), QStringLiteral("DOCUMENTO"))
        .suppress(&nota);
    r.report.detail.addDataText(QStringLiteral("linha"), QRectF(50, 0, 40, 5), QStringLiteral("LINHA"));
    int n = 0;
    for (int i = 0; i < 3; ++i) r.add({number(1), text(QStringLiteral("D-100")), text(line(++n))});
    // The next invoice has the same number: it prints again.
    for (int i = 0; i < 2; ++i) r.add({number(2), text(QStringLiteral("D-100")), text(line(++n))});
    // An invoice longer than a page: its number is not repeated on the continuation.
    for (int i = 0; i < 30; ++i) r.add({number(3), text(QStringLiteral("D-300")), text(line(++n))});

    const QStringList pages = r.print();
    ASSERT_EQ(pages.size(), 2);
    const QString all = pages.join(QString());
    EXPECT_EQ(occurrences(all, QStringLiteral("D-100")), 2);
    EXPECT_EQ(occurrences(all, QStringLiteral("D-300")), 1);
    // The count above would also be 1 if the number stood on the continuation instead of the first
    // page.
    EXPECT_EQ(occurrences(pages[1], QStringLiteral("D-300")), 0);
    // Printed on the first line of each invoice.
    for (const QString& text : pages[0].split(u'\n')) {
        if (text.contains(QStringLiteral("D-"))) {
            // The first invoice has three rows, so the second starts at L004; that one has two, so
            // the third starts at L006.
            EXPECT_TRUE(text.contains(line(1)) || text.contains(line(4)) || text.contains(line(6)))
                << text.toStdString();
        }
    }
}

// The group added first is the outer one: headers print month then type, footers type then month.
// The 15 bands of 6 mm take 90 mm, so no header reprinted on a second page gets into the list.
TEST(Pagination, SumsResetByTheirGroupAndInnerGroupsBreakWithOuterOnes) {
    SmallReport r({QStringLiteral("MES"), QStringLiteral("TIPO"), QStringLiteral("VALOR")});
    Group& mes = r.report.addGroup(QStringLiteral("mes"), QStringLiteral("MES"));
    Group& tipo = r.report.addGroup(QStringLiteral("tipo"), QStringLiteral("TIPO"));
    mes.header.height = 6;
    // The quoted part of a format prints as it stands and 00 pads to two digits, giving Mes 01.
    // The prefixes in the formats below tell the values and sums apart in the extracted text.
    mes.header.addDataText(QStringLiteral("mesNome"), QRectF(0, 0, 50, 5), QStringLiteral("MES"))
        .format(QStringLiteral("\"Mes \"00"));
    tipo.header.height = 6;
    tipo.header.addDataText(QStringLiteral("tipoNome"), QRectF(10, 0, 50, 5), QStringLiteral("TIPO"));
    r.report.detail.height = 6;
    r.report.detail.addDataText(QStringLiteral("valor"), QRectF(20, 0, 40, 5), QStringLiteral("VALOR"))
        .format(QStringLiteral("\"V \"#,0.00"));
    // In the detail band a sum prints its running value with the current row included: 10, then
    // 30.5. Reset by the month, it carries on over the change of type: 30.5 - 5 = 25.5.
    r.report.detail.addSum(QStringLiteral("corrente"), QRectF(100, 0, 40, 5), QStringLiteral("VALOR"))
        .resetBy(&mes)
        .format(QStringLiteral("\"C \"#,0.00"));
    tipo.footer.height = 6;
    tipo.footer.addSum(QStringLiteral("somaTipo"), QRectF(20, 0, 60, 5), QStringLiteral("VALOR"))
        .resetBy(&tipo)
        .format(QStringLiteral("\"TS \"#,0.00"));
    mes.footer.height = 6;
    mes.footer.addSum(QStringLiteral("somaMes"), QRectF(20, 0, 60, 5), QStringLiteral("VALOR"))
        .resetBy(&mes)
        .format(QStringLiteral("\"MS \"#,0.00"));
    r.report.summary.height = 6;
    // With no resetBy() the sum runs over the whole report: 10 + 20.5 - 5 + 1000 = 1025.5.
    r.report.summary.addSum(QStringLiteral("total"), QRectF(20, 0, 60, 5), QStringLiteral("VALOR"))
        .format(QStringLiteral("\"TOTAL \"#,0.00"));

    r.add({number(1), text(QStringLiteral("TipoA")), number(10)});
    r.add({number(1), text(QStringLiteral("TipoA")), number(20.5)});
    r.add({number(1), text(QStringLiteral("TipoB")), number(-5)});
    r.add({number(2), text(QStringLiteral("TipoB")), number(1000)});

    const QStringList pages = r.print();
    ASSERT_EQ(pages.size(), 1);
    QStringList printed;
    // Dots and commas belong to the number because the output groups thousands with a dot and
    // marks decimals with a comma, so 1.000,00 stays one token. The title and the page number
    // match no alternative and drop out.
    static const QRegularExpression token(
        QStringLiteral(R"((Mes \d+|TipoA|TipoB|V -?[\d.,]+|C -?[\d.,]+|TS -?[\d.,]+|MS -?[\d.,]+|TOTAL -?[\d.,]+))"));
    for (auto it = token.globalMatch(pages[0]); it.hasNext();) printed << it.next().captured(1);
    // TipoB stands in both the third and the fourth row, but the change of month closes it in
    // between. Were the type compared on its own, one subtotal of 995,00 would replace -5,00 and
    // 1.000,00.
    const QStringList expected{"Mes 01", "TipoA", "V 10,00", "C 10,00", "V 20,50", "C 30,50", "TS 30,50", "TipoB",
                               "V -5,00", "C 25,50", "TS -5,00", "MS 25,50",
                               // The same type under a new month is a new group.
                               "Mes 02", "TipoB", "V 1.000,00", "C 1.000,00", "TS 1.000,00", "MS 1.000,00",
                               "TOTAL 1.025,50"};
    EXPECT_EQ(printed, expected);
}

TEST(Pagination, ThePageFooterNumbersPagesWithoutACount) {
    SmallReport r({QStringLiteral("LINHA")});
    r.report.detail.height = 10.0;
    r.report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 40, 5), QStringLiteral("LINHA"));
    for (int n = 1; n <= 60; ++n) r.add({text(line(n))});
    const QStringList pages = r.print();
    // At 24 rows to a page, 60 rows print as 24, 24 and 12.
    ASSERT_EQ(pages.size(), 3);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QStringList footer;
        for (const QString& text : pages[p].split(u'\n')) {
            if (text.contains(QStringLiteral("Page"))) footer << text.trimmed();
        }
        // Comparing the whole list asks for one such line per page with nothing else on it, so a
        // "Page 1 of 3" would fail.
        EXPECT_EQ(footer, QStringList{QStringLiteral("Page %1").arg(p + 1)});
        EXPECT_EQ(occurrences(pages[p], QStringLiteral("CABECALHO")), 1);
    }
}

TEST(Pagination, WrappingTextStretchesItsBandAndDynamicBandsShrink) {
    const QString words = QStringLiteral(
        "Lançamento sem contrapartida na conta de resultado do exercício, verifique o plano de contas e a "
        "configuração do histórico padrão antes de reprocessar a contabilização online");
    auto build = [&](bool wrap, bool hideSecondLine) {
        // The list type is spelled out because make_unique cannot deduce it from bare braces.
        auto r = std::make_unique<SmallReport>(QStringList{QStringLiteral("G"), QStringLiteral("TEXTO")});
        Group& g = r->report.addGroup(QStringLiteral("g"), QStringLiteral("G"));
        g.header.height = 30;
        g.header.dynamicHeight = true;
        g.header.addDataText(QStringLiteral("chave"), QRectF(0, 0, 20, 5), QStringLiteral("G"));
        g.header.addLabel(QStringLiteral("segunda"), QRectF(0, 20, 20, 5), QStringLiteral("segunda")).visible =
            !hideSecondLine;
        r->report.detail.height = 6;
        Item& texto = r->report.detail.addDataText(QStringLiteral("texto"), QRectF(0, 0, 40, 5),
                                                   QStringLiteral("TEXTO"));
        if (wrap) texto.wrap();
        // Each row has its own value of G and so forms a group of its own, which prints the header
        // eight times.
        for (int n = 1; n <= 8; ++n) r->add({number(n), text(words)});
        return r;
    };
    // 8 x (30 + 6) mm: two pages; hiding the bottom item shrinks the header to 5 + 5 mm.
    auto full = build(false, false);
    // 288 mm against a body of 247.
    EXPECT_EQ(full->print().size(), 2);
    auto shrunk = build(false, true);
    // 8 x (10 + 6) = 128 mm.
    EXPECT_EQ(shrunk->print().size(), 1);
    // Wrapped over some six lines, every detail grows and the text prints whole.
    auto wrapped = build(true, true);
    const QStringList pages = wrapped->print();
    // The header is the shrunk one here too, so the second page is due to the grown text: eight
    // groups share a page only up to 247 / 8, about 30.9 mm each.
    EXPECT_EQ(pages.size(), 2);
    QString all = pages.join(u' ');
    // Wrapping can put the words of a phrase on different lines of the extracted text; folding the
    // whitespace lets the counts below find them.
    all.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    // This phrase ends the text, so eight hits show that no row lost its last line.
    EXPECT_EQ(all.count(QStringLiteral("contabilização online")), 8);
    EXPECT_EQ(all.count(QStringLiteral("verifique o plano")), 8);
}

TEST(Pagination, HooksSeeTheRowBeingPrinted) {
    SmallReport r({QStringLiteral("G"), QStringLiteral("LINHA")});
    Group& g = r.report.addGroup(QStringLiteral("g"), QStringLiteral("G"));
    g.header.height = 5;
    g.footer.height = 5;
    Item& marca = g.header.addLabel(QStringLiteral("marca"), QRectF(0, 0, 40, 5), QString());
    r.report.detail.height = 5;
    r.report.detail.addDataText(QStringLiteral("linha"), QRectF(0, 0, 40, 5), QStringLiteral("LINHA"));
    QStringList seen;
    int reportHooks = 0;
    r.report.beforePrint = [&] { ++reportHooks; };
    g.header.beforePrint = [&] {
        // The hook runs before the band's items are drawn, so the caption set here is the one that
        // prints. The lower-case name finds the LINHA column: case does not matter in the lookup.
        marca.caption = QStringLiteral("H-") + r.report.fieldValue(QStringLiteral("linha")).text;
        seen << QStringLiteral("header ") + r.report.fieldValue(QStringLiteral("LINHA")).text;
    };
    g.footer.beforePrint = [&] {
        seen << QStringLiteral("footer ") + r.report.fieldValue(QStringLiteral("LINHA")).text;
    };
    r.add({number(1), text(line(1))});
    r.add({number(1), text(line(2))});
    r.add({number(2), text(line(3))});
    const QStringList pages = r.print();
    EXPECT_EQ(reportHooks, 1);
    // The first footer sees L002, the last row of the group it closes, and not L003, the row whose
    // new value ends that group.
    EXPECT_EQ(seen, (QStringList{"header L001", "footer L002", "header L003", "footer L003"}));
    EXPECT_EQ(occurrences(pages.join(QString()), QStringLiteral("H-L003")), 1);
}

TEST(Pagination, AnEmptySourcePrintsOnePageWithTheSummary) {
    SmallReport r({QStringLiteral("VALOR")});
    r.report.detail.height = 5;
    r.report.detail.addDataText(QStringLiteral("valor"), QRectF(0, 0, 40, 5), QStringLiteral("VALOR"));
    r.report.summary.height = 5;
    r.report.summary.addSum(QStringLiteral("total"), QRectF(0, 0, 60, 5), QStringLiteral("VALOR"))
        .format(QStringLiteral("\"TOTAL \"#,0.00"));
    const QStringList pages = r.print();
    ASSERT_EQ(pages.size(), 1);
    // A sum over no rows prints as zero, not as a blank.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("TOTAL 0,00")));
}

TEST(Pagination, AMissingColumnFailsLeavingNoFileAndTheSourceIsClosed) {
    SmallReport r({QStringLiteral("VALOR")});
    r.report.setDataSource(r.source.get(), true);
    r.report.detail.height = 5;
    // The source has no such column. The layout accepts the item, and the error comes from
    // print().
    r.report.detail.addDataText(QStringLiteral("valor"), QRectF(0, 0, 40, 5), QStringLiteral("OUTRO"));
    r.add({number(1)});
    // A device held here, unlike the one inside r.print(), outlives the exception, so the file
    // must be absent while the device still exists.
    PdfDevice device(r.pdfPath());
    try {
        r.report.print(device);
        // FAIL() records the failure and returns from the test; it throws nothing for the handler
        // below to catch.
        FAIL() << "printed a column that does not exist";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("OUTRO"))) << error.what();
    }
    EXPECT_FALSE(QFile::exists(r.pdfPath()));
    EXPECT_TRUE(r.source->closed());
    EXPECT_FALSE(r.report.printing());

    // A file printed before stays as it was.
    QFile earlier(r.pdfPath());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("relatório anterior");
    // Closed before the run, so that the text is on disk when print() fails.
    earlier.close();
    PdfDevice again(r.pdfPath());
    EXPECT_THROW(r.report.print(again), ReportError);
    // Opens the path afresh, so a file put in place of the old one would show.
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(earlier.readAll()), QStringLiteral("relatório anterior"));
}

TEST(Pagination, ASourceThatClosesWhenDoneIsClosedAfterTheLastRow) {
    SmallReport r({QStringLiteral("VALOR")});
    r.report.detail.height = 5;
    r.report.detail.addDataText(QStringLiteral("valor"), QRectF(0, 0, 40, 5), QStringLiteral("VALOR"));
    r.add({number(1)});
    r.print();
    EXPECT_FALSE(r.source->closed());
    // Rewinds the source, which the first run has read to its end.
    r.source->first();
    r.report.setDataSource(r.source.get(), true);
    r.print();
    EXPECT_TRUE(r.source->closed());
}

}  // namespace
