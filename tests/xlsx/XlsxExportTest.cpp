// The workbook of each reversal report read back (unzip and an XML reader) against the CSV export
// of the same choices and the PDF the same layout prints; vorka-host --xlsx.
#include "EstornoFixture.h"

#include "reports/estorno/EstornoReports.h"
#include "reports/estorno/ReportExport.h"
#include "support/HostRun.h"
#include "support/PdfText.h"
#include "support/XlsxSheet.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

namespace estorno_test {
namespace {

using vorka::reports::estorno::ExportError;
using vorka::reports::estorno::ExportRequest;
using vorka::test::XlsxCell;
using vorka::test::XlsxSheet;

// The CSV export's text as rows of fields, the first row the column names.
std::vector<QStringList> parseCsv(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    // Fields go into the last row, which starts out empty, and a newline opens the next. A field
    // is stored when a comma or newline follows it, so the text must end with a newline.
    std::vector<QStringList> rows(1);
    QString field;
    bool quoted = false;
    // Remembers that quotes opened the field, because its text alone cannot tell the two empty
    // cases apart: a,,b gives a null string in the middle, a,"",b an empty string that is not
    // null.
    bool wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one quote, so "a""b" reads as a"b.
            // The extra step of i skips the second quote, which would otherwise end the field.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
            wasQuoted = true;
        } else if (c == u',' || c == u'\n') {
            // An empty field without quotes is null: kept apart as a null string.
            rows.back() << (field.isEmpty() && !wasQuoted ? QString() : field.isNull() ? QStringLiteral("") : field);
            field = QString();
            wasQuoted = false;
            if (c == u'\n') rows.emplace_back();
        } else {
            field += c;
        }
    }
    // The newline after the last record has opened a row that received no field; it is dropped so
    // that the row count is the header plus the data rows.
    if (rows.back().isEmpty()) rows.pop_back();
    return rows;
}

