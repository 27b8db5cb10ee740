// The field search dialogs over a real database: the condition each search writes, the rows it
// finds, single-row acceptance, the ROWID column and ordering by a title.
#include "search/SearchFixture.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Platform.h"
#include "search/SearchQuery.h"
#include "search/TF_PesquisaGlobal.h"
#include "search/TF_PesquisaGlobal5.h"
#include "search/TF_PesquisaGlobal5Report.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <stdexcept>

using namespace vorka::search;
using vorka::test::SearchFixture;

namespace {

// Drives the search dialogs as a user would and compares the statement they write, the rows they
// show and the value they return with what is expected. A test hands its actions to whenShown,
// then calls Open; the callback copies what it sees into local variables, and the checks on those
// follow once Open has returned. choose fills in the search line without running it, so each test
// picks the button, key or menu action that starts the search. Failures raised in a dialog are
// read from the fixture's errors list, which most tests expect to be empty.
const QString kPeople = QStringLiteral("select codigo, nome from vorka_fis.pesquisa_teste");

class FieldSearch : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        createPeople();
    }

    // Sets the four parts of a search and stops there. In a combo box that cannot be edited,
    // setCurrentText selects a listed entry and ignores a text that is not in the list, so an
    // unlisted operator has to be added first.
    static void choose(FieldSearchForm& dialog, const QString& column, const QString& op, CaseOption option,
                       const QString& text) {
        dialog.ComboBox1->setCurrentText(column);
        dialog.ComboBox2->setCurrentText(op);
        (option == CaseOption::Maiusculas   ? dialog.RadioMaiuscula
         : option == CaseOption::Minusculas ? dialog.RadioMinuscula
                                            : dialog.RadioIdentico)
            ->setChecked(true);
        dialog.Word_Search->setText(text);
    }
};

