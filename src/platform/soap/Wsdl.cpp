#include "platform/soap/Wsdl.h"

#include "platform/soap/SoapError.h"
#include "platform/soap/XmlSerializer.h"

#include <QXmlStreamWriter>
#include <deque>
#include <map>
#include <set>

namespace vorka::soap {
namespace {

constexpr std::string_view kSoapHttp = "http://schemas.xmlsoap.org/soap/http";
constexpr std::string_view kSoapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";

// Passes the length explicitly because a string_view need not end in a null character. The result
// is a copy, so it does not depend on the viewed text.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// One element to declare: its name, the type of its value, its flags and its items' name.
struct Decl {
    // The names are owned strings, since a Decl kept among a schema's globals outlives the
    // parameter shape it was built from. The type is a borrowed pointer and must stay alive as
    // long as the builder.
    std::string name;
    const TypeInfo* type = nullptr;
    Flags flags = 0;
    std::string itemName;
    bool repeats = false;  // the element itself repeats: the items of a list
};

// Where a declaration stands decides which attributes it gets. Local writes a name, occurrence and
// type; Global leaves occurrence out, as XML Schema forbids it on top-level elements; Ref writes
// just the reference and its occurrence, because the rest belongs to the global element.
enum class Mode { Local, Global, Ref };

// Holds the state of one document. Schemas, prefixes and globals accumulate and are not reset, so
// a builder serves a single build call. It keeps a reference to the registration, which must
// outlive it.
class WsdlBuilder {
public:
    explicit WsdlBuilder(const InterfaceRegistration& service)
        : service_(service), tns_(service.xmlNamespace), encoded_(!service.documentLiteral) {}

    QString build(const QString& address);

private:
    struct Schema {
        std::string ns;
        std::vector<const TypeInfo*> types;
        // XML names already taken in this namespace. reach inserts here before it follows a type's
        // fields, which is what stops it on types that refer to themselves.
        std::set<std::string, std::less<>> typeNames;
        std::vector<Decl> globals;
        std::map<std::string, std::string, std::less<>> signatures;  // global element -> its declaration
    };

    // Finds the schema of a namespace or creates it. Callers hold the returned reference while
    // further schemas are added, which works because appending to a deque leaves references to its
    // elements valid.
    Schema& schema(std::string_view ns) {
        for (Schema& candidate : schemas_) {
            if (candidate.ns == ns) return candidate;
        }
        Schema& created = schemas_.emplace_back();
        created.ns = std::string(ns);
        // Giving the namespace its prefix right away ensures that the xmlns attributes cover every
        // schema in the list.
        prefix(ns);
        return created;
    }
    // Returns the prefix of a namespace, assigning one on first use. The number comes from the
    // table's size: with tns already in, the next namespace sees size 1 and becomes q2, the one
    // after it q3. Entries are not removed, so no number comes up twice.
    QString prefix(std::string_view ns) {
        const auto found = prefixes_.find(std::string(ns));
        if (found != prefixes_.end()) return found->second;
        const QString name = ns == tns_ ? QStringLiteral("tns") : QStringLiteral("q%1").arg(prefixes_.size() + 1);
        prefixes_.emplace(std::string(ns), name);
        return name;
    }
    // The xs: prefix is written literally and is not in the prefix table, so both the root element
    // and the schemas declare it by hand.
    QString qname(const TypeInfo& type) {
        if (type.category() == TypeCategory::Builtin) return QStringLiteral("xs:") + qs(type.nativeName());
        return prefix(type.xmlNamespace()) + u':' + qs(type.xmlName());
    }
    // Whether a type attribute can refer to the type by name. The builtin XML fragment has no
    // schema type of its own, and an unregistered type has no entry in a schema, so both have to
    // be described in place.
    static bool named(const TypeInfo& type) {
        return type.category() == TypeCategory::Builtin ? type.kind() != ValueKind::Xml : type.isRegistered();
    }
    // Expects a ListInfo whose item is set: the reference cast throws std::bad_cast for another
    // class, and the item pointer is dereferenced unchecked.
    static const TypeInfo& itemOf(const TypeInfo& list) { return *dynamic_cast<const ListInfo&>(list).item; }

