// The SOAP/XML reader over any text. The first byte chooses the entry point, the rest is the
// text read. A document or message that reads must write out again and read back to the same
// text; refusals are SoapErrors and nothing else.
#include "platform/soap/ContractModule.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XmlSerializer.h"
#include "platform/soap/XsValues.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace vorka::soap;

// Every kind of value, every flag, a type that holds itself, a header, both message styles.
constexpr std::string_view kContract = R"(
interface IFuzz {00000000-0000-0000-0000-00000000F022}
  namespace urn:fuzz/svc
  encoding utf-8
  action urn:fuzz/svc/%operationName%
  doclit
  header Cabecalho Cabecalho urn:fuzz/h inout
  op Enviar(pedido Pedido, var marca string, out codigo int) -> Pedido
  result name=EnviarResult opt nil
  param pedido ns=urn:fuzz/a nil
  op Listar(no No) -> ArrayOfItem
  result name=Itens unb
interface IRpc {00000000-0000-0000-0000-00000000F023}
  namespace urn:fuzz/rpc
  action urn:fuzz/rpc#%operationName%
  op Consultar(chave string, dados anyType, numeros int[]) -> Pessoa

namespace urn:fuzz/h
class Cabecalho
  Token string
namespace urn:fuzz/a
enum Situacao Aberto Fechado
class Item
  Codigo string
  Quantidade decimal
  Peso double opt
class Pessoa
  Nome string
  Nascimento dateTime nil
class Pedido
  Numero int
  Curto short opt
  Miudo unsignedByte opt
  Grande long opt
  Ativo boolean opt
  Observacao string opt
  Cliente Pessoa opt
  Itens ArrayOfItem opt item=Linha
  Valor decimal nil
  Situacao Situacao
  Extras Item[] opt unb
  Anexo xml opt
  Esquema xml opt ref
  Quando dateTime opt
  Livre anyType opt
  Solto string opt unq
class No
  Filho No opt
  Irmaos ArrayOfNo opt
  Dados xml opt
list ArrayOfItem Item
list ArrayOfNo No
)";

// Built once and kept for the whole run. The interface pointers point into registries, so they
// hold as long as this object does.
struct Contract {
    Registries registries;
    const ContractModule* module = nullptr;
    const InterfaceRegistration* fuzz = nullptr;
    const InterfaceRegistration* rpc = nullptr;

    Contract() {
        module = &registerContract(registries, "Fuzz", kContract, {});
        fuzz = registries.interfaces.find("IFuzz");
        rpc = registries.interfaces.find("IRpc");
        // The entry point dereferences both pointers unchecked, so a contract text that does not
        // yield both interfaces must stop the run here, before an input is blamed for it.
        if (!fuzz || !rpc) std::abort();
    }
};

// Ends the process by abort, not by an exception, so the SoapError handlers around its callers
// cannot swallow a finding; the fuzzer then keeps the input that led here. Both texts go to stderr
// first.
[[noreturn]] void fault(const char* what, const QString& first, const QString& second = {}) {
    std::fprintf(stderr, "%s\n--- first\n%s\n--- second\n%s\n", what, first.toStdString().c_str(),
                 second.toStdString().c_str());
    std::abort();
}

// Compares the first writing with the second, not with the input: the input may differ in spacing
// or prefixes and still be right, while the writer's own form must be a fixed point.
void document(const Contract& contract, const QString& text) {
    std::unique_ptr<Remotable> object;
    try {
        object = fromXml(text, contract.registries.types);
    } catch (const SoapError&) {
        return;
    }
    // Outside both try blocks on purpose of the check: an object that was read has to be writable,
    // so a SoapError here goes uncaught and ends the run as a failure.
    const QString written = toXml(*object);
    try {
        const QString again = toXml(*fromXml(written, contract.registries.types));
        if (again != written) fault("document written twice differs", written, again);
    } catch (const SoapError& error) {
        // The same exception that was a normal refusal for the input is a failure here, because
        // the text refused is one the writer produced.
        fault(error.what(), written);
    }
}

// Takes one operation in one direction through read, write, read and write. A refusal counts as
// normal in the first read and the first write; after that it is a failure. The operation must be
// one the service declares, or each input would be refused at the first step and test nothing.
void message(const InterfaceRegistration& service, std::string_view operation, bool request, const QString& text) {
    OperationMessage read;
    try {
        read = request ? readRequest(service, operation, text) : readResponse(service, operation, text);
    } catch (const SoapError&) {
        return;
    }
    // Borrowed pointers: read keeps ownership of the headers, so it must stay alive and unchanged
    // until the last write is done.
    std::vector<const Remotable*> headers;
    for (const auto& header : read.headers) headers.push_back(header.get());
    // Used for both writings, so the two texts can differ through the message passed in and not
    // through the way it was written. A request has no result to pass on; a response carries the
    // result beside its parameters.
    const auto write = [&](const OperationMessage& from) {
        return request ? writeRequest(service, operation, from.params, headers)
                       : writeResponse(service, operation, from.result, from.params, headers);
    };
    QString written;
    try {
        written = write(read);
    } catch (const SoapError&) {
        return;  // a message may leave out what a writer requires (a nil where none is allowed)
    }
    // From here the text is the writer's own, so reading it back and writing it again must both
    // succeed.
    try {
        const OperationMessage back = request ? readRequest(service, operation, written)
                                              : readResponse(service, operation, written);
        const QString again = write(back);
        if (again != written) fault("message written twice differs", written, again);
    } catch (const SoapError& error) {
        fault(error.what(), written);
    }
}

