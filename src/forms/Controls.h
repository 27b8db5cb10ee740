#pragma once

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class QRadioButton;

namespace vorka::db {
class Query;
}

namespace vorka::forms {

// A lookup box: a fixed list of the rows of a query, each shown by one field and known by
// another (its key). The key can be set to a value the list does not hold: the box then shows
// nothing and the key stays.
class TDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);

    QString keyField;
    QString listField;

    // Reads every row of the open query into the list; the key is kept and shown again when the
    // new list has it.
    void loadList(db::Query& list);
    void clearList();

    QVariant keyValue() const { return key_; }
    void setKeyValue(const QVariant& key);
    // What the box shows: the chosen row's list field, empty when none.
    QString text() const;

private:
    void showKey();

    std::vector<QVariant> keys_;
    QVariant key_;
};

// An integer spin edit without bounds: the arrows and the arrow keys step by one; any text may
// be typed, and a text that is not a whole number reads as 0.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);
    QString text() const;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    QValidator::State validate(QString& input, int& pos) const override;
};

// Radio buttons in a group, laid out in columns (filled top to bottom, column after column),
// one of them chosen by its index.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items, int columns);
    int itemIndex() const;  // -1 when none is chosen
    void setItemIndex(int index);
    QRadioButton* button(int index) const { return buttons_.at(static_cast<size_t>(index)); }
    int count() const { return static_cast<int>(buttons_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QRadioButton*> buttons_;
};

}  // namespace vorka::forms
