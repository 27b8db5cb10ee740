// The freight platform's four services as the library registers them: what each module copies
// of the shared catalogue, the naming rules of their operations, and messages through them.
#include "SoapTestSupport.h"

#include "platform/soap/ContractModule.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XmlSerializer.h"
#include "services/freight/FreightContracts.h"
#include "services/registry/Namespaces.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vorka::soap {
namespace {

namespace svc = vorka::services;
using services::DeclaringModule;

// Paths starting with "SGT." or "Dominio." are taken as complete; any other gets
// "Dominio.ObjetosDeValor." put in front. So "WebService.Carga" ends in
// "2004/07/Dominio.ObjetosDeValor.WebService.Carga", while "SGT.WebService" ends in
// "2004/07/SGT.WebService". The tables below mix both spellings freely.
std::string dataContract(std::string_view path) {
    return std::string(svc::kDataContractBase) + "2004/07/" +
           std::string(path.starts_with("SGT.") || path.starts_with("Dominio.") ? "" : "Dominio.ObjetosDeValor.") +
           std::string(path);
}

// A string_view need not end in a zero byte, so the length is passed along; it counts UTF-8 bytes,
// not characters.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

const std::vector<const DeclaringModule*>& freightModules() {
    static const std::vector<const DeclaringModule*> modules = {&svc::WSCargas::module(), &svc::WSNFe::module(),
                                                                &svc::WSCTe::module(), &svc::WSMDFe::module()};
    return modules;
}

// Fixture for the cases below. XML names repeat within a module, so holder() needs the namespace
// path as well to pick one class.
class FreightContractsTest : public test::RegisteredContractsTest {
protected:
    // The module's holder registered under that XML name in that data-contract path.
    static const ClassInfo& holder(const DeclaringModule& module, std::string_view path, std::string_view xml) {
        const std::string ns = dataContract(path);
        for (const ClassInfo& info : module.contract()->classes()) {
            // An element class can share both XML name and namespace with its holder, so without
            // the last condition the result would depend on the order of classes().
            if (info.xmlName() == xml && info.xmlNamespace() == ns && !info.isElementClass()) return info;
        }
        // The function returns a reference and has no null to give back, so a wrong path or name
        // ends the calling test here, with the full namespace in the message.
        throw SoapError("no holder " + std::string(xml) + " in " + ns);
    }
};

// Pins the size of each module's contract and then checks its inner consistency: unique native
// names, paired classes, and field types that stay inside the module. A change to a module's
// operations or to the types they reach has to be matched in the table.
TEST_F(FreightContractsTest, EachModuleCopiesWhatItsOperationsReach) {
    struct Expected {
        const DeclaringModule* module;
        const char* interfaceName;
        std::size_t operations;
        // Counts both classes of a pair: 468 for ICargas means 234 holders and 234 element
        // classes.
        std::size_t messageTypes;
        std::size_t enumerations;
        std::size_t lists;
    };
    const std::vector<Expected> expected = {
        {&svc::WSCargas::module(), "ICargas", 101, 468, 91, 89},
        {&svc::WSNFe::module(), "INFe", 34, 174, 50, 29},
        {&svc::WSCTe::module(), "ICTe", 42, 238, 62, 48},
        {&svc::WSMDFe::module(), "IMDFe", 11, 94, 32, 16},
    };
    for (const Expected& want : expected) {
        const ContractModule& contract = *want.module->contract();
        SCOPED_TRACE(std::string(contract.name()));
        // An assertion that stops the test, because the lines after it index interfaces()[0].
        ASSERT_EQ(contract.interfaces().size(), 1u);
        EXPECT_EQ(contract.interfaces()[0].name(), want.interfaceName);
        EXPECT_EQ(contract.interfaces()[0].operations().size(), want.operations);
        EXPECT_EQ(contract.classes().size(), want.messageTypes);
        EXPECT_EQ(contract.enums().size(), want.enumerations);
        EXPECT_EQ(contract.lists().size(), want.lists);

        // Holders and element classes pair up one to one; native names are unique in the module
        // and an XML name never carries the suffix of a native one.
        std::set<std::string_view> natives;
        std::size_t elements = 0;
        for (const ClassInfo& info : contract.classes()) {
            // insert().second is false when the name is already in the set. The set keeps views,
            // not copies, so the names must outlive it; it is rebuilt for each module, since the
            // same native name may occur in two modules.
            EXPECT_TRUE(natives.insert(info.nativeName()).second) << info.nativeName();
            if (!info.isElementClass()) continue;
            ++elements;
            // A native name is the XML name plus an optional suffix, so a prefix test covers both
            // cases: "RetornoOfCTe_S2VakUsz" and "RetornoOfCTe_S2VakUsz2" both begin with the XML
            // name "RetornoOfCTe_S2VakUsz".
            EXPECT_TRUE(info.nativeName().starts_with(info.xmlName())) << info.nativeName();
            // The parent of an element class is its holder. It is dereferenced unchecked, so an
            // element class without a parent would crash here rather than report a failure.
            EXPECT_TRUE(info.parent()->nativeName().starts_with(info.xmlName())) << info.parent()->nativeName();
        }
        // With one holder per element class the elements are exactly half of the classes, for
        // example 47 of the 94 in IMDFe.
        EXPECT_EQ(elements * 2, want.messageTypes);
        // Every field of a holder whose type is a registered type names this module's own copy.
        for (const ClassInfo& info : contract.classes()) {
            for (const FieldInfo& field : info.ownFields()) {
                // Built-in types are not looked up in the module; the ownership check concerns the
                // registered ones.
                if (field.type->category() == TypeCategory::Builtin) continue;
                // Compares addresses, not names. A field pointing at another module's copy would
                // have a matching native name but a different TypeInfo object, and this catches
                // it.
                EXPECT_EQ(contract.type(field.type->nativeName()), field.type)
                    << info.nativeName() << "." << field.name;
            }
        }
    }
    // Envelopes: holder "<XmlName>2", element class "<XmlName>".
    const ClassInfo& envelope = holder(svc::WSCTe::module(), "SGT.WebService", "RetornoOfCTe_S2VakUsz");
    EXPECT_EQ(envelope.nativeName(), "RetornoOfCTe_S2VakUsz2");
}

// Works on the whole type registry rather than on one module, sorting each class into one of three
// groups: element classes, the two named exceptions and the remaining holders.
TEST_F(FreightContractsTest, TheLibraryRegistersItsFifteenInterfacesAndThousandAndSeventeenMessageTypes) {
    std::size_t classes = 0;
    std::size_t elements = 0;
    std::size_t others = 0;
    for (const TypeRegistration& entry : registries().types.types()) {
        // Enumerations, lists and other non-class entries share this registry; skipping them also
        // makes the static_cast below valid.
        if (!entry.isClass) continue;
        ++classes;
        const auto& info = static_cast<const ClassInfo&>(*entry.type);
        EXPECT_FALSE(entry.scalar);
        EXPECT_EQ(entry.options, 0);
        // Element classes are taken out first, so the two names in the next branch are compared
        // just with classes that are not element classes.
        if (info.isElementClass()) ++elements;
        // The empty base of the copy service's parameters and the one class deriving from it.
        else if (entry.nativeName == "VO" || entry.nativeName == "ParametrosCopia") ++others;
    }
    EXPECT_EQ(classes, 1017u);
    EXPECT_EQ(elements, 492u);
    EXPECT_EQ(others, 2u);
    // The remainder, 1017 - 492 - 2 = 523. It follows from the three checks above and can fail
    // only together with one of them, so the four numbers have to be changed as a set.
    EXPECT_EQ(classes - elements - others, 523u);
    EXPECT_EQ(registries().interfaces.interfaces().size(), 15u);
    // Every external property name is the item name of a list-valued field.
    const auto& names = registries().types.externalPropNames();
    EXPECT_EQ(names.size(), 230u);
    for (const ExternalPropertyRegistration& name : names) {
        // The cast is unchecked and relies on external property names being registered on classes.
        // The field is then found by name, and the assertion below stops the test before a missing
        // one is dereferenced.
        const FieldInfo* field = static_cast<const ClassInfo*>(name.type)->field(name.field);
        ASSERT_NE(field, nullptr) << name.field;
        EXPECT_EQ(field->kind(), ValueKind::List) << name.field;
        EXPECT_FALSE(name.parsed.arrayItemName.empty());
        // For these fields the parsed option text yields an item name and nothing else, as in
        // [ArrayItemName="string"], which the last test of the file reads back.
        EXPECT_TRUE(name.parsed.returnName.empty() && name.parsed.xmlNamespace.empty());
    }
}

// Merges the four modules' copies back into one catalogue and compares it, path by path, with the
// table. Modules overlap, so the per-module counts of the first test do not add up to these.
TEST_F(FreightContractsTest, TheFourModulesTogetherRegisterTheWholeCatalogue) {
    // Per namespace path: data contracts (envelopes and pages included), enumerations, lists,
    // counted once however many modules copy them.
    struct Count {
        int types = 0;
        int enums = 0;
        int lists = 0;
        bool operator==(const Count&) const = default;
    };
    // Keys are complete paths as they stand after "2004/07/"; the shorthand that dataContract()
    // completes is not understood here.
    const std::map<std::string, Count> expected = {
        {"SGT.WebService", {68, 0, 0}},
        {"Dominio.Enumeradores", {0, 24, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", {0, 80, 1}},
        {"Dominio.ObjetosDeValor.Enumerador", {0, 1, 0}},
        {"Dominio.ObjetosDeValor", {5, 0, 1}},
        {"Dominio.ObjetosDeValor.CTe", {1, 0, 1}},
        {"Dominio.ObjetosDeValor.Embarcador.CTe", {34, 0, 19}},
        {"Dominio.ObjetosDeValor.Embarcador.Carga", {33, 0, 17}},
        {"Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga", {1, 0, 1}},
        {"Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", {2, 0, 1}},
        {"Dominio.ObjetosDeValor.Embarcador.Documentos", {2, 0, 2}},
        {"Dominio.ObjetosDeValor.Embarcador.Escrituracao", {1, 0, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.Filial", {1, 0, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.Financeiro", {3, 0, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.Frete", {4, 0, 1}},
        {"Dominio.ObjetosDeValor.Embarcador.Frota", {8, 0, 2}},
        {"Dominio.ObjetosDeValor.Embarcador.ICMS", {1, 0, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.ISS", {1, 0, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.Localidade", {4, 0, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.Logistica", {2, 0, 1}},
        {"Dominio.ObjetosDeValor.Embarcador.NFe", {9, 0, 7}},
        {"Dominio.ObjetosDeValor.Embarcador.Pedido", {12, 0, 5}},
        {"Dominio.ObjetosDeValor.Embarcador.Pessoas", {6, 0, 1}},
        {"Dominio.ObjetosDeValor.Embarcador.Produtos", {1, 0, 0}},
        {"Dominio.ObjetosDeValor.Embarcador.Usuarios", {1, 0, 0}},
        {"Dominio.ObjetosDeValor.MDFe", {2, 0, 2}},
        {"Dominio.ObjetosDeValor.WebService", {5, 0, 0}},
        {"Dominio.ObjetosDeValor.WebService.CTe", {17, 0, 11}},
        {"Dominio.ObjetosDeValor.WebService.Carga", {40, 0, 12}},
        {"Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", {3, 0, 2}},
        {"Dominio.ObjetosDeValor.WebService.Carga.Resumo", {3, 0, 2}},
        {"Dominio.ObjetosDeValor.WebService.CargaCancelamento", {5, 0, 3}},
        {"Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", {3, 0, 2}},
        {"Dominio.ObjetosDeValor.WebService.GestaoPatio", {1, 0, 1}},
        {"Dominio.ObjetosDeValor.WebService.MDFe", {4, 0, 1}},
        {"Dominio.ObjetosDeValor.WebService.NFe", {1, 0, 1}},
        {"Dominio.ObjetosDeValor.WebService.Ocorrencia", {2, 0, 1}},
        {"Dominio.ObjetosDeValor.WebService.Pedido", {4, 0, 3}},
        {"Dominio.ObjetosDeValor.WebService.Rest", {3, 0, 2}},
        {"Dominio.ObjetosDeValor.WebService.Rest.Unilever", {2, 0, 2}},
    };
    std::map<std::string, Count> actual;
    // Identifies a contract by namespace and XML name instead of native name. Copies in several
    // modules therefore count once, and so do a holder and an element class registered under the
    // same XML name.
    std::set<std::pair<std::string_view, std::string_view>> seen;
    const std::string base = std::string(svc::kDataContractBase) + "2004/07/";
    for (const DeclaringModule* module : freightModules()) {
        for (const auto& registration : registries().types.types()) {
            const TypeInfo& type = *registration.type;
            const ContractModule& contract = *module->contract();
            // The registry lists types of all modules together, so membership is tested by looking
            // up the native name and comparing addresses. A same-named copy from another module
            // fails the comparison.
            if (contract.type(type.nativeName()) != &type) continue;
            // Leaves out types in other namespaces, such as ArrayOfanyType in the arrays
            // namespace; it also guarantees that the substr() below cuts off exactly the base.
            if (!registration.xmlNamespace.starts_with(base)) continue;
            // Has to come after the module check. Marking a type as seen before knowing that it
            // belongs to this module would make the pass for its real module skip it, and it would
            // never be counted.
            if (!seen.insert({registration.xmlNamespace, registration.xmlName}).second) continue;
            Count& count = actual[std::string(registration.xmlNamespace.substr(base.size()))];
            if (type.category() == TypeCategory::Class) ++count.types;
            if (type.category() == TypeCategory::Enumeration) ++count.enums;
            if (type.category() == TypeCategory::List) ++count.lists;
        }
    }
    for (const auto& [path, want] : expected) {
        // operator[] adds a zero entry for a path that was not found. Each row expects at least
        // one non-zero count, so a missing path shows up as a mismatch below.
        const Count got = actual[path];
        EXPECT_EQ(got.types, want.types) << path;
        EXPECT_EQ(got.enums, want.enums) << path;
        EXPECT_EQ(got.lists, want.lists) << path;
    }
    // By now each expected path has an entry, found or not, so a difference in size means the
    // registry holds a path that the table does not list.
    EXPECT_EQ(actual.size(), expected.size());
}

// Checks single registrations from a table first, then the rules that hold for the operations of
// all four interfaces, and finally the type of a streamed upload.
TEST_F(FreightContractsTest, OperationsRegisterResultsAndParametersByTheNamingRules) {
    const std::string tool(svc::kToolNamespace);
    struct Case {
        const char* interfaceName;
        const char* operation;
        const char* param;         // nullptr: the method info of the result
        const char* xmlNamespace;  // data-contract path, "arrays", "stream", or "" for none
        Flags flags;
        // False means that no entry may exist for the parameter; the namespace and flags of such a
        // row are not looked at.
        bool registered;
    };
    // Names are lookup keys and must match the registered spelling letter for letter, odd ones
    // included. Registration goes by operation, not by parameter name: faixaInicial has a nillable
    // entry in AtualizarFaixaTemperatura and none in CriarFaixaTemperatura.
    const std::vector<Case> cases = {
        {"ICargas", "GerarEncaixeRetira", "carregamentoIntegracao", "WebService.Carregamento.EncaixeRetira", kNillable,
         true},
        {"ICargas", "GerarEncaixeRetira", "GerarEncaixeRetiraResult", "SGT.WebService", kNillable, true},
        {"ICargas", "AtualizarPLPeObejtoPostalCorreios", "postagensCorreios", "WebService.Carga", kNillable, true},
        {"ICargas", "InformarSinitroAvariaCarga", "numeroOrgemServico", "", kNillable, true},
        {"ICargas", "InformarSinitroAvariaCarga", "codigoBooking", "", 0, false},
        {"ICargas", "InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", "", 0, false},
        {"ICargas", "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", "", kNillable, true},
        {"ICargas", "AtualizarFaixaTemperatura", "faixaInicial", "", kNillable, true},
        {"ICargas", "CriarFaixaTemperatura", "faixaInicial", "", 0, false},
        {"ICargas", "CriarFaixaTemperatura", "codigoIntegracao", "", kNillable, true},
        {"ICargas", "AverbarCarga", "forma", "Dominio.Enumeradores", 0, true},
        {"ICargas", "AgruparCargas", "ProtocoloCargas", "arrays", kNillable, true},
        {"ICargas", "BuscarDocumentacao", "protocolo", "Dominio.ObjetosDeValor.Embarcador.Documentos", kNillable, true},
        {"ICargas", "ConfirmarFrete", "protocolo", "WebService.Carga", kNillable, true},
        {"INFe", "EnviarStreamImagemCanhoto", "imagem", "stream", 0, true},
        {"INFe", "EnviarImagemCanhoto", "dataEntregaNotaCliente", "", kNillable, true},
        {"INFe", "EnviarImagemCanhoto", "usuario", "", 0, false},
        {"INFe", "InformarNotasFiscaisPorNumeroControle", "notasFiscais", "Dominio.ObjetosDeValor.Embarcador.NFe",
         kNillable, true},
        {"ICTe", "BuscarCTes", "tipoDocumentoRetorno", "Embarcador.Enumeradores", 0, true},
        {"ICTe", "AnularCTe", "valorCTeSustituicao", "", 0, false},
        {"ICTe", "AnularCTe", "observacaoCTeSustituicao", "", kNillable, true},
        {"ICTe", "EnviarArquivoXMLCTe", "arquivo", "stream", 0, true},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "dataEvento", "", 0, false},
        {"IMDFe", "AtualizarSituacaoMDFeAquaviario", "statusMDFe", "Dominio.Enumeradores", 0, true},
        {"IMDFe", "SolicitarEmissaoMDFe", "mdfeManual", "WebService.MDFe", kNillable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interfaceName) + "." + c.operation + "." + c.param);
        const InterfaceRegistration& entry = service(c.interfaceName);
        // Results go through the same lookup as parameters, under their own name, as with
        // GerarEncaixeRetiraResult.
        const ElementRegistration* info = entry.param(c.operation, c.param);
        // Tests presence in both directions, so an unexpected entry fails as well as a missing
        // one. Past this line a null pointer can only be an expected absence.
        ASSERT_EQ(info != nullptr, c.registered);
        if (!info) continue;
        // "arrays" and "stream" stand for namespaces outside the data-contract base. An empty
        // string must stay empty, because dataContract("") would return the base followed by
        // "Dominio.ObjetosDeValor.". "Embarcador.Enumeradores" is completed, whereas
        // "Dominio.Enumeradores" is kept, and the two are different namespaces.
        std::string ns = c.xmlNamespace;
        if (ns == "arrays") ns = svc::kSerializationArraysNamespace;
        else if (ns == "stream") ns = svc::kStreamedMessageNamespace;
        else if (!ns.empty()) ns = dataContract(ns);
        EXPECT_EQ(info->externalInfo.xmlNamespace, ns);
        // Compares the whole flag set, so an extra flag fails too.
        EXPECT_EQ(info->flags, c.flags);
        EXPECT_TRUE(info->externalName.empty());
    }
    // Every operation of the four: the result named after the operation, optional and nillable.
    for (const char* name : {"ICargas", "INFe", "ICTe", "IMDFe"}) {
        const InterfaceRegistration& entry = service(name);
        for (const OperationInfo& operation : entry.type->operations()) {
            const ElementRegistration* method = entry.method(operation.name);
            ASSERT_NE(method, nullptr) << operation.name;
            EXPECT_EQ(entry.returnName(operation.name), std::string(operation.name) + "Result");
            // The method entry carries kOptional in addition, while the GerarEncaixeRetiraResult
            // row above, found through param(), expects kNillable alone. The two lookups are not
            // interchangeable.
            EXPECT_EQ(method->flags, kOptional | kNillable);
            EXPECT_EQ(operation.result->xmlNamespace(), dataContract("SGT.WebService"));
            EXPECT_TRUE(operation.result->xmlName().starts_with("RetornoOf")) << operation.name;
            // Nothing is inserted between the tool namespace and the interface name; a slash is
            // added only before the operation, giving an ending such as
            // "INFe/EnviarXMLNotaFiscal".
            EXPECT_EQ(entry.soapAction(operation.name), qs(tool) + qs(name) + u'/' + qs(operation.name));
        }
    }
    // The uploads take their body as bytes.
    const ParamInfo& imagem = service("INFe").type->operation("EnviarStreamImagemCanhoto")->params[0];
    EXPECT_EQ(imagem.type->kind(), ValueKind::Binary);
    EXPECT_EQ(imagem.type->xmlName(), "StreamBody");
    EXPECT_EQ(imagem.type->xmlNamespace(), svc::kStreamedMessageNamespace);
}

// For each group of classes sharing an XML name, shows that they are separate classes with
// separate fields, and that a message written from one is read back as that same one.
TEST_F(FreightContractsTest, OneXmlNameInSeveralNamespacesIsSeveralContractsEachInItsOwn) {
    struct Case {
        const char* path;
        const char* xml;
        const char* ownField;  // a field the others of that name do not have, unless marked shared
        // Set where no distinguishing field is named: "Nome" of the WebService.Rest Motorista is
        // not checked for absence in the other two.
        bool shared = false;
    };
    // Each inner list is one XML name and the namespaces it occurs in. A new row needs a field
    // that its neighbours lack, or the shared mark.
    const std::vector<std::vector<Case>> groups = {
        {{"WebService.Carga", "NotaFiscal", "PossuiNFSManual"},
         {"Embarcador.NFe", "NotaFiscal", "DocumentoRecebidoViaNOTFIS"},
         {"Embarcador.CTe", "NotaFiscal", "BaseCalculoICMSST"}},
        {{"WebService.Carga", "Carga", "CargaDePreCarga"}, {"WebService.Carga.Resumo", "Carga", "Situacao"}},
        {{"WebService.Carga", "Protocolos", "protocoloIntegracaoCarga"},
         {"Embarcador.Documentos", "Protocolos", "Protocolo"}},
        {{"Dominio.ObjetosDeValor", "Motorista", "Excluir"},
         {"Embarcador.Carga", "Motorista", "NumeroHabilitacao"},
         {"WebService.Rest", "Motorista", "Nome", true}},
    };
    const DeclaringModule& cargas = svc::WSCargas::module();
    for (const auto& group : groups) {
        std::set<std::string_view> natives;
        for (const Case& c : group) {
            SCOPED_TRACE(std::string(c.xml) + " [" + c.path + "]");
            const ClassInfo& info = holder(cargas, c.path, c.xml);
            // The set lives for one group, so this demands different native names among classes
            // with the same XML name.
            EXPECT_TRUE(natives.insert(info.nativeName()).second);
            EXPECT_EQ(info.xmlName(), c.xml);
            for (const Case& other : group) {
                // Compares addresses to leave out the row itself, which of course has its own
                // field.
                if (&other == &c || c.shared) continue;
                EXPECT_EQ(holder(cargas, other.path, other.xml).field(c.ownField), nullptr);
            }
            // One field with a sample value is enough: it gives the message a child element whose
            // namespace can be checked next to that of the root.
            auto object = create(info);
            (void)object->store(*info.field(c.ownField), test::sampleValue(*info.field(c.ownField)->type, 1));
            const QString xml = toXml(*object);
            EXPECT_EQ(test::namespaceOf(xml, qs(c.xml)), qs(dataContract(c.path)));
            EXPECT_EQ(test::namespaceOf(xml, qs(c.ownField)), qs(dataContract(c.path)));
            // Reads with the registry instead of a given class, so the reader has to find the
            // class from the message itself. The XML name alone would be ambiguous here, and the
            // namespace decides.
            auto back = fromXml(xml, registries().types);
            EXPECT_EQ(back->classInfo().xmlNamespace(), dataContract(c.path));
            EXPECT_TRUE(back->isSpecified(c.ownField));
            // Writing the object read back must give the identical text, which covers what the
            // single checks above do not look at.
            EXPECT_EQ(toXml(*back), xml);
        }
    }
    // The native names tell the copies apart by suffix only.
    EXPECT_EQ(holder(cargas, "WebService.Carga", "NotaFiscal").nativeName().substr(0, 10), "NotaFiscal");
}

// Sends a binary body through each listed upload, answers it with an ordinary envelope, and ends
// with a payload that cannot be decoded.
TEST_F(FreightContractsTest, UploadsCarryTheirBytesAsABase64StreamBody) {
    QByteArray bytes;
    // Covers each byte value from 0 to 255, including zero and those above 127, which would not
    // survive being handled as text.
    for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
    const std::vector<std::pair<const char*, const char*>> uploads = {
        {"INFe", "EnviarArquivoXMLNFe"},       {"INFe", "EnviarXMLNotaFiscal"},
        {"INFe", "EnviarStreamImagemCanhoto"}, {"INFe", "EnviarStreamImagemOcorrencia"},
        {"ICTe", "EnviarArquivoXMLCTe"},       {"IMDFe", "EnviarArquivoXMLMDFe"},
    };
    for (const auto& [name, operation] : uploads) {
        SCOPED_TRACE(operation);
        const InterfaceRegistration& entry = service(name);
        const OperationInfo& info = *entry.type->operation(operation);
        // The upload has a single parameter, its body; params[0] is used unchecked from here on.
        ASSERT_EQ(info.params.size(), 1u);
        std::vector<Value> params;
        params.emplace_back(bytes);
        const QString request = writeRequest(entry, operation, params);
        const QString element = qs(info.params[0].name);
        EXPECT_EQ(test::namespaceOf(request, element), qs(svc::kStreamedMessageNamespace));
        // The 256 bytes become 344 base64 characters (86 groups of four, the last one padded).
        // Searching for them as one string also requires the writer not to break them into lines.
        EXPECT_TRUE(request.contains(QString::fromLatin1(bytes.toBase64()))) << request.toStdString();
        EXPECT_EQ(std::get<QByteArray>(readRequest(entry, operation, request).params[0]), bytes);
        // The answer's payload is text.
        auto envelope = create(*dynamic_cast<const ClassInfo*>(info.result));
        envelope->setText("Objeto", QStringLiteral("recebido"));
        envelope->setBoolean("Status", true);
        // The envelope is moved into the Value, so the variable must not be used after this call.
        const QString response = writeResponse(entry, operation,
                                               Value(std::unique_ptr<Remotable>(std::move(envelope))));
        const OperationMessage answer = readResponse(entry, operation, response);
        EXPECT_EQ(std::get<std::unique_ptr<Remotable>>(answer.result)->text("Objeto"), QStringLiteral("recebido"));
    }
    // What is not base64 is refused.
    const InterfaceRegistration& nfe = service("INFe");
    std::vector<Value> abc;
    abc.emplace_back(QByteArray("abc"));
    // Starts from a valid request and swaps the encoded "abc" (YWJj) for text with accents and
    // spaces, leaving the rest of the message intact. The payload is then the sole reason for an
    // error, and if the replacement found nothing, the request would be accepted and the check
    // below would fail.
    QString broken = writeRequest(nfe, "EnviarArquivoXMLNFe", abc);
    broken.replace(QString::fromLatin1(QByteArray("abc").toBase64()), QStringLiteral("não é base64"));
    EXPECT_THROW(readRequest(nfe, "EnviarArquivoXMLNFe", broken), SoapError);
}

// Two subjects: enumeration values with non-ASCII letters through text and bytes, and fields typed
// double or variant, including a list that mixes value types.
TEST_F(FreightContractsTest, EnumerationValuesWithAccentsAndTheMendedTypesGoAndComeBack) {
    const DeclaringModule& cargas = svc::WSCargas::module();
    struct Case {
        const char* path;
        const char* cls;
        const char* field;
        const char* value;
    };
    const std::vector<Case> cases = {
        {"Embarcador.Pessoas", "DadosBancarios", "TipoContaBanco", "Poupança"},
        {"Embarcador.Carga", "Navio", "TipoEmbarcacao", "LançamentoDeLinhas"},
        {"Embarcador.Carga", "Navio", "TipoEmbarcacao", "MultiProposito"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto object = create(holder(cargas, c.path, c.cls));
        object->setEnum(c.field, c.value);
        const QString xml = toXml(*object);
        // The surrounding angle brackets make this match the element's complete text, not a part
        // of it.
        EXPECT_TRUE(xml.contains(u'>' + QString::fromUtf8(c.value) + u'<')) << xml.toStdString();
        // Looks at the encoded bytes as well, since a value can be right as a QString and still be
        // damaged on the way to UTF-8.
        EXPECT_TRUE(encodeMessage(xml, std::string("utf-8")).contains(QByteArray(c.value)));
        EXPECT_EQ(fromXml(xml, registries().types)->enumName(c.field), c.value);
    }
    // The document's "PoupanÃ§a" is no value of the enumeration.
    auto bank = create(holder(cargas, "Embarcador.Pessoas", "DadosBancarios"));
    // The refusal comes when the value is set, before any XML is written.
    EXPECT_THROW(bank->setEnum("TipoContaBanco", "PoupanÃ§a"), SoapError);

    // double is xs:double, variant xs:anyType (a list of them: ArrayOfanyType in the arrays namespace).
    const ClassInfo& cliente = holder(cargas, "Dominio.ObjetosDeValor", "Cliente");
    EXPECT_EQ(cliente.field("Codigo")->type->xmlName(), "double");
    EXPECT_EQ(cliente.field("Latitude")->type->xmlNamespace(), xsd::kNamespace);
    // A cast to a reference throws std::bad_cast if the field is not a list, so the test ends here
    // instead of going on with a null pointer.
    const auto& cidades = dynamic_cast<const ListInfo&>(*cliente.field("Cidades")->type);
    EXPECT_EQ(cidades.xmlName(), "ArrayOfanyType");
    EXPECT_EQ(cidades.xmlNamespace(), svc::kSerializationArraysNamespace);
    EXPECT_EQ(cidades.item->xmlName(), "anyType");
    auto object = create(cliente);
    // These values are compared for equality after the round trip, without tolerance. -23.5505 has
    // no exact binary form, so the writer must put out enough digits to restore the same double.
    object->setDouble("Latitude", -23.5505);
    object->setDouble("Codigo", 12345678901.5);
    // Items of type anyType may differ in kind, so text, an integer and a boolean share one list.
    // Each must carry its own type in the message for the reader to restore it.
    auto list = List::make(*cidades.item);
    list->append(QStringLiteral("São Paulo"));
    list->append(qint64(3550308));
    list->append(true);
    object->setList("Cidades", list);
    const QString xml = toXml(*object);
    // Here the expected class is passed to the reader, unlike the registry lookups above.
    auto back = fromXml(xml, cliente);
    EXPECT_EQ(back->real("Latitude"), -23.5505);
    EXPECT_EQ(back->real("Codigo"), 12345678901.5);
    ASSERT_EQ(back->list("Cidades")->size(), 3u);
    EXPECT_EQ(std::get<QString>(back->list("Cidades")->at(0)), QStringLiteral("São Paulo"));
    // std::get throws when the value holds another alternative, so the number must come back as
    // qint64, not as text or double.
    EXPECT_EQ(std::get<qint64>(back->list("Cidades")->at(1)), 3550308);
    EXPECT_EQ(std::get<bool>(back->list("Cidades")->at(2)), true);
    EXPECT_EQ(test::namespaceOf(xml, QStringLiteral("anyType")), qs(svc::kSerializationArraysNamespace));
}

// Follows one list field through three states: never set (no element), set but empty (element
// present), and set with an item. It then checks how object items are named.
TEST_F(FreightContractsTest, ListFieldsArePresentOnceSetEvenEmptyAndNameTheirItems) {
    const DeclaringModule& cargas = svc::WSCargas::module();
    const ClassInfo& tipo = holder(cargas, "Embarcador.Carga", "TipoCargaEmbarcador");
    auto object = create(tipo);
    EXPECT_FALSE(test::hasElement(toXml(*object), QStringLiteral("CNPJsDoTipoCargaNoEmbarcador")));
    object->setList("CNPJsDoTipoCargaNoEmbarcador", List::make(xsd::builtin(ValueKind::Text)));
    QString xml = toXml(*object);
    EXPECT_TRUE(test::hasElement(xml, QStringLiteral("CNPJsDoTipoCargaNoEmbarcador")));
    // The empty list must be read back as a list, not as an absent one, which is why the pointer
    // is dereferenced directly.
    EXPECT_TRUE(fromXml(xml, tipo)->list("CNPJsDoTipoCargaNoEmbarcador")->empty());

    auto cnpjs = List::make(xsd::builtin(ValueKind::Text));
    cnpjs->append(QStringLiteral("12345678000199"));
    object->setList("CNPJsDoTipoCargaNoEmbarcador", cnpjs);
    xml = toXml(*object);
    // Items of a built-in type are named after that type and lie in the arrays namespace, not in
    // that of the class owning the field.
    EXPECT_EQ(test::namespaceOf(xml, QStringLiteral("string")), qs(svc::kSerializationArraysNamespace));
    EXPECT_EQ(registries().types.externalPropName(tipo, "CNPJsDoTipoCargaNoEmbarcador"), "[ArrayItemName=\"string\"]");

    // Items of a list of data contracts take the item's XML name, in the item's namespace.
    const ClassInfo& carga = holder(cargas, "WebService.Carga", "Carga");
    auto withDrivers = create(carga);
    // This module has several classes with the XML name Motorista, so the path decides which one
    // the list holds and which namespace its items get.
    auto drivers = List::make(holder(cargas, "Embarcador.Carga", "Motorista"));
    // A driver with no fields set is enough, because the checks concern the names and namespaces
    // of the elements, not their content.
    drivers->appendObject(create(holder(cargas, "Embarcador.Carga", "Motorista")));
    withDrivers->setList("Motoristas", drivers);
    xml = toXml(*withDrivers);
    // The list element belongs to the class declaring the field and its items to their own class,
    // so one message switches namespace between Motoristas and Motorista.
    EXPECT_EQ(test::namespaceOf(xml, QStringLiteral("Motoristas")), qs(dataContract("WebService.Carga")));
    EXPECT_EQ(test::namespaceOf(xml, QStringLiteral("Motorista")), qs(dataContract("Embarcador.Carga")));
    // The Booking contract's fields are always written, whether set or not.
    const ClassInfo& booking = holder(cargas, "WebService.Carga", "Booking");
    // A newly created object with nothing set, the opposite of the unset list field at the start
    // of this test, which leaves no element behind.
    const QString empty = toXml(*create(booking));
    for (const char* name : {"ProtocolReferenceIntegration", "ModeOfTransport", "Status", "Container"}) {
        EXPECT_TRUE(test::hasElement(empty, QString::fromLatin1(name))) << name;
    }
}

}  // namespace
}  // namespace vorka::soap
