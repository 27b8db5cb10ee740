// The four layouts printed from the reversal statements on a real database, through the
// unattended PDF export and through vorka-host --pdf.
#include "EstornoFixture.h"

#include "platform/report/DisplayFormat.h"
#include "reports/common/QueryDataSource.h"
#include "reports/estorno/ReportExport.h"
#include "session/SessionQueries.h"
#include "support/HostRun.h"
#include "support/PdfText.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace estorno_test {
namespace {

using vorka::reports::estorno::EstornoLayouts;
using vorka::reports::estorno::ExportError;
using vorka::reports::estorno::ExportRequest;

// January 2024 of company 1: one own-consumption output of 1 000,00 with presumed credit (so also
// a benefited output), 60 billed documents of 100,00 (outputs without return), and three inputs
// whose 300,00 of ICMS each is credit taken.
class PdfExportTest : public EstornoTest {
protected:
    void SetUp() override {
        // The base goes first: add() and the database it fills come from EstornoTest.
        EstornoTest::SetUp();
        vorka::test::ReversalMonth month;
        month.ownConsumption(QStringLiteral("CONSUMO INTERNO"));
        // Numbers 8001 to 8060, the first 30 issued on the 10th and the rest on the 20th. Their
        // sum, 60 x 100,00 = 6.000,00, is the billing that the tests below expect, and their
        // number is what carries the analytic layouts onto a second page. Changing either means
        // changing the expected texts.
        for (int n = 1; n <= 60; ++n) {
            month.billed({.emissao = n <= 30 ? "2024-01-10 10:00" : "2024-01-20 10:00",
                          .contabil = "100",
                          .nota = QString::number(8000 + n)});
        }
        for (const char* nota : {"901", "902", "903"})
            month.creditTaken(QString::fromLatin1(nota), QStringLiteral("MATERIA PRIMA"));
        add(month.outs, month.ins);
    }

    // Month "00" stands for the whole year. Repeated calls write over the same file, which does no
    // harm to earlier results because the pages come back as text.
    QStringList exportPages(Kind kind, Detail detail, const QString& mes = QStringLiteral("00")) {
        return exportedPdfPages(exportRequest(kind, detail, mes), dir.filePath(QStringLiteral("export.pdf")));
    }

    // Gives the first line that begins with the text, with runs of spaces collapsed to one, so an
    // expected row can be written with single spaces whatever the column widths. With no such line
    // the result is empty and the comparison fails.
    static QString line(const QString& page, const QString& start) {
        for (const QString& text : page.split(u'\n')) {
            if (text.trimmed().startsWith(start)) return text.simplified();
        }
        return {};
    }

