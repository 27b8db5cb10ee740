/*
 * Builds sample values and objects from the registries' type metadata for the SOAP tests, and
 * reads element names and namespaces back out of XML. sampleValue and populated call each other:
 * an object type leads to populated, which samples each field one level lower, so classes that
 * refer to themselves still end. The XML helpers each parse the text afresh and keep no state.
 * Registration must run before a test looks up an interface.
 */
#include "SoapTestSupport.h"

#include "plugin/LibraryModules.h"

#include <QXmlStreamReader>

namespace vorka::soap::test {

Value sampleValue(const TypeInfo& type, int depth) {
    switch (type.kind()) {
    case ValueKind::Text:
        return QStringLiteral("Ação nº 1 <&> \"%1\"")
            .arg(QString::fromLatin1(type.xmlName().data(), qsizetype(type.xmlName().size())));
    // Spelled as a subtraction because 2147483648 does not fit an int.
    case ValueKind::Int32: return qint64(-2147483647 - 1);
    case ValueKind::Int16: return qint64(32767);
    case ValueKind::Byte: return qint64(255);
    // This is 2^53 + 1, which a double cannot hold: a detour through double would give
    // 9007199254740992.
    case ValueKind::Int64: return qint64(9007199254740993LL);
    case ValueKind::Double: return 0.1;
    case ValueKind::Boolean: return true;
    case ValueKind::Decimal: return std::make_unique<XsDecimal>(XsDecimal::parse(u"-12345678901234567890.0001"));
    case ValueKind::DateTime: return std::make_unique<XsDateTime>(XsDateTime::parse(u"2026-02-28T23:59:58.125-03:00"));
    case ValueKind::Enumeration: {
        const auto& info = dynamic_cast<const EnumInfo&>(type);
        return qint64(info.values.size() - 1);
    }
    case ValueKind::Object: {
        if (depth <= 0) return std::monostate{};
        return std::unique_ptr<Remotable>(populated(dynamic_cast<const ClassInfo&>(type), depth - 1));
    }
    case ValueKind::List: {
        const auto& info = dynamic_cast<const ListInfo&>(type);
        // At depth 0 the list is present but empty. At depth 1 its items are sampled at depth 0,
        // so object items come out as monostate.
        auto list = List::make(*info.item);
        if (depth > 0) {
            list->append(sampleValue(*info.item, depth - 1));
            list->append(sampleValue(*info.item, depth - 1));
        }
        return list;
    }
    case ValueKind::Xml:
        return std::make_unique<XmlDocument>(XmlDocument::parse(
            QStringLiteral("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
                           "<xs:element name=\"Table\" type=\"xs:string\"/><!-- nota --></xs:schema>")));
    case ValueKind::Variant: return QStringLiteral("variante");
    // The explicit length keeps the leading zero byte, at which a length-less constructor would
    // stop.
    case ValueKind::Binary: return QByteArray("\x00\xff<%PDF-1.4>\r\n", 14);
    }
    return std::monostate{};
}

std::unique_ptr<Remotable> populated(const ClassInfo& cls, int depth) {
    auto object = create(cls);
    for (const FieldInfo* field : cls.fields()) {
        // A monostate sample is still stored when the field is object-like and nillable; otherwise
        // the field keeps what create gave it.
        Value value = sampleValue(*field->type, depth);
        // A field that ran out of depth stays unset; the rest take their sample.
        if (std::holds_alternative<std::monostate>(value) && (!isObjectLike(field->kind()) || !field->is(kNillable))) {
            continue;
        }
        (void)object->store(*field, std::move(value));
    }
    return object;
}

// A parse error also ends the loop, so malformed XML yields the names read so far.
std::vector<QString> elementNames(const QString& xml) {
    std::vector<QString> names;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            names.push_back(u'{' + reader.namespaceUri().toString() + u'}' + reader.name().toString());
        }
    }
    return names;
}

bool hasElement(const QString& xml, const QString& name) { return !namespaceOf(xml, name).isNull(); }

QString namespaceOf(const QString& xml, const QString& name) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name) {
            // An element without a namespace must give a non-null string, because hasElement takes
            // null to mean not found.
            return reader.namespaceUri().isNull() ? QStringLiteral("") : reader.namespaceUri().toString();
        }
    }
    return {};
}

void registerLibraryContracts() {
    // The static's initialiser runs once per process, so several test suites can call this.
    static const bool done = [] {
        for (const plugin::LibraryModule& module : plugin::libraryModules()) {
            if (module.initialize) module.initialize();
        }
        return true;
    }();
    (void)done;
}

}  // namespace vorka::soap::test
