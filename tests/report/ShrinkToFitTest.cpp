// A column value wider than its box: printed smaller down to the item's smallest size, then a text
// is cut at the box while a number prints whole. Read back from the PDF: the words and their size.
#include "ReportFixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>

using namespace vorka;
using report::Item;

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
const QString kTexto = QStringLiteral("FITA ADESIVA TRANSPARENTE 48MMX100M");

// The text's width at 8 pt, as the PDF lays it out.
double widthAt8(const QString& text) {
    QBuffer buffer;
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    report::Font font;
    return QFontMetricsF(report::qtFont(font), &writer).horizontalAdvance(text) / (1200 / 25.4);
}

struct ShrinkCase {
    const char* name;
    bool number;         // 123456789.12 through "#,0.00", else kTexto
    double boxPerWidth;  // the box's width as a share of the value's width at 8 pt
    double smallest;     // the item's smallest size, 0: never shrinks
    bool whole;          // prints whole
    double size;         // the size it prints at (about)
};

class ShrinkToFit : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrinkToFit, PrintsWholeInTheBoxOrCutOrOverflowingAsItsKindSays) {
    const ShrinkCase& c = GetParam();
    test::SmallReport r({QStringLiteral("VALOR")});
    const QString printed = c.number ? QStringLiteral("123.456.789,12") : kTexto;
    const double box = widthAt8(printed) * c.boxPerWidth;
    Item& value = r.report.detail.addDataText(QStringLiteral("valor"), QRectF(0, 0, box, 4), QStringLiteral("VALOR"))
                      .withFont(QStringLiteral("Arial"), 8)
                      .shrinkToFit(c.smallest);
    if (c.number) value.format(QStringLiteral("#,0.00"));
    r.report.detail.height = 5;
    r.add({c.number ? test::number(123456789.12) : test::text(kTexto)});
    // An 8 pt word to compare sizes with.
    r.report.pageHeader.addLabel(QStringLiteral("ref"), QRectF(120, 10, 40, 5), QStringLiteral("REFERENCIA"))
        .withFont(QStringLiteral("Arial"), 8);
    r.print();

    const std::vector<test::PdfWord> words = test::pdfWords(r.pdfPath());
    double reference = 0;
    QStringList line;
    double right = 0;
    double height = 0;
    for (const auto& word : words) {
        if (word.text == QStringLiteral("REFERENCIA")) {
            reference = word.box.height();
        } else if (word.text != QStringLiteral("CABECALHO") && !word.text.startsWith(QStringLiteral("Page")) &&
                   word.text.toInt() == 0) {
            line << word.text;
            right = std::max(right, word.box.right());
            height = word.box.height();
        }
    }
    ASSERT_GT(reference, 0);
    const QString shown = line.join(u' ');
    if (c.whole) {
        EXPECT_EQ(shown, printed);
    } else {
        EXPECT_TRUE(printed.startsWith(shown) && shown.size() < printed.size()) << shown.toStdString();
    }
    EXPECT_NEAR(height / reference, c.size / 8.0, 0.05) << "printed at about " << c.size << " pt";
    const double boxRight = (10 + box) * kPointsPerMm;
    const bool overflows = c.number && (c.smallest == 0 ? c.boxPerWidth < 1 : c.boxPerWidth * 8 < c.smallest);
    if (overflows) {
        EXPECT_GT(right, boxRight) << "a number overflows rather than lose digits";
    } else {
        EXPECT_LE(right, boxRight + 0.5) << "within its box";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShrinkToFit,
                         ::testing::Values(ShrinkCase{"Fits", false, 1.2, 6, true, 8},
                                           ShrinkCase{"TextShrinks", false, 0.85, 6, true, 6.8},
                                           ShrinkCase{"TextCutAtTheSmallestSize", false, 0.5, 6, false, 6},
                                           ShrinkCase{"TextCutWithoutShrinking", false, 0.85, 0, false, 8},
                                           ShrinkCase{"NumberShrinks", true, 0.8, 6, true, 6.4},
                                           ShrinkCase{"NumberWholeBeyondTheSmallestSize", true, 0.5, 6, true, 6},
                                           ShrinkCase{"NumberWholeWithoutShrinking", true, 0.8, 0, true, 8}),
                         [](const ::testing::TestParamInfo<ShrinkCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
