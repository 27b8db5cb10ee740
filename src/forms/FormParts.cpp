#include "forms/FormParts.h"

#include "platform/ui/Platform.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorka::forms {

using ui::named;

namespace {
constexpr int kPanelHeight = 37;
constexpr int kTopStripHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelHeight = 3;
constexpr int kButtonHeight = 26;
constexpr int kButtonWidth = 70;
}  // namespace

QFont msSansSerif8() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    return font;
}

void fillWith(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // A child widget does not paint its own background by default, so the palette colour alone
    // would not show.
    widget->setAutoFillBackground(true);
}

ToolBarPanel* addToolBarPanel(QWidget* form) {
    // The layout installs itself on the form, so the form must not have one yet. The stretch at
    // the end takes up the spare height and keeps the panel at the top.
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel = new ToolBarPanel(form);
    layout->addWidget(panel);
    layout->addStretch(1);
    return panel;
}

ToolBarPanel::ToolBarPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_ToolBar"));
    fillWith(this, Qt::white);
    setFixedHeight(kPanelHeight);

    top_ = named(new QWidget(this), QStringLiteral("Panel_TopToolBar"));
    fillWith(top_, Qt::white);

    toolBar_ = named(new QToolBar(this), QStringLiteral("ToolBar1"));
    fillWith(toolBar_, Qt::white);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(kButtonWidth, kButtonHeight));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar_->setContentsMargins(0, 0, 0, 0);
    // The style's own toolbar gradient would cover the white.
    toolBar_->setStyleSheet(QStringLiteral("QToolBar { background: white; border: none; spacing: 0px; }"));

    bevel_ = named(new QFrame(this), QStringLiteral("Bevel_Panel"));
    bevel_->setFrameShape(QFrame::HLine);
    bevel_->setFrameShadow(QFrame::Sunken);
    bevel_->setLineWidth(1);
}

// The three children are in no layout; their places are computed here at each resize.
void ToolBarPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    top_->setGeometry(0, 0, width(), kTopStripHeight);
    toolBar_->setGeometry(0, kTopStripHeight, width(), kToolBarHeight);
    // At a height of 37 the line starts at 34, while the tool bar covers rows 5 to 34. They share
    // one pixel row, and raising the bevel keeps it visible there.
    bevel_->setGeometry(0, height() - kBevelHeight, width(), kBevelHeight);
    bevel_->raise();
}

QToolButton* speedButton(QToolBar* bar, const QString& name, const QString& caption, const QString& hint, int width,
                         QAction* before) {
    auto* button = named(new QToolButton(bar), name);
    button->setText(caption);  // the "&" gives the Alt accelerator
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus from the field
    button->setFixedSize(width > 0 ? width : kButtonWidth, kButtonHeight);
    QFont font = msSansSerif8();
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    // Navy while enabled; a disabled button keeps the greyed text.
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 0, 128));
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    if (before) {
        bar->insertWidget(before, button);
    } else {
        bar->addWidget(button);
    }
    return button;
}

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // Only the first delivery, to the focused control: a key it passes on to its parents is not
    // looked at again.
    QWidget* focused = QApplication::focusWidget();
    if (focused ? watched != focused : watched != window_) return false;
    // Keys typed while another window has the focus, such as a dialog opened over this one, are
    // left alone.
    if (focused && focused->window() != window_) return false;
    // A true result swallows the key, so the focused control does not receive it.
    return handler_(focused ? focused : window_, static_cast<QKeyEvent*>(event));
}

void previewKeysGuarded(QWidget* window, KeyPreview::Handler handler) {
    new KeyPreview(window, [window, handler = std::move(handler)](QWidget* focused, QKeyEvent* key) {
        // If the handler throws, the assignment is not reached and this stays false, so the key is
        // not reported as consumed.
        bool consumed = false;
        ui::runGuarded(window, [&] { consumed = handler(focused, key); });
        return consumed;
    });
}

namespace {
class MenuAtPointer : public QObject {
public:
    MenuAtPointer(QWidget* widget, QMenu* menu) : QObject(widget), menu_(menu) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ContextMenu) return false;
        menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }

private:
    QMenu* menu_;
};
}  // namespace

void popupMenuAtPointer(QWidget* widget, QMenu* menu) {
    widget->setContextMenuPolicy(Qt::DefaultContextMenu);
    auto* filter = new MenuAtPointer(widget, menu);
    widget->installEventFilter(filter);
    // A scrolling box gets its clicks on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) area->viewport()->installEventFilter(filter);
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    // The frame rectangle is used because move() places the frame's corner, not that of the client
    // area.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QAbstractItemView* gridOf(QWidget* focused) {
    // The focus may be on a cell editor or another widget inside the grid, so the parents are
    // searched too. The search ends at the window, and a null focus gives null.
    for (QWidget* w = focused; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view;
    }
    return nullptr;
}

void moveToNextColumn(QAbstractItemView* grid) {
    const QAbstractItemModel* model = grid->model();
    if (!model || model->columnCount() == 0) return;
    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // Wraps within the same row: with 3 columns the cell goes 0, 1, 2, then 0 again. Without a
    // current cell it starts at row 0, column 0.
    const int column = current.isValid() && current.column() + 1 < model->columnCount() ? current.column() + 1 : 0;
    // In a grid without rows, row 0 is already out of range and nothing moves.
    if (row >= model->rowCount()) return;
    grid->setCurrentIndex(model->index(row, column));
}

bool isEnterCharacter(const QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Shift is tolerated, and so is the keypad flag that the numeric pad's Enter carries; Ctrl,
    // Alt or Meta makes the result false.
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return others == Qt::NoModifier;
}

}  // namespace vorka::forms
