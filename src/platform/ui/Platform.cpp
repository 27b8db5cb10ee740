#include "platform/ui/Platform.h"

#include "platform/text/SafeText.h"
#include "platform/ui/SilentAbort.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace vorka::ui {
namespace {

// Plain pointers: they must still read right in the unload hook, whatever the order in which the
// library's static objects go.
QObject* gApplication = nullptr;
QWidget* gOwnerWindow = nullptr;
ErrorHandler gErrorHandler;

// Qt objects belong to the thread that makes them; the library's windows live on the GUI thread.
void requireGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        throw std::logic_error("A janela da aplicação só pode ser criada na thread da interface.");
    }
}

// The library's own QApplication, for a host that has none.
void ensureGuiApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (QCoreApplication::instance()) {
        throw std::runtime_error("O programa hospedeiro criou uma aplicação sem interface gráfica.");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "vorka-estornos";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

QString messageOf(const std::exception& error) {
    // A connection error may repeat the connection string it was given, a driver the password
    // alone: neither is shown.
    const QString text = maskSecrets(QString::fromUtf8(error.what()));
    return text.isEmpty() ? QStringLiteral("Erro sem mensagem.") : text;
}

bool usable(const QWidget* window) { return window && window->isVisible() && !window->isMinimized(); }

// The window a box or dialog belongs over: the library's window in use (its modal one first),
// else the host's active window; none when neither shows one. The window being placed is never
// its own window in use.
QWidget* windowInUse(const QWidget* placed = nullptr) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* active = QApplication::activeWindow();
    const auto candidate = [placed](const QWidget* window) { return usable(window) && window != placed; };
    for (QWidget* window : {modal, active}) {
        if (candidate(window) && isLibraryWidget(window)) return window;
    }
    // Without a window manager nothing may be active: the library's last window shown still is in use.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* window = *it;
        if (candidate(window) && isLibraryWidget(window) && window->windowType() != Qt::Popup &&
            !qobject_cast<QMessageBox*>(window)) {
            return window;
        }
    }
    for (QWidget* window : {modal, active}) {
        if (candidate(window) && window->windowType() != Qt::Popup) return window;
    }
    return nullptr;
}

// Centres a window being shown over another (the screen's middle without one), kept on the screen.
// Only once it is shown is its final size known.
void centreOver(QWidget* window, const QWidget* over) {
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    const QRect outer = over ? over->frameGeometry() : room;
    // Before it is first on the screen its title bar is not known, and a move places its client
    // area: take the decoration of the window below for its own.
    QPoint client;
    if (over && frame == window->geometry()) {
        const QRect inner = over->geometry();
        client = inner.topLeft() - outer.topLeft();
        frame = frame.marginsAdded(
            QMargins(client.x(), client.y(), outer.right() - inner.right(), outer.bottom() - inner.bottom()));
    }
    frame.moveCenter(outer.center());
    frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height())));
    window->move(frame.topLeft() + client);
}

// Re-centres its window over the window in use each time it is shown.
class CentreWhenShown : public QObject {
public:
    explicit CentreWhenShown(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !event->spontaneous())
            centreOver(window_, windowInUse(window_));
        return false;
    }

private:
    QWidget* window_;
};

// While a box waits for its OK, the pointer is the normal one even inside a busy action.
class NormalCursor {
public:
    NormalCursor() : active_(QGuiApplication::overrideCursor() != nullptr) {
        if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~NormalCursor() {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

private:
    bool active_;
};

// A box centred over the window given (the screen's middle without one).
class CentredBox : public QMessageBox {
public:
    CentredBox(Icon icon, const QString& title, const QString& text, QWidget* over)
        : QMessageBox(icon, title, text, QMessageBox::Ok, over ? over : ownerWindow()), over_(over) {}

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        centreOver(this, over_.data());
    }

private:
    QPointer<QWidget> over_;
};

void showBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    // Owned by the window in use, so it stays above it; the hidden owner window has no place on
    // the screen, so a box without a window in use goes to the screen's middle.
    CentredBox box(icon, title, text, windowInUse());
    // Server messages may hold "<" and ">": they are shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    const NormalCursor normal;
    box.exec();
}

// Esc while a drop-down list of a library window is open closes the list only: the window's own
// Esc shortcut (leave the window) must not see that key. Menus handle their Esc themselves.
class OpenListEscape : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) return false;
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || qobject_cast<QMenu*>(popup) || !isLibraryWidget(popup)) return false;
        // Taken as the list's own key: no shortcut runs, and the key press closes the list.
        event->accept();
        return true;
    }
};

void reportError(QObject* sender, const std::exception& error) {
    // A copy: the handler may install another one while it runs.
    const ErrorHandler handler = gErrorHandler;
    if (handler) {
        try {
            handler(sender, error);
            return;
        } catch (const SilentAbort&) {
            return;
        } catch (...) {
            // The handler itself failed: the user still gets to see the first error.
        }
    }
    showError(messageOf(error));
}

}  // namespace

QObject* application() {
    if (gApplication) return gApplication;
    // A plain owner, made at load on whichever thread loads the library, as before any window.
    gApplication = new QObject;
    gApplication->setObjectName(QStringLiteral("Application"));
    return gApplication;
}

QWidget* ownerWindow() {
    if (gOwnerWindow) return gOwnerWindow;
    requireGuiThread();
    ensureGuiApplication();
    gOwnerWindow = new QWidget;
    gOwnerWindow->setObjectName(QStringLiteral("ApplicationWindow"));
    gOwnerWindow->setAttribute(Qt::WA_DontShowOnScreen);
    // Goes with the owner window, and with it out of the application's filters.
    auto* listEscape = new OpenListEscape;
    listEscape->setParent(gOwnerWindow);
    qApp->installEventFilter(listEscape);
    // Whoever deletes it, the next caller gets a new one rather than a dangling pointer.
    QObject::connect(gOwnerWindow, &QObject::destroyed, [] { gOwnerWindow = nullptr; });
    return gOwnerWindow;
}

void releaseApplication() {
    // Widgets may only go while an application still exists; without one, the window is left.
    if (gOwnerWindow && QCoreApplication::instance()) delete gOwnerWindow;
    gOwnerWindow = nullptr;
    delete gApplication;
    gApplication = nullptr;
}

bool isLibraryWidget(const QWidget* widget) {
    if (!gOwnerWindow) return false;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == gOwnerWindow) return true;
    }
    return false;
}

void setErrorHandler(ErrorHandler handler) { gErrorHandler = std::move(handler); }

void runGuarded(QObject* sender, const std::function<void()>& action) noexcept {
    try {
        try {
            action();
        } catch (const SilentAbort&) {
            // The action ends here; whoever aborted has told the user already, if at all.
        } catch (const std::exception& error) {
            reportError(sender, error);
        } catch (...) {
            showError(QStringLiteral("Erro desconhecido."));
        }
    } catch (...) {
        // Not even the message box could be shown; still nothing may cross the event loop.
    }
}

void centreOverWindowInUse(QWidget* window) { new CentreWhenShown(window); }

void showInformation(const QString& text) { showBox(QMessageBox::Information, QStringLiteral("Informação"), text); }

void showWarning(const QString& text) { showBox(QMessageBox::Warning, QStringLiteral("Aviso"), text); }

void showError(const QString& text) { showBox(QMessageBox::Critical, QStringLiteral("Erro"), text); }

void processPendingMessages() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

HourglassCursor::HourglassCursor() {
    // Without a GUI application there is no cursor to change (and none to restore).
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    active_ = true;
}

HourglassCursor::~HourglassCursor() {
    if (active_ && QCoreApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace vorka::ui