// A number as a spreadsheet shows it with a format code of the kinds the workbook uses: sections
// for positive and negative values, "#,##0" grouping, decimals, quoted literals, and a "%" outside
// quotes scaling by 100. Brazilian separators, as the tests pin.
QString shown(double value, const QString& code) {
    QStringList sections;
    QString current;
    bool inQuotes = false;
    for (const QChar c : code) {
        if (c == u'"') inQuotes = !inQuotes;
        if (c == u';' && !inQuotes) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    const bool negativeSection = value < 0 && sections.size() > 1;
    const QString section = negativeSection ? sections[1] : sections[0];
    if (section == QLatin1String("General"))
        return QLocale().toString(value, 'g', 15).remove(QLocale().groupSeparator());
    QString prefix;
    QString suffix;
    bool digitsSeen = false;
    bool afterPoint = false;
    bool grouping = false;
    bool percent = false;
    int decimals = 0;
    inQuotes = false;
    for (const QChar c : section) {
        if (c == u'"') {
            inQuotes = !inQuotes;
            continue;
        }
        if (inQuotes || !(c == u'0' || c == u'#' || c == u',' || c == u'.')) {
            if (!inQuotes && c == u'%') percent = true;
            (digitsSeen ? suffix : prefix) += c;
            continue;
        }
        digitsSeen = true;
        if (c == u'.') afterPoint = true;
        else if (c == u',') grouping = true;
        else if (afterPoint) ++decimals;
    }
    const double magnitude = std::fabs(value) * (percent ? 100 : 1);
    QString digits = QLocale().toString(magnitude, 'f', decimals);
    if (!grouping) digits.remove(QLocale().groupSeparator());
    return prefix + (value < 0 && !negativeSection ? QStringLiteral("-") : QString()) + digits + suffix;
}

// A row as the eye reads it in the spreadsheet: its cells left to right, separated by blanks; a
// figure in a column of its own after the data columns (from `figureColumns` on) after the heading
// of its column, as the printed line has its caption before it.
QString shownRow(const XlsxSheet& sheet, const vorka::test::XlsxRow& row, int figureColumns, int headingRow) {
    QStringList texts;
    for (const auto& [column, cell] : row.cells) {
        if (column >= figureColumns) texts << sheet.textAt(headingRow, column);
        if (cell.isText()) {
            texts << cell.text.simplified();
        } else if (!cell.text.isEmpty()) {
            const QString code = sheet.numberFormat(cell);
            texts << (code == QLatin1String("dd/mm/yyyy") ? QDate(1899, 12, 30)
                                                                .addDays(static_cast<qint64>(std::floor(cell.number())))
                                                                .toString(QStringLiteral("dd/MM/yyyy"))
                                                          : shown(cell.number(), code));
        }
    }
    return texts.join(u' ').simplified();
}

// The days since 1899-12-30 of the CSV's ISO date.
double serial(const QString& iso) {
    const QDateTime moment = QDateTime::fromString(iso, Qt::ISODate);
    return static_cast<double>(QDate(1899, 12, 30).daysTo(moment.date())) +
           moment.time().msecsSinceStartOfDay() / 86400000.0;
}

struct Expected {
    Kind kind;
    Detail detail;
    std::vector<std::pair<const char*, const char*>> columns;  // heading, CSV column
    QStringList captions;                                      // the row above the headings
    QStringList byType;   // columns left empty for the "FATURAMENTO" types (ORDER_TIPO > 1)
    QStringList figures;  // the headings of the month's figures, after the data columns
};

const std::vector<std::pair<const char*, const char*>> kAnalyticColumns{{"Documento", "DOCUMENTO"},
                                                                        {"Espécie", "ESPECIE"},
                                                                        {"Série", "SERIE"},
                                                                        {"Emissão", "DATA_EMISSAO"},
                                                                        {"Categoria", "CATEGORIA"},
                                                                        {"Produto", "CODIGO_PRODUTO"},
                                                                        {"Descrição", "DESCRICAO_PRODUTO"},
                                                                        {"Valor Contábil", "VALOR_CONTABIL"},
                                                                        {"CST", "CST_ICMS"},
                                                                        {"CFOP", "CFOP"},
                                                                        {"Base ICMS", "BASE_CALCULO_ICMS"},
                                                                        {"Alíq ICMS", "ALIQUOTA_ICMS"},
                                                                        {"Redução", "ALIQUOTA_REDUCAO_ICMS"},
                                                                        {"Valor ICMS", "VALOR_ICMS"}};

std::vector<Expected> expectedReports() {
    auto analytic = kAnalyticColumns;
    auto credit = kAnalyticColumns;
    credit.push_back({"ICMS a Estornar", "VALOR_ICMS_ESTORNAR"});
    return {
        {Kind::OwnConsumption,
         Detail::Synthetic,
         {{"Mês", "MES_EXTENSO"},
          {"Consumo Próprio", "CONSUMO_PROPRIO"},
          {"Total Faturamento", "FATURAMENTO"},
          {"Escriturado", "ESCRITURADO"},
          {"Devolução", "DEVOLUCAO"},
          {"Crédito", "CREDITO"},
          {"Fator", "FATOR"},
          {"ICMS a Estornar", "ICMS_ESTORNAR"}},
         {"Faturamento", "ICMS - INSUMOS"},
         {},
         {}},
        {Kind::OwnConsumption, Detail::Analytic, analytic, {}, {}, {"Crédito", "Fator", "ICMS Estornar"}},
        {Kind::BenefitedOutputs,
         Detail::Synthetic,
         {{"Mês", "MES_EXTENSO"},
          {"Saídas Beneficiadas", "SAIDA_BENEFICIADAS"},
          {"Média", "MEDIA_SAIDAS"},
          {"Saídas sem Retorno", "SAIDA_SEM_RETORNO"},
          {"Média", "MEDIA_SEM_RETORNO"},
          {"Escriturado", "ESCRITURADO"},
          {"Devolução", "DEVOLUCAO"},
          {"Crédito", "CREDITO"},
          {"Fator", "FATOR"},
          {"Estorno", "ESTORNO"},
          {"Apropriado", "CREDITO_APROPRIADO"}},
         {"FATURAMENTO", "ICMS - INSUMOS", "Crédito"},
         {},
         {}},
        {Kind::BenefitedOutputs,
         Detail::Analytic,
         credit,
         {},
         {"Produto", "Descrição", "CST", "Base ICMS", "Alíq ICMS", "Redução", "Valor ICMS", "ICMS a Estornar"},
         {"Crédito", "Fator", "ICMS Estornar"}},
    };
}

// January and February 2024 of company 1: an own-consumption output (also a benefited output)
// whose description starts with "=", billed documents of several items (one description with a
// control character and a "_x0041_" of its own, one with U+FFFE, U+FFFF and other characters XML
// forbids), inputs whose ICMS is
// credit taken, and a negative accounting value.
class XlsxExportTest : public EstornoTest {
protected:
    void SetUp() override {
        EstornoTest::SetUp();
        vorka::test::ReversalMonth month;
        month.ownConsumption(QStringLiteral("=HYPERLINK(\"http://exemplo\";\"x\")"));
        for (int n = 0; n < 6; ++n) {
            // A control character, and a text that reads like the file's own escape of one.
            // Then characters XML has no place for, and a "_x0041" that an escape right after it
            // would turn into one.
            month.billed({.emissao = n < 3 ? "2024-01-10 10:00" : "2024-02-20 10:00",
                          .contabil = n == 5 ? "-12.34" : "1234.5",
                          .nota = n < 3 ? "8001" : "8002",
                          .descricao = n == 4   ? "CAIXA_x0041_\x01"
                                                  "FIM\tB"
                                       : n == 3 ? "PE\xC3\x87"
                                                  "A\xEF\xBF\xBE\xEF\xBF\xBF\r\x1F_x0041\x02"
                                                  "_x005F_x0042_ FIM"
                                                : "+SOMA"});
        }
        for (const char* nota : {"901", "902"})
            month.creditTaken(QString::fromLatin1(nota), QStringLiteral("-1 MATERIA PRIMA"));
        month.ins.push_back({.entrada = "2024-02-05 08:30", .icms = "45.67", .nota = "903"});
        add(month.outs, month.ins);
    }

    // Goes through a real file, closed before it is read back so that buffered bytes are on disk.
    // Each call overwrites export.xlsx, and tests that look at the raw XML read that same path
    // afterwards. The open is checked with EXPECT because ASSERT needs a function returning void.
    XlsxSheet workbook(const ExportRequest& r) {
        const QString file = dir.filePath(QStringLiteral("export.xlsx"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        vorka::reports::estorno::exportXlsx(r, out);
        out.close();
        return vorka::test::readXlsx(file);
    }

    QStringList pdfLines(const ExportRequest& r) {
        QStringList lines;
        for (const QString& line :
             exportedPdfPages(r, dir.filePath(QStringLiteral("export.pdf"))).join(u'\n').split(u'\n')) {
            lines << line.simplified();
        }
        return lines;
    }

    // GoogleTest builds a new fixture object for each test, so the fixed file names used in here
    // do not clash between tests.
    QTemporaryDir dir;
};

constexpr int kHeadingRow = 8;  // title, six heading lines, the captions' row, then the headings

TEST_F(XlsxExportTest, EachReportsWorkbookHoldsTheCsvFiguresAndThePrintedTotals) {
    for (const Expected& expected : expectedReports()) {
        const auto& chosen = vorka::reports::estorno::estornoReport(expected.kind, expected.detail);
        SCOPED_TRACE(chosen.fileName);
        const ExportRequest r = exportRequest(expected.kind, expected.detail);
        const XlsxSheet sheet = workbook(r);
        QBuffer csvBytes;
        csvBytes.open(QIODevice::WriteOnly);
        vorka::reports::estorno::exportCsv(r, csvBytes);
        const std::vector<QStringList> csv = parseCsv(csvBytes.data());
        ASSERT_GT(csv.size(), 1u);
        const QStringList names = csv.front();
        const QStringList pdf = pdfLines(r);
        const Result result = run(expected.kind, expected.detail, 1, 2024, QStringLiteral("00"));
        std::map<QString, vorka::db::Field::Type> types;
        for (qsizetype c = 0; c < result.columns.size(); ++c)
            types[result.columns[c]] = result.types[static_cast<size_t>(c)];

        // On top: one sheet, the title and the choices, the headings frozen and filtered.
        EXPECT_EQ(sheet.sheetCount, 1);
        EXPECT_EQ(sheet.textAt(0, 0), chosen.title.trimmed());
        EXPECT_EQ(sheet.textAt(1, 0), QStringLiteral("Empresa:"));
        EXPECT_EQ(sheet.textAt(1, 1), QStringLiteral("01 - Distribuidora Estrela do Sul Ltda"));
        EXPECT_EQ(sheet.textAt(2, 1), QStringLiteral("2024"));
        EXPECT_EQ(sheet.textAt(3, 0), QStringLiteral("Mês:"));
        EXPECT_EQ(sheet.textAt(3, 1), QStringLiteral("<Todos>"));
        // What every printed page shows besides: the report's code, who printed it and when.
        EXPECT_EQ(sheet.textAt(4, 0), QStringLiteral("Relatório:"));
        EXPECT_EQ(sheet.textAt(4, 1), QStringLiteral("FIS007"));
        EXPECT_EQ(sheet.textAt(5, 0), QStringLiteral("Usuário:"));
        EXPECT_FALSE(sheet.textAt(5, 1).isEmpty());
        EXPECT_TRUE(pdf.join(u' ').contains(QStringLiteral("Usuário: ") + sheet.textAt(5, 1)));
        EXPECT_EQ(sheet.textAt(6, 0), QStringLiteral("Emissão:"));
        static const QRegularExpression moment(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d{1,2}:\d\d$)"));
        EXPECT_TRUE(moment.match(sheet.textAt(6, 1)).hasMatch()) << sheet.textAt(6, 1).toStdString();
        QStringList captions;
        if (const auto* row = sheet.row(kHeadingRow - 1)) {
            for (const auto& [column, cell] : row->cells) {
                if (cell.isText()) captions << cell.text;
            }
        }
        EXPECT_EQ(captions, expected.captions);
        for (size_t c = 0; c < expected.columns.size(); ++c) {
            EXPECT_EQ(sheet.textAt(kHeadingRow, static_cast<int>(c)), QString::fromUtf8(expected.columns[c].first));
        }
        const int figureColumns = static_cast<int>(expected.columns.size());
        for (qsizetype f = 0; f < expected.figures.size(); ++f) {
            EXPECT_EQ(sheet.textAt(kHeadingRow, figureColumns + static_cast<int>(f)), expected.figures[f]);
        }
        const int sheetColumns = figureColumns + static_cast<int>(expected.figures.size());
        EXPECT_EQ(sheet.cell(kHeadingRow, sheetColumns), nullptr);
        EXPECT_EQ(sheet.frozenRows, kHeadingRow + 1);
        EXPECT_TRUE(sheet.autoFilter.startsWith(QStringLiteral("A9:"))) << sheet.autoFilter.toStdString();
        int lastFiltered = 0;
        int lastRow = 0;
        vorka::test::cellPosition(sheet.autoFilter.mid(sheet.autoFilter.indexOf(u':') + 1), &lastRow, &lastFiltered);
        EXPECT_EQ(lastFiltered, sheetColumns - 1);

        // The data rows: the analytic ones at the outline level inside month and type, the
        // monthly ones down to the totals.
        std::vector<const vorka::test::XlsxRow*> details;
        std::vector<const vorka::test::XlsxRow*> others;
        for (const auto& row : sheet.rows) {
            if (row.index <= kHeadingRow) continue;
            const bool detail = chosen.analytic ? row.outlineLevel == 2
                                                : sheet.textAt(row.index, 0) != QLatin1String("TOTAL");
            (detail ? details : others).push_back(&row);
        }
        ASSERT_EQ(details.size(), csv.size() - 1);
        for (size_t i = 0; i < details.size(); ++i) {
            const QStringList& fields = csv[i + 1];
            const bool byTypeHidden = expected.detail == Detail::Analytic &&
                                      fields.value(names.indexOf(QStringLiteral("ORDER_TIPO"))).toDouble() > 1;
            for (size_t c = 0; c < expected.columns.size(); ++c) {
                const QString heading = QString::fromUtf8(expected.columns[c].first);
                const QString value = fields.value(names.indexOf(QString::fromLatin1(expected.columns[c].second)));
                SCOPED_TRACE(QStringLiteral("row %1 %2 \"%3\"").arg(i).arg(heading, value).toStdString());
                const auto found = details[i]->cells.find(static_cast<int>(c));
                const XlsxCell* cell = found == details[i]->cells.end() ? nullptr : &found->second;
                // Null and empty text leave the cell empty; so does a column the type hides.
                if (value.isEmpty() || (byTypeHidden && expected.byType.contains(heading))) {
                    EXPECT_EQ(cell, nullptr);
                    continue;
                }
                ASSERT_NE(cell, nullptr);
                EXPECT_TRUE(cell->formula.isEmpty());
                switch (types.at(QString::fromLatin1(expected.columns[c].second))) {
                case vorka::db::Field::Type::DateTime:
                    // The day alone, as printed: the cell equals DATE(year; month; day).
                    EXPECT_TRUE(cell->isNumber());
                    EXPECT_EQ(sheet.numberFormat(*cell), QStringLiteral("dd/mm/yyyy"));
                    EXPECT_EQ(cell->number(), std::floor(serial(value)));
                    break;
                case vorka::db::Field::Type::Number:
                    // The file keeps 16 significant digits.
                    EXPECT_TRUE(cell->isNumber()) << cell->type.toStdString();
                    EXPECT_NEAR(cell->number(), value.toDouble(), std::fabs(value.toDouble()) * 1e-15);
                    break;
                default:
                    EXPECT_TRUE(cell->isText()) << cell->type.toStdString();
                    EXPECT_EQ(cell->text, value);
                    break;
                }
            }
        }

        // Every total a SUBTOTAL of the rows above, holding its sum, shown as the PDF prints it;
        // the group headers and footers and the monthly rows read as their printed lines.
        int totals = 0;
        for (const auto* row : others) {
            for (const auto& [column, cell] : row->cells) {
                // Under a data column's heading only that column's own figures: no plain number
                // of another meaning (a month's credit under "Emissão").
                if (column < figureColumns && cell.isNumber() && cell.formula.isEmpty() && chosen.analytic) {
                    ADD_FAILURE() << "a figure under \"" << sheet.textAt(kHeadingRow, column).toStdString()
                                  << "\" in row " << row->index;
                }
                if (cell.formula.isEmpty()) continue;
                ++totals;
                static const QRegularExpression subtotal(
                    QStringLiteral(R"(^SUBTOTAL\(9,([A-Z]+[0-9]+):([A-Z]+[0-9]+)\)$)"));
                const auto match = subtotal.match(cell.formula);
                ASSERT_TRUE(match.hasMatch()) << cell.formula.toStdString();
                int first = 0;
                int last = 0;
                int c1 = 0;
                int c2 = 0;
                vorka::test::cellPosition(match.captured(1), &first, &c1);
                vorka::test::cellPosition(match.captured(2), &last, &c2);
                EXPECT_EQ(c1, column);
                EXPECT_EQ(c2, column);
                EXPECT_EQ(last, row->index - 1);
                double sum = 0;
                for (int r2 = first; r2 <= last; ++r2) {
                    const XlsxCell* summed = sheet.cell(r2, column);
                    if (summed && summed->isNumber() && summed->formula.isEmpty()) sum += summed->number();
                }
                EXPECT_NEAR(cell.number(), sum, 1e-6) << cell.formula.toStdString();
            }
        }
        EXPECT_GT(totals, 0);
        std::vector<const vorka::test::XlsxRow*> printed = others;
        if (!chosen.analytic) printed.insert(printed.end(), details.begin(), details.end());
        for (const auto* row : printed) {
            const QString line = shownRow(sheet, *row, figureColumns, kHeadingRow);
            EXPECT_TRUE(pdf.contains(line)) << "not printed: " << line.toStdString();
        }
    }
}

// A workbook as LibreOffice Calc prints it (headless, a profile of its own: Brazilian locale, the
// formulas of an .xlsx file recalculated on load), as the text of the PDF it makes.
QString calcPrinted(const QString& workbook, const QString& scratch) {
    const QString profile = scratch + QStringLiteral("/calc-profile");
    QDir().mkpath(profile + QStringLiteral("/user"));
    QFile settings(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (!settings.open(QIODevice::WriteOnly)) return {};
    settings.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>pt-BR</value></prop></item>
</oor:items>
)");
    settings.close();
    QProcess calc;
    calc.setProcessChannelMode(QProcess::MergedChannels);
    calc.start(QStringLiteral("soffice"),
               {QStringLiteral("-env:UserInstallation=file://") + profile, QStringLiteral("--headless"),
                QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), scratch, workbook});
    if (!calc.waitForFinished(300'000) || calc.exitCode() != 0) {
        ADD_FAILURE() << "soffice: " << calc.readAll().toStdString();
        return {};
    }
    return vorka::test::pdfPages(scratch + u'/' + QFileInfo(workbook).completeBaseName() + QStringLiteral(".pdf"))
        .join(u'\n');
}

// Opened in a real spreadsheet program and recalculated, every workbook prints as the report does:
// no column too narrow for its figures ("###"), every total and month figure the value the report
// prints, texts that look like formulas still text.
TEST_F(XlsxExportTest, ASpreadsheetProgramPrintsEveryWorkbookAsTheReport) {
    for (const Expected& expected : expectedReports()) {
        const auto& chosen = vorka::reports::estorno::estornoReport(expected.kind, expected.detail);
        SCOPED_TRACE(chosen.fileName);
        const ExportRequest r = exportRequest(expected.kind, expected.detail);
        const XlsxSheet sheet = workbook(r);
        const QString file = dir.filePath(QString::fromLatin1(chosen.fileName) + QStringLiteral(".xlsx"));
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("export.xlsx")), file));
        const QString report = pdfLines(r).join(u' ');
        const QString calc = calcPrinted(file, dir.path());
        ASSERT_FALSE(calc.isEmpty());
        EXPECT_FALSE(calc.contains(QStringLiteral("###")));
        EXPECT_TRUE(calc.contains(chosen.title.trimmed()));
        const QString printed = calc.simplified();
        int figures = 0;
        for (const auto& row : sheet.rows) {
            for (const auto& [column, cell] : row.cells) {
                const bool figure = column >= static_cast<int>(expected.columns.size()) && row.index > kHeadingRow;
                if (cell.formula.isEmpty() && !figure) continue;
                const QString value = shown(cell.number(), sheet.numberFormat(cell));
                ++figures;
                EXPECT_TRUE(printed.contains(value)) << "not in the spreadsheet's print: " << value.toStdString();
                EXPECT_TRUE(report.contains(value)) << "not in the report: " << value.toStdString();
            }
        }
        EXPECT_GT(figures, 0);
        const QString formulaLike = QStringLiteral("=HYPERLINK(\"http://exemplo\";\"x\")");
        EXPECT_EQ(printed.contains(formulaLike), report.contains(formulaLike));
    }
}

