/*
 * Keeps the field values of message objects in numbered slots laid out by a class descriptor, and
 * checks each value against that descriptor before storing it. The named setters resolve a name
 * through expect or fieldInfo and then go through store, while the named getters index the slot
 * directly. Lists apply the same normalize and checkValue steps when a value is appended.
 * Descriptors are held by pointer, so they must outlive the objects and lists built on them.
 */
#include "platform/soap/Remotable.h"

#include "platform/soap/SoapError.h"

#include <atomic>
#include <limits>
#include <type_traits>

namespace vorka::soap {
namespace {

std::atomic<std::size_t> gLiveInstances{0};

std::string describe(std::string_view what) { return std::string(what); }

const char* kindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::Text: return "texto";
    case ValueKind::Int32: return "inteiro de 32 bits";
    case ValueKind::Int16: return "inteiro de 16 bits";
    case ValueKind::Byte: return "byte";
    case ValueKind::Int64: return "inteiro de 64 bits";
    case ValueKind::Double: return "número de ponto flutuante";
    case ValueKind::Boolean: return "booleano";
    case ValueKind::Decimal: return "decimal";
    case ValueKind::DateTime: return "data/hora";
    case ValueKind::Enumeration: return "enumeração";
    case ValueKind::Object: return "objeto";
    case ValueKind::List: return "lista";
    case ValueKind::Xml: return "fragmento XML";
    case ValueKind::Variant: return "variante";
    case ValueKind::Binary: return "binário";
    }
    return "?";
}

// Integers of every width are stored as qint64, so the declared width has to be enforced here. A
// Byte takes 255 but neither 256 nor -1; Int64 falls to the default because a qint64 cannot exceed
// it.
bool integerFits(ValueKind kind, qint64 value) {
    switch (kind) {
    case ValueKind::Int32:
        return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
    case ValueKind::Int16:
        return value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
    case ValueKind::Byte: return value >= 0 && value <= 255;
    default: return true;
    }
}

// Frees what a value owns, emptying it first.
void release(Value& value) {
    // The slot reads as empty before the owned object's destructor runs, so code reached from that
    // destructor finds no half-destroyed object through it.
    Value old = std::move(value);
    value = std::monostate{};
    old = std::monostate{};
}

// An owning alternative holding no object is no value.
void normalize(Value& value) {
    const bool empty = std::visit(
        [](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            // These alternatives are values in their own right and stay even when zero or empty. A
            // new plain alternative must join this list: in the other branch !held would turn a
            // zero into no value.
            if constexpr (std::is_same_v<Held, std::monostate> || std::is_same_v<Held, QString> ||
                          std::is_same_v<Held, qint64> || std::is_same_v<Held, double> || std::is_same_v<Held, bool> ||
                          std::is_same_v<Held, QByteArray>) {
                return false;
            } else {
                return !held;
            }
        },
        value);
    if (empty) value = std::monostate{};
}

}  // namespace

// Plain kinds get a real value, while owned kinds and variants start empty: a fresh Int32 slot
// holds 0, a fresh Decimal slot reads as nil. An enumeration starts at index 0, its first value.
Value defaultValue(ValueKind kind) {
    switch (kind) {
    case ValueKind::Text: return QString();
    case ValueKind::Int32:
    case ValueKind::Int16:
    case ValueKind::Byte:
    case ValueKind::Int64:
    case ValueKind::Enumeration: return qint64(0);
    case ValueKind::Double: return 0.0;
    case ValueKind::Boolean: return false;
    case ValueKind::Binary: return QByteArray();
    default: return std::monostate{};
    }
}

