#pragma once

#include "platform/soap/TypeInfo.h"
#include "platform/soap/XsValues.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace vorka::soap {

class Remotable;
class List;

// What one value slot holds. std::monostate is "no value": an object field with no object, or a
// value explicitly set to nil. Integers of every width and enumerations (by index) use qint64.
using Value =
    std::variant<std::monostate, QString, qint64, double, bool, std::unique_ptr<XsDecimal>, std::unique_ptr<XsDateTime>,
                 std::unique_ptr<Remotable>, std::shared_ptr<List>, std::unique_ptr<XmlDocument>, QByteArray>;

// The value a slot of that kind holds before anything is stored in it.
Value defaultValue(ValueKind kind);
// Throws SoapError unless the value may be stored in a slot of that type (kind, integer range,
// enumeration index, class of the object).
void checkValue(const TypeInfo& type, const Value& value, std::string_view what);

// A dynamic array of values or of message objects. Holders share a list by reference; the list
// owns its elements and frees each one once, when the last holder (or caller) lets go of it.
class List {
public:
    explicit List(const TypeInfo& itemType) : item_(&itemType) {}
    ~List();
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    static std::shared_ptr<List> make(const TypeInfo& itemType) { return std::make_shared<List>(itemType); }

    const TypeInfo& itemType() const { return *item_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Value& at(std::size_t index) const { return items_.at(index); }
    Remotable* objectAt(std::size_t index) const;

    void append(Value value);
    void appendObject(std::unique_ptr<Remotable> object) { append(Value(std::move(object))); }
    // Hands an element back to the caller, leaving an empty slot.
    [[nodiscard]] Value take(std::size_t index);
    void clear();

private:
    const TypeInfo* item_;
    std::vector<Value> items_;
};

// Base of every message type. An object carries its class's value slots and the _Specified flags
// of its optional fields, and owns the objects its fields refer to.
class Remotable {
public:
    explicit Remotable(const ClassInfo& cls);
    virtual ~Remotable();
    Remotable(const Remotable&) = delete;
    Remotable& operator=(const Remotable&) = delete;

    const ClassInfo& classInfo() const { return *class_; }

    // Objects alive right now, for leak checks.
    static std::size_t liveInstances();
    // Told of every object as its destruction begins, before it frees what its fields own
    // (diagnostics and tests); nullptr for none.
    static void (*destructionObserver)(const Remotable& object, void* context);
    static void* destructionContext;

    // The field of that name; throws SoapError when the class has none.
    const FieldInfo& fieldInfo(std::string_view field) const;

    // Plain values. Setting raises the field's _Specified flag (optional fields); reading returns
    // the stored value whether or not it was specified.
    void setText(std::string_view field, const QString& value);
    void setInteger(std::string_view field, qint64 value);  // int32, int16, byte, int64
    void setDouble(std::string_view field, double value);
    void setBoolean(std::string_view field, bool value);
    void setEnum(std::string_view field, std::string_view valueName);
    void setBinary(std::string_view field, const QByteArray& value);
    QString text(std::string_view field) const;
    qint64 integer(std::string_view field) const;
    double real(std::string_view field) const;
    bool boolean(std::string_view field) const;
    std::string_view enumName(std::string_view field) const;
    QByteArray binary(std::string_view field) const;

    // Owned values. The object stored becomes the holder's; the one it replaces is handed back to
    // the caller, never freed behind its back. A field that is not nillable refuses nullptr; while
    // unset it is written with its type's default (0, 0001-01-01T00:00:00, an empty fragment or
    // list, an object with every field at its default).
    [[nodiscard]] std::unique_ptr<XsDecimal> setDecimal(std::string_view field, std::unique_ptr<XsDecimal> value);
    [[nodiscard]] std::unique_ptr<XsDateTime> setDateTime(std::string_view field, std::unique_ptr<XsDateTime> value);
    [[nodiscard]] std::unique_ptr<Remotable> setObject(std::string_view field, std::unique_ptr<Remotable> value);
    [[nodiscard]] std::unique_ptr<XmlDocument> setXml(std::string_view field, std::unique_ptr<XmlDocument> value);
    void setList(std::string_view field, std::shared_ptr<List> list);  // shared, not copied
    const XsDecimal* decimal(std::string_view field) const;
    const XsDateTime* dateTime(std::string_view field) const;
    Remotable* object(std::string_view field) const;
    const XmlDocument* xml(std::string_view field) const;
    std::shared_ptr<List> list(std::string_view field) const;

    // Stores nil (no value) and raises the flag; hands back what was there. Only nillable fields
    // take nil (SoapError naming the field otherwise), and so does setting an object, decimal,
    // date-time, fragment or list field to nothing.
    [[nodiscard]] Value setNil(std::string_view field);
    bool isNil(std::string_view field) const;
    bool isSpecified(std::string_view field) const;

    // By field descriptor, for the serializer and generic code.
    const Value& value(const FieldInfo& field) const;
    [[nodiscard]] Value store(const FieldInfo& field, Value value);
    bool isSpecified(const FieldInfo& field) const;
    // Whether the field goes on the wire: always for a field that is not optional.
    bool isWritten(const FieldInfo& field) const { return !field.is(kOptional) || isSpecified(field); }

private:
    const FieldInfo& expect(std::string_view field, ValueKind kind) const;

    const ClassInfo* class_;
    std::vector<Value> slots_;
    std::vector<bool> specified_;
};

// A new object of that class with every field at its default.
inline std::unique_ptr<Remotable> create(const ClassInfo& cls) { return std::make_unique<Remotable>(cls); }

}  // namespace vorka::soap
