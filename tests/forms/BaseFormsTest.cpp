/*
 * Drives the application's base windows with simulated clicks, keys and right-clicks and checks
 * what they do: the guard against a second click, the printing right, Enter and Esc, popup menus
 * and the exact build of each window. The fixture connects a test database to the data module and
 * collects what the windows report as errors, so a test can tell a dropped click from a failed
 * one. Small subclasses stand in for descendant windows and expose handlers and counters. The
 * print form looks up its right when it is shown, so a test that needs the buttons enabled sets
 * the object name first, then shows and activates the window, then sends input.
 */
#include "forms/Controls.h"
#include "forms/FormParts.h"
#include "forms/TF_Erro.h"
#include "forms/TF_Global_Form5.h"
#include "forms/TF_Print_Form.h"
#include "platform/ui/Platform.h"
#include "platform/ui/SilentAbort.h"
#include "session/DataModuleLibrary.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <stdexcept>

using vorka::forms::TF_Global_Form5;
using vorka::forms::TF_Print_Form;
using vorka::forms::TF_Single_Form5;
using vorka::test::TestDatabase;

namespace {

// The demo data grants "print" on the report window, and on nothing else.
const QString kGrantedWindow = QStringLiteral("F_REstornoConsumoProprio");

// A report window as a descendant writes it: both buttons may run one handler of its own.
class ReportForm : public TF_Print_Form {
public:
    // Both handlers start as empty lambdas because calling an empty std::function throws; a test
    // that ignores a button may still click it.
    std::function<void(QObject*)> onVisualiza = [](QObject*) {};
    std::function<void(QObject*)> onImprime = [](QObject*) {};
    int sairClicks = 0;

    // The sender is passed on so that tests can check which object the form names as the origin of
    // the click. Neither override calls the base class, so no preview or print is started from
    // here.
    void B_VisualizaClick(QObject* sender) override { onVisualiza(sender); }
    void B_ImprimeClick(QObject* sender) override { onImprime(sender); }
    // Counts first, then runs the base handler, so the window still leaves as it normally would
    // and the tests can compare the count with its visibility.
    void B_SairClick(QObject* sender) override {
        ++sairClicks;
        TF_Print_Form::B_SairClick(sender);
    }
    // Publishes the base form's guard state, which a test reads both from inside a running handler
    // and after it has ended.
    bool guardHeld() const { return botaoClicado(); }
};

// The counterpart of ReportForm for the single form: it adds the leave counter and keeps the rest
// of the behaviour.
class SingleForm : public TF_Single_Form5 {
public:
    int sairClicks = 0;
    void B_SairClick(QObject* sender) override {
        ++sairClicks;
        TF_Single_Form5::B_SairClick(sender);
    }
};

class BaseForms : public ::testing::Test {
protected:
    // The module gets its connection before a test body builds a window, because showing a print
    // form looks up the user's right.
    void SetUp() override {
        module.Database1.adoptHandle(db.connect());
        // Errors that end a handler land in this list instead of being shown. The text is decoded
        // as UTF-8, so accented messages compare equal to the literals in the tests.
        vorka::ui::setErrorHandler([this](QObject* sender, const std::exception& error) {
            errors.push_back({sender, QString::fromUtf8(error.what())});
        });
    }
    // The installed handler captures this fixture, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override { vorka::ui::setErrorHandler({}); }

