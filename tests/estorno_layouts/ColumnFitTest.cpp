// The printed layouts of the demo data (company 1, 2024, every month: the four reversal reports,
// and the accounting inconsistency list): no two neighbouring boxes on a line touch, every text
// fits its box in the font the engine prints it with, and, read back from the PDF, every
// description and every figure prints whole and apart from its neighbours.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/Report.h"
#include "reports/accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "reports/common/QueryDataSource.h"
#include "reports/estorno/EstornoLayouts.h"
#include "reports/estorno/EstornoReports.h"
#include "reports/estorno/ReportExport.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace {

using vorka::report::Alignment;
using vorka::report::Band;
using vorka::report::Item;
using vorka::report::Report;
using vorka::report::Value;
using vorka::reports::estorno::Detail;
using vorka::reports::estorno::EstornoLayouts;
using vorka::reports::estorno::Kind;

// Room between two boxes on a line: wider than a blank of the layouts' 7 to 9 pt texts.
constexpr double kMinimumGapPt = 3.0;
// Layout boxes are in millimetres and the gap in points: 3 pt is about 1.06 mm.
constexpr double kPointsPerMm = 72.0 / 25.4;

// Texts measured as the engine lays them out, in its font: on the PDF writer (1200 dpi) and on the
// screen's recorded pages (whose coarser metrics are a few per cent wider); the wider of the two.
class PdfMeasure {
public:
    // writer_ keeps the address of buffer_, so buffer_ has to stay declared before it. The
    // resolution is set before any text is measured, because the metrics are taken in the writer's
    // own units.
    PdfMeasure() : writer_(&buffer_) { writer_.setResolution(kResolution); }
    // Each advance is divided by its device's units per millimetre, which makes the two
    // comparable: at 1200 dpi there are about 47.24 units to the millimetre, so an advance of 4724
    // is 100 mm.
    double widthMm(const vorka::report::Font& font, const QString& text) {
        const QFont qtFont = vorka::report::qtFont(font);
        return std::max(QFontMetricsF(qtFont, &writer_).horizontalAdvance(text) / (kResolution / 25.4),
                        QFontMetricsF(qtFont, &screen_).horizontalAdvance(text) / (screen_.logicalDpiX() / 25.4));
    }

private:
    static constexpr int kResolution = 1200;
    QBuffer buffer_;
    QPdfWriter writer_;
    QPicture screen_;
};

// A result set copied out of its query, so that the checks can go through it many times and look
// back at the previous row.
struct Rows {
    QStringList columns;
    std::vector<std::vector<Value>> values;
    // Ignores case, since a layout's field names need not be written as the query returns them. An
    // unknown name gives -1, and most callers index a row with the result directly, so a field
    // that a checked item prints must exist in the rows.
    int column(const QString& name) const {
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (columns[c].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(c);
        }
        return -1;
    }
};

// Reads from the source's current position to its end and leaves it there, so the caller must hand
// it over on the first row.
Rows readRows(vorka::report::DataSource& source) {
    Rows rows;
    for (int c = 0; c < source.fieldCount(); ++c) rows.columns << source.fieldName(c);
    for (; !source.eof(); source.next()) {
        std::vector<Value>& row = rows.values.emplace_back();
        for (int c = 0; c < source.fieldCount(); ++c) row.push_back(source.value(c));
    }
    return rows;
}

// The kinds whose width depends on a text. Others, such as lines or shapes, may touch a text box
// without spoiling it, so they stay out of both checks.
bool printsText(const Item& item) {
    switch (item.kind) {
    case Item::Kind::Label:
    case Item::Kind::DataText:
    case Item::Kind::Sum:
    case Item::Kind::DateTime:
    case Item::Kind::PageDescription: return true;
    default: return false;
    }
}

// Two boxes share a line when their heights overlap. Edges that merely meet do not count: boxes
// from 0 to 4 and from 4 to 8 are on separate lines.
bool sameLine(const QRectF& a, const QRectF& b) { return a.top() < b.bottom() && b.top() < a.bottom(); }

// What one layout prints from the demo data: the model, the rows, the PDF.
struct Printed {
    // Not owned: it points into the fixture's layouts or window, which hold the report for the
    // whole test.
    const Report* layout = nullptr;
    Rows rows;
    QString pdf;
    // Items shown only for some rows (the credit layout's tax columns), and for which rows.
    std::function<bool(const Item&, const std::vector<Value>&)> shows = [](const Item&, const std::vector<Value>&) {
        return true;
    };
    // Left empty for the synthetic layouts, which skips the check of the descriptions.
    QString descriptionColumn;
    // When set, a description may break over several lines of the PDF, so its words are looked for
    // one after another instead of as one text.
    bool wrappedDescription = false;
};