TEST_F(FieldSearch, EveryOperatorWritesItsConditionAndFindsItsRows) {
    // One search: what is chosen and typed, the end of the WHERE line it must write, and the first
    // column of the rows it must find, in order.
    struct Case {
        const char* op;
        const char* typed;
        CaseOption option;
        const char* predicate;
        QStringList found;
        QString column = QStringLiteral("nome");
        QString statement = kPeople;
    };
    // Both ends of the alphabet in either case, and the characters just outside them.
    const QString letters = QStringLiteral(
        "select * from (values (1, 'SOUZA'), (2, 'zeta'), (3, 'abcdefghijklmnopqrstuvwxyz'),"
        " (4, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'), (5, '@[`{')) as p(codigo, nome)");
    // Row 9 is in neither the "<>" list nor any other comparison of nome: its name is null, and a
    // comparison with null is not true in SQL. Row 8 holds an empty string, which does compare, so
    // "=" with nothing typed finds it.
    const Case cases[] = {
        // A number is matched as its text, and compared as a number.
        {"Iniciado", "1", CaseOption::Maiusculas, "LIKE '1%' ESCAPE '' ", {"1", "10", "11"}, "codigo"},
        {"Finalizado", "0", CaseOption::Identico, "LIKE '%0' ESCAPE '' ", {"10"}, "codigo"},
        {">", "9", CaseOption::Identico, "> '9' ", {"10", "11"}, "codigo"},
        {"Contendo", " joao ", CaseOption::Maiusculas, "LIKE '%JOAO%' ESCAPE '' ", {"1", "7"}},
        {"Iniciado", "maria d'a", CaseOption::Maiusculas, "LIKE 'MARIA D''A%' ESCAPE '' ", {"2"}},
        {"Finalizado", "off", CaseOption::Maiusculas, "LIKE '%OFF' ESCAPE '' ", {"3"}},
        {"Finalizado", "OFF", CaseOption::Minusculas, "LIKE '%off' ESCAPE '' ", {"3"}},
        // The user's % and _ stay wildcards under LIKE, and are plain characters under "=".
        {"Contendo", "50%", CaseOption::Identico, "LIKE '%50%%' ESCAPE '' ", {"3"}},
        {"Iniciado", "ana_", CaseOption::Maiusculas, "LIKE 'ANA_%' ESCAPE '' ", {"4", "5"}},
        {"=", "ana_b", CaseOption::Maiusculas, "= 'ANA_B' ", {"4"}},
        {"=", "", CaseOption::Identico, "= '' ", {"8"}},
        {"<>", "JOAO", CaseOption::Identico, "<> 'JOAO' ", {"1", "2", "3", "4", "5", "6", "8", "10", "11"}},
        {"<", "B", CaseOption::Identico, "< 'B' ", {"4", "5", "8", "11"}},
        {"<=", "ANA_B", CaseOption::Identico, "<= 'ANA_B' ", {"4", "5", "8", "11"}},
        {">", "MARIA", CaseOption::Identico, "> 'MARIA' ", {"2", "6"}},
        {">=", "joão", CaseOption::Identico, ">= 'joão' ", {"6"}},
        // Blanks around the typed value go; blanks inside stay.
        {"Contendo", "  ESPACO  ", CaseOption::Identico, "LIKE '%ESPACO%' ESCAPE '' ", {"11"}},
        {"Contendo", "da s", CaseOption::Maiusculas, "LIKE '%DA S%' ESCAPE '' ", {"1"}},
        // A backslash is a plain character whatever the server's string settings, also under LIKE.
        {"=", "c:\\temp", CaseOption::Maiusculas, "= E'C:\\\\TEMP' ", {"10"}},
        {"Iniciado", "c:\\t", CaseOption::Maiusculas, "LIKE E'C:\\\\T%' ESCAPE '' ", {"10"}},
        // Only a to z are upper-cased: a typed ã stays, while the server upper-cases the column.
        {"Contendo", "joão", CaseOption::Maiusculas, "LIKE '%JOãO%' ESCAPE '' ", {}},
        // Every letter from a to z changes case, the first and the last ones included.
        {"=", "souza", CaseOption::Maiusculas, "= 'SOUZA' ", {"1"}, "nome", letters},
        {"=", "Zeta", CaseOption::Minusculas, "= 'zeta' ", {"2"}, "nome", letters},
        {"=",
         "abcdefghijklmnopqrstuvwxyz",
         CaseOption::Maiusculas,
         "= 'ABCDEFGHIJKLMNOPQRSTUVWXYZ' ",
         {"3", "4"},
         "nome",
         letters},
        {"Iniciado",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         CaseOption::Minusculas,
         "LIKE 'abcdefghijklmnopqrstuvwxyz%' ESCAPE '' ",
         {"3", "4"},
         "nome",
         letters},
        // @ [ ` { lie next to the letters and stay as typed.
        {"=", "@[`{", CaseOption::Maiusculas, "= '@[`{' ", {"5"}, "nome", letters},
        {"=", "@[`{", CaseOption::Minusculas, "= '@[`{' ", {"5"}, "nome", letters},
    };
    // The same dialog is opened again for each case, so a condition left over from the search
    // before would show up in the next comparison.
    TF_PesquisaGlobal2 dialog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString() + " " + c.op + " " + c.typed);
        QStringList condition;
        QStringList found;
        whenShown(&dialog, [&] {
            choose(dialog, c.column, QString::fromUtf8(c.op), c.option, QString::fromUtf8(c.typed));
            dialog.B_Pesquisa->click();
            // Copied while the dialog is open, because the query is closed between uses.
            condition = dialog.Query->sql();
            found = column(*dialog.Query, 0);
        });
        dialog.Open(c.statement + QStringLiteral(" order by codigo"), 1, 2, 1, pgWordSearch);
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        // LIKE needs text, so the column is cast for it even when case is left alone. A plain
        // comparison keeps the column's own type: codigo > '9' finds 10 and 11 as numbers, while
        // as text "10" would sort before "9" and neither would be found.
        const bool like = QByteArray(c.predicate).startsWith("LIKE");
        const QString quoted = '"' + c.column + '"';
        // Changing case also needs text, so either case option casts whatever the operator: codigo
        // with Iniciado and upper case becomes Upper("codigo"::text) LIKE '1%'. The column name is
        // quoted in each form.
        const QString expression = c.option == CaseOption::Maiusculas   ? "Upper(" + quoted + "::text)"
                                   : c.option == CaseOption::Minusculas ? "Lower(" + quoted + "::text)"
                                   : like                               ? quoted + "::text"
                                                                        : quoted;
        // The caller's statement, its own order included, is wrapped whole as a subquery, and the
        // condition goes outside it at index 4. The list ends at the ORDER BY marker because no
        // order column was asked for; with one, a further line follows it.
        EXPECT_EQ(condition,
                  (QStringList{"SELECT * FROM (", c.statement + " order by codigo", ") T", "/* Clausula WHERE */",
                               "WHERE " + expression + " " + QString::fromUtf8(c.predicate),
                               "/* Clausula ORDER BY */"}));
        // The order counts too: the statement sorts by codigo as a number, which puts 10 and 11
        // after 8.
        EXPECT_EQ(found, c.found);
    }
}