TEST_F(XlsxExportTest, TextsStayTextAndNumbersCarryThePrintedDecimals) {
    const XlsxSheet sheet = workbook(exportRequest(Kind::OwnConsumption, Detail::Analytic, QStringLiteral("01")));
    const QByteArray xml = vorka::test::xlsxPart(dir.filePath(QStringLiteral("export.xlsx")),
                                                 QStringLiteral("xl/worksheets/sheet1.xml"));
    int formulaLike = 0;
    for (const auto& row : sheet.rows) {
        for (const auto& [column, cell] : row.cells) {
            if (!cell.text.startsWith(u'=')) continue;
            ++formulaLike;
            EXPECT_TRUE(cell.isText());
            EXPECT_TRUE(cell.formula.isEmpty());
            EXPECT_EQ(cell.text, QStringLiteral("=HYPERLINK(\"http://exemplo\";\"x\")"));
        }
    }
    EXPECT_EQ(formulaLike, 1);
    EXPECT_FALSE(xml.contains("HYPERLINK(\"http://exemplo\";\"x\")</f>"));

    // The number formats of the layout's columns: two decimals with grouping, and the rates with
    // their "%" printed as it stands, never scaling the value.
    std::map<int, QString> codes;
    for (const auto& row : sheet.rows) {
        if (row.outlineLevel != 2) continue;
        for (const auto& [column, cell] : row.cells) {
            if (cell.isNumber()) codes[column] = sheet.numberFormat(cell);
        }
    }
    EXPECT_EQ(codes[7], QStringLiteral("#,##0.00;\"-\"#,##0.00"));             // Valor Contábil
    EXPECT_EQ(codes[11], QStringLiteral("#,##0.00\"%\";\"-\"#,##0.00\"%\""));  // Alíq ICMS
    EXPECT_EQ(shown(18, codes[11]), QStringLiteral("18,00%"));
    EXPECT_EQ(shown(-1234.5, codes[7]), QStringLiteral("-1.234,50"));
}

