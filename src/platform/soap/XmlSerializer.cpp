/*
 * Turns registered objects and SOAP operation messages into XML and back, driven by type and
 * registration metadata instead of code per class. XmlWriter and XmlReader walk the same
 * ClassInfo, ListInfo and ElementShape data, so an element's name, namespace and nil rule must be
 * worked out alike on both sides or a written document will not read back. Writing goes from a
 * field or parameter through writeValue to writeSingle; reading mirrors it through readValue and
 * readSingle. The read methods expect the stream on an element's start tag and leave it on the
 * matching end tag, which the surrounding loops rely on. Anything unexpected on either side ends
 * in a SoapError, so callers get a whole result or none.
 */
#include "platform/soap/XmlSerializer.h"

#include "platform/soap/SoapError.h"

#include <QAnyStringView>
#include <QLocale>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vorka::soap {
namespace {

// The metadata holds names as UTF-8 string views while Qt's stream writer takes QString, so each
// name is converted and copied here. The explicit length matters: a view need not end in a zero
// byte.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Built once and returned by reference, since atNil asks for it on each value read.
const QString& xsiNamespace() {
    static const QString value = qs(xsd::kInstanceNamespace);
    return value;
}

// An empty expected text matches an element that has no namespace, because namespaceUri() is then
// empty too. That is how unqualified fields and RPC parameters are compared without a case of
// their own.
bool sameName(QStringView actual, std::string_view expected) {
    // Registered names are UTF-8: "Código" in "urn:ação" is a name like any other.
    return QAnyStringView::equal(actual, QUtf8StringView(expected.data(), static_cast<qsizetype>(expected.size())));
}

// What the reader does not know is refused, never dropped: a peer's element that vanished would
// change the message without a word.
[[noreturn]] void unknownElement(const QXmlStreamReader& in, std::string_view where) {
    throw SoapError("Elemento desconhecido \"" + in.name().toString().toStdString() + "\" (namespace \"" +
                    in.namespaceUri().toString().toStdString() + "\") em " + std::string(where) + " (linha " +
                    std::to_string(in.lineNumber()) + ")");
}

// The special values need their own branch because QString::number spells them "inf" and "nan",
// which parseDouble refuses. The shortest precision writes the fewest digits that read back to the
// same double, so 0.1 goes out as "0.1" and not as a long tail of digits.
QString doubleText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The kind decides which alternative of the value is taken, so the two must agree; std::get throws
// std::bad_variant_access when they do not. The four integer kinds share qint64, and their
// narrower ranges are not tested here.
QString scalarText(const TypeInfo& type, const Value& value) {
    switch (type.kind()) {
    case ValueKind::Text: return std::get<QString>(value);
    case ValueKind::Int32:
    case ValueKind::Int16:
    case ValueKind::Byte:
    case ValueKind::Int64: return QString::number(std::get<qint64>(value));
    case ValueKind::Double: return doubleText(std::get<double>(value));
    case ValueKind::Boolean: return std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false");
    case ValueKind::Binary: return QString::fromLatin1(std::get<QByteArray>(value).toBase64());
    case ValueKind::Decimal: return std::get<std::unique_ptr<XsDecimal>>(value)->toString();
    case ValueKind::DateTime: return std::get<std::unique_ptr<XsDateTime>>(value)->toString();
    // An enumeration is held as its index into info.values, not as a number of its own; readSingle
    // stores the same index. at() throws for an index outside the table.
    case ValueKind::Enumeration: {
        const auto& info = dynamic_cast<const EnumInfo&>(type);
        return qs(info.values.at(static_cast<std::size_t>(std::get<qint64>(value))));
    }
    default: throw SoapError("Valor sem forma de texto: " + std::string(type.xmlName()));
    }
}

// xs:integer's lexical form: an optional sign and ASCII digits, nothing else.
bool integerForm(QStringView text) {
    // Steps over one sign. A lone "+" or "-" then has pos equal to the size and is refused, as is
    // an empty text, where both are 0.
    qsizetype pos = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    if (pos == text.size()) return false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < u'0' || text[pos] > u'9') return false;
    }
    return true;
}

// xs:double's lexical form other than the special values: digits with an optional point and
// exponent, at least one digit before the exponent.
bool doubleForm(QStringView text) {
    // The mantissa counts digits on both sides of the point, so ".5" and "5." pass with one digit
    // each while "." fails with none. An exponent needs a digit of its own: "1e5" and "1e+5" pass,
    // "1e" does not. Any character left over makes the final comparison fail.
    qsizetype pos = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    qsizetype mantissa = 0;
    auto isDigit = [&](qsizetype at) { return at < text.size() && text[at] >= u'0' && text[at] <= u'9'; };
    while (isDigit(pos)) ++pos, ++mantissa;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        while (isDigit(pos)) ++pos, ++mantissa;
    }
    if (mantissa == 0) return false;
    if (pos < text.size() && (text[pos] == u'e' || text[pos] == u'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) ++pos;
        if (!isDigit(pos)) return false;
        while (isDigit(pos)) ++pos;
    }
    return pos == text.size();
}