// The operator is written into the statement as it stands: anything but the dialogs' own list is an
// error, and nothing reaches the server.
TEST_F(FieldSearch, OnlyTheDialogsOperatorsReachAStatement) {
    // The dialogs' own operators have to be accepted, or a predicado that refused everything would
    // pass the rest of this test.
    for (const QStringList& offered : {operatorsIniciadoFirst(), operatorsContendoFirst()}) {
        for (const QString& op : offered) EXPECT_NO_THROW(predicado(op, QStringLiteral("x"))) << op.toStdString();
    }
    // A sequence serves as the trace: nextval marks it as called, and a rollback does not undo
    // that, so even a statement that failed later would leave its mark.
    db.exec(QStringLiteral("create sequence vorka_fis.sonda"));
    // The comparison makes it a boolean, so it can be joined to a condition with OR.
    const QString touch = QStringLiteral("nextval('vorka_fis.sonda') > 0");
    // The first three would carry the probe into the condition. The others are near misses: no
    // wildcard form, wrong case, a blank too many, SQL operators the dialogs do not offer, an
    // empty text, and a trailing line break or null character after a valid operator.
    const QString hostile[] = {
        QStringLiteral("= '' OR ") + touch + QStringLiteral(" OR '' ="),
        QStringLiteral("IS NOT NULL OR ") + touch + QStringLiteral(" OR nome ="),
        QStringLiteral("= nome OR ") + touch + QStringLiteral(" --"),
        QStringLiteral("LIKE"),
        QStringLiteral("contendo"),  // the names are exact
        QStringLiteral(" Contendo"),
        QStringLiteral("= "),
        QStringLiteral("=="),
        QStringLiteral("!="),
        QStringLiteral("IN"),
        QStringLiteral("~"),
        QString(),
        QStringLiteral("=\n"),
        QStringLiteral("<>") + QChar(u'\0'),
    };
    TF_PesquisaGlobal2 dialog;
    TF_PesquisaGlobal5Report report;
    for (const QString& op : hostile) {
        SCOPED_TRACE(op.toStdString());
        // Each of the three ways to build a condition has to refuse by itself, since callers can
        // reach any of them directly.
        EXPECT_THROW(predicado(op, QStringLiteral("x")), std::invalid_argument);
        EXPECT_THROW(report.Predicado(op, QStringLiteral("x")), std::invalid_argument);
        EXPECT_THROW(conditionLine(QStringLiteral("nome"), CaseOption::Identico, op, QStringLiteral("x")),
                     std::invalid_argument);
        // Through a dialog's own search: an error, and the statement before it stays.
        errors.clear();
        QStringList before;
        QStringList after;
        whenShown(&dialog, [&] {
            // The dialog does not offer this operator, so it is put in the list for choose to
            // select.
            dialog.ComboBox2->addItem(op);
            choose(dialog, QStringLiteral("nome"), op, CaseOption::Identico, QStringLiteral("x"));
            // Read after the choices and just before the click, so that a difference can only come
            // from the search.
            before = dialog.Query->sql();
            dialog.B_Pesquisa->click();
            after = dialog.Query->sql();
        });
        dialog.Open(kPeople, 1, 2, 1, pgWordSearch);
        EXPECT_EQ(errors.size(), 1);
        EXPECT_EQ(after, before);
    }
    // is_called turns true at the first nextval. This comes after the loop, so it covers the
    // direct calls and the dialog searches alike.
    EXPECT_EQ(db.value(QStringLiteral("select is_called::text from vorka_fis.sonda")), QStringLiteral("false"))
        << "no hostile operator reached the server";
}