// A description holding characters XML forbids (U+FFFE, U+FFFF, controls) leaves every part of
// each report's workbook well-formed, and the cell reads back as the description stands.
TEST_F(XlsxExportTest, TextsXmlForbidsGoEscapedAndEveryPartStaysWellFormed) {
    const QString description = QString::fromUtf8("PE\xC3\x87"
                                                  "A\xEF\xBF\xBE\xEF\xBF\xBF\r\x1F_x0041\x02_x005F_x0042_ FIM");
    int found = 0;
    for (const Expected& expected : expectedReports()) {
        const auto& chosen = vorka::reports::estorno::estornoReport(expected.kind, expected.detail);
        SCOPED_TRACE(chosen.fileName);
        const XlsxSheet sheet = workbook(exportRequest(expected.kind, expected.detail));
        EXPECT_EQ(vorka::test::xlsxIllFormedParts(dir.filePath(QStringLiteral("export.xlsx"))), QStringList());
        for (const auto& row : sheet.rows) {
            for (const auto& [column, cell] : row.cells) found += cell.isText() && cell.text == description;
        }
    }
    EXPECT_GT(found, 0);
}

TEST_F(XlsxExportTest, AnEmptyAnalyticReportWritesNoWorkbook) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    try {
        vorka::reports::estorno::exportXlsx(exportRequest(Kind::BenefitedOutputs, Detail::Analytic,
                                                          QStringLiteral("03")),
                                            out);
        FAIL() << "an empty analytic report was written";
    } catch (const ExportError& error) {
        EXPECT_EQ(error.reason(), ExportError::Reason::NoData);
        EXPECT_EQ(QString::fromUtf8(error.what()), vorka::reports::estorno::kSemDadosParaImpressao);
    }
    EXPECT_EQ(out.size(), 0);
}

