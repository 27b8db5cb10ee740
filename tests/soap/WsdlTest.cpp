// The WSDL documents built from the registries, checked by xmllint: each one's schemas compile,
// and what the writer puts on the wire for every operation validates against them.
#include "SoapTestSupport.h"

#include "platform/soap/SoapError.h"
#include "platform/soap/Wsdl.h"
#include "platform/soap/XmlSerializer.h"
#include "services/registry/Namespaces.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace vorka::soap {
namespace {

namespace svc = vorka::services;

// Passes the length along because a string_view need not end in a zero byte.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// ASSERT_TRUE needs a function returning void. A failed open marks the test as failed and leaves
// only this function; the caller carries on.
void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text.toUtf8());
}

// The schemas of a WSDL document as files that import each other, under a SOAP 1.1 envelope
// schema whose Body and Header take only elements those schemas declare. Returns the envelope
// schema's path.
QString schemaFiles(const QString& wsdl, const QDir& dir) {
    std::vector<std::pair<QString, QString>> schemas;  // namespace, text
    static const QRegularExpression target(QStringLiteral("targetNamespace=\"([^\"]*)\""));
    qsizetype pos = 0;
    // Cuts the schemas out by plain text search, so it depends on the literal xs prefix and on
    // schemas not being nested. The 12 is the length of the closing tag, which puts end just past
    // it and lets the next search start there.
    while ((pos = wsdl.indexOf(QStringLiteral("<xs:schema "), pos)) >= 0) {
        const qsizetype end = wsdl.indexOf(QStringLiteral("</xs:schema>"), pos) + 12;
        const QString text = wsdl.mid(pos, end - pos);
        schemas.emplace_back(target.match(text).captured(1), text);
        pos = end;
    }
    // Names a file by the schema's position in the vector, so the second schema becomes
    // schema1.xsd. Both the import rewriting and the writing below use it, which keeps locations
    // and file names in step.
    auto fileOf = [&](const QString& ns) {
        for (std::size_t i = 0; i < schemas.size(); ++i) {
            if (schemas[i].first == ns) return QStringLiteral("schema%1.xsd").arg(i);
        }
        return QString();
    };
    QString imports;
    for (std::size_t i = 0; i < schemas.size(); ++i) {
        QString text = schemas[i].second;
        // Gives each import a location xmllint can open: an import of the first schema's namespace
        // gains schemaLocation="schema0.xsd". Only the exact form without a location matches, so a
        // rewritten import is not touched again, and an import of a namespace outside this
        // document stays as it was.
        for (const auto& [ns, other] : schemas) {
            text.replace(QStringLiteral("<xs:import namespace=\"") + ns + QStringLiteral("\"/>"),
                         QStringLiteral("<xs:import namespace=\"") + ns + QStringLiteral("\" schemaLocation=\"") +
                             fileOf(ns) + QStringLiteral("\"/>"));
        }
        writeFile(dir.filePath(fileOf(schemas[i].first)), text);
        imports += QStringLiteral("<xs:import namespace=\"") + schemas[i].first +
                   QStringLiteral("\" schemaLocation=\"") + fileOf(schemas[i].first) + QStringLiteral("\"/>");
    }
    // Strict processing makes the validator find a declaration for each Body and Header child in
    // the imported schemas; with lax, an undeclared element would pass unnoticed. The ##other
    // wildcard shuts out elements of the envelope's own namespace.
    const QString envelope =
        QStringLiteral(
            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "elementFormDefault=\"qualified\">") +
        imports +
        QStringLiteral(
            "<xs:element name=\"Envelope\"><xs:complexType><xs:sequence>"
            "<xs:element name=\"Header\" minOccurs=\"0\"><xs:complexType><xs:sequence><xs:any namespace=\"##other\" "
            "processContents=\"strict\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
            "<xs:element name=\"Body\"><xs:complexType><xs:sequence><xs:any namespace=\"##other\" processContents=\"strict\" "
            "minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence></xs:complexType></xs:element>"
            "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    writeFile(dir.filePath(QStringLiteral("envelope.xsd")), envelope);
    return dir.filePath(QStringLiteral("envelope.xsd"));
}

struct Lint {
    int exitCode = -1;
    QString output;
};

// Validates all the files in one run, so a single invalid message makes the exit code non-zero.
// The channels are merged because xmllint reports validation errors on standard error, while
// readAll here reads standard output. The wait has no time limit, and a crash is mapped to -1
// since the exit code means nothing then.
Lint xmllint(const QString& schema, const QStringList& files) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xmllint"),
                  QStringList{QStringLiteral("--noout"), QStringLiteral("--schema"), schema} + files);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Gives each test its own temporary directory, removed with the fixture, over contracts registered
