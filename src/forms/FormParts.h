#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QFrame;
class QToolBar;
class QToolButton;
class QAction;
class QAbstractItemView;
class QKeyEvent;
class QMenu;

namespace vorka::forms {

// The white strip at the top of the ERP's windows: Panel_ToolBar (37 pixels) holding
// Panel_TopToolBar (5), ToolBar1 (30, buttons 26 high) and the bottom line Bevel_Panel (3).
class ToolBarPanel : public QWidget {
public:
    explicit ToolBarPanel(QWidget* parent);
    QToolBar* toolBar() const { return toolBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* top_;
    QToolBar* toolBar_;
    QFrame* bevel_;
};

// Lays the form out as a toolbar panel across the top above an empty client area, and returns the
// panel.
ToolBarPanel* addToolBarPanel(QWidget* form);

// "MS Sans Serif" 8 pt (served by the platform's sans font where missing).
QFont msSansSerif8();
// Paints the widget's own background in the colour given.
void fillWith(QWidget* widget, const QColor& color);
// A flat speed button of the toolbar: text only, bold navy caption, hint, never takes the focus.
// Added at the toolbar's end, or before the given entry.
QToolButton* speedButton(QToolBar* bar, const QString& name, const QString& caption, const QString& hint, int width,
                         QAction* before = nullptr);

// Key preview: the window sees every key pressed in it before the focused control does. The
// handler gets the focused control (or the window itself) and says whether it consumed the key.
class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QWidget* focused, QKeyEvent* key)>;
    KeyPreview(QWidget* window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    Handler handler_;
};

// A key preview whose handler runs as one of the window's event handlers: an error it throws ends
// the action (see ui::runGuarded) and the key then counts as not consumed.
void previewKeysGuarded(QWidget* window, KeyPreview::Handler handler);

// The widget's popup menu: it opens where the pointer is, at the position the window system gives
// with the click (a position worked out from the window's place can be stale under a window
// manager).
void popupMenuAtPointer(QWidget* widget, QMenu* menu);

// Puts a window in the middle of the screen it is on.
void centreOnScreen(QWidget* window);
// The focused control's enclosing grid (the grid itself or its cell editor), or nullptr.
QAbstractItemView* gridOf(QWidget* focused);
// Enter in a grid: the next column of the current row, from the last back to the first.
void moveToNextColumn(QAbstractItemView* grid);
// The character Enter (code 13): Return or the keypad's Enter, alone or with Shift.
bool isEnterCharacter(const QKeyEvent* key);

}  // namespace vorka::forms
