// The window platform with real widgets: the owner objects, the guard of event handlers, message
// boxes and the hourglass cursor.
#include "platform/ui/Platform.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/SilentAbort.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <future>
#include <stdexcept>

namespace {

using namespace vorka::ui;

// What a modal message box looked like when it came up.
struct SeenBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    // Counts custom buttons too, which the standardButtons() check behind onlyOk leaves out: one
    // OK plus one custom button would pass onlyOk but give 2 here.
    qsizetype buttons;
    bool onlyOk;
    bool ownedByOwnerWindow;
    bool hourglassShown;
    QString shownText;  // what the box's label displays
    // Failure messages dereference this after the box has closed, so the owning window must
    // outlive the use of the record.
    QWidget* owner;
    // Taken with the window frame, so that its centre can be compared with the centre of an
    // owner's frameGeometry().
    QRect geometry;
};

// The label's text as the user reads it (markup rendered away when the label takes it as rich text).
QString displayedText(const QMessageBox* box) {
    // A message box can hold other labels, such as the one for its icon; the message's own label
    // is recognised by carrying exactly the box's text.
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text() != box->text()) continue;
        // Only a label set to plain text is taken as it stands. Any other format, automatic
        // detection included, goes through the HTML reader, so "<b>negativo</b>" comes back as
        // "negativo" and a comparison with the written text fails.
        if (label->textFormat() == Qt::PlainText) return label->text();
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText();
    }
    // No label carries the text; the empty result then fails a comparison with a non-empty
    // message.
    return {};
}

// Runs code that may open modal message boxes; each one is recorded and closed with its OK button.
// The timer fires only inside a box's own event loop, so no record means no box was shown.
std::vector<SeenBox> boxesShownBy(const std::function<void()>& code) {
    std::vector<SeenBox> seen;
    QTimer timer;
    // The timer repeats, so a second box opened by the same code is also recorded and closed, in
    // order of appearance.
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&seen] {
        // A modal widget of another kind is neither recorded nor closed, so code that opens one
        // and waits for it would hang the test.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // The values are copied before the click below, which ends the box's event loop and lets
        // the code under test destroy the box. They are matched to SeenBox by position, so the
        // order must follow its fields.
        seen.push_back({box->icon(), box->windowTitle(), box->text(), box->buttons().size(),
                        box->standardButtons() == QMessageBox::Ok, box->parentWidget() == ownerWindow(),
                        cursor && cursor->shape() == Qt::WaitCursor, displayedText(box), box->parentWidget(),
                        box->frameGeometry()});
        // A box without an OK button must be ended too, or code() would never return.
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
        else box->reject();
    });
    timer.start();
    // Blocks inside a modal box until the timer closes it. An exception that leaves code() passes
    // through here and the records are lost.
    code();
    timer.stop();
    return seen;
}

struct HandlerCall {
    QObject* sender;
    QString message;
};

class GuardTest : public ::testing::Test {
protected:
    // The installed handler captures this fixture and is kept outside it, so it has to be removed
    // before the fixture is destroyed; a later error would otherwise be written into a dead
    // vector.
    void TearDown() override { setErrorHandler({}); }

    // Installs a handler that records what it receives, then does `then` (e.g. throw).
    void installRecordingHandler(std::function<void()> then = {}) {
        setErrorHandler([this, then](QObject* from, const std::exception& error) {
            // Recorded before `then` runs, so a handler that throws still counts as called.
            calls.push_back({from, QString::fromUtf8(error.what())});
            // Calling an empty function would throw std::bad_function_call, which the guard would
            // see as a failing handler.
            if (then) then();
        });
    }

    std::vector<HandlerCall> calls;
    QObject sender;
};

enum class Thrown { Nothing, Error, Silent, NonStandard };
enum class Handler { None, Recording, Throwing, Aborting };