void checkValue(const TypeInfo& type, const Value& value, std::string_view what) {
    // No value passes for every type here; store applies the nillable rule afterwards, while a
    // list may hold empty elements.
    if (std::holds_alternative<std::monostate>(value)) return;
    const ValueKind kind = type.kind();
    bool ok = false;
    switch (kind) {
    case ValueKind::Text: ok = std::holds_alternative<QString>(value); break;
    case ValueKind::Int32:
    case ValueKind::Int16:
    case ValueKind::Byte:
    case ValueKind::Int64:
        ok = std::holds_alternative<qint64>(value);
        if (ok && !integerFits(kind, std::get<qint64>(value))) {
            throw SoapError(describe(what) + ": " + std::to_string(std::get<qint64>(value)) + " não cabe em " +
                            kindName(kind));
        }
        break;
    case ValueKind::Enumeration: {
        ok = std::holds_alternative<qint64>(value);
        const auto* info = dynamic_cast<const EnumInfo*>(&type);
        if (ok && info) {
            const qint64 index = std::get<qint64>(value);
            if (index < 0 || index >= static_cast<qint64>(info->values.size())) {
                throw SoapError(describe(what) + ": valor fora da enumeração " + std::string(type.xmlName()));
            }
        }
        break;
    }
    case ValueKind::Double: ok = std::holds_alternative<double>(value); break;
    case ValueKind::Boolean: ok = std::holds_alternative<bool>(value); break;
    case ValueKind::Decimal: ok = std::holds_alternative<std::unique_ptr<XsDecimal>>(value); break;
    case ValueKind::DateTime: ok = std::holds_alternative<std::unique_ptr<XsDateTime>>(value); break;
    case ValueKind::Xml: ok = std::holds_alternative<std::unique_ptr<XmlDocument>>(value); break;
    case ValueKind::Object: {
        ok = std::holds_alternative<std::unique_ptr<Remotable>>(value);
        const Remotable* object = ok ? std::get<std::unique_ptr<Remotable>>(value).get() : nullptr;
        const auto* cls = dynamic_cast<const ClassInfo*>(&type);
        if (object && cls && !object->classInfo().inheritsFrom(*cls)) {
            throw SoapError(describe(what) + ": objeto da classe " + std::string(object->classInfo().nativeName()) +
                            " onde se espera " + std::string(cls->nativeName()));
        }
        break;
    }
    case ValueKind::List: {
        ok = std::holds_alternative<std::shared_ptr<List>>(value);
        const List* list = ok ? std::get<std::shared_ptr<List>>(value).get() : nullptr;
        const auto* info = dynamic_cast<const ListInfo*>(&type);
        if (list && info && info->item != &list->itemType() && info->item->kind() != list->itemType().kind()) {
            throw SoapError(describe(what) + ": lista de itens de outro tipo");
        }
        break;
    }
    case ValueKind::Binary: ok = std::holds_alternative<QByteArray>(value); break;
    case ValueKind::Variant:
        ok = std::holds_alternative<QString>(value) || std::holds_alternative<qint64>(value) ||
             std::holds_alternative<double>(value) || std::holds_alternative<bool>(value);
        break;
    }
    if (!ok) throw SoapError(describe(what) + ": valor não é " + kindName(kind));
}

// ---- List ----

List::~List() { clear(); }

Remotable* List::objectAt(std::size_t index) const {
    const Value& value = items_.at(index);
    if (const auto* object = std::get_if<std::unique_ptr<Remotable>>(&value)) return object->get();
    return nullptr;
}

// A null object becomes an empty element rather than an error. The check comes before push_back,
// so a refused value leaves the list as it was and is freed with the parameter.
void List::append(Value value) {
    normalize(value);
    checkValue(*item_, value, "Item de lista");
    items_.push_back(std::move(value));
}

Value List::take(std::size_t index) {
    Value taken = std::move(items_.at(index));
    // A moved-from variant still holds its old alternative, such as a null pointer, so the slot is
    // set to no value explicitly. The list keeps its size and the other indexes do not shift.
    items_[index] = std::monostate{};
    return taken;
}

void List::clear() {
    // Each slot is emptied before its element goes; an empty slot is skipped.
    for (Value& item : items_) release(item);
    items_.clear();
}

// ---- Remotable ----

Remotable::Remotable(const ClassInfo& cls) : class_(&cls) {
    // slots_[n] belongs to the nth descriptor of fields(), and the accessors index by field.slot,
    // so this order must match the numbering given in ClassInfo::define. The class must be defined
    // before its first object, because the slots are sized once here.
    const auto fields = cls.fields();
    slots_.reserve(fields.size());
    for (const FieldInfo* field : fields) slots_.push_back(defaultValue(field->kind()));
    specified_.assign(cls.specifiedCount(), false);
    ++gLiveInstances;
}

void (*Remotable::destructionObserver)(const Remotable&, void*) = nullptr;
void* Remotable::destructionContext = nullptr;

Remotable::~Remotable() {
    // As a base destructor this runs after any derived part is gone, but the slots are still full,
    // so the observer can read the fields. The object counts as live until its fields have been
    // released.
    if (destructionObserver) destructionObserver(*this, destructionContext);
    // Declaration order; every owned object goes exactly once.
    for (Value& slot : slots_) release(slot);
    --gLiveInstances;
}

std::size_t Remotable::liveInstances() { return gLiveInstances.load(); }

const FieldInfo& Remotable::fieldInfo(std::string_view field) const {
    const FieldInfo* info = class_->field(field);
    if (!info) {
        throw SoapError("A classe " + std::string(class_->nativeName()) + " não tem o campo " + std::string(field));
    }
    return *info;
}