TEST_F(XlsxExportTest, VorkaHostWritesTheWorkbook) {
    const QString file = dir.filePath(QStringLiteral("host.xlsx"));
    auto run = [&](const QString& month) {
        return vorka::test::runHost({QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--company"),
                                     QStringLiteral("1"), QStringLiteral("--xlsx"), file, QStringLiteral("--year"),
                                     QStringLiteral("2024"), QStringLiteral("--month"), month, QStringLiteral("--kind"),
                                     QStringLiteral("benefited"), QStringLiteral("--detail"),
                                     QStringLiteral("analytic")});
    };
    const auto written = run(QStringLiteral("01"));
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_EQ(written.linesStartingWith(QStringLiteral("library: report written to ")), QStringList{file});
    // The same sheet as the export in this process writes.
    const QByteArray hostSheet = vorka::test::xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    workbook(exportRequest(Kind::BenefitedOutputs, Detail::Analytic, QStringLiteral("01")));
    EXPECT_FALSE(hostSheet.isEmpty());
    // The moment of emission apart, which may have turned a minute in between.
    const auto withoutMoment = [](const QByteArray& xml) {
        static const QRegularExpression moment(QStringLiteral(R"(\d\d/\d\d/\d{4} \d{1,2}:\d\d)"));
        return QString::fromUtf8(xml).replace(moment, QStringLiteral("<moment>"));
    };
    EXPECT_EQ(withoutMoment(hostSheet),
              withoutMoment(vorka::test::xlsxPart(dir.filePath(QStringLiteral("export.xlsx")),
                                                  QStringLiteral("xl/worksheets/sheet1.xml"))));

    // Standard output takes the workbook as a stream; the host's lines go to standard error.
    const auto streamed = vorka::test::runHost(
        {QStringLiteral("--conninfo"), db.conninfo(), QStringLiteral("--company"), QStringLiteral("1"),
         QStringLiteral("--xlsx"), QStringLiteral("/dev/stdout"), QStringLiteral("--year"), QStringLiteral("2024")});
    EXPECT_EQ(streamed.exitCode, 0) << streamed.err.toStdString();
    EXPECT_TRUE(streamed.out.startsWith(QStringLiteral("PK\u0003\u0004")));
    EXPECT_TRUE(streamed.err.contains(QStringLiteral("library: report written to /dev/stdout")));

    // No rows: the window's message, and the workbook written before stays.
    const auto empty = run(QStringLiteral("03"));
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.contains(vorka::reports::estorno::kSemDadosParaImpressao)) << empty.err.toStdString();
    EXPECT_EQ(vorka::test::xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml")), hostSheet);
}

}  // namespace
}  // namespace estorno_test
