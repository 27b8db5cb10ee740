/*
 * Describes message types: classes as field layouts chained to a parent, enumerations as lists of
 * values, and a fixed set of built-in types found by name or kind. ClassInfo::define numbers slots
 * and flag bits after those of the parent, so a parent must be defined before its children.
 * Classes are compared by address and fields point back to their owner, so descriptors must stay
 * where they are.
 */
#include "platform/soap/TypeInfo.h"

#include "platform/soap/SoapError.h"

#include <array>
#include <limits>

namespace vorka::soap {

int EnumInfo::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Inherited fields come first in the layout, so a parent's field wins over one of the same name in
// the derived class.
const FieldInfo* ClassInfo::field(std::string_view name) const {
    for (const FieldInfo* info : layout_) {
        if (info->name == name) return info;
    }
    return nullptr;
}

bool ClassInfo::inheritsFrom(const ClassInfo& base) const {
    for (const ClassInfo* cls = this; cls; cls = cls->parent_) {
        if (cls == &base) return true;
    }
    return false;
}

bool ClassInfo::isElementClass() const {
    return parent_ && own_.empty() && parent_->xmlName() == xmlName() && parent_->xmlNamespace() == xmlNamespace();
}

// A parent with three fields, one of them optional, hands on slots 0 to 2 and bit 0; the child's
// first field then gets slot 3 and, if optional, bit 1. The layout keeps pointers into ownFields,
// so that array must outlive the class.
void ClassInfo::define(const ClassInfo* parent, std::span<FieldInfo> ownFields) {
    parent_ = parent;
    own_ = ownFields;
    layout_.clear();
    specifiedCount_ = 0;
    if (parent_) {
        layout_.assign(parent_->layout_.begin(), parent_->layout_.end());
        specifiedCount_ = parent_->specifiedCount_;
    }
    layout_.reserve(layout_.size() + own_.size());
    for (FieldInfo& info : own_) {
        // Tested before the narrowing casts, so that neither a slot nor a bit number wraps; a
        // negative bit would read as not optional.
        if (layout_.size() >= std::numeric_limits<std::uint16_t>::max() ||
            specifiedCount_ >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
            throw SoapError("Too many fields in " + std::string(nativeName()));
        }
        info.owner = this;
        info.slot = static_cast<std::uint16_t>(layout_.size());
        info.specifiedBit = info.is(kOptional) ? static_cast<std::int16_t>(specifiedCount_++) : std::int16_t(-1);
        layout_.push_back(&info);
    }
}

namespace xsd {
namespace {

struct Builtins {
    BuiltinType text{ValueKind::Text, "string"};
    BuiltinType int32{ValueKind::Int32, "int"};
    BuiltinType int16{ValueKind::Int16, "short"};
    BuiltinType byte{ValueKind::Byte, "unsignedByte"};
    BuiltinType int64{ValueKind::Int64, "long"};
    BuiltinType real{ValueKind::Double, "double"};
    BuiltinType boolean{ValueKind::Boolean, "boolean"};
    BuiltinType decimal{ValueKind::Decimal, "decimal"};
    BuiltinType dateTime{ValueKind::DateTime, "dateTime"};
    BuiltinType variant{ValueKind::Variant, "anyType"};
    BuiltinType xml{ValueKind::Xml, "xml"};
    BuiltinType binary{ValueKind::Binary, "base64Binary"};

    Builtins() {
        for (BuiltinType* type : all()) {
            type->setIdentity(type->kind() == ValueKind::Xml ? std::string_view() : kNamespace, type->nativeName());
        }
    }
    // A new member must be listed here too, or it gets no identity and the lookup by kind misses
    // it.
    std::array<BuiltinType*, 12> all() {
        return {&text, &int32, &int16, &byte, &int64, &real, &boolean, &decimal, &dateTime, &variant, &xml, &binary};
    }
};

// Built on first use, so descriptors in other files can ask for built-ins during static
// initialization.
Builtins& builtins() {
    static Builtins instance;
    return instance;
}

}  // namespace

const TypeInfo* builtin(std::string_view name) {
    // Every built-in name starts with a lower-case letter; most type names do not.
    if (name.empty() || name.front() < 'a' || name.front() > 'z') return nullptr;
    // By length first: at most three names share one (a new built-in needs its case here).
    Builtins& all = builtins();
    // A length that only one name has passes the same type twice.
    const auto either = [&](BuiltinType& first, BuiltinType& second) -> const TypeInfo* {
        if (first.nativeName() == name) return &first;
        return second.nativeName() == name ? &second : nullptr;
    };
    switch (name.size()) {
    case 3: return either(all.int32, all.xml);
    case 4: return either(all.int64, all.int64);
    case 5: return either(all.int16, all.int16);
    case 6: return either(all.text, all.real);
    case 7:
        if (const TypeInfo* found = either(all.boolean, all.decimal)) return found;
        return either(all.variant, all.variant);
    case 8: return either(all.dateTime, all.dateTime);
    case 12: return either(all.byte, all.binary);
    default: return nullptr;
    }
}

// Enumeration, Object and List have no built-in type, so asking for them throws.
const TypeInfo& builtin(ValueKind kind) {
    for (BuiltinType* type : builtins().all()) {
        if (type->kind() == kind) return *type;
    }
    throw SoapError("No built-in type for that kind of value");
}

}  // namespace xsd
}  // namespace vorka::soap