    void reach(const TypeInfo* type);
    void addGlobal(std::string_view ns, const Decl& decl);
    std::string signature(const Decl& decl);

    void writeSchemas(QXmlStreamWriter& out);
    void writeNamedType(QXmlStreamWriter& out, const TypeInfo& type);
    void writeElement(QXmlStreamWriter& out, const Decl& decl, Mode mode, std::string_view schemaNs,
                      std::string_view elementNs);
    void writeOccurs(QXmlStreamWriter& out, const Decl& decl);
    void writeListBody(QXmlStreamWriter& out, const TypeInfo& list, std::string_view itemName,
                       std::string_view schemaNs, std::string_view itemsNs);
    void writeChild(QXmlStreamWriter& out, const ParamShape& shape, const TypeInfo& type);
    void writeWrapper(QXmlStreamWriter& out, const OperationInfo& operation, bool request);
    void writeMessages(QXmlStreamWriter& out);
    void writeBinding(QXmlStreamWriter& out);

    const InterfaceRegistration& service_;
    std::string tns_;
    bool encoded_;
    // A deque rather than a vector, because reach and writeSchemas keep a reference to one schema
    // while calls beneath them may append another.
    std::deque<Schema> schemas_;
    std::map<std::string, QString> prefixes_;
    // Set by addGlobal when it records a new element; build repeats its scratch pass while this is
    // set.
    bool grew_ = false;
};

// Collects a type and whatever it leads to, depth first. Null is accepted, as for an operation
// without a result, and builtins need no declaration.
void WsdlBuilder::reach(const TypeInfo* type) {
    if (!type || type->category() == TypeCategory::Builtin) return;
    if (!type->isRegistered()) {
        // An unregistered list has no named type to collect, as its shape is written where it is
        // used, but its items may still be of a registered type.
        if (type->kind() == ValueKind::List) reach(&itemOf(*type));
        return;
    }
    // An element class shares its XML name and namespace with the holder it derives from, so the
    // holder is collected in its stead. Going on with the element class itself would claim the
    // name for a type that extends its own name.
    if (const auto* cls = dynamic_cast<const ClassInfo*>(type); cls && cls->isElementClass()) {
        reach(cls->parent());
        return;
    }
    Schema& home = schema(type->xmlNamespace());
    // A name that is already present ends the walk here. Without this check, a class with a field
    // of its own type, or a list of itself, would recurse without end.
    if (!home.typeNames.insert(std::string(type->xmlName())).second) return;
    home.types.push_back(type);
    if (const auto* cls = dynamic_cast<const ClassInfo*>(type)) {
        // No global element per class: an operation's wrapper may carry the same name (trip
        // monitoring's sgrRetornaReservasCliente).
        reach(cls->parent());
        for (const FieldInfo& field : cls->ownFields()) reach(field.type);
    } else if (type->category() == TypeCategory::List) {
        reach(&itemOf(*type));
    } else if (const auto* alias = dynamic_cast<const AliasInfo*>(type)) {
        reach(&alias->base());
    }
}

std::string WsdlBuilder::signature(const Decl& decl) {
    std::string text = (named(*decl.type) ? qname(*decl.type).toStdString() : "inline") + "/" +
                       std::to_string(decl.flags) + "/" + decl.itemName;
    if (decl.type->kind() == ValueKind::List && !named(*decl.type))
        text += "/" + qname(itemOf(*decl.type)).toStdString();
    return text;
}

void WsdlBuilder::addGlobal(std::string_view ns, const Decl& decl) {
    Schema& home = schema(ns);
    // Occurrence belongs to the reference, not to the global declaration.
    Decl global = decl;
    global.flags &= static_cast<Flags>(kNillable | kUnbounded | kReference);
    const std::string wanted = signature(global);
    const auto [found, added] = home.signatures.emplace(global.name, wanted);
    if (!added) {
        if (found->second != wanted) {
            throw SoapError("O elemento " + global.name + " de " + std::string(ns) +
                            " teria duas declarações: " + found->second + " e " + wanted);
        }
        return;
    }
    home.globals.push_back(global);
    grew_ = true;
}

void WsdlBuilder::writeOccurs(QXmlStreamWriter& out, const Decl& decl) {
    // kUnbounded counts on list types alone; on another type it has no effect here. When neither
    // attribute is written, XML Schema's defaults apply and the element occurs exactly once. An
    // unbounded list gets minOccurs 0 even when it is not optional, because an empty list writes
    // no element.
    const bool repeats = decl.repeats || (decl.type->kind() == ValueKind::List && (decl.flags & kUnbounded));
    if ((decl.flags & kOptional) || repeats) out.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    if (repeats) out.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
}

// The items of a list wrapped in its element: as XmlWriter writes them, in the list's namespace
// (a registered list) or the wrapper's, and nillable.
void WsdlBuilder::writeListBody(QXmlStreamWriter& out, const TypeInfo& list, std::string_view itemName,
                                std::string_view schemaNs, std::string_view itemsNs) {
    const TypeInfo& item = itemOf(list);
    // Without a name registered for the items, the item type's XML name is used: a list of
    // xs:string becomes a repeating nillable element called "string".
    const Decl decl{std::string(itemName.empty() ? item.xmlName() : itemName), &item, kNillable, {}, true};
    out.writeStartElement(QStringLiteral("xs:sequence"));
    // A local element can belong to its own schema's namespace or to none. Items in another
    // namespace therefore need a global element in that namespace's schema and a reference to it
    // here.
    if (!itemsNs.empty() && itemsNs != schemaNs && !encoded_) {
        addGlobal(itemsNs, decl);
        writeElement(out, decl, Mode::Ref, schemaNs, itemsNs);
    } else {
        writeElement(out, decl, Mode::Local, schemaNs, itemsNs);
    }
    out.writeEndElement();
}

void WsdlBuilder::writeElement(QXmlStreamWriter& out, const Decl& decl, Mode mode, std::string_view schemaNs,
                               std::string_view elementNs) {
    const TypeInfo& type = *decl.type;
    if (type.kind() == ValueKind::Xml && (decl.flags & kReference)) {
        // The fragment stands in place of the element.
        out.writeStartElement(QStringLiteral("xs:any"));
        out.writeAttribute(QStringLiteral("namespace"), QStringLiteral("##any"));
        out.writeAttribute(QStringLiteral("processContents"), QStringLiteral("lax"));
        writeOccurs(out, decl);
        out.writeEndElement();
        return;
    }
    out.writeStartElement(QStringLiteral("xs:element"));
    if (mode == Mode::Ref) {
        out.writeAttribute(QStringLiteral("ref"), prefix(elementNs) + u':' + qs(decl.name));
        writeOccurs(out, decl);
        out.writeEndElement();
        return;
    }
    out.writeAttribute(QStringLiteral("name"), qs(decl.name));
    if (mode == Mode::Local) {
        if (!encoded_ && elementNs.empty()) out.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
        writeOccurs(out, decl);
    }
    if (decl.flags & kNillable) out.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));

