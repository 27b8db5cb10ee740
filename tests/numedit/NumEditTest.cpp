// The numeric edit box as a real widget under the offscreen platform, driven by key and mouse
// events, with numbers in the Brazilian convention (the test main pins pt_BR).
#include "forms/TNumEdit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <memory>

namespace {

using vorka::forms::TNumEdit;

// The real box; only the beep is counted instead of sounded.
class CountingNumEdit : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    // Runs on from one action to the next; tests that count per case set it back to 0 first.
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

// Counts the focus-in events of a widget.
class FocusInCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) ++count;
        // False lets the event travel on to the widget, so counting does not change how focus
        // behaves.
        return false;
    }
};

// A window with the box followed by a plain field, shown and active.
struct Window {
    // Owns both fields as their parent, so the raw pointers below are valid only while this struct
    // lives.
    QWidget window;
    CountingNumEdit* box = nullptr;
    QLineEdit* other = nullptr;

    explicit Window(int boxWidth = 200) {
        auto* layout = new QHBoxLayout(&window);
        box = new CountingNumEdit(&window);
        box->setFixedWidth(boxWidth);
        other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Activation comes from the window system and may arrive late; without an active window
        // the box would not get the keyboard focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::TabFocusReason);
    }
};

// Puts text in the box; "|" marks the caret, "[...]" a selection.
void place(TNumEdit* box, QString marked) {
    const qsizetype open = marked.indexOf(u'[');
    if (open >= 0) {
        const qsizetype close = marked.indexOf(u']');
        const QString plain = QString(marked).remove(u'[').remove(u']');
        box->setText(plain);
        // The "[" shifts everything behind it by one, hence the extra -1. In "1[2,3]4" the
        // brackets stand at 1 and 5, so the selection starts at 1 and is 5 - 1 - 1 = 3 long:
        // "2,3". The caret ends up behind it.
        box->setSelection(int(open), int(close - open - 1));
        return;
    }
    const qsizetype caret = marked.indexOf(u'|');
    box->setText(QString(marked).remove(u'|'));
    // Text without a mark gets the caret at its end.
    box->setCursorPosition(caret >= 0 ? int(caret) : int(box->text().size()));
}

// Types a key sequence: plain characters, or {BS} {Del} {Home} {End} {Left} {Right} {^A} {^C} {^V} {^X}.
void type(QWidget* widget, const QString& keys) {
    // A "{" always opens a key name, so the character itself cannot be typed through this
    // function.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] != u'{') {
            QTest::keyClick(widget, keys[i].toLatin1());
            continue;
        }
        const qsizetype end = keys.indexOf(u'}', i);
        const QString name = keys.mid(i + 1, end - i - 1);
        // Jumps to the closing brace; the loop's own step then moves past it.
        i = end;
        if (name == u"BS") QTest::keyClick(widget, Qt::Key_Backspace);
        else if (name == u"Del") QTest::keyClick(widget, Qt::Key_Delete);
        else if (name == u"Home") QTest::keyClick(widget, Qt::Key_Home);
        else if (name == u"End") QTest::keyClick(widget, Qt::Key_End);
        else if (name == u"Left") QTest::keyClick(widget, Qt::Key_Left);
        else if (name == u"Right") QTest::keyClick(widget, Qt::Key_Right);
        else if (name.startsWith(u'^')) QTest::keyClick(widget, name[1].toLatin1(), Qt::ControlModifier);
        else ADD_FAILURE() << "unknown key " << name.toStdString();
    }
}

struct KeyCase {
    const char* what;
    int decimals;
    const char* start;      // "|" caret, "[...]" selection
    // With nullptr the clipboard still holds whatever an earlier row left there, so a row that
    // pastes must set it.
    const char* clipboard;  // nullptr: left alone
    const char* keys;
    const char* text;
    double value;
    // Beeps over the whole sequence: "a x{^A}{^Z}" is five refused keys and gives 5.
    int beeps;
};

