// The four reversal layouts on rows held in memory: header texts, logo, formats, totals and the
// type-dependent columns.
#include "reports/estorno/EstornoLayouts.h"
#include "support/PdfText.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorka;
using namespace vorka::reports::estorno;
using report::MemoryDataSource;
using report::Value;

namespace {

// These one-letter builders keep the literal rows below readable as tables. A cell with no value
// is written as a default Value() instead.
Value t(const QString& text) { return Value::fromText(text); }
Value n(double value) { return Value::fromNumber(value); }
Value d(int year, int month, int day) {
    return Value::fromDateTime(values::DateTime::fromDate(QDate(year, month, day)));
}

// Rows carry no names of their own, so cells are matched to this list by position. A column moved
// or added here needs the same change in sinteticoRows(), which gives nine cells per row.
const QStringList kSinteticoColumns{"MES",       "MES_EXTENSO", "CONSUMO_PROPRIO", "FATURAMENTO",  "ESCRITURADO",
                                    "DEVOLUCAO", "CREDITO",     "FATOR",           "ICMS_ESTORNAR"};

// The 34 names stand in the order in which creditoRow() lists its cells. Changing one without the
// other would shift amounts into neighbouring columns.
const QStringList kAnaliticoCreditoColumns{"CODIGO_EMPRESA",
                                           "MES",
                                           "MES_EXTENSO",
                                           "TIPO",
                                           "ORDER_TIPO",
                                           "DOCUMENTO",
                                           "ESPECIE",
                                           "SERIE",
                                           "DATA_EMISSAO",
                                           "CATEGORIA",
                                           "CODIGO_MATERIAL",
                                           "CODIGO_PRODUTO",
                                           "DESCRICAO_PRODUTO",
                                           "VALOR_CONTABIL",
                                           "CST_ICMS",
                                           "CFOP",
                                           "BASE_CALCULO_ICMS",
                                           "ALIQUOTA_ICMS",
                                           "ALIQUOTA_REDUCAO_ICMS",
                                           "VALOR_ICMS",
                                           "VALOR_ICMS_ESTORNAR",
                                           "SEQUENCIAL_CATEGORIA_PEDIDO",
                                           "DESCRICAO_CATEGORIA_PEDIDO",
                                           "ID_NOTA_FISCAL",
                                           "SAIDA_BENEFICIADAS",
                                           "MEDIA_SAIDAS",
                                           "SAIDA_SEM_RETORNO",
                                           "MEDIA_SEM_RETORNO",
                                           "ESCRITURADO",
                                           "DEVOLUCAO",
                                           "CREDITO",
                                           "FATOR",
                                           "ICMS_ESTORNAR",
                                           "CREDITO_APROPRIADO"};

// One analytic credit row; the month figures are the same on every row.
MemoryDataSource::Row creditoRow(const QString& tipo, int order, const QString& documento, double idNota,
                                 const QString& produto, const QString& descricao, double contabil, double icms,
                                 double estornar) {
    // Orders 0 and 1 are item rows. Higher orders leave the material, product, description and
    // ICMS base null and set the rate to 0, but they still carry the icms argument. The test on
    // hidden columns needs that: 99.99 is in the data and must not appear on the page.
    const bool item = order <= 1;
    return {n(5),
            t("01"),
            t("JANEIRO  "),
            t(tipo),
            n(order),
            t(documento),
            t("NFE"),
            t("1"),
            d(2023, 1, 10),
            n(3),
            item ? n(100) : Value(),
            item ? t(produto) : Value(),
            item ? t(descricao) : Value(),
            n(contabil),
            t("000"),
            n(5102),
            item ? n(contabil) : Value(),
            n(item ? 18 : 0),
            n(0),
            n(icms),
            n(estornar),
            n(1),
            t("VENDA"),
            n(idNota),
            n(5000),
            n(4000.5),
            n(3000),
            n(2500.25),
            n(900),
            n(100),
            n(800),
            n(160.02),
            n(1280.16),
            n(-480.16)};
}

// Holds what one printing test needs: the layouts, a temporary directory for the PDFs, and
// counters that show how often the callbacks ran. The callbacks capture this, so the object has to
// stay where it was built while the layouts can still call them.
struct Fixture {
    EstornoLayouts layouts;
    QTemporaryDir dir;
    int logoCalls = 0;
    int userCalls = 0;
    // The company text starts with a blank; the tests look for it from "05" on, so they don't
    // depend on how that blank is printed.
    EstornoHeaderTexts header{QStringLiteral(" 05 - EMPRESA CINCO LTDA"), QStringLiteral("2023"),
                              QStringLiteral("<Todos>")};

