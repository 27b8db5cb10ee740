#pragma once

#include "platform/soap/TypeInfo.h"

#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vorka::soap {

// ---- External info text: [Key="value", Key="value"] ----

struct ExternalInfo {
    std::string returnName;     // ReturnName
    std::string xmlNamespace;   // Namespace
    std::string arrayItemName;  // ArrayItemName

    bool empty() const { return returnName.empty() && xmlNamespace.empty() && arrayItemName.empty(); }
    std::string toString() const;
    // Throws SoapError on text that is not such a list or has another key.
    static ExternalInfo parse(std::string_view text);
};

// Told of every registration call as it happens, with the call's name ("interface", "action",
// "doclit", "header", "method", "param"; "class", "type", "property") and what it registers: the
// order of registration is part of the contract. For diagnostics and tests; empty by default.
using RegistrationObserver = std::function<void(std::string_view call, const std::string& subject)>;

// ---- Interfaces ----

enum class ParamMode : std::uint8_t { Value, InOut, Out };

struct ParamInfo {
    std::string_view name;
    const TypeInfo* type = nullptr;
    ParamMode mode = ParamMode::Value;
};

struct OperationInfo {
    std::string_view name;
    std::vector<ParamInfo> params;
    const TypeInfo* result = nullptr;  // none

    const ParamInfo* param(std::string_view paramName) const;
};

// An invokable interface type: its operations with their parameters and results, in declared order.
class InterfaceInfo {
public:
    InterfaceInfo(std::string_view name, std::string_view guid) : name_(name), guid_(guid) {}
    std::string_view name() const { return name_; }
    std::string_view guid() const { return guid_; }
    std::vector<OperationInfo>& operations() { return operations_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const OperationInfo* operation(std::string_view operationName) const;

private:
    std::string_view name_;
    std::string_view guid_;
    std::vector<OperationInfo> operations_;
};

enum class HeaderDirection : std::uint8_t { In, Out, InOut };

struct HeaderRegistration {
    const ClassInfo* type = nullptr;
    std::string headerName;
    std::string xmlNamespace;
    bool required = false;
    HeaderDirection direction = HeaderDirection::InOut;
};

// Method or parameter information registered for one operation.
struct ElementRegistration {
    std::string externalName;
    ExternalInfo externalInfo;
    std::string externalInfoText;
    Flags flags = 0;
};

struct InterfaceRegistration {
    const InterfaceInfo* type = nullptr;
    std::string xmlNamespace;
    std::optional<std::string> encoding;  // none when not given
    std::string documentation;
    std::string externalName;
    std::string actionPattern;  // with %operationName%, or empty
    bool documentLiteral = false;
    std::vector<HeaderRegistration> headers;
    std::map<std::string, ElementRegistration, std::less<>> methods;                         // by operation
    std::map<std::pair<std::string, std::string>, ElementRegistration, std::less<>> params;  // by operation, parameter

    const ElementRegistration* method(std::string_view operation) const;
    const ElementRegistration* param(std::string_view operation, std::string_view parameter) const;
    // The operation's SOAP action: the pattern with the operation's name in place of %operationName%.
    QString soapAction(std::string_view operation) const;
    // The element name of the operation's result: the registered ReturnName, else the style's default.
    std::string returnName(std::string_view operation) const;
};

class InterfaceRegistry {
public:
    void registerInterface(const InterfaceInfo& type, std::string_view xmlNamespace,
                           std::optional<std::string_view> encoding, std::string_view documentation = {},
                           std::string_view externalName = {});
    void registerDefaultSoapAction(const InterfaceInfo& type, std::string_view pattern);
    void registerInvokeOptionsDocumentLiteral(const InterfaceInfo& type);
    void registerMethodInfo(const InterfaceInfo& type, std::string_view operation, std::string_view externalName,
                            std::string_view externalInfo, Flags flags);
    void registerParamInfo(const InterfaceInfo& type, std::string_view operation, std::string_view parameter,
                           std::string_view externalName, std::string_view externalInfo, Flags flags);
    void registerHeaderClass(const InterfaceInfo& type, const ClassInfo& header, std::string_view headerName,
                             std::string_view headerNamespace, bool required, HeaderDirection direction);