// Form and range are tested apart. An empty text fails the form test, leaves ok false and is
// refused, not read as 0. For a Byte, "256" has a good form but exceeds high and is refused;
// "9223372036854775808" fails inside toLongLong, which reports the overflow through ok.
qint64 parseInteger(const TypeInfo& type, const QString& text) {
    bool ok = false;
    const QString trimmed = text.trimmed();
    const qint64 value = integerForm(trimmed) ? trimmed.toLongLong(&ok) : 0;
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
    if (type.kind() == ValueKind::Int32) {
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
    } else if (type.kind() == ValueKind::Int16) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    } else if (type.kind() == ValueKind::Byte) {
        low = 0;
        high = 255;
    }
    if (!ok || value < low || value > high) {
        throw SoapError("Valor \"" + text.toStdString() + "\" não é " + std::string(type.xmlName()));
    }
    return value;
}

double parseDouble(const QString& text) {
    // The special values are spelled exactly so; "+INF" is XML Schema 1.1's, read as well.
    const QString trimmed = text.trimmed();
    if (trimmed == u"INF" || trimmed == u"+INF") return std::numeric_limits<double>::infinity();
    if (trimmed == u"-INF") return -std::numeric_limits<double>::infinity();
    if (trimmed == u"NaN") return std::numeric_limits<double>::quiet_NaN();
    bool ok = false;
    const double value = doubleForm(trimmed) ? trimmed.toDouble(&ok) : 0.0;
    if (!ok) throw SoapError("Valor \"" + text.toStdString() + "\" não é double");
    return value;
}

bool parseBoolean(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed == u"true" || trimmed == u"1") return true;
    if (trimmed == u"false" || trimmed == u"0") return false;
    throw SoapError("Valor \"" + text.toStdString() + "\" não é boolean");
}

// xs:base64Binary: the base64 alphabet with its padding; white space between groups is allowed.
QByteArray parseBase64(const QString& text) {
    // A character outside Latin-1 becomes '?', which is not in the base64 alphabet, so the decoder
    // below refuses it instead of losing it.
    QByteArray compact = text.toLatin1();
    compact.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    // Qt's decoder accepts text whose padding was left off, so the length test is what demands it:
    // "AQI=" gives the two bytes 1 and 2, while "AQI" has three characters and is refused. The
    // message quotes at most 40 characters, as the content can be large.
    if (!decoded || (compact.size() % 4) != 0) {
        throw SoapError("Valor não é base64Binary: " + text.left(40).toStdString());
    }
    return *decoded;
}

// Whether a fragment is nothing but an empty element: what an empty document writes.
bool isBareEmptyElement(const XmlDocument& document) {
    // Parses the fragment again and gives up at the first sign of content. "<a/>" and "<a></a>"
    // count as bare; "<a x='1'/>", "<a> </a>" and "<a><b/></a>" do not. Namespace declarations are
    // not among attributes(), so an element that carries nothing else is still bare.
    QXmlStreamReader reader(document.toString());
    int elements = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            if (++elements > 1 || !reader.attributes().isEmpty()) return false;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: return false;
        default: break;
        }
    }
    return elements == 1;
}

}  // namespace

// ---- XmlWriter ----

void XmlWriter::writeNil(const ElementShape& shape) {
    // The nil attribute is what atNil looks for. It keeps "no value" apart from an empty element,
    // which reads back as an empty text or an empty list.
    out_.writeStartElement(qs(shape.xmlNamespace), qs(shape.name));
    out_.writeAttribute(xsiNamespace(), QStringLiteral("nil"), QStringLiteral("true"));
    out_.writeEndElement();
}

void XmlWriter::writeObject(const Remotable& object, const ElementShape& shape) {
    out_.writeStartElement(qs(shape.xmlNamespace), qs(shape.name));
    writeFields(object);
    out_.writeEndElement();
}

// The fields come from the object's own classInfo(), in that list's order. A field that isWritten
// declines leaves no element at all, and readObject then keeps whatever create() put there.
void XmlWriter::writeFields(const Remotable& object) {
    for (const FieldInfo* field : object.classInfo().fields()) {
        if (!object.isWritten(*field)) continue;
        // An element goes without a namespace in RPC/encoded messages and for fields marked
        // kUnqualified. Otherwise the namespace is that of the field's owner, not of the object's
        // class, so fields with different owners can differ in namespace within one element.
        // readObject makes the same choice when it matches.
        const bool unqualified = encoded_ || field->is(kUnqualified);
        const ElementShape shape{field->name, unqualified ? std::string_view() : field->owner->xmlNamespace(),
                                 field->flags, field->itemName};
        writeValue(*field->type, object.value(*field), shape);
    }
}