    // A list written as repeated elements: each element holds one item.
    const bool unboundedList = type.kind() == ValueKind::List && (decl.flags & kUnbounded);
    const TypeInfo& valueType = unboundedList ? itemOf(type) : type;
    const std::string_view itemName = unboundedList ? std::string_view() : std::string_view(decl.itemName);
    if (valueType.kind() == ValueKind::Xml) {
        out.writeStartElement(QStringLiteral("xs:complexType"));
        out.writeStartElement(QStringLiteral("xs:sequence"));
        out.writeStartElement(QStringLiteral("xs:any"));
        out.writeAttribute(QStringLiteral("namespace"), QStringLiteral("##any"));
        out.writeAttribute(QStringLiteral("processContents"), QStringLiteral("lax"));
        out.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
        out.writeEndElement();
        out.writeEndElement();
        out.writeEndElement();
    } else if (valueType.kind() == ValueKind::List &&
               (!named(valueType) || (!itemName.empty() && itemName != itemOf(valueType).xmlName()))) {
        // Items under a name of their own, or a list that is not registered: the shape in place.
        const bool unqualified = encoded_ || elementNs.empty();
        const std::string_view itemsNs = unqualified
                                             ? std::string_view()
                                             : (valueType.isRegistered() ? valueType.xmlNamespace() : elementNs);
        out.writeStartElement(QStringLiteral("xs:complexType"));
        writeListBody(out, valueType, itemName, schemaNs, itemsNs);
        out.writeEndElement();
    } else {
        out.writeAttribute(QStringLiteral("type"), qname(valueType));
    }
    out.writeEndElement();
}