// Asking for Int64 matches a field of any integer width, which lets setInteger and integer serve
// all four. The width is enforced later: setInteger with 300 on a Byte field gets through here and
// throws in checkValue. Enumerations do not count as integers.
const FieldInfo& Remotable::expect(std::string_view field, ValueKind kind) const {
    const FieldInfo& info = fieldInfo(field);
    const ValueKind actual = info.kind();
    const bool integers = [](ValueKind k) {
        return k == ValueKind::Int32 || k == ValueKind::Int16 || k == ValueKind::Byte || k == ValueKind::Int64;
    }(actual);
    if (actual != kind && !(kind == ValueKind::Int64 && integers)) {
        throw SoapError("O campo " + std::string(field) + " de " + std::string(class_->nativeName()) + " é " +
                        kindName(actual) + ", não " + kindName(kind));
    }
    return info;
}

const Value& Remotable::value(const FieldInfo& field) const {
    // A derived class copies its parent's layout as a prefix, so an inherited descriptor with slot
    // 1 finds the same field here. One from an unrelated class would pick out some other value.
    if (!class_->inheritsFrom(*field.owner)) {
        throw SoapError("O campo " + std::string(field.name) + " não pertence a " + std::string(class_->nativeName()));
    }
    return slots_[field.slot];
}

// The setters all end up here. The checks run before the slot is touched, so a throw leaves the
// old value and the flag unchanged, and the rejected value is destroyed with the parameter. The
// previous value is moved out and returned for the caller to keep or drop.
Value Remotable::store(const FieldInfo& field, Value value) {
    if (!class_->inheritsFrom(*field.owner)) {
        throw SoapError("O campo " + std::string(field.name) + " não pertence a " + std::string(class_->nativeName()));
    }
    normalize(value);
    checkValue(*field.type, value, std::string(class_->nativeName()) + "." + std::string(field.name));
    // Only a nillable field may hold no value once set: nil on the wire is for those alone.
    if (std::holds_alternative<std::monostate>(value) && !field.is(kNillable)) {
        throw SoapError("O campo " + std::string(field.name) + " de " + std::string(class_->nativeName()) +
                        " não aceita nulo");
    }
    Value previous = std::move(slots_[field.slot]);
    slots_[field.slot] = std::move(value);
    // Raised for nil as well, since a field set to nil has still been assigned; nothing here
    // lowers the flag again.
    if (field.specifiedBit >= 0) specified_[static_cast<std::size_t>(field.specifiedBit)] = true;
    return previous;
}

bool Remotable::isSpecified(const FieldInfo& field) const {
    // A field that is not optional has bit -1 and reports false; testing the sign first keeps -1
    // from being cast to a huge index. The descriptor must belong to this object's class, as that
    // is not tested here.
    return field.specifiedBit >= 0 && specified_[static_cast<std::size_t>(field.specifiedBit)];
}

void Remotable::setText(std::string_view field, const QString& value) {
    (void)store(expect(field, ValueKind::Text), value);
}

void Remotable::setInteger(std::string_view field, qint64 value) {
    (void)store(expect(field, ValueKind::Int64), value);
}

void Remotable::setDouble(std::string_view field, double value) {
    (void)store(expect(field, ValueKind::Double), value);
}

void Remotable::setBoolean(std::string_view field, bool value) {
    (void)store(expect(field, ValueKind::Boolean), value);
}

// Stores the position of the name, not the name: with values A, B and C, setting B stores 1. The
// cast relies on every field of kind Enumeration having an EnumInfo as its type.
void Remotable::setEnum(std::string_view field, std::string_view valueName) {
    const FieldInfo& info = expect(field, ValueKind::Enumeration);
    const int index = static_cast<const EnumInfo*>(info.type)->indexOf(valueName);
    if (index < 0) {
        throw SoapError(std::string(valueName) + " não é valor de " + std::string(info.type->xmlName()));
    }
    (void)store(info, qint64(index));
}

void Remotable::setBinary(std::string_view field, const QByteArray& value) {
    (void)store(expect(field, ValueKind::Binary), value);
}

namespace {
template <typename T>
const T* get(const Value& value) {
    // Gives nullptr when the slot holds another alternative. Once expect has matched the kind,
    // that means no value, and each getter then returns its own fallback.
    const auto* held = std::get_if<T>(&value);
    return held;
}
}  // namespace

QString Remotable::text(std::string_view field) const {
    const auto* held = get<QString>(slots_[expect(field, ValueKind::Text).slot]);
    return held ? *held : QString();
}

// A nil field and a stored 0 both read as 0; isNil tells them apart.
qint64 Remotable::integer(std::string_view field) const {
    const auto* held = get<qint64>(slots_[expect(field, ValueKind::Int64).slot]);
    return held ? *held : 0;
}