// Complete decimals keep their number: 5 typed into "12,|34" would give "12,534", and the last
// digit drops out to leave "12,53". Minus moves the caret along with its digit: "12|3" becomes
// "-12|3", so a following 4 gives "-1243". A typed or pasted point may stand for the decimal
// separator, but a pasted "1.234,5" is refused.
const KeyCase kKeyCases[] = {
    {"digits replace the selected text", 2, "[0,00]", nullptr, "1234", "1234", 1234, 0},
    {"a point is the decimal separator", 2, "|", nullptr, "12.5", "12,5", 12.5, 0},
    {"a comma is the decimal separator", 2, "|", nullptr, "7,2", "7,2", 7.2, 0},
    {"no digit after complete decimals at the end", 2, "12,34|", nullptr, "5", "12,34", 12.34, 1},
    {"a digit inside complete decimals keeps their number", 2, "12,3|4", nullptr, "9", "12,39", 12.39, 0},
    {"a digit right after the separator", 2, "12,|34", nullptr, "5", "12,53", 12.53, 0},
    {"a second separator moves the caret behind the first", 2, "12|3,45", nullptr, ",9", "123,94", 123.94, 0},
    {"a separator cuts digits beyond the decimals", 1, "1|2345", nullptr, ",", "1,2", 1.2, 0},
    {"a separator with room for the decimals", 2, "123|45", nullptr, ",", "123,45", 123.45, 0},
    {"no separator without decimals", 0, "12|", nullptr, ",.", "12", 12, 2},
    {"minus makes a positive value negative, caret on the same digit", 2, "12|3", nullptr, "-4", "-1243", -1243, 0},
    {"minus makes a negative value positive, caret on the same digit", 2, "-12|3", nullptr, "-4", "1243", 1243, 0},
    {"minus before a negative value toggles it", 2, "|-12", nullptr, "-", "12", 12, 0},
    {"minus leaves zero alone", 2, "0|", nullptr, "-", "0", 0, 0},
    {"minus replaces the whole selected text", 2, "[12,50]", nullptr, "-5", "-5", -5, 0},
    {"minus into an empty box", 2, "|", nullptr, "-3", "-3", -3, 0},
    {"nothing before the minus sign", 2, "|-12", nullptr, "5,{BS}", "-12", -12, 3},
    {"letters, blanks and control keys are refused", 2, "12|", nullptr, "a x{^A}{^Z}", "12", 12, 5},
    {"backspace removes one character inside complete decimals", 2, "12,3|4", nullptr, "{BS}", "12,4", 12.4, 0},
    {"backspace at the end", 2, "12,34|", nullptr, "{BS}{BS}", "12,", 12, 0},
    {"delete is an editing key", 2, "|12,34", nullptr, "{Del}", "2,34", 2.34, 0},
    {"paste of a number", 2, "[0,00]", "7,5", "{^V}", "7,5", 7.5, 0},
    {"paste with a point as separator", 2, "[0,00]", " 3.25 ", "{^V}", "3,25", 3.25, 0},
    {"paste of a negative number at the start", 2, "|", "-8", "{^V}", "-8", -8, 0},
    {"paste of text is refused", 2, "12|", "abc", "{^V}", "12", 12, 1},
    {"paste with too many decimals is refused", 2, "[0,00]", "1,234", "{^V}", "0,00", 0, 1},
    {"paste with thousands grouping is refused", 2, "[0,00]", "1.234,5", "{^V}", "0,00", 0, 1},
    {"paste inside complete decimals is refused", 2, "12,3|4", "5", "{^V}", "12,34", 12.34, 1},
    {"paste of a separator without decimals is refused", 0, "12|", "3,5", "{^V}", "12", 12, 1},
    {"cut takes the selection out", 2, "1[2,3]4", nullptr, "{^X}", "14", 14, 0},
    {"copy leaves the text", 2, "[12,34]", nullptr, "{^C}", "12,34", 12.34, 0},
};

TEST(TNumEditKeys, SequencesGiveTextAndValue) {
    Window w;
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.what);
        // All rows share one box, so each sets the decimals itself, and does so before the text,
        // which is then what the keys meet.
        w.box->setDecimals(c.decimals);
        if (c.clipboard) QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        place(w.box, QString::fromUtf8(c.start));
        // Reset after the preparation, so that only the keys of this row are counted.
        w.box->beeps = 0;
        type(w.box, QString::fromUtf8(c.keys));
        EXPECT_EQ(w.box->text(), QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(w.box->value(), c.value);
        EXPECT_EQ(w.box->beeps, c.beeps);
    }
}

TEST(TNumEditKeys, CutAndCopyFillTheClipboard) {
    Window w;
    place(w.box, "[12,34]");
    type(w.box, "{^C}");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "12,34");
    place(w.box, "1[2,3]4");
    type(w.box, "{^X}");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2,3");
}

