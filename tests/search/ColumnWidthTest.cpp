// The widths of the search grids over the demo companies: every name shown whole at the dialog's
// own size, short codes no wider than they need, and the columns filling the grid.
#include "search/SearchFixture.h"

#include "search/SearchQuery.h"
#include "search/TF_PesquisaGlobal.h"
#include "search/TF_PesquisaGlobal5.h"
#include "search/TF_PesquisaGlobal5Report.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>

using namespace vorka::search;
using vorka::test::SearchFixture;

namespace {

// Opens the search dialogs on real company rows, measures each grid while its dialog is on the
// screen, and judges the measurements once Open has returned. The callback handed to whenShown
// before Open fills Seen values through look, and expectFits turns them into test results. Text
// widths come from the grid's own font and style, so these expectations follow the machine's fonts
// instead of fixed pixels.
const QString kCompanies = QStringLiteral(
    "select e.codigo_empresa, e.razao_social, trim(e.cgc) as cgc from vorka_fis.empresa e order by 1");

class ColumnWidths : public SearchFixture {
protected:
    // Findings are collected as text, not asserted on the spot, because one caller wants a
    // failure: the narrow window has to report razao_social. Both widths stay 0 when the code
    // column is not met.
    struct Seen {
        QStringList problems;
        int codeWidth = 0;
        int codeNeeds = 0;
    };

    // What the grid shows once the window is laid out: each column against its longest text.
    static Seen look(QTableView* grid, const QString& codeColumn) {
        // Showing or resizing a window posts layout events, and handling those can post more. A
        // few rounds let the columns settle before they are measured.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        Seen seen;
        auto* query = qobject_cast<SearchQuery*>(grid->model());
        // The loop below stops at rowsRead, so the rest of the rows is read first; otherwise the
        // longest name could sit in a row not yet looked at.
        query->fetchAll();
        const QFontMetrics metrics(grid->font());
        // The item's text sits inside a margin on either side.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        int used = 0;
        for (int c = 0; c < query->columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            // Counted before the tick column is skipped, since that column takes room in the grid
            // too.
            used += grid->columnWidth(c);
            // Grid columns and statement fields are numbered separately; a negative field means
            // there is no text to measure.
            const int field = query->boundField(c);
            // The tick column shows a check box, not its text.
            if (field < 0 || query->data(query->index(0, c), Qt::CheckStateRole).isValid()) continue;
            QString longest;
            for (int row = 0; row < query->rowsRead(); ++row) {
                const QString text = query->text(row, field);
                // Compared in pixels, not characters: in a proportional font a short text of wide
                // letters can need more room than a longer one. With only empty texts, longest
                // stays empty and the need is just the margins.
                if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(longest)) longest = text;
            }
            // A text of 100 px with a margin of 3 needs 106 px.
            const int needs = metrics.horizontalAdvance(longest) + 2 * margin;
            if (grid->columnWidth(c) < needs) {
                seen.problems << QStringLiteral("%1: %2 px for \"%3\" (%4 px)")
                                     .arg(query->fieldName(field))
                                     .arg(grid->columnWidth(c))
                                     .arg(longest)
                                     .arg(needs);
            }
            if (query->fieldName(field) == codeColumn) {
                seen.codeWidth = grid->columnWidth(c);
                // The title has to fit as well: codes of 20 px under a title that asks for 90 px
                // need 90.
                seen.codeNeeds = std::max(needs, grid->horizontalHeader()->sectionSizeHint(c));
            }
        }
        const int room = grid->viewport()->width();
        // One pixel may be left over but none may be exceeded: with room for 500 px, 499 and 500
        // pass while 498 and 501 are reported.
        if (used < room - 1 || used > room) {
            seen.problems << QStringLiteral("the columns take %1 of %2 px").arg(used).arg(room);
        }
        if (grid->horizontalScrollBar()->maximum() > 0) seen.problems << QStringLiteral("a horizontal scroll bar");
        return seen;
    }

    static void expectFits(const Seen& seen) {
        EXPECT_TRUE(seen.problems.isEmpty()) << seen.problems.join(u'\n').toStdString();
        // Without this, a code column that was not found would pass the next check as 0 against 8.
        EXPECT_GT(seen.codeWidth, 0);
        // The item's own padding aside.
        EXPECT_LE(seen.codeWidth, seen.codeNeeds + 8) << "a short code no wider than it needs";
    }
};