double Remotable::real(std::string_view field) const {
    const auto* held = get<double>(slots_[expect(field, ValueKind::Double).slot]);
    return held ? *held : 0.0;
}

bool Remotable::boolean(std::string_view field) const {
    const auto* held = get<bool>(slots_[expect(field, ValueKind::Boolean).slot]);
    return held ? *held : false;
}

std::string_view Remotable::enumName(std::string_view field) const {
    const FieldInfo& info = expect(field, ValueKind::Enumeration);
    const auto* held = get<qint64>(slots_[info.slot]);
    if (!held) return {};
    return static_cast<const EnumInfo*>(info.type)->values.at(static_cast<std::size_t>(*held));
}

// The pointer is moved out of the Value that store returns, so ownership of the replaced object
// reaches the caller. A slot that was empty, as on the first assignment, yields nullptr. The other
// owning setters follow the same steps.
std::unique_ptr<XsDecimal> Remotable::setDecimal(std::string_view field, std::unique_ptr<XsDecimal> value) {
    Value previous = store(expect(field, ValueKind::Decimal), std::move(value));
    auto* held = std::get_if<std::unique_ptr<XsDecimal>>(&previous);
    return held ? std::move(*held) : nullptr;
}

std::unique_ptr<XsDateTime> Remotable::setDateTime(std::string_view field, std::unique_ptr<XsDateTime> value) {
    Value previous = store(expect(field, ValueKind::DateTime), std::move(value));
    auto* held = std::get_if<std::unique_ptr<XsDateTime>>(&previous);
    return held ? std::move(*held) : nullptr;
}

std::unique_ptr<Remotable> Remotable::setObject(std::string_view field, std::unique_ptr<Remotable> value) {
    Value previous = store(expect(field, ValueKind::Object), std::move(value));
    auto* held = std::get_if<std::unique_ptr<Remotable>>(&previous);
    return held ? std::move(*held) : nullptr;
}

std::unique_ptr<XmlDocument> Remotable::setXml(std::string_view field, std::unique_ptr<XmlDocument> value) {
    Value previous = store(expect(field, ValueKind::Xml), std::move(value));
    auto* held = std::get_if<std::unique_ptr<XmlDocument>>(&previous);
    return held ? std::move(*held) : nullptr;
}

// The replaced list is let go here, which frees it and its elements if this field was its last
// holder. A null list counts as nil and needs a nillable field.
void Remotable::setList(std::string_view field, std::shared_ptr<List> list) {
    (void)store(expect(field, ValueKind::List), std::move(list));
}

QByteArray Remotable::binary(std::string_view field) const {
    const auto* held = get<QByteArray>(slots_[expect(field, ValueKind::Binary).slot]);
    return held ? *held : QByteArray();
}

const XsDecimal* Remotable::decimal(std::string_view field) const {
    const auto* held = get<std::unique_ptr<XsDecimal>>(slots_[expect(field, ValueKind::Decimal).slot]);
    return held ? held->get() : nullptr;
}

const XsDateTime* Remotable::dateTime(std::string_view field) const {
    const auto* held = get<std::unique_ptr<XsDateTime>>(slots_[expect(field, ValueKind::DateTime).slot]);
    return held ? held->get() : nullptr;
}

Remotable* Remotable::object(std::string_view field) const {
    const auto* held = get<std::unique_ptr<Remotable>>(slots_[expect(field, ValueKind::Object).slot]);
    return held ? held->get() : nullptr;
}

const XmlDocument* Remotable::xml(std::string_view field) const {
    const auto* held = get<std::unique_ptr<XmlDocument>>(slots_[expect(field, ValueKind::Xml).slot]);
    return held ? held->get() : nullptr;
}

std::shared_ptr<List> Remotable::list(std::string_view field) const {
    const auto* held = get<std::shared_ptr<List>>(slots_[expect(field, ValueKind::List).slot]);
    return held ? *held : nullptr;
}

// Uses fieldInfo rather than expect because nil is not tied to one kind; store refuses it on a
// field that is not nillable.
Value Remotable::setNil(std::string_view field) { return store(fieldInfo(field), std::monostate{}); }

bool Remotable::isNil(std::string_view field) const {
    // Also true for a decimal, date-time, object, list, fragment or variant field that was never
    // set, since those slots start empty; isSpecified separates the two cases for optional fields.
    return std::holds_alternative<std::monostate>(slots_[fieldInfo(field).slot]);
}

bool Remotable::isSpecified(std::string_view field) const { return isSpecified(fieldInfo(field)); }

}  // namespace vorka::soap
