#include "platform/soap/Registry.h"

#include "platform/soap/ContractModule.h"
#include "platform/soap/SoapError.h"

#include <algorithm>

namespace vorka::soap {

// ---- ExternalInfo ----

std::string ExternalInfo::toString() const {
    std::string text;
    // The first non-empty value opens the bracket and later ones add a comma, so a returnName of r
    // and an arrayItemName of i give [ReturnName="r", ArrayItemName="i"]. With all three empty the
    // text stays empty, which parse accepts.
    auto add = [&](const char* key, const std::string& value) {
        if (value.empty()) return;
        text += text.empty() ? "[" : ", ";
        text += key;
        text += "=\"";
        text += value;
        text += '"';
    };
    add("ReturnName", returnName);
    add("Namespace", xmlNamespace);
    add("ArrayItemName", arrayItemName);
    if (!text.empty()) text += "]";
    return text;
}

ExternalInfo ExternalInfo::parse(std::string_view text) {
    ExternalInfo info;
    if (text.empty()) return info;
    auto fail = [&]() -> void { throw SoapError("Informação externa inválida: " + std::string(text)); };
    if (text.front() != '[' || text.back() != ']') fail();
    // One character cannot be both brackets, so a text that got this far has at least two and the
    // subtraction cannot wrap.
    std::string_view rest = text.substr(1, text.size() - 2);
    while (!rest.empty()) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',')) rest.remove_prefix(1);
        // Separators may also trail the last pair. Without this check [Namespace="a", ] would find
        // no equals sign and be refused.
        if (rest.empty()) break;
        const auto equals = rest.find('=');
        // The bounds test comes before the index, so a text that ends at the equals sign fails
        // instead of being read past its end.
        if (equals == std::string_view::npos || equals + 1 >= rest.size() || rest[equals + 1] != '"') fail();
        const std::string_view key = rest.substr(0, equals);
        const auto close = rest.find('"', equals + 2);
        if (close == std::string_view::npos) fail();
        // For Namespace="a", equals is 9 and close is 12: the value starts at 11 and has 12 - 9 -
        // 2 = 1 character. A key given twice keeps its last value.
        const std::string value(rest.substr(equals + 2, close - equals - 2));
        if (key == "ReturnName") {
            info.returnName = value;
        } else if (key == "Namespace") {
            info.xmlNamespace = value;
        } else if (key == "ArrayItemName") {
            info.arrayItemName = value;
        } else {
            fail();
        }
        rest.remove_prefix(close + 1);
    }
    return info;
}

// ---- Interfaces ----

const ParamInfo* OperationInfo::param(std::string_view paramName) const {
    for (const ParamInfo& info : params) {
        if (info.name == paramName) return &info;
    }
    return nullptr;
}

const OperationInfo* InterfaceInfo::operation(std::string_view operationName) const {
    for (const OperationInfo& info : operations_) {
        if (info.name == operationName) return &info;
    }
    return nullptr;
}

// Null means that no method info was registered, not that the interface lacks the operation.
const ElementRegistration* InterfaceRegistration::method(std::string_view operation) const {
    const auto found = methods.find(operation);
    return found == methods.end() ? nullptr : &found->second;
}

const ElementRegistration* InterfaceRegistration::param(std::string_view operation, std::string_view parameter) const {
    // The key type is a pair of owned strings, so both names are copied for the lookup.
    const auto found = params.find(std::pair<std::string, std::string>(operation, parameter));
    return found == params.end() ? nullptr : &found->second;
}

// Replaces every occurrence of the placeholder: urn:x#%operationName% with Somar gives
// urn:x#Somar. An empty pattern gives an empty action, and a pattern without the placeholder is
// returned as it stands.
QString InterfaceRegistration::soapAction(std::string_view operation) const {
    QString action = QString::fromStdString(actionPattern);
    action.replace(QStringLiteral("%operationName%"), QString::fromUtf8(operation.data(), qsizetype(operation.size())));
    return action;
}

std::string InterfaceRegistration::returnName(std::string_view operation) const {
    // Info registered without a ReturnName falls through to the default: for Somar that is
    // SomarResult in document/literal style and return otherwise.
    if (const ElementRegistration* info = method(operation); info && !info->externalInfo.returnName.empty()) {
        return info->externalInfo.returnName;
    }
    return documentLiteral ? std::string(operation) + "Result" : std::string("return");
}

// Matches by address, so callers must pass the same InterfaceInfo object that was registered; an
// equal copy is not found.
InterfaceRegistration& InterfaceRegistry::entry(const InterfaceInfo& type) {
    for (InterfaceRegistration& registration : entries_) {
        if (registration.type == &type) return registration;
    }
    throw SoapError("Interface não registrada: " + std::string(type.name()));
}

