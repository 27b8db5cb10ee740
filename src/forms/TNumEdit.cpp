#include "forms/TNumEdit.h"

#include "platform/locale/DisplayLocale.h"
#include "platform/ui/Platform.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <charconv>
#include <cmath>
#include <string>

namespace vorka::forms {

namespace {

// QLineEdit keeps this many pixels between its contents rectangle and the text on each side.
constexpr int kLineEditMargin = 2;

// The characters the key filter works on, as the keyboard sends them.
constexpr char16_t kBackspace = u'\b';
constexpr char16_t kCopy = 0x03;   // Ctrl+C
constexpr char16_t kPaste = 0x16;  // Ctrl+V
constexpr char16_t kCut = 0x18;    // Ctrl+X

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value in fixed notation with the display locale's separators; a value that rounds to zero shows no sign.
QString formatNumber(double value, int decimals, bool groups) {
    QLocale shown = locale::displayLocale();
    shown.setNumberOptions(groups ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    if (value == 0) value = 0.0;  // -0 prints as 0
    QString text = shown.toString(value, 'f', decimals);
    if (shown.negativeSign() != QStringLiteral("-")) text.replace(shown.negativeSign(), QStringLiteral("-"));
    if (text.startsWith(u'-')) {
        bool zero = true;
        for (qsizetype i = 1; i < text.size() && zero; ++i) zero = !isAsciiDigit(text[i]) || text[i] == u'0';
        if (zero) text.remove(0, 1);
    }
    return text;
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every character goes through the key filter: no composed input, no drops.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setValue(0);
}

QChar TNumEdit::decimalSeparator() {
    const QString point = locale::displayLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

double TNumEdit::value() const {
    const QString current = text();
    const QChar separator = decimalSeparator();
    std::string number = "0";
    bool separatorSeen = false;
    bool wholeDigits = false;
    for (const QChar c : current) {
        if (isAsciiDigit(c)) {
            number += static_cast<char>(c.unicode());
            if (!separatorSeen && c != u'0') wholeDigits = true;
        } else if (c == separator && !separatorSeen) {
            number += '.';
            separatorSeen = true;
        }
    }
    double result = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
    (void)end;
    if (error == std::errc::result_out_of_range) result = wholeDigits ? HUGE_VAL : 0.0;
    if (number.size() > 1 && current.startsWith(u'-')) result = -result;
    return result == 0 ? 0.0 : result;
}

QString TNumEdit::fixedText(double value) const { return formatNumber(value, decimals_, false); }

QString TNumEdit::paintedText() const { return formatNumber(value(), decimals_, showSeparator_); }

void TNumEdit::setValue(double value) {
    setText(fixedText(value));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    decimals_ = qBound(0, decimals, 255);
    update();
}

void TNumEdit::setShowSeparator(bool show) {
    showSeparator_ = show;
    update();
}

void TNumEdit::beep() { QApplication::beep(); }

bool TNumEdit::allSelected() const { return selectedText().size() == text().size(); }

bool TNumEdit::fitsWidth(const QString& candidate) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // One more pixel for the caret: beyond this the line edit would scroll its text.
    return fontMetrics().horizontalAdvance(candidate) + 1 <= contents.width() - 2 * kLineEditMargin;
}

void TNumEdit::insertTyped(const QString& typed) {
    QString result = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    result.replace(start, selectedText().size(), typed);
    if (!fitsWidth(result)) {
        beep();
        return;
    }
    insert(typed);
}

bool TNumEdit::isAcceptableNumber(const QString& candidate) const {
    const QChar separator = decimalSeparator();
    qsizetype i = candidate.startsWith(u'-') ? 1 : 0;
    int digits = 0;
    int decimals = -1;  // -1: no separator yet
    for (; i < candidate.size(); ++i) {
        const QChar c = candidate[i];
        if (isAsciiDigit(c)) {
            ++digits;
            if (decimals >= 0) ++decimals;
        } else if (c == separator && decimals < 0 && decimals_ > 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    return digits > 0 && decimals <= decimals_;
}

void TNumEdit::pasteChecked(QClipboard::Mode mode) {
    QString pasted = QGuiApplication::clipboard()->text(mode).trimmed();
    if (pasted.isEmpty()) return;
    // Either mark stands for the decimal separator, as when typed.
    const QChar separator = decimalSeparator();
    for (QChar& c : pasted)
        if (c == u',' || c == u'.') c = separator;
    QString result = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    result.replace(start, selectedText().size(), pasted);
    if (!isAcceptableNumber(result) || !fitsWidth(result)) {
        beep();
        return;
    }
    insert(pasted);
}

void TNumEdit::filterCharacter(QChar typed, bool clipboardKey, int key) {
    const QChar separator = decimalSeparator();
    if (typed == u',' || typed == u'.') typed = separator;

    const bool digit = isAsciiDigit(typed);
    const bool accepted = digit || typed == u'-' || typed == separator || typed == kBackspace || clipboardKey;
    if (!accepted) {
        beep();
        return;
    }
    // Nothing goes in front of the minus sign.
    if (value() < 0 && cursorPosition() == 0 && !hasSelectedText() && typed != u'-') {
        beep();
        return;
    }
    if (typed == separator && !clipboardKey && decimals_ == 0) {
        beep();
        return;
    }

    if (clipboardKey) {
        if (key == Qt::Key_C) copy();
        else if (key == Qt::Key_X) cut();
        else pasteChecked();
        return;
    }
    if (typed == kBackspace) {
        backspace();
        return;
    }

    QString current = text();
    const int caret = cursorPosition();

    if (typed == u'-') {
        if (allSelected()) {
            insertTyped(QStringLiteral("-"));
            return;
        }
        // Toggles the sign; the caret and the selection stay on the same digits.
        const double number = value();
        int shift = 0;
        if (number > 0) {
            current.prepend(u'-');
            shift = 1;
        } else if (number < 0) {
            current.remove(0, 1);
            shift = -1;
        } else {
            return;
        }
        if (!fitsWidth(current)) {
            beep();
            return;
        }
        const bool selection = hasSelectedText();
        const int selStart = selectionStart();
        const int selLength = int(selectedText().size());
        setText(current);
        if (selection) setSelection(qMax(0, selStart + shift), selLength);
        else setCursorPosition(qMax(0, caret + shift));
        return;
    }

    if (typed == separator) {
        const qsizetype existing = current.indexOf(separator);
        if (existing >= 0 && !allSelected()) {
            setCursorPosition(int(existing) + 1);
            return;
        }
        if (!allSelected() && caret + decimals_ < current.size()) {
            // The digits behind the new separator are kept only up to the number of decimals.
            current.truncate(caret + decimals_);
            current.insert(caret, separator);
            if (!fitsWidth(current)) {
                beep();
                return;
            }
            setText(current);
            setCursorPosition(caret + 1);
            return;
        }
        insertTyped(QString(separator));
        return;
    }

    // A digit. With the decimals complete it takes the place of the last one, so their number stays.
    const qsizetype at = current.indexOf(separator);
    if (at >= 0 && caret > at && current.size() - at - 1 >= decimals_ && !hasSelectedText()) {
        if (caret >= current.size()) {
            beep();
            return;
        }
        current.chop(1);
        current.insert(caret, typed);
        setText(current);
        setCursorPosition(caret + 1);
        return;
    }
    insertTyped(QString(typed));
}

bool TNumEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The window's shortcuts (Ctrl+Z, Ctrl+G, ...) win over the line edit's own, except the
        // clipboard keys that the box handles itself.
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            const bool clipboard = modifiers == Qt::ControlModifier &&
                                   (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_X);
            if (clipboard) event->accept();
            else event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    emit keyDown(event->key(), event->modifiers());
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;

    // Keys the window handles (Enter, Esc, Tab) and Alt accelerators pass as they are.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab ||
        key == Qt::Key_Backtab || (modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (modifiers & Qt::ControlModifier) {
        if (modifiers == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X)) {
            const char16_t code = key == Qt::Key_C ? kCopy : key == Qt::Key_V ? kPaste : kCut;
            filterCharacter(QChar(code), true, key);
        } else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Backspace) {
            beep();  // a control character
        } else {
            QLineEdit::keyPressEvent(event);  // word moves and the like
        }
        return;
    }
    if (key == Qt::Key_Backspace) {
        filterCharacter(QChar(kBackspace), false, key);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {  // Shift+Insert
        pasteChecked();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().isPrint()) {
        for (const QChar c : typed) filterCharacter(c, false, key);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool windowComesBack =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (windowComesBack && heldWhileAway_) {
        heldWhileAway_ = false;
        return;
    }
    heldWhileAway_ = false;
    setText(fixedText(value()));
    selectAll();
    selectAllOnClick_ = event->reason() == Qt::MouseFocusReason;
    emit entered();
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    selectAllOnClick_ = false;
    // Another window or a popup took the focus: the box is still the window's current field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        heldWhileAway_ = true;
        return;
    }
    heldWhileAway_ = false;
    const double number = value();
    const bool inRange = (minValue_ == 0 && maxValue_ == 0) || (minValue_ <= number && number <= maxValue_);
    if (inRange || !isVisible() || !isEnabled()) {
        emit exited();
        update();
        return;
    }
    if (onOutOfRange_) ui::runGuarded(this, [this] { onOutOfRange_(this); });
    else beep();
    // Taking the focus back here means the field that was about to get it never does.
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    if (selectAllOnClick_ && event->button() == Qt::LeftButton) {
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TNumEdit::mouseMoveEvent(QMouseEvent* event) {
    if (selectAllOnClick_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (selectAllOnClick_) {
        selectAllOnClick_ = false;
        selectAll();
        event->accept();
        return;
    }
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) pasteChecked(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNumEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The edit menu of its own, so that Paste goes through the same check as Ctrl+V.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selection = hasSelectedText();
    const bool editable = !isReadOnly();
    const auto add = [menu](const QString& name, const QString& caption, bool enabled, auto slot) {
        QAction* action = menu->addAction(caption, slot);
        action->setObjectName(name);
        action->setEnabled(enabled);
    };
    add(QStringLiteral("Recortar1"), QStringLiteral("Recor&tar"), selection && editable, [this] { cut(); });
    add(QStringLiteral("Copiar1"), QStringLiteral("&Copiar"), selection, [this] { copy(); });
    add(QStringLiteral("Colar1"), QStringLiteral("C&olar"),
        editable && !QGuiApplication::clipboard()->text().isEmpty(), [this] { pasteChecked(); });
    add(QStringLiteral("Excluir1"), QStringLiteral("&Excluir"), selection && editable, [this] { del(); });
    menu->addSeparator();
    add(QStringLiteral("SelecionarTudo1"), QStringLiteral("Selecionar &tudo"), !text().isEmpty(),
        [this] { selectAll(); });
    menu->popup(event->globalPos());
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus() && isEnabled()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    area.adjust(kLineEditMargin, 0, -kLineEditMargin, 0);
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight) area.adjust(0, 0, -1, 0);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(horizontal | Qt::AlignVCenter), paintedText());
}

}  // namespace vorka::forms