    Fixture() {
        // VORKA_KEEP_PDF=1 keeps the files to look at.
        if (qEnvironmentVariableIsSet("VORKA_KEEP_PDF")) dir.setAutoRemove(false);
        // Returns a copy of the current header at the moment of the call, so a test can change the
        // member between two runs and look for the new text in the second PDF.
        layouts.headerTexts = [this] { return header; };
        // The count goes up at every call, which is how a test tells a fetched image from a kept
        // one. The image is filled because a new QImage has undefined pixels.
        layouts.logotipo = [this] {
            ++logoCalls;
            auto logo = std::make_unique<QImage>(40, 16, QImage::Format_RGB32);
            logo->fill(Qt::darkBlue);
            return logo;
        };
        layouts.usuario = [this] {
            ++userCalls;
            return QStringLiteral("VORKA_DEMO");
        };
    }

    // Binds the layout to the source, prints it to a PDF in the temporary directory and returns
    // the text read back, one string per page. Binding happens on every call, so printing the same
    // layout twice also tests a repeated bind. A test that needs both files must pass different
    // names, since the default name is reused.
    QStringList print(report::Report& layout, report::DataSource& source,
                      const QString& name = QStringLiteral("r.pdf")) {
        layouts.bind(layout, source);
        report::PdfDevice device(dir.filePath(name));
        layout.print(device);
        return test::pdfPages(dir.filePath(name));
    }
};

MemoryDataSource sinteticoRows() {
    return MemoryDataSource(kSinteticoColumns,
                            {{t("01"), t("JANEIRO  "), n(150), n(1200), n(1000), n(2234.56), n(-1234.56), n(0.125),
                              n(-1.5432)},
                             {t("02"), t("FEVEREIRO"), n(50), n(800), n(3000), n(0), n(3000), n(0.0625), n(1.875)}});
}

TEST(EstornoLayouts, SinteticoPrintsTheFrameTheHeaderTextsFormatsAndTotals) {
    Fixture f;
    MemoryDataSource rows = sinteticoRows();
    // The page count is asserted before pages[0] is read, so a failed print ends the test instead
    // of indexing an empty list.
    const QStringList pages = f.print(f.layouts.RB_RelatorioSintetico, rows);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const char* expected : {"Relatório Sintético de Estornos Consumo Próprio",
                                 "Empresa:",
                                 "05 - EMPRESA CINCO LTDA",
                                 "Ano Calendário:",
                                 "2023",
                                 "Mês:",
                                 "<Todos>",
                                 "FIS007",
                                 "Faturamento",
                                 "ICMS - INSUMOS",
                                 "Mês",
                                 "Consumo Próprio",
                                 "Total Faturamento",
                                 "Escriturado",
                                 "Devolução",
                                 "Crédito",
                                 "Fator",
                                 "ICMS a Estornar",
                                 "JANEIRO",
                                 "FEVEREIRO",
                                 "-1.234,56",
                                 "0,125%",
                                 "0,063%",
                                 "-1,54",
                                 "1,88",
                                 "MARNELTO Software",
                                 "Usuário:",
                                 "VORKA_DEMO",
                                 "Emissão:",
                                 "Page 1"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;
    }
    // None of these three strings may reach the paper; the header texts are expected in their
    // place.
    for (const char* design : {"LbEmpresa", "Lbl_AnoCalendario", "Lbl_Mes"})
        EXPECT_FALSE(page.contains(QString::fromLatin1(design)));
    // The totals: every amount but the factor.
    QString total;
    // The match is case-sensitive, so the heading "Total Faturamento" is not taken for the totals
    // line. If several lines match, the last one wins; if none does, total stays empty and the
    // comparison fails. simplified() reduces the column gaps to single blanks.
    for (const QString& line : page.split(u'\n')) {
        if (line.trimmed().startsWith(QStringLiteral("TOTAL"))) total = line.simplified();
    }
    // The sums are made from the unrounded values: -1.5432 + 1.875 = 0.3318 prints as 0,33, while
    // adding the printed -1,54 and 1,88 would give 0,34.
    EXPECT_EQ(total, QStringLiteral("TOTAL 200,00 2.000,00 4.000,00 2.234,56 1.765,44 0,33"));
    // The issue date and time.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral(R"(Emissão:\s+\d{2}/\d{2}/\d{4} \d{1,2}:\d{2})"))));
    EXPECT_FALSE(rows.closed());  // the synthetic layouts leave their query open
}

// The factor arrives here already as a percentage: 50 prints as 50,00%, and 400 * 50 / 100 gives
// the reversal of 200. In the heading count, the lookahead skips "Créditos" in the title, leaving
// the two column headings.
TEST(EstornoLayouts, SinteticoEstornoCreditoHasElevenColumnsAndNoFactorTotal) {
    Fixture f;
    MemoryDataSource rows({"CODIGO_EMPRESA", "ANO", "MES", "MES_EXTENSO", "SAIDA_BENEFICIADAS", "MEDIA_SAIDAS",
                           "SAIDA_SEM_RETORNO", "MEDIA_SEM_RETORNO", "ESCRITURADO", "DEVOLUCAO", "CREDITO", "FATOR",
                           "ESTORNO", "CREDITO_APROPRIADO"},
                          {{n(5), t("2023"), t("03"), t("MARÇO    "), n(1000), n(333.333), n(2000), n(666.667), n(500),
                            n(100), n(400), n(50), n(200), n(200)},
                           {n(5), t("2023"), t("04"), t("ABRIL    "), n(10), n(3.5), n(20), n(7), n(50), n(0), n(50),
                            n(50), n(25), n(25)}});
    const QStringList pages = f.print(f.layouts.RB_RelatorioSinteticoEstornoCredito, rows);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const char* expected :
         {"Estornos de Créditos Proporcional as Saídas Beneficiadas Sintético", "FATURAMENTO", "ICMS - INSUMOS",
          "Saídas Beneficiadas", "Média", "Saídas sem Retorno", "Apropriado", "Estorno", "50,00%", "333,33", "MARÇO"}) {
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;
    }
    // "Crédito" over "Crédito" and over "Apropriado".
    EXPECT_EQ(page.count(QRegularExpression(QStringLiteral("Crédito(?!s)"))), 2);
    QString total;
    for (const QString& line : page.split(u'\n')) {
        if (line.trimmed().startsWith(QStringLiteral("TOTAL"))) total = line.simplified();
    }
    // Nine amounts for eleven columns: the month has none, and the factor's place between 450,00
    // and 225,00 is left out. The averages are summed before rounding, 333.333 + 3.5 = 336.833.
    EXPECT_EQ(total, QStringLiteral("TOTAL 1.010,00 336,83 2.020,00 673,67 550,00 100,00 450,00 225,00 225,00"));
}

