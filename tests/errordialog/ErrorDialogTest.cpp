// The error dialog and the accounting inconsistency window: real widgets under the offscreen
// platform, on a fresh copy of the stand-in database whose connection the library adopted.
#include "forms/TF_Erro.h"
#include "platform/db/Query.h"
#include "platform/ui/Platform.h"
#include "reports/accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "session/DataModuleLibrary.h"
#include "support/PdfText.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <stdexcept>

using vorka::forms::TF_Erro;
using vorka::reports::accounting::TF_ProcessarContabilizacaoInconsistencia;
using vorka::test::TestDatabase;

namespace {

// Every modal window shown while it lives is handed to the body, which closes it; a window the body
// leaves open is closed for it.
class ModalWatch {
public:
    // The timer keeps firing inside the event loop that a modal window runs, so the body is
    // executed while the test itself is still blocked in the call that opened the window. Each
    // tick looks for the active modal window. The callback captures this, so the object has to
    // stay where it was made.
    explicit ModalWatch(std::function<void(QWidget*)> body) : body_(std::move(body)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Waiting for the window and sending clicks also process events, so the timer fires
            // again in the middle of the body. Without this test the same window would be handled
            // a second time, inside its own handling.
            if (!modal || modal == handling_) return;
            handling_ = modal;
            // The name is noted before the body runs, because the body usually closes the window.
            // The list then holds the windows in the order in which they appeared.
            seen.push_back(modal->objectName());
            // As on a desktop, the window shown is the active one.
            modal->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
            body_(modal);
            // The body may close the window but must not delete it, as it is used again here.
            // Closing a forgotten one ends its event loop, so that a broken test fails through
            // leftOpen instead of hanging forever.
            if (modal->isVisible()) {
                leftOpen = true;
                modal->close();
            }
            handling_ = nullptr;
        });
        timer_.start(5);
    }

    QStringList seen;
    bool leftOpen = false;

private:
    std::function<void(QWidget*)> body_;
    QTimer timer_;
    QWidget* handling_ = nullptr;
};

// Follows an error from the refused statement to the windows. failingAction lets a query fail, the
// guard passes the exception to the installed handler, and the handler calls dialog.Translate,
// which shows its windows modally. failingAction thus returns only when they are closed, so a
// ModalWatch has to exist before it is called.
class ErrorDialog : public ::testing::Test {
protected:
    void SetUp() override {
        conn = db.connect();
        TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(1)"));
        // Which of the package's procedures ran, in order.
        TestDatabase::exec(
            conn,
            QStringLiteral(
                "create table chamadas (ordem serial, nome text);"
                "alter function pkg_inconsistencia_contabil.grava_inconsistencia() rename to grava_original;"
                "alter function pkg_inconsistencia_contabil.zera_inconsistencia() rename to zera_original;"
                "create function pkg_inconsistencia_contabil.grava_inconsistencia() returns void language sql as"
                "  $$ insert into chamadas (nome) values ('grava'); select pkg_inconsistencia_contabil.grava_original() $$;"
                "create function pkg_inconsistencia_contabil.zera_inconsistencia() returns void language sql as"
                "  $$ insert into chamadas (nome) values ('zera'); select pkg_inconsistencia_contabil.zera_original() $$"));
        // The library's queries run on this very connection. Both the current company and the
        // inconsistency rows belong to a session, so on any other connection the library would see
        // neither the company set above nor the rows that the tests insert.
        module.Database1.adoptHandle(conn);
        // The dialog reaches the accounting window through this hook, so the form does not have to
        // know the report itself.
        dialog.MostraInconsistencias = vorka::reports::accounting::MostraInconsistencias;
        // As DBSync installs it.
        vorka::ui::setErrorHandler(
            [this](QObject* sender, const std::exception& error) { dialog.Translate(sender, error); });
    }
    // The handler holds a pointer to this fixture. It has to be taken out before the fixture is
    // destroyed, or a later error in another test would call into a dead object.
    void TearDown() override { vorka::ui::setErrorHandler({}); }

    // An action of a window whose statement the server refuses.
    static void failingAction(const QString& statement) {
        // The exception of the refused statement ends in the guard, which gives it to the
        // installed handler, so nothing is thrown to the test.
        vorka::ui::runGuarded(nullptr, [&] {
            vorka::db::Query query;
            query.addSql(statement);
            query.execSql();
        });
    }