// What a fragment says, read back: each element and attribute by namespace and local name, text
// (adjacent pieces joined), comments and instructions; from the first element to its end.
QStringList events(const QString& xml) {
    QStringList out;
    QXmlStreamReader reader(xml);
    // Number of elements open. It is 0 until the first start tag, which lets the loop skip the
    // declaration, comments and whatever else precedes the first element.
    int depth = 0;
    QString text;
    // Text is gathered across tokens and put out when something else comes, so a reader that
    // delivers one run in several pieces gives the same list as one that delivers it whole. An
    // element holding x, a comment c and then y gives its start entry, #x, !c, #y and its end
    // entry.
    const auto flush = [&] {
        if (!text.isEmpty()) out << u'#' + text;
        text.clear();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) ++depth;
        if (depth == 0) continue;
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            flush();
            out << QStringLiteral("<{") + reader.namespaceUri().toString() + u'}' + reader.name().toString();
            // Entries carry the namespace URI and not the prefix, and the reader does not count
            // namespace declarations as attributes, so a renamed prefix makes no difference. A
            // changed order of attributes does.
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                out << QStringLiteral("@{") + attribute.namespaceUri().toString() + u'}' + attribute.name().toString() +
                           u'=' + attribute.value().toString();
            }
            break;
        case QXmlStreamReader::EndElement:
            flush();
            out << QStringLiteral(">");
            // The first element is closed: what follows it is not part of the comparison.
            if (--depth == 0) return out;
            break;
        case QXmlStreamReader::Characters: text += reader.text(); break;
        // An unresolved reference joins the running text as it was written, so that losing it in a
        // copy shows up as a difference.
        case QXmlStreamReader::EntityReference: text += u'&' + reader.name().toString() + u';'; break;
        case QXmlStreamReader::Comment:
            flush();
            out << u'!' + reader.text().toString();
            break;
        case QXmlStreamReader::ProcessingInstruction:
            flush();
            out << u'?' + reader.processingInstructionTarget().toString() + u' ' +
                       reader.processingInstructionData().toString();
            break;
        default: break;
        }
    }
    // Reached when the text has no element or breaks off inside one; the list then holds the
    // entries completed so far.
    return out;
}

// Tries the same text as three kinds of value. Each has its own try block, so that a refusal by
// one does not keep the next from running.
void values(const QString& text) {
    try {
        const XsDateTime value = XsDateTime::parse(text);
        if (XsDateTime::parse(value.toString()) != value) fault("dateTime", text, value.toString());
        // A value that parses must also name a moment QDateTime can hold.
        if (!value.toDateTime().isValid()) fault("dateTime without QDateTime", text);
    } catch (const SoapError&) {
    }
    try {
        const XsDecimal value = XsDecimal::parse(text);
        if (XsDecimal::parse(value.toString()) != value) fault("decimal", text, value.toString());
    } catch (const SoapError&) {
    }
    try {
        const XmlDocument value = XmlDocument::parse(text);
        if (XmlDocument::parse(value.toString()) != value) fault("fragment", text, value.toString());
        // The equality above compares two results of the same parser, which would agree even if
        // both had dropped the same thing. This compares with the original text through a separate
        // reader, so a loss in the first parse is seen.
        if (events(text) != events(value.toString())) fault("fragment copied differently", text, value.toString());
    } catch (const SoapError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built at the first call and shared by the later ones, which spares each input the parsing of
    // the contract.
    static const Contract contract;
    if (size == 0) return 0;
    // Bytes that are not UTF-8 become U+FFFD and go on to the readers. A single byte of input
    // gives an empty text, which is a case of its own for each entry point.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    // The remainder keeps all byte values in use: 10 gives 2, a response of Enviar, and 7 or 15
    // gives 7, the plain values.
    switch (data[0] % 8) {
    case 0: document(contract, text); break;
    case 1: message(*contract.fuzz, "Enviar", true, text); break;
    case 2: message(*contract.fuzz, "Enviar", false, text); break;
    case 3: message(*contract.fuzz, "Listar", true, text); break;
    case 4: message(*contract.fuzz, "Listar", false, text); break;
    case 5: message(*contract.rpc, "Consultar", true, text); break;
    case 6: message(*contract.rpc, "Consultar", false, text); break;
    default: values(text); break;
    }
    return 0;
}