// Separates the two shapes of a list from everything else. With kUnbounded, a list of 1 and 2 in a
// field "n" becomes <n>1</n><n>2</n>; without it, one <n> element wraps an element per item.
void XmlWriter::writeValue(const TypeInfo& type, const Value& value, const ElementShape& shape) {
    if (type.kind() != ValueKind::List) {
        writeSingle(type, value, shape);
        return;
    }
    const auto& listType = dynamic_cast<const ListInfo&>(type);
    const auto* list = std::get_if<std::shared_ptr<List>>(&value);
    if (shape.flags & kUnbounded) {
        // Repeated elements named after the field; nothing at all for no list.
        if (!list || !*list) return;
        // Only the nillable flag passes to the items. Keeping kUnbounded or the item name would
        // describe the list again and not one of its elements. Since an empty list also writes
        // nothing here, a null and an empty unbounded list look the same to the reader.
        const ElementShape itemShape{shape.name, shape.xmlNamespace, static_cast<Flags>(shape.flags & kNillable), {}};
        for (std::size_t i = 0; i < (*list)->size(); ++i) writeSingle(*listType.item, (*list)->at(i), itemShape);
        return;
    }
    // No list in a wrapped field: nil where the shape allows it, otherwise an empty element. The
    // second form reads back as a list with no items, so the difference between null and empty
    // survives only for nillable elements.
    if (!list || !*list) {
        if (shape.flags & kNillable) {
            writeNil(shape);
        } else {
            out_.writeEmptyElement(qs(shape.xmlNamespace), qs(shape.name));
        }
        return;
    }
    // Items follow the wrapper: if it has no namespace, neither have they. Otherwise a registered
    // list type's own namespace wins over the wrapper's. XmlReader::readValue repeats this choice
    // and the one of the item name, so a change here has to be made there as well.
    const bool unqualified = encoded_ || (shape.flags & kUnqualified) || shape.xmlNamespace.empty();
    const std::string_view itemNamespace =
        unqualified ? std::string_view() : (listType.isRegistered() ? listType.xmlNamespace() : shape.xmlNamespace);
    // Items of a wrapped list may be nil, as the schema's arrays declare them.
    const ElementShape itemShape{shape.itemName.empty() ? listType.item->xmlName() : shape.itemName,
                                 itemNamespace,
                                 kNillable,
                                 {}};
    out_.writeStartElement(qs(shape.xmlNamespace), qs(shape.name));
    for (std::size_t i = 0; i < (*list)->size(); ++i) writeSingle(*listType.item, (*list)->at(i), itemShape);
    out_.writeEndElement();
}

// Writes exactly one element for one value. std::monostate stands for "no value" and is settled
// first, because the std::get calls below need the alternative that belongs to the kind.
void XmlWriter::writeSingle(const TypeInfo& type, const Value& value, const ElementShape& shape) {
    if (std::holds_alternative<std::monostate>(value)) {
        if (shape.flags & kNillable) {
            writeNil(shape);
        } else {
            writeDefault(type, shape);
        }
        return;
    }
    switch (type.kind()) {
    // The held pointer is dereferenced without a test, so a missing object has to arrive as
    // std::monostate and not as a null pointer. The same holds for the XML document below.
    case ValueKind::Object: writeObject(*std::get<std::unique_ptr<Remotable>>(value), shape); return;
    // A list inside a list is written wrapped: flags 0 remove kUnbounded, and without an item name
    // the inner items take their type's name. An unqualified wrapper still gives unqualified
    // items, since its empty namespace is passed on.
    case ValueKind::List: writeValue(type, value, ElementShape{shape.name, shape.xmlNamespace, 0, {}}); return;
    case ValueKind::Xml: writeFragment(*std::get<std::unique_ptr<XmlDocument>>(value), shape); return;
    case ValueKind::Variant: writeVariant(value, shape); return;
    default: out_.writeTextElement(qs(shape.xmlNamespace), qs(shape.name), scalarText(type, value)); return;
    }
}

// An element that may not be nil and has no value goes with its type's default.
void XmlWriter::writeDefault(const TypeInfo& type, const ElementShape& shape) {
    switch (type.kind()) {
    case ValueKind::Decimal: writeSingle(type, Value(std::make_unique<XsDecimal>()), shape); return;
    case ValueKind::DateTime: writeSingle(type, Value(std::make_unique<XsDateTime>()), shape); return;
    case ValueKind::Xml: writeSingle(type, Value(std::make_unique<XmlDocument>()), shape); return;
    case ValueKind::Object: {
        const auto* cls = dynamic_cast<const ClassInfo*>(&type);
        if (!cls) break;
        // A class that requires an object of its own kind has no finite default.
        if (std::find(defaults_.begin(), defaults_.end(), cls) != defaults_.end()) {
            throw SoapError("O elemento " + std::string(shape.name) + " não aceita nulo e " +
                            std::string(cls->nativeName()) + " não tem valor padrão finito");
        }
        // defaults_ holds the classes whose defaults are being written at the moment, outermost
        // first. If a new A needs a B and a new B needs an A, the stack is A, B when A comes up
        // again, and the search above stops the recursion. The guard pops the entry on an
        // exception too, so the writer's stack stays balanced.
        defaults_.push_back(cls);
        const auto written = qScopeGuard([this] { defaults_.pop_back(); });
        writeObject(*create(*cls), shape);
        return;
    }
    // These two have no default text to write, so an empty element stands for them. It reads back
    // as a list without items, or as an empty text for the variant.
    case ValueKind::List:
    case ValueKind::Variant: out_.writeEmptyElement(qs(shape.xmlNamespace), qs(shape.name)); return;
    default: break;
    }
    const Value fallback = defaultValue(type.kind());
    // A kind without a default must end in nil here. Passing std::monostate back to writeSingle
    // with the same non-nillable shape would return to this method without end.
    if (std::holds_alternative<std::monostate>(fallback)) {
        writeNil(shape);
    } else {
        writeSingle(type, fallback, shape);
    }
}

void XmlWriter::writeFragment(const XmlDocument& document, const ElementShape& shape) {
    // An empty document still needs an element, or the reader would have nothing to match.
    // readSingle reverses this through isBareEmptyElement, which also means that a fragment
    // consisting of just a bare empty element comes back as an empty document.
    if (shape.flags & kReference) {
        // The fragment stands in place of the element.
        if (document.isEmpty()) {
            out_.writeEmptyElement(qs(shape.xmlNamespace), qs(shape.name));
        } else {
            document.writeTo(out_);
        }
        return;
    }
    // Without kReference the element stays as a wrapper and the document becomes its child. An
    // empty document is then simply a wrapper without a child element, which readSingle turns back
    // into an empty document.
    out_.writeStartElement(qs(shape.xmlNamespace), qs(shape.name));
    document.writeTo(out_);
    out_.writeEndElement();
}

