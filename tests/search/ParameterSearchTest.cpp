// The parameter search dialog: the bound pattern, acceptance with every column kept, and ordering by
// a title through the statement's own text.
#include "search/SearchFixture.h"

#include "search/SearchQuery.h"
#include "search/TF_PesquisaGlobal.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace vorka::search;
using vorka::test::SearchFixture;

namespace {

// ESCAPE '': the pattern's backslash is a plain character, as in the ERP's Oracle.
const QString kByName = QStringLiteral(
    "select codigo, nome from vorka_fis.pesquisa_teste where upper(nome) like :WordSearch escape ''");

// GoogleTest builds a new fixture object, and with it a new dialog, for each test, while the cases
// inside one test share that dialog, so what one showing leaves behind is there for the next.
class ParameterSearch : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        createPeople();
    }
    // ResultField counts columns from 1: with kByName the value 2 makes Open return nome, while
    // codigo is reached through GetResults(1).
    void prepare(const QString& sql, bool wordSearch) {
        dialog.Query->setSql({sql});
        dialog.WordSearch = wordSearch;
        dialog.ResultField = 2;
    }
    // The header takes its mouse events in its viewport, and sectionViewportPosition is in the
    // same coordinates; the point lies 5 pixels inside the section.
    static void clickTitle(QTableView* grid, int section) {
        QHeaderView* header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }
    TF_PesquisaGlobal dialog;
};

TEST_F(ParameterSearch, TheTypedTextIsBoundAsAPatternOfItsOption) {
    struct Case {
        QRadioButton* TF_PesquisaGlobal::*option;
        const char* typed;
        const char* pattern;
        QStringList found;
    };
    // RadioButton1 puts % on both sides, RadioButton2 after the text and RadioButton3 before it,
    // once the text is trimmed and in capitals: " da s " becomes "%DA S%". A typed underscore
    // stays a wildcard, so "ANA_%" needs at least one more character after ANA.
    const Case cases[] = {
        {&TF_PesquisaGlobal::RadioButton1, " da s ", "%DA S%", {"1"}},
        {&TF_PesquisaGlobal::RadioButton2, "  ana_ ", "ANA_%", {"4", "5"}},
        {&TF_PesquisaGlobal::RadioButton3, "avila", "%AVILA", {"2"}},
        // The pattern is bound, never pasted: apostrophes and backslashes are only characters.
        {&TF_PesquisaGlobal::RadioButton1, "d'a", "%D'A%", {"2"}},
        {&TF_PesquisaGlobal::RadioButton2, "c:\\t", "C:\\T%", {"10"}},
        {&TF_PesquisaGlobal::RadioButton1, "' or ''='", "%' OR ''='%", {}},
    };
    prepare(kByName + " order by codigo", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // These are filled while the window is up and compared after Open returns, because closing
        // the dialog closes its query.
        QStringList onShow;
        QStringList found;
        QString pattern;
        whenShown(&dialog, [&] {
            // The box is emptied on show, so a text set before Open would be lost; the typing has
            // to happen in here.
            EXPECT_TRUE(dialog.Word_Search->text().isEmpty()) << "emptied on show";
            onShow = column(*dialog.Query, 0);
            (dialog.*(c.option))->setChecked(true);
            dialog.Word_Search->setText(QString::fromUtf8(c.typed));
            key(&dialog, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1)
                << "Enter in the search line searches, then the grid";
            pattern = dialog.pattern();
            found = column(*dialog.Query, 0);
        });
        EXPECT_FALSE(dialog.Open().isValid());
        // On show the empty box lists every row with a name: "%%", "%" and "%" match all of them.
        EXPECT_EQ(onShow, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "10", "11"}));
        EXPECT_EQ(pattern, QString::fromUtf8(c.pattern));
        EXPECT_EQ(found, c.found);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Three showings of one dialog follow each other: a row accepted, a cancel, and an acceptance with