// The name also becomes the test's suffix, so it must be unique and made of letters, digits and
// underscores, as gtest requires.
struct LayoutCase {
    const char* name;
    std::optional<Kind> kind;  // none: the inconsistency list
    Detail detail = Detail::Synthetic;
};

// Prints one layout to a PDF and keeps in printed what is needed to judge it: the layout model,
// the rows it was printed from and the path of the file. The first test measures the model against
// the rows, the second reads the file back.
class DemoLayouts : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override {
        PGconn* conn = db.connect();
        // Runs on the raw connection before it is handed over, so the company is already set in
        // the session when the first report query uses it.
        vorka::test::TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(1)"));
        database.adoptHandle(conn);
        const LayoutCase& c = GetParam();
        printed.pdf = dir.filePath(QStringLiteral("demo.pdf"));
        // A failed ASSERT in either helper leaves only that helper, but gtest does not run the
        // test body after a fatal failure in SetUp, so the tests never meet a layout that was not
        // filled.
        if (c.kind) {
            printEstorno(*c.kind, c.detail);
        } else {
            printInconsistencies();
        }
    }

    void printEstorno(Kind kind, Detail detail) {
        vorka::reports::estorno::ExportRequest request;
        request.codigoEmpresa = 1;
        request.ano = 2024;
        request.mes = QStringLiteral("00");
        request.kind = kind;
        request.detail = detail;
        QFile out(printed.pdf);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        vorka::reports::estorno::exportPdf(request, out);
        // Closing writes out what is still buffered; the tests open the same path again to read
        // it.
        out.close();

        vorka::db::Query query;
        // The export does not hand back its rows, so the same statement runs again with the same
        // company, year and month. If these values and the request's drift apart, the figures
        // expected no longer belong to the PDF.
        vorka::reports::estorno::prepareStatement(query, kind, detail, {1, 2024, QStringLiteral("00")});
        query.open();
        vorka::reports::QueryDataSource source(query);
        printed.rows = readRows(source);

        // The model: the same layout, its header captions filled as the run fills them.
        Report& layout = layouts.*(vorka::reports::estorno::estornoReport(kind, detail).layout);
        // Set before beforePrint, so that the labels are measured with real captions and not with
        // the texts they have at design time.
        layouts.headerTexts = [] {
            return vorka::reports::estorno::EstornoHeaderTexts{QStringLiteral(
                                                                   " 01 - Distribuidora Estrela do Sul Ltda"),
                                                               QStringLiteral("2024"), QStringLiteral("<Todos>")};
        };
        layout.beforePrint();
        printed.layout = &layout;
        if (detail == Detail::Analytic) printed.descriptionColumn = QStringLiteral("DESCRICAO_PRODUTO");
        // The lambda below outlives this function, so it captures its own copy of the list. The
        // entries are addresses of items in layouts, which is why the comparison is by pointer and
        // works only for items of this very object.
        const auto& porTipo = layouts.colunasPorTipo();
        // May be -1 in a layout without this column; the value is used only for items in porTipo.
        const int orderTipo = printed.rows.column(QStringLiteral("ORDER_TIPO"));
        printed.shows = [porTipo, orderTipo](const Item& item, const std::vector<Value>& row) {
            if (std::find(porTipo.begin(), porTipo.end(), &item) == porTipo.end()) return true;
            // Kinds 0 and 1 show these columns and higher kinds leave them blank, so a row of kind
            // 2 adds neither a width nor an expected figure for them.
            return row[static_cast<size_t>(orderTipo)].toDouble() <= 1;
        };
    }

    void printInconsistencies() {
        // The procedure writes the inconsistencies that the window then opens, so it has to run
        // first and on the same connection.
        vorka::test::TestDatabase::exec(database.handle(),
                                        QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
        window = std::make_unique<vorka::reports::accounting::TF_ProcessarContabilizacaoInconsistencia>();
        window->AbreInconsistencias();
        // An empty list would print no descriptions or figures and leave nothing to check.
        ASSERT_FALSE(window->Q_Inconsistencia.isEmpty());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed.pdf);
        vorka::report::PrinterDevice device(printer);
        window->Imprime(device);
        // readRows starts at the current row, so the dataset is put back on its first row after
        // printing has gone through it.
        window->Q_Inconsistencia.first();
        vorka::reports::QueryDataSource source(window->Q_Inconsistencia);
        printed.rows = readRows(source);
        printed.layout = &window->Relatorio;
        printed.descriptionColumn = QStringLiteral("DESCRICAO_ERRO");
        printed.wrappedDescription = true;
    }

    // The widest text an item prints for these rows.
    double widestMm(const Item& item) {
        // An upper bound taken from the actual rows where the text depends on data, and from a
        // long sample where it depends on the moment or the length of the print.
        const vorka::report::Font& font = item.font;
        switch (item.kind) {
        case Item::Kind::Label: return measure.widthMm(font, item.caption);
        case Item::Kind::DateTime:
            // A date and time with two digits in the day, month and hour, so the width does not
            // depend on when the test runs.
            return measure.widthMm(font, item.displayFormat.formatDateTime(
                                             vorka::values::DateTime::fromDate(QDate(2027, 12, 28), QTime(23, 58))));
        case Item::Kind::PageDescription:
            // Leaves room for page numbers of four digits, far more than the demo data fills.
            return measure.widthMm(font, printed.layout->pageWord + QStringLiteral(" 9999"));
        case Item::Kind::Sum: {
            // Each sum its group prints: the rows since the last break of the group or of one outside it.
            const int column = printed.rows.column(item.field);
            // Collects the break columns from the outermost group down to the one that resets the
            // sum. Inner groups are left out, as their breaks do not restart it.
            std::vector<int> breaks;
            for (const auto& group : printed.layout->groups()) {
                breaks.push_back(printed.rows.column(group->breakField));
                if (group.get() == item.resetGroup) break;
            }
            // Without a reset group the loop above has gathered all groups, but a report total
            // never restarts.
            if (!item.resetGroup) breaks.clear();
            double widest = 0;
            double sum = 0;
            const std::vector<Value>* before = nullptr;
            for (const auto& row : printed.rows.values) {
                // Outer columns count as well: with groups by company and month, going from month
                // 01 of one company to month 01 of the next must restart the monthly sum although
                // the month is unchanged.
                const bool starts = before && std::any_of(breaks.begin(), breaks.end(), [&](int b) {
                                        return !(row[static_cast<size_t>(b)] == (*before)[static_cast<size_t>(b)]);
                                    });
                if (starts) sum = 0;
                sum += row[static_cast<size_t>(column)].toDouble();
                // Measured after each row and not just at the break, so partial sums count too.
                // This can only ask for more room: after 900 and -900 the printed total is 0, but
                // the width of 900 is still required.
                widest = std::max(widest, measure.widthMm(font, item.displayFormat.formatNumber(sum)));
                before = &row;
            }
            return widest;
        }
        case Item::Kind::DataText: {
            const int column = printed.rows.column(item.field);
            double widest = 0;
            for (const auto& row : printed.rows.values) {
                // A value that is hidden in this row is never printed, so its width must not
                // count.
                if (!printed.shows(item, row)) continue;
                widest = std::max(widest,
                                  measure.widthMm(font, item.displayFormat.format(row[static_cast<size_t>(column)])));
            }
            return widest;
        }
        default: return 0;
        }
    }

    vorka::test::TestDatabase db;
    vorka::db::Database database{QStringLiteral("Data_Base")};
    QTemporaryDir dir;
    EstornoLayouts layouts;
    std::unique_ptr<vorka::reports::accounting::TF_ProcessarContabilizacaoInconsistencia> window;
    Printed printed;
    PdfMeasure measure;
};