// A variant's value with the XML Schema type it holds.
void XmlWriter::writeVariant(const Value& value, const ElementShape& shape) {
    QString typeName = QStringLiteral("string");
    QString text;
    if (const auto* held = std::get_if<QString>(&value)) {
        text = *held;
    } else if (const auto* integer = std::get_if<qint64>(&value)) {
        typeName = QStringLiteral("long");
        text = QString::number(*integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        typeName = QStringLiteral("double");
        text = doubleText(*real);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        typeName = QStringLiteral("boolean");
        text = *flag ? QStringLiteral("true") : QStringLiteral("false");
    }
    out_.writeStartElement(qs(shape.xmlNamespace), qs(shape.name));
    // The xsd prefix has to be declared by hand: it occurs inside an attribute's value, where the
    // stream writer does not see that it is used. Without this line "xsd:long" would name an
    // undeclared prefix.
    out_.writeNamespace(qs(xsd::kNamespace), QStringLiteral("xsd"));
    out_.writeAttribute(xsiNamespace(), QStringLiteral("type"), QStringLiteral("xsd:") + typeName);
    out_.writeCharacters(text);
    out_.writeEndElement();
}

// ---- XmlReader ----

// Refused past the bound before the stack runs out.
QScopedValueRollback<int> XmlReader::oneLevelDeeper() {
    // The returned rollback restores depth_ when it is destroyed, so callers must keep it in a
    // local variable for as long as they read the nested content. Objects and wrapped lists each
    // count: an object with a wrapped list of objects is three levels deep at the inner object.
    if (depth_ >= kMaxDepth) {
        throw SoapError("Mensagem XML aninhada além de " + std::to_string(kMaxDepth) + " níveis (linha " +
                        std::to_string(in_.lineNumber()) + ")");
    }
    return QScopedValueRollback<int>(depth_, depth_ + 1);
}

// QXmlStreamReader reports errors by state and not by exception, and readNextStartElement returns
// false both at an end tag and on bad XML. Each loop over children is therefore followed by this
// call, without which a truncated message would pass as a shorter one.
void XmlReader::check() const {
    if (in_.hasError()) {
        throw SoapError("XML inválido (linha " + std::to_string(in_.lineNumber()) + ", coluna " +
                        std::to_string(in_.columnNumber()) + "): " + in_.errorString().toStdString());
    }
}

bool XmlReader::atNil() const {
    const QStringView nil = in_.attributes().value(xsiNamespace(), QStringLiteral("nil"));
    return nil == u"true" || nil == u"1";
}

// Fields are looked up by name for each child element, so their order in the XML does not matter.
// A field without an element keeps the value from create(), and a second element for a
// single-valued field replaces the first.
std::unique_ptr<Remotable> XmlReader::readObject(const ClassInfo& cls) {
    const auto nesting = oneLevelDeeper();
    auto object = create(cls);
    while (in_.readNextStartElement()) {
        const QStringView name = in_.name();
        const QStringView ns = in_.namespaceUri();
        const FieldInfo* match = nullptr;
        for (const FieldInfo* field : cls.fields()) {
            if (!sameName(name, field->name)) continue;
            // A reference fragment is written in place of its element and so brings a namespace of
            // its own; for such a field the name alone decides.
            const bool anyNamespace = field->kind() == ValueKind::Xml && field->is(kReference);
            const bool unqualified = encoded_ || field->is(kUnqualified);
            if (anyNamespace || sameName(ns, unqualified ? std::string_view() : field->owner->xmlNamespace())) {
                match = field;
                break;
            }
        }
        if (!match) unknownElement(in_, cls.xmlName());
        const bool unqualified = encoded_ || match->is(kUnqualified);
        const ElementShape shape{match->name, unqualified ? std::string_view() : match->owner->xmlNamespace(),
                                 match->flags, match->itemName};
        if (match->kind() == ValueKind::List && match->is(kUnbounded)) {
            // Each repeated element adds to the list read so far (shared, so the copy is the same list).
            Value list;
            if (const auto* held = std::get_if<std::shared_ptr<List>>(&object->value(*match))) list = *held;
            readItemInto(*match->type, list, shape);
            (void)object->store(*match, std::move(list));
        } else {
            (void)object->store(*match, readValue(*match->type, shape));
        }
    }
    check();
    return object;
}

// Adds the current element as one item and creates the list at the first one. It is called once
// per repeated element, so elements of the same name are gathered even when others stand between
// them.
void XmlReader::readItemInto(const TypeInfo& listType, Value& list, const ElementShape& shape) {
    const auto& info = dynamic_cast<const ListInfo&>(listType);
    if (!std::holds_alternative<std::shared_ptr<List>>(list) || !std::get<std::shared_ptr<List>>(list)) {
        list = List::make(*info.item);
    }
    std::get<std::shared_ptr<List>>(list)->append(
        readSingle(*info.item,
                   ElementShape{shape.name, shape.xmlNamespace, static_cast<Flags>(shape.flags & kNillable), {}}));
}

Value XmlReader::readValue(const TypeInfo& type, const ElementShape& shape) {
    if (type.kind() != ValueKind::List) return readSingle(type, shape);
    // A nil wrapper gives "no list", while one without children gives a list of size 0. The skip
    // moves the reader to the end tag, where the caller's loop goes on.
    if (atNil()) {
        in_.skipCurrentElement();
        return std::monostate{};
    }
    const auto nesting = oneLevelDeeper();
    const auto& info = dynamic_cast<const ListInfo&>(type);
    // The items' name and namespace as the writer gives them.
    const bool unqualified = encoded_ || (shape.flags & kUnqualified) || shape.xmlNamespace.empty();
    const std::string_view itemNamespace = unqualified
                                               ? std::string_view()
                                               : (info.isRegistered() ? info.xmlNamespace() : shape.xmlNamespace);
    const std::string_view itemName = shape.itemName.empty() ? info.item->xmlName() : shape.itemName;
    auto list = List::make(*info.item);
    while (in_.readNextStartElement()) {
        if (!sameName(in_.name(), itemName) || !sameName(in_.namespaceUri(), itemNamespace)) {
            unknownElement(in_, type.xmlName());
        }
        list->append(readSingle(*info.item, ElementShape{itemName, itemNamespace, kNillable, {}}));
    }
    check();
    return list;
}

// Reads one element according to its kind. xsi:nil is honoured before the kind is looked at and
// without asking for kNillable, so a nil element gives std::monostate for any type.
Value XmlReader::readSingle(const TypeInfo& type, const ElementShape& shape) {
    if (atNil()) {
        in_.skipCurrentElement();
        return std::monostate{};
    }
    switch (type.kind()) {
    case ValueKind::Object: {
        const auto* cls = dynamic_cast<const ClassInfo*>(&type);
        if (!cls) throw SoapError("Tipo sem classe: " + std::string(type.nativeName()));
        return readObject(*cls);
    }
    case ValueKind::List: return readValue(type, shape);
    case ValueKind::Xml: {
        auto document = std::make_unique<XmlDocument>();
        if (shape.flags & kReference) {
            *document = XmlDocument::capture(in_);
            if (isBareEmptyElement(*document)) *document = XmlDocument();
        } else {
            if (in_.readNextStartElement()) {
                *document = XmlDocument::capture(in_);
                // A document has one root: a second element would be lost.
                if (in_.readNextStartElement()) unknownElement(in_, shape.name);
            }
        }
        check();
        return document;
    }
    case ValueKind::Variant: {
        QStringView typeName = in_.attributes().value(xsiNamespace(), QStringLiteral("type"));
        if (const auto colon = typeName.indexOf(u':'); colon >= 0) typeName = typeName.mid(colon + 1);
        const QString text = in_.readElementText();
        check();
        // Each named type keeps its own range: an "int" of 3000000000 is no int.
        if (typeName == u"long") return parseInteger(xsd::builtin(ValueKind::Int64), text);
        // The integer types all come back as qint64 and the fractional ones as double, so a value
        // read as "short" would be written again as "long". A type not listed here, or none at
        // all, leaves the text as it is.
        if (typeName == u"int") return parseInteger(xsd::builtin(ValueKind::Int32), text);
        if (typeName == u"short") return parseInteger(xsd::builtin(ValueKind::Int16), text);
        if (typeName == u"double" || typeName == u"float") return parseDouble(text);
        if (typeName == u"decimal") return XsDecimal::parse(QStringView(text).trimmed()).toDouble();
        if (typeName == u"boolean") return parseBoolean(text);
        return text;
    }
    default: break;
    }
    // readElementText raises an error when the element has child elements, and check() turns that
    // into a SoapError. Text is returned with its white space; the parsers below trim it, except
    // for base64, which drops white space everywhere.
    const QString text = in_.readElementText();
    check();
    switch (type.kind()) {
    case ValueKind::Text: return text;
    case ValueKind::Int32:
    case ValueKind::Int16:
    case ValueKind::Byte:
    case ValueKind::Int64: return parseInteger(type, text);
    case ValueKind::Double: return parseDouble(text);
    case ValueKind::Boolean: return parseBoolean(text);
    case ValueKind::Binary: return parseBase64(text);
    case ValueKind::Decimal: return std::make_unique<XsDecimal>(XsDecimal::parse(QStringView(text).trimmed()));
    case ValueKind::DateTime: return std::make_unique<XsDateTime>(XsDateTime::parse(QStringView(text).trimmed()));
    case ValueKind::Enumeration: {
        const auto& info = dynamic_cast<const EnumInfo&>(type);
        // Compares in UTF-8, the encoding of the registered names. The index found is the value
        // stored, which scalarText uses to find the name again.
        const QByteArray name = text.trimmed().toUtf8();
        const int index = info.indexOf(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
        if (index < 0) {
            throw SoapError("\"" + text.toStdString() + "\" não é valor de " + std::string(type.xmlName()));
        }
        return qint64(index);
    }
    default: throw SoapError("Tipo não lido: " + std::string(type.xmlName()));
    }
}

// ---- Documents ----

namespace {

// After the root element only comments, processing instructions and white space may follow.
void expectDocumentEnd(QXmlStreamReader& in) {
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement:
            throw SoapError("Conteúdo após o elemento raiz: elemento " + in.name().toString().toStdString());
        case QXmlStreamReader::Characters:
            if (!in.isWhitespace()) throw SoapError("Conteúdo após o elemento raiz: texto");
            break;
        default: break;
        }
    }
    // The loop also ends when the reader meets an error, so bad XML after the root is caught only
    // by this last check.
    XmlReader(in).check();
}

}  // namespace