TEST(TNumEditKeys, TypingStopsWhenTheBoxIsFull) {
    // A box this narrow fills up long before 30 digits. The limit depends on the font, so the test
    // asks for no exact number.
    Window w(60);
    place(w.box, "|");
    type(w.box, QString(30, u'9'));
    const int typed = int(w.box->text().size());
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, 30);
    // Each digit is either taken or refused with one beep, so the two numbers add up to 30.
    EXPECT_EQ(w.box->beeps, 30 - typed);
    EXPECT_LE(w.box->fontMetrics().horizontalAdvance(w.box->text()), w.box->width());
}

// Qt offers a key to the focused widget before it triggers a shortcut. The box has to claim Ctrl+C
// there, yet leave Ctrl+Z to the window.
TEST(TNumEditKeys, WindowShortcutsWinOverTheBoxExceptClipboardKeys) {
    Window w;
    int zooms = 0;
    int copies = 0;
    auto* zoom = new QAction(&w.window);
    zoom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QObject::connect(zoom, &QAction::triggered, [&zooms] { ++zooms; });
    auto* copy = new QAction(&w.window);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QObject::connect(copy, &QAction::triggered, [&copies] { ++copies; });
    w.window.addAction(zoom);
    w.window.addAction(copy);
    // The selection gives Ctrl+C something to copy, so the clipboard can show that the box handled
    // the key.
    place(w.box, "[5,00]");
    type(w.box, "{^Z}{^C}");
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "5,00");
    // Ctrl+Z beeps when no action wants it, as a row of kKeyCases shows; here the shortcut takes
    // it before the box can refuse it.
    EXPECT_EQ(w.box->beeps, 0);
}

TEST(TNumEditKeys, KeyDownComesFirstAndEnterIsNotConsumed) {
    Window w;
    QList<int> keys;
    QObject::connect(w.box, &TNumEdit::keyDown, [&keys](int key, Qt::KeyboardModifiers) { keys << key; });
    int returns = 0;
    QObject::connect(w.box, &QLineEdit::returnPressed, [&returns] { ++returns; });
    place(w.box, "|");
    QTest::keyClick(w.box, Qt::Key_PageDown);
    QTest::keyClick(w.box, 'a');
    QTest::keyClick(w.box, Qt::Key_Return);
    // The signal comes even for the letter that the box then refuses, so a listener sees keys that
    // change nothing.
    EXPECT_EQ(keys, (QList<int>{Qt::Key_PageDown, Qt::Key_A, Qt::Key_Return}));
    // Return must still reach the line edit's own handling, which emits returnPressed.
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(w.box->beeps, 1);  // only the letter
}

// The key rule on its own, without a widget: the field before and after, written as in place().
// The room is the widest text that fits, in characters (0: any).
vorka::forms::NumberField field(const QString& marked) {
    const qsizetype open = marked.indexOf(u'[');
    if (open >= 0) {
        const int length = int(marked.indexOf(u']') - open - 1);
        // The caret goes to the end of the selection, as place() leaves it: "1[2,3]4" gives text
        // "12,34", caret 4, start 1, length 3.
        return {QString(marked).remove(u'[').remove(u']'), int(open) + length, int(open), length};
    }
    const qsizetype caret = marked.indexOf(u'|');
    // Unlike place(), this needs a "|" when there is no selection: without one the caret would be
    // -1.
    return {QString(marked).remove(u'|'), int(caret)};
}

QString marked(const vorka::forms::NumberField& f) {
    // A negative start means no selection; the caret mark is then written instead of brackets.
    if (f.selectionStart < 0) return QString(f.text).insert(f.caret, u'|');
    // The closing bracket goes in first, because the opening one would shift its position. With
    // "123", start 1 and length 2: "]" at 3 gives "123]", then "[" at 1 gives "1[23]".
    QString text = QString(f.text).insert(f.selectionStart + f.selectionLength, u']').insert(f.selectionStart, u'[');
    // A caret anywhere but at the selection's end adds a suffix that no expected text has, so the
    // comparison fails and shows where the caret was.
    if (f.caret != f.selectionStart + f.selectionLength) text += QStringLiteral(" caret %1").arg(f.caret);
    return text;
}

