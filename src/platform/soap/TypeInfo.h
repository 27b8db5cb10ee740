#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorka::soap {

// Element flags, shared by operation results, parameters and message-type fields.
enum Flag : std::uint8_t {
    kOptional = 1,     // the element may be absent
    kUnbounded = 2,    // repeated elements without a wrapper
    kNillable = 4,     // may carry xsi:nil
    kUnqualified = 8,  // the element name carries no namespace
    kReference = 128,  // an XML fragment written in place of the element
};
using Flags = std::uint8_t;

// What a value slot holds.
enum class ValueKind : std::uint8_t {
    Text,
    Int32,
    Int16,
    Byte,
    Int64,
    Double,
    Boolean,
    Decimal,
    DateTime,
    Enumeration,
    Object,
    List,
    Xml,
    Variant,
    Binary,  // bytes, written as xs:base64Binary
};

// Whether the kind is held as an owned object (or list) rather than a plain value.
constexpr bool isObjectLike(ValueKind kind) {
    return kind == ValueKind::Decimal || kind == ValueKind::DateTime || kind == ValueKind::Object ||
           kind == ValueKind::List || kind == ValueKind::Xml;
}

enum class TypeCategory : std::uint8_t { Builtin, Class, Enumeration, List, Alias };

class ClassInfo;

// A type that may be registered under an XML name in a namespace.
class TypeInfo {
public:
    TypeInfo(TypeCategory category, ValueKind kind, std::string_view nativeName)
        : category_(category), kind_(kind), nativeName_(nativeName), xmlName_(nativeName) {}
    virtual ~TypeInfo() = default;
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    TypeCategory category() const { return category_; }
    ValueKind kind() const { return kind_; }
    std::string_view nativeName() const { return nativeName_; }
    std::string_view xmlName() const { return xmlName_; }
    std::string_view xmlNamespace() const { return namespace_; }
    bool isRegistered() const { return registered_; }

    // Set by the type registry when the type is registered.
    void setIdentity(std::string_view xmlNamespace, std::string_view xmlName) {
        namespace_ = xmlNamespace;
        xmlName_ = xmlName;
        registered_ = true;
    }

private:
    TypeCategory category_;
    ValueKind kind_;
    std::string_view nativeName_;
    std::string_view xmlName_;
    std::string_view namespace_;
    bool registered_ = false;
};

// A plain XML Schema type known to the runtime itself (string, int, decimal, ...).
class BuiltinType : public TypeInfo {
public:
    BuiltinType(ValueKind kind, std::string_view xsdName) : TypeInfo(TypeCategory::Builtin, kind, xsdName) {}
};

class EnumInfo : public TypeInfo {
public:
    explicit EnumInfo(std::string_view nativeName)
        : TypeInfo(TypeCategory::Enumeration, ValueKind::Enumeration, nativeName) {}
    std::vector<std::string_view> values;  // written by name, in declared order

    // The index of a value name, or -1.
    int indexOf(std::string_view name) const;
};

class ListInfo : public TypeInfo {
public:
    explicit ListInfo(std::string_view nativeName) : TypeInfo(TypeCategory::List, ValueKind::List, nativeName) {}
    const TypeInfo* item = nullptr;
};

class AliasInfo : public TypeInfo {
public:
    AliasInfo(std::string_view nativeName, const TypeInfo& base)
        : TypeInfo(TypeCategory::Alias, base.kind(), nativeName), base_(&base) {}
    const TypeInfo& base() const { return *base_; }

private:
    const TypeInfo* base_;
};

// One field of a message type, in wire order.
struct FieldInfo {
    std::string_view name;
    const TypeInfo* type = nullptr;
    Flags flags = 0;
    std::string_view itemName;         // list items' element name, when registered for the field
    const ClassInfo* owner = nullptr;  // the class that declares the field
    std::uint16_t slot = 0;            // index of the value slot in every object of the class
    std::int16_t specifiedBit = -1;    // index of the _Specified flag, optional fields only

    ValueKind kind() const { return type->kind(); }
    bool is(Flags flag) const { return (flags & flag) != 0; }
};

// A message type: a holder with its fields, or an element class deriving from a holder.
class ClassInfo : public TypeInfo {
public:
    explicit ClassInfo(std::string_view nativeName) : TypeInfo(TypeCategory::Class, ValueKind::Object, nativeName) {}

    const ClassInfo* parent() const { return parent_; }
    // Own fields, in declaration order.
    std::span<const FieldInfo> ownFields() const { return own_; }
    // Every field, inherited ones first: the layout of the value slots.
    std::span<const FieldInfo* const> fields() const { return layout_; }
    std::size_t specifiedCount() const { return specifiedCount_; }
    // The field of that name, or nullptr.
    const FieldInfo* field(std::string_view name) const;
    // Whether this class is `base` or derives from it.
    bool inheritsFrom(const ClassInfo& base) const;
    // An element class: derives from a holder registered under the same XML name and namespace.
    bool isElementClass() const;

    // Filled once by the contract that describes the class.
    void define(const ClassInfo* parent, std::span<FieldInfo> ownFields);

private:
    const ClassInfo* parent_ = nullptr;
    std::span<FieldInfo> own_;
    std::vector<const FieldInfo*> layout_;
    std::size_t specifiedCount_ = 0;
};

// The runtime's own XML Schema types.
namespace xsd {
inline constexpr std::string_view kNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
// The built-in type of that name (string, int, short, unsignedByte, long, double, boolean, decimal,
// dateTime, anyType, base64Binary, or the fragment type "xml"), or nullptr.
const TypeInfo* builtin(std::string_view name);
const TypeInfo& builtin(ValueKind kind);
}  // namespace xsd

}  // namespace vorka::soap