QString toXml(const Remotable& object) {
    QString text;
    QXmlStreamWriter out(&text);
    // Declared before the first element, so it lands on the root and later nil and type attributes
    // share the prefix xsi. Otherwise the writer would have to make up a prefix where one of them
    // occurs.
    out.writeNamespace(xsiNamespace(), QStringLiteral("xsi"));
    const ClassInfo& cls = object.classInfo();
    XmlWriter(out).writeObject(object, ElementShape{cls.xmlName(), cls.xmlNamespace(), 0, {}});
    return text;
}

// For a caller that knows the class: the root must carry the class's XML name and namespace, as
// toXml writes them. Bad XML is reported by check() before the general message about a missing
// element.
std::unique_ptr<Remotable> fromXml(const QString& xml, const ClassInfo& cls) {
    QXmlStreamReader in(xml);
    XmlReader reader(in);
    if (!in.readNextStartElement()) {
        reader.check();
        throw SoapError("Documento XML sem elemento");
    }
    if (!sameName(in.name(), cls.xmlName()) || !sameName(in.namespaceUri(), cls.xmlNamespace())) {
        throw SoapError("Elemento " + in.name().toString().toStdString() + " onde se espera " +
                        std::string(cls.xmlName()));
    }
    auto object = reader.readObject(cls);
    expectDocumentEnd(in);
    return object;
}