void WsdlBuilder::writeNamedType(QXmlStreamWriter& out, const TypeInfo& type) {
    const std::string_view ns = type.xmlNamespace();
    switch (type.category()) {
    case TypeCategory::Class: {
        const auto& cls = dynamic_cast<const ClassInfo&>(type);
        out.writeStartElement(QStringLiteral("xs:complexType"));
        out.writeAttribute(QStringLiteral("name"), qs(type.xmlName()));
        // A derived class is an extension of its parent, so the sequence below lists its own
        // fields alone; repeating inherited ones would declare them twice. The two elements opened
        // here are closed under the same condition after the sequence.
        if (cls.parent()) {
            out.writeStartElement(QStringLiteral("xs:complexContent"));
            out.writeStartElement(QStringLiteral("xs:extension"));
            out.writeAttribute(QStringLiteral("base"), qname(*cls.parent()));
        }
        out.writeStartElement(QStringLiteral("xs:sequence"));
        for (const FieldInfo& field : cls.ownFields()) {
            const bool unqualified = encoded_ || field.is(kUnqualified);
            writeElement(out, Decl{std::string(field.name), field.type, field.flags, std::string(field.itemName)},
                         Mode::Local, ns, unqualified ? std::string_view() : ns);
        }
        out.writeEndElement();
        if (cls.parent()) {
            out.writeEndElement();
            out.writeEndElement();
        }
        out.writeEndElement();
        break;
    }
    case TypeCategory::Enumeration: {
        out.writeStartElement(QStringLiteral("xs:simpleType"));
        out.writeAttribute(QStringLiteral("name"), qs(type.xmlName()));
        out.writeStartElement(QStringLiteral("xs:restriction"));
        out.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:string"));
        for (std::string_view value : dynamic_cast<const EnumInfo&>(type).values) {
            out.writeEmptyElement(QStringLiteral("xs:enumeration"));
            out.writeAttribute(QStringLiteral("value"), qs(value));
        }
        out.writeEndElement();
        out.writeEndElement();
        break;
    }
    case TypeCategory::List:
        out.writeStartElement(QStringLiteral("xs:complexType"));
        out.writeAttribute(QStringLiteral("name"), qs(type.xmlName()));
        // The items' namespace is either empty or this schema's own, so the items of a named list
        // are declared locally and add no global.
        writeListBody(out, type, {}, ns, encoded_ ? std::string_view() : ns);
        out.writeEndElement();
        break;
    case TypeCategory::Alias: {
        const TypeInfo& base = dynamic_cast<const AliasInfo&>(type).base();
        out.writeStartElement(QStringLiteral("xs:simpleType"));
        out.writeAttribute(QStringLiteral("name"), qs(type.xmlName()));
        out.writeEmptyElement(QStringLiteral("xs:restriction"));
        out.writeAttribute(QStringLiteral("base"), qname(base));
        out.writeEndElement();
        break;
    }
    // Not reached through the schemas, because reach returns before it collects a builtin. The
    // case keeps the switch complete.
    case TypeCategory::Builtin: break;
    }
}

