#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <functional>

namespace vorka::forms {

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
    void entered();                                            // the focus came in
    void exited();                                             // the focus left with the value in range
    void keyDown(int key, Qt::KeyboardModifiers modifiers);    // before the key filter; keys are not consumed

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
    bool allSelected() const;
    bool fitsWidth(const QString& text) const;
    // Inserts at the caret (replacing the selection); refused with a beep when it would not fit.
    void insertTyped(const QString& text);
    // Pastes only when the resulting text is a number the box accepts.
    void pasteChecked(QClipboard::Mode mode = QClipboard::Clipboard);
    bool isAcceptableNumber(const QString& text) const;
    void filterCharacter(QChar typed, bool clipboardKey, int key);

    int decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    std::function<void(TNumEdit*)> onOutOfRange_;
    bool selectAllOnClick_ = false;
    bool heldWhileAway_ = false;  // lost the focus only to another window or a popup
};

}  // namespace vorka::forms