    // Key events and focus checks need an active window, so this waits for activation. ASSERT_TRUE
    // requires a void function and on failure returns from this helper alone; the calling test
    // carries on.
    static void showActive(QWidget* window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The sender is a plain pointer into a form, so it can be used only while that form exists.
    struct Reported {
        QObject* sender;
        QString text;
    };
    // Members are destroyed in reverse order of declaration: the module goes before the database
    // it is connected to.
    TestDatabase db;
    vorka::TDataModule_Library module;
    std::vector<Reported> errors;
};

// ---- The click guard of the print form.

TEST_F(BaseForms, ClickWhileAHandlerRunsIsDroppedWhicheverWayItArrives) {
    ReportForm form;
    form.setObjectName(kGrantedWindow);
    showActive(&form);
    // Shared by both handlers, so a nested run of either button shows up in the same count.
    int runs = 0;
    form.onVisualiza = [&](QObject* sender) {
        // If the guard let a nested click through, this return stops endless recursion, and the
        // count above one still fails the check further down.
        if (++runs > 1) return;  // a nested run must not nest again
        EXPECT_EQ(sender, form.B_Visualiza);
        EXPECT_TRUE(form.guardHeld());
        // A quick second click on either button, and the shortcuts, while this one is handled.
        QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
        // The zero timer fires only when events are processed, which happens below while this
        // handler is still on the stack. That covers a click that arrives through the event queue,
        // besides the direct one above.
        QTimer::singleShot(0, &form, [&] { QTest::mouseClick(form.B_Imprime, Qt::LeftButton); });
        // These are the shortcuts of the two menu entries, so the guard is tested on the menu's
        // path as well as on the buttons'.
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // The second pass picks up events that were queued during the first.
        QCoreApplication::processEvents();
    };
    form.onImprime = [&](QObject*) { ++runs; };

    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    // Five attempts were made: the outer click, a nested click on each button and two shortcuts.
    // Only the outer one may count.
    EXPECT_EQ(runs, 1) << "every click delivered while the first was handled is dropped";
    EXPECT_TRUE(errors.empty()) << "dropped without a message";
    EXPECT_FALSE(form.guardHeld());

    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(runs, 2) << "the next click after the handler ends runs";
}

TEST_F(BaseForms, GuardResetsOnEveryWayAHandlerEnds) {
    struct Case {
        const char* name;
        std::function<void()> end;
        // True when the error handler must receive the exception; a SilentAbort ends the handler
        // without a report.
        bool reported;
    };
    const Case cases[] = {
        {"normal end", [] {}, false},
        {"error", [] { throw std::runtime_error("ORA-00942: tabela não existe"); }, true},
        {"silent abort", [] { throw vorka::ui::SilentAbort(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        ReportForm form;
        form.setObjectName(kGrantedWindow);
        showActive(&form);
        int runs = 0;
        // The run is counted before the ending is played, so a handler that throws is counted too.
        form.onImprime = [&](QObject*) {
            ++runs;
            c.end();
        };
        QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
        EXPECT_FALSE(form.guardHeld());
        // An assertion rather than an expectation, because the entry at index 0 is read next. It
        // looks at the first click only: in the error case the second click adds another entry,
        // which the next round clears.
        ASSERT_EQ(errors.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            // The error is attributed to the clicked button, not to the form.
            EXPECT_EQ(errors[0].sender, form.B_Imprime);
            EXPECT_EQ(errors[0].text, QStringLiteral("ORA-00942: tabela não existe"));
        }
        QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
        // Two runs prove that the guard was really released: had it stayed held after the first
        // ending, the second click would have been dropped and the count would be 1.
        EXPECT_EQ(runs, 2) << "a second click runs again";
    }
}

TEST_F(BaseForms, FieldGivesUpTheFocusBeforeThePreviewRuns) {
    ReportForm form;
    form.setObjectName(kGrantedWindow);
    auto* field = new QLineEdit(&form);
    form.layout()->addWidget(field);
    showActive(&form);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("2025"));
    int committed = 0;
    // Connected after the typing, so the count covers just what the click causes. QLineEdit emits
    // this signal when it loses the focus, which is how a pending edit gets finished.
    QObject::connect(field, &QLineEdit::editingFinished, [&] { ++committed; });
    bool ran = false;
    form.onVisualiza = [&](QObject*) {
        ran = true;
        EXPECT_EQ(committed, 1) << "the field's edit is finished before the handler";
        // The focus is cleared, not handed to another widget. The toolbar buttons take no focus
        // themselves, so a click alone would leave it in the field and the edit would stay open.
        EXPECT_EQ(form.focusWidget(), nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("2025"));
    };
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    // The checks above sit inside the handler; without this one the test would pass even if the
    // handler were not called.
    EXPECT_TRUE(ran);
}

TEST_F(BaseForms, ShortcutsAndAcceleratorsClickTheButtons) {
    ReportForm form;
    form.setObjectName(kGrantedWindow);
    showActive(&form);
    // Keeps the order as well as the origin: a shortcut must arrive with the button as sender,
    // exactly as a mouse click does.
    std::vector<QObject*> senders;
    form.onVisualiza = [&](QObject* sender) { senders.push_back(sender); };
    form.onImprime = [&](QObject* sender) { senders.push_back(sender); };

    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(senders, (std::vector<QObject*>{form.B_Visualiza, form.B_Imprime}));
    // Alt + the letter after "&" clicks the button (the click comes a moment later).
    QTest::keyClick(&form, Qt::Key_I, Qt::AltModifier);
    // Waiting for the third entry before sending the next key keeps the order of the delayed
    // clicks fixed for the comparison below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return senders.size() == 3; }));
    QTest::keyClick(&form, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return senders.size() == 4; }));
    EXPECT_EQ(senders, (std::vector<QObject*>{form.B_Visualiza, form.B_Imprime, form.B_Imprime, form.B_Visualiza}));
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
    // The leave button's accelerator is also delayed, so the hidden window is waited for and not
    // checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
}

TEST_F(BaseForms, PreviewAndPrintFollowTheUsersRightOnTheWindow) {
    struct Case {
        QString window;
        bool granted;
    };
    for (const Case& c : {Case{kGrantedWindow, true}, Case{QStringLiteral("F_Print_Form"), false}}) {
        SCOPED_TRACE(c.window.toStdString());
        ReportForm form;
        // The object name is the key under which the right is looked up, so it has to be in place
        // before the window is shown.
        form.setObjectName(c.window);
        int runs = 0;
        form.onVisualiza = [&](QObject*) { ++runs; };
        form.onImprime = [&](QObject*) { ++runs; };
        showActive(&form);
        EXPECT_EQ(form.B_Visualiza->isEnabled(), c.granted);
        EXPECT_EQ(form.B_Imprime->isEnabled(), c.granted);
        // Leaving does not depend on the right to print.
        EXPECT_TRUE(form.B_Sair->isEnabled());
        // A greyed button says why, in its hint and its status text.
        const struct {
            QToolButton* button;
            const char* hint;
        } buttons[] = {{form.B_Visualiza, "Exibe o relatório no vídeo"}, {form.B_Imprime, "Imprime o relatório"}};
        for (const auto& b : buttons) {
            const QString said = c.granted ? QString::fromUtf8(b.hint)
                                           : QStringLiteral("Sem permissão de impressão nesta janela.");
            EXPECT_EQ(b.button->toolTip(), said);
            EXPECT_EQ(b.button->statusTip(), said);
        }
        QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
        QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
        QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
        // With the right, Ctrl+L, Ctrl+P and the mouse click give 3 runs; without it the same
        // three inputs give 0.
        EXPECT_EQ(runs, c.granted ? 3 : 0) << "a disabled button is not clicked by its shortcut either";
    }
    // The right is asked at every show: taken away, the buttons go grey the next time.
    ReportForm form;
    form.setObjectName(kGrantedWindow);
    showActive(&form);
    EXPECT_TRUE(form.B_Visualiza->isEnabled());
    // Hidden first because showing a window that is already visible would not be a new show, and
    // the right would not be looked up again.
    form.hide();
    db.exec(QStringLiteral("delete from vorka.permissao_janela"));
    showActive(&form);
    EXPECT_FALSE(form.B_Visualiza->isEnabled());
    EXPECT_FALSE(form.B_Imprime->isEnabled());
    EXPECT_EQ(form.B_Imprime->toolTip(), QStringLiteral("Sem permissão de impressão nesta janela."));
    // Given back, the button says what it does again.
    form.hide();
    // The server fills in session_user with the role of this connection, so the restored row
    // belongs to the user the tests run as.
    db.exec(QStringLiteral("insert into vorka.permissao_janela (usuario, janela, direito) "
                           "values (session_user, 'F_REstornoConsumoProprio', 'print')"));
    showActive(&form);
    EXPECT_TRUE(form.B_Imprime->isEnabled());
    EXPECT_EQ(form.B_Imprime->toolTip(), QStringLiteral("Imprime o relatório"));
    EXPECT_EQ(form.B_Imprime->statusTip(), QStringLiteral("Imprime o relatório"));
}

// ---- Keyboard: Enter and Esc.

// A window with a line edit, a multi-line box, a 2x3 grid and a last line edit, in tab order.
struct Fields {
    // The form owns these widgets as their Qt parent; the pointers are valid as long as it lives.
    QLineEdit* first;
    QPlainTextEdit* memo;
    QTableView* grid;
    QLineEdit* last;
};

// Appends the widgets to the form's existing layout, so the form must already have one. Enter and
// Tab are then tested against the tab order set here.
Fields addFields(QWidget* form) {
    Fields f{new QLineEdit(form), new QPlainTextEdit(form), new QTableView(form), new QLineEdit(form)};
    // setModel does not take ownership, so the model is given the grid as its parent and is
    // deleted with it.
    auto* model = new QStandardItemModel(2, 3, f.grid);
    f.grid->setModel(model);
    for (QWidget* w : std::initializer_list<QWidget*>{f.first, f.memo, f.grid, f.last}) form->layout()->addWidget(w);
    // Each call places one widget directly after another, so the three calls together chain first,
    // memo, grid and last.
    QWidget::setTabOrder(f.first, f.memo);
    QWidget::setTabOrder(f.memo, f.grid);
    QWidget::setTabOrder(f.grid, f.last);
    return f;
}

TEST_F(BaseForms, EnterMovesOnAsEachWindowKindSays) {
    enum Kind { Single, Print };
    enum Start { First, Memo, GridMiddle, GridLast };
    struct Case {
        const char* name;
        Kind kind;
        Start start;
        // Where the focus must be after one press of Enter, starting from the widget that the
        // start value selects.
        const char* focusAfter;  // objectName given below
        int columnAfter;         // -1: not looked at
        bool memoGetsNewLine;
    };
    const Case cases[] = {
        {"single: line edit moves on", Single, First, "memo", -1, false},
        {"single: multi-line box takes a new line", Single, Memo, "memo", -1, true},
        {"single: grid goes to the next column", Single, GridMiddle, "grid", 2, false},
        {"single: grid wraps from the last column", Single, GridLast, "grid", 0, false},
        {"print: line edit moves on", Print, First, "memo", -1, false},
        {"print: multi-line box moves on too", Print, Memo, "grid", -1, false},
        {"print: grid goes to the next column", Print, GridMiddle, "grid", 2, false},
        {"print: grid wraps from the last column", Print, GridLast, "grid", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> form;
        if (c.kind == Single) {
            form = std::make_unique<TF_Single_Form5>();
        } else {
            form = std::make_unique<TF_Print_Form>();
        }
        const Fields f = addFields(form.get());
        f.first->setObjectName("first");
        f.memo->setObjectName("memo");
        f.grid->setObjectName("grid");
        f.last->setObjectName("last");
        showActive(form.get());
        QWidget* start = f.first;
        if (c.start == Memo) start = f.memo;
        if (c.start == GridMiddle || c.start == GridLast) {
            start = f.grid;
            // The grid starts in row 1 at column 1 or 2. From column 1 Enter goes to 2; from 2,
            // the last of three, it returns to column 0 of the same row.
            f.grid->setCurrentIndex(f.grid->model()->index(1, c.start == GridMiddle ? 1 : 2));
        }
        start->setFocus();
        // Checked before the key is sent, since a wrong starting point would make the result of
        // Enter meaningless.
        ASSERT_EQ(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focusAfter));
        if (c.columnAfter >= 0) {
            EXPECT_EQ(f.grid->currentIndex().column(), c.columnAfter);
            EXPECT_EQ(f.grid->currentIndex().row(), 1) << "the row stays";
        }
        // The box starts empty, so a single newline shows that it took the key itself; empty text
        // shows that the form used the key to move on.
        EXPECT_EQ(f.memo->toPlainText(), c.memoGetsNewLine ? QStringLiteral("\n") : QString());
        // QDialog by itself answers Enter by clicking a default button if there is one, which
        // could close the window.
        EXPECT_TRUE(form->isVisible()) << "Enter never closes the window";
    }
}

TEST_F(BaseForms, OtherKeysReachTheFieldUntouched) {
    TF_Single_Form5 form;
    const Fields f = addFields(&form);
    showActive(&form);
    f.first->setFocus();
    // The form filters keys for Enter and Esc; letters and Tab must keep their usual effect.
    QTest::keyClicks(f.first, QStringLiteral("ab"));
    QTest::keyClick(f.first, Qt::Key_Tab);
    EXPECT_EQ(f.first->text(), QStringLiteral("ab"));
    EXPECT_EQ(QApplication::focusWidget(), f.memo);
}

TEST_F(BaseForms, EscAndSairLeaveThroughTheLeaveButton) {
    struct Case {
        const char* name;
        bool print;
        bool esc;  // otherwise a click on B_Sair
    };
    for (const Case& c : {Case{"single, Esc", false, true}, Case{"single, B_Sair", false, false},
                          Case{"print, Esc", true, true}, Case{"print, B_Sair", true, false}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> form;
        // Points into the form held by the smart pointer above, so it is read only while that form
        // is alive.
        int* sairClicks = nullptr;
        QToolButton* sair = nullptr;
        if (c.print) {
            // The concrete type is needed to reach the counter and the button, because the QDialog
            // pointer knows neither. Ownership passes to the smart pointer right after.
            auto* print = new ReportForm;
            print->setObjectName(kGrantedWindow);
            sairClicks = &print->sairClicks;
            sair = print->B_Sair;
            form.reset(print);
        } else {
            auto* single = new SingleForm;
            sairClicks = &single->sairClicks;
            sair = single->B_Sair;
            form.reset(single);
        }
        const Fields f = addFields(form.get());
        showActive(form.get());
        // Esc is pressed from inside a field, so the test also shows that the field does not
        // swallow it.
        f.first->setFocus();
        if (c.esc) {
            QTest::keyClick(f.first, Qt::Key_Escape);
        } else {
            QTest::mouseClick(sair, Qt::LeftButton);
        }
        EXPECT_FALSE(form->isVisible());
        // Exactly one: a count of 0 would mean that the dialog closed past the leave handler, as
        // QDialog's own Esc does, and 2 that the handler ran twice.
        EXPECT_EQ(*sairClicks, 1) << "Esc goes through the leave button";
    }
}

// QDialog closes on Esc by default and the other two window kinds move the focus on Enter; this
// one must do neither.
TEST_F(BaseForms, TheRootWindowHasNoKeysOfItsOwn) {
    TF_Global_Form5 form;
    auto* field = new QLineEdit(&form);
    form.layout()->addWidget(field);
    showActive(&form);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// A key typed in a window, delivered where the window system delivers it: an open list holds the
// keyboard; otherwise the window gets it. It goes through Qt's whole road (shortcut override,
// shortcuts, the key press), as a typed one does.
void typeKey(QWidget* window, Qt::Key key) {
    // While a list is open it is the active popup and takes the key, so it is looked up afresh at
    // each call.
    QWidget* popup = QApplication::activePopupWidget();
    // The key goes to the native window, which exists once the widget has been shown; callers
    // therefore show the window first.
    QTest::keyClick(popup ? popup->windowHandle() : window->windowHandle(), key);
    QApplication::processEvents();
}

// Esc on an open drop-down list closes the list only; with the list closed, Esc leaves the window.
TEST_F(BaseForms, EscOnAnOpenListClosesTheListNotTheWindow) {
    for (const bool print : {true, false}) {
        SCOPED_TRACE(print ? "print form" : "single form");
        std::unique_ptr<QDialog> form;
        int* sairClicks = nullptr;
        if (print) {
            auto* report = new ReportForm;
            sairClicks = &report->sairClicks;
            form.reset(report);
        } else {
            auto* single = new SingleForm;
            sairClicks = &single->sairClicks;
            form.reset(single);
        }
        auto* list = new vorka::forms::TDBLookupComboBox(form.get());
        list->addItems({QStringLiteral("<Todos>"), QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO")});
        form->layout()->addWidget(list);
        showActive(form.get());
        list->setFocus();
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        // Remembered now, because the application stops reporting the popup as active once it
        // closes, and its visibility is checked after that.
        QWidget* popup = QApplication::activePopupWidget();

        typeKey(form.get(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); })) << "the list is closed";
        EXPECT_TRUE(form->isVisible()) << "the window stays";
        // The Esc that closed the list must not reach the leave button as well.
        EXPECT_EQ(*sairClicks, 0);

        // The offscreen platform keeps the closed list's window as the focus window; a window
        // system gives the focus back to the window, as here.
        form->activateWindow();
        // The next Esc is sent only when the window has the focus again; otherwise it could still
        // go to the closed list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == form->windowHandle(); }));
        typeKey(form.get(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isVisible(); })) << "now Esc leaves the window";
        EXPECT_EQ(*sairClicks, 1);
    }
}

// A right-click opens the window's popup menu where the pointer is: at the global position the
// window system gives with the click, whatever the window's own idea of its place.
TEST_F(BaseForms, PopupMenusOpenAtThePointer) {
    TF_Single_Form5 single;
    TF_Print_Form print;
    vorka::forms::TF_Erro erro;
    const struct {
        const char* name;
        QWidget* window;
        // The widget that receives the event. For the error dialog it is the memo's viewport,
        // since a scroll area gets its mouse input there and not on the dialog.
        QWidget* clicked;
        QMenu* menu;
    } cases[] = {{"single form", &single, &single, single.PopupMenu3},
                 {"print form", &print, &print, print.PopupMenu1},
                 {"error dialog", &erro, erro.Memo1->viewport(), erro.PopupMenu1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showActive(c.window);
        // The window is moved so that the two positions in the event disagree: the local point
        // (10, 10) maps to somewhere near (210, 160), while the pointer is at (333, 222). A menu
        // placed from the local point would fail the check.
        c.window->move(200, 150);
        const QPoint pointer(333, 222);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), pointer);
        QApplication::sendEvent(c.clicked, &click);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.menu->isVisible(); }));
        EXPECT_EQ(c.menu->pos(), pointer);
        // Menu and window are put away so that the next window can become active without an open
        // popup in the way.
        c.menu->close();
        c.window->hide();
    }
}