    // The message becomes the format string of raise inside SQL quotes. It must therefore contain
    // no single quote, and no percent sign, which raise would take as the place of a missing
    // argument.
    static QString raising(const QString& message) {
        return QStringLiteral("do $$ begin raise exception '%1'; end $$").arg(message);
    }

    // The serial column gives the order of the calls, so a list of grava followed by zera proves
    // that the rows were written before they were emptied.
    QStringList chamadas() {
        return TestDatabase::column(conn, QStringLiteral("select nome from chamadas order by ordem"));
    }
    // Counts the rows this session can see, whatever their company.
    int inconsistencias() {
        return TestDatabase::column(conn,
                                    QStringLiteral("select count(*) from vorka_fis.inconsistencia_contabilizacao"))
            .value(0)
            .toInt();
    }

    // Members are destroyed from the last to the first: the dialog and the module go before the
    // database whose connection they work with. Keep this order when adding members.
    TestDatabase db;
    PGconn* conn = nullptr;
    vorka::TDataModule_Library module;
    TF_Erro dialog;
};

struct OrdinaryCase {
    const char* name;
    QString statement;  // refused by the server
    QString shown;      // the sentence in the message area
    QString technical;  // the raw message
};

TEST_F(ErrorDialog, OrdinaryErrorShowsTheDatabasesSentenceAndCopiesTheFiveEntries) {
    const OrdinaryCase cases[] = {
        {"translated", QStringLiteral("select 1/0"), QStringLiteral("Divisão por zero."),
         QStringLiteral("division by zero")},
        {"two lines",
         QStringLiteral("do $$ begin raise exception 'Regra do ERP:%nota já escriturada', chr(10); end $$"),
         QStringLiteral("Regra do ERP:\nnota já escriturada"), QStringLiteral("Regra do ERP:\nnota já escriturada")},
        // Only the marker as the database writes it leads to the inconsistencies.
        {"marker in lower case", raising(QStringLiteral("ctb_online: lançamento recusado")),
         QStringLiteral("ctb_online: lançamento recusado"), QStringLiteral("ctb_online: lançamento recusado")},
    };
    for (const OrdinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        QString copied;
        // Runs while the dialog is open. The technical information is copied before the click on
        // the button, because that click ends the dialog and lets failingAction return.
        ModalWatch watch([&](QWidget* modal) {
            ASSERT_EQ(modal, &dialog);
            EXPECT_EQ(QApplication::focusWidget(), dialog.Memo1);
            shown = dialog.Memo1->toPlainText();
            dialog.Copiarinformaestcnicas1->trigger();
            copied = QGuiApplication::clipboard()->text();
            QTest::mouseClick(dialog.SpeedButton1, Qt::LeftButton);
        });
        failingAction(c.statement);
        EXPECT_EQ(watch.seen, QStringList{QStringLiteral("F_Erro")});
        EXPECT_FALSE(watch.leftOpen) << "\"&OK\" closes the dialog";
        EXPECT_EQ(shown, c.shown);
        // The raw message is kept apart from the sentence shown: for the division the memo reads
        // Divisão por zero. while this field holds division by zero.
        EXPECT_EQ(dialog.sMensagemTecnica, c.technical);
        // On the clipboard the displayed text has its line breaks as CR LF, while the memo returns
        // a bare newline. The technical message is not converted, so the two-line case keeps its
        // plain newline in that part.
        QString memoLines = c.shown;
        memoLines.replace(u'\n', QStringLiteral("\r\n"));
        // The text is compared whole: two empty lines separate the displayed part from the
        // technical part, and the last line ends with a line break too.
        EXPECT_EQ(copied, QStringLiteral("****** Mensagem Exibida ******\r\n") + memoLines +
                              QStringLiteral("\r\n\r\n\r\n****** Mensagem Técnica ******\r\n") + c.technical +
                              QStringLiteral("\r\n"));
    }
    EXPECT_TRUE(chamadas().isEmpty()) << "the accounting package is left alone";
}