// once for the suite. It derives straight from the gtest base, so the live-instance check of
// RegisteredContractsTest does not apply here.
class WsdlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::registerLibraryContracts(); }
    // A fatal failure in SetUp keeps the test body from running without a directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Throws on an unknown name, so that a misspelt interface fails the test with its name in the
    // message.
    static const InterfaceRegistration& service(std::string_view name) {
        const InterfaceRegistration* found = registries().interfaces.find(name);
        if (!found) throw SoapError("interface not registered: " + std::string(name));
        return *found;
    }
    // Request and response of every operation with every value filled in, as files.
    QStringList writeMessages(const InterfaceRegistration& entry, const QDir& into) {
        QStringList files;
        // Owns the header objects while headers holds plain pointers to them. Growing this vector
        // moves the unique_ptrs but not the objects, so the pointers stay valid, and the same
        // headers serve every operation.
        std::vector<std::unique_ptr<Remotable>> headerObjects;
        std::vector<const Remotable*> headers;
        for (const HeaderRegistration& header : entry.headers) {
            headerObjects.push_back(test::populated(*header.type));
            headers.push_back(headerObjects.back().get());
        }
        for (const OperationInfo& operation : entry.type->operations()) {
            std::vector<Value> params;
            for (const ParamInfo& param : operation.params) params.push_back(test::sampleValue(*param.type));
            // An operation without a result type passes a default Value to the response writer.
            const Value result = operation.result ? test::sampleValue(*operation.result) : Value();
            const QString base = into.filePath(qs(operation.name));
            writeFile(base + QStringLiteral("-request.xml"), writeRequest(entry, operation.name, params, headers));
            writeFile(base + QStringLiteral("-response.xml"),
                      writeResponse(entry, operation.name, result, params, headers));
            // Two files per operation, named after it, so operation names must differ within one
            // directory.
            files << base + QStringLiteral("-request.xml") << base + QStringLiteral("-response.xml");
        }
        return files;
    }

    QTemporaryDir dir;
};