// Two item rows are followed by one row of order 2 and one of order 3, so the columns have to
// change in the middle of a page. Every row repeats the month's credit of 800; a footer that
// summed the rows would show 3.200,00 instead of the 800,00 expected.
TEST(EstornoLayouts, TheNineteenCreditColumnsFollowOrderTipo) {
    Fixture f;
    MemoryDataSource rows(kAnaliticoCreditoColumns,
                          {creditoRow("ICMS - INSUMOS Escriturado", 0, "1001", 1, "P-77", "PARAFUSO SEXTAVADO", 100,
                                      11.11, 11.11),
                           creditoRow("ICMS - INSUMOS Escriturado", 0, "1002", 2, "P-78", "PORCA", 200, 22.22, 22.22),
                           creditoRow("FATURAMENTO - Saídas Beneficiadas", 2, "2001", 3, "", "", 300, 99.99, 0),
                           creditoRow("FATURAMENTO - Saídas sem Retorno", 3, "2002", 4, "", "", 400, 77.77, 0)});
    const QStringList pages = f.print(f.layouts.RB_RelatorioAnaliticosEstornoCredito, rows);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    // The first billing group's title cuts the page text into the part with item columns and the
    // part without. A missing title gives -1, and left(-1) would return the whole page, so the
    // assertion must come before the cut.
    const qsizetype split = page.indexOf(QStringLiteral("FATURAMENTO - Saídas Beneficiadas"));
    ASSERT_GT(split, 0);
    const QString insumos = page.left(split);
    const QString faturamento = page.mid(split);
    // 33,33 and 300,00 are group totals, 11.11 + 22.22 and 100 + 200. The billing row of 300 comes
    // after the cut and cannot satisfy the check by itself.
    for (const char* heading : {"Produto", "Descrição", "CST", "Base ICMS", "Alíq ICMS", "Redução", "Valor ICMS",
                                "ICMS a Estornar", "PARAFUSO SEXTAVADO", "33,33", "300,00"}) {
        EXPECT_TRUE(insumos.contains(QString::fromUtf8(heading))) << heading;
    }
    // The month footer also falls in this half, but its wording is "ICMS Estornar", without the
    // "a", so it does not trip the check on the hidden heading.
    for (const char* hidden : {"Produto", "Descrição", "CST", "Base ICMS", "Alíq ICMS", "Redução", "Valor ICMS",
                               "ICMS a Estornar", "99,99", "77,77", "18,00%"}) {
        EXPECT_FALSE(faturamento.contains(QString::fromUtf8(hidden))) << hidden;
    }
    for (const char* shown : {"Documento", "Espécie", "Série", "Emissão", "Categoria", "Valor Contábil", "CFOP", "2001",
                              "2002", "5102", "400,00"}) {
        EXPECT_TRUE(faturamento.contains(QString::fromUtf8(shown))) << shown;
    }
    // The month footer: plain texts of the month's figures, not sums.
    EXPECT_TRUE(page.contains(QRegularExpression(
        QStringLiteral(R"(Total Mês\s+JANEIRO\s+Crédito\s+800,00\s+Fator\s+160,02%\s+ICMS Estornar\s+1.280,16)"))))
        << page.toStdString();
    // Visibility is state kept on the items, not something worked out for the page text alone. The
    // last row printed is of order 3, so all nineteen are still hidden after the run.
    ASSERT_EQ(f.layouts.colunasPorTipo().size(), 19u);
    for (const report::Item* item : f.layouts.colunasPorTipo()) EXPECT_FALSE(item->visible) << item->name.toStdString();
    EXPECT_TRUE(rows.closed());  // the analytic layouts close their query
}