struct GuardCase {
    const char* name;
    Thrown thrown;
    Handler handler;
    // Includes a call that ends in a throw, since the recording comes first.
    size_t handlerCalls;
    const char* boxText;  // the error box expected, or null for none
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name instead of
// its raw bytes.
void PrintTo(const GuardCase& c, std::ostream* out) { *out << c.name; }

class GuardCases : public GuardTest, public ::testing::WithParamInterface<GuardCase> {};

// Each row pairs an exception with a handler, runs both through runGuarded() and checks three
// outcomes: control returns to the caller, the handler gets the sender and message the expected
// number of times, and a box appears or not.
TEST_P(GuardCases, RoutesWhatTheActionThrows) {
    const GuardCase& c = GetParam();
    switch (c.handler) {
    case Handler::None: break;
    case Handler::Recording: installRecordingHandler(); break;
    // Its text differs from the action's, so the row's expected box text proves that the action's
    // error is shown and not the handler's.
    case Handler::Throwing: installRecordingHandler([] { throw std::runtime_error("o tratador falhou"); }); break;
    // A silent abort thrown by the handler itself also ends the matter: one call recorded, no box.
    case Handler::Aborting: installRecordingHandler([] { throw SilentAbort(); }); break;
    }
    bool ranToTheEnd = false;
    const auto boxes = boxesShownBy([&] {
        runGuarded(&sender, [&c] {
            switch (c.thrown) {
            case Thrown::Nothing: return;
            case Thrown::Error: throw std::runtime_error("Não há dados para o período.");
            case Thrown::Silent: throw SilentAbort();
            // An int is no std::exception, so there is nothing to hand to the handler: the row
            // expects no call even though one is installed, and a generic box instead.
            case Thrown::NonStandard: throw 42;
            }
        });
        ranToTheEnd = true;
    });
    EXPECT_TRUE(ranToTheEnd);
    ASSERT_EQ(calls.size(), c.handlerCalls);
    for (const HandlerCall& call : calls) {
        EXPECT_EQ(call.sender, &sender);
        EXPECT_EQ(call.message, QStringLiteral("Não há dados para o período."));
    }
    if (!c.boxText) {
        EXPECT_TRUE(boxes.empty());
        return;
    }
    // Asserted rather than expected, because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.boxText));
    EXPECT_TRUE(boxes[0].onlyOk);
}

// The last argument turns each row's name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Guard, GuardCases,
    ::testing::Values(
        GuardCase{"NormalEnd", Thrown::Nothing, Handler::Recording, 0, nullptr},
        GuardCase{"ErrorGoesToTheHandler", Thrown::Error, Handler::Recording, 1, nullptr},
        GuardCase{"SilentAbortWithHandler", Thrown::Silent, Handler::Recording, 0, nullptr},
        GuardCase{"SilentAbortWithoutHandler", Thrown::Silent, Handler::None, 0, nullptr},
        GuardCase{"ErrorWithoutHandlerShowsABox", Thrown::Error, Handler::None, 0, "Não há dados para o período."},
        GuardCase{"HandlerThatThrowsFallsBackToABox", Thrown::Error, Handler::Throwing, 1,
                  "Não há dados para o período."},
        GuardCase{"HandlerThatAbortsSilently", Thrown::Error, Handler::Aborting, 1, nullptr},
        GuardCase{"NonStandardErrorShowsABox", Thrown::NonStandard, Handler::Recording, 0, "Erro desconhecido."}),
    [](const ::testing::TestParamInfo<GuardCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(GuardTest, ErrorBoxComesUpAfterTheHourglassIsGone) {
    const auto boxes = boxesShownBy([] {
        runGuarded(nullptr, [] {
            // Destroyed while the exception unwinds towards the guard, so the pointer is already
            // restored when the box opens.
            HourglassCursor busy;
            throw std::runtime_error("falhou");
        });
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].hourglassShown);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(GuardTest, ErrorWithEmptyMessageStillSaysSomething) {
    struct Empty : std::exception {
        // An empty message would give a blank box; the test asks for some text without fixing
        // which.
        const char* what() const noexcept override { return ""; }
    };
    const auto boxes = boxesShownBy([] { runGuarded(nullptr, [] { throw Empty(); }); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].text.isEmpty());
}

TEST_F(GuardTest, ThePlainBoxShowsNoPasswordThatTheMessageCarries) {
    const auto boxes = boxesShownBy([] {
        // The quoted value contains a space, so masking has to run to the closing quote; stopping
        // at the space would leave the second word on view. The neighbouring host and dbname
        // values must survive.
        runGuarded(nullptr,
                   [] { throw std::runtime_error("could not connect: host=erp password='s3 gredo' dbname=vorka"); });
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("could not connect: host=erp password=**** dbname=vorka"));
}

// A guarded slot under Qt's own event delivery: the error stops at the guard, not in the event loop.
TEST_F(GuardTest, GuardedSlotKeepsTheEventLoopRunning) {
    installRecordingHandler();
    // With a delay of 0 the slot waits for the event loop, so it runs inside processEvents() below
    // and not here.
    QTimer::singleShot(0, &sender, [this] {
        runGuarded(&sender, [] { throw std::runtime_error("Não há dados para o período."); });
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sender, &sender);
}

struct BoxCase {
    const char* name;
    void (*show)(const QString&);
    QMessageBox::Icon icon;
    const char* title;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, HaveOneOkButtonTheirIconAndTheOwnerWindow) {
    const BoxCase& c = GetParam();
    // A server message with markup-like text must read exactly as written.
    const QString text = QStringLiteral("Atenção: valor <b>negativo</b> & sem movimentação em março.");
    const auto boxes = boxesShownBy([&] { c.show(text); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, c.icon);
    EXPECT_EQ(boxes[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(boxes[0].text, text);
    // Text alone would not reveal markup being interpreted: a label taking it as rich text would
    // display "negativo" without its tags, although box->text() still returns them.
    EXPECT_EQ(boxes[0].shownText, text);
    EXPECT_EQ(boxes[0].buttons, 1);
    EXPECT_TRUE(boxes[0].onlyOk);
    // With no other window in use, the parent falls back to the hidden owner window.
    EXPECT_TRUE(boxes[0].ownedByOwnerWindow);
}

INSTANTIATE_TEST_SUITE_P(
    Platform, MessageBoxes,
    ::testing::Values(BoxCase{"Information", showInformation, QMessageBox::Information, "Informação"},
                      BoxCase{"Warning", showWarning, QMessageBox::Warning, "Aviso"},
                      BoxCase{"Error", showError, QMessageBox::Critical, "Erro"}),
    [](const ::testing::TestParamInfo<BoxCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Each box opens over the window the person is using: the library's (its modal one first), else
// the host's, else in the middle of the screen; it is owned by that window, so it stays above it.
TEST(MessageBoxPlace, IsCentredOverTheWindowInUse) {
    enum class Open { None, Host, Library, LibraryModalOverAnother };
    struct Case {
        const char* name;
        Open open;
    };
    for (const Case& c :
         {Case{"none", Open::None}, Case{"the host's", Open::Host}, Case{"the library's", Open::Library},
          Case{"the library's modal one", Open::LibraryModalOverAnother}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> host;
        std::unique_ptr<QWidget> under;
        // Declared after `under`, so it is destroyed first: the modal window detaches from its
        // parent before the parent goes, and is not deleted twice.
        std::unique_ptr<QWidget> inUse;
        const auto window = [](QWidget* parent, const QRect& where) {
            auto* w = new QWidget(parent, Qt::Window);
            w->setGeometry(where);
            w->show();
            w->activateWindow();
            // The box is placed by the window in use, so the window must really be active before
            // one is opened. EXPECT is used because ASSERT cannot appear in a lambda that returns
            // a value.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            return w;
        };
        if (c.open == Open::Host) inUse.reset(window(nullptr, QRect(420, 300, 300, 200)));
        if (c.open == Open::Library) {
            host.reset(window(nullptr, QRect(20, 20, 200, 150)));  // the host's own window is behind
            // A child of the owner window counts as the library's; its centre is far from that of
            // the host's window, so choosing the wrong one shows in the distance check.
            inUse.reset(window(ownerWindow(), QRect(380, 260, 400, 250)));
        }
        if (c.open == Open::LibraryModalOverAnother) {
            under.reset(window(ownerWindow(), QRect(20, 20, 500, 400)));
            auto* modal = new QWidget(under.get(), Qt::Dialog);
            // Set before show(), since a change of modality has no effect on a window already
            // visible.
            modal->setWindowModality(Qt::ApplicationModal);
            inUse.reset(modal);
            modal->setGeometry(QRect(450, 320, 300, 200));
            modal->show();
            modal->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        }
        const auto boxes = boxesShownBy([] { showInformation(QStringLiteral("Atenção! Não há dados.")); });
        ASSERT_EQ(boxes.size(), 1u);
        const QPoint expected = inUse ? inUse->frameGeometry().center()
                                      : QGuiApplication::primaryScreen()->availableGeometry().center();
        // Allows for rounding: the horizontal and vertical offsets added together may reach 4
        // pixels, so 2 and 2 pass while 3 and 2 fail.
        EXPECT_LE((boxes[0].geometry.center() - expected).manhattanLength(), 4)
            << boxes[0].geometry.center().x() << "," << boxes[0].geometry.center().y() << " against " << expected.x()
            << "," << expected.y();
        // With no window open the box sits in the middle of the screen but still belongs to the
        // hidden owner window.
        EXPECT_EQ(boxes[0].owner, inUse ? inUse.get() : ownerWindow())
            << (boxes[0].owner ? boxes[0].owner->metaObject()->className() : "none") << " "
            << (boxes[0].owner ? boxes[0].owner->objectName().toStdString() : "");
    }
}

// A box shown while the hourglass is up shows the normal pointer; the hourglass comes back after it.
TEST(MessageBoxPlace, ShowsTheNormalPointerInsideABusyAction) {
    HourglassCursor busy;
    const auto boxes = boxesShownBy([] { showWarning(QStringLiteral("Erro no filtro!")); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].hourglassShown);
    // Read after the box has closed, whereas hourglassShown was read while it was up; `busy` is
    // still alive, so its cursor must be back.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->shape(), Qt::WaitCursor);
}

// ---- Qt's own texts in the library's language.

QString cancelText() {
    // A new button box is built at each call, so the text reflects the translators installed at
    // that moment.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

QString yesText() {
    QDialogButtonBox buttons(QDialogButtonBox::Yes);
    return buttons.button(QDialogButtonBox::Yes)->text();
}

TEST(QtTranslations, ThePlatformsTextsReadPortugueseUntilReleased) {
    // Asserted first because a translation left installed by another test would make the later
    // comparisons meaningless.
    ASSERT_EQ(cancelText(), QStringLiteral("Cancel"));
    useQtTranslations(QStringLiteral("pt_BR"));
    EXPECT_TRUE(qtTranslationsInstalled());
    EXPECT_EQ(cancelText(), QStringLiteral("Cancelar"));
    EXPECT_EQ(yesText(), QStringLiteral("&Sim"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Salvar"));
    // Another language replaces it; English (none) and release give Qt's texts as written.
    useQtTranslations(QStringLiteral("es"));
    EXPECT_EQ(yesText(), QStringLiteral("&Sí"));
    useQtTranslations(QString());
    EXPECT_FALSE(qtTranslationsInstalled());
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    // Installed again so that the release below has something to remove.
    useQtTranslations(QStringLiteral("pt_BR"));
    releaseQtTranslations();
    EXPECT_FALSE(qtTranslationsInstalled());
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
}

// A host that translates keeps its choice: the library adds none.
TEST(QtTranslations, AHostWithATranslatorOfItsOwnGetsNone) {
    {
        // Qt's texts already translated by the host (Spanish here).
        QTranslator host;
        // Needs Qt's own Spanish catalogue in its translations folder; without it the test stops
        // here.
        ASSERT_TRUE(host.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&host);
        useQtTranslations(QStringLiteral("pt_BR"));
        EXPECT_FALSE(qtTranslationsInstalled());
        EXPECT_EQ(yesText(), QStringLiteral("&Sí"));
        // Taken out so that the next part starts from Qt's untranslated texts.
        QCoreApplication::removeTranslator(&host);
    }
    {
        // A translator of the host's own texts, owned by its application.
        auto* own = new QTranslator(QCoreApplication::instance());
        useQtTranslations(QStringLiteral("pt_BR"));
        EXPECT_FALSE(qtTranslationsInstalled());
        EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
        // While it exists, the call below would be refused as well.
        delete own;
    }
    // The same call now succeeds, which ties the two refusals to the host's translators. The
    // release after it leaves the untranslated texts for other tests.
    useQtTranslations(QStringLiteral("pt_BR"));
    EXPECT_TRUE(qtTranslationsInstalled());
    releaseQtTranslations();
}

bool hourglassShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST(HourglassCursor, IsRestoredWhenAnErrorLeavesItsScope) {
    EXPECT_THROW(
        {
            HourglassCursor busy;
            EXPECT_TRUE(hourglassShown());
            throw std::runtime_error("falhou");
        },
        std::runtime_error);
    // Null means that no override cursor is left at all, which is stricter than the shape having
    // changed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(HourglassCursor, NestedOnesRestoreInTurn) {
    {
        HourglassCursor outer;
        {
            // Override cursors form a stack: this one goes on top of the outer one and its end
            // must remove a single entry.
            HourglassCursor inner;
            EXPECT_TRUE(hourglassShown());
        }
        // The inner end must not take the outer one's hourglass away.
        EXPECT_TRUE(hourglassShown());
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(OwnerObjects, AreMadeOnceNamedAndHidden) {
    QObject* owner = application();
    QWidget* window = ownerWindow();
    EXPECT_EQ(application(), owner);
    EXPECT_EQ(ownerWindow(), window);
    EXPECT_EQ(owner->objectName(), QStringLiteral("Application"));
    EXPECT_EQ(window->objectName(), QStringLiteral("ApplicationWindow"));
    EXPECT_FALSE(window->isVisible());
}

TEST(OwnerObjects, ReleaseTakesWhatTheyOwnAndTheyComeBackFresh) {
    // named() hands back the object it names, so creation and naming fit in one expression. The
    // QPointer turns null when the object is destroyed, which makes the release observable.
    QPointer<QObject> owned = named(new QObject(application()), QStringLiteral("DataModule_Library"));
    QPointer<QWidget> window = named(new QWidget(ownerWindow(), Qt::Dialog), QStringLiteral("F_Erro"));
    EXPECT_EQ(application()->findChild<QObject*>(QStringLiteral("DataModule_Library")), owned.data());
    EXPECT_EQ(ownerWindow()->findChild<QWidget*>(QStringLiteral("F_Erro")), window.data());

    releaseApplication();
    EXPECT_TRUE(owned.isNull());
    EXPECT_TRUE(window.isNull());
    // The tests' run goes on after an unload-like release: asked again, they are made anew.
    EXPECT_NE(application(), nullptr);
    EXPECT_NE(ownerWindow(), nullptr);
    // The owner window was made again just above, so this also shows that it is not a child of
    // application().
    EXPECT_TRUE(application()->children().isEmpty());
}

TEST(OwnerObjects, TheOwnerWindowRefusesToBeMadeOffTheGuiThread) {
    // Drops any window made earlier, so that the other thread has to create one rather than be
    // given an existing one.
    releaseApplication();
    // The async policy forces a separate thread; a deferred task would run on the GUI thread
    // inside get() and prove nothing.
    auto made = std::async(std::launch::async, [] {
        try {
            ownerWindow();
            return false;
        } catch (const std::logic_error&) {
            return true;
        }
    });
    EXPECT_TRUE(made.get());
    EXPECT_NE(ownerWindow(), nullptr);  // on the GUI thread it still works
}

TEST(PendingMessages, QueuedCallsRunWhenLetThrough) {
    bool ran = false;
    QObject receiver;
    // The receiver lives in this thread, so a direct call would run at once; the queued one waits
    // until events are processed.
    QMetaObject::invokeMethod(
        &receiver, [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    processPendingMessages();
    EXPECT_TRUE(ran);
}

}  // namespace