TEST_F(WsdlTest, EveryInterfaceDescribesItselfAndItsMessagesValidate) {
    // Pins the number of interfaces, since the loop below would pass silently over one that failed
    // to register. Adding or removing an interface means changing this number.
    ASSERT_EQ(registries().interfaces.interfaces().size(), 15u);
    for (const InterfaceRegistration& entry : registries().interfaces.interfaces()) {
        const QString name = qs(entry.type->name());
        SCOPED_TRACE(name.toStdString());
        const QString wsdl = wsdlDocument(entry, QStringLiteral("http://localhost/") + name);

        QXmlStreamReader reader(wsdl);
        int operations = 0;
        int bindings = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement()) continue;
            // The namespace check matters because the SOAP binding has an operation element of its
            // own with the same local name. Counting only the WSDL ones gives two per operation,
            // so an interface with 3 operations must yield 6.
            if (reader.name() == QStringLiteral("operation") && reader.namespaceUri() == qs(kWsdlNamespace))
                ++operations;
            // Counts the SOAP extension element that carries the style, not the WSDL binding
            // around it.
            if (reader.name() == QStringLiteral("binding") && reader.namespaceUri() == qs(kWsdlSoapNamespace)) {
                ++bindings;
                EXPECT_EQ(reader.attributes().value(QStringLiteral("style")),
                          entry.documentLiteral ? QStringLiteral("document") : QStringLiteral("rpc"));
            }
        }
        // The loop also ends on a parse error, so this comes before the counts, which would be
        // partial in that case.
        ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_EQ(operations, 2 * static_cast<int>(entry.type->operations().size()));  // port type and binding
        EXPECT_EQ(bindings, 1);

        // A directory per interface keeps schema0.xsd, envelope.xsd and equally named operations
        // from overwriting those of another interface.
        const QDir here(dir.filePath(name));
        ASSERT_TRUE(QDir().mkpath(here.path()));
        const QString schema = schemaFiles(wsdl, here);
        const Lint lint = xmllint(schema, writeMessages(entry, here));
        EXPECT_EQ(lint.exitCode, 0) << lint.output.left(4000).toStdString();
    }
}

// Each case validates an untouched request first and then the same request with one piece of text
// changed, so a refusal can be put down to that change.
TEST_F(WsdlTest, TheSchemaRefusesWhatTheRegistrationsForbid) {
    // A trip-monitoring decimal that is always written and never nil, a freight enumeration value
    // misspelt, and a freight element moved out of its namespace.
    struct Case {
        const char* interfaceName;
        const char* operation;
        QString from;
        QString to;
    };
    // The search texts must match the writer's output to the letter, including the n1 and n2
    // prefixes it assigns and the zero of an unset Latitude.
    const std::vector<Case> cases = {
        {"SiviraFullWebServiceSoap", "ImportarCliente", QStringLiteral("Latitude>0</"),
         QStringLiteral("Latitude xsi:nil=\"true\"></")},
        {"ICTe", "BuscarCTes", QStringLiteral(">Todos</"), QStringLiteral(">Tudo</")},
        {"ICargas", "ConfirmarFrete", QStringLiteral("<n2:protocolo "), QStringLiteral("<n1:protocolo ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interfaceName) + "." + c.operation);
        const InterfaceRegistration& entry = service(c.interfaceName);
        const QDir here(dir.filePath(QString::fromLatin1(c.operation)));
        ASSERT_TRUE(QDir().mkpath(here.path()));
        const QString schema = schemaFiles(wsdlDocument(entry, QStringLiteral("http://localhost/")), here);
        const OperationInfo& operation = *entry.type->operation(c.operation);
        std::vector<Value> params;
        // Object parameters come fresh from create rather than from populated, which leaves their
        // fields at their initial values; the first case needs Latitude to be written as 0. Other
        // parameters are sampled at depth 0, so lists are empty.
        for (const ParamInfo& param : operation.params) {
            params.push_back(param.type->kind() == ValueKind::Object
                                 ? Value(create(dynamic_cast<const ClassInfo&>(*param.type)))
                                 : test::sampleValue(*param.type, 0));
        }
        const QString good = writeRequest(entry, c.operation, params);
        writeFile(here.filePath(QStringLiteral("good.xml")), good);
        EXPECT_EQ(xmllint(schema, {here.filePath(QStringLiteral("good.xml"))}).exitCode, 0) << good.toStdString();
        QString bad = good;
        // Replaces every occurrence, not just the first.
        bad.replace(c.from, c.to);
        // Stops the case if the search text was not found, since the request would then be
        // unchanged and the last check would say nothing about the schema.
        ASSERT_NE(bad, good) << good.toStdString();
        writeFile(here.filePath(QStringLiteral("bad.xml")), bad);
        EXPECT_NE(xmllint(schema, {here.filePath(QStringLiteral("bad.xml"))}).exitCode, 0) << bad.toStdString();
    }
}

}  // namespace
}  // namespace vorka::soap
