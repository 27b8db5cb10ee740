#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

class QWidget;

namespace vorka::ui {

// The library's application object: owner of every window and of the data module the library
// creates, so whatever is still alive when the library unloads goes with it. Made on first use.
QObject* application();

// The hidden owner window, parent of the library's top-level windows. Made on first use, on the
// GUI thread; it makes the library's own QApplication when the host has none.
QWidget* ownerWindow();

// Whether a widget is one of the library's: its parents lead to the owner window.
bool isLibraryWidget(const QWidget* widget);

// At unload: the owner window (only while an application still exists), then the application
// object with everything it still owns. Both are made anew if asked for again.
void releaseApplication();

// The application-wide handler of errors that reach an event handler; the sender is the object
// whose event was being handled (may be null).
using ErrorHandler = std::function<void(QObject* sender, const std::exception& error)>;
void setErrorHandler(ErrorHandler handler);  // an empty handler goes back to the plain message box

// Runs one event handler of the library: nothing escapes into Qt's event loop. A silent abort ends
// the action quietly; any other error goes to the installed handler, or to a plain error box while
// none is installed or when the handler itself fails.
void runGuarded(QObject* sender, const std::function<void()>& action) noexcept;

// The slot of an event handler: connect(button, &QToolButton::clicked, window, guardedSlot(window, ...)).
inline std::function<void()> guardedSlot(QObject* sender, std::function<void()> action) {
    return [sender, action = std::move(action)] { runGuarded(sender, action); };
}

// Message boxes with a single OK button; they return when closed. Each is owned by, and centred
// over, the library's window in use (else the host's active window, else the screen's middle),
// and shows the normal pointer even while the hourglass is up.
void showInformation(const QString& text);
void showWarning(const QString& text);
void showError(const QString& text);

// Each time the window (a dialog the library keeps, owned by the hidden owner window) is shown, it
// is centred over the window in use as the message boxes are.
void centreOverWindowInUse(QWidget* window);

// Lets the events already queued be handled once, as the windows do before setting themselves up.
void processPendingMessages();

// Gives an object its component name (how code and tests find it) and returns it.
template <typename T>
T* named(T* object, const QString& name) {
    object->setObjectName(name);
    return object;
}

// The hourglass cursor while the object lives; nested ones restore in turn, on every path.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    bool active_ = false;
};

}  // namespace vorka::ui