TEST(EstornoLayouts, TheLogoIsFetchedOncePerLayoutAndTheHeaderEveryRun) {
    Fixture f;
    MemoryDataSource rows = sinteticoRows();
    f.print(f.layouts.RB_RelatorioSintetico, rows, QStringLiteral("a.pdf"));
    f.header.empresa = QStringLiteral(" 07 - OUTRA EMPRESA S/A");
    // Goes back to the first row, since the first run has already read through the same source.
    rows.first();
    const QStringList second = f.print(f.layouts.RB_RelatorioSintetico, rows, QStringLiteral("b.pdf"));
    // Two runs of one layout: the logo callback ran once and the user callback twice. The changed
    // company name in the second PDF shows that the header was read again too.
    EXPECT_EQ(f.logoCalls, 1);
    EXPECT_EQ(f.userCalls, 2);
    EXPECT_TRUE(second[0].contains(QStringLiteral("07 - OUTRA EMPRESA S/A")));
    EXPECT_FALSE(second[0].contains(QStringLiteral("EMPRESA CINCO")));
    EXPECT_FALSE(f.layouts.RB_RelatorioSintetico.item(QStringLiteral("ppImage1")).image.isNull());

    // Each layout has its own image and marker; a failing logo is not tried again.
    f.layouts.logotipo = [&f]() -> std::unique_ptr<QImage> {
        // Counts before throwing, so a failed attempt is counted as well.
        ++f.logoCalls;
        throw std::runtime_error("logo ilegível");
    };
    // No rows at all: the layout must still print its TOTAL line.
    MemoryDataSource empty({"MES_EXTENSO", "SAIDA_BENEFICIADAS", "MEDIA_SAIDAS", "SAIDA_SEM_RETORNO",
                            "MEDIA_SEM_RETORNO", "ESCRITURADO", "DEVOLUCAO", "CREDITO", "FATOR", "ESTORNO",
                            "CREDITO_APROPRIADO"},
                           {});
    f.print(f.layouts.RB_RelatorioSinteticoEstornoCredito, empty, QStringLiteral("c.pdf"));
    const QStringList credito = f.print(f.layouts.RB_RelatorioSinteticoEstornoCredito, empty, QStringLiteral("d.pdf"));
    // One call came from the synthetic layout earlier and one from the failing attempt for c.pdf;
    // d.pdf adds none. The exception must not leave print(), or the test would end before this
    // point.
    EXPECT_EQ(f.logoCalls, 2);
    EXPECT_TRUE(credito[0].contains(QStringLiteral("TOTAL")));
    EXPECT_TRUE(f.layouts.RB_RelatorioSinteticoEstornoCredito.item(QStringLiteral("ppImg_SinteticoEstornoEmpresa"))
                    .image.isNull());
}

}  // namespace