TEST_F(ColumnWidths, TheFieldSearchGridsShowEveryCompanyNameWhole) {
    {
        TF_PesquisaGlobal5 dialog;
        Seen atDefault;
        Seen wider;
        Seen narrow;
        whenShown(&dialog, [&] {
            atDefault = look(dialog.DBGrid1, QStringLiteral("codigo_empresa"));
            // The same open dialog is measured again after each resize, so the columns have to
            // follow the window and not just start out right.
            dialog.resize(900, dialog.height());
            wider = look(dialog.DBGrid1, QStringLiteral("codigo_empresa"));
            dialog.resize(400, dialog.height());
            narrow = look(dialog.DBGrid1, QStringLiteral("codigo_empresa"));
        });
        dialog.Open(kCompanies, 1, 2, 3, pgWordSearch, {});
        SCOPED_TRACE("TF_PesquisaGlobal5");
        expectFits(atDefault);
        expectFits(wider);
        // Too narrow for the names: they give way, the codes stay whole.
        EXPECT_FALSE(narrow.problems.filter(QStringLiteral("razao_social")).isEmpty());
        // Each column's problem text starts with its field name, which is what the filter finds.
        EXPECT_TRUE(narrow.problems.filter(QStringLiteral("codigo_empresa")).isEmpty());
        EXPECT_TRUE(narrow.problems.filter(QStringLiteral("cgc")).isEmpty())
            << narrow.problems.join(u'\n').toStdString();
    }
    {
        TF_PesquisaGlobal2 dialog;
        Seen atDefault;
        whenShown(&dialog, [&] { atDefault = look(dialog.DBGrid1, QStringLiteral("codigo_empresa")); });
        dialog.Open(kCompanies, 1, 2, 1, pgSingle);
        SCOPED_TRACE("TF_PesquisaGlobal2");
        expectFits(atDefault);
    }
    {
        TF_PesquisaGlobal dialog;
        dialog.Query->setSql({QStringLiteral("select e.codigo_empresa, e.razao_social from vorka_fis.empresa e "
                                             "where upper(e.razao_social) like :WordSearch escape '' order by 1")});
        dialog.WordSearch = true;
        Seen atDefault;
        whenShown(&dialog, [&] { atDefault = look(dialog.DBGrid1, QStringLiteral("codigo_empresa")); });
        dialog.Open();
        SCOPED_TRACE("TF_PesquisaGlobal");
        expectFits(atDefault);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(ColumnWidths, TheMultiSelectionGridShowsEveryCompanyNameWhole) {
    struct Case {
        const char* name;
        QString sql;
        bool multi;
    };
    // Three data columns shared the grid's width evenly before; four were cut.
    const Case cases[] = {
        {"ticks, three columns",
         QStringLiteral("select 0 as sel, e.codigo_empresa, e.razao_social, e.ativo from vorka_fis.empresa e "
                        "order by 2"),
         true},
        {"single, three columns",
         QStringLiteral("select e.codigo_empresa, e.razao_social, e.ativo from vorka_fis.empresa e order by 1"), false},
        {"ticks, four columns",
         QStringLiteral("select 0 as sel, e.codigo_empresa, e.razao_social, trim(e.cgc) as cgc, e.ativo "
                        "from vorka_fis.empresa e order by 2"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, so that no column width carries over from the statement
        // before.
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql = c.sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = c.multi;
        Seen atDefault;
        int checkWidth = 0;
        whenShown(&dialog, [&] {
            // Clicked before measuring, as the row it brings in may hold the longest name.
            QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);  // the inactive company too
            atDefault = look(dialog.cxGrid1, QStringLiteral("codigo_empresa"));
            // Column 0 is the tick column only when the statement starts with sel; in the single
            // case it is the code, so the value is not checked there.
            checkWidth = dialog.cxGrid1->columnWidth(0);
        });
        dialog.Open();
        expectFits(atDefault);
        if (c.multi) {
            EXPECT_EQ(checkWidth, 41);
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

}  // namespace
