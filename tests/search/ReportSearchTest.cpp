// The multi-selection search dialog for report parameters over the demo companies: the keys it
// returns, the state filter and its red rows, the first search on show and the record's resets.
#include "search/SearchFixture.h"

#include "search/SearchQuery.h"
#include "search/TF_PesquisaGlobal5Report.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

using namespace vorka::search;
using vorka::test::SearchFixture;

namespace {

// Company 7 is the demo's inactive one.
const QString kCompanies = QStringLiteral(
    "select 0 as sel, e.codigo_empresa, e.razao_social, e.ativo from vorka_fis.empresa e order by e.codigo_empresa");

// The same without the selection column, for single selection.
const QString kCompaniesSingle = QStringLiteral(
    "select e.codigo_empresa, e.razao_social, e.ativo from vorka_fis.empresa e order by e.codigo_empresa");

// The gestures in the tests' tables take a ReportSearch&, and C++ does not let a test's derived
// class reach protected members through a reference to its base, so the members are public. The
// one dialog serves all showings of a test.
class ReportSearch : public SearchFixture {
public:  // the table's gestures reach the dialog through the fixture
    void SetUp() override {
        SearchFixture::SetUp();
        // This dialog runs its first search on show with whatever the box holds, so a text left
        // there would narrow the first list.
        dialog.Word_Search->clear();
    }
    // Needed before each Open, because Open resets the record when it ends. ResultField is left at
    // its default 1, which counts from the column after the tick column: it is codigo_empresa in
    // kCompanies and in kCompaniesSingle alike.
    void prepare(const QString& sql, bool multi) {
        TParametrosPesquisa& p = dialog.parametrosPesquisa;
        p.Sql = sql;
        p.utilizaMultiplasSelecao = multi;
    }
    // The grid row that shows a company.
    int rowOf(const QString& company) {
        // Looks only at the rows read so far and compares column 1, so it suits statements that
        // start with the tick column; in kCompaniesSingle column 1 is the name.
        for (int row = 0; row < dialog.Query->rowsRead(); ++row) {
            if (dialog.Query->text(row, 1) == company) return row;
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the test goes on with row 0.
        ADD_FAILURE() << "no row for company " << company.toStdString();
        return 0;
    }
    void makeCurrentCompany(const QString& company) {
        dialog.cxGrid1->setCurrentIndex(dialog.Query->index(rowOf(company), 1));
    }
    // The point is in viewport coordinates, as the mouse calls need. Work it out again after a
    // sort or search, since a company may then be on another row.
    QPoint cellCentre(int row, int column) {
        return dialog.cxGrid1->visualRect(dialog.Query->index(row, column)).center();
    }
    TF_PesquisaGlobal5Report dialog;
};

TEST_F(ReportSearch, MultiSelectionReturnsTheTickedKeys) {
    struct Case {
        const char* name;
        QString typed;  // left in the search box before the dialog opens
        std::function<void(ReportSearch&)> gesture;
        QStringList keys;
    };
    // OK with nothing ticked gives an empty list while several rows are listed, but a row that is
    // the only one found counts as chosen: "paran" finds company 5 and returns it without a tick.
    const Case cases[] = {
        {"none ticked", {}, [](ReportSearch& t) { t.dialog.B_OK->click(); }, {}},
        {"one row found, not ticked", QStringLiteral("paran"), [](ReportSearch& t) { t.dialog.B_OK->click(); }, {"5"}},
        {"ticked in the check-box column",
         {},
         [](ReportSearch& t) {
             QTest::mouseClick(t.dialog.cxGrid1->viewport(), Qt::LeftButton, {}, t.cellCentre(t.rowOf("3"), 0));
             QTest::mouseClick(t.dialog.cxGrid1->viewport(), Qt::LeftButton, {}, t.cellCentre(t.rowOf("1"), 0));
             QTest::mouseClick(t.dialog.cxGrid1->viewport(), Qt::LeftButton, {}, t.cellCentre(t.rowOf("3"), 0));
             t.dialog.B_OK->click();
         },
         {"1"}},
        {"double click adds to the ticked rows",
         {},
         [](ReportSearch& t) {
             QTest::mouseClick(t.dialog.cxGrid1->viewport(), Qt::LeftButton, {}, t.cellCentre(t.rowOf("1"), 0));
             const QPoint at = t.cellCentre(t.rowOf("3"), 2);
             QTest::mouseClick(t.dialog.cxGrid1->viewport(), Qt::LeftButton, {}, at);
             // The double click accepts by itself, so no B_OK follows. It lands in the name
             // column, away from the check boxes, and still adds company 3 to the ticked company
             // 1.
             QTest::mouseDClick(t.dialog.cxGrid1->viewport(), Qt::LeftButton, {}, at);
         },
         {"1", "3"}},
        {"all the grid shows",
         {},
         [](ReportSearch& t) {
             t.dialog.b_SelecionarTodos->click();
             t.dialog.B_OK->click();
         },
         {"1", "2", "3", "5"}},
        {"all but a row the grid hides",
         {},
         [](ReportSearch& t) {
             // Hiding a row changes only the view: company 2 is still in the query, and marking
             // all must go by what the grid shows.
             t.dialog.cxGrid1->setRowHidden(t.rowOf("2"), true);
             t.dialog.b_SelecionarTodos->click();
             t.dialog.B_OK->click();
         },
         {"1", "3", "5"}},
        {"inverted, then none",
         {},
         [](ReportSearch& t) {
             QTest::mouseClick(t.dialog.cxGrid1->viewport(), Qt::LeftButton, {}, t.cellCentre(t.rowOf("2"), 0));
             t.dialog.b_InverterSelecao->click();
             // Company 2 was the one ticked row, so inverting leaves it off and turns on 1, 3 and
             // 5. The marks are read from the model while the query is open.
             EXPECT_EQ(t.dialog.Query->data(t.dialog.Query->index(t.rowOf("2"), 0), Qt::CheckStateRole),
                       QVariant(Qt::Unchecked));
             EXPECT_EQ(t.dialog.Query->data(t.dialog.Query->index(t.rowOf("5"), 0), Qt::CheckStateRole),
                       QVariant(Qt::Checked));
             t.dialog.B_OK->click();
         },
         {"1", "3", "5"}},
        {"marked, then unmarked",
         {},
         [](ReportSearch& t) {
             t.dialog.b_SelecionarTodos->click();
             t.dialog.b_DesmarcarTodos->click();
             t.dialog.B_OK->click();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(kCompanies, true);
        // Also set when empty: it removes the text the previous case left in the box.
        dialog.Word_Search->setText(c.typed);
        whenShown(&dialog, [&] {
            EXPECT_FALSE(dialog.pnlMultiplasSelecao->isHidden());
            EXPECT_FALSE(dialog.cxGrid1->isColumnHidden(0));
            c.gesture(*this);
        });
        const std::optional<QStringList> keys = dialog.Open();
        // A cancel gives no value and an acceptance gives a list that may be empty; the check must
        // be fatal because the next line dereferences it.
        ASSERT_TRUE(keys.has_value()) << "accepted: a list, even an empty one";
        EXPECT_EQ(*keys, c.keys);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(ReportSearch, SpaceTicksAndUnticksTheCurrentRow) {
    prepare(kCompanies, true);
    QStringList typed;
    QList<QVariant> marks;
    whenShown(&dialog, [&] {
        // In the search box a blank is a blank.
        key(&dialog, Qt::Key_Space);
        typed << dialog.Word_Search->text();
        dialog.Word_Search->clear();
        // Opening leaves the first row current, so the keys walk 1, 2, 3, 5 and back up to 2.
        // Space must tick the current row without moving it, or the later ticks would land on
        // other companies.
        dialog.cxGrid1->setFocus();
        key(&dialog, Qt::Key_Space);  // company 1
        key(&dialog, Qt::Key_Down);
        key(&dialog, Qt::Key_Down);
        key(&dialog, Qt::Key_Space);  // company 3
        key(&dialog, Qt::Key_Down);
        key(&dialog, Qt::Key_Space);  // company 5, then off again
        key(&dialog, Qt::Key_Space);
        key(&dialog, Qt::Key_Up);
        key(&dialog, Qt::Key_Up);
        key(&dialog, Qt::Key_Space);  // company 2
        for (const char* company : {"1", "2", "3", "5"})
            marks << dialog.Query->data(dialog.Query->index(rowOf(company), 0), Qt::CheckStateRole);
        EXPECT_EQ(QApplication::focusWidget(), dialog.cxGrid1);
        EXPECT_TRUE(dialog.isVisible());
        key(&dialog, Qt::Key_Return);  // Enter in the grid accepts, as before
    });
    const std::optional<QStringList> keys = dialog.Open();
    EXPECT_EQ(typed, QStringList{" "});
    EXPECT_EQ(marks, (QList<QVariant>{Qt::Checked, Qt::Checked, Qt::Checked, Qt::Unchecked}));
    ASSERT_TRUE(keys.has_value());
    // The list follows the order of the grid, not of the ticks, which were made as 1, 3, 2.
    EXPECT_EQ(*keys, (QStringList{"1", "2", "3"}));

    // Esc still cancels, after a tick made with Space; single selection has nothing to tick.
    for (const bool multi : {true, false}) {
        SCOPED_TRACE(multi ? "ticks" : "single");
        prepare(multi ? kCompanies : kCompaniesSingle, multi);
        QVariant mark;
        bool open = false;
        whenShown(&dialog, [&] {
            dialog.cxGrid1->setFocus();
            key(&dialog, Qt::Key_Space);
            mark = dialog.Query->data(dialog.Query->index(0, 0), Qt::CheckStateRole);
            open = dialog.isVisible();
            key(&dialog, Qt::Key_Escape);
        });
        EXPECT_FALSE(dialog.Open().has_value());
        EXPECT_TRUE(open);
        if (multi) {
            EXPECT_EQ(mark, QVariant(Qt::Checked));
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(ReportSearch, ATitleClickSortsKeepingTheStateFilterAndTheTicks) {
    // Lengths of the names: 7 (24), 1 (33), 5 (35), 3 (41), 2 (51).
    prepare(QStringLiteral("select 0 as sel, e.codigo_empresa, e.razao_social, length(e.razao_social) as tamanho, "
                           "e.ativo from vorka_fis.empresa e order by e.codigo_empresa desc"),
            true);
    // One picture of the dialog after a step. inactiveColour stays invalid while company 7 is not
    // listed, which compares equal to the empty QVariant in the expected table because both
    // convert to an invalid QColor.
    struct Step {
        QStringList companies;
        QStringList afterMarker;
        QStringList ticked;
        QVariant inactiveColour;
    };
    std::vector<Step> steps;
    auto look = [&] {
        Step step;
        step.companies = column(*dialog.Query, 1);
        const QStringList lines = dialog.Query->sql();
        // The state filter and the order line stand after this marker, in that order. Should the
        // marker be absent, indexOf gives -1, mid starts at 0 and the whole statement lands here,
        // so the comparison fails.
        step.afterMarker = lines.mid(lines.indexOf(QStringLiteral("/* Clausula ORDER BY */")) + 1);
        for (int row = 0; row < dialog.Query->rowsRead(); ++row) {
            if (dialog.Query->data(dialog.Query->index(row, 0), Qt::CheckStateRole) == QVariant(Qt::Checked))
                step.ticked << dialog.Query->text(row, 1);
            if (dialog.Query->text(row, 1) == QStringLiteral("7"))
                step.inactiveColour = dialog.Query->data(dialog.Query->index(row, 2), Qt::ForegroundRole);
        }
        steps.push_back(step);
    };
    whenShown(&dialog, [&] {
        look();
        // The tick on company 3 has to survive both sorts: its row is 1 at first and 2 afterwards,
        // so ticks cannot be tied to row numbers.
        QTest::mouseClick(dialog.cxGrid1->viewport(), Qt::LeftButton, {}, cellCentre(rowOf("3"), 0));
        clickTitle(dialog.cxGrid1, 2);  // razao_social
        look();
        clickTitle(dialog.cxGrid1, 3);  // tamanho
        look();
        // Adding the inactive companies keeps the length order, with company 7 first at 24
        // characters, but as a new search it drops the tick on company 3.
        QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);  // a search: the order stays
        look();
        dialog.cxGrid1->setFocus();
        makeCurrentCompany("2");
        key(&dialog, Qt::Key_Space);
        makeCurrentCompany("7");
        key(&dialog, Qt::Key_Space);
        clickTitle(dialog.cxGrid1, 2);
        look();
        // A second click on the same title does not turn the order to descending in this dialog:
        // the last two pictures are the same.
        clickTitle(dialog.cxGrid1, 2);  // ascending again
        look();
        dialog.B_OK->click();
    });
    const std::optional<QStringList> keys = dialog.Open();
    const QString active = QStringLiteral(" AND \"ativo\" = 1 ");
    const QString byName = QStringLiteral("ORDER BY \"razao_social\"");
    const QString byLength = QStringLiteral("ORDER BY \"tamanho\"");
    const QColor red(255, 0, 0);
    // Ordered by length the active companies come as 1 (33), 5 (35), 3 (41), 2 (51). With both
    // boxes on, the filter line stays in the statement but is empty, so the order line keeps its
    // place.
    const std::vector<Step> expected = {
        {{"5", "3", "2", "1"}, {active}, {}, {}},
        {{"1", "2", "3", "5"}, {active, byName}, {"3"}, {}},
        {{"1", "5", "3", "2"}, {active, byLength}, {"3"}, {}},
        {{"7", "1", "5", "3", "2"}, {QString(), byLength}, {}, red},
        {{"1", "2", "3", "5", "7"}, {QString(), byName}, {"2", "7"}, red},
        {{"1", "2", "3", "5", "7"}, {QString(), byName}, {"2", "7"}, red},
    };
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].companies, expected[i].companies);
        EXPECT_EQ(steps[i].afterMarker, expected[i].afterMarker);
        EXPECT_EQ(steps[i].ticked, expected[i].ticked);
        EXPECT_EQ(steps[i].inactiveColour.value<QColor>(), expected[i].inactiveColour.value<QColor>());
    }
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, (QStringList{"2", "7"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(ReportSearch, TheOpenBuildsTheGridFromTheStatementsColumns) {
    prepare(kCompanies, true);
    QStringList listed;
    QStringList bound;
    QList<bool> hidden;
    whenShown(&dialog, [&] {
        for (int i = 0; i < dialog.ComboBox1->count(); ++i) listed << dialog.ComboBox1->itemText(i);
        // Goes through the grid's columns, not the query's: gridField gives a negative number for
        // a column with no field behind it, which is recorded as an empty name.
        for (int c = 0; c < TF_PesquisaGlobal5Report::kGridColumns; ++c) {
            const int field = dialog.gridField(c);
            bound << (field < 0 ? QString() : dialog.Query->fieldName(field));
            hidden << dialog.cxGrid1->isColumnHidden(c);
        }
        EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("razao_social"));
        EXPECT_EQ(dialog.ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_EQ(dialog.Query->headerData(0, Qt::Horizontal).toString(), QString()) << "check-box title blank";
        EXPECT_EQ(dialog.cxGrid1->columnWidth(0), 41);
    });
    dialog.Open();
    EXPECT_EQ(listed, (QStringList{"codigo_empresa", "razao_social"}));
    // The four fields fill grid columns 0 to 3, columns 4 to 9 have no field, and the last column
    // is bound to ativo a second time. Only the first three are visible, so the user sees no state
    // column.
    EXPECT_EQ(bound, (QStringList{"sel", "codigo_empresa", "razao_social", "ativo", "", "", "", "", "", "", "ativo"}));
    EXPECT_EQ(hidden, (QList<bool>{false, false, false, true, true, true, true, true, true, true, true}));
}

TEST_F(ReportSearch, TheStateFilterExtendsTheConditionAndPaintsInactiveRowsRed) {
    struct Case {
        const char* name;
        bool ativos;
        bool inativos;
        const char* lastLine;
        QStringList companies;
    };
    const Case cases[] = {
        {"active", true, false, " AND \"ativo\" = 1 ", {"1", "2", "3", "5"}},
        {"inactive", false, true, " AND \"ativo\" = 0 ", {"7"}},
        {"both", true, true, "", {"1", "2", "3", "5", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(kCompaniesSingle, false);
        QString lastLine;
        QStringList companies;
        QVariant inactiveColour;
        QVariant activeColour;
        whenShown(&dialog, [&] {
            EXPECT_FALSE(dialog.pnlAtivo->isHidden());
            // Each showing in this loop starts with only the active box on, whatever the case
            // before left, and the clicks below rely on that.
            EXPECT_TRUE(dialog.chkAtivos->isChecked());
            EXPECT_FALSE(dialog.chkInativos->isChecked());
            // For the inactive case the first click leaves both boxes off for a moment, which
            // brings up the message and no search; the second click then searches for company 7
            // alone.
            if (dialog.chkAtivos->isChecked() != c.ativos) QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);
            if (dialog.chkInativos->isChecked() != c.inativos) QTest::mouseClick(dialog.chkInativos, Qt::LeftButton);
            // With no sort made the filter is the statement's last line. In the inactive case the
            // single row has been accepted by now, yet the query can still be read because Open
            // has not returned.
            lastLine = dialog.Query->sql().last();
            companies = column(*dialog.Query, 0);
            for (int row = 0; row < dialog.Query->rowsRead(); ++row) {
                const QVariant colour = dialog.Query->data(dialog.Query->index(row, 2), Qt::ForegroundRole);
                (dialog.Query->text(row, 0) == "7" ? inactiveColour : activeColour) = colour;
            }
        });
        // A search the user starts that finds one row accepts it.
        EXPECT_EQ(dialog.Open().has_value(), c.companies.size() == 1);
        EXPECT_EQ(lastLine, QString::fromUtf8(c.lastLine));
        EXPECT_EQ(companies, c.companies);
        if (c.inativos) {
            EXPECT_EQ(inactiveColour.value<QColor>(), QColor(255, 0, 0));
        }
        if (c.ativos) {
            EXPECT_EQ(activeColour.value<QColor>(), QColor(Qt::black));
        }
    }
    EXPECT_EQ(dialog.cxGrid1->palette().color(QPalette::Highlight), QColor(10, 36, 106));

    // Neither box: the message, and no search.
    prepare(kCompaniesSingle, false);
    QStringList before;
    QStringList after;
    whenShown(&dialog, [&] {
        dialog.Word_Search->setText(QStringLiteral("estrela"));
        dialog.B_Localiza->click();  // three rows: the window stays
        before = dialog.Query->sql();
        QTest::mouseClick(dialog.chkAtivos, Qt::LeftButton);
        after = dialog.Query->sql();
    });
    // Drops the message the inactive case caused, so that exactly one is left for the click that
    // turns both boxes off.
    messages.clear();
    dialog.Open();
    EXPECT_EQ(messages, QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
    EXPECT_EQ(after, before);

    // Without the state filter no row is red.
    dialog.Word_Search->clear();
    prepare(QStringLiteral("select codigo_empresa, razao_social from vorka_fis.empresa where codigo_empresa = 7"),
            false);
    // This statement has no ativo column, so the state panel is hidden and company 7, though
    // inactive in the table, is listed in black.
    QVariant colour;
    whenShown(&dialog, [&] {
        EXPECT_TRUE(dialog.pnlAtivo->isHidden());
        colour = dialog.Query->data(dialog.Query->index(0, 1), Qt::ForegroundRole);
    });
    dialog.Open();
    EXPECT_EQ(colour.value<QColor>(), QColor(Qt::black));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(ReportSearch, OnlyASearchTheUserStartsAcceptsASingleRow) {
    prepare(kCompaniesSingle, false);
    dialog.Word_Search->setText(QStringLiteral("paran"));
    bool openAfterFirst = false;
    int current = -1;
    whenShown(&dialog, [&] {
        // "paran" finds one company, the same number that closes the window after a search by the
        // user, but the search on show only makes that row current.
        openAfterFirst = dialog.isVisible();
        current = dialog.currentRow();
        dialog.Word_Search->setText(QStringLiteral("campinas"));
        // "campinas" also finds one row, and this time the user pressed Enter, so the window
        // closes with company 2.
        key(&dialog, Qt::Key_Return);
    });
    const std::optional<QStringList> keys = dialog.Open();
    EXPECT_TRUE(openAfterFirst) << "the search on show never accepts";
    EXPECT_EQ(current, 0);
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, QStringList{"2"});
}

TEST_F(ReportSearch, TheRecordIsResetAfterEveryUse) {
    struct Case {
        const char* name;
        QString sql;
        bool accept;
        bool list;
    };
    // The two failing cases are set to press OK, so a missing list there comes from the failure
    // and not from a cancel.
    const Case cases[] = {
        {"accepted", kCompanies, true, true},
        {"cancelled", kCompanies, false, false},
        {"the statement fails", QStringLiteral("select * from vorka_fis.nao_existe"), true, false},
        {"more columns than the grid", QStringLiteral("select 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j"), true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TParametrosPesquisa& p = dialog.parametrosPesquisa;
        // ResultField, DefaultField, DefaultOperator and nomeCampoAtivo get values other than the
        // defaults 1, 2, 3 and empty, so a reset that was left out would show.
        p.Sql = c.sql;
        p.ResultField = 2;
        p.DefaultField = 1;
        p.DefaultOperator = 1;
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
        p.utilizaMultiplasSelecao = false;
        whenShown(&dialog, [&] {
            if (c.accept) dialog.B_OK->click();
            else dialog.B_Cancela->click();
        });
        const std::optional<QStringList> keys = dialog.Open();
        EXPECT_EQ(keys.has_value(), c.list);
        EXPECT_TRUE(p.Sql.isEmpty());
        EXPECT_EQ(p.ResultField, 1);
        EXPECT_EQ(p.DefaultField, 2);
        EXPECT_EQ(p.DefaultOperator, 3);
        EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
        EXPECT_EQ(p.Style, pgWordSearch);
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
        EXPECT_FALSE(dialog.Query->active());
    }
    // Open's own failures give no list, and reach the handler: they are no cancel.
    ASSERT_EQ(errors.size(), 2) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("nao_existe"))) << errors[0].toStdString();
    EXPECT_EQ(errors[1], QStringLiteral("O comando tem mais colunas do que a grade mostra."));
}

TEST_F(ReportSearch, TheGridReadsALargeTableAPageAtATime) {
    // ativo is 1 in each row, so the filter for active rows that applies on show drops none of the
    // 20000.
    db.exec(QStringLiteral("create table vorka_fis.muitos as select g as codigo, 'NOME ' || g as nome, 1 as ativo "
                           "from generate_series(1, 20000) g"));
    prepare(QStringLiteral("select codigo, nome, ativo from vorka_fis.muitos order by codigo"), false);
    int readOnShow = 0;
    int readAfterScroll = 0;
    whenShown(&dialog, [&] {
        readOnShow = dialog.Query->rowsRead();
        // The bottom here is the end of the rows read so far; reaching it makes the grid ask for
        // more, and the pending events are let through before the count is taken again.
        dialog.cxGrid1->scrollToBottom();
        QCoreApplication::processEvents();
        readAfterScroll = dialog.Query->rowsRead();
        // codigo counts from 1 in the statement's order, so row n - 1 holds code n and the key
        // expected is the number of rows read.
        dialog.cxGrid1->setCurrentIndex(dialog.Query->index(readAfterScroll - 1, 1));
        dialog.B_OK->click();
    });
    const std::optional<QStringList> keys = dialog.Open();
    EXPECT_EQ(readOnShow, SearchQuery::kPageSize);
    EXPECT_GT(readAfterScroll, readOnShow);
    EXPECT_LT(readAfterScroll, 20000);
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, QStringList{QString::number(readAfterScroll)});
}

}  // namespace

// A search the server refuses (a word on a numeric column) leaves the dialog as it was: the next
// search of the same dialog still writes the state filter's real column and finds its rows.
TEST_F(ReportSearch, ARefusedSearchLeavesTheDialogAsItWas) {
    for (const bool multi : {true, false}) {
        SCOPED_TRACE(multi ? "multi" : "single");
        errors.clear();
        prepare(multi ? kCompanies : kCompaniesSingle, multi);
        dialog.Word_Search->clear();
        QStringList statementBefore;
        QStringList statementAfter;
        QStringList rowsBefore;
        QStringList rowsAfter;
        QVariant tickAfter;
        QStringList refusal;
        whenShown(&dialog, [&] {
            // A tick set before the refusal lets the test see that the rows and their marks are
            // both kept, not only the statement.
            if (multi) dialog.toggleSelection(rowOf("3"));
            statementBefore = dialog.Query->sql();
            rowsBefore = column(*dialog.Query, multi ? 1 : 0);
            dialog.ComboBox1->setCurrentText(QStringLiteral("codigo_empresa"));
            dialog.ComboBox2->setCurrentText(QStringLiteral("="));
            dialog.RadioIdentico->setChecked(true);
            dialog.Word_Search->setText(QStringLiteral("abc"));
            dialog.B_Localiza->click();
            // The refusal is copied and the list emptied here, so the check at the end speaks for
            // the good search alone.
            refusal = errors;
            errors.clear();
            statementAfter = dialog.Query->sql();
            rowsAfter = column(*dialog.Query, multi ? 1 : 0);
            if (multi) tickAfter = dialog.Query->data(dialog.Query->index(rowOf("3"), 0), Qt::CheckStateRole);
            // Then a good search: one row, accepted at once.
            dialog.ComboBox1->setCurrentText(QStringLiteral("razao_social"));
            dialog.ComboBox2->setCurrentText(QStringLiteral("Contendo"));
            dialog.RadioMaiuscula->setChecked(true);
            dialog.Word_Search->setText(QStringLiteral("paran"));
            dialog.B_Localiza->click();
        });
        const std::optional<QStringList> keys = dialog.Open();
        ASSERT_EQ(refusal.size(), 1) << "the refusal reaches the handler";
        EXPECT_TRUE(refusal[0].contains(QStringLiteral("abc"))) << refusal[0].toStdString();
        EXPECT_EQ(statementAfter, statementBefore);
        EXPECT_EQ(rowsAfter, rowsBefore);
        EXPECT_EQ(rowsBefore, (QStringList{"1", "2", "3", "5"})) << "only the active companies";
        if (multi) {
            EXPECT_EQ(tickAfter, QVariant(Qt::Checked)) << "the tick made before the refusal stays";
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        ASSERT_TRUE(keys.has_value()) << "the good search found its one row and accepted it";
        // In multi the new search has dropped the tick on company 3, and company 5 is returned as
        // the only row found.
        EXPECT_EQ(*keys, QStringList{"5"});
    }
}

// A statement the server refuses gives no list, as a cancel does, but the failure reaches the
// error handler instead of looking like the user's cancel.
TEST_F(ReportSearch, AStatementThatCannotBeOpenedIsReported) {
    for (const bool multi : {true, false}) {
        SCOPED_TRACE(multi ? "multi" : "single");
        errors.clear();
        prepare(QStringLiteral("select e.codigo_empresa, e.razao_social from vorka_fis.nao_existe e"), multi);
        // No whenShown here: Open has to fail and return before it waits for a user.
        EXPECT_FALSE(dialog.Open().has_value());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("nao_existe"))) << errors[0].toStdString();
        EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty()) << "the record is reset after a failed Open";
    }
}

// A fault of the program inside Open is not one of the failures it means (a refused statement):
// it goes on to the caller (an export's guard) instead of passing for a statement the user gets no
// list from, and the handler does not hear of it as a failure of the statement.
TEST_F(ReportSearch, AFaultOfTheProgramInsideOpenGoesOnToTheCaller) {
    prepare(kCompanies, true);
    // The slot runs inside the query's own opening, called directly by the signal, so its
    // exception rises through Open as a fault of the program would.
    const QMetaObject::Connection fault = QObject::connect(dialog.Query, &SearchQuery::opened,
                                                           [] { throw std::logic_error("defeito do programa"); });
    EXPECT_THROW(dialog.Open(), std::logic_error);
    QObject::disconnect(fault);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    // The dialog serves the next caller as before.
    prepare(kCompanies, true);
    whenShown(&dialog, [&] {
        dialog.b_SelecionarTodos->click();
        dialog.B_OK->click();
    });
    const std::optional<QStringList> keys = dialog.Open();
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(*keys, (QStringList{"1", "2", "3", "5"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// A key that is null has no text: the list ends before it, and the caller still gets a list.
TEST_F(ReportSearch, ANullKeyEndsTheList) {
    const QString keys = QStringLiteral("(values (1, 'A'), (2, null), (3, 'C')) k(codigo, nome)");
    struct Case {
        const char* name;
        QString sql;
        bool multi;
        QStringList list;
    };
    // sel is 1 in the first case, so all three rows open ticked: A is taken, the null of row 2
    // stops the list and C is never reached. The second case has one row, chosen without a tick,
    // and the third takes the current row; both keys are null, which gives an empty list.
    const Case cases[] = {
        {"ticked rows",
         QStringLiteral("select 1 as sel, k.codigo, k.nome from %1 order by k.codigo").arg(keys),
         true,
         {"A"}},
        {"the one row of a multi-selection",
         QStringLiteral("select 0 as sel, 2 as codigo, null::text as nome"),
         true,
         {}},
        {"the current row", QStringLiteral("select k.codigo, k.nome from %1 where k.codigo = 2").arg(keys), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.sql, c.multi);
        // Counted after the tick column, field 2 is nome, the one that holds the null; codigo has
        // none.
        dialog.parametrosPesquisa.ResultField = 2;
        dialog.parametrosPesquisa.DefaultField = 1;
        whenShown(&dialog, [&] {
            // Makes sure an empty list comes from the null key and not from a search that found
            // nothing.
            EXPECT_GT(dialog.Query->rowsRead(), 0);
            dialog.B_OK->click();
        });
        const std::optional<QStringList> list = dialog.Open();
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(*list, c.list);
        EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}