// A parameter or result inside an operation's wrapper element.
void WsdlBuilder::writeChild(QXmlStreamWriter& out, const ParamShape& shape, const TypeInfo& type) {
    const Decl decl{shape.name, &type, shape.flags, shape.itemName};
    // An empty namespace stays local too, and writeElement marks it unqualified. Any other
    // namespace than the interface's moves the declaration to that schema and leaves a reference
    // in the wrapper.
    if (!shape.xmlNamespace.empty() && shape.xmlNamespace != tns_) {
        addGlobal(shape.xmlNamespace, decl);
        writeElement(out, decl, Mode::Ref, tns_, shape.xmlNamespace);
    } else {
        writeElement(out, decl, Mode::Local, tns_, shape.xmlNamespace);
    }
}

void WsdlBuilder::writeWrapper(QXmlStreamWriter& out, const OperationInfo& operation, bool request) {
    out.writeStartElement(QStringLiteral("xs:element"));
    out.writeAttribute(QStringLiteral("name"), qs(operation.name) + (request ? QString() : QStringLiteral("Response")));
    out.writeStartElement(QStringLiteral("xs:complexType"));
    out.writeStartElement(QStringLiteral("xs:sequence"));
    // The result comes before the parameters in the response, and an operation without one may
    // still return parameters.
    if (!request && operation.result) writeChild(out, resultShape(service_, operation.name), *operation.result);
    for (const ParamInfo& param : operation.params) {
        // Out parameters are left out of the request and Value parameters out of the response; a
        // parameter of any other mode appears in both. writeMessages uses the same test for RPC
        // parts, and the two must stay in step.
        const bool travels = request ? param.mode != ParamMode::Out : param.mode != ParamMode::Value;
        if (travels) writeChild(out, paramShape(service_, operation.name, param.name), *param.type);
    }
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
}

void WsdlBuilder::writeSchemas(QXmlStreamWriter& out) {
    // Counts by index because the writing below may append schemas. The size is read anew on each
    // turn, so a schema added during the pass is still visited, and appending would invalidate a
    // deque's iterators.
    for (std::size_t index = 0; index < schemas_.size(); ++index) {
        const Schema& current = schemas_[index];
        out.writeStartElement(QStringLiteral("xs:schema"));
        out.writeAttribute(QStringLiteral("targetNamespace"), qs(current.ns));
        out.writeAttribute(QStringLiteral("elementFormDefault"),
                           encoded_ ? QStringLiteral("unqualified") : QStringLiteral("qualified"));
        // Every prefix on every schema: each one stands on its own when taken out of the document.
        out.writeAttribute(QStringLiteral("xmlns:xs"), qs(xsd::kNamespace));
        for (const auto& [ns, name] : prefixes_) out.writeAttribute(QStringLiteral("xmlns:") + name, qs(ns));
        // Imports must precede the declarations in a schema. They carry no location, since the
        // imported schemas stand in the same types section.
        for (const Schema& other : schemas_) {
            if (other.ns == current.ns) continue;
            out.writeEmptyElement(QStringLiteral("xs:import"));
            out.writeAttribute(QStringLiteral("namespace"), qs(other.ns));
        }
        if (current.ns == tns_) {
            for (const OperationInfo& operation : service_.type->operations()) {
                writeWrapper(out, operation, true);
                writeWrapper(out, operation, false);
            }
        }
        for (const TypeInfo* type : current.types) writeNamedType(out, *type);
        // Globals added while writing this schema are written in the next pass.
        const std::vector<Decl> globals = current.globals;
        // Runs over a copy, because writing a global may add another to this same schema, and the
        // growing vector could move its elements in the middle of the loop.
        for (const Decl& decl : globals) writeElement(out, decl, Mode::Global, current.ns, current.ns);
        out.writeEndElement();
    }
}