// The layout itself: boxes apart on every line of every band, each text inside its box.
TEST_P(DemoLayouts, NeighbouringBoxesKeepAGapAndEveryTextFitsItsBox) {
    // Without rows the widths of data and sums would all be 0 and the test would pass having
    // measured nothing.
    ASSERT_FALSE(printed.rows.values.empty());
    for (const Band* band : printed.layout->bands()) {
        std::vector<const Item*> texts;
        for (const auto& item : band->items()) {
            if (printsText(*item)) texts.push_back(item.get());
        }
        // Sorted by left edge, so in each pair below the first box is the left one and the gap has
        // the right sign.
        std::sort(texts.begin(), texts.end(),
                  [](const Item* a, const Item* b) { return a->rect.left() < b->rect.left(); });
        for (size_t i = 0; i < texts.size(); ++i) {
            const Item& item = *texts[i];
            // Goes through all later boxes, not just the next, because the next by left edge may
            // lie on another line of the band.
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const Item& next = *texts[j];
                if (!sameLine(item.rect, next.rect)) continue;
                // Overlapping boxes give a negative gap and fail as well. A box ending at 50 mm
                // followed by one at 51 mm leaves 2.83 pt, too little; at 51.1 mm it leaves 3.12
                // pt.
                const double gapPt = (next.rect.left() - item.rect.right()) * kPointsPerMm;
                EXPECT_GE(gapPt, kMinimumGapPt) << band->name.toStdString() << ": " << item.name.toStdString()
                                                << " and " << next.name.toStdString();
            }
            if (item.wordWrap) continue;  // wraps within its width
            // The hundredth of a millimetre absorbs rounding in the conversion between units.
            EXPECT_LE(widestMm(item), item.rect.width() + 0.01)
                << band->name.toStdString() << ": " << item.name.toStdString() << " is wider than its box";
        }
    }
}

