#pragma once

#include "platform/soap/Registry.h"
#include "platform/soap/Remotable.h"

#include <QByteArray>
#include <QScopedValueRollback>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace vorka::soap {

inline constexpr std::string_view kSoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// How one element is written: its name, namespace ("" = unqualified), flags and, for a list,
// the name of its items ("" = the item type's XML name).
struct ElementShape {
    std::string_view name;
    std::string_view xmlNamespace;
    Flags flags = 0;
    std::string_view itemName;
};

// Puts values on the wire by their registrations. In SOAP-encoded (RPC) messages every accessor
// element is unqualified.
class XmlWriter {
public:
    explicit XmlWriter(QXmlStreamWriter& out, bool encoded = false) : out_(out), encoded_(encoded) {}

    // The object as an element of that shape with its fields inside.
    void writeObject(const Remotable& object, const ElementShape& shape);
    // Any value of that type as an element of that shape; a list that is not unbounded gets a
    // wrapper element with one element per item.
    void writeValue(const TypeInfo& type, const Value& value, const ElementShape& shape);

private:
    void writeFields(const Remotable& object);
    void writeSingle(const TypeInfo& type, const Value& value, const ElementShape& shape);
    void writeDefault(const TypeInfo& type, const ElementShape& shape);
    void writeFragment(const XmlDocument& document, const ElementShape& shape);
    void writeVariant(const Value& value, const ElementShape& shape);
    void writeNil(const ElementShape& shape);

    QXmlStreamWriter& out_;
    bool encoded_;
    std::vector<const ClassInfo*> defaults_;  // classes written as defaults, outermost first
};

// Reads what XmlWriter writes. An element a type does not know (another name, or a known name in
// another namespace) and a value that does not fit its field are errors. Objects and lists nest at most kMaxDepth deep (each one read is a
// call deeper); XML fragments are copied without that bound.
class XmlReader {
public:
    static constexpr int kMaxDepth = 256;

    explicit XmlReader(QXmlStreamReader& in, bool encoded = false) : in_(in), encoded_(encoded) {}

    // The reader stands on the object's start element; it is left on its end element.
    std::unique_ptr<Remotable> readObject(const ClassInfo& cls);
    // The value of the element the reader stands on (the wrapper, for a list).
    Value readValue(const TypeInfo& type, const ElementShape& shape);
    // Adds the item at which the reader stands to the list (created when the value is empty).
    void readItemInto(const TypeInfo& listType, Value& list, const ElementShape& shape);

    // Throws SoapError when the reader has met malformed XML.
    void check() const;

private:
    Value readSingle(const TypeInfo& type, const ElementShape& shape);
    bool atNil() const;
    // One object or list more on the way down, until the guard ends.
    [[nodiscard]] QScopedValueRollback<int> oneLevelDeeper();

    QXmlStreamReader& in_;
    bool encoded_;
    int depth_ = 0;
};

// A message object as a document whose root is the object's XML name in its namespace.
QString toXml(const Remotable& object);
// Reads a document written by toXml. The root element must carry that class's XML name and
// namespace (or those of a class deriving from it).
std::unique_ptr<Remotable> fromXml(const QString& xml, const ClassInfo& cls);
// Reads a document whose root names a registered class.
std::unique_ptr<Remotable> fromXml(const QString& xml, const TypeRegistry& types);

// ---- Operation messages in SOAP 1.1 envelopes ----

// Where an operation's parameter or result element goes: its registered name, namespace
// ("" = unqualified), flags and item name.
struct ParamShape {
    std::string name;
    std::string xmlNamespace;
    Flags flags = 0;
    std::string itemName;

    ElementShape shape() const { return {name, xmlNamespace, flags, itemName}; }
};
ParamShape paramShape(const InterfaceRegistration& service, std::string_view operation, std::string_view param);
ParamShape resultShape(const InterfaceRegistration& service, std::string_view operation);

// Values of an operation's parameters in declared order (an entry per parameter; entries of
// parameters that do not travel in that direction are ignored) and the header objects.
struct OperationMessage {
    std::vector<Value> params;
    Value result;  // responses only
    std::vector<std::unique_ptr<Remotable>> headers;
};

// The request of an operation: value and in/out parameters, with the headers given whose class
// is registered as a header of the interface.
QString writeRequest(const InterfaceRegistration& service, std::string_view operation, std::span<const Value> params,
                     std::span<const Remotable* const> headers = {});
OperationMessage readRequest(const InterfaceRegistration& service, std::string_view operation, const QString& xml);
// The response of an operation: the result, then in/out and out parameters.
QString writeResponse(const InterfaceRegistration& service, std::string_view operation, const Value& result,
                      std::span<const Value> params = {}, std::span<const Remotable* const> headers = {});
OperationMessage readResponse(const InterfaceRegistration& service, std::string_view operation, const QString& xml);

// The bytes of a message in the interface's WSDL encoding (UTF-8 when it has none), with the
// matching XML declaration; characters the encoding lacks go as character references.
QByteArray encodeMessage(const QString& xml, const std::optional<std::string>& encoding);

}  // namespace vorka::soap