TEST_F(ErrorDialog, EnterInTheMessageAreaClosesTheDialog) {
    bool closedByEnter = false;
    ModalWatch watch([&](QWidget*) {
        ASSERT_EQ(QApplication::focusWidget(), dialog.Memo1);
        QTest::keyClick(dialog.Memo1, Qt::Key_Return);
        // Read right after the key press, while the body still runs. Later it would say nothing,
        // since ModalWatch closes any window that is still open.
        closedByEnter = !dialog.isVisible();
    });
    failingAction(QStringLiteral("select 1/0"));
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(dialog.PopupMenu1->actions().size(), 2);
}

TEST_F(ErrorDialog, AccountingErrorListsTheInconsistenciesThenEmptiesTheTable) {
    // A row of another company of the same session: the clean-up empties the whole table.
    TestDatabase::exec(
        conn,
        QStringLiteral(
            "insert into vorka_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)"
            " values (5, '2024-03-12', 77, 'AAA', '1', 'Outra empresa.')"));
    // The date is asked of the database and not of the test program, because the two may differ in
    // time zone or around midnight.
    const QString today =
        TestDatabase::column(conn, QStringLiteral("select to_char(localtimestamp, 'DD/MM/YYYY')")).value(0);
    // A value left by an earlier error. The accounting path shows no message of its own here and
    // must leave the field alone, which the last check confirms.
    dialog.sMensagemTecnica = QStringLiteral("erro anterior");
    QString total;
    QStringList keys;
    QString periodo;
    QString empresa;
    ModalWatch watch([&](QWidget* modal) {
        auto* window = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(modal);
        ASSERT_NE(window, nullptr);
        // While the window is open the global pointer refers to it, and after closing it must be
        // null again. Code that uses the pointer can rely on null meaning that there is no window.
        EXPECT_EQ(window, vorka::F_ProcessarContabilizacaoInconsistencia);
        total = window->L_Total->text();
        const QAbstractItemModel* rows = window->cxGrid1->model();
        // Column 2 of the grid holds the entry's key. The rows are read through the model, in the
        // order in which the user sees them.
        for (int row = 0; row < rows->rowCount(); ++row) keys << rows->index(row, 2).data().toString();
        periodo = window->sPeriodoContabil;
        empresa = window->sEmpresaContabil;
        QTest::mouseClick(window->B_Sair, Qt::LeftButton);
    });
    failingAction(QStringLiteral("select pkg_inconsistencia_contabil.valida_contabilizacao()"));
    EXPECT_EQ(watch.seen, QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")});
    EXPECT_FALSE(watch.leftOpen) << "\"&Sair\" closes the window";
    // Two rows written by grava_inconsistencia for company 1 plus the one inserted above for
    // company 5: the window lists what the session's table holds and does not filter by company.
    EXPECT_EQ(total, QStringLiteral("Total:3"));
    // By date; rows of one date by kind.
    EXPECT_EQ(keys, (QStringList{"77", "1002", "1003"}));
    EXPECT_EQ(periodo, today + QStringLiteral(" a ") + today);
    EXPECT_EQ(empresa, QStringLiteral("DISTRIBUIDORA ESTRELA DO SUL LTDA"));
    EXPECT_EQ(inconsistencias(), 0);
    EXPECT_EQ(chamadas(), (QStringList{"grava", "zera"}));
    EXPECT_EQ(vorka::F_ProcessarContabilizacaoInconsistencia, nullptr) << "released";
    EXPECT_EQ(dialog.sMensagemTecnica, QStringLiteral("erro anterior"));
}

// Without an override cursor Qt returns a null pointer, which counts as not shown.
bool hourglassShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// The handler's queries (the sentence, the accounting blocks) run under the hourglass; the windows
// they lead to show the normal pointer. The functions raise a notice, seen while they run.
TEST_F(ErrorDialog, TheHourglassShowsWhileTheHandlerAsksTheDatabase) {
    // The sentence function is renamed and wrapped, and the logging version of
    // grava_inconsistencia is replaced by one that also raises the notice. Both still call the
    // original, so the behaviour under test stays the same.
    TestDatabase::exec(
        conn,
        QStringLiteral(
            "alter function pkg_erro.mensagem_erro(text) rename to mensagem_original;"
            "create function pkg_erro.mensagem_erro(p text) returns text language plpgsql as"
            "  $$ begin raise notice 'vorka-observa'; return pkg_erro.mensagem_original(p); end $$;"
            "create or replace function pkg_inconsistencia_contabil.grava_inconsistencia() returns void language plpgsql as"
            "  $$ begin raise notice 'vorka-observa'; insert into chamadas (nome) values ('grava');"
            "     perform pkg_inconsistencia_contabil.grava_original(); end $$"));
    struct Seen {
        int busy = 0;
        int idle = 0;
    } seen;
    // libpq calls the processor while it reads the answer, inside the library's own query call, so
    // the cursor is sampled at the moment that matters. A C function pointer can take only a
    // lambda without captures, so the counters travel through the void pointer.
    const PQnoticeProcessor previous = PQsetNoticeProcessor(
        conn,
        [](void* counts, const char* message) {
            // The server may send other notices on this connection, and counting them would spoil
            // the totals.
            if (!std::strstr(message, "vorka-observa")) return;
            auto* s = static_cast<Seen*>(counts);
            ++(hourglassShown() ? s->busy : s->idle);
        },
        &seen);
    std::vector<bool> shownUnderHourglass;
    {
        ModalWatch watch([&](QWidget* modal) {
            shownUnderHourglass.push_back(hourglassShown());
            modal->close();
        });
        failingAction(QStringLiteral("select 1/0"));
        failingAction(QStringLiteral("select pkg_inconsistencia_contabil.valida_contabilizacao()"));
        EXPECT_EQ(watch.seen,
                  (QStringList{QStringLiteral("F_Erro"), QStringLiteral("F_ProcessarContabilizacaoInconsistencia")}));
    }
    // The processor points to the local counters, so the previous one has to be put back before
    // they go out of scope.
    PQsetNoticeProcessor(conn, previous, nullptr);
    // One notice comes from the sentence for 1/0 and one from writing the inconsistencies. A third
    // would mean that the accounting path asked for a sentence although it had rows to show.
    EXPECT_EQ(seen.busy, 2);
    EXPECT_EQ(seen.idle, 0);
    EXPECT_EQ(shownUnderHourglass, (std::vector<bool>{false, false}));
    // Nothing is left on Qt's stack of override cursors: each one that was set has been restored,
    // also on the way through the windows.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Company 5 has no inconsistencies, so writing them yields no rows and an empty list would tell
// the user nothing. The error is then shown like an ordinary one, but the emptying block still
// runs after the writing one.
TEST_F(ErrorDialog, AccountingErrorWithoutRowsShowsItsMessageAndRunsBothBlocks) {
    TestDatabase::exec(conn, QStringLiteral("select pkg_vorka.set_empresa(5)"));
    QString shown;
    ModalWatch watch([&](QWidget*) {
        shown = dialog.Memo1->toPlainText();
        dialog.SpeedButton1->click();
    });
    // The marker is raised by hand because the real check passes for company 5 and would give no
    // error at all.
    failingAction(raising(QStringLiteral("CTB_ONLINE: nada a listar")));
    EXPECT_EQ(watch.seen, QStringList{QStringLiteral("F_Erro")});
    EXPECT_EQ(shown, QStringLiteral("CTB_ONLINE: nada a listar"));
    EXPECT_EQ(chamadas(), (QStringList{"grava", "zera"}));
    EXPECT_EQ(vorka::F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// The marker inside another error (a value the user typed, repeated by the server) is an ordinary
// error: the database's sentence is shown and the accounting package does not run, even for a
// company whose accounting is inconsistent.
TEST_F(ErrorDialog, TheMarkerInsideAnotherErrorIsAnOrdinaryError) {
    // In each of these the marker stands behind other text, as in invalid input syntax for type
    // numeric: "CTB_ONLINE". Only a message that begins with the marker is an accounting error, so
    // looking for it anywhere in the text would be too wide.
    const QString statements[] = {
        QStringLiteral("select 'CTB_ONLINE'::numeric"),
        QStringLiteral("select * from vorka_fis.empresa where codigo_empresa = 'CTB_ONLINE: 1'"),
        raising(QStringLiteral("valor recusado: CTB_ONLINE: a contabilização online encontrou inconsistências.")),
    };
    for (const QString& statement : statements) {
        SCOPED_TRACE(statement.toStdString());
        QString shown;
        ModalWatch watch([&](QWidget*) {
            shown = dialog.Memo1->toPlainText();
            dialog.SpeedButton1->click();
        });
        failingAction(statement);
        EXPECT_EQ(watch.seen, QStringList{QStringLiteral("F_Erro")});
        // Confirms that the marker did reach the dialog; otherwise the empty list of calls would
        // prove nothing.
        EXPECT_TRUE(dialog.sMensagemTecnica.contains(QStringLiteral("CTB_ONLINE")))
            << dialog.sMensagemTecnica.toStdString();
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_TRUE(chamadas().isEmpty()) << chamadas().join(u',').toStdString();
    }
}

// Before any hand-over the library connects with the environment's passwords: the plain box (no
// handler installed yet) shows neither, whatever the message that repeats them.
TEST(PlainErrorBox, ShowsNoneOfTheLibrarysPasswordsBeforeTheHandOver) {
    const QByteArray saved[] = {qgetenv("VORKA_PASSWORD"), qgetenv("VORKA_ROLE_PASSWORD"),
                                qgetenv("VORKA_SERVER_NAME")};
    qputenv("VORKA_PASSWORD", "Host-Segr3do");
    qputenv("VORKA_ROLE_PASSWORD", "Papel-Segr3do");
    // The key is written with a percent escape, where %77 is the letter w. libpq decodes it to
    // password, so the masking has to decode the address as well to find the value to hide.
    qputenv("VORKA_SERVER_NAME", "postgresql://erp@db/erp?pass%77ord=Uri-Segr3do");
    vorka::ui::setErrorHandler({});
    QStringList shown;
    QTimer timer;
    // Accepts each box as soon as it appears, since runGuarded returns only after that. The text
    // is noted first, and modal widgets that are not message boxes are left alone.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown << box->text();
        box->accept();
    });
    timer.start(5);
    // Each message repeats another of the three passwords, so that one source missed by the
    // masking shows up on its own.
    for (const char* message : {"Senha inválida para o papel VORKA_USER: Papel-Segr3do",
                                "could not connect with Host-Segr3do", "libpq read Uri-Segr3do"}) {
        vorka::ui::runGuarded(nullptr, [&] { throw std::runtime_error(message); });
    }
    timer.stop();
    // The environment is put back before the assertions, because a failing ASSERT leaves the
    // function at once and the tests that follow read these variables.
    qputenv("VORKA_PASSWORD", saved[0]);
    qputenv("VORKA_ROLE_PASSWORD", saved[1]);
    qputenv("VORKA_SERVER_NAME", saved[2]);
    // The number is checked first and ends the test if it is wrong, since shown[1] is read below.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_FALSE(shown.join(u'\n').contains(QStringLiteral("Segr3do"))) << shown.join(u'\n').toStdString();
    // Only the password is replaced, by four asterisks; the rest of the message stays readable.
    EXPECT_EQ(shown[1], QStringLiteral("could not connect with ****"));
}

TEST_F(ErrorDialog, AWindowThatCannotBeMadeStillRunsTheCleanUpAndTheErrorIsShown) {
    // The heading's company cannot be read: making the window fails after the rows were written.
    TestDatabase::exec(conn, QStringLiteral("alter table vorka_fis.empresa rename to empresa_fora"));
    QString shown;
    ModalWatch watch([&](QWidget*) {
        shown = dialog.Memo1->toPlainText();
        dialog.SpeedButton1->click();
    });
    // The accounting path begins as usual: the rows are written, then making the window fails on
    // the renamed table. The dialog has to fall back to the original error and not show the second
    // one, which the user did not cause.
    failingAction(QStringLiteral("select pkg_inconsistencia_contabil.valida_contabilizacao()"));
    EXPECT_EQ(watch.seen, QStringList{QStringLiteral("F_Erro")});
    EXPECT_EQ(shown, QStringLiteral("CTB_ONLINE: a contabilização online encontrou inconsistências."));
    // The emptying block ran although no window was ever shown, so no rows are left for the next
    // error to list.
    EXPECT_EQ(chamadas(), (QStringList{"grava", "zera"}));
    EXPECT_EQ(inconsistencias(), 0);
    EXPECT_EQ(vorka::F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(ErrorDialog, ALostConnectionShowsTheMessageAsItCame) {
    const struct {
        const char* name;
        QString message;
    } cases[] = {
        {"ordinary", QStringLiteral("ORA-03113: fim de arquivo no canal de comunicação")},
        {"accounting", QStringLiteral("CTB_ONLINE: a contabilização online encontrou inconsistências.")},
    };
    // The server ends the library's session, as when the connection is lost.
    TestDatabase::exec(db.connect(), QStringLiteral("select pg_terminate_backend(%1)").arg(PQbackendPID(conn)));
    // Both messages meet the same ended session. The first case is the one that finds the
    // connection gone, and the second starts with the loss already known.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        ModalWatch watch([&](QWidget*) {
            shown = dialog.Memo1->toPlainText();
            dialog.SpeedButton1->click();
        });
        bool escaped = false;
        // Translate is called directly, because a dead session can no longer produce these
        // messages, and because the guard would swallow an exception that escapes from the
        // handler, which is just what is tested here.
        try {
            dialog.Translate(nullptr, std::runtime_error(c.message.toStdString()));
        } catch (...) {
            escaped = true;
        }
        EXPECT_FALSE(escaped);
        EXPECT_EQ(watch.seen, QStringList{QStringLiteral("F_Erro")});
        // The sentence and the accounting blocks both need the database. When it cannot be
        // reached, the message is shown unchanged, even where the marker would have led to the
        // inconsistency window.
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(dialog.sMensagemTecnica, c.message);
    }
}

TEST_F(ErrorDialog, APasswordInTheMessageIsNeitherShownNorCopied) {
    // The password to hide is taken from the connection's parameters, so they have to be set
    // before the errors are raised.
    module.Database1.setParams({QStringLiteral("USER NAME=vorka"), QStringLiteral("PASSWORD=Segr3do-do-host")});
    module.Database1.adoptHandle(conn);
    // In the first message the value follows its keyword and in the second it stands alone in
    // quotes. Masking only what comes after password= would miss the second, so the value itself
    // has to be searched for.
    const QString messages[] = {
        QStringLiteral("could not connect: host=erp password=Segr3do-do-host dbname=vorka"),
        QStringLiteral("missing \"=\" after \"Segr3do-do-host\" in connection info string"),
    };
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        QString shown;
        QString copied;
        ModalWatch watch([&](QWidget*) {
            shown = dialog.Memo1->toPlainText();
            dialog.Copiarinformaestcnicas1->trigger();
            copied = QGuiApplication::clipboard()->text();
            dialog.SpeedButton1->click();
        });
        vorka::ui::runGuarded(nullptr, [&] { throw std::runtime_error(message.toStdString()); });
        EXPECT_EQ(watch.seen, QStringList{QStringLiteral("F_Erro")});
        EXPECT_TRUE(shown.contains(QStringLiteral("****"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("Segr3do"))) << shown.toStdString();
        EXPECT_FALSE(copied.contains(QStringLiteral("Segr3do"))) << copied.toStdString();
    }
}

// The same fixture under another name, which groups the tests of the window itself. They build the
// window directly instead of reaching it through an error.
class InconsistencyWindow : public ErrorDialog {};

TEST_F(InconsistencyWindow, ALongDescriptionIsCutOnScreenAndPrintedWhole) {
    QStringList words;
    // The zero padding makes each word unique as a search text: without it palavra1 would also be
    // found inside palavra10.
    for (int i = 1; i <= 60; ++i) words << QStringLiteral("palavra%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString longa = words.join(u' ');  // 659 characters
    // The NFE row is inserted first although it belongs second: both rows have one date, so the
    // window must put CTE before NFE by kind.
    TestDatabase::exec(
        conn,
        QStringLiteral(
            "insert into vorka_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)"
            " values (1, '2024-03-05', 2001, 'NFE', '000900', '%1'),"
            "        (1, '2024-03-05', 2002, 'CTE', '000901', 'Curta.')")
            .arg(longa));
    // The window reads its rows while it is being made, so they have to be in the table by now.
    TF_ProcessarContabilizacaoInconsistencia window;
    const QAbstractItemModel* rows = window.cxGrid1->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(0, 3).data().toString(), QStringLiteral("CTE")) << "one date: by kind";
    // The grid shows the first 250 characters only. The full text must still be at hand for the
    // report, which prints it whole.
    EXPECT_EQ(rows->index(1, 5).data().toString(), longa.left(250));
    EXPECT_EQ(window.L_Total->text(), QStringLiteral("Total:2"));

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("inconsistencias.pdf")));
    vorka::report::PrinterDevice device(printer);
    // Printing to a given device skips the print dialog, so the report goes straight to the PDF
    // file whose text is examined next.
    window.Imprime(device);
    const QStringList pages = vorka::test::pdfPages(printer.outputFileName());
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    EXPECT_TRUE(page.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(page.contains(QStringLiteral("Empresa: DISTRIBUIDORA ESTRELA DO SUL LTDA")));
    EXPECT_TRUE(page.contains(QStringLiteral("Período: ") + window.sPeriodoContabil));
    EXPECT_TRUE(page.contains(QStringLiteral("Vorka - Sistemas Corporativos - RB")));
    EXPECT_TRUE(
        page.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+1\\s*$"), QRegularExpression::MultilineOption)));
    // Every word, in order, over several lines.
    qsizetype at = 0;
    for (const QString& word : words) {
        // Each search starts behind the previous word, so a word printed out of order or left out
        // gives -1 here.
        const qsizetype found = page.indexOf(word, at);
        ASSERT_GE(found, 0) << word.toStdString();
        at = found + word.size();
    }
    const qsizetype firstLine = page.indexOf(QStringLiteral("palavra01"));
    const qsizetype lastLine = page.indexOf(QStringLiteral("palavra60"));
    // Five line breaks or more between the first and the last word show that the text was wrapped
    // and not run past the edge of the column.
    EXPECT_GE(page.mid(firstLine, lastLine - firstLine).count(u'\n'), 5) << "wrapped over several lines";
    EXPECT_LT(page.indexOf(QStringLiteral("000901")), page.indexOf(QStringLiteral("000900")))
        << "printed in the grid's order";
}

TEST_F(InconsistencyWindow, ImprimeAsksThePrintDialogAndCancellingPrintsNothing) {
    TestDatabase::exec(conn, QStringLiteral("select pkg_inconsistencia_contabil.grava_inconsistencia()"));
    TF_ProcessarContabilizacaoInconsistencia window;
    // Opened with show() and not modally, so the print dialog is the window that ModalWatch gets
    // to see.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.B_Imprime->text(), QStringLiteral("&Imprime"));
    EXPECT_EQ(window.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
    QString title;
    ModalWatch watch([&](QWidget* modal) {
        title = modal->windowTitle();
        qobject_cast<QDialog*>(modal)->reject();
    });
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    // Cancelling is not an error. If it were reported as one, the error dialog would appear as a
    // second entry in the list.
    EXPECT_EQ(watch.seen.size(), 1) << "the print dialog, and no error after it";
    EXPECT_EQ(title, QStringLiteral("Relação Inconsistências Contabilização"));
    EXPECT_EQ(window.Relatorio.pagesPrinted(), 0);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(InconsistencyWindow, HeadingCompanyAndFooterCount) {
    // Company 0 stands for no company and gives the heading <Todas>. The count uses a dot between
    // thousands, so 1000 rows read 1.000. In the company's name the accented letters are expected
    // in small form among the capitals.
    const struct {
        const char* name;
        int company;
        int rows;
        QString empresa;
        QString total;
    } cases[] = {
        {"no company", 0, 0, QStringLiteral("<Todas>"), QStringLiteral("Total:0")},
        {"grouped count", 5, 1000, QStringLiteral("INDúSTRIA PARANá DE EMBALAGENS S.A."),
         QStringLiteral("Total:1.000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The session is shared by both cases, so the rows of the previous one are deleted first.
        // With %2 as 0 the series from 1 to 0 is empty and nothing is inserted. The rows belong to
        // company 5 in either case; only the current company changes.
        TestDatabase::exec(conn, QStringLiteral(
                                     "delete from vorka_fis.inconsistencia_contabilizacao;"
                                     "select pkg_vorka.set_empresa(%1);"
                                     "insert into vorka_fis.inconsistencia_contabilizacao"
                                     " (codigo_empresa, data, chave, especie, documento, descricao_erro)"
                                     " select 5, '2024-01-01', n, 'NFE', n::text, 'x' from generate_series(1, %2) n")
                                     .arg(c.company)
                                     .arg(c.rows));
        // A new window for each case, because the heading and the total are worked out when it is
        // made.
        TF_ProcessarContabilizacaoInconsistencia window;
        EXPECT_EQ(window.sEmpresaContabil, c.empresa);
        EXPECT_EQ(window.L_Total->text(), c.total);
    }
}

}  // namespace