// How often each figure must print: every number of the rows through its item's pattern, as the
// engine prints it (repeated values left blank within their group, columns hidden by type left
// out), and every sum at the end of its group.
std::map<QString, int> expectedFigures(const Printed& printed) {
    // Replays the engine's pass over the rows without drawing. At a group break the footers of the
    // ended groups come first, with the previous row's values, then the sums restart and the new
    // headers print, then the row itself is added and printed. Changing this order would move
    // amounts into the wrong group.
    const Report& layout = *printed.layout;
    const auto& groups = layout.groups();
    std::vector<int> breaks;
    for (const auto& group : groups) breaks.push_back(printed.rows.column(group->breakField));
    auto groupIndex = [&groups](const vorka::report::Group* group) {
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].get() == group) return static_cast<int>(g);
        }
        return -1;
    };
    struct Figure {
        const Item* item;
        int column;
        int group;  // the group whose start resets it; -1: the report
        double sum = 0;
        // The text last printed by an item that suppresses repeats; no value means the next one
        // prints in any case.
        std::optional<QString> last;
    };
    std::vector<Figure> values;
    std::vector<Figure> headerValues;
    std::vector<Figure> footerValues;
    std::vector<Figure> sums;
    for (const Band* band : layout.bands()) {
        for (const auto& item : band->items()) {
            // Labels, dates and page numbers are not figures of the rows.
            if (item->kind != Item::Kind::DataText && item->kind != Item::Kind::Sum) continue;
            const int column = printed.rows.column(item->field);
            Figure figure{item.get(), column, groupIndex(item->resetGroup), 0, std::nullopt};
            if (item->kind == Item::Kind::Sum) {
                sums.push_back(figure);
            } else if (band == &layout.detail) {
                values.push_back(figure);
            } else if (band->role == Band::Role::GroupHeader) {
                headerValues.push_back(figure);
            } else if (band->role == Band::Role::GroupFooter) {
                footerValues.push_back(figure);
            }
        }
    }
    std::map<QString, int> expected;
    auto count = [&expected](const Value& value, const QString& text) {
        // Only numbers are counted, and only when their pattern yields a text: one that formats to
        // nothing leaves nothing in the PDF to find.
        if (value.kind == Value::Kind::Number && !text.isEmpty()) ++expected[text];
    };
    auto bandOfGroup = [&groups](int g, bool header) -> const Band* {
        return header ? &groups[static_cast<size_t>(g)]->header : &groups[static_cast<size_t>(g)]->footer;
    };
    // Compares addresses, since the same field may be printed by several items in different bands.
    auto itemIn = [](const Band* band, const Item* item) {
        return std::any_of(band->items().begin(), band->items().end(),
                           [item](const auto& i) { return i.get() == item; });
    };
    const auto& rows = printed.rows.values;
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        // The outermost group that starts at this row; it and the groups inside it all restart.
        // The first row starts them all, hence 0. Later, groups.size() means no break: with groups
        // company and month, a new month gives 1, and a new company gives 0 even if the month
        // stays the same.
        int level = 0;
        if (r > 0) {
            level = static_cast<int>(groups.size());
            for (size_t g = 0; g < groups.size(); ++g) {
                if (!(row[static_cast<size_t>(breaks[g])] == rows[r - 1][static_cast<size_t>(breaks[g])])) {
                    level = static_cast<int>(g);
                    break;
                }
            }
            // The groups that end: their footers print the previous row's values and their sums.
            for (int g = static_cast<int>(groups.size()) - 1; g >= level; --g) {
                for (Figure& figure : footerValues) {
                    if (!itemIn(bandOfGroup(g, false), figure.item) || !printed.shows(*figure.item, rows[r - 1]))
                        continue;
                    const Value& value = rows[r - 1][static_cast<size_t>(figure.column)];
                    count(value, figure.item->displayFormat.format(value));
                }
                for (Figure& figure : sums) {
                    // A sum is counted where it stands in the footer of the group that resets it.
                    if (figure.group != g || !itemIn(bandOfGroup(g, false), figure.item)) continue;
                    if (printed.shows(*figure.item, rows[r - 1]))
                        ++expected[figure.item->displayFormat.formatNumber(figure.sum)];
                }
            }
        }
        for (int g = level; g < static_cast<int>(groups.size()); ++g) {
            for (Figure& figure : values) {
                // A new group prints its first value again even when it equals the last one of the
                // group before.
                if (figure.group == g) figure.last.reset();
            }
            for (Figure& figure : sums) {
                // Comes after the footers have used the total and before the current row is added
                // to it.
                if (figure.group == g) figure.sum = 0;
            }
            for (Figure& figure : headerValues) {
                if (!itemIn(bandOfGroup(g, true), figure.item) || !printed.shows(*figure.item, row)) continue;
                const Value& value = row[static_cast<size_t>(figure.column)];
                count(value, figure.item->displayFormat.format(value));
            }
        }
        // Hidden columns are added too: shows decides whether something prints, not what it is
        // worth.
        for (Figure& figure : sums) figure.sum += row[static_cast<size_t>(figure.column)].toDouble();
        for (Figure& figure : values) {
            if (!printed.shows(*figure.item, row)) continue;
            const Value& value = row[static_cast<size_t>(figure.column)];
            const QString text = figure.item->displayFormat.format(value);
            if (figure.item->suppressRepeated) {
                // Compares formatted texts, so two values that differ only beyond the printed
                // decimals count as a repeat.
                if (figure.last && *figure.last == text) continue;
                figure.last = text;
            }
            count(value, text);
        }
    }
    // No later row follows to signal a break, so the groups still open are closed here, innermost
    // first, with the last row's values.
    if (!rows.empty()) {
        for (int g = static_cast<int>(groups.size()) - 1; g >= 0; --g) {
            for (Figure& figure : footerValues) {
                if (!itemIn(bandOfGroup(g, false), figure.item) || !printed.shows(*figure.item, rows.back())) continue;
                const Value& value = rows.back()[static_cast<size_t>(figure.column)];
                count(value, figure.item->displayFormat.format(value));
            }
            for (Figure& figure : sums) {
                if (figure.group != g || !itemIn(bandOfGroup(g, false), figure.item)) continue;
                if (printed.shows(*figure.item, rows.back()))
                    ++expected[figure.item->displayFormat.formatNumber(figure.sum)];
            }
        }
        for (Figure& figure : sums) {
            // Totals without a group never restart and print once, after all rows.
            if (figure.group < 0) ++expected[figure.item->displayFormat.formatNumber(figure.sum)];
        }
    }
    return expected;
}

