/*
 * Provides a line edit that holds a decimal number and filters what is typed or pasted into it.
 * Key presses reach filterCharacter, which hands a snapshot of the text, caret and selection to
 * numberKey; that function decides the result without touching the widget, and apply or a
 * clipboard call carries it out. The number is not stored apart: value() parses the text each
 * time. Gaining the focus rewrites the text to the set decimals, and losing it checks the limits
 * and may take the focus back. Without the focus the box paints its own formatted text, with group
 * separators if asked for.
 */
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

// QChar::isDigit would also accept digits of other scripts, which the narrowing to char in
// numberValue cannot carry.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number a text reads as: its digits and its first decimal separator, negative when the text
// begins with "-"; anything else is ignored.
double numberValue(const QString& text, QChar separator) {
    // The leading zero gives an empty text or a bare "-" something to parse. With "," as
    // separator, "-1.234,5" becomes "01234.5" and then -1234.5, and "1,2,3" becomes "01.23".
    std::string number = "0";
    bool separatorSeen = false;
    bool wholeDigits = false;
    for (const QChar c : text) {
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
    // from_chars reports too large and too small alike and leaves result untouched. A nonzero
    // digit before the separator means the number was too large; otherwise it was a fraction too
    // close to zero.
    if (error == std::errc::result_out_of_range) result = wholeDigits ? HUGE_VAL : 0.0;
    if (number.size() > 1 && text.startsWith(u'-')) result = -result;
    // Also turns -0.0, as read from "-0", into plain zero.
    return result == 0 ? 0.0 : result;
}

bool hasSelection(const NumberField& field) { return field.selectionStart >= 0 && field.selectionLength > 0; }

// An empty text counts as wholly selected (0 == 0), so a minus or separator typed into an empty
// box is simply inserted.
bool allSelected(const NumberField& field) {
    return (hasSelection(field) ? field.selectionLength : 0) == field.text.size();
}

NumberKeyEdit refused() { return {NumberKeyEdit::Outcome::Refused, {}}; }

NumberKeyEdit done(const QString& text, int caret) { return {NumberKeyEdit::Outcome::Done, {text, caret}}; }

// The typed text in place of the selection, or at the caret; refused when it would not fit.
NumberKeyEdit insertTyped(const NumberField& field, const QString& typed,
                          const std::function<bool(const QString&)>& fits) {
    // With "2" selected in "12,5" (start 1, length 1), typing 9 gives "19,5" and caret 2.
    const int start = hasSelection(field) ? field.selectionStart : field.caret;
    QString result = field.text;
    result.replace(start, hasSelection(field) ? field.selectionLength : 0, typed);
    if (!fits(result)) return refused();
    return done(result, start + int(typed.size()));
}

// Backspace, as the line edit has it: the selection goes, or the character before the caret.
NumberKeyEdit backspace(const NumberField& field) {
    QString result = field.text;
    if (hasSelection(field)) {
        result.remove(field.selectionStart, field.selectionLength);
        return done(result, field.selectionStart);
    }
    // Nothing to delete is still Done with the field unchanged, so the caller neither beeps nor
    // edits.
    if (field.caret == 0) return {NumberKeyEdit::Outcome::Done, field};
    int width = 1;
    // A character outside the basic plane takes two units, and removing one would leave half a
    // pair.
    if (field.caret > 1 && result[field.caret - 1].isLowSurrogate() && result[field.caret - 2].isHighSurrogate())
        width = 2;
    result.remove(field.caret - width, width);
    return done(result, field.caret - width);
}

// The minus key: it replaces a whole selection, else toggles the sign with the caret and the
// selection on the same digits.
NumberKeyEdit minusKey(const NumberField& field, QChar separator, const std::function<bool(const QString&)>& fits) {
    // Must come before the toggle: typing "-" over a fully selected "12" starts a new negative
    // number instead of making "-12".
    if (allSelected(field)) return insertTyped(field, QStringLiteral("-"), fits);
    const double number = numberValue(field.text, separator);
    // Zero has no sign to toggle, so the key is swallowed without a beep.
    if (number == 0) return {NumberKeyEdit::Outcome::Done, field};
    QString toggled = field.text;
    // The caret follows its digit: "12" with caret 1 becomes "-12" with caret 2, and a second
    // minus brings both back. A negative value implies a leading "-", so removing the first
    // character removes the sign.
    const int shift = number > 0 ? 1 : -1;
    if (number > 0) toggled.prepend(u'-');
    else toggled.remove(0, 1);
    if (!fits(toggled)) return refused();
    // qMax covers a caret in front of the sign, which would otherwise land at -1.
    if (!hasSelection(field)) return done(toggled, qMax(0, field.caret + shift));
    const int start = qMax(0, field.selectionStart + shift);
    return {NumberKeyEdit::Outcome::Done, {toggled, start + field.selectionLength, start, field.selectionLength}};
}

// The separator key: behind the separator there already is, or a new one that keeps only as many
// digits behind it as the decimals allow.
NumberKeyEdit separatorKey(const NumberField& field, int decimals, QChar separator,
                           const std::function<bool(const QString&)>& fits) {
    if (!allSelected(field)) {
        const qsizetype existing = field.text.indexOf(separator);
        // A second separator is not inserted; in "12,34" the key just moves the caret to 3.
        if (existing >= 0) return done(field.text, int(existing) + 1);
        // Splitting a whole number drops the digits beyond the decimals: "12345" with caret 1 and
        // two decimals is cut to "123" and becomes "1,23" with caret 2.
        if (field.caret + decimals < field.text.size()) {
            QString result = field.text;
            result.truncate(field.caret + decimals);
            result.insert(field.caret, separator);
            if (!fits(result)) return refused();
            return done(result, field.caret + 1);
        }
    }
    return insertTyped(field, QString(separator), fits);
}

// A digit. With the decimals complete it takes the place of the last one, so their number stays.
NumberKeyEdit digitKey(const NumberField& field, QChar digit, int decimals, QChar separator,
                       const std::function<bool(const QString&)>& fits) {
    const qsizetype at = field.text.indexOf(separator);
    // For "1,23" with two decimals this is 4 - 1 - 1 >= 2, so the decimals are complete.
    const bool decimalsComplete = at >= 0 && field.text.size() - at - 1 >= decimals;
    if (decimalsComplete && field.caret > at && !hasSelection(field)) {
        // Behind the last decimal there is no digit left to push out, so the key is refused.
        if (field.caret >= field.text.size()) return refused();
        QString result = field.text;
        // Typing 9 at caret 2 of "1,23" drops the 3 and inserts the 9, giving "1,92" with caret 3.
        // The length is unchanged, so the width is not tested.
        result.chop(1);
        result.insert(field.caret, digit);
        return done(result, field.caret + 1);
    }
    return insertTyped(field, QString(digit), fits);
}

// The value in fixed notation with the display locale's separators; a value that rounds to zero shows no sign.
QString formatNumber(double value, int decimals, bool groups) {
    QLocale shown = locale::displayLocale();
    shown.setNumberOptions(groups ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    if (value == 0) value = 0.0;  // -0 prints as 0
    QString text = shown.toString(value, 'f', decimals);
    // Some locales use another minus character, but the parser and the key rules look for the
    // ASCII one.
    if (shown.negativeSign() != QStringLiteral("-")) text.replace(shown.negativeSign(), QStringLiteral("-"));
    // With two decimals -0.004 prints as "-0,00"; no digit other than 0 follows the sign, so the
    // sign is removed.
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

// The parser and key rules work with a single character, so just the first one of the locale's
// decimal point is used, or "." when it has none.
QChar TNumEdit::decimalSeparator() {
    const QString point = locale::displayLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

NumberKeyEdit numberKey(const NumberField& field, QChar key, int decimals, QChar separator,
                        const std::function<bool(const QString&)>& fits) {
    // Either mark works as the separator whatever the locale, so the keypad's key serves too. This
    // has to precede the tests below, which compare with separator.
    if (key == u',' || key == u'.') key = separator;
    const bool clipboard = key == kCopyKey || key == kPasteKey || key == kCutKey;
    const bool accepted = isAsciiDigit(key) || key == u'-' || key == separator || key == kBackspaceKey || clipboard;
    if (!accepted) return refused();
    // Nothing goes in front of the minus sign.
    if (numberValue(field.text, separator) < 0 && field.caret == 0 && !hasSelection(field) && key != u'-') {
        return refused();
    }
    // The clipboard keys come back as outcomes because the caller owns the clipboard and the
    // checks a paste needs.
    if (key == kCopyKey) return {NumberKeyEdit::Outcome::Copy, field};
    if (key == kCutKey) return {NumberKeyEdit::Outcome::Cut, field};
    if (key == kPasteKey) return {NumberKeyEdit::Outcome::Paste, field};
    if (key == kBackspaceKey) return backspace(field);
    if (key == u'-') return minusKey(field, separator, fits);
    if (key == separator) return decimals == 0 ? refused() : separatorKey(field, decimals, separator, fits);
    return digitKey(field, key, decimals, separator, fits);
}

// Reading the text means the value is as precise as what was written: setValue(1.239) with two
// decimals reads back as 1.24.
double TNumEdit::value() const { return numberValue(text(), decimalSeparator()); }

QString TNumEdit::fixedText(double value) const { return formatNumber(value, decimals_, false); }

QString TNumEdit::paintedText() const { return formatNumber(value(), decimals_, showSeparator_); }

void TNumEdit::setValue(double value) {
    setText(fixedText(value));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // The text itself is not rewritten here. Unfocused painting uses the new count at once, and
    // the next focusInEvent brings the text into line.
    decimals_ = qBound(0, decimals, 255);
    update();
}

void TNumEdit::setShowSeparator(bool show) {
    showSeparator_ = show;
    update();
}

void TNumEdit::beep() { QApplication::beep(); }

bool TNumEdit::fitsWidth(const QString& candidate) const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // One more pixel for the caret: beyond this the line edit would scroll its text.
    return fontMetrics().horizontalAdvance(candidate) + 1 <= contents.width() - 2 * kLineEditMargin;
}

// Tests a whole text, as a paste may bring anything. With two decimals "-12,3" passes, while
// "1,234" has too many decimals and "," has no digit. Without a separator decimals stays -1 and
// passes the last test.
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
    // A grouped "1.234,56" therefore ends up with two separators and is refused rather than
    // misread.
    for (QChar& c : pasted)
        if (c == u',' || c == u'.') c = separator;
    QString result = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    // The outcome is built and checked on a copy first, so a refused paste leaves the text, caret
    // and selection alone. Without a selection the replaced length is 0.
    result.replace(start, selectedText().size(), pasted);
    if (!isAcceptableNumber(result) || !fitsWidth(result)) {
        beep();
        return;
    }
    insert(pasted);
}

void TNumEdit::filterCharacter(QChar key) {
    const NumberField before{text(), cursorPosition(), hasSelectedText() ? selectionStart() : -1,
                             int(selectedText().size())};
    const NumberKeyEdit edit = numberKey(before, key, decimals_, decimalSeparator(),
                                         [this](const QString& candidate) { return fitsWidth(candidate); });
    switch (edit.outcome) {
    case NumberKeyEdit::Outcome::Refused: beep(); return;
    case NumberKeyEdit::Outcome::Copy: copy(); return;
    case NumberKeyEdit::Outcome::Cut: cut(); return;
    case NumberKeyEdit::Outcome::Paste: pasteChecked(); return;
    case NumberKeyEdit::Outcome::Done:
        // An unchanged field is skipped, so a swallowed key does not count as an edit.
        if (edit.field != before) apply(edit.field);
        return;
    }
}

void TNumEdit::apply(const NumberField& after) {
    // The changed part replaced as typing replaces it, so that the line edit tells of an edit.
    const QString before = text();
    if (after.text != before) {
        qsizetype head = 0;
        while (head < before.size() && head < after.text.size() && before[head] == after.text[head]) ++head;
        // The common tail may not overlap the common head. From "11" to "111" the head is 2 and
        // the tail must stay 0; a tail of 2 would make the selected length negative.
        qsizetype tail = 0;
        while (tail < before.size() - head && tail < after.text.size() - head &&
               before[before.size() - 1 - tail] == after.text[after.text.size() - 1 - tail]) {
            ++tail;
        }
        // From "1,23" to "1,92" this selects "23" and inserts "92". When nothing is to be
        // replaced, as in "12" to "-12", it only places the caret for the insert.
        setSelection(int(head), int(before.size() - head - tail));
        insert(after.text.mid(head, after.text.size() - head - tail));
    }
    // The insert leaves the caret behind the new characters, so the wanted caret or selection is
    // set last.
    if (after.selectionStart >= 0) setSelection(after.selectionStart, after.selectionLength);
    else setCursorPosition(after.caret);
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
            // Accepting the override makes the key arrive as an ordinary key press; ignoring it
            // lets a matching shortcut fire. Returning true keeps the base class from claiming
            // keys such as Ctrl+Z.
            if (clipboard) event->accept();
            else event->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    // Sent before the key is handled, so a listener still sees the text as it was.
    emit keyDown(event->key(), event->modifiers());
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;

    // Keys the window handles (Enter, Esc, Tab) and Alt accelerators pass as they are.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Tab ||
        key == Qt::Key_Backtab || (modifiers & (Qt::AltModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // From here on the key belongs to the box and does not go on to the parent widget.
    event->accept();
    if (modifiers & Qt::ControlModifier) {
        if (modifiers == Qt::ControlModifier && (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X)) {
            filterCharacter(QChar(key == Qt::Key_C ? kCopyKey : key == Qt::Key_V ? kPasteKey : kCutKey));
        } else if ((key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Backspace) {
            // Keeps letters such as Ctrl+Z from reaching the line edit's own editing commands when
            // no shortcut took them.
            beep();  // a control character
        } else {
            QLineEdit::keyPressEvent(event);  // word moves and the like
        }
        return;
    }
    if (key == Qt::Key_Backspace) {
        filterCharacter(QChar(kBackspaceKey));
        return;
    }
    if (event->matches(QKeySequence::Paste)) {  // Shift+Insert
        pasteChecked();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().isPrint()) {
        // One key event may carry several characters; each is judged against the text the previous
        // one left.
        for (const QChar c : typed) filterCharacter(c);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool windowComesBack = event->reason() == Qt::ActiveWindowFocusReason ||
                                 event->reason() == Qt::PopupFocusReason;
    // Coming back from another window or a popup continues the same visit: text, caret and
    // selection stay, and entered is not sent again.
    if (windowComesBack && heldWhileAway_) {
        heldWhileAway_ = false;
        return;
    }
    heldWhileAway_ = false;
    // Completes what was left half typed: with two decimals "12," becomes "12,00".
    setText(fixedText(value()));
    selectAll();
    // The click that gave the focus is still to be delivered as a mouse press, which would
    // otherwise undo the selection by placing the caret.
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
    // Both limits at 0 mean that no range is set.
    const bool inRange = (minValue_ == 0 && maxValue_ == 0) || (minValue_ <= number && number <= maxValue_);
    // A hidden or disabled box could not take the focus back, so it lets go even with a number out
    // of range.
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
    // Small movements during that first click would otherwise start a drag selection over the
    // selected text.
    if (selectAllOnClick_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (selectAllOnClick_) {
        // The click is over, so the next one places the caret as usual.
        selectAllOnClick_ = false;
        selectAll();
        event->accept();
        return;
    }
    // Where the platform has a mouse selection, a middle click pastes it; handling it here puts it
    // through the same checks as Ctrl+V.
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
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed. The
    // popup focus reason keeps the selection for the chosen entry to work on.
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
    add(QStringLiteral("Colar1"), QStringLiteral("C&olar"), editable && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { pasteChecked(); });
    add(QStringLiteral("Excluir1"), QStringLiteral("&Excluir"), selection && editable, [this] { del(); });
    menu->addSeparator();
    add(QStringLiteral("SelecionarTudo1"), QStringLiteral("Selecionar &tudo"), !text().isEmpty(),
        [this] { selectAll(); });
    menu->popup(event->globalPos());
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    // While editing, the line edit draws the raw text and caret; otherwise the value is drawn
    // formatted, without changing the text that value() reads.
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
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    // Leaves the pixel that the line edit keeps for its caret, so right-aligned digits do not
    // shift when the focus changes.
    if (horizontal & Qt::AlignRight) area.adjust(0, 0, -1, 0);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(horizontal | Qt::AlignVCenter), paintedText());
}

}  // namespace vorka::forms
