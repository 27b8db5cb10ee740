#pragma once

#include "platform/soap/Registry.h"
#include "platform/soap/TypeInfo.h"

#include <deque>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorka::soap {

// A name usable as {name} inside the namespaces and SOAP actions of a contract description.
struct NamespaceSymbol {
    std::string_view name;
    std::string_view value;
};

// A catalogue of types that descriptions may include by name; its text is static.
struct IncludedDescription {
    std::string_view name;
    std::string_view (*text)();
};

// The interfaces and message types of one declaring module, derived from its description.
//
// A description is line-oriented text; a line that starts with "#" is a comment, an indented
// line belongs to the block above it:
//
//   ns <symbol> <value>                  a symbol of this module ({other} may be used in value)
//   default <text|list|object|value|xml> <flag>...   flags every field of that category starts with
//   interface <Name> <{GUID}>
//     namespace <ns>                     target namespace
//     encoding <name>|none               WSDL encoding
//     action <pattern>|none              default SOAP action, with %operationName%
//     doclit                             document/literal invoke option
//     header <Class> <Name> <ns> [required] [in|out|inout]
//     op <Name>([var|out] <Param> <Type>, ...) [-> <Type>]
//     result [name=<ReturnName>] [<flag>...]            method info of the last op
//     param <Param> [ns=<ns>] [item=<ItemName>] [<flag>...]   parameter info of the last op
//   namespace <ns>                       namespace of the types that follow
//   class <Native>[=<XmlName>] [: <Parent>]
//     <Field> <Type>[[]] [opt|always|nil|notnil|unb|unq|ref|item=<ItemName>]...
//   element <Native> : <Holder>          element class: the holder's XML name, no fields of its own
//   list <Native>[=<XmlName>] <ItemType>
//   enum <Native>[=<XmlName>] <Value>...
//   alias <Native>[=<XmlName>] <BaseType>
//   include <catalogue>                  types of a catalogue (below) that this module reaches
//
// Types are named by their native name within the module, or by the XML Schema names string,
// int, short, unsignedByte, long, double, boolean, decimal, dateTime, anyType, base64Binary and
// xml (a fragment held as a document). "<Type>[]" is an unregistered list of that item type.
// Flags: opt 1, unb 2, nil 4, unq 8, ref 128.
//
// A catalogue describes types shared by several modules once, each keyed by namespace and XML
// name: the same lines (ns, default, namespace, class, list, enum, alias), a class named by its
// XML name, plus "elements" (every class is a holder with an element class of the same XML
// name). Its types name each other by XML name, or as <Name>[<symbol>] (the type of that name in
// the namespace of that ns symbol) where one name lives in several namespaces. A module that
// includes it gets its ns symbols and defaults, may name its types the same way, and registers
// its own copy of every type that its operations, types and headers reach, transitively, in the
// catalogue's order. Those copies take native names unique in the module: a class's holder is
// <Name>2 and its element class <Name>; a name taken already gets the next free number
// (Empresa3 and Empresa4 for the second Empresa). XML names stay as written.
class ContractModule {
public:
    explicit ContractModule(std::string_view name) : name_(name) {}
    ContractModule(const ContractModule&) = delete;
    ContractModule& operator=(const ContractModule&) = delete;

    std::string_view name() const { return name_; }
    const std::deque<InterfaceInfo>& interfaces() const { return interfaces_; }
    const std::deque<ClassInfo>& classes() const { return classes_; }
    const std::deque<ListInfo>& lists() const { return lists_; }
    const std::deque<EnumInfo>& enums() const { return enums_; }
    const std::deque<AliasInfo>& aliases() const { return aliases_; }

    // A type of this module by native name, or nullptr.
    const TypeInfo* type(std::string_view nativeName) const;
    const ClassInfo* classInfo(std::string_view nativeName) const;
    const InterfaceInfo* interfaceInfo(std::string_view name) const;

private:
    friend class ContractBuilder;

    std::string_view name_;
    std::deque<InterfaceInfo> interfaces_;
    std::deque<ClassInfo> classes_;
    std::deque<ListInfo> lists_;
    std::deque<EnumInfo> enums_;
    std::deque<AliasInfo> aliases_;
    std::deque<ListInfo> anonymousLists_;  // "Type[]": lists that are not registered
    std::vector<FieldInfo> fields_;
    std::unordered_map<std::string_view, const TypeInfo*> byNative_;
};

// Builds the module from its description and registers it, in this order: each interface (with
// its default SOAP action, invoke option, header, then per operation its method info and
// parameter infos), then each type in the order described, a class's external property names
// right after the class. The description text must outlive the registries (static text).
// Throws SoapError naming the module and line when the description is wrong.
const ContractModule& registerContract(Registries& registries, std::string_view moduleName,
                                       std::string_view description, std::span<const NamespaceSymbol> symbols,
                                       std::span<const IncludedDescription> includes = {});

}  // namespace vorka::soap