// For a caller that does not know the class: the root element's namespace and name select it in
// the registry. The two byte arrays must outlive the lookup, since the views passed to it point
// into them.
std::unique_ptr<Remotable> fromXml(const QString& xml, const TypeRegistry& types) {
    QXmlStreamReader in(xml);
    XmlReader reader(in);
    if (!in.readNextStartElement()) {
        reader.check();
        throw SoapError("Documento XML sem elemento");
    }
    const QByteArray ns = in.namespaceUri().toUtf8();
    const QByteArray name = in.name().toUtf8();
    const ClassInfo* cls = types.findClass(std::string_view(ns.constData(), static_cast<std::size_t>(ns.size())),
                                           std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
    if (!cls) throw SoapError("Nenhuma classe registrada para o elemento " + name.toStdString());
    auto object = reader.readObject(*cls);
    expectDocumentEnd(in);
    return object;
}

// ---- Operation messages ----

namespace {

const OperationInfo& operationOf(const InterfaceRegistration& service, std::string_view operation) {
    const OperationInfo* info = service.type->operation(operation);
    if (!info) throw SoapError(std::string(service.type->name()) + " não tem a operação " + std::string(operation));
    return *info;
}

// A Value parameter goes only in the request and an Out parameter only in the response; one of
// neither mode goes in both. Writer and reader both ask here, so an Out parameter found in a
// request is refused as unknown.
bool travels(ParamMode mode, bool request) { return request ? mode != ParamMode::Out : mode != ParamMode::Value; }

}  // namespace

// The order of the steps sets the precedence. The interface's namespace is the start, RPC/encoded
// or kUnqualified clears it, and a namespace registered for the parameter itself comes last and
// wins. An RPC parameter registered with "urn:x" is thus in "urn:x", while its neighbours have
// none.
ParamShape paramShape(const InterfaceRegistration& service, std::string_view operation, std::string_view param) {
    ParamShape shape{std::string(param), service.xmlNamespace, 0, {}};
    if (!service.documentLiteral) shape.xmlNamespace.clear();
    if (const ElementRegistration* info = service.param(operation, param)) {
        if (!info->externalName.empty()) shape.name = info->externalName;
        shape.flags = info->flags;
        shape.itemName = info->externalInfo.arrayItemName;
        if (info->flags & kUnqualified) shape.xmlNamespace.clear();
        if (!info->externalInfo.xmlNamespace.empty()) shape.xmlNamespace = info->externalInfo.xmlNamespace;
    }
    return shape;
}

// The result is looked up like a parameter under its return name, then gets that name back in case
// the registration gave an external one. The method's flags are added to it, and kUnqualified
// there clears even a namespace registered for the element.
ParamShape resultShape(const InterfaceRegistration& service, std::string_view operation) {
    const std::string name = service.returnName(operation);
    ParamShape shape = paramShape(service, operation, name);
    shape.name = name;
    if (const ElementRegistration* method = service.method(operation)) {
        shape.flags |= method->flags;
        if (method->flags & kUnqualified) shape.xmlNamespace.clear();
    }
    return shape;
}

namespace {

void writeHeaders(QXmlStreamWriter& out, const InterfaceRegistration& service,
                  std::span<const Remotable* const> headers, bool request) {
    if (headers.empty()) return;
    out.writeStartElement(qs(kSoapEnvelopeNamespace), QStringLiteral("Header"));
    // The loop over the registrations does not stop at a match, so the last one that fits in type
    // and direction decides the element's name and namespace. That name comes from the
    // registration, not from the header's class.
    for (const Remotable* header : headers) {
        const HeaderRegistration* match = nullptr;
        for (const HeaderRegistration& candidate : service.headers) {
            const bool direction = candidate.direction == HeaderDirection::InOut ||
                                   candidate.direction == (request ? HeaderDirection::In : HeaderDirection::Out);
            if (direction && header->classInfo().inheritsFrom(*candidate.type)) match = &candidate;
        }
        if (!match) {
            throw SoapError(std::string(header->classInfo().nativeName()) + " não é cabeçalho de " +
                            std::string(service.type->name()));
        }
        XmlWriter(out).writeObject(*header, ElementShape{match->headerName, match->xmlNamespace, 0, {}});
    }
    out.writeEndElement();
}

// Builds both directions. `params` is either empty, which writes no parameter elements, or has one
// value per declared parameter, including those that do not travel this way, since values and
// declarations are paired by position. `result` is dereferenced only for a response of an
// operation that has one, so a request may pass null.
QString writeMessage(const InterfaceRegistration& service, std::string_view operation, const Value* result,
                     std::span<const Value> params, std::span<const Remotable* const> headers, bool request) {
    const OperationInfo& info = operationOf(service, operation);
    if (!params.empty() && params.size() != info.params.size()) {
        throw SoapError(std::string(operation) + " tem " + std::to_string(info.params.size()) + " parâmetros, não " +
                        std::to_string(params.size()));
    }
    QString text;
    QXmlStreamWriter out(&text);
    out.writeNamespace(qs(kSoapEnvelopeNamespace), QStringLiteral("soap"));
    out.writeNamespace(xsiNamespace(), QStringLiteral("xsi"));
    out.writeStartElement(qs(kSoapEnvelopeNamespace), QStringLiteral("Envelope"));
    writeHeaders(out, service, headers, request);
    out.writeStartElement(qs(kSoapEnvelopeNamespace), QStringLiteral("Body"));
    out.writeStartElement(QString::fromStdString(service.xmlNamespace),
                          qs(operation) + (request ? QString() : QStringLiteral("Response")));
    XmlWriter writer(out, !service.documentLiteral);
    if (!request && info.result) {
        const ParamShape shape = resultShape(service, operation);
        writer.writeValue(*info.result, *result, shape.shape());
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        const ParamInfo& param = info.params[i];
        // Skipping comes before checkValue, so a value that is not sent need not be valid: an Out
        // parameter's slot in a request is never looked at.
        if (!travels(param.mode, request)) continue;
        checkValue(*param.type, params[i], std::string(operation) + "." + std::string(param.name));
        const ParamShape shape = paramShape(service, operation, param.name);
        writer.writeValue(*param.type, params[i], shape.shape());
    }
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndElement();
    return text;
}

OperationMessage readMessage(const InterfaceRegistration& service, std::string_view operation, const QString& xml,
                             bool request) {
    const OperationInfo& info = operationOf(service, operation);
    OperationMessage message;
    // One slot per declared parameter, so that positions match info.params. Parameters that do not
    // travel this way or are absent from the message keep this default.
    for (const ParamInfo& param : info.params) message.params.push_back(defaultValue(param.type->kind()));

    QXmlStreamReader in(xml);
    XmlReader reader(in, !service.documentLiteral);
    if (!in.readNextStartElement() || !sameName(in.name(), "Envelope") ||
        !sameName(in.namespaceUri(), kSoapEnvelopeNamespace)) {
        reader.check();
        throw SoapError("Mensagem SOAP sem envelope");
    }
    bool bodySeen = false;
    bool first = true;
    while (in.readNextStartElement()) {
        const bool envelopeChild = sameName(in.namespaceUri(), kSoapEnvelopeNamespace);
        const bool header = envelopeChild && sameName(in.name(), "Header");
        const bool body = envelopeChild && sameName(in.name(), "Body");
        // A Header counts only as the Envelope's first child. For two Headers in a row, the first
        // sets `first` to false and the second is refused by the same test that catches a Header
        // after the Body.
        if ((header && !first) || (body && bodySeen)) {
            throw SoapError(std::string("Mensagem SOAP com ") +
                            (header ? "cabeçalho fora do início" : "um segundo corpo"));
        }
        first = false;
        if (header) {
            while (in.readNextStartElement()) {
                const HeaderRegistration* match = nullptr;
                for (const HeaderRegistration& candidate : service.headers) {
                    if (sameName(in.name(), candidate.headerName) &&
                        sameName(in.namespaceUri(), candidate.xmlNamespace)) {
                        match = &candidate;
                    }
                }
                if (match) {
                    // Entries are read by a new reader built without the argument that the body's
                    // reader gets for RPC/encoded; writeHeaders builds its writer the same way,
                    // which keeps the two in step.
                    message.headers.push_back(XmlReader(in).readObject(*match->type));
                } else if (const QStringView must = in.attributes().value(qs(kSoapEnvelopeNamespace),
                                                                          QStringLiteral("mustUnderstand"));
                           must == u"1" || must == u"true") {
                    unknownElement(in, "Header");
                } else {
                    // SOAP lets a receiver pass over a header entry it need not understand.
                    in.skipCurrentElement();
                }
            }
            continue;
        }
        if (!body) {
            // SOAP 1.1 lets namespace-qualified entries follow the Body; they are not the message.
            if (!bodySeen || in.namespaceUri().isEmpty()) unknownElement(in, "Envelope");
            in.skipCurrentElement();
            continue;
        }
        bodySeen = true;
        // A Body without a child is accepted and leaves the defaults in place. The reader is then
        // already on the Body's end tag, so the outer loop can go on at once.
        if (!in.readNextStartElement()) continue;
        const std::string wrapper = std::string(operation) + (request ? "" : "Response");
        if (!sameName(in.name(), wrapper) || !sameName(in.namespaceUri(), service.xmlNamespace)) {
            throw SoapError("Elemento \"" + in.name().toString().toStdString() + "\" (namespace \"" +
                            in.namespaceUri().toString().toStdString() + "\") onde se espera " + wrapper +
                            " (namespace \"" + service.xmlNamespace + "\")");
        }
        const ParamShape result = resultShape(service, operation);
        while (in.readNextStartElement()) {
            const QStringView name = in.name();
            const QStringView ns = in.namespaceUri();
            // The result is tried before the parameters, so an element that would fit both is
            // taken as the result.
            if (!request && info.result && sameName(name, result.name) && sameName(ns, result.xmlNamespace)) {
                if (info.result->kind() == ValueKind::List && (result.flags & kUnbounded)) {
                    reader.readItemInto(*info.result, message.result, result.shape());
                } else {
                    message.result = reader.readValue(*info.result, result.shape());
                }
                continue;
            }
            bool matched = false;
            // `name` and `ns` are views into the reader's current element. Reading the value moves
            // the reader on, so the loop has to end with the first match and must not compare them
            // again.
            for (std::size_t i = 0; i < info.params.size() && !matched; ++i) {
                const ParamInfo& param = info.params[i];
                if (!travels(param.mode, request)) continue;
                const ParamShape shape = paramShape(service, operation, param.name);
                if (!sameName(name, shape.name) || !sameName(ns, shape.xmlNamespace)) continue;
                matched = true;
                if (param.type->kind() == ValueKind::List && (shape.flags & kUnbounded)) {
                    reader.readItemInto(*param.type, message.params[i], shape.shape());
                } else {
                    message.params[i] = reader.readValue(*param.type, shape.shape());
                }
            }
            if (!matched) unknownElement(in, wrapper);
        }
        // This call has two uses: it refuses a second element in the Body, and it moves the reader
        // from the wrapper's end tag to the Body's. Without it the outer loop would take the
        // Body's end tag for the end of the Envelope.
        if (in.readNextStartElement()) unknownElement(in, "Body");
    }
    // Comes before the test for a missing Body, so a message cut off early is reported as bad XML
    // with its position.
    reader.check();
    if (!bodySeen) throw SoapError("Mensagem SOAP sem corpo");
    expectDocumentEnd(in);
    return message;
}

}  // namespace

QString writeRequest(const InterfaceRegistration& service, std::string_view operation, std::span<const Value> params,
                     std::span<const Remotable* const> headers) {
    return writeMessage(service, operation, nullptr, params, headers, true);
}

OperationMessage readRequest(const InterfaceRegistration& service, std::string_view operation, const QString& xml) {
    return readMessage(service, operation, xml, true);
}

QString writeResponse(const InterfaceRegistration& service, std::string_view operation, const Value& result,
                      std::span<const Value> params, std::span<const Remotable* const> headers) {
    // The result is checked here and the parameters in writeMessage. For an operation without a
    // result, `result` is neither checked nor written.
    const OperationInfo& info = operationOf(service, operation);
    if (info.result) checkValue(*info.result, result, std::string(operation) + " (resultado)");
    return writeMessage(service, operation, &result, params, headers, false);
}

OperationMessage readResponse(const InterfaceRegistration& service, std::string_view operation, const QString& xml) {
    return readMessage(service, operation, xml, false);
}

// Adds the XML declaration and turns the text into bytes. No encoding, or an empty one, gives
// UTF-8 with a declaration that names none, as UTF-8 is what XML assumes then. A name other than
// the two supported is refused, so the declaration cannot disagree with the bytes.
QByteArray encodeMessage(const QString& xml, const std::optional<std::string>& encoding) {
    const QString name = encoding ? QString::fromStdString(*encoding) : QString();
    const bool latin1 = name.compare(QStringLiteral("ISO-8859-1"), Qt::CaseInsensitive) == 0;
    if (!latin1 && !name.isEmpty() && name.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) != 0) {
        throw SoapError("Codificação não suportada: " + *encoding);
    }
    QByteArray bytes = name.isEmpty() ? QByteArrayLiteral("<?xml version=\"1.0\"?>")
                                      : "<?xml version=\"1.0\" encoding=\"" + name.toLatin1() + "\"?>";
    if (!latin1) return bytes + xml.toUtf8();
    bytes.reserve(bytes.size() + xml.size());
    for (qsizetype i = 0; i < xml.size(); ++i) {
        // Joins a surrogate pair into one code point, because a character reference must name the
        // character and not its halves. U+1F600 takes two QChars and becomes "&#128512;"; the
        // extra step of i below then passes over the second half.
        const char32_t code = xml[i].isHighSurrogate() && i + 1 < xml.size()
                                  ? QChar::surrogateToUcs4(xml[i], xml[i + 1])
                                  : xml[i].unicode();
        if (code > 0xFFFF) ++i;
        // Code points up to 0xFF are their own byte in ISO-8859-1, so "ç" becomes 0xE7. Others go
        // out as decimal references, "€" (U+20AC) as "&#8364;", which an XML parser turns back
        // into the character.
        if (code < 0x100) {
            bytes.append(static_cast<char>(code));
        } else {
            bytes.append("&#" + QByteArray::number(static_cast<uint>(code)) + ';');
        }
    }
    return bytes;
}

}  // namespace vorka::soap