void WsdlBuilder::writeMessages(QXmlStreamWriter& out) {
    for (const OperationInfo& operation : service_.type->operations()) {
        for (const bool request : {true, false}) {
            out.writeStartElement(QStringLiteral("wsdl:message"));
            out.writeAttribute(QStringLiteral("name"),
                               qs(operation.name) + (request ? QStringLiteral("Request") : QStringLiteral("Response")));
            if (!encoded_) {
                out.writeEmptyElement(QStringLiteral("wsdl:part"));
                out.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
                out.writeAttribute(QStringLiteral("element"),
                                   QStringLiteral("tns:") + qs(operation.name) +
                                       (request ? QStringLiteral("") : QStringLiteral("Response")));
            } else {
                auto part = [&](const std::string& name, const TypeInfo& type) {
                    out.writeEmptyElement(QStringLiteral("wsdl:part"));
                    out.writeAttribute(QStringLiteral("name"), QString::fromStdString(name));
                    out.writeAttribute(QStringLiteral("type"),
                                       named(type) ? qname(type) : QStringLiteral("xs:anyType"));
                };
                if (!request && operation.result) part(service_.returnName(operation.name), *operation.result);
                for (const ParamInfo& param : operation.params) {
                    const bool travels = request ? param.mode != ParamMode::Out : param.mode != ParamMode::Value;
                    if (travels) part(std::string(param.name), *param.type);
                }
            }
            out.writeEndElement();
        }
    }
    for (const HeaderRegistration& header : service_.headers) {
        out.writeStartElement(QStringLiteral("wsdl:message"));
        out.writeAttribute(QStringLiteral("name"),
                           QString::fromStdString(header.headerName) + QStringLiteral("Header"));
        out.writeEmptyElement(QStringLiteral("wsdl:part"));
        out.writeAttribute(QStringLiteral("name"), QString::fromStdString(header.headerName));
        out.writeAttribute(QStringLiteral("element"),
                           prefix(header.xmlNamespace) + u':' + QString::fromStdString(header.headerName));
        out.writeEndElement();
    }
}

void WsdlBuilder::writeBinding(QXmlStreamWriter& out) {
    const QString name = qs(service_.type->name());
    out.writeStartElement(QStringLiteral("wsdl:binding"));
    out.writeAttribute(QStringLiteral("name"), name + QStringLiteral("Binding"));
    out.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + name);
    out.writeEmptyElement(QStringLiteral("soap:binding"));
    out.writeAttribute(QStringLiteral("transport"), qs(kSoapHttp));
    out.writeAttribute(QStringLiteral("style"), encoded_ ? QStringLiteral("rpc") : QStringLiteral("document"));
    for (const OperationInfo& operation : service_.type->operations()) {
        out.writeStartElement(QStringLiteral("wsdl:operation"));
        out.writeAttribute(QStringLiteral("name"), qs(operation.name));
        out.writeEmptyElement(QStringLiteral("soap:operation"));
        out.writeAttribute(QStringLiteral("soapAction"), service_.soapAction(operation.name));
        out.writeAttribute(QStringLiteral("style"), encoded_ ? QStringLiteral("rpc") : QStringLiteral("document"));
        for (const bool request : {true, false}) {
            out.writeStartElement(request ? QStringLiteral("wsdl:input") : QStringLiteral("wsdl:output"));
            out.writeEmptyElement(QStringLiteral("soap:body"));
            if (encoded_) {
                out.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
                out.writeAttribute(QStringLiteral("namespace"), qs(tns_));
                out.writeAttribute(QStringLiteral("encodingStyle"), qs(kSoapEncoding));
            } else {
                out.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
            }
            for (const HeaderRegistration& header : service_.headers) {
                const bool goes = header.direction == HeaderDirection::InOut ||
                                  header.direction == (request ? HeaderDirection::In : HeaderDirection::Out);
                if (!goes) continue;
                out.writeEmptyElement(QStringLiteral("soap:header"));
                out.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") +
                                                                  QString::fromStdString(header.headerName) +
                                                                  QStringLiteral("Header"));
                out.writeAttribute(QStringLiteral("part"), QString::fromStdString(header.headerName));
                out.writeAttribute(QStringLiteral("use"), QStringLiteral("literal"));
            }
            out.writeEndElement();
        }
        out.writeEndElement();
    }
    out.writeEndElement();
}