struct RuleCase {
    const char* what;
    int decimals;
    int room;
    const char* before;
    char16_t key;
    // For an accepted edit this also fixes the caret or selection, which the text alone in
    // kKeyCases leaves open.
    const char* after;  // the field, or "refused", "copy", "cut", "paste"
};

using vorka::forms::kBackspaceKey;
using vorka::forms::kCopyKey;
using vorka::forms::kCutKey;
using vorka::forms::kPasteKey;

// In "1|2345" with one decimal, a comma first gives "1,2345" and then keeps one digit: "1,|2". A
// second separator never enters the text; it only takes the caret behind the first. Room counts
// only where the text grows: a comma in "12|3" needs four characters and is refused with room for
// three, while in the last row "1,2|3" is already four long and the 9 is taken because the length
// stays the same.
const RuleCase kRuleCases[] = {
    {"a digit at the caret", 2, 0, "1|2", u'5', "15|2"},
    {"a digit replaces the selection", 2, 0, "[0,00]", u'7', "7|"},
    {"a point is the separator", 2, 0, "12|", u'.', "12,|"},
    {"a comma is the separator", 2, 0, "12|", u',', "12,|"},
    {"no digit after complete decimals at the end", 2, 0, "12,34|", u'5', "refused"},
    {"a digit inside complete decimals takes the last one's place", 2, 0, "12,3|4", u'9', "12,39|"},
    {"a digit right after the separator pushes the last decimal out", 2, 0, "12,|34", u'5', "12,5|3"},
    {"a digit replacing a selection inside complete decimals", 2, 0, "12,[3]4", u'9', "12,9|4"},
    {"a second separator moves the caret behind the first", 2, 0, "12|3,45", u',', "123,|45"},
    {"a second separator drops a partial selection", 2, 0, "1[2]3,45", u',', "123,|45"},
    {"a separator replaces the whole selection", 2, 0, "[12,34]", u',', ",|"},
    {"a separator keeps only the decimals behind it", 1, 0, "1|2345", u',', "1,|2"},
    {"a separator with room for every digit behind it", 2, 0, "123|45", u',', "123,|45"},
    {"no separator without decimals", 0, 0, "12|", u',', "refused"},
    {"minus makes a positive value negative, caret on the same digit", 2, 0, "12|3", u'-', "-12|3"},
    {"minus makes a negative value positive, caret on the same digit", 2, 0, "-12|3", u'-', "12|3"},
    {"minus keeps the selection on the same digits", 2, 0, "1[23]", u'-', "-1[23]"},
    {"minus keeps the selection of a negative value on the same digits", 2, 0, "-1[23]", u'-', "1[23]"},
    {"minus at the start of a negative value", 2, 0, "|-12", u'-', "|12"},
    {"minus leaves zero alone", 2, 0, "0,0|0", u'-', "0,0|0"},
    {"minus replaces the whole selection", 2, 0, "[12,50]", u'-', "-|"},
    {"minus into an empty box", 2, 0, "|", u'-', "-|"},
    {"no digit before the minus sign", 2, 0, "|-12", u'5', "refused"},
    {"no backspace before the minus sign", 2, 0, "|-12", kBackspaceKey, "refused"},
    {"no paste before the minus sign", 2, 0, "|-12", kPasteKey, "refused"},
    {"a selection from the start may replace the minus sign", 2, 0, "[-1]2", u'5', "5|2"},
    {"a letter is refused", 2, 0, "12|", u'a', "refused"},
    {"a blank is refused", 2, 0, "12|", u' ', "refused"},
    {"backspace removes the character before the caret", 2, 0, "12,3|4", kBackspaceKey, "12,|4"},
    {"backspace removes the selection", 2, 0, "1[2,3]4", kBackspaceKey, "1|4"},
    {"backspace at the start changes nothing", 2, 0, "|12", kBackspaceKey, "|12"},
    {"copy is the clipboard's", 2, 0, "[12,34]", kCopyKey, "copy"},
    {"cut is the clipboard's", 2, 0, "1[2,3]4", kCutKey, "cut"},
    {"paste is the clipboard's", 2, 0, "12|", kPasteKey, "paste"},
    {"a digit that fits", 2, 3, "12|", u'3', "123|"},
    {"a digit that would not fit", 2, 3, "123|", u'4', "refused"},
    {"a sign that would not fit", 2, 3, "123|", u'-', "refused"},
    {"a separator that would not fit", 2, 3, "12|3", u',', "refused"},
    {"a digit in complete decimals keeps the width, measured or not", 2, 3, "1,2|3", u'9', "1,29|"},
};