    QTemporaryDir dir;
};

// Looks for each text anywhere on the page, so order and position are not checked. The failures
// are not fatal: one run lists every missing text, with the page as it was read.
void expectAll(const QString& page, std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
}

TEST_F(PdfExportTest, SinteticoPrintsTheYearWithItsTotals) {
    const QStringList pages = exportPages(Kind::OwnConsumption, Detail::Synthetic);
    // Fatal, as the checks below index the page.
    ASSERT_EQ(pages.size(), 1);
    expectAll(pages[0],
              {"Relatório Sintético de Estornos Consumo Próprio", "Empresa:", "01 - Distribuidora Estrela do Sul Ltda",
               "Ano Calendário: 2024", "Mês: <Todos>", "FIS007", "Consumo Próprio", "Total Faturamento",
               "ICMS a Estornar", "JANEIRO", "DEZEMBRO", "MARNELTO Software", "Page 1"});
    // Credit 900,00, factor 1000/6000 printed unscaled, reversal 900 x 0,1667 / 100.
    EXPECT_EQ(line(pages[0], QStringLiteral("JANEIRO")),
              QStringLiteral("JANEIRO 1.000,00 6.000,00 900,00 0,00 900,00 0,167% 1,50"));
    // January alone has amounts, so the totals repeat its row. The factor, 0,167% in that row, is
    // missing here because it is a ratio and is not summed.
    EXPECT_EQ(line(pages[0], QStringLiteral("TOTAL")),
              QStringLiteral("TOTAL 1.000,00 6.000,00 900,00 0,00 900,00 1,50"));
}

TEST_F(PdfExportTest, AnaliticoContinuesOnPageTwoWithTheMonthAndTypeReprinted) {
    const QStringList pages = exportPages(Kind::OwnConsumption, Detail::Analytic, QStringLiteral("01"));
    // The month has 64 documents: one own-consumption output, 60 billed and three inputs. The
    // exact count matters, since the checks below name what stands on each of the two pages.
    ASSERT_EQ(pages.size(), 2);
    expectAll(pages[0], {"Relatório Analítico de Estornos Consumo Próprio",
                         "Mês: JANEIRO",
                         "Faturamento - Consumo Próprio",
                         "Total Faturamento",
                         "Documento",
                         "Espécie",
                         "Série",
                         "Emissão",
                         "Categoria",
                         "Produto",
                         "Descrição",
                         "Valor Contábil",
                         "CST",
                         "CFOP",
                         "Base ICMS",
                         "Alíq ICMS",
                         "Redução",
                         "Valor ICMS",
                         "CONSUMO INTERNO",
                         "Page 1"});
    // The billed documents run across the page break, so the month, their type and the column
    // headings must appear again before the inputs follow on the same page.
    expectAll(pages[1],
              {"JANEIRO", "Total Faturamento", "Documento", "ICMS - INSUMOS Escriturado", "MATERIA PRIMA", "Page 2"});
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Page 1")));
    // The type footers' sums and the month footer.
    const QString all = pages.join(QString());
    // A line with three amounts and no label is a type footer; this one sums the 60 billed
    // documents, 60 x 100,00, and two columns that stay at zero. The line breaks in the pattern
    // keep it from matching the end of a longer row.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral(R"(\n\s+6\.000,00\s+0,00\s+0,00\s*\n)"))))
        << all.toStdString();
    // The gaps are matched loosely because the text extraction decides how many spaces part the
    // labels from the amounts. The amounts are those of the synthetic row: 900,00 x 0,1667 / 100 =
    // 1,50.
    EXPECT_TRUE(all.contains(QRegularExpression(
        QStringLiteral(R"(Total Mês\s+JANEIRO\s+Crédito\s+900,00\s+Fator\s+0,167%\s+ICMS Estornar\s+1,50)"))))
        << all.toStdString();
}

TEST_F(PdfExportTest, TheCreditLayoutsPrintTheirColumns) {
    const QStringList sintetico = exportPages(Kind::BenefitedOutputs, Detail::Synthetic, QStringLiteral("01"));
    ASSERT_EQ(sintetico.size(), 1);
    expectAll(sintetico[0], {"Estornos de Créditos Proporcional as Saídas Beneficiadas Sintético", "Mês: JANEIRO",
                             "FATURAMENTO", "ICMS - INSUMOS", "Saídas Beneficiadas", "Saídas sem Retorno", "Média",
                             "Apropriado", "Estorno", "1.000,00", "6.000,00", "900,00"});
    // The space after the amount makes it the complete first column, not the beginning of a longer
    // number.
    EXPECT_TRUE(line(sintetico[0], QStringLiteral("TOTAL")).startsWith(QStringLiteral("TOTAL 1.000,00 ")));

    const QStringList analitico = exportPages(Kind::BenefitedOutputs, Detail::Analytic, QStringLiteral("01"));
    ASSERT_EQ(analitico.size(), 2);
    // The inputs come first here, then the benefited outputs, and the outputs without return fall
    // on page two. This order is what lets the checks on page two rule out the headings of the tax
    // columns.
    expectAll(analitico[0],
              {"Estornos de Créditos Proporcional as Saídas Beneficiadas Analítico", "ICMS - INSUMOS Escriturado",
               "MATERIA PRIMA", "ICMS a Estornar", "FATURAMENTO - Saídas Beneficiadas", "Page 1"});
    expectAll(analitico[1], {"FATURAMENTO - Saídas sem Retorno", "Valor Contábil", "CFOP", "Page 2"});
    // The document types show no tax columns.
    EXPECT_FALSE(analitico[1].contains(QStringLiteral("Base ICMS")));
    EXPECT_FALSE(analitico[1].contains(QStringLiteral("ICMS a Estornar")));
}

TEST_F(PdfExportTest, AnAnalyticReportWithoutRowsFailsWithTheWindowsMessageAndWritesNothing) {
    ExportRequest request;
    request.codigoEmpresa = 1;
    request.ano = 2024;
    // SetUp fills January, so February has no documents.
    request.mes = QStringLiteral("02");
    request.detail = Detail::Analytic;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    try {
        vorka::reports::estorno::exportPdf(request, out);
        // Reached when exportPdf returns normally, which fails the test: the empty report has to
        // be signalled by an exception.
        FAIL() << "an empty analytic report was printed";
    } catch (const ExportError& error) {
        EXPECT_EQ(error.reason(), ExportError::Reason::NoData);
        EXPECT_EQ(QString::fromUtf8(error.what()), vorka::reports::estorno::kSemDadosParaImpressao);
    }
    // The lack of rows must be noticed before the first byte goes out, or the caller would be left
    // with the start of a document.
    EXPECT_EQ(out.size(), 0);
    // The synthetic report of the same month is never empty.
    request.detail = Detail::Synthetic;
    // The same buffer serves again because the failed export left it empty; otherwise the
    // signature would not be at its start.
    EXPECT_NO_THROW(vorka::reports::estorno::exportPdf(request, out));
    EXPECT_TRUE(out.data().startsWith("%PDF"));
}

TEST_F(PdfExportTest, TheLogoIsFetchedOncePerLayoutInTheLayoutsLife) {
    exec(QStringLiteral("select pkg_vorka.set_empresa(1)"));
    EstornoLayouts layouts;
    int fetched = 0;
    // The layouts ask for the logo through this callback, so counting its calls counts the
    // fetches.
    layouts.logotipo = [&fetched] {
        ++fetched;
        return vorka::LogotipoEmpresa();
    };
    layouts.headerTexts = [] { return vorka::reports::estorno::EstornoHeaderTexts{}; };
    // Two runs of two layouts make four prints. Two fetches are expected at the end: four would
    // mean one for each print, one would mean that the layouts share the image.
    for (int run = 0; run < 2; ++run) {
        for (vorka::report::Report* layout :
             {&layouts.RB_RelatorioSintetico, &layouts.RB_RelatorioSinteticoEstornoCredito}) {
            // Query and source are made anew for each print and must live until print() returns,
            // as the layout reads its rows through them. The next run binds the layout to a new
            // source before it prints again.
            vorka::db::Query query;
            const bool own = layout == &layouts.RB_RelatorioSintetico;
            vorka::reports::estorno::prepareStatement(query, own ? Kind::OwnConsumption : Kind::BenefitedOutputs,
                                                      Detail::Synthetic, {1, 2024, QStringLiteral("01")});
            query.open();
            vorka::reports::QueryDataSource source(query);
            layouts.bind(*layout, source);
            vorka::report::ScreenDevice screen;
            ASSERT_TRUE(layout->print(screen));
        }
    }
    EXPECT_EQ(fetched, 2);
    EXPECT_FALSE(layouts.RB_RelatorioSintetico.item(QStringLiteral("ppImage1")).image.isNull());
}

TEST_F(PdfExportTest, VorkaHostWritesTheReportIntoAPdfFile) {
    const QString file = dir.filePath(QStringLiteral("host.pdf"));
    // Both runs write to the same path, which is what the last check depends on.
    auto run = [&](const QString& detail, const QString& month) {
        return vorka::test::runHost({QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--company"),
                                     QStringLiteral("1"), QStringLiteral("--pdf"), file, QStringLiteral("--year"),
                                     QStringLiteral("2024"), QStringLiteral("--month"), month,
                                     QStringLiteral("--detail"), detail});
    };
    const auto written = run(QStringLiteral("analytic"), QStringLiteral("01"));
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_EQ(written.linesStartingWith(QStringLiteral("library: report written to ")), QStringList{file});
    const QStringList pages = vorka::test::pdfPages(file);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("01 - Distribuidora Estrela do Sul Ltda")));

    // No rows: the window's message, and the file printed before stays.
    const auto empty = run(QStringLiteral("analytic"), QStringLiteral("02"));
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.contains(vorka::reports::estorno::kSemDadosParaImpressao)) << empty.err.toStdString();
    // Still the two pages of January: a run that fails must not truncate or remove the file of an
    // earlier one. The check works only after the successful run above.
    EXPECT_EQ(vorka::test::pdfPages(file).size(), 2);
}