QString WsdlBuilder::build(const QString& address) {
    schema(tns_);
    for (const OperationInfo& operation : service_.type->operations()) {
        reach(operation.result);
        for (const ParamInfo& param : operation.params) reach(param.type);
    }
    for (const HeaderRegistration& header : service_.headers) {
        reach(header.type);
        addGlobal(header.xmlNamespace, Decl{header.headerName, header.type, kNillable, {}});
    }
    // Writing may call for global elements (parameters in other namespaces, items under a name
    // of their own): passes until none is added.
    do {
        grew_ = false;
        QString scratch;
        QXmlStreamWriter dry(&scratch);
        writeSchemas(dry);
    } while (grew_);

    QString text;
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(1);
    out.writeStartDocument();
    const QString name = qs(service_.type->name());
    out.writeStartElement(QStringLiteral("wsdl:definitions"));
    out.writeAttribute(QStringLiteral("name"), name);
    out.writeAttribute(QStringLiteral("targetNamespace"), qs(tns_));
    out.writeAttribute(QStringLiteral("xmlns:wsdl"), qs(kWsdlNamespace));
    out.writeAttribute(QStringLiteral("xmlns:soap"), qs(kWsdlSoapNamespace));
    out.writeAttribute(QStringLiteral("xmlns:xs"), qs(xsd::kNamespace));
    for (const auto& [ns, prefixName] : prefixes_) out.writeAttribute(QStringLiteral("xmlns:") + prefixName, qs(ns));
    out.writeStartElement(QStringLiteral("wsdl:types"));
    writeSchemas(out);
    out.writeEndElement();
    writeMessages(out);

    out.writeStartElement(QStringLiteral("wsdl:portType"));
    out.writeAttribute(QStringLiteral("name"), name);
    for (const OperationInfo& operation : service_.type->operations()) {
        out.writeStartElement(QStringLiteral("wsdl:operation"));
        out.writeAttribute(QStringLiteral("name"), qs(operation.name));
        out.writeEmptyElement(QStringLiteral("wsdl:input"));
        out.writeAttribute(QStringLiteral("message"),
                           QStringLiteral("tns:") + qs(operation.name) + QStringLiteral("Request"));
        out.writeEmptyElement(QStringLiteral("wsdl:output"));
        out.writeAttribute(QStringLiteral("message"),
                           QStringLiteral("tns:") + qs(operation.name) + QStringLiteral("Response"));
        out.writeEndElement();
    }
    out.writeEndElement();
    writeBinding(out);

    out.writeStartElement(QStringLiteral("wsdl:service"));
    out.writeAttribute(QStringLiteral("name"), name);
    out.writeStartElement(QStringLiteral("wsdl:port"));
    out.writeAttribute(QStringLiteral("name"), name + QStringLiteral("Port"));
    out.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:") + name + QStringLiteral("Binding"));
    out.writeEmptyElement(QStringLiteral("soap:address"));
    out.writeAttribute(QStringLiteral("location"), address);
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    return text;
}

}  // namespace

QString wsdlDocument(const InterfaceRegistration& service, const QString& address) {
    // Uses a fresh builder for each call, so nothing carries over from one document to the next. A
    // SoapError from conflicting declarations passes through to the caller.
    return WsdlBuilder(service).build(address);
}

}  // namespace vorka::soap