TEST(TNumEditRule, EachKeyGivesItsEdit) {
    using vorka::forms::NumberKeyEdit;
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.what);
        // Counts characters where the real box has to measure its font, so the expected results
        // hold with any font.
        const auto fits = [room = c.room](const QString& text) { return room == 0 || text.size() <= room; };
        const NumberKeyEdit edit = vorka::forms::numberKey(field(QString::fromUtf8(c.before)), QChar(c.key), c.decimals,
                                                           u',', fits);
        const QString expected = QString::fromUtf8(c.after);
        // Each branch compares its own name with the expected text, so an outcome of the wrong
        // kind fails and shows both. The field is looked at only for a finished edit.
        switch (edit.outcome) {
        case NumberKeyEdit::Outcome::Refused: EXPECT_EQ(QStringLiteral("refused"), expected); break;
        case NumberKeyEdit::Outcome::Copy: EXPECT_EQ(QStringLiteral("copy"), expected); break;
        case NumberKeyEdit::Outcome::Cut: EXPECT_EQ(QStringLiteral("cut"), expected); break;
        case NumberKeyEdit::Outcome::Paste: EXPECT_EQ(QStringLiteral("paste"), expected); break;
        case NumberKeyEdit::Outcome::Done: EXPECT_EQ(marked(edit.field), expected); break;
        }
    }
}

// The box makes the rule's edit as the line edit's own, caret and selection included.
TEST(TNumEditRule, TheBoxEndsWhereTheRuleSays) {
    Window w;
    for (const RuleCase& c : kRuleCases) {
        // Room here is in characters and cannot be set on a real box, and the clipboard keys need
        // clipboard contents that these rows do not give.
        if (c.room != 0 || c.key == kCopyKey || c.key == kCutKey || c.key == kPasteKey) continue;
        SCOPED_TRACE(c.what);
        w.box->setDecimals(c.decimals);
        place(w.box, QString::fromUtf8(c.before));
        const QString before = w.box->text();
        int edits = 0;
        // textEdited tells of edits by the user and not of setText(), so the preparation by
        // place() does not count.
        const auto counter = QObject::connect(w.box, &QLineEdit::textEdited, [&edits] { ++edits; });
        w.box->beeps = 0;
        // The rule's backspace constant is a character of its own; the widget needs the real key.
        if (c.key == kBackspaceKey) QTest::keyClick(w.box, Qt::Key_Backspace);
        else QTest::keyClick(w.box, char(c.key));
        // The lambda refers to a counter that ends with this pass, so the connection must go
        // first, or the next row's edit would write to a dead variable.
        QObject::disconnect(counter);
        // Without a selection the start is set to -1, which is what marked() expects in order to
        // write a caret.
        const vorka::forms::NumberField now{w.box->text(), w.box->cursorPosition(),
                                            w.box->hasSelectedText() ? w.box->selectionStart() : -1,
                                            int(w.box->selectedText().size())};
        const QString expected = QString::fromUtf8(c.after);
        EXPECT_EQ(w.box->beeps, expected == QStringLiteral("refused") ? 1 : 0);
        // A refused row has no field in the table to compare with; for it the beep and the edit
        // count are what is checked.
        if (expected != QStringLiteral("refused")) {
            EXPECT_EQ(marked(now), expected);
        }
        // Typing tells of an edit exactly when the text changed.
        EXPECT_EQ(edits, w.box->text() != before ? 1 : 0);
    }
}

struct ReadCase {
    const char* text;
    double value;
};

// Here a point is grouping and is skipped, unlike a typed point: "1.234,56" reads as 1234.56. A
// later separator is dropped and its digits join up, so "12,3,4" is 12.34. A minus behind the
// digits does not count: "5-" is 5.
TEST(TNumEditValue, ReadingIgnoresAllButDigitsSignAndFirstSeparator) {
    const ReadCase cases[] = {
        {"1.234,56", 1234.56},
        {"-1.234,56", -1234.56},
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {"12,3,4", 12.34},
        {"5-", 5},
        {",5", 0.5},
        {"12,", 12},
        {"-0,00", 0},
        {"R$ 7,25", 7.25},
        {"0012", 12},
    };
    TNumEdit box;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        // setText() does not pass the key filter, so the box can hold text that nobody could type,
        // and reading has to cope with it.
        box.setText(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(box.value(), c.value);
        if (c.value == 0) {
            // -0.0 compares equal to 0, so the check above cannot see the sign; "-" and "-0,00"
            // are the rows that could bring it in.
            EXPECT_FALSE(std::signbit(box.value()));  // no "-0"
        }
    }
}

