#pragma once

#include "platform/values/DateTime.h"

#include <QString>

namespace vorka::report {

// One value of a result row, as a report reads it.
struct Value {
    enum class Kind { Null, Number, Text, DateTime };

    Kind kind = Kind::Null;
    double number = 0.0;  // Number, and DateTime as days since 1899-12-30
    QString text;         // Text

    static Value null() { return {}; }
    static Value fromNumber(double v) { return {Kind::Number, v, {}}; }
    static Value fromText(QString v) { return {Kind::Text, 0.0, std::move(v)}; }
    static Value fromDateTime(values::DateTime v) { return {Kind::DateTime, v.days(), {}}; }

    bool isNull() const { return kind == Kind::Null; }
    // Numbers as they are; text read as a number ("" and unreadable text read as 0); null reads 0.
    double toDouble() const;

    friend bool operator==(const Value& a, const Value& b) {
        return a.kind == b.kind && a.number == b.number && a.text == b.text;
    }
};

}  // namespace vorka::report