// no row. GetResults must answer from values kept at acceptance, since the query is already closed
// when Open returns.
TEST_F(ParameterSearch, AcceptingKeepsEveryColumnOfTheRowUntilTheNextAcceptance) {
    prepare(kByName + " order by codigo", true);
    whenShown(&dialog, [&] {
        dialog.Word_Search->setText(QStringLiteral("maria"));
        dialog.B_Pesquisa->click();
        dialog.B_OK->click();
    });
    EXPECT_EQ(dialog.Open(), QVariant(QStringLiteral("MARIA D'AVILA")));
    EXPECT_EQ(dialog.GetResults(1), QVariant(2.0));
    EXPECT_EQ(dialog.GetResults(2), QVariant(QStringLiteral("MARIA D'AVILA")));
    EXPECT_FALSE(dialog.Query->active());

    // A cancel shows only in Open's result. GetResults(1) still answers 2 from the first showing,
    // so callers have to look at Open first.
    whenShown(&dialog, [&] { key(dialog.DBGrid1, Qt::Key_Escape); });
    EXPECT_FALSE(dialog.Open().isValid()) << "cancelled";
    EXPECT_EQ(dialog.GetResults(1), QVariant(2.0)) << "a cancel keeps the row accepted before";

    whenShown(&dialog, [&] {
        dialog.Word_Search->setText(QStringLiteral("nobody"));
        dialog.B_Pesquisa->click();
        // The button searches wherever the focus is, but Enter depends on it: in the search line
        // it would search again, in the grid it accepts.
        dialog.DBGrid1->setFocus();
        key(&dialog, Qt::Key_Return);
    });
    EXPECT_FALSE(dialog.Open().isValid()) << "accepting no row";
    // An acceptance without a row wipes the kept values; the 2 of the first showing must not pass
    // for a new choice.
    EXPECT_FALSE(dialog.GetResults(1).isValid());
    EXPECT_FALSE(dialog.GetResults(2).isValid());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(ParameterSearch, TitleClicksTurnTheOrderAndKeepTheCondition) {
    prepare(kByName, true);
    std::vector<QStringList> statements;
    std::vector<QStringList> orders;
    whenShown(&dialog, [&] {
        dialog.Word_Search->setText(QStringLiteral("jo"));
        dialog.B_Pesquisa->click();
        // Sections count from 0. Clicking codigo three times gives ASC, DESC, ASC, and the first
        // click on nome starts at ASC again instead of carrying on the turn.
        for (int section : {0, 0, 0, 1}) {
            clickTitle(dialog.DBGrid1, section);
            statements.push_back(dialog.Query->sql());
            orders.push_back(column(*dialog.Query, 0));
        }
    });
    dialog.Open();
    const QString kept = QStringLiteral(
        "select codigo, nome from vorka_fis.pesquisa_teste where upper(nome) like :WordSearch escape ''");
    ASSERT_EQ(statements.size(), 4u);
    EXPECT_EQ(statements[0], QStringList{kept + " order by \"codigo\" ASC /* ORDER ASC */"});
    EXPECT_EQ(statements[1], QStringList{kept + " order by \"codigo\" DESC /* ORDER DESC */"});
    EXPECT_EQ(statements[2], QStringList{kept + " order by \"codigo\" ASC /* ORDER ASC */"});
    EXPECT_EQ(statements[3], QStringList{kept + " order by \"nome\" ASC /* ORDER ASC */"});
    EXPECT_EQ(orders[0], (QStringList{"1", "3", "6", "7"})) << "the condition and its parameter survive";
    EXPECT_EQ(orders[1], (QStringList{"7", "6", "3", "1"}));
    EXPECT_EQ(orders[2], (QStringList{"1", "3", "6", "7"}));
    EXPECT_EQ(orders[3], (QStringList{"7", "1", "3", "6"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(ParameterSearch, ASortTheServerRejectsIsUndoneAfterTheMessage) {
    struct Case {
        const char* name;
        QString sql;
    };
    // The statement is cut at its first "where": here a column's name, which leaves no valid statement.
    const Case cases[] = {
        {"where in a name", "select codigo, nome as where_nome from vorka_fis.pesquisa_teste order by codigo"},
        {"order by in a text", "select codigo, 'order by' as x from vorka_fis.pesquisa_teste order by codigo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        prepare(c.sql, false);
        QStringList after;
        QStringList rows;
        bool open = false;
        whenShown(&dialog, [&] {
            EXPECT_TRUE(dialog.Panel1->isHidden());
            EXPECT_FALSE(dialog.Pesquisar1->isEnabled());
            // Section 1 is where_nome in the first case and x in the second, where the first
            // "order by" sits inside the quoted text.
            clickTitle(dialog.DBGrid1, 1);
            after = dialog.Query->sql();
            open = dialog.Query->active();
            rows = column(*dialog.Query, 0);
        });
        dialog.Open();
        EXPECT_EQ(messages, QStringList{"Erro no filtro!"});
        EXPECT_EQ(after, QStringList{c.sql}) << "the previous statement is back";
        EXPECT_TRUE(open);
        // All eleven rows come back, the one without a name too, as no like condition drops it
        // here.
        EXPECT_EQ(rows.size(), 11);
    }
    EXPECT_TRUE(errors.isEmpty()) << "a rejected sort reaches no handler: " << errors.join(u'\n').toStdString();
}

// The search on show has a WordSearch value to bind and this statement has no place for it. The
// error goes to the handler once, and Open itself does not throw.
TEST_F(ParameterSearch, AStatementWithoutTheParameterFailsTheShowAndLeavesTheWindowOpen) {
    prepare(QStringLiteral("select codigo, nome from vorka_fis.pesquisa_teste"), true);
    bool shown = false;
    // Starts at -1 so that the 0 expected below can only come from the dialog's query.
    int rows = -1;
    whenShown(&dialog, [&] {
        shown = dialog.isVisible();
        rows = dialog.Query->rowCount();
    });
    EXPECT_FALSE(dialog.Open().isValid());
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows, 0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("WordSearch"))) << errors[0].toStdString();
}

}  // namespace