TEST_F(BaseForms, PrinterSetUpShowsThePrintDialogWithPageRanges) {
    TF_Print_Form form;
    EXPECT_TRUE(form.PrintDialog1->testOption(QAbstractPrintDialog::PrintPageRange));
    bool shown = false;
    // Set up before the call below, which blocks while the dialog is open. The timer then fires
    // inside the dialog's own event loop, notes that it is the active modal window and rejects it,
    // which lets the call return.
    QTimer::singleShot(0, &form, [&] {
        shown = QApplication::activeModalWidget() == form.PrintDialog1;
        form.PrintDialog1->reject();
    });
    form.B_ConfiguraClick(&form);
    EXPECT_TRUE(shown);
}

// ---- What each window is made of.

QStringList toolBarOrder(QToolBar* bar) {
    QStringList names;
    for (QAction* action : bar->actions()) {
        QWidget* w = bar->widgetForAction(action);
        // A widget put on the bar carries its own name. Qt also creates a widget for a separator,
        // but without the name given to the action, so there the action's name is taken.
        names << (w && !action->isSeparator() ? w->objectName() : action->objectName());
    }
    return names;
}

struct ButtonDefinition {
    const char* name;
    // The "&" marks the letter that clicks the button together with Alt.
    const char* caption;
    const char* hint;
    int width;
};