void InterfaceRegistry::registerInterface(const InterfaceInfo& type, std::string_view xmlNamespace,
                                          std::optional<std::string_view> encoding, std::string_view documentation,
                                          std::string_view externalName) {
    // A clash of either the name or the GUID is enough to refuse the interface, since each must
    // identify one entry.
    if (find(type.name()) || findByGuid(type.guid())) {
        throw SoapError("Interface registrada duas vezes: " + std::string(type.name()));
    }
    // Growing a deque at its end leaves existing elements in place, so pointers handed out by find
    // stay valid as more interfaces arrive.
    InterfaceRegistration& registration = entries_.emplace_back();
    registration.type = &type;
    registration.xmlNamespace = xmlNamespace;
    // Left unset when not given, which keeps "no encoding given" distinct from an encoding that is
    // an empty string.
    if (encoding) registration.encoding = std::string(*encoding);
    registration.documentation = documentation;
    registration.externalName = externalName;
    if (observer) observer("interface", std::string(type.name()));
}

void InterfaceRegistry::registerDefaultSoapAction(const InterfaceInfo& type, std::string_view pattern) {
    entry(type).actionPattern = pattern;
    if (observer) observer("action", std::string(type.name()));
}

void InterfaceRegistry::registerInvokeOptionsDocumentLiteral(const InterfaceInfo& type) {
    entry(type).documentLiteral = true;
    if (observer) observer("doclit", std::string(type.name()));
}

void InterfaceRegistry::registerMethodInfo(const InterfaceInfo& type, std::string_view operation,
                                           std::string_view externalName, std::string_view externalInfo, Flags flags) {
    if (!type.operation(operation)) {
        throw SoapError(std::string(type.name()) + " não tem a operação " + std::string(operation));
    }
    // Creates the entry or reuses the one already there, so a second call for the same operation
    // replaces the earlier info.
    ElementRegistration& info = entry(type).methods[std::string(operation)];
    info.externalName = externalName;
    info.externalInfoText = externalInfo;
    info.externalInfo = ExternalInfo::parse(externalInfo);
    info.flags = flags;
    if (observer) observer("method", std::string(operation));
}

void InterfaceRegistry::registerParamInfo(const InterfaceInfo& type, std::string_view operation,
                                          std::string_view parameter, std::string_view externalName,
                                          std::string_view externalInfo, Flags flags) {
    if (!type.operation(operation)) {
        throw SoapError(std::string(type.name()) + " não tem a operação " + std::string(operation));
    }
    ElementRegistration& info = entry(type).params[{std::string(operation), std::string(parameter)}];
    info.externalName = externalName;
    info.externalInfoText = externalInfo;
    info.externalInfo = ExternalInfo::parse(externalInfo);
    info.flags = flags;
    if (observer) observer("param", std::string(operation) + "." + std::string(parameter));
}

void InterfaceRegistry::registerHeaderClass(const InterfaceInfo& type, const ClassInfo& header,
                                            std::string_view headerName, std::string_view headerNamespace,
                                            bool required, HeaderDirection direction) {
    // Headers accumulate in call order. Only the address of the class is kept, so it must outlive
    // the registry.
    entry(type).headers.push_back(
        {&header, std::string(headerName), std::string(headerNamespace), required, direction});
    if (observer) observer("header", std::string(headerName));
}

const InterfaceRegistration* InterfaceRegistry::find(std::string_view name) const {
    for (const InterfaceRegistration& registration : entries_) {
        if (registration.type->name() == name) return &registration;
    }
    return nullptr;
}

const InterfaceRegistration* InterfaceRegistry::findByGuid(std::string_view guid) const {
    for (const InterfaceRegistration& registration : entries_) {
        // Compares the text exactly, so braces and letter case must match the registered form.
        if (registration.type->guid() == guid) return &registration;
    }
    return nullptr;
}

// ---- Types ----

void TypeRegistry::add(TypeInfo& type, std::string_view xmlNamespace, std::string_view nativeName,
                       std::string_view xmlName, bool isClass, bool scalar, int options) {
    if (xmlName.empty()) xmlName = nativeName;
    type.setIdentity(xmlNamespace, xmlName);
    // Taken before the push, this is the new entry's position. The indexes store positions because
    // growing the vector may move its elements.
    const std::size_t index = entries_.size();
    entries_.push_back({&type, xmlNamespace, nativeName, xmlName, isClass, scalar, options});
    byXml_.emplace(Key{xmlNamespace, xmlName}, index);
    // Keeps the first type under a native name; a later one with the same name still gets its own
    // entry and XML key. The XML index instead keeps duplicates, and find chooses among them.
    byNative_.try_emplace(nativeName, index);
    if (observer) observer(isClass ? "class" : "type", std::string(nativeName));
}