// A description as long as its column allows (120 characters) and figures of a large company: the
// description prints smaller and is cut at its box, the figures print whole, apart from it.
TEST(EstornoLayouts, AnOverlongDescriptionShrinksAndCutsWhileTheFiguresStayWhole) {
    Fixture f;
    // The phrase is 36 characters long, so 120 characters hold it three times and then "CHAPA
    // PAPELÃ", cut inside a word. That makes 16 blanks and 17 words.
    const QString longa = QStringLiteral("CHAPA PAPELÃO ONDULADO PAREDE DUPLA ").repeated(4).left(120);
    MemoryDataSource rows(kAnaliticoCreditoColumns, {creditoRow("ICMS - INSUMOS Escriturado", 0, "1001", 1, "MP-2001",
                                                                longa, 987654321.09, 1234567.89, 1234567.89)});
    f.print(f.layouts.RB_RelatorioAnaliticosEstornoCredito, rows);
    const std::vector<test::PdfWord> words = test::pdfWords(f.dir.filePath(QStringLiteral("r.pdf")));
    // Returns the first word whose text is exactly the one asked for, so a figure that was cut or
    // split is not found. A miss gives a default PdfWord, and the callers tell it from a hit by a
    // page number above 0.
    auto find = [&words](const QString& text) {
        for (const auto& word : words) {
            if (word.text == text) return word;
        }
        return test::PdfWord{};
    };
    const test::PdfWord figure = find(QStringLiteral("987.654.321,09"));
    ASSERT_GT(figure.page, 0) << "the accounting value prints whole";
    EXPECT_GT(find(QStringLiteral("1.234.567,89")).page, 0);
    const test::PdfWord start = find(QStringLiteral("CHAPA"));
    ASSERT_GT(start.page, 0);
    // The description's box must be at least a tenth lower than the figure's, so small differences
    // between glyph boxes do not pass as shrinking.
    EXPECT_LT(start.box.height(), 0.9 * figure.box.height()) << "printed smaller than the figures' 7 pt";
    // The description's last word printed ends before the figure's column, a visible gap away.
    double descriptionRight = 0;
    int printedWords = 0;
    for (const auto& word : words) {
        // Keeps the words on the description's line, within 1 unit of its vertical centre, that
        // lie between its first word and the figure. contains() also accepts a piece of a word, so
        // one cut at the edge of the box still counts. The first CHAPA meets these conditions
        // itself when it lies left of the figure.
        if (std::fabs(word.box.center().y() - start.box.center().y()) < 1 && word.box.left() >= start.box.left() &&
            word.box.right() < figure.box.left() && longa.contains(word.text)) {
            descriptionRight = std::max(descriptionRight, word.box.right());
            ++printedWords;
        }
    }
    // Blanks plus one is the number of words in the full text, 17; fewer on the page means that
    // the end was dropped.
    EXPECT_LT(printedWords, longa.count(u' ') + 1) << "cut at its box";
    EXPECT_GE(figure.box.left() - descriptionRight, 3.0);
}