struct MenuEntry {
    const char* name;
    // An empty caption stands for a separator, which is how the check at the end of the test reads
    // it.
    const char* caption;
    QKeySequence shortcut;
};

TEST_F(BaseForms, EachWindowIsBuiltAsDefined) {
    struct Case {
        const char* window;
        // A factory, so that each window is built inside the loop and only one exists at a time;
        // the caller owns the result.
        std::function<QDialog*()> make;
        const char* caption;
        bool fixedBorder;
        bool maximise;
        QColor fontColour;
        QStringList toolBar;
        std::vector<ButtonDefinition> buttons;
        // Null when the window must have no popup menu.
        const char* menu;
        std::vector<MenuEntry> entries;
    };
    // Taken from the running application's palette: the print form keeps the default text colour,
    // while the other two set white or black.
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    const Case cases[] = {
        {"F_Global_Form5",
         [] { return new TF_Global_Form5; },
         "<Inserir um Título>",
         true,
         true,
         Qt::white,
         {"Panel_Separator_1"},
         {},
         nullptr,
         {}},
        {"F_Single_Form5",
         [] { return new TF_Single_Form5; },
         "<Inserir um Título>",
         false,
         false,
         Qt::black,
         {"B_Sair", "Panel_Separator_1"},
         {{"B_Sair", "&Sair", "Fechar a tela", 70}},
         "PopupMenu3",
         {{"Sair1", "&Sair", QKeySequence(Qt::Key_Escape)}}},
        {"F_Print_Form",
         [] { return new TF_Print_Form; },
         "Relatorio",
         true,
         false,
         windowText,
         {"B_Visualiza", "B_Imprime", "ToolButton7", "B_Sair"},
         {{"B_Visualiza", "&Visualiza", "Exibe o relatório no vídeo", 80},
          {"B_Imprime", "&Imprime", "Imprime o relatório", 80},
          {"B_Sair", "&Sair", "Fecha a tela", 80}},
         "PopupMenu1",
         {{"Visualiza1", "&Visualiza", QKeySequence(Qt::CTRL | Qt::Key_L)},
          {"Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P)},
          {"N1", "", QKeySequence()},
          {"Sair1", "&Sair", QKeySequence(Qt::Key_Escape)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QDialog> form(c.make());
        showActive(form.get());
        EXPECT_EQ(form->objectName(), QString::fromUtf8(c.window));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(form->minimumSize() == form->maximumSize(), c.fixedBorder) << "fixed single border";
        // The tolerance of two pixels leaves room for rounding when a width or height cannot be
        // halved evenly.
        const QPoint offCentre = form->frameGeometry().center() - form->screen()->availableGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 2) << "centred on the screen";
        EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), c.maximise);
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowSystemMenuHint));
        EXPECT_EQ(form->font().family(), QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(form->font().pointSize(), 8);
        EXPECT_EQ(form->palette().color(QPalette::WindowText), c.fontColour);
        EXPECT_EQ(form->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button))
            << "the button face";

        auto* panel = form->findChild<QWidget*>("Panel_ToolBar");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->geometry(), QRect(0, 0, form->width(), 37)) << "docked at the top";
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(panel->findChild<QWidget*>("Panel_TopToolBar")->geometry(), QRect(0, 0, form->width(), 5));
        auto* bar = panel->findChild<QToolBar*>("ToolBar1");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->geometry(), QRect(0, 5, form->width(), 30));
        // The parts overlap by one pixel: the bar covers rows 5 to 34 and the bevel rows 34 to 36,
        // which fills the panel's height of 37.
        EXPECT_EQ(panel->findChild<QWidget*>("Bevel_Panel")->geometry(), QRect(0, 34, form->width(), 3));
        EXPECT_EQ(toolBarOrder(bar), c.toolBar);
        // The print form has no such separator; the lookup then gives null and the width is not
        // checked.
        if (auto* separator = bar->findChild<QWidget*>("Panel_Separator_1")) {
            EXPECT_EQ(separator->width(), 1);
        }

        for (const ButtonDefinition& b : c.buttons) {
            SCOPED_TRACE(b.name);
            auto* button = bar->findChild<QToolButton*>(b.name);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), QString::fromUtf8(b.caption));
            // A button greyed for lack of the right says why instead (the demo user has none here).
            EXPECT_EQ(button->toolTip(),
                      button->isEnabled() ? QString::fromUtf8(b.hint) : TF_Print_Form::kSemPermissaoDeImpressao);
            EXPECT_EQ(button->size(), QSize(b.width, 26));
            EXPECT_TRUE(button->autoRaise()) << "flat";
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly);
            EXPECT_TRUE(button->icon().isNull());
            EXPECT_TRUE(button->font().bold());
            EXPECT_EQ(button->font().pointSize(), 8);
            // The Active group is named explicitly because the print form's greyed buttons would
            // otherwise answer with their disabled colour.
            EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 128));
            // Since a click leaves the focus where it is, the print form has to clear it itself to
            // finish a field's edit.
            EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        }

        auto* menu = c.menu ? form->findChild<QMenu*>(c.menu) : nullptr;
        // Both sides must agree: a menu that is expected has to exist.
        EXPECT_EQ(menu != nullptr, c.menu != nullptr);
        if (menu) {
            const QList<QAction*> actions = menu->actions();
            // The sizes must match before the loop indexes both lists with the same counter.
            ASSERT_EQ(actions.size(), static_cast<qsizetype>(c.entries.size()));
            for (size_t i = 0; i < c.entries.size(); ++i) {
                SCOPED_TRACE(c.entries[i].name);
                EXPECT_EQ(actions[i]->objectName(), QString::fromUtf8(c.entries[i].name));
                EXPECT_EQ(actions[i]->text(), QString::fromUtf8(c.entries[i].caption));
                EXPECT_EQ(actions[i]->shortcut(), c.entries[i].shortcut);
                EXPECT_EQ(actions[i]->isSeparator(), QString::fromUtf8(c.entries[i].caption).isEmpty());
            }
        }
    }
}

}  // namespace