    // In registration order.
    const std::deque<InterfaceRegistration>& interfaces() const { return entries_; }
    const InterfaceRegistration* find(std::string_view name) const;
    const InterfaceRegistration* findByGuid(std::string_view guid) const;

    RegistrationObserver observer;

private:
    InterfaceRegistration& entry(const InterfaceInfo& type);
    std::deque<InterfaceRegistration> entries_;
};

// ---- Types ----

struct TypeRegistration {
    const TypeInfo* type = nullptr;
    std::string_view xmlNamespace;
    std::string_view nativeName;
    std::string_view xmlName;
    bool isClass = false;
    bool scalar = false;
    int options = 0;
};

struct ExternalPropertyRegistration {
    const TypeInfo* type = nullptr;
    std::string_view field;
    std::string externalInfo;
    ExternalInfo parsed;
};

class TypeRegistry {
public:
    // An empty XML name means the native name.
    void registerClass(ClassInfo& type, std::string_view xmlNamespace, std::string_view nativeName,
                       std::string_view xmlName = {}, bool scalar = false, int options = 0);
    void registerTypeInfo(TypeInfo& type, std::string_view xmlNamespace, std::string_view nativeName,
                          std::string_view xmlName = {});
    void registerExternalPropName(ClassInfo& type, std::string_view field, std::string_view externalInfo);

    // In registration order.
    const std::vector<TypeRegistration>& types() const { return entries_; }
    const std::deque<ExternalPropertyRegistration>& externalPropNames() const { return externalProps_; }

    // The type registered under that XML name in that namespace; of a holder/element pair, the holder.
    const TypeInfo* find(std::string_view xmlNamespace, std::string_view xmlName) const;
    const ClassInfo* findClass(std::string_view xmlNamespace, std::string_view xmlName) const;
    // Every type registered under that XML name in that namespace, in registration order.
    std::vector<const TypeInfo*> findAll(std::string_view xmlNamespace, std::string_view xmlName) const;
    // The first type registered under that native name.
    const TypeInfo* findNative(std::string_view nativeName) const;
    // The external info registered for the field, or "".
    std::string_view externalPropName(const TypeInfo& type, std::string_view field) const;

    RegistrationObserver observer;

private:
    struct Key {
        std::string_view xmlNamespace;
        std::string_view xmlName;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::string_view>()(key.xmlNamespace) * 31 + std::hash<std::string_view>()(key.xmlName);
        }
    };
    void add(TypeInfo& type, std::string_view xmlNamespace, std::string_view nativeName, std::string_view xmlName,
             bool isClass, bool scalar, int options);

    std::vector<TypeRegistration> entries_;
    std::unordered_multimap<Key, std::size_t, KeyHash> byXml_;
    std::unordered_map<std::string_view, std::size_t> byNative_;
    std::deque<ExternalPropertyRegistration> externalProps_;
};

class ContractModule;

// The runtime's registries, with the storage of everything registered in them.
class Registries {
public:
    Registries();
    ~Registries();
    Registries(const Registries&) = delete;
    Registries& operator=(const Registries&) = delete;

    InterfaceRegistry interfaces;
    TypeRegistry types;

    // A stable copy of the text, shared by every caller that interns the same text.
    std::string_view intern(std::string_view text);
    void keep(std::unique_ptr<ContractModule> module);
    const std::vector<std::unique_ptr<ContractModule>>& modules() const { return modules_; }
    // What the contract reader keeps of a text it read (an included catalogue), for the next
    // module that includes the same text.
    std::shared_ptr<void>& readerCache(const void* text) { return readerCache_[text]; }

private:
    // Looked up by view: interning a text already held makes no copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_set<std::string, TextHash, std::equal_to<>> strings_;
    std::vector<std::unique_ptr<ContractModule>> modules_;
    std::unordered_map<const void*, std::shared_ptr<void>> readerCache_;
};

// The library's registries: the declaring modules register into these at load.
Registries& registries();

}  // namespace vorka::soap
