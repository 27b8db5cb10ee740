#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <functional>

namespace vorka::forms {

// The box's text with its caret and selection, as a key finds them and leaves them.
struct NumberField {
    QString text;
    int caret = 0;
    int selectionStart = -1;  // -1: nothing selected
    int selectionLength = 0;
    bool operator==(const NumberField&) const = default;
};

// The keys as the keyboard sends them to the box: these control characters, or a printable one.
inline constexpr char16_t kBackspaceKey = u'\b';
inline constexpr char16_t kCopyKey = 0x03;   // Ctrl+C
inline constexpr char16_t kPasteKey = 0x16;  // Ctrl+V
inline constexpr char16_t kCutKey = 0x18;    // Ctrl+X

// What one key does to the box: refused (the box beeps), done (the field after it, unchanged
// when the key changes nothing), or one of the clipboard's actions, which the box then carries out.
struct NumberKeyEdit {
    enum class Outcome { Refused, Done, Copy, Cut, Paste };
    Outcome outcome = Outcome::Refused;
    NumberField field;
};

// The key rule of the box: `separator` is the locale's decimal separator (either mark typed stands
// for it), `decimals` how many digits may follow it, `fits` whether a text fits the box's width.
NumberKeyEdit numberKey(const NumberField& field, QChar key, int decimals, QChar separator,
                        const std::function<bool(const QString&)>& fits);

// A single-line box for a decimal number in the user's locale. The text alignment is the line
// edit's own (right by default) and applies while editing and when painted. The text never
// scrolls sideways: typing stops when it fills the box.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // The number read from the text: its digits and its first decimal separator, negative when the
    // text begins with "-"; thousands separators and anything else are ignored, "" reads as 0.
    double value() const;
    // The text becomes the value in fixed notation, without thousands separators.
    void setValue(double value);

    int decimals() const { return decimals_; }
    void setDecimals(int decimals);  // 0 to 255

    bool showSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);

    // Both 0: no range check on leaving.
    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    void setMinValue(double value) { minValue_ = value; }
    void setMaxValue(double value) { maxValue_ = value; }

    // Called when the box is left with a value out of range; without it the box beeps.
    void setOnOutOfRange(std::function<void(TNumEdit*)> handler) { onOutOfRange_ = std::move(handler); }

    // What the box shows while it has no focus (or is disabled).
    QString paintedText() const;

    // The locale's first decimal separator character.
    static QChar decimalSeparator();

signals:
    void entered();                                          // the focus came in
    void exited();                                           // the focus left with the value in range
    void keyDown(int key, Qt::KeyboardModifiers modifiers);  // before the key filter; keys are not consumed

protected:
    // Every refused key and refused leave goes through here.
    virtual void beep();

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString fixedText(double value) const;
    bool fitsWidth(const QString& text) const;
    // Pastes only when the resulting text is a number the box accepts.
    void pasteChecked(QClipboard::Mode mode = QClipboard::Clipboard);
    bool isAcceptableNumber(const QString& text) const;
    // A key through the key rule, and the edit it gives made as the line edit's own.
    void filterCharacter(QChar key);
    void apply(const NumberField& after);

    int decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    std::function<void(TNumEdit*)> onOutOfRange_;
    bool selectAllOnClick_ = false;
    bool heldWhileAway_ = false;  // lost the focus only to another window or a popup
};

}  // namespace vorka::forms
