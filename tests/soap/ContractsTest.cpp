// The contracts the library registers at load, read back from the runtime's registries and
// through the XML they produce.
#include "SoapTestSupport.h"

#include "platform/soap/ContractModule.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XmlSerializer.h"
#include "services/freight/FreightContracts.h"
#include "services/partners/PartnerContracts.h"
#include "services/registry/Namespaces.h"
#include "services/tripmonitoring/WSIntegracaoRavex.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

#include <set>

namespace vorka::soap {
namespace {

namespace svc = vorka::services;
using services::DeclaringModule;
using test::hasElement;
using test::namespaceOf;

// Tests compare addresses of registered descriptions, so lookups must hand out the registry's or
// the contract's own object and not a copy.
class ContractsTest : public test::RegisteredContractsTest {
protected:
    // Searches one module by native name, which tells apart classes that share an XML name:
    // "Retorno" and "Retorno2" are separate here, while the registry's lookup by XML name answers
    // only one of them. An unknown name throws with that name in the message, so a misspelling
    // does not turn into a null dereference.
    static const ClassInfo& cls(const DeclaringModule& module, std::string_view nativeName) {
        const ClassInfo* found = module.contract()->classInfo(nativeName);
        if (!found) throw SoapError("class not declared: " + std::string(nativeName));
        return *found;
    }
};

// Returns a std::string so that callers can append to it, as in the "/Autenticar" action, and pass
// it to registry lookups.
std::string ravexNamespace() { return std::string(svc::kTripMonitoringNamespace); }

TEST_F(ContractsTest, InterfacesAreRegisteredInTheLibraryOrderWithTheirBindings) {
    // One row per interface. An encoding of nullopt means that none was registered, which differs
    // from an empty string, and an empty action means that the sample operation has no SOAP
    // action.
    struct Expected {
        const char* name;
        const char* guid;
        std::size_t operations;
        bool documentLiteral;
        std::optional<std::string> encoding;
        std::string xmlNamespace;
        std::string sampleOperation;
        std::string action;
    };
    const std::string tool(svc::kToolNamespace);
    const std::string ravex = ravexNamespace();
    // The row order is part of the expectation, because rows are matched by position. The actions
    // also show that the pattern varies by interface: ISDMCep joins namespace and operation with
    // '#', ICargas puts its own name and '/' between them, and WsCopiaSoap appends the operation
    // straight to the namespace.
    const std::vector<Expected> expected = {
        {"ISDMCep", "{FBC15975-7967-BAC4-3087-4AD43087F34B}", 9, false, "utf-8", "urn:U_SDM-ISDMCep", "ConsultaCep",
         "urn:U_SDM-ISDMCep#ConsultaCep"},
        {"SiviraFullWebServiceSoap", "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", 27, true, "utf-8", ravex, "Autenticar",
         ravex + "/Autenticar"},
        {"SiviraFullWebServiceHttpGet", "{B967EE7D-5068-8102-A688-E873E4CF59D9}", 11, false, "utf-8", ravex,
         "Autenticar", ""},
        {"SiviraFullWebServiceHttpPost", "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", 11, false, "utf-8", ravex,
         "Autenticar", ""},
        {"LeitorCarnesWS", "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", 1, true, "UTF-8",
         std::string(svc::kTraceabilityNamespace), "xml", ""},
        {"ICargas", "{84AE44A1-D31A-3469-0250-07F89224BC94}", 101, true, "utf-8", tool, "GerarEncaixeRetira",
         tool + "ICargas/GerarEncaixeRetira"},
        {"INFe", "{962A44B6-80C1-3A54-84D7-09A893F36BCC}", 34, true, "utf-8", tool, "EnviarStreamImagemCanhoto",
         tool + "INFe/EnviarStreamImagemCanhoto"},
        {"ICTe", "{34419398-8DEB-8BCA-3692-08ABF2F5E622}", 42, true, "utf-8", tool, "AnularCTe",
         tool + "ICTe/AnularCTe"},
        {"IMDFe", "{5C66A51F-2581-396D-29FE-2EF0CA825275}", 11, true, "utf-8", tool, "BuscarMDFes",
         tool + "IMDFe/BuscarMDFes"},
        {"InvoiceCareServicesSoap", "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", 2, true, "utf-8", tool, "ObterDadosNFe",
         tool + "ObterDadosNFe"},
        {"ISDM", "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", 9, false, "utf-8", "urn:U_SDM-ISDM", "XmlArmazenado",
         "urn:U_SDM-ISDM#XmlArmazenado"},
        {"VisiLog_Rotas_PRO_WSSoap", "{9077118E-58D1-808B-0617-66BCB229FBDB}", 3, true, "utf-8", tool, "getRotasPer",
         tool + "getRotasPer"},
        {"WSTransacional", "{A6A849BF-5D18-B19D-674A-39B261FB9539}", 1, true, std::nullopt,
         std::string(svc::kPaymentNamespace), "execute", ""},
        {"ATMWebSvrPortType", "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", 7, false, "ISO-8859-1", "urn:ATMWebSvr",
         "averbaATM", "urn:ATMWebSvr#averbaATM"},
        {"WsCopiaSoap", "{E69F53A7-E4D3-927F-A353-7E60B55C7EED}", 2, true, "utf-8", tool, "RecuperarCopia",
         tool + "RecuperarCopia"},
    };
    const auto& registered = registries().interfaces.interfaces();
    // This must stop the test on a mismatch, because the loop indexes registered by the length of
    // expected.
    ASSERT_EQ(registered.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const InterfaceRegistration& entry = registered[i];
        const Expected& want = expected[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(entry.type->name(), want.name);
        EXPECT_EQ(entry.type->guid(), want.guid);
        // Compares addresses: the GUID lookup has to lead to this very entry, not to another one
        // that looks the same.
        EXPECT_EQ(registries().interfaces.findByGuid(want.guid), &entry);
        EXPECT_EQ(entry.type->operations().size(), want.operations);
        EXPECT_EQ(entry.documentLiteral, want.documentLiteral);
        EXPECT_EQ(entry.encoding, want.encoding);
        EXPECT_EQ(entry.xmlNamespace, want.xmlNamespace);
        EXPECT_EQ(entry.soapAction(want.sampleOperation), QString::fromStdString(want.action));
        EXPECT_TRUE(entry.documentation.empty() && entry.externalName.empty());
    }
}

TEST_F(ContractsTest, EachModuleRegistersItsOwnMessageTypes) {
    // Holders are the classes that are not element classes, so the two counts add up to all
    // classes of a module. Item names are counted separately, because they are registered per
    // field.
    struct Expected {
        const DeclaringModule& module;
        std::size_t holders;
        std::size_t elements;
        std::size_t lists;
        std::size_t aliases;
        std::size_t itemNames;
    };
    const std::vector<Expected> expected = {
        {svc::WS_CEP::module(), 1, 0, 1, 0, 0},
        // ReturnDataset and ReturnDataset2 are both holders.
        {svc::WSIntegracaoRavex::module(), 31, 4, 16, 0, 6},
        {svc::WSIntegracaoSafeTrace::module(), 0, 0, 0, 0, 0},
        // Every reached data contract, envelope and page as holder and element class; StreamBody
        // is the one alias; every list field registers its item name.
        {svc::WSCargas::module(), 234, 234, 89, 0, 117},
        {svc::WSNFe::module(), 87, 87, 29, 1, 32},
        {svc::WSCTe::module(), 119, 119, 48, 1, 53},
        {svc::WSMDFe::module(), 47, 47, 16, 1, 21},
        {svc::InvoiceCareServices1::module(), 0, 0, 0, 2, 0},
        {svc::WS_MDE::module(), 1, 0, 1, 0, 0},
        {svc::U_RoterizacaoVisilogWS::module(), 0, 0, 0, 0, 0},
        {svc::WS_PamCard::module(), 2, 0, 1, 0, 1},
        {svc::U_AverbacaoSeguroATM::module(), 0, 0, 0, 0, 0},
        // SoapLogin2, SoapLogin, and the field-less VO with ParametrosCopia deriving from it.
        {svc::U_WSIntegracaoCTF::module(), 3, 1, 0, 0, 0},
    };
    // Adding a class, list field or alias to a contract changes a row above. The counts are exact,
    // so the row has to be updated together with the contract.
    for (const Expected& want : expected) {
        const ContractModule& contract = *want.module.contract();
        SCOPED_TRACE(std::string(contract.name()));
        std::size_t holders = 0;
        std::size_t elements = 0;
        std::size_t itemNames = 0;
        for (const ClassInfo& info : contract.classes()) {
            EXPECT_TRUE(info.isRegistered());
            (info.isElementClass() ? elements : holders) += 1;
            // The item names of all modules sit in one registry, so they are filtered by the
            // address of the class. For WS_PamCard only requestTO.fields matches, which gives 1.
            for (const auto& registration : registries().types.externalPropNames())
                itemNames += registration.type == &info;
        }
        EXPECT_EQ(holders, want.holders);
        EXPECT_EQ(elements, want.elements);
        EXPECT_EQ(contract.lists().size(), want.lists);
        EXPECT_EQ(contract.aliases().size(), want.aliases);
        EXPECT_EQ(itemNames, want.itemNames);
    }
    const ClassInfo& retorno = cls(svc::WSIntegracaoRavex::module(), "Retorno");
    // The element class derives from its holder. Both carry the XML name "Retorno", and the lookup
    // by that name answers the holder.
    EXPECT_EQ(retorno.parent(), &cls(svc::WSIntegracaoRavex::module(), "Retorno2"));
    EXPECT_EQ(registries().types.findClass(ravexNamespace(), "Retorno")->nativeName(), "Retorno2");
    // Two list types are registered under this one XML name, so findAll is needed to see both.
    EXPECT_EQ(registries().types.findAll(ravexNamespace(), "ArrayOfAnomalia").size(), 2u);
    EXPECT_EQ(registries().types.findNative("ObterDadosNFeResult")->kind(), ValueKind::Text);
    EXPECT_EQ(registries().types.find(std::string(svc::kToolNamespace), "ObterListagemNFeResult")->category(),
              TypeCategory::Alias);
    EXPECT_EQ(registries().types.find(std::string(svc::kPaymentNamespace), "responseTO")->category(),
              TypeCategory::List);
    // The item name is kept as the bracketed text given at registration and is found by class and
    // field together. Here the items of the field "Table" are named "Table1".
    EXPECT_EQ(registries().types.externalPropName(cls(svc::WSIntegracaoRavex::module(), "sgrRetornaReservasCliente"),
                                                  "Table"),
              "[ArrayItemName=\"Table1\"]");
}

// Each module registered again into empty registries, every call observed in order.
std::vector<std::string> registrationCalls(const DeclaringModule& module) {
    // Starts from empty registries, so what the load already registered neither suppresses nor
    // adds calls, and the shared registries stay untouched.
    Registries fresh;
    std::vector<std::string> calls;
    // Builds one comparable string per call, such as "param execute.arg0" from the call "param"
    // and the subject "execute.arg0". The prefix tests in the ordering test depend on the single
    // space.
    auto record = [&](std::string_view call, const std::string& subject) {
        calls.push_back(std::string(call) + " " + subject);
    };
    // Both observers have to be in place before registerContract runs, because calls made earlier
    // would not be recorded. They write to the same vector, which keeps the order between
    // interface calls and type calls visible.
    fresh.interfaces.observer = record;
    fresh.types.observer = record;
    registerContract(fresh, module.name(), module.description(), svc::namespaceSymbols(), module.includes());
    return calls;
}

TEST_F(ContractsTest, RegistrationCallsComeInTheirOrder) {
    // Interface, action, invoke option, header; then per operation its method and parameter
    // information; then the types, an item name right after its class.
    EXPECT_EQ(registrationCalls(svc::U_WSIntegracaoCTF::module()),
              (std::vector<std::string>{"interface WsCopiaSoap", "action WsCopiaSoap", "doclit WsCopiaSoap",
                                        "header SoapLogin", "class SoapLogin2", "class SoapLogin", "class VO",
                                        "class ParametrosCopia"}));
    EXPECT_EQ(registrationCalls(svc::WS_PamCard::module()),
              (std::vector<std::string>{"interface WSTransacional", "action WSTransacional", "doclit WSTransacional",
                                        "method execute", "param execute.arg0", "param execute.return",
                                        "class requestTO", "property requestTO.fields", "class fieldTO",
                                        "type responseTO"}));
    // For these larger modules the expected sequence is derived from the contract instead of being
    // written out call by call.
    const std::vector<const DeclaringModule*> all = {&svc::WS_CEP::module(),   &svc::WSIntegracaoRavex::module(),
                                                     &svc::WSCargas::module(), &svc::WSNFe::module(),
                                                     &svc::WSCTe::module(),    &svc::WSMDFe::module(),
                                                     &svc::WS_MDE::module(),   &svc::U_AverbacaoSeguroATM::module()};
    for (const DeclaringModule* module : all) {
        SCOPED_TRACE(std::string(module->name()));
        const std::vector<std::string> calls = registrationCalls(*module);
        const ContractModule& contract = *module->contract();
        // Cursor into the recorded calls. Each step below consumes what it recognises, so the type
        // section starts exactly where the interface section ends.
        std::size_t at = 0;
        // Checks one call and moves on. The ASSERT leaves only this lambda, not the test, so when
        // the calls run out each further expected step reports its own failure without reading
        // past the end.
        auto next = [&](const std::string& expected) {
            ASSERT_LT(at, calls.size()) << expected;
            EXPECT_EQ(calls[at], expected);
            ++at;
        };
        for (const InterfaceInfo& info : contract.interfaces()) {
            // The entry registered at load tells which optional calls to expect: "doclit" only for
            // a document-literal binding, one "header" per registered header, and "method" only
            // where method information exists.
            const InterfaceRegistration& entry = *registries().interfaces.find(info.name());
            const std::string name(info.name());
            next("interface " + name);
            next("action " + name);
            if (entry.documentLiteral) next("doclit " + name);
            for (const HeaderRegistration& header : entry.headers) next("header " + header.headerName);
            for (const OperationInfo& operation : info.operations()) {
                const std::string op(operation.name);
                if (entry.method(op)) next("method " + op);
                while (at < calls.size() && calls[at].starts_with("param " + op + ".")) ++at;
            }
        }
        // Holds the class that "property" calls may refer to. It is empty until the first class
        // and again after each "type" call.
        std::string lastClass;
        std::size_t types = 0;
        for (; at < calls.size(); ++at) {
            const std::string& call = calls[at];
            // From here on only type registrations may follow. An interface, method or parameter
            // call this late ends the test and is printed.
            ASSERT_TRUE(call.starts_with("class ") || call.starts_with("type ") || call.starts_with("property "))
                << call;
            if (call.starts_with("property ")) {
                // An item name must belong to the class registered just before it: after "class
                // requestTO" the call "property requestTO.fields" passes. After a "type" call the
                // required prefix is "property .", so a property there is reported.
                EXPECT_TRUE(call.starts_with("property " + lastClass + ".")) << call << " after class " << lastClass;
                continue;
            }
            // Counts classes and other types but not properties, which were skipped above, so the
            // sum can be compared with the contract's declarations.
            ++types;
            // "class " has six characters, so "class requestTO" leaves "requestTO".
            lastClass = call.starts_with("class ") ? call.substr(6) : std::string();
        }
        // With the order checked call by call, this total makes sure that no declared type was
        // left out and none was registered twice in place of another kind.
        EXPECT_EQ(types, contract.classes().size() + contract.lists().size() + contract.enums().size() +
                             contract.aliases().size());
    }
}

TEST_F(ContractsTest, AModuleRegistersOncePerLoadHoweverOftenItsInitialisationRuns) {
    // Sizes are taken before the repeated calls, so the test needs no fixed totals and stays valid
    // when contracts grow.
    const std::size_t types = registries().types.types().size();
    const std::size_t interfaces = registries().interfaces.interfaces().size();
    const soap::ContractModule* contract = svc::WSCTe::module().contract();
    svc::WSCTe::initialize();
    svc::WSCTe::initialize();
    // The same address means that the contract was kept and not rebuilt. This matters because
    // registry entries, and the classes other tests compare, are identified by address.
    EXPECT_EQ(svc::WSCTe::module().contract(), contract);
    EXPECT_EQ(registries().types.types().size(), types);
    EXPECT_EQ(registries().interfaces.interfaces().size(), interfaces);
    // Finalisation unregisters nothing, and a later initialisation registers nothing again.
    svc::WSCTe::finalize();
    svc::WSCTe::finalize();
    svc::WSCTe::finalize();
    svc::WSCTe::initialize();
    EXPECT_EQ(registries().types.types().size(), types);
    // Unchanged totals alone would not show which entries remained, so one interface of this
    // module is looked up by name.
    EXPECT_NE(registries().interfaces.find("ICTe"), nullptr);
}

TEST_F(ContractsTest, TripMonitoringNamesFieldsExactlyAsDeclared) {
    const DeclaringModule& ravex = svc::WSIntegracaoRavex::module();
    auto coordenada = create(cls(ravex, "CoordenadaRoteiro"));
    // "Orderm" is the element name on the wire. Correcting the spelling in the contract would
    // produce a different element and fail here.
    coordenada->setInteger("Orderm", 3);
    EXPECT_TRUE(toXml(*coordenada).contains(QStringLiteral(":Orderm>3</")));
    auto devolucao = create(cls(ravex, "ItemDevolucao"));
    (void)devolucao->setDecimal("CubagemDevolida", std::make_unique<XsDecimal>(XsDecimal::parse(u"0.25")));
    EXPECT_TRUE(toXml(*devolucao).contains(QStringLiteral(":CubagemDevolida>0.25</")));

    // Retorno: Id is always written; the texts only once set.
    auto retorno = create(cls(ravex, "Retorno2"));
    // A fresh object shows the difference between the two kinds of field: the integer is written
    // with its default 0, while the unset text produces no element at all.
    QString xml = toXml(*retorno);
    EXPECT_TRUE(xml.contains(QStringLiteral(":Id>0</")));
    EXPECT_FALSE(hasElement(xml, "Mensagem"));
    // Setting a null string still counts as setting the field. Presence in the message depends on
    // the assignment, not on the content.
    retorno->setText("Mensagem", QString());
    EXPECT_TRUE(test::hasElement(toXml(*retorno), "Mensagem"));

    // No method or parameter information: element names are the declared ones.
    for (const char* name :
         {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
        const InterfaceRegistration& entry = service(name);
        // With no such registrations there is nothing that could rename an element or parameter
        // for these three bindings.
        EXPECT_TRUE(entry.methods.empty() && entry.params.empty()) << name;
        const OperationInfo* gravar = entry.type->operation("GravarLog");
        // Must stop the test, because the next line dereferences the pointer.
        ASSERT_NE(gravar, nullptr) << name;
        EXPECT_EQ(gravar->result, nullptr) << name;
    }
    // The HTTP GET binding takes text for every parameter, whatever type the value stands for.
    for (const OperationInfo& operation : service("SiviraFullWebServiceHttpGet").type->operations()) {
        for (const ParamInfo& param : operation.params) EXPECT_EQ(param.type->kind(), ValueKind::Text);
    }
}

TEST_F(ContractsTest, TripMonitoringValuesThatMayNotBeNilAreWrittenWithTheirDefaultAndRefuseNil) {
    // Decimals and dates that are always written and not nillable (Cliente.Latitude and others).
    std::vector<const FieldInfo*> fields;
    // Walks own fields only, so an inherited field is counted once, at the class that declares it,
    // and field->owner below is a class that can be created on its own.
    for (const ClassInfo& info : svc::WSIntegracaoRavex::module().contract()->classes()) {
        for (const FieldInfo& field : info.ownFields()) {
            const bool valueObject = field.kind() == ValueKind::Decimal || field.kind() == ValueKind::DateTime;
            // Stores pointers into the contract, which stay usable in the second loop because the
            // contract belongs to the module and not to this test.
            if (valueObject && !field.is(kOptional) && !field.is(kNillable)) fields.push_back(&field);
        }
    }
    // The exact count guards the loop below: if the filter stopped matching, the loop would run
    // zero times and the test would still pass.
    EXPECT_EQ(fields.size(), 46u);
    for (const FieldInfo* field : fields) {
        SCOPED_TRACE(std::string(field->owner->nativeName()) + "." + std::string(field->name));
        // The name is passed with its length, so the conversion does not rely on a terminating
        // zero.
        const QString name = QString::fromUtf8(field->name.data(), qsizetype(field->name.size()));
        auto object = create(*field->owner);
        const QString xml = toXml(*object);
        // Default texts of the two value kinds: a decimal gives "0", a date the first day of year
        // 1 at midnight.
        const QString zero = field->kind() == ValueKind::Decimal ? QStringLiteral("0")
                                                                 : QStringLiteral("0001-01-01T00:00:00");
        // The leading colon and the closing bracket pin down the whole element name. For Latitude
        // the text looked for is ":Latitude>0</", so a longer name ending in the same letters does
        // not match.
        EXPECT_TRUE(xml.contains(u':' + name + u'>' + zero + QStringLiteral("</"))) << xml.toStdString();
        EXPECT_FALSE(xml.contains(u':' + name + QStringLiteral(" xsi:nil")));
        try {
            (void)object->setNil(field->name);
            ADD_FAILURE() << "nil accepted";
        } catch (const SoapError& error) {
            // The message has to name the field, since a class can hold several of these and the
            // caller must know which one was refused.
            EXPECT_NE(std::string(error.what()).find(std::string(field->name)), std::string::npos) << error.what();
        }
        // A refused setNil must not leave the field marked as both nil and specified, otherwise a
        // later write could still carry the nil.
        EXPECT_FALSE(object->isNil(field->name) && object->isSpecified(*field));
        // A message that carries nil there is refused, naming the field.
        QString withNil = xml;
        // Rewrites the element in place: with a prefix p, <p:Latitude>0</p:Latitude> becomes
        // <p:Latitude xsi:nil="true"/>. The prefix is captured because the serializer chooses it,
        // and the default text is escaped so that it is matched literally.
        withNil.replace(QRegularExpression(QStringLiteral("<(\\w+):") + name + u'>' + QRegularExpression::escape(zero) +
                                           QStringLiteral("</\\w+:") + name + u'>'),
                        QStringLiteral("<\\1:") + name + QStringLiteral(" xsi:nil=\"true\"/>"));
        // If the pattern matched nothing, the message would still be valid and the read below
        // would succeed for the wrong reason, so an unchanged text ends the test here.
        ASSERT_NE(withNil, xml);
        try {
            (void)fromXml(withNil, *field->owner);
            // Reading applies the same rule as setNil, so a nil from the other side cannot enter
            // by way of the message.
            ADD_FAILURE() << "nil read";
        } catch (const SoapError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string(field->name)), std::string::npos) << error.what();
        }
    }
    // A nillable one keeps its nil.
    auto entrega = create(cls(svc::WSIntegracaoRavex::module(), "Entrega"));
    (void)entrega->setNil("Latitude");
    // The contrast to the loop above: the same field name in another class is nillable, so the
    // rule hangs on the field's flags and not on its name.
    EXPECT_TRUE(toXml(*entrega).contains(QStringLiteral("Latitude xsi:nil=\"true\"")));
}

TEST_F(ContractsTest, ReturnDatasetCarriesItsSchemaAsAFragmentAlwaysWritten) {
    // Two holders under one XML name, each with its own schema field; the registry answers the
    // first registered for the name.
    const ClassInfo& first = cls(svc::WSIntegracaoRavex::module(), "ReturnDataset2");
    const ClassInfo& second = cls(svc::WSIntegracaoRavex::module(), "ReturnDataset");
    EXPECT_EQ(registries().types.findClass(ravexNamespace(), "ReturnDataset"), &first);
    // The lookup by name hides the second class, and findAll shows that it was registered too.
    EXPECT_EQ(registries().types.findAll(ravexNamespace(), "ReturnDataset").size(), 2u);
    for (const ClassInfo* dataset : {&first, &second}) {
        SCOPED_TRACE(std::string(dataset->nativeName()));
        EXPECT_FALSE(dataset->isElementClass());
        EXPECT_EQ(dataset->parent(), nullptr);
        const FieldInfo& schema = *dataset->field("schema");
        EXPECT_EQ(schema.owner, dataset);
        // Compares the whole flag set, so the field is a reference and nothing else. It is neither
        // optional nor nillable, which fits its being written even when no schema was set.
        EXPECT_EQ(schema.flags, kReference);
        auto empty = create(*dataset);
        EXPECT_TRUE(hasElement(toXml(*empty), "schema"));
        // An empty schema element has to survive reading: it comes back in a form that writes the
        // same text again.
        EXPECT_EQ(toXml(*fromXml(toXml(*empty), *dataset)), toXml(*empty));

        auto filled = create(*dataset);
        (void)filled->setXml("schema",
                             std::make_unique<XmlDocument>(XmlDocument::parse(
                                 "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"d\"><xs:element "
                                 "name=\"T\"/></xs:schema>")));
        const QString xml = toXml(*filled);
        // The fragment keeps its own namespace and does not take that of the surrounding contract.
        EXPECT_EQ(namespaceOf(xml, "schema"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
        auto back = fromXml(xml, *dataset);
        // The root name is given without its prefix: the xs:schema that was set reads back as
        // "schema".
        EXPECT_EQ(back->xml("schema")->rootName(), QStringLiteral("schema"));
        EXPECT_EQ(toXml(*back), xml);
    }
}

TEST_F(ContractsTest, HttpBindingElementClassesAreWrittenLikeTheSoapHolders) {
    const DeclaringModule& ravex = svc::WSIntegracaoRavex::module();
    for (const char* pair :
         {"Retorno", "StatusVeiculo", "sgrCancelaProgramacaoResult", "sgrRetornaReservasClienteResult"}) {
        const ClassInfo& element = cls(ravex, pair);
        // The holder carries the same native name with "2" appended, so "Retorno" is paired with
        // "Retorno2".
        const ClassInfo& holder = cls(ravex, std::string(pair) + "2");
        ASSERT_TRUE(element.isElementClass()) << pair;
        EXPECT_EQ(element.parent(), &holder);
        // Both objects are filled by the same helper, so any difference in the XML would come from
        // the classes and not from the values.
        auto a = test::populated(element);
        auto b = test::populated(holder);
        EXPECT_EQ(toXml(*a), toXml(*b)) << pair;
        // Reading as the element class and writing again has to match the holder's text, so either
        // class can stand on one side of the exchange.
        EXPECT_EQ(toXml(*fromXml(toXml(*a), element)), toXml(*b)) << pair;
    }
    // The bindings' results: holders for SOAP, element classes and the other list type for HTTP.
    const OperationInfo& soap = *service("SiviraFullWebServiceSoap").type->operation("RetornarAnomalias");
    const OperationInfo& get = *service("SiviraFullWebServiceHttpGet").type->operation("RetornarAnomalias");
    // The two bindings use different type descriptions under one XML name, so the messages agree
    // although the addresses differ.
    EXPECT_NE(soap.result, get.result);
    EXPECT_EQ(soap.result->xmlName(), get.result->xmlName());
    EXPECT_EQ(service("SiviraFullWebServiceHttpPost").type->operation("Autenticar")->result, &cls(ravex, "Retorno"));
}

// The objects are created and written without setting anything, so each name listed here is
// written by default.
TEST_F(ContractsTest, PartnerStructsWriteEveryFieldEvenWhenEmpty) {
    const std::vector<std::pair<const ClassInfo*, std::vector<QString>>> cases = {
        {&cls(svc::WS_CEP::module(), "CepStruct"), {"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}},
        {&cls(svc::WS_MDE::module(), "NFeStruct"),
         {"chave", "situacao", "serie", "dtautorizacao", "dtemissao", "dtcancelamento", "docdestinatario",
          "nomedestinatario", "cnpj", "nnf", "codnf", "xmldestinatario", "eventos", "email"}},
        {&cls(svc::U_WSIntegracaoCTF::module(), "ParametrosCopia"), {"Ponteiro", "CodTemplate", "QtdRegistro"}},
    };
    for (const auto& [info, fields] : cases) {
        const QString xml = toXml(*create(*info));
        std::vector<QString> written;
        // Names come as "{namespace}local", so the part after the brace is kept: "{urn:x}cep"
        // gives "cep". With no brace, indexOf returns -1 and the whole name is kept.
        for (const QString& name : test::elementNames(xml)) written.push_back(name.mid(name.indexOf(u'}') + 1));
        // Names are listed in document order, so the root comes first and has to go before the
        // fields are compared.
        written.erase(written.begin());  // the root
        // Compares sequences, which checks the order of the elements as well as their presence.
        EXPECT_EQ(written, fields) << xml.toStdString();
    }
    EXPECT_EQ(cls(svc::U_WSIntegracaoCTF::module(), "ParametrosCopia").parent(),
              &cls(svc::U_WSIntegracaoCTF::module(), "VO"));
    EXPECT_EQ(registries().types.findClass("urn:ActionWebService", "CepStruct"),
              &cls(svc::WS_CEP::module(), "CepStruct"));
    EXPECT_NE(registries().types.find("urn:U_SDM", "NFeStructArray"), nullptr);
}

TEST_F(ContractsTest, PaymentServiceElementsAreUnqualifiedAndItsPairsAreNamedFields) {
    const InterfaceRegistration& payment = service("WSTransacional");
    ASSERT_NE(payment.method("execute"), nullptr);
    // Renames the result element to "return". The flags of the method and its parameters mark them
    // as unqualified, which is why their elements carry no namespace further down.
    EXPECT_EQ(payment.method("execute")->externalInfoText, "[ReturnName=\"return\"]");
    EXPECT_EQ(payment.method("execute")->flags, kOptional | kUnqualified);
    EXPECT_EQ(payment.param("execute", "arg0")->flags, kUnqualified);
    EXPECT_EQ(payment.param("execute", "return")->externalInfoText, "[ArrayItemName=\"fields\"]");
    EXPECT_EQ(payment.param("execute", "return")->flags, kUnqualified);

    const DeclaringModule& pamcard = svc::WS_PamCard::module();
    // Builds one key/value item. Each call creates a new object, whose ownership passes to the
    // list it is appended to.
    auto pair = [&](const char* key, const char* value) {
        auto field = create(cls(pamcard, "fieldTO"));
        field->setText("key", QString::fromLatin1(key));
        field->setText("value", QString::fromLatin1(value));
        return field;
    };
    auto request = create(cls(pamcard, "requestTO"));
    request->setText("context", QStringLiteral("InsertFreightContract"));
    auto fields = List::make(cls(pamcard, "fieldTO"));
    fields->appendObject(pair("viagem.id", "1"));
    fields->appendObject(pair("viagem.placa", "ABC1D23"));
    request->setList("fields", fields);

    std::vector<Value> params;
    // Ownership of the request moves into params, so request must not be used after this line. The
    // cast to the base pointer selects the object alternative of Value.
    params.push_back(std::unique_ptr<Remotable>(std::move(request)));
    const QString xml = writeRequest(payment, "execute", params);
    EXPECT_EQ(namespaceOf(xml, "execute"), QString::fromStdString(std::string(svc::kPaymentNamespace)));
    // Only the operation element is in the payment namespace; the parameter and everything inside
    // it have an empty one.
    for (const char* name : {"arg0", "context", "fields", "key", "value"})
        EXPECT_EQ(namespaceOf(xml, name), QString("")) << name;
    // List items are written under the registered item name "fields", so the class name must not
    // show up as an element.
    EXPECT_FALSE(hasElement(xml, "fieldTO"));
    OperationMessage read = readRequest(payment, "execute", xml);
    // Parameters are read back by position, so index 0 is arg0. std::get throws if the value holds
    // another alternative, which would end the test.
    const Remotable& arg0 = *std::get<std::unique_ptr<Remotable>>(read.params[0]);
    // Has to hold before the second item is read by index.
    ASSERT_EQ(arg0.list("fields")->size(), 2u);
    EXPECT_EQ(arg0.list("fields")->objectAt(1)->text("value"), QStringLiteral("ABC1D23"));

    auto answer = List::make(cls(pamcard, "fieldTO"));
    answer->appendObject(pair("mensagem.codigo", "0"));
    const QString response = writeResponse(payment, "execute", Value(answer));
    // The complete element sequence of the answer: "return" wraps the list, "fields" is its one
    // item, and key and value are that item's fields. The wrapper element is the operation name
    // followed by "Response".
    const std::vector<QString> expected = {
        "{http://schemas.xmlsoap.org/soap/envelope/}Envelope",
        "{http://schemas.xmlsoap.org/soap/envelope/}Body",
        "{" + QString::fromStdString(std::string(svc::kPaymentNamespace)) + "}executeResponse",
        "{}return",
        "{}fields",
        "{}key",
        "{}value",
    };
    EXPECT_EQ(test::elementNames(response), expected) << response.toStdString();
    const Value back = readResponse(payment, "execute", response).result;
    EXPECT_EQ(std::get<std::shared_ptr<List>>(back)->objectAt(0)->text("key"), QStringLiteral("mensagem.codigo"));
}

TEST_F(ContractsTest, CopyServiceCarriesTheSoapLoginHeader) {
    const InterfaceRegistration& copia = service("WsCopiaSoap");
    // Must stop the test on failure, because the first header is taken by index next.
    ASSERT_EQ(copia.headers.size(), 1u);
    const HeaderRegistration& header = copia.headers[0];
    // The header is registered with the type SoapLogin2 but under the name "SoapLogin". The test
    // then sends a SoapLogin object, which the binding accepts for that header.
    EXPECT_EQ(header.type, &cls(svc::U_WSIntegracaoCTF::module(), "SoapLogin2"));
    EXPECT_EQ(header.headerName, "SoapLogin");
    EXPECT_EQ(header.xmlNamespace, svc::kToolNamespace);
    EXPECT_FALSE(header.required);
    EXPECT_EQ(header.direction, HeaderDirection::InOut);

    auto login = create(cls(svc::U_WSIntegracaoCTF::module(), "SoapLogin"));
    login->setText("login", QStringLiteral("usuario"));
    // The array only borrows the object, so login has to stay alive until the request is written.
    const Remotable* headers[] = {login.get()};
    const QString xml = writeRequest(copia, "ListarTemplatesDisponiveis", {}, headers);
    // Element 0 is the envelope, so the header block follows it directly and comes before the
    // body.
    EXPECT_EQ(test::elementNames(xml)[1], QStringLiteral("{http://schemas.xmlsoap.org/soap/envelope/}Header"));
    EXPECT_FALSE(hasElement(xml, "senha"));  // optional and never set
    OperationMessage read = readRequest(copia, "ListarTemplatesDisponiveis", xml);
    ASSERT_EQ(read.headers.size(), 1u);
    EXPECT_EQ(read.headers[0]->text("login"), QStringLiteral("usuario"));
    // A field left out of the message has to read back as unset, not as an empty text.
    EXPECT_FALSE(read.headers[0]->isSpecified("senha"));

    auto stranger = create(cls(svc::U_WSIntegracaoCTF::module(), "VO"));
    const Remotable* wrong[] = {stranger.get()};
    // VO does not fit the registered header type, so writing fails instead of sending a header
    // that the binding does not describe.
    EXPECT_THROW(writeRequest(copia, "ListarTemplatesDisponiveis", {}, wrong), SoapError);
}

TEST_F(ContractsTest, InsuranceEndorsementTakesItsFortyNineParametersInOrder) {
    const std::vector<std::string_view> names = {"usuario",
                                                 "senha",
                                                 "codatm",
                                                 "Serie",
                                                 "Numero",
                                                 "UFOrigem",
                                                 "UFDestino",
                                                 "Urbano",
                                                 "TipoMercadoria",
                                                 "ValorMercadoria",
                                                 "Placa",
                                                 "CodigoLiberacao",
                                                 "CPFMotorista",
                                                 "CNPJEmissor",
                                                 "OCD",
                                                 "IC",
                                                 "RI",
                                                 "TranspProprio",
                                                 "DataEmissao",
                                                 "TipoDocto",
                                                 "TipoTransporte",
                                                 "TipoMovimento",
                                                 "TaxaRCFDC",
                                                 "PercursoComplementar",
                                                 "PercursoComplementarTransporte",
                                                 "PercursoComplementarUFOrigem",
                                                 "PercursoComplementarUFDestino",
                                                 "RGMotorista",
                                                 "Ramo",
                                                 "Filial",
                                                 "Rastreado",
                                                 "Escolta",
                                                 "Observacoes",
                                                 "ValorContainner",
                                                 "ValorAcessorios",
                                                 "MeiosProprios",
                                                 "DataEmbarque",
                                                 "ValorFrete",
                                                 "ValorDespesas",
                                                 "ValorImpostos",
                                                 "ValorLucrosEsperados",
                                                 "ValorAvarias",
                                                 "CodigoDaMercadoria",
                                                 "HoraEmbarque",
                                                 "CEPOrigem",
                                                 "CEPDestino",
                                                 "CNPJDDR",
                                                 "MercadoriaNova",
                                                 "TipoDeViagem"};
    const OperationInfo& averba = *service("ATMWebSvrPortType").type->operation("averbaATM");
    // The loop below indexes the parameters by the length of names, so a shorter list must end the
    // test here.
    ASSERT_EQ(averba.params.size(), 49u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(averba.params[i].name, names[i]) << i;
        EXPECT_EQ(averba.params[i].type->kind(), ValueKind::Text);
        // All parameters are input only, so the answer carries none of them back.
        EXPECT_EQ(averba.params[i].mode, ParamMode::Value);
    }
    std::vector<Value> values;
    // Each value is its own position as text, "0" to "48", which gives every parameter a distinct
    // value.
    for (std::size_t i = 0; i < names.size(); ++i) values.push_back(QString::number(i));
    const std::vector<QString> written = test::elementNames(
        writeRequest(service("ATMWebSvrPortType"), "averbaATM", values));
    // Three elements come before the parameters: envelope, body and the operation. No header is
    // sent.
    ASSERT_EQ(written.size(), 3u + 49u);
    // names[33] is "ValorContainner", so skipping the three leading elements finds it at 36. The
    // empty braces show that the parameter has no namespace, and the spelling is the one the
    // service expects.
    EXPECT_EQ(written[3 + 33], QStringLiteral("{}ValorContainner"));
}

TEST_F(ContractsTest, StoredXmlAnswersASingleByte) {
    const InterfaceRegistration& mde = service("ISDM");
    const OperationInfo& stored = *mde.type->operation("XmlArmazenado");
    EXPECT_EQ(stored.result->kind(), ValueKind::Byte);
    // Integers travel in Value as qint64 whatever their declared width, so the range of a byte has
    // to be checked when writing. 255 is the largest value that passes.
    const QString response = writeResponse(mde, "XmlArmazenado", Value(qint64(255)));
    EXPECT_TRUE(response.contains(QStringLiteral("<return>255</return>")));
    EXPECT_EQ(std::get<qint64>(readResponse(mde, "XmlArmazenado", response).result), 255);
    // One above the upper bound must be refused, not cut down to 0 as a narrowing conversion would
    // do.
    EXPECT_THROW(writeResponse(mde, "XmlArmazenado", Value(qint64(256))), SoapError);
    QString tooBig = response;
    // Writing refuses 256, so the oversized message is made by editing a valid one. This shows
    // that reading checks the range by itself.
    tooBig.replace(QStringLiteral(">255<"), QStringLiteral(">256<"));
    EXPECT_THROW(readResponse(mde, "XmlArmazenado", tooBig), SoapError);
    // A boolean is a separate alternative of Value and is not taken as the number 1.
    EXPECT_THROW(writeResponse(mde, "XmlArmazenado", Value(true)), SoapError);
}

TEST_F(ContractsTest, EveryMessageTypeSurvivesAWriteReadWriteRoundTrip) {
    // Runs over whatever is registered, so a new class is covered without being added here.
    for (const auto& module : registries().modules()) {
        for (const ClassInfo& info : module->classes()) {
            SCOPED_TRACE(std::string(info.nativeName()));
            auto object = test::populated(info);
            const QString first = toXml(*object);
            std::set<QString> written;
            // Keeps local names only, because the fields below are known by name and not by
            // namespace.
            for (const QString& name : test::elementNames(first)) written.insert(name.mid(name.indexOf(u'}') + 1));
            for (const FieldInfo* field : info.fields()) {
                // These two kinds may be written without an element of the field's own name: a
                // reference writes its fragment and an unbounded list writes its items. They are
                // left out of the name check.
                const bool inPlace = field->is(kReference) || field->is(kUnbounded);
                if (!inPlace) {
                    EXPECT_TRUE(written.contains(QString::fromUtf8(field->name.data(), qsizetype(field->name.size()))))
                        << field->name;
                }
            }
            auto back = fromXml(first, info);
            for (const FieldInfo* field : info.fields()) {
                // Presence is compared field by field, so one that was dropped or filled in while
                // reading is reported by name.
                EXPECT_EQ(back->isSpecified(*field), object->isSpecified(*field)) << field->name;
            }
            EXPECT_EQ(toXml(*back), first);
            // This form finds the class through the registry, from the message itself. Where two
            // classes share an XML name it may be the other one, so only the rewritten text is
            // compared and not the type.
            EXPECT_EQ(toXml(*fromXml(first, registries().types)), first);
        }
    }
}

TEST_F(ContractsTest, EveryOperationSurvivesAWriteReadWriteRoundTrip) {
    for (const InterfaceRegistration& entry : registries().interfaces.interfaces()) {
        // headerObjects owns the headers, and headers holds the plain pointers that writeRequest
        // takes. Growth of the owning vector moves only the unique_ptr, so the pointers taken
        // earlier stay valid.
        std::vector<std::unique_ptr<Remotable>> headerObjects;
        std::vector<const Remotable*> headers;
        for (const HeaderRegistration& header : entry.headers) {
            headerObjects.push_back(test::populated(*header.type));
            headers.push_back(headerObjects.back().get());
        }
        for (const OperationInfo& operation : entry.type->operations()) {
            SCOPED_TRACE(std::string(entry.type->name()) + "." + std::string(operation.name));
            std::vector<Value> params;
            for (const ParamInfo& param : operation.params) params.push_back(test::sampleValue(*param.type));
            const QString request = writeRequest(entry, operation.name, params, headers);
            OperationMessage readBack = readRequest(entry, operation.name, request);
            EXPECT_EQ(readBack.headers.size(), headers.size());
            std::vector<const Remotable*> readHeaders;
            for (const auto& header : readBack.headers) readHeaders.push_back(header.get());
            // Writes what was read and expects the identical text, which covers the header and
            // parameter values together without comparing them one by one.
            EXPECT_EQ(writeRequest(entry, operation.name, readBack.params, readHeaders), request);

            // An operation without a result gets an empty Value, so it still takes part in the
            // response check.
            const Value result = operation.result ? test::sampleValue(*operation.result) : Value();
            // The parameters are passed as well, for operations that hand some of them back. Those
            // come back in answer.params for the second write.
            const QString response = writeResponse(entry, operation.name, result, params);
            OperationMessage answer = readResponse(entry, operation.name, response);
            EXPECT_EQ(writeResponse(entry, operation.name, answer.result, answer.params), response);
            if (operation.result) {
                // Asks the binding for the element name, because registration can rename the
                // result, as with "return" for execute.
                EXPECT_TRUE(hasElement(response, QString::fromStdString(entry.returnName(operation.name))));
            }
        }
    }
}

}  // namespace
}  // namespace vorka::soap
