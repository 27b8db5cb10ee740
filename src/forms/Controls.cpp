#include "forms/Controls.h"

#include "platform/db/Query.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <limits>

namespace vorka::forms {

namespace {
// Two nulls match; a null and a value do not. Numbers of different types compare as doubles, so
// integer 5 equals 5.0, while text "5" does not equal number 5. A value that is neither text nor
// convertible to a number matches nothing.
bool sameKey(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    const bool aText = a.typeId() == QMetaType::QString;
    const bool bText = b.typeId() == QMetaType::QString;
    // A key read as text ("05") matches only the same text; numbers match by value.
    if (aText || bText) return aText && bText ? a.toString() == b.toString() : false;
    return aNumber && bNumber && x == y;
}
}  // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // activated fires for a user's choice, not for setCurrentIndex, so when showKey deselects, the
    // key is not overwritten.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<size_t>(index) < keys_.size()) key_ = keys_[static_cast<size_t>(index)];
    });
}

void TDBLookupComboBox::loadList(db::Query& list) {
    clearList();
    const int keyColumn = list.fieldIndex(keyField);
    const int listColumn = list.fieldIndex(listField);
    for (list.first(); !list.eof(); list.next()) {
        keys_.push_back(list.field(keyColumn).value());
        addItem(list.field(listColumn).asString());
    }
    list.first();
    // Adding the first item to an empty combo box selects it automatically, so the selection must
    // be put back on the key, or on nothing.
    showKey();
}

void TDBLookupComboBox::clearList() {
    keys_.clear();
    QComboBox::clear();
}

void TDBLookupComboBox::setKeyValue(const QVariant& key) {
    key_ = key;
    showKey();
}

void TDBLookupComboBox::showKey() {
    int found = -1;
    // With duplicate keys the first row wins.
    for (size_t i = 0; i < keys_.size() && found < 0; ++i) {
        if (sameKey(keys_[i], key_)) found = static_cast<int>(i);
    }
    setCurrentIndex(found);
}

QString TDBLookupComboBox::text() const { return currentIndex() >= 0 ? currentText() : QString(); }

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setKeyboardTracking(true);
}

int TSpinEdit::value() const {
    bool ok = false;
    // Blanks around the number are accepted; a number beyond the range of int fails to parse and
    // also reads as 0.
    const int number = lineEdit()->text().trimmed().toInt(&ok);
    return ok ? number : 0;
}

void TSpinEdit::setValue(int value) { lineEdit()->setText(QString::number(value)); }

QString TSpinEdit::text() const { return lineEdit()->text(); }

void TSpinEdit::stepBy(int steps) {
    const qint64 next = static_cast<qint64>(value()) + steps;
    setValue(
        static_cast<int>(std::clamp<qint64>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    lineEdit()->selectAll();
}

QValidator::State TSpinEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent) {}

void TRadioGroup::setItems(const QStringList& items, int columns) {
    for (QRadioButton* button : buttons_) delete button;
    buttons_.clear();
    // A widget that still has a layout does not accept a second one, so the old one goes before
    // the new grid is made.
    delete layout();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    auto* group = new QButtonGroup(this);
    const int count = static_cast<int>(items.size());
    // Rounded up, so the last column may be shorter: 5 items in 2 columns give 3 rows, and item 3
    // lands in row 0 of column 1.
    const int rows = std::max(1, (count + columns - 1) / std::max(columns, 1));
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items[i], this);
        // Takes the group's object name as it is now, so that name has to be set before the items.
        button->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        group->addButton(button, i);
        button->installEventFilter(this);
        grid->addWidget(button, i % rows, i / rows);
        buttons_.push_back(button);
    }
    for (int column = 0; column < columns; ++column) grid->setColumnStretch(column, 1);
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    // Tabbing into the group lands on the chosen item, not on the first.
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const int chosen = itemIndex();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && chosen >= 0 &&
            watched != buttons_[static_cast<size_t>(chosen)]) {
            QRadioButton* target = buttons_[static_cast<size_t>(chosen)];
            QMetaObject::invokeMethod(
                target, [target, reason] { target->setFocus(reason); }, Qt::QueuedConnection);
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

int TRadioGroup::itemIndex() const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked()) return static_cast<int>(i);
    }
    return -1;
}

void TRadioGroup::setItemIndex(int index) {
    // An index out of range, -1 included, leaves the present choice as it is.
    if (index >= 0 && index < count()) buttons_[static_cast<size_t>(index)]->setChecked(true);
}

}  // namespace vorka::forms