TEST(TNumEditValue, WritingGivesFixedNotationWithoutGrouping) {
    // Values are rounded to the decimals, as -1234.567 to "-1234,57", and a value that rounds to
    // zero loses its sign: -0.001 becomes "0,00", not "-0,00".
    struct WriteCase {
        double value;
        int decimals;
        const char* text;
    } const cases[] = {
        {1234.5, 2, "1234,50"}, {-1234.567, 2, "-1234,57"},  {2.6, 0, "3"},
        {-0.001, 2, "0,00"},    {1234567, 3, "1234567,000"}, {0, 2, "0,00"},
    };
    TNumEdit box;
    for (const WriteCase& c : cases) {
        // The decimals must be set first, since setValue() writes the text with the number then in
        // force.
        box.setDecimals(c.decimals);
        box.setValue(c.value);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.text)) << c.value;
    }
}

TEST(TNumEditValue, WritingWhileFocusedSelectsAll) {
    Window w;
    ASSERT_TRUE(w.box->hasFocus());
    // With everything selected, the next digit typed replaces the value just written.
    w.box->setValue(42);
    EXPECT_EQ(w.box->selectedText(), "42,00");
    w.other->setFocus();
    w.box->setValue(7);
    EXPECT_FALSE(w.box->hasSelectedText());
}

TEST(TNumEditFocus, EnteringReformatsAndSelectsAll) {
    Window w;
    w.other->setFocus(Qt::TabFocusReason);
    int entered = 0;
    QObject::connect(w.box, &TNumEdit::entered, [&entered] { ++entered; });
    // Written while the focus is elsewhere, so the text keeps its single decimal until the box is
    // entered.
    w.box->setText("12,5");
    w.box->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(w.box->text(), "12,50");
    EXPECT_EQ(w.box->selectedText(), "12,50");
    EXPECT_EQ(entered, 1);
}

TEST(TNumEditFocus, AClickThatGivesTheFocusSelectsAllALaterClickPlacesTheCaret) {
    Window w;
    w.other->setFocus(Qt::TabFocusReason);
    w.box->setValue(1234.5);
    const QPoint inside(w.box->width() / 2, w.box->height() / 2);
    // A press in a line edit normally places the caret, and that would undo the selection made on
    // entering; the click that brings the focus must not do so.
    QTest::mouseClick(w.box, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(w.box->hasFocus());
    EXPECT_EQ(w.box->selectedText(), "1234,50");
    // The box already has the focus, so this click acts as in a plain line edit and drops the
    // selection.
    QTest::mouseClick(w.box, Qt::LeftButton, {}, inside);
    EXPECT_FALSE(w.box->hasSelectedText());
}

TEST(TNumEditFocus, AnotherWindowTakingTheFocusIsNoLeaving) {
    Window w;
    int entered = 0;
    int exited = 0;
    QObject::connect(w.box, &TNumEdit::entered, [&entered] { ++entered; });
    QObject::connect(w.box, &TNumEdit::exited, [&exited] { ++exited; });
    w.box->setMinValue(1);
    w.box->setMaxValue(5);
    place(w.box, "9|");  // out of range, but the user went to another window
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    EXPECT_TRUE(w.box->hasFocus());
    // Entering would have made this "9,00" and selected it. The bare text and the caret at 1 show
    // that coming back to the window does not count as entering.
    EXPECT_EQ(w.box->text(), "9");
    EXPECT_EQ(w.box->cursorPosition(), 1);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(exited, 0);
    // The 9 lies above the maximum of 5, so a range check on losing the window would have beeped
    // here.
    EXPECT_EQ(w.box->beeps, 0);
}

TEST(TNumEditRange, OutOfRangeCallsTheHandlerAndKeepsTheFocus) {
    Window w;
    // Tells a focus that never left from one that went to the next field and was fetched back;
    // focusWidget() at the end could not show the difference.
    FocusInCounter otherFocus;
    w.other->installEventFilter(&otherFocus);
    int calls = 0;
    w.box->setOnOutOfRange([&calls, &w](TNumEdit* sender) {
        EXPECT_EQ(sender, w.box);
        ++calls;
    });
    int exited = 0;
    QObject::connect(w.box, &TNumEdit::exited, [&exited] { ++exited; });
    w.box->setMinValue(1);
    w.box->setMaxValue(10);
    place(w.box, "|");
    type(w.box, "20");
    QTest::keyClick(&w.window, Qt::Key_Tab);
    // Lets queued events run, so that a late change of focus would show in the checks below.
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);
    // The handler takes the place of the beep; without one the box beeps instead, as the next test
    // shows.
    EXPECT_EQ(w.box->beeps, 0);
    EXPECT_EQ(QApplication::focusWidget(), w.box);
    // The value is kept but wholly selected, so the 7 typed later replaces 20 instead of adding to
    // it.
    EXPECT_EQ(w.box->selectedText(), w.box->text());
    EXPECT_DOUBLE_EQ(w.box->value(), 20);
    EXPECT_EQ(otherFocus.count, 0);
    EXPECT_EQ(exited, 0);

    // Corrected, the box lets the focus go.
    type(w.box, "7");
    QTest::keyClick(&w.window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.other);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(exited, 1);
}