// Read back: each description whole, each figure as many times as it prints and apart from the
// words beside it.
TEST_P(DemoLayouts, ThePdfPrintsEveryDescriptionAndFigureWhole) {
    const std::vector<vorka::test::PdfWord> words = vorka::test::pdfWords(printed.pdf);
    ASSERT_FALSE(words.empty());

    if (!printed.descriptionColumn.isEmpty()) {
        const QString text = vorka::test::pdfPages(printed.pdf).join(u'\n');
        // Turns line breaks into single blanks, so a description that wraps can be followed across
        // its lines.
        const QString flowing = text.simplified();
        const int column = printed.rows.column(printed.descriptionColumn);
        QSet<QString> descriptions;
        for (const auto& row : printed.rows.values) {
            const Value& value = row[static_cast<size_t>(column)];
            // Nulls are left out, and the set reduces repeated descriptions to one search each.
            if (value.kind == Value::Kind::Text) descriptions.insert(value.text.simplified());
        }
        ASSERT_FALSE(descriptions.isEmpty());
        for (const QString& description : descriptions) {
            if (printed.wrappedDescription) {
                // Wrapped over lines: its words in order.
                qsizetype at = 0;
                for (const QString& word : description.split(u' ')) {
                    // The search goes on from the end of the previous word, so words found out of
                    // order do not pass.
                    const qsizetype found = flowing.indexOf(word, at);
                    ASSERT_GE(found, 0) << description.toStdString();
                    at = found + word.size();
                }
            } else {
                // Searched in the text with its line breaks kept, so a description cut off or
                // split over two lines is not found.
                EXPECT_TRUE(text.contains(description)) << description.toStdString();
            }
        }
    }

    std::map<QString, int> printedWords;
    for (const auto& word : words) ++printedWords[word.text];
    const std::map<QString, int> expected = expectedFigures(printed);
    ASSERT_FALSE(expected.empty());
    for (const auto& [figure, times] : expected) {
        // At least, not exactly: the same text may also print elsewhere, for example as a page
        // number. A figure that is cut off or runs into its neighbour forms a different word and
        // is missing from the count.
        EXPECT_GE(printedWords[figure], times)
            << "\"" << figure.toStdString() << "\" prints whole fewer times than it should";
    }

    // Beside a figure, every other word on its line starts a visible gap away.
    std::map<int, std::vector<const vorka::test::PdfWord*>> pages;
    // Grouped by page, because positions repeat from page to page. The pointers refer to words,
    // which is not changed after this.
    for (const auto& word : words) pages[word.page].push_back(&word);
    for (const auto& [page, onPage] : pages) {
        for (const auto* word : onPage) {
            if (!expected.count(word->text)) continue;
            for (const auto* other : onPage) {
                // Two words share a line when their centres are closer than half the lower height:
                // with heights 10 and 8, less than 4 apart.
                const double apart = std::fabs(other->box.center().y() - word->box.center().y());
                if (other == word || apart >= std::min(word->box.height(), other->box.height()) / 2) continue;
                // One of the two differences is negative when the words stand side by side, so the
                // larger is the real distance on whichever side the other word lies. Words that
                // overlap give a negative result and fail.
                const double gap = std::max(other->box.left() - word->box.right(),
                                            word->box.left() - other->box.right());
                EXPECT_GE(gap, kMinimumGapPt) << "\"" << word->text.toStdString() << "\" and \""
                                              << other->text.toStdString() << "\" on page " << page;
            }
        }
    }
}