TEST_F(FieldSearch, OneRowFoundAcceptsAtOnceOnlyInTheNewerDialog) {
    // closes and focusStaysInBox describe the moment right after Return. A dialog still open then
    // is accepted by the test, so that result can be checked in each case.
    struct Case {
        const char* name;
        bool newer;
        const char* typed;
        bool closes;
        bool focusStaysInBox;
        QVariant result;  // what Open returns after the search (the test accepts what stays open)
    };
    const Case cases[] = {
        {"one row, newer", true, "maria", true, false, 2.0},
        {"one row, twin", false, "maria", false, false, 2.0},
        {"several rows, newer", true, "jo", false, true, 1.0},
        {"several rows, twin", false, "jo", false, false, 1.0},
        {"no row, newer", true, "nobody", false, false, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_PesquisaGlobal5 newer;
        TF_PesquisaGlobal2 twin;
        // The steps are shared through the base class, but Open is called on the concrete dialog
        // further down because the newer one takes one more argument.
        FieldSearchForm& dialog = c.newer ? static_cast<FieldSearchForm&>(newer) : twin;
        bool closedBySearch = false;
        QWidget* focusAfter = nullptr;
        whenShown(&dialog, [&] {
            choose(dialog, QStringLiteral("nome"), QStringLiteral("Iniciado"), CaseOption::Maiusculas,
                   QString::fromUtf8(c.typed));
            // Return only means "search" in the newer dialog while the focus is in this box;
            // elsewhere in the search line it accepts the current row.
            EXPECT_EQ(QApplication::focusWidget(), dialog.Word_Search);
            key(&dialog, Qt::Key_Return);
            closedBySearch = !dialog.isVisible();
            // A dialog that has closed has accepted its row already; there is no focus left to
            // read, and OK must not be clicked again.
            if (closedBySearch) return;
            focusAfter = QApplication::focusWidget();
            // A search moves to the first row found, or to -1 when there is none.
            EXPECT_EQ(dialog.currentRow(), dialog.Query->rowsRead() > 0 ? 0 : -1);
            // Accepts the current row: for "jo" that is codigo 1, the first of several, and with
            // no row found Open returns a null value.
            dialog.B_OK->click();
        });
        const QVariant result = c.newer ? newer.Open(kPeople + " order by codigo", 1, 2, 1, pgWordSearch, {})
                                        : twin.Open(kPeople + " order by codigo", 1, 2, 1, pgWordSearch);
        EXPECT_EQ(closedBySearch, c.closes);
        if (!c.closes) {
            // In these cases the newer dialog keeps the focus in the box only when several rows
            // were found, ready for a narrower search. With no row, and in the twin, the grid has
            // it.
            EXPECT_EQ(focusAfter, c.focusStaysInBox ? static_cast<QWidget*>(dialog.Word_Search)
                                                    : static_cast<QWidget*>(dialog.DBGrid1));
        }
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(dialog.Query->active()) << "closed between uses";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// The newer dialog has to leave rowid out of both the column list and the grid and still return it
// as the row's key; the twin treats it as an ordinary column.
TEST_F(FieldSearch, TheNewerDialogNeitherListsNorShowsRowId) {
    const QString companies = QStringLiteral(
        "select e.rowid, e.codigo_empresa, e.razao_social from vorka_fis.empresa e order by 2");
    struct Case {
        bool newer;
        QStringList listed;
        bool rowIdShown;
    };
    for (const Case& c : {Case{true, {"codigo_empresa", "razao_social"}, false},
                          Case{false, {"rowid", "codigo_empresa", "razao_social"}, true}}) {
        SCOPED_TRACE(c.newer ? "newer" : "twin");
        TF_PesquisaGlobal5 newer;
        TF_PesquisaGlobal2 twin;
        FieldSearchForm& dialog = c.newer ? static_cast<FieldSearchForm&>(newer) : twin;
        QStringList listed;
        QString chosen;
        bool shownAfterSearch = false;
        whenShown(&dialog, [&] {
            for (int i = 0; i < dialog.ComboBox1->count(); ++i) listed << dialog.ComboBox1->itemText(i);
            chosen = dialog.ComboBox1->currentText();
            // rowid is the statement's first field, so it is grid column 0 in both dialogs.
            EXPECT_EQ(!dialog.DBGrid1->isColumnHidden(0), c.rowIdShown);
            choose(dialog, QStringLiteral("razao_social"), QStringLiteral("Contendo"), CaseOption::Maiusculas,
                   QStringLiteral("estrela"));
            // The search runs the statement again, which could bring the column back, so its state
            // is read before and after.
            dialog.Localizar1->trigger();
            shownAfterSearch = !dialog.DBGrid1->isColumnHidden(0);
            dialog.B_OK->click();
        });
        const QVariant key = c.newer ? newer.Open(companies, 1, 2, 1, pgWordSearch, {})
                                     : twin.Open(companies, 1, 2, 1, pgWordSearch);
        EXPECT_EQ(listed, c.listed);
        // codigo_empresa is the second field of the statement but the first entry of the newer
        // dialog's shortened list. The choice has to allow for the missing rowid, or razao_social
        // would be selected.
        EXPECT_EQ(chosen, QStringLiteral("codigo_empresa")) << "the preselected column stays chosen";
        EXPECT_EQ(shownAfterSearch, c.rowIdShown) << "hidden again after every opening";
        // The row's key comes back all the same, and finds the row again.
        EXPECT_EQ(key.toString(), QStringLiteral("vorka_fis.empresa/1"));
        EXPECT_EQ(db.value("select e.razao_social from vorka_fis.empresa e where e.rowid = 'vorka_fis.empresa/1'"),
                  QStringLiteral("Distribuidora Estrela do Sul Ltda"));
    }
}

TEST_F(FieldSearch, ATitleClickKeepsTheConditionAndTheNextSearchKeepsTheOrder) {
    TF_PesquisaGlobal5 dialog;
    whenShown(&dialog, [&] {
        // The names sort by character code: empty first, then leading blanks, ANAXB before ANA_B
        // because X comes before the underscore, and the lower-case joão after MARIA. The null
        // name of row 9 comes last.
        EXPECT_EQ(column(*dialog.Query, 0), (QStringList{"8", "11", "5", "4", "10", "7", "1", "3", "2", "6", "9"}))
            << "ordered by the initial column";
        EXPECT_EQ(dialog.Query->sql().last(), QStringLiteral("ORDER BY \"nome\""));
        choose(dialog, QStringLiteral("nome"), QStringLiteral("Contendo"), CaseOption::Maiusculas, QStringLiteral("a"));
        dialog.B_Localiza->click();
        // Index 4 is the WHERE line, after the three lines of the wrapped statement and the WHERE
        // marker.
        const QString condition = dialog.Query->sql().at(4);
        clickTitle(dialog.DBGrid1, 1);
        // Exactly four lines from index 3 on: the click must replace the order line, not add a
        // second one, and must leave the condition as it was.
        EXPECT_EQ(dialog.Query->sql().mid(3),
                  (QStringList{"/* Clausula WHERE */", condition, "/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
        // joão is missing although the search is for "a" in upper case: its third letter is an
        // accented one, which does not match A.
        EXPECT_EQ(column(*dialog.Query, 1),
                  (QStringList{"  ESPACO  ", "ANAXB", "ANA_B", "JOAO", "JOAO DA SILVA", "MARIA D'AVILA"}));
        // A second click on the same title does not reverse the order.
        clickTitle(dialog.DBGrid1, 1);
        EXPECT_EQ(dialog.Query->sql().last(), QStringLiteral("ORDER BY \"nome\"")) << "ascending again";
        dialog.Word_Search->setText(QStringLiteral("jo"));
        dialog.B_Localiza->click();
        EXPECT_EQ(dialog.Query->sql().last(), QStringLiteral("ORDER BY \"nome\""));
        // Only the text was changed, so Contendo and upper case still apply, and joão is found
        // because its first two letters become JO.
        EXPECT_EQ(column(*dialog.Query, 1), (QStringList{"JOAO", "JOAO DA SILVA", "JOSE 50% OFF", "joão"}));
    });
    // The order column is given with blanks around it, yet the order line has to hold the bare
    // name in quotes.
    dialog.Open(kPeople, 1, 2, 3, pgWordSearch, QStringLiteral("  nome "));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// With pgSingle the dialog is only a list to pick from. The search controls are hidden, and the
// search action is disabled as well, since its key would otherwise still work.
TEST_F(FieldSearch, APlainListHasNoSearchLineAndEveryWayOutButAcceptingGivesNull) {
    // Each way out is a function run inside the open dialog, so one test body serves all three.
    struct Case {
        const char* name;
        std::function<void(TF_PesquisaGlobal5&)> leave;
    };
    const Case cases[] = {
        {"Cancela", [](TF_PesquisaGlobal5& d) { d.B_Cancela->click(); }},
        {"Esc", [](TF_PesquisaGlobal5& d) { key(&d, Qt::Key_Escape); }},
        {"closing the window", [](TF_PesquisaGlobal5& d) { d.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_PesquisaGlobal5 dialog;
        QStringList rows;
        whenShown(&dialog, [&] {
            EXPECT_TRUE(dialog.Panel1->isHidden());
            EXPECT_TRUE(dialog.B_Localiza->isHidden());
            EXPECT_FALSE(dialog.Localizar1->isEnabled());
            // With no search box on view, the grid has the focus from the start, so the keys move
            // through the rows at once.
            EXPECT_EQ(QApplication::focusWidget(), dialog.DBGrid1);
            const QStringList before = dialog.Query->sql();
            key(&dialog, Qt::Key_F3);
            EXPECT_EQ(dialog.Query->sql(), before) << "no F3 search";
            rows = column(*dialog.Query, 0);
            c.leave(dialog);
        });
        // A null value tells the caller that nothing was chosen. The order column codigo sorts as
        // a number: as text, 10 and 11 would come right after 1.
        EXPECT_FALSE(dialog.Open(kPeople, 1, 2, 1, pgSingle, QStringLiteral("codigo")).isValid());
        EXPECT_EQ(rows, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    }
    // The operator lists differ in their order.
    TF_PesquisaGlobal5 newer;
    TF_PesquisaGlobal2 twin;
    QString newerOperator;
    QString twinOperator;
    // Read before anything is chosen, so this is the operator a user gets by default.
    whenShown(&newer, [&] { newerOperator = newer.ComboBox2->currentText(); });
    newer.Open(kPeople, 1, 2, 1, pgWordSearch, {});
    whenShown(&twin, [&] { twinOperator = twin.ComboBox2->currentText(); });
    twin.Open(kPeople, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(newerOperator, QStringLiteral("Iniciado"));
    EXPECT_EQ(twinOperator, QStringLiteral("Contendo"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(FieldSearch, ASearchTheServerRefusesLeavesTheWindowOpenWithTheNormalCursor) {
    TF_PesquisaGlobal5 dialog;
    // Each flag starts at the opposite of what is expected, so the test also fails if the callback
    // does not run.
    bool open = false;
    bool queryOpen = true;
    bool hourglass = true;
    whenShown(&dialog, [&] {
        // With case left alone, "=" compares the bare numeric column, so the server has to read
        // abc as a number and refuses the statement.
        choose(dialog, QStringLiteral("codigo"), QStringLiteral("="), CaseOption::Identico, QStringLiteral("abc"));
        dialog.B_Localiza->click();
        open = dialog.isVisible();
        queryOpen = dialog.Query->active();
        // overrideCursor is null once each setOverrideCursor has been undone, on the failing path
        // as well.
        hourglass = QGuiApplication::overrideCursor() != nullptr;
    });
    dialog.Open(kPeople, 1, 1, 4, pgWordSearch, {});
    EXPECT_TRUE(open);
    EXPECT_FALSE(queryOpen);
    EXPECT_FALSE(hourglass);
    ASSERT_EQ(errors.size(), 1);
    // The server's message quotes the value it could not read, which shows that this is the
    // refused search and not some other error.
    EXPECT_TRUE(errors[0].contains(QStringLiteral("abc"))) << errors[0].toStdString();
}

TEST_F(FieldSearch, EnterInTheSearchLineAcceptsInTheNewerDialogAndSearchesInTheTwin) {
    for (const bool newer : {true, false}) {
        SCOPED_TRACE(newer ? "newer" : "twin");
        TF_PesquisaGlobal5 five;
        TF_PesquisaGlobal2 two;
        FieldSearchForm& dialog = newer ? static_cast<FieldSearchForm&>(five) : two;
        bool stillOpen = false;
        QWidget* focus = nullptr;
        QString condition;
        whenShown(&dialog, [&] {
            choose(dialog, QStringLiteral("nome"), QStringLiteral("Contendo"), CaseOption::Maiusculas,
                   QStringLiteral("an"));
            // The focus leaves the text box on purpose: Return in the box searches in both
            // dialogs, and they differ only elsewhere in the line.
            dialog.ComboBox2->setFocus();
            key(&dialog, Qt::Key_Return);
            stillOpen = dialog.isVisible();
            focus = QApplication::focusWidget();
            // value gives an empty string when the list has no index 4, where at would assert; the
            // newer dialog closes here without having written a condition.
            condition = dialog.Query->sql().value(4);
        });
        const QVariant result = newer ? five.Open(kPeople + " order by codigo", 1, 2, 1, pgWordSearch, {})
                                      : two.Open(kPeople + " order by codigo", 1, 2, 1, pgWordSearch);
        if (newer) {
            EXPECT_FALSE(stillOpen);
            // The typed "an" would have found rows 1, 2, 4 and 5. Getting codigo 1 does not tell
            // the two apart, so it is the closed window, checked just above, that shows Return
            // accepted the row.
            EXPECT_EQ(result, QVariant(1.0)) << "the first row, unsearched";
        } else {
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(condition, QStringLiteral("WHERE Upper(\"nome\"::text) LIKE '%AN%' ESCAPE '' "));
            EXPECT_EQ(focus, dialog.DBGrid1);
        }
    }
}

}  // namespace

// A right-click opens the dialogs' popup menus where the pointer is: at the global position the
// window system gives with the click, whatever the window's own idea of its place.
TEST_F(FieldSearch, PopupMenusOpenAtThePointer) {
    // The windows are shown without Open, as the menus need neither a statement nor rows.
    TF_PesquisaGlobal5 newer;
    TF_PesquisaGlobal5Report report;
    TF_PesquisaGlobal bound;
    const struct {
        const char* name;
        QWidget* window;
        QWidget* clicked;
        QMenu* menu;
    } cases[] = {{"field search grid", &newer, newer.DBGrid1->viewport(), newer.PopupMenu1},
                 {"multi-selection grid", &report, report.cxGrid1->viewport(), report.PopupMenu1},
                 {"bound search grid", &bound, bound.DBGrid1->viewport(), bound.PopupMenu1},
                 {"bound search line", &bound, bound.Panel1, bound.PopupMenu2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.window->show();
        c.window->move(200, 150);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        // The local point and the global one disagree on purpose. Working the place out from the
        // window at (200, 150) and the click at (10, 10) would not give (333, 222), so only a
        // handler that uses the event's global position passes.
        const QPoint pointer(333, 222);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), pointer);
        QApplication::sendEvent(c.clicked, &click);
        // The menu may come up only after the event has been handled, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.menu->isVisible(); }));
        EXPECT_EQ(c.menu->pos(), pointer);
        c.menu->close();
        // Hidden before the next case, which may show the same window again: bound is used twice,
        // for its grid and for its search line.
        c.window->hide();
    }
}

// The dialogs whose place the system chooses open centred over the window that asked for them,
// wherever it is, not at the corner of the hidden owner window; the twin keeps the screen's centre.
TEST_F(FieldSearch, DialogsTheSystemPlacesOpenOverTheWindowInUse) {
    // Built once and opened again for the second caller, so a dialog that kept its first place
    // would be caught. The two callers' centres, without frames, are (449, 324) and (509, 329): 65
    // px apart, far beyond the tolerance of 4.
    TF_PesquisaGlobal5 newer;
    TF_PesquisaGlobal2 twin;
    TF_PesquisaGlobal5Report report;
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (const QRect& where : {QRect(200, 150, 500, 350), QRect(250, 100, 520, 460)}) {
        QWidget caller(vorka::ui::ownerWindow(), Qt::Window);
        caller.setGeometry(where);
        caller.show();
        caller.activateWindow();
        // The dialogs go by the window in use, so the caller has to be active before any of them
        // opens.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));
        // Frame against frame: the title bar counts in both centres, or the two would differ by
        // part of its height.
        const QPoint callerCentre = caller.frameGeometry().center();
        const struct {
            const char* name;
            QDialog* dialog;
            std::function<void()> open;
            QPoint expected;
        } cases[] = {
            {"TF_PesquisaGlobal5", &newer, [&] { newer.Open(kPeople, 1, 2, 1, pgWordSearch, {}); }, callerCentre},
            {"TF_PesquisaGlobal5Report", &report,
             [&] {
                 // This dialog takes its statement from its parameters, so they are set before
                 // Open, which has no arguments.
                 report.parametrosPesquisa.Sql = QStringLiteral(
                     "select 0 as sel, codigo, nome from vorka_fis.pesquisa_teste");
                 report.parametrosPesquisa.utilizaMultiplasSelecao = true;
                 report.Open();
             },
             callerCentre},
            {"TF_PesquisaGlobal2", &twin, [&] { twin.Open(kPeople, 1, 2, 1, pgWordSearch); }, screenCentre},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            QPoint centre;
            whenShown(c.dialog, [&] {
                // The final position may arrive as an event after the window is shown.
                QApplication::processEvents();
                centre = c.dialog->frameGeometry().center();
            });
            c.open();
            // A few pixels are allowed, summed over both directions, because halving odd sizes
            // rounds each centre.
            EXPECT_LE((centre - c.expected).manhattanLength(), 4)
                << centre.x() << "," << centre.y() << " against " << c.expected.x() << "," << c.expected.y();
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // A message box would take part in the placing and the focus, so none may have appeared
    // either.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}