TEST(TNumEditRange, WithoutHandlerItBeepsAndBothZeroMeansNoCheck) {
    Window w;
    w.box->setMinValue(-5);
    w.box->setMaxValue(-1);
    // With bounds from -5 to -1, zero is above the maximum: a maximum below zero is checked like
    // any other.
    w.box->setValue(0);
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.box->beeps, 1);
    EXPECT_EQ(QApplication::focusWidget(), w.box);

    w.box->setValue(-3);  // the bounds are inclusive
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), w.other);

    // Zero for both bounds turns the check off rather than allowing only 0, so 999999 may leave
    // and the beep count stays at 1.
    w.box->setMinValue(0);
    w.box->setMaxValue(0);
    w.box->setFocus(Qt::TabFocusReason);
    w.box->setValue(999999);
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), w.other);
    EXPECT_EQ(w.box->beeps, 1);
}

// The horizontal extent of the text drawn in a grabbed box, inside its frame.
struct Ink {
    // Stays -1 when nothing dark enough is found; the tests assert on it before they rely on the
    // extent.
    int left = -1;
    int right = -1;
    int darkest = 255;
};

Ink inkOf(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    Ink ink;
    // Skips the border on each side, whose dark pixels would otherwise count as text.
    const int frame = 4;
    for (int x = frame; x < image.width() - frame; ++x) {
        for (int y = frame; y < image.height() - frame; ++y) {
            const int gray = qGray(image.pixel(x, y));
            // Taken before the threshold, so that text too pale to count as ink, such as disabled
            // text, still gives its shade.
            ink.darkest = std::min(ink.darkest, gray);
            if (gray > 128) continue;
            // Columns are visited from left to right: the first dark one fixes the left edge, and
            // each later one moves the right edge.
            if (ink.left < 0) ink.left = x;
            ink.right = x;
        }
    }
    return ink;
}

TEST(TNumEditPaint, UnfocusedShowsTheValueWithOrWithoutSeparators) {
    Window w;
    place(w.box, "|");
    type(w.box, "1234567,8");
    w.other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.box->text(), "1234567,8");  // the text itself keeps what was typed
    EXPECT_EQ(w.box->paintedText(), "1.234.567,80");
    const Ink grouped = inkOf(w.box);
    w.box->setShowSeparator(false);
    EXPECT_EQ(w.box->paintedText(), "1234567,80");
    const Ink plain = inkOf(w.box);
    ASSERT_GE(grouped.left, 0);
    ASSERT_GE(plain.left, 0);
    // The two thousands points make "1.234.567,80" wider than "1234567,80", so the image shows
    // that paintedText() is really what gets drawn.
    EXPECT_GT(grouped.right - grouped.left, plain.right - plain.left);
    // Aligned right: the text ends near the right edge.
    EXPECT_GE(plain.right, w.box->width() - 12);
    // Both end at the same place within a pixel, so the extra width lies entirely on the left.
    EXPECT_LE(std::abs(plain.right - grouped.right), 1);

    w.box->setDecimals(0);
    w.box->setValue(-1234.4);
    w.box->setShowSeparator(true);
    EXPECT_EQ(w.box->paintedText(), "-1.234");

    // Focused, it paints as a line edit: its text, without separators.
    w.box->setFocus(Qt::TabFocusReason);
    // Entering selected the whole text, and the highlight could be measured as ink; the caret is
    // moved to the start for a steady picture.
    w.box->deselect();
    w.box->setCursorPosition(0);
    const Ink focused = inkOf(w.box);
    w.box->setValue(-1234);
    w.other->setFocus(Qt::TabFocusReason);
    const Ink unfocused = inkOf(w.box);
    // The same digits are narrower with the focus, because "-1234" is drawn without the point of
    // "-1.234".
    EXPECT_LT(focused.right - focused.left, unfocused.right - unfocused.left);
}