// Whatever the stand-in's document generator writes (the demo year and the benchmark volumes use
// it) fits the analytic layouts' description at its full size; a longer one shrinks (see the report
// engine's tests).
TEST(GeneratedDescriptions, FitBothAnalyticLayouts) {
    // Needs no printed report: the texts are measured straight against the box in the layout
    // model, in the item's own font.
    vorka::test::TestDatabase db;
    db.exec(QStringLiteral("select vorka_gerador.gerar_documentos(2031, 4000, 4000, 70000000)"));
    // union removes duplicates, so each distinct description is measured once however many items
    // carry it.
    const QStringList descriptions = db.column(QStringLiteral(
        "select descricao from vorka_fis.item_nota_saida_icms union select descricao from vorka_fis.item_nota_entrada_icms"
        " union select descricao from vorka_mat.material"));
    ASSERT_GE(descriptions.size(), 15);  // its fifteen materials
    EstornoLayouts layouts;
    PdfMeasure measure;
    for (const Report* layout : {&layouts.RB_RelatorioAnaliticos, &layouts.RB_RelatorioAnaliticosEstornoCredito}) {
        const Item& item = layout->item(QStringLiteral("ppDBT_DESCRICAO_PRODUTO"));
        for (const QString& description : descriptions) {
            EXPECT_LE(measure.widthMm(item.font, description), item.rect.width())
                << layout->name.toStdString() << ": " << description.toStdString();
        }
    }
}

// Each case runs both tests, and each run builds its own database and PDF. The last case has no
// kind, so SetUp prints the inconsistency list and its detail is not used.
INSTANTIATE_TEST_SUITE_P(
    DemoYear, DemoLayouts,
    ::testing::Values(LayoutCase{"RB_RelatorioSintetico", Kind::OwnConsumption, Detail::Synthetic},
                      LayoutCase{"RB_RelatorioAnaliticos", Kind::OwnConsumption, Detail::Analytic},
                      LayoutCase{"RB_RelatorioSinteticoEstornoCredito", Kind::BenefitedOutputs, Detail::Synthetic},
                      LayoutCase{"RB_RelatorioAnaliticosEstornoCredito", Kind::BenefitedOutputs, Detail::Analytic},
                      LayoutCase{"Relatorio", std::nullopt}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

}  // namespace