void TypeRegistry::registerClass(ClassInfo& type, std::string_view xmlNamespace, std::string_view nativeName,
                                 std::string_view xmlName, bool scalar, int options) {
    add(type, xmlNamespace, nativeName, xmlName, true, scalar, options);
}

void TypeRegistry::registerTypeInfo(TypeInfo& type, std::string_view xmlNamespace, std::string_view nativeName,
                                    std::string_view xmlName) {
    add(type, xmlNamespace, nativeName, xmlName, false, false, 0);
}

void TypeRegistry::registerExternalPropName(ClassInfo& type, std::string_view field, std::string_view externalInfo) {
    const ExternalInfo info = ExternalInfo::parse(externalInfo);
    FieldInfo* target = nullptr;
    for (const FieldInfo& own : type.ownFields()) {
        if (own.name == field) target = const_cast<FieldInfo*>(&own);
    }
    if (!target) throw SoapError(std::string(type.nativeName()) + " não tem o campo " + std::string(field));
    ExternalPropertyRegistration& registration = externalProps_.emplace_back(
        ExternalPropertyRegistration{&type, target->name, std::string(externalInfo), info});
    // The deque keeps the registration in place, so the field may point at its item name.
    if (!registration.parsed.arrayItemName.empty()) target->itemName = registration.parsed.arrayItemName;
    if (observer) observer("property", std::string(type.nativeName()) + "." + std::string(field));
}

// Takes two passes. The first skips element classes and the second runs only if nothing else
// matched: with an element class at 6 and its holder at 7 the holder is returned, while an element
// class alone at 6 is still found.
const TypeInfo* TypeRegistry::find(std::string_view xmlNamespace, std::string_view xmlName) const {
    const TypeInfo* first = nullptr;
    auto [begin, end] = byXml_.equal_range(Key{xmlNamespace, xmlName});
    std::size_t firstIndex = entries_.size();
    for (auto it = begin; it != end; ++it) {
        const TypeInfo* type = entries_[it->second].type;
        const auto* cls = dynamic_cast<const ClassInfo*>(type);
        if (cls && cls->isElementClass()) continue;
        // The hash index promises no registration order among equal keys, so the lowest position
        // is picked by hand.
        if (it->second < firstIndex) {
            firstIndex = it->second;
            first = type;
        }
    }
    if (first) return first;
    for (auto it = begin; it != end; ++it) {
        if (it->second < firstIndex) {
            firstIndex = it->second;
            first = entries_[it->second].type;
        }
    }
    return first;
}

const ClassInfo* TypeRegistry::findClass(std::string_view xmlNamespace, std::string_view xmlName) const {
    // Null both when nothing is found and when the type found is not a class.
    return dynamic_cast<const ClassInfo*>(find(xmlNamespace, xmlName));
}

std::vector<const TypeInfo*> TypeRegistry::findAll(std::string_view xmlNamespace, std::string_view xmlName) const {
    std::vector<std::size_t> indexes;
    auto [begin, end] = byXml_.equal_range(Key{xmlNamespace, xmlName});
    for (auto it = begin; it != end; ++it) indexes.push_back(it->second);
    std::sort(indexes.begin(), indexes.end());
    std::vector<const TypeInfo*> types;
    types.reserve(indexes.size());
    for (std::size_t index : indexes) types.push_back(entries_[index].type);
    return types;
}

const TypeInfo* TypeRegistry::findNative(std::string_view nativeName) const {
    const auto found = byNative_.find(nativeName);
    return found == byNative_.end() ? nullptr : entries_[found->second].type;
}

std::string_view TypeRegistry::externalPropName(const TypeInfo& type, std::string_view field) const {
    for (const ExternalPropertyRegistration& registration : externalProps_) {
        // The type is matched by address, and the earliest registration for a field answers. The
        // view returned points into the stored registration.
        if (registration.type == &type && registration.field == field) return registration.externalInfo;
    }
    return {};
}

// ---- Registries ----

Registries::Registries() = default;
// Defined here because the header only forward-declares ContractModule, and unique_ptr needs the
// complete type to delete it.
Registries::~Registries() = default;

std::string_view Registries::intern(std::string_view text) {
    if (const auto found = strings_.find(text); found != strings_.end()) return *found;
    // Set elements keep their address when the table rehashes, so views returned earlier stay
    // valid.
    return *strings_.emplace(text).first;
}

// Takes ownership, which keeps the module and the infos inside it alive as long as the registries.
void Registries::keep(std::unique_ptr<ContractModule> module) { modules_.push_back(std::move(module)); }

Registries& registries() {
    // Built on the first call, so code that registers during static initialization finds it ready
    // whatever the order of the source files.
    static Registries instance;
    return instance;
}

}  // namespace vorka::soap