TEST(TNumEditPaint, CentredAndGreyWhenDisabled) {
    Window w;
    w.box->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    w.box->setValue(25);
    w.other->setFocus(Qt::TabFocusReason);
    const Ink centred = inkOf(w.box);
    ASSERT_GE(centred.left, 0);
    // Compares the middle of the ink with the middle of the box; three pixels allow for rounding
    // and uneven glyph edges.
    EXPECT_LE(std::abs((centred.left + centred.right) / 2 - w.box->width() / 2), 3);

    w.box->setEnabled(false);
    const Ink disabled = inkOf(w.box);
    // A larger grey value is lighter, so disabled text must be clearly paler than enabled text,
    // not merely different.
    EXPECT_GT(disabled.darkest, centred.darkest + 40);
    EXPECT_EQ(w.box->paintedText(), "25,00");
}

}  // namespace

namespace {

// The edit menu's Paste goes through the same check as Ctrl+V.
TEST(TNumEditKeys, PasteFromTheEditMenuIsChecked) {
    Window w;
    place(w.box, "12|");
    // A failed ASSERT in here leaves only the lambda; the test goes on with its own checks.
    const auto pasteFromMenu = [&w](const char* clipboard) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(clipboard));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), w.box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(w.box, &event);
        // Looked up straight after the event, so the box must open its menu without waiting for it
        // to close.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->objectName() == u"Colar1") paste = action;
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        // Closed so that the next call finds its own menu as the active popup.
        menu->close();
    };
    pasteFromMenu("abc");
    EXPECT_EQ(w.box->text(), "12");
    EXPECT_EQ(w.box->beeps, 1);
    pasteFromMenu("3,5");
    // The refused paste left text and caret alone, so "3,5" goes in behind "12" and gives "123,5".
    EXPECT_EQ(w.box->text(), "123,5");
}

}  // namespace

namespace {

// The usual handler shows a message: once it is closed, the focus is back in the box.
TEST(TNumEditRange, AHandlerThatShowsAMessageLeavesTheFocusInTheBox) {
    Window w;
    FocusInCounter otherFocus;
    w.other->installEventFilter(&otherFocus);
    int shown = 0;
    w.box->setOnOutOfRange([&shown](TNumEdit* sender) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Aviso"), QStringLiteral("Valor fora da faixa"),
                        QMessageBox::Ok, sender->window());
        // exec() does not return until the message is closed, so the click has to be scheduled
        // beforehand; it then runs inside the message's own event loop.
        QTimer::singleShot(20, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
        box.exec();
        ++shown;
    });
    w.box->setMinValue(1);
    w.box->setMaxValue(10);
    place(w.box, "[0,00]");
    type(w.box, "50");
    QTest::keyClick(&w.window, Qt::Key_Tab);
    EXPECT_EQ(shown, 1);
    // Asks the window which of its fields holds the focus, which has an answer even while the
    // window is not the active one.
    EXPECT_EQ(w.window.focusWidget(), w.box);
    w.window.activateWindow();  // the window system gives the window back; offscreen does not
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    EXPECT_EQ(QApplication::focusWidget(), w.box);
    // The typed "50" now appears with both decimals and is wholly selected, ready to be overtyped.
    EXPECT_EQ(w.box->selectedText(), "50,00");
    EXPECT_EQ(otherFocus.count, 0);
    // Still one: getting the window back does not run the range check again, which would show the
    // message a second time.
    EXPECT_EQ(shown, 1);
}

}  // namespace