// --pdf to what is not a regular file: a character device gets the report as a stream and stays
// a device (standard output carries the PDF, the host's lines go to standard error); a folder is
// refused with the library's message and stays as it was.
TEST_F(PdfExportTest, VorkaHostStreamsToDevicesAndRefusesOtherTargets) {
    auto run = [&](const QString& target) {
        return vorka::test::runHost({QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--company"),
                                     QStringLiteral("1"), QStringLiteral("--pdf"), target, QStringLiteral("--year"),
                                     QStringLiteral("2024"), QStringLiteral("--month"), QStringLiteral("01")});
    };
    const auto toNull = run(QStringLiteral("/dev/null"));
    EXPECT_EQ(toNull.exitCode, 0) << toNull.err.toStdString();
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/null")).exists());
    // Were the device replaced by a finished file, the path would still exist but would now be a
    // regular file.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());

    const auto toStdout = run(QStringLiteral("/dev/stdout"));
    EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err.toStdString();
    // With the signature at the start and the end marker as the last text, no line of the host's
    // can stand before or after the document on standard output; its report line is looked for on
    // standard error.
    EXPECT_TRUE(toStdout.out.startsWith(QStringLiteral("%PDF"))) << toStdout.out.left(200).toStdString();
    EXPECT_TRUE(toStdout.out.trimmed().endsWith(QStringLiteral("%%EOF")));
    EXPECT_TRUE(toStdout.err.contains(QStringLiteral("library: report written to /dev/stdout")));

    const auto toFolder = run(dir.path());
    EXPECT_EQ(toFolder.exitCode, 1);
    EXPECT_TRUE(
        toFolder.err.contains(QStringLiteral("Não foi possível gravar o arquivo \"%1\": é uma pasta").arg(dir.path())))
        << toFolder.err.toStdString();
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

// The demo year as installed: company 1, 2024, every month.
class DemoYearPdf : public ::testing::Test {
protected:
    // No rows are added here, so the expected totals are queried from the same data the reports
    // print.
    void SetUp() override { database.adoptHandle(db.connect()); }

    QStringList pages(Kind kind, Detail detail) {
        return exportedPdfPages(exportRequest(kind, detail), dir.filePath(QStringLiteral("demo.pdf")));
    }

    // The sums of the statement's columns, as the totals print them.
    QStringList totals(Kind kind, const QStringList& columns) {
        vorka::db::Query query;
        vorka::reports::estorno::prepareStatement(query, kind, Detail::Synthetic, {1, 2024, QStringLiteral("00")});
        query.open();
        // One sum for each column, in the order the caller names them. That order must be the
        // printed one, since the texts are later joined into a single line.
        std::vector<double> sums(static_cast<size_t>(columns.size()), 0.0);
        for (; !query.eof(); query.next()) {
            for (qsizetype c = 0; c < columns.size(); ++c)
                sums[static_cast<size_t>(c)] += query.fieldByName(columns[c]).asFloat();
        }
        QStringList texts;
        // The part after the semicolon formats negative sums, with a minus in front. The pattern
        // has to give the same text as the layout's totals, because the comparison is between
        // strings.
        const vorka::report::DisplayFormat format(QStringLiteral("#,0.00;-#,0.00"));
        for (double sum : sums) texts << format.formatNumber(sum);
        return texts;
    }

    // Declared before the Database that adopts its connection, and so destroyed after it.
    vorka::test::TestDatabase db;
    vorka::db::Database database{QStringLiteral("Data_Base")};
    QTemporaryDir dir;
};

// The comparison is case-sensitive, so a month footer beginning with "Total" is passed over.
// Joining with a line break keeps the last line of one page apart from the first of the next.
QString totalLine(const QStringList& pages) {
    for (const QString& text : pages.join(u'\n').split(u'\n')) {
        if (text.trimmed().startsWith(QStringLiteral("TOTAL"))) return text.simplified();
    }
    return {};
}

TEST_F(DemoYearPdf, TheFourReportsOfTheDemoCompany) {
    const QStringList header{QStringLiteral("01 - Distribuidora Estrela do Sul Ltda"),
                             QStringLiteral("Ano Calendário: 2024"),
                             QStringLiteral("Mês: <Todos>"),
                             QStringLiteral("FIS007"),
                             QStringLiteral("MARNELTO Software"),
                             QStringLiteral("Usuário:"),
                             QStringLiteral("Emissão:"),
                             QStringLiteral("Page 1")};
    // Checks the first page alone, where "Page 1" must be found too. It returns nothing, as ASSERT
    // requires.
    auto expectHeader = [&header](const QStringList& pages, const QString& title) {
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages[0].contains(title)) << title.toStdString();
        for (const QString& text : header) EXPECT_TRUE(pages[0].contains(text)) << text.toStdString();
    };

    const QStringList sintetico = pages(Kind::OwnConsumption, Detail::Synthetic);
    expectHeader(sintetico, QStringLiteral("Relatório Sintético de Estornos Consumo Próprio"));
    for (const char* month : {"JANEIRO", "JUNHO", "DEZEMBRO"})
        EXPECT_TRUE(sintetico[0].contains(QString::fromUtf8(month)));
    // The expected line is built from the database, so it follows the demo data if that changes.
    // The factor is not among the columns, since the total line has no value for it.
    EXPECT_EQ(totalLine(sintetico),
              QStringLiteral("TOTAL ") + totals(Kind::OwnConsumption, {"CONSUMO_PROPRIO", "FATURAMENTO", "ESCRITURADO",
                                                                       "DEVOLUCAO", "CREDITO", "ICMS_ESTORNAR"})
                                             .join(u' '));

    const QStringList credito = pages(Kind::BenefitedOutputs, Detail::Synthetic);
    expectHeader(credito, QStringLiteral("Estornos de Créditos Proporcional as Saídas Beneficiadas Sintético"));
    for (const char* heading : {"Saídas Beneficiadas", "Média", "Saídas sem Retorno", "Apropriado"}) {
        EXPECT_TRUE(credito[0].contains(QString::fromUtf8(heading))) << heading;
    }
    // Nine columns in print order. Unlike the factor of the other synthetic report, the two
    // averages are summed and printed in the total line.
    EXPECT_EQ(totalLine(credito),
              QStringLiteral("TOTAL ") +
                  totals(Kind::BenefitedOutputs,
                         {"SAIDA_BENEFICIADAS", "MEDIA_SAIDAS", "SAIDA_SEM_RETORNO", "MEDIA_SEM_RETORNO", "ESCRITURADO",
                          "DEVOLUCAO", "CREDITO", "ESTORNO", "CREDITO_APROPRIADO"})
                      .join(u' '));

    const QStringList analitico = pages(Kind::OwnConsumption, Detail::Analytic);
    expectHeader(analitico, QStringLiteral("Relatório Analítico de Estornos Consumo Próprio"));
    // More than two pages, which also makes the index of the second page valid below.
    ASSERT_GT(analitico.size(), 2);
    EXPECT_TRUE(analitico[1].contains(QStringLiteral("Page 2")));
    for (const char* text : {"Documento", "Valor Contábil", "Valor ICMS", "Total Mês", "ICMS Estornar"}) {
        EXPECT_TRUE(analitico.join(QString()).contains(QString::fromUtf8(text))) << text;
    }

    const QStringList analiticoCredito = pages(Kind::BenefitedOutputs, Detail::Analytic);
    expectHeader(analiticoCredito,
                 QStringLiteral("Estornos de Créditos Proporcional as Saídas Beneficiadas Analítico"));
    ASSERT_GT(analiticoCredito.size(), 2);
    EXPECT_TRUE(analiticoCredito[1].contains(QStringLiteral("Page 2")));
    // The pages are searched as one text because the page on which a type begins depends on the
    // number of documents.
    const QString all = analiticoCredito.join(QString());
    for (const char* text : {"ICMS - INSUMOS Escriturado", "FATURAMENTO - Saídas Beneficiadas", "ICMS a Estornar"}) {
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    }
}

}  // namespace
}  // namespace estorno_test
