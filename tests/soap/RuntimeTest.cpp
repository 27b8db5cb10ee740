// The runtime against a small contract of its own: field rules, ownership, the registries and
// the XML writer and reader.
#include "SoapTestSupport.h"

#include "platform/soap/ContractModule.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XmlSerializer.h"

#include <gtest/gtest.h>
#include <QXmlStreamReader>
#include <functional>
#include <limits>

namespace vorka::soap {
namespace {

using test::elementNames;
using test::hasElement;
using test::namespaceOf;

// Registers the small contract below into fresh registries for each test of the first fixture,
// then drives objects, lists and messages through it and compares values, exact XML or a
// live-object count taken before the test body ran. Most reader and writer tests go full circle:
// what is written is read back and written again to the same text. The other fixture and the
// free-standing tests bring descriptions of their own, for deep nesting, names outside ASCII,
// faulty text and included catalogues. Registries keep views into the description, so each text
// must outlive the registries it was registered in.
constexpr std::string_view kDescription = R"(
ns base urn:exemplo
default text opt
interface IExemplo {00000000-0000-0000-0000-000000000001}
  namespace {base}/svc
  encoding utf-8
  action {base}/svc/%operationName%
  doclit
  op Enviar(pedido Pedido, var marca string, out codigo int) -> Pedido
  op Listar() -> ArrayOfItem
  result name=Itens
  param Itens item=Entrada
interface IRpc {00000000-0000-0000-0000-000000000002}
  namespace urn:rpc
  encoding ISO-8859-1
  action urn:rpc#%operationName%
  op Consultar(chave string, dados anyType) -> Pessoa

namespace {base}/a
enum Situacao Aberto Fechado
class Item
  Codigo string
  Quantidade decimal
class Pessoa
  Nome string
  Chave Chave
class Pedido
  Numero int
  Observacao string
  Cliente Pessoa opt
  Itens ArrayOfItem opt item=Linha
  Valor decimal nil
  Situacao Situacao
  Extras Item[] opt unb
  Anexo xml opt
  Miudo short
  Quando dateTime opt
  Taxa double opt
list ArrayOfItem Item
namespace {base}/b
class Item2=Item
  Outro string unq
alias Chave string
)";

// Every test gets its own registries, so nothing registered or created by one test reaches the
// next. The pointers to class descriptions are looked up once here and borrowed by the test
// bodies.
class RuntimeTest : public ::testing::Test {
protected:
    // The three lookups are asserted before the count is taken: a fatal failure here keeps the
    // test body from running with a null class.
    void SetUp() override {
        module = &registerContract(registries, "Exemplo", kDescription, {});
        pedido = module->classInfo("Pedido");
        item = module->classInfo("Item");
        pessoa = module->classInfo("Pessoa");
        ASSERT_TRUE(pedido && item && pessoa);
        // Taken after registration and before the test body, so the difference at the end is only
        // what the body created and did not free.
        baseline = Remotable::liveInstances();
    }
    // Runs after the locals of the test body are gone. A count above the baseline means an object
    // still lives; one below it means an object was counted out more often than it was created.
    void TearDown() override { EXPECT_EQ(Remotable::liveInstances(), baseline) << "objects leaked or freed twice"; }

    // Gives an Item with only Codigo set; Quantidade keeps its default, which the writer still
    // writes because the field is not optional. The caller owns the object until it is moved into
    // a list or field.
    std::unique_ptr<Remotable> itemWith(const QString& code) {
        auto object = create(*item);
        object->setText("Codigo", code);
        return object;
    }

    // Owns the module and the class descriptions that the pointers below refer to, so those are
    // valid only as long as this member.
    Registries registries;
    // Borrowed from the registries: the address of what registerContract returned.
    const ContractModule* module = nullptr;
    const ClassInfo* pedido = nullptr;
    const ClassInfo* item = nullptr;
    const ClassInfo* pessoa = nullptr;
    // The number of live Remotable objects that a finished test must return to.
    std::size_t baseline = 0;
};

// Observacao has no flag of its own in the contract; it is optional through the line "default text
// opt". The test follows its flag from unset, through an assignment, to a repeated one.
TEST_F(RuntimeTest, OptionalFieldIsWrittenFromItsFirstAssignmentEvenWhenEmpty) {
    auto object = create(*pedido);
    EXPECT_FALSE(object->isSpecified("Observacao"));
    EXPECT_FALSE(hasElement(toXml(*object), "Observacao"));
    EXPECT_EQ(object->text("Observacao"), QString());  // readable before it is specified

    // The value stored equals the default already there, so only the act of assigning can raise
    // the flag. A flag worked out by comparing values would stay down here and the element would
    // be missing.
    object->setText("Observacao", QString());
    EXPECT_TRUE(object->isSpecified("Observacao"));
    EXPECT_TRUE(hasElement(toXml(*object), "Observacao"));

    // Never lowered again, not even by storing the default once more.
    object->setText("Observacao", QString());
    EXPECT_TRUE(object->isSpecified("Observacao"));

    // An optional object field that is not nillable takes no "no object": nil is not its to carry.
    EXPECT_THROW((void)object->setObject("Cliente", nullptr), SoapError);
    // The refused assignment must leave the flag down as well, or the writer would put out a
    // Cliente that was never set.
    EXPECT_FALSE(object->isSpecified("Cliente"));
    EXPECT_FALSE(hasElement(toXml(*object), "Cliente"));
}

// Covers the three defaults of a fresh object: zero for an integer, the first declared name for an
// enumeration, and nil for a nillable decimal.
TEST_F(RuntimeTest, FieldsThatAreNotOptionalAreAlwaysWrittenWithTheirCurrentValue) {
    auto object = create(*pedido);
    QString xml = toXml(*object);
    // The pattern starts at the colon, so it holds whatever prefix the writer chose, and it
    // includes the end of the tag so that 0 is the whole value.
    EXPECT_TRUE(xml.contains(QStringLiteral(":Numero>0</")));
    EXPECT_TRUE(xml.contains(QStringLiteral(":Situacao>Aberto</")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Valor xsi:nil=\"true\"")));
    // Being written and being specified are separate: the flag stays down for a field that is not
    // optional, so it cannot be used to ask whether Numero will appear.
    EXPECT_FALSE(object->isSpecified("Numero"));  // no flag for them

    object->setInteger("Numero", 42);
    object->setEnum("Situacao", "Fechado");
    xml = toXml(*object);
    EXPECT_TRUE(xml.contains(QStringLiteral(":Numero>42</")));
    EXPECT_TRUE(xml.contains(QStringLiteral(":Situacao>Fechado</")));
    EXPECT_EQ(object->enumName("Situacao"), "Fechado");
}

// Each case breaks one rule, and the checks after the loop show that a refused store changed
// neither value nor flag.
TEST_F(RuntimeTest, WrongValuesAreRefusedWithoutTouchingTheField) {
    auto object = create(*pedido);
    // A value other than the default, so that a refused store that still wrote zero or a cut-down
    // number would show.
    object->setInteger("Miudo", 7);
    // The cases are, in order: text into an int, one past the short maximum of 32767, one past the
    // int maximum of 2147483647, an unknown enumeration name, an Item for a Pessoa field, nil for
    // a field that is not nillable, an unknown field, and a decimal for a dateTime field.
    const std::vector<std::function<void()>> wrong = {
        [&] { object->setText("Numero", QStringLiteral("1")); },
        [&] { object->setInteger("Miudo", 32768); },
        [&] { object->setInteger("Numero", qint64(1) << 31); },
        [&] { object->setEnum("Situacao", "Cancelado"); },
        [&] { (void)object->setObject("Cliente", itemWith(QStringLiteral("x"))); },
        [&] { (void)object->setNil("Numero"); },
        [&] { object->setText("NaoExiste", QString()); },
        [&] { (void)object->setDecimal("Quando", std::make_unique<XsDecimal>()); },
    };
    // The index in the failure message counts from zero, in the order of the list above.
    for (std::size_t i = 0; i < wrong.size(); ++i) EXPECT_THROW(wrong[i](), SoapError) << "case " << i;
    EXPECT_EQ(object->integer("Miudo"), 7);
    EXPECT_FALSE(object->isSpecified("Cliente"));
    // The Item offered to Cliente was not taken in. It is freed as the exception unwinds, which
    // the count in TearDown confirms.
    EXPECT_EQ(object->object("Cliente"), nullptr);
}

// The inner block ends the holder's life inside the test, so the count can be checked both just
// before and just after.
TEST_F(RuntimeTest, FreeingAHolderFreesEveryNestedObjectOnceAndSkipsEmptySlots) {
    {
        // Declared first and so destroyed last: the local shares of the two lists go before it,
        // and the holder is then the one that frees their elements.
        auto object = create(*pedido);
        auto cliente = create(*pessoa);
        (void)object->setObject("Cliente", std::move(cliente));
        auto itens = List::make(*item);
        itens->appendObject(itemWith(QStringLiteral("A")));
        itens->append(std::monostate{});  // an empty slot
        itens->appendObject(itemWith(QStringLiteral("B")));
        object->setList("Itens", itens);
        auto extras = List::make(*item);
        extras->appendObject(itemWith(QStringLiteral("C")));
        object->setList("Extras", extras);
        (void)object->setDecimal("Valor", std::make_unique<XsDecimal>(XsDecimal::parse(u"1.5")));
        (void)object->setDateTime("Quando", std::make_unique<XsDateTime>());
        (void)object->setXml("Anexo", std::make_unique<XmlDocument>(XmlDocument::parse("<a/>")));
        // The five are the Pedido, the Pessoa and the Items A, B and C. The empty slot adds none,
        // and neither the lists nor the decimal, the date and the fragment are part of this count.
        EXPECT_EQ(Remotable::liveInstances(), baseline + 5);
    }
    EXPECT_EQ(Remotable::liveInstances(), baseline);
}

// Watches destruction through the static observer hook, which reports each object while its fields
// can still be read.
TEST_F(RuntimeTest, AHolderFreesItsFieldsInDeclarationOrderEmptyingEachListSlotFirst) {
    // What the observer records. It is handed over as an untyped context pointer and cast back to
    // this type, so the two must agree.
    struct Seen {
        std::vector<std::string> order;
        // A plain pointer on purpose: a shared one would keep the list alive after its holder and
        // change the very order being watched.
        const List* itens = nullptr;
        std::vector<bool> slotEmptied;
    } seen;
    // Set before the observer, so that the observer finds its record from the first call on.
    Remotable::destructionContext = &seen;
    // The lambda captures nothing and reaches the record through the context argument alone.
    Remotable::destructionObserver = [](const Remotable& object, void* context) {
        auto& record = *static_cast<Seen*>(context);
        const std::string name(object.classInfo().nativeName());
        // Items are told apart by their code, giving for example "Item A"; other objects are
        // recorded by their native name alone.
        record.order.push_back(name == "Item" ? "Item " + object.text("Codigo").toStdString() : name);
        // Only Itens' own elements: by the time Extras is emptied, Itens is gone.
        if (name == "Item" && record.itens && object.text("Codigo") != QStringLiteral("E")) {
            // The element being freed is no longer in its slot.
            for (std::size_t i = 0; i < record.itens->size(); ++i) {
                // Finding the object still in its list adds an extra false, so a slot emptied too
                // late shows up as a longer list of results, not merely as a different one.
                if (record.itens->objectAt(i) == &object) record.slotEmptied.push_back(false);
            }
            // Added once for each Item that passes the condition above. With A and B both out of
            // their slots when freed, the record is exactly true, true.
            record.slotEmptied.push_back(true);
        }
    };
    {
        auto object = create(*pedido);
        // Set in another order than declared: Extras, Itens, Cliente.
        auto extras = List::make(*item);
        extras->appendObject(itemWith(QStringLiteral("E")));
        object->setList("Extras", extras);
        auto itens = List::make(*item);
        itens->appendObject(itemWith(QStringLiteral("A")));
        itens->append(std::monostate{});
        itens->appendObject(itemWith(QStringLiteral("B")));
        object->setList("Itens", itens);
        // Kept without a share of ownership. It may be followed only while the holder still owns
        // the list, which is why the observer leaves Item E out.
        seen.itens = itens.get();
        (void)object->setObject("Cliente", create(*pessoa));
        // With the local shares dropped, the holder's fields are the last owners, and the elements
        // are freed as part of the holder's own destruction.
        extras.reset();
        itens.reset();
    }
    // The hook is static and outlasts this test. Left in place, it would be called for objects of
    // later tests with a pointer to a record that no longer exists.
    Remotable::destructionObserver = nullptr;
    Remotable::destructionContext = nullptr;
    // The holder is reported before its contents. Then come Cliente, Itens and Extras as the class
    // declares them, although the test set them in the opposite order.
    EXPECT_EQ(seen.order, (std::vector<std::string>{"Pedido", "Pessoa", "Item A", "Item B", "Item E"}));
    EXPECT_EQ(seen.slotEmptied, (std::vector<bool>{true, true}));
}

// setObject returns the object it replaces, and ownership goes with it to the caller. Dropping the
// result is what frees the old object.
TEST_F(RuntimeTest, AReplacedObjectIsHandedBackAliveNotFreed) {
    auto object = create(*pedido);
    (void)object->setObject("Cliente", create(*pessoa));
    // Borrowed from the holder. It stays valid across the replacement below only because the
    // replaced object is handed back and kept in old.
    Remotable* first = object->object("Cliente");
    first->setText("Nome", QStringLiteral("Primeiro"));

    std::unique_ptr<Remotable> old = object->setObject("Cliente", create(*pessoa));
    // Fatal, because the next line follows old, which would be null if nothing had been handed
    // back.
    ASSERT_EQ(old.get(), first);
    EXPECT_EQ(old->text("Nome"), QStringLiteral("Primeiro"));
    EXPECT_NE(object->object("Cliente"), first);
    // The holder, the replaced Pessoa and the new Pessoa are all alive at this point.
    EXPECT_EQ(Remotable::liveInstances(), baseline + 3);
}

// Lists are held by shared ownership, unlike object fields, which have a single owner: storing one
// list in two holders copies nothing.
TEST_F(RuntimeTest, AListSharedByTwoHoldersLivesUntilTheLastOneGoes) {
    auto itens = List::make(*item);
    itens->appendObject(itemWith(QStringLiteral("A")));
    auto first = create(*pedido);
    auto second = create(*pedido);
    first->setList("Itens", itens);
    second->setList("Itens", itens);
    EXPECT_EQ(first->list("Itens").get(), second->list("Itens").get());  // by reference
    // From here on the two holders are the only owners.
    itens.reset();

    // The end of the first holder must give up its share without emptying the slots; otherwise the
    // second holder would find a list of the right size with no object in it.
    first.reset();
    ASSERT_EQ(second->list("Itens")->size(), 1u);
    EXPECT_EQ(second->list("Itens")->objectAt(0)->text("Codigo"), QStringLiteral("A"));
    // The last share goes here and Item A with it; the count in TearDown would show it if it
    // stayed.
    second.reset();
}

// Checks the registered form of the contract, before any XML is involved: expanded names, defaults
// for result names, parameter modes and type lookup.
TEST_F(RuntimeTest, RegistriesAnswerByNameNamespaceAndGuid) {
    const InterfaceRegistration* service = registries.interfaces.find("IExemplo");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(registries.interfaces.findByGuid("{00000000-0000-0000-0000-000000000002}")->type->name(), "IRpc");
    // The {base} in the description has been replaced by the text given on its ns line,
    // urn:exemplo.
    EXPECT_EQ(service->xmlNamespace, "urn:exemplo/svc");
    EXPECT_EQ(service->soapAction("Enviar"), QStringLiteral("urn:exemplo/svc/Enviar"));
    EXPECT_TRUE(service->documentLiteral);
    // Without a result line the default name depends on the style: the operation's name plus
    // "Result" for document-literal, and "return" for the rpc interface. Listar has a result line,
    // and its name wins over the default.
    EXPECT_EQ(service->returnName("Enviar"), "EnviarResult");
    EXPECT_EQ(service->returnName("Listar"), "Itens");
    EXPECT_EQ(registries.interfaces.find("IRpc")->returnName("Consultar"), "return");

    const OperationInfo& enviar = *service->type->operation("Enviar");
    // Out parameters count too, so positions here are the positions used in the value lists passed
    // to the message functions.
    ASSERT_EQ(enviar.params.size(), 3u);
    EXPECT_EQ(enviar.params[1].mode, ParamMode::InOut);
    EXPECT_EQ(enviar.params[2].mode, ParamMode::Out);
    // Compares addresses: the operation refers to the registered class itself and not to an equal
    // description of it.
    EXPECT_EQ(enviar.result, pedido);

    // The same XML name in two namespaces stays two types.
    const ClassInfo* a = registries.types.findClass("urn:exemplo/a", "Item");
    const ClassInfo* b = registries.types.findClass("urn:exemplo/b", "Item");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // In "Item2=Item" the left side is the native name, which keeps the two classes apart, and the
    // right side is the name both share in XML.
    EXPECT_EQ(b->nativeName(), "Item2");
    EXPECT_EQ(registries.types.findNative("ArrayOfItem")->category(), TypeCategory::List);
    EXPECT_EQ(pessoa->field("Chave")->type, registries.types.findNative("Chave"));  // an alias declared later
    // The field line carries no flag. Since Chave is an alias of string, the default for text
    // fields applies through the alias.
    EXPECT_EQ(pessoa->field("Chave")->flags, kOptional);
    // The item name belongs to the field and not to the list type: the same ArrayOfItem is written
    // with Entrada in the result of Listar.
    EXPECT_EQ(registries.types.externalPropName(*pedido, "Itens"), "[ArrayItemName=\"Linha\"]");
}

// Fixes the exact sequence of elements for a wrapped list, a repeated element without a wrapper,
// an empty slot and a nil, then reads the text back and writes it again.
TEST_F(RuntimeTest, WriterUsesTheRegisteredShapes) {
    auto object = create(*pedido);
    auto itens = List::make(*item);
    itens->appendObject(itemWith(QStringLiteral("A")));
    itens->append(std::monostate{});
    object->setList("Itens", itens);
    auto extras = List::make(*item);
    extras->appendObject(itemWith(QStringLiteral("C")));
    extras->appendObject(itemWith(QStringLiteral("D")));
    object->setList("Extras", extras);
    auto other = create(*registries.types.findClass("urn:exemplo/b", "Item"));
    other->setText("Outro", QStringLiteral("x"));

    const QString xml = toXml(*object);
    const std::vector<QString> names = elementNames(xml);
    // Observacao, Cliente, Anexo, Quando and Taxa are missing because they are optional and unset.
    // Itens is one wrapper around two Linha elements, the second without children for the empty
    // slot. Extras has no wrapper and is repeated for C and D. Quantidade appears in each Item
    // although it was never set.
    const std::vector<QString> expected = {
        "{urn:exemplo/a}Pedido", "{urn:exemplo/a}Numero", "{urn:exemplo/a}Itens",
        "{urn:exemplo/a}Linha",  "{urn:exemplo/a}Codigo", "{urn:exemplo/a}Quantidade",
        "{urn:exemplo/a}Linha",  "{urn:exemplo/a}Valor",  "{urn:exemplo/a}Situacao",
        "{urn:exemplo/a}Extras", "{urn:exemplo/a}Codigo", "{urn:exemplo/a}Quantidade",
        "{urn:exemplo/a}Extras", "{urn:exemplo/a}Codigo", "{urn:exemplo/a}Quantidade",
        "{urn:exemplo/a}Miudo",
    };
    EXPECT_EQ(names, expected) << xml.toStdString();
    // Outro is marked unq, so it stands in no namespace even though its class belongs to
    // urn:exemplo/b.
    EXPECT_EQ(namespaceOf(toXml(*other), "Outro"), QString(""));

    auto back = fromXml(xml, *pedido);
    ASSERT_EQ(back->list("Itens")->size(), 2u);
    // The empty slot comes back as a slot without an object, so the positions of the other
    // elements are kept.
    EXPECT_EQ(back->list("Itens")->objectAt(1), nullptr);
    EXPECT_EQ(back->list("Extras")->size(), 2u);
    EXPECT_EQ(back->list("Extras")->objectAt(1)->text("Codigo"), QStringLiteral("D"));
    EXPECT_TRUE(back->isNil("Valor"));
    EXPECT_FALSE(back->isSpecified("Observacao"));
    // Comparing the whole text also covers what the checks above do not name, such as prefixes and
    // attributes.
    EXPECT_EQ(toXml(*back), xml);
}

// Contrasts one value that is accepted with spaces around it with values that are refused: those
// outside the type's range or form, and a tag closed out of order.
TEST_F(RuntimeTest, ReaderRefusesValuesThatDoNotFitAndUnknownElements) {
    const QString head = QStringLiteral("<a:Pedido xmlns:a=\"urn:exemplo/a\">");
    auto ok = fromXml(head + "<a:Numero> 5 </a:Numero></a:Pedido>", *pedido);
    EXPECT_EQ(ok->integer("Numero"), 5);
    // 2147483648 is one above the int maximum and -32769 one below the short minimum. The date has
    // the right form but names a day that February does not have, and the last entry closes Pedido
    // while Numero is still open.
    const std::vector<QString> wrong = {
        "<a:Numero>5.5</a:Numero>",       "<a:Numero>2147483648</a:Numero>", "<a:Miudo>-32769</a:Miudo>",
        "<a:Situacao>Outro</a:Situacao>", "<a:Valor>1,5</a:Valor>",          "<a:Quando>2026-02-30T00:00:00</a:Quando>",
        "<a:Numero>1</a:Pedido>",
    };
    for (const QString& body : wrong) {
        EXPECT_THROW(fromXml(head + body + "</a:Pedido>", *pedido), SoapError) << body.toStdString();
    }
    // The root is a registered class and well formed, but it is not the class the caller asked
    // for.
    EXPECT_THROW(fromXml("<a:Pessoa xmlns:a=\"urn:exemplo/a\"/>", *pedido), SoapError);
}

// An element the reader does not know, by name or by namespace, anywhere in a document or a
// message, is refused with its name and namespace; nothing a peer sent is dropped in silence.
TEST_F(RuntimeTest, ReaderRefusesUnknownElementsNamingThem) {
    // Declares b and x besides the namespace of Pedido, so that the cases can place foreign
    // elements without declarations of their own.
    const QString head = QStringLiteral(
        "<a:Pedido xmlns:a=\"urn:exemplo/a\" xmlns:b=\"urn:exemplo/b\" xmlns:x=\"urn:x\">");
    const QString envelopeHead = QStringLiteral(
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:s=\"urn:exemplo/svc\" "
        "xmlns:a=\"urn:exemplo/a\" xmlns:x=\"urn:x\">");
    const InterfaceRegistration& service = *registries.interfaces.find("IExemplo");
    // The two readers share one signature, which lets each case below name the way it is read: as
    // a single document or as a request for Enviar.
    const auto readDocument = [&](const QString& fields) { (void)fromXml(head + fields + "</a:Pedido>", *pedido); };
    const auto readEnvelope = [&](const QString& inside) {
        (void)readRequest(service, "Enviar", envelopeHead + inside + "</soap:Envelope>");
    };
    // Wraps the parameters in the operation element and the body; an empty argument gives a call
    // without parameters.
    const auto body = [](const QString& params) {
        return "<soap:Body><s:Enviar>" + params + "</s:Enviar></soap:Body>";
    };
    // The last two members are the name and namespace expected in the error text, not the ones
    // that would have been right.
    struct Case {
        const char* what;
        std::function<void(const QString&)> read;
        QString xml;
        std::string name;
        std::string xmlNamespace;
    };
    // Two entries need a closer look. The element without a namespace expects an empty namespace
    // to be reported. The second body element comes from cutting the 12 characters of
    // "</soap:Body>" off a finished body, adding an element after Enviar and closing the body
    // again.
    const std::vector<Case> cases = {
        {"unknown field", readDocument, "<a:Desconhecido>9</a:Desconhecido><a:Numero>5</a:Numero>", "Desconhecido",
         "urn:exemplo/a"},
        {"known field, other namespace", readDocument, "<b:Numero>9</b:Numero>", "Numero", "urn:exemplo/b"},
        {"known field, no namespace", readDocument, "<Numero xmlns=\"\">9</Numero>", "Numero", ""},
        {"nested object's unknown field", readDocument, "<a:Cliente><a:Nome>n</a:Nome><a:Idade>3</a:Idade></a:Cliente>",
         "Idade", "urn:exemplo/a"},
        {"list item of another name", readDocument, "<a:Itens><a:Linha/><a:Coluna/></a:Itens>", "Coluna",
         "urn:exemplo/a"},
        {"list item in another namespace", readDocument, "<a:Itens><b:Linha/></a:Itens>", "Linha", "urn:exemplo/b"},
        {"second root of a fragment", readDocument, "<a:Anexo><x:um/><x:dois/></a:Anexo>", "dois", "urn:x"},
        {"unknown parameter", readEnvelope, body("<s:marca>m</s:marca><s:cor>azul</s:cor>"), "cor", "urn:exemplo/svc"},
        {"parameter in another namespace", readEnvelope, body("<a:marca>m</a:marca>"), "marca", "urn:exemplo/a"},
        {"operation in another namespace", readEnvelope, "<soap:Body><a:Enviar/></soap:Body>", "Enviar",
         "urn:exemplo/a"},
        {"second element in the body", readEnvelope, body({}).chopped(12) + "<s:Outro/></soap:Body>", "Outro",
         "urn:exemplo/svc"},
        {"unknown envelope entry before the body", readEnvelope, "<x:Antes/>" + body({}), "Antes", "urn:x"},
        {"header entry that must be understood", readEnvelope,
         "<soap:Header><x:Seguranca soap:mustUnderstand=\"1\"/></soap:Header>" + body({}), "Seguranca", "urn:x"},
    };
    for (const Case& entry : cases) {
        // Caught by hand because the text of the error is checked as well as its type.
        try {
            entry.read(entry.xml);
            ADD_FAILURE() << entry.what << " was read: " << entry.xml.toStdString();
        } catch (const SoapError& error) {
            const std::string message = error.what();
            // Searched for with its quotation marks, so a longer name that merely contains this
            // one does not match.
            EXPECT_NE(message.find("\"" + entry.name + "\""), std::string::npos) << entry.what << ": " << message;
            EXPECT_NE(message.find("namespace \"" + entry.xmlNamespace + "\""), std::string::npos)
                << entry.what << ": " << message;
        }
    }
    // What SOAP lets a receiver pass over still goes: a header entry it need not understand.
    EXPECT_NO_THROW(readEnvelope("<soap:Header><x:Rastreio/></soap:Header>" + body("<s:marca>m</s:marca>")));
}

// Takes one Enviar call through request and response, then a list result through Listar. Value
// lists hold a place for every declared parameter, also for those a message does not carry.
TEST_F(RuntimeTest, OperationMessagesCarryParametersResultAndOutParameters) {
    const InterfaceRegistration& service = *registries.interfaces.find("IExemplo");
    // In declaration order: pedido, marca, codigo.
    std::vector<Value> params;
    params.push_back(test::populated(*pedido));
    params.push_back(QStringLiteral("ida"));
    params.push_back(qint64(99));  // out: not part of the request
    const QString request = writeRequest(service, "Enviar", params);
    EXPECT_FALSE(hasElement(request, "codigo"));
    EXPECT_EQ(namespaceOf(request, "marca"), QString("urn:exemplo/svc"));
    OperationMessage read = readRequest(service, "Enviar", request);
    EXPECT_EQ(std::get<QString>(read.params[1]), QStringLiteral("ida"));
    // Codigo was not in the request, yet the list that was read can be written again as it stands,
    // because it still has a place for it.
    EXPECT_EQ(writeRequest(service, "Enviar", read.params), request);

    Value result = test::populated(*pedido);
    // The same list serves the response, where marca, declared var, and codigo, declared out, are
    // the ones that travel back.
    const QString response = writeResponse(service, "Enviar", result, params);
    EXPECT_TRUE(hasElement(response, "EnviarResult"));
    OperationMessage answer = readResponse(service, "Enviar", response);
    // Out values come back at their declared position, here the third, and not packed to the
    // front.
    EXPECT_EQ(std::get<qint64>(answer.params[2]), 99);
    EXPECT_EQ(writeResponse(service, "Enviar", answer.result, answer.params), response);

    // A list result takes its registered name and item name.
    auto itens = List::make(*item);
    itens->appendObject(itemWith(QStringLiteral("A")));
    // Listar has no parameters, so only the result is given.
    const QString listed = writeResponse(service, "Listar", Value(itens));
    EXPECT_TRUE(hasElement(listed, "Itens"));
    EXPECT_TRUE(hasElement(listed, "Entrada"));
    EXPECT_EQ(writeResponse(service, "Listar", readResponse(service, "Listar", listed).result), listed);

    // Enviar declares three parameters, so a list of two empty places is refused.
    EXPECT_THROW(writeRequest(service, "Enviar", std::vector<Value>(2)), SoapError);
    EXPECT_THROW(writeRequest(service, "Sumir", {}), SoapError);
}

// Covers the rpc style, in which the operation element is in the service's namespace and the
// parameters are in none, and then the step from text to encoded bytes.
TEST_F(RuntimeTest, RpcMessagesUseUnqualifiedAccessorsAndTheirEncoding) {
    const InterfaceRegistration& service = *registries.interfaces.find("IRpc");
    EXPECT_FALSE(service.documentLiteral);
    std::vector<Value> params;
    // The first character exists in ISO-8859-1 and the second does not, so the encoder has to
    // handle both cases in one string.
    params.push_back(QStringLiteral("ç€"));
    params.push_back(qint64(12));
    const QString request = writeRequest(service, "Consultar", params);
    EXPECT_EQ(namespaceOf(request, "Consultar"), QString("urn:rpc"));
    EXPECT_EQ(namespaceOf(request, "chave"), QString(""));
    OperationMessage read = readRequest(service, "Consultar", request);
    // The parameter is declared anyType, so nothing in the contract says it is an integer; it must
    // still come back as one and not as text.
    EXPECT_EQ(std::get<qint64>(read.params[1]), 12);

    const QByteArray bytes = encodeMessage(request, service.encoding);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // The first character is the single byte E7. The euro sign, U+20AC or 8364 in decimal, becomes
    // a character reference and is not lost to a replacement character.
    EXPECT_TRUE(bytes.contains("\xE7&#8364;"));
    // Qt's own parser reads the bytes by their declaration, which shows that the encoding named
    // there and the encoding used agree.
    QXmlStreamReader reader(bytes);
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"chave") text = reader.readElementText();
    }
    EXPECT_EQ(text, QStringLiteral("ç€"));
    // With no encoding given, the declaration names none.
    EXPECT_TRUE(encodeMessage("<a/>", std::nullopt).startsWith("<?xml version=\"1.0\"?><a/>"));
}

// What the reader refuses and what it still reads: documents and envelopes end with their root,
// an envelope has one body, a typed value keeps its type's range, and a double is spelled as
// XML Schema spells it (NaN, INF, -INF, and XML Schema 1.1's +INF).
TEST_F(RuntimeTest, ReaderRefusesWhatTheSchemaDoesNotAllow) {
    const QString pedidoHead = QStringLiteral("<a:Pedido xmlns:a=\"urn:exemplo/a\">");
    // The second argument is placed after the closing root tag, for testing what may follow a
    // complete document.
    const auto document = [&](const QString& fields, const QString& after = {}) {
        return pedidoHead + fields + "</a:Pedido>" + after;
    };
    const QString envelopeHead = QStringLiteral(
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">");
    // The placeholder takes the whole dados element, so a case can choose its type attribute as
    // well as its text.
    const QString rpcBody = QStringLiteral(
        "<soap:Body><r:Consultar xmlns:r=\"urn:rpc\"><chave>k</chave>%1</r:Consultar></soap:Body>");
    // Extra goes after the body but inside the envelope, and after goes behind the envelope, so a
    // case can choose on which side of the closing tag its addition stands.
    const auto rpc = [&](const QString& dados, const QString& extra = {}, const QString& after = {}) {
        return envelopeHead + rpcBody.arg(dados) + extra + "</soap:Envelope>" + after;
    };
    // The contract leaves dados open as anyType. The xsi:type attribute is what makes the reader
    // apply the range and spelling of one schema type.
    const auto typed = [&](const char* type, const char* text) {
        return rpc(
            QStringLiteral("<dados xsi:type=\"xsd:%1\">%2</dados>").arg(QLatin1String(type), QLatin1String(text)));
    };
    const InterfaceRegistration& service = *registries.interfaces.find("IRpc");
    const auto readDocument = [&](const QString& xml) { (void)fromXml(xml, *pedido); };
    const auto readRpc = [&](const QString& xml) { (void)readRequest(service, "Consultar", xml); };

    struct Case {
        const char* what;
        QString xml;
        std::function<void(const QString&)> read;
    };
    // 3000000000 is above the int maximum of 2147483647, and 40000 is above the short maximum of
    // 32767. The last entry puts a wrong spelling into a field declared double, so that the
    // contract's types are held to the same rule as types named in the message.
    const std::vector<Case> refused = {
        {"second root element", document({}, "<a:Pedido/>"), readDocument},
        {"text after the root", document({}, "texto"), readDocument},
        {"element after the envelope", rpc("<dados>x</dados>", {}, "<x/>"), readRpc},
        {"second body", rpc("<dados>x</dados>", rpcBody.arg("<dados>y</dados>")), readRpc},
        {"header after the body", rpc("<dados>x</dados>", "<soap:Header/>"), readRpc},
        {"int past its range", typed("int", "3000000000"), readRpc},
        {"short past its range", typed("short", "40000"), readRpc},
        {"integer with a fraction", typed("long", "1.0"), readRpc},
        {"integer in other digits", typed("long", "\u0661\u0662"), readRpc},
        {"lower-case nan", typed("double", "nan"), readRpc},
        {"lower-case inf", typed("double", "inf"), readRpc},
        {"signed NaN", typed("double", "-NaN"), readRpc},
        {"Infinity", typed("double", "Infinity"), readRpc},
        {"hexadecimal double", typed("double", "0x1p3"), readRpc},
        {"decimal with an exponent", typed("decimal", "1e3"), readRpc},
        {"typed double field", document("<a:Taxa>inf</a:Taxa>"), readDocument},
    };
    for (const Case& entry : refused) {
        EXPECT_THROW(entry.read(entry.xml), SoapError) << entry.what << ": " << entry.xml.toStdString();
    }

    // The counterpart of the list above, so that the refusals do not come from a reader that is
    // too strict. 3000000000 is fine as a long, -2147483648 is the lowest int, and spaces around a
    // value are allowed.
    const std::vector<Case> accepted = {
        {"comment, instruction and space after the root", document({}, " <!-- fim --> <?fim x?>\n"), readDocument},
        {"header, body, then an element of another namespace",
         envelopeHead + "<soap:Header/>" + rpcBody.arg("<dados>x</dados>") +
             "<e:Extra xmlns:e=\"urn:e\"/></soap:Envelope>",
         readRpc},
        {"long past int's range", typed("long", "3000000000"), readRpc},
        {"int at its low edge", typed("int", "-2147483648"), readRpc},
        {"signed integer", typed("int", "+7"), readRpc},
        {"+INF", typed("double", "+INF"), readRpc},
        {"-INF", typed("double", " -INF "), readRpc},
        {"NaN", typed("double", "NaN"), readRpc},
        {"double forms", typed("double", "-.5E+3"), readRpc},
        {"double with a trailing point", typed("float", "5."), readRpc},
        {"typed double field", document("<a:Taxa>INF</a:Taxa>"), readDocument},
    };
    for (const Case& entry : accepted) {
        EXPECT_NO_THROW(entry.read(entry.xml)) << entry.what << ": " << entry.xml.toStdString();
    }
    // Being accepted is not enough: these lines check the values. Index 1 is dados, after chave,
    // and -.5E+3 is -0.5 times 1000, that is -500.
    EXPECT_EQ(std::get<qint64>(readRequest(service, "Consultar", typed("long", "3000000000")).params[1]), 3000000000);
    EXPECT_EQ(std::get<double>(readRequest(service, "Consultar", typed("double", "-.5E+3")).params[1]), -500.0);
    EXPECT_EQ(fromXml(document("<a:Taxa>INF</a:Taxa>"), *pedido)->real("Taxa"),
              std::numeric_limits<double>::infinity());
}

// Accented letters appear in the interface, operation, parameter, class, field and enumeration
// names and in the namespaces. All must survive registration, writing and reading.
TEST(NonAsciiNames, NamesAndNamespacesOutsideAsciiGoAndComeBack) {
    // Static, because the registries below keep views into this text.
    static constexpr std::string_view description = R"(
interface IAção {00000000-0000-0000-0000-0000000000C1}
  namespace urn:serviço
  action urn:serviço/%operationName%
  doclit
  op Emissão(situação Situação) -> Situação
namespace urn:ação;n
enum Estado Válido Inválido
class Situação
  Código string
  Estado Estado
)";
    Registries registries;
    const ClassInfo* cls = registerContract(registries, "Acentos", description, {}).classInfo("Situação");
    ASSERT_TRUE(cls);
    auto object = create(*cls);
    object->setText("Código", QStringLiteral("ç"));
    object->setEnum("Estado", "Inválido");
    const QString xml = toXml(*object);
    // The semicolon belongs to the namespace and must not end it.
    EXPECT_EQ(namespaceOf(xml, QStringLiteral("Código")), QStringLiteral("urn:ação;n"));
    auto back = fromXml(xml, *cls);
    EXPECT_EQ(back->text("Código"), QStringLiteral("ç"));
    EXPECT_EQ(back->enumName("Estado"), "Inválido");
    // This form is given the type registry and no class, so the class has to be found from the
    // root element's name and namespace.
    EXPECT_EQ(toXml(*fromXml(xml, registries.types)), xml);

    const InterfaceRegistration& service = *registries.interfaces.find("IAção");
    EXPECT_EQ(service.soapAction("Emissão"), QStringLiteral("urn:serviço/Emissão"));
    std::vector<Value> params;
    // The object now belongs to the parameter list, and the local pointer must not be used after
    // this.
    params.push_back(std::move(object));
    const QString request = writeRequest(service, "Emissão", params);
    EXPECT_EQ(writeRequest(service, "Emissão", readRequest(service, "Emissão", request).params), request);
}

// A message type that holds itself, and a fragment field: how deep a message may nest.
class DepthTest : public ::testing::Test {
protected:
    // Filho nests the class directly, Irmaos nests it through a list declared further down, and
    // Anexo takes free XML. These are three separate ways for a message to grow deep.
    static constexpr std::string_view kNested = R"(
namespace urn:fundo
class No
  Filho No opt
  Irmaos ArrayOfNo opt
  Anexo xml opt
list ArrayOfNo No
)";

    void SetUp() override {
        no = registerContract(registries, "Fundo", kNested, {}).classInfo("No");
        ASSERT_TRUE(no);
    }

    // `levels` nested No elements, the innermost holding `inner`.
    static QString nested(int levels, const QString& inner = {}) {
        QString text;
        for (int i = 0; i < levels; ++i)
            text += i == 0 ? QStringLiteral("<f:No xmlns:f=\"urn:fundo\">") : QStringLiteral("<f:Filho>");
        // For example, nested(3, inner) gives a No holding a Filho holding a Filho, and inner
        // stands in the last of them.
        text += inner;
        for (int i = levels - 1; i >= 0; --i) text += i == 0 ? QStringLiteral("</f:No>") : QStringLiteral("</f:Filho>");
        return text;
    }

    // Counts the root as 1 and follows Filho until there is none, so it gives back the number
    // passed to nested.
    static int depthOf(const Remotable& object) {
        int depth = 1;
        for (const Remotable* at = &object; (at = at->object("Filho")) != nullptr;) ++depth;
        return depth;
    }

    Registries registries;
    const ClassInfo* no = nullptr;
};

// Checks the bound on both sides, then that list wrappers use up levels, and then that a finished
// element gives its levels back.
TEST_F(DepthTest, NestingPastTheBoundIsRefusedNotACrash) {
    constexpr int bound = XmlReader::kMaxDepth;
    // Exactly at the bound is still allowed.
    auto deepest = fromXml(nested(bound), *no);
    EXPECT_EQ(depthOf(*deepest), bound);
    // The first value is the smallest depth that must be refused; the second is far past it and
    // must end in the same orderly error.
    for (int levels : {bound + 1, 100000}) {
        try {
            (void)fromXml(nested(levels), *no);
            ADD_FAILURE() << levels << " levels accepted";
        } catch (const SoapError& error) {
            // The message has to state the bound. The number is spelled out here, so this line
            // must change together with the reader's constant.
            EXPECT_NE(std::string(error.what()).find("256"), std::string::npos) << error.what();
        }
    }
    // Lists count as levels too: a list of lists of objects, each a call deeper.
    QString lists = QStringLiteral("<f:No xmlns:f=\"urn:fundo\">");
    // Each round opens a list and an object, so the text nests 200001 elements with the root.
    for (int i = 0; i < 100000; ++i) lists += QStringLiteral("<f:Irmaos><f:No>");
    EXPECT_THROW(fromXml(lists, *no), SoapError);
    // A level ends with its element: siblings, however many, are each one level deeper, not more.
    QString siblings = QStringLiteral("<f:No xmlns:f=\"urn:fundo\"><f:Irmaos>");
    // Reaches the bound exactly: the root, Irmaos and this No are three levels, and the Filho
    // chain adds the remaining bound - 3.
    const QString item = QStringLiteral("<f:No>") + QStringLiteral("<f:Filho>").repeated(bound - 3) +
                         QStringLiteral("</f:Filho>").repeated(bound - 3) + QStringLiteral("</f:No>");
    // If levels were not given back at an end tag, the second of these siblings would already go
    // past the bound.
    for (int i = 0; i < 2 * bound; ++i) siblings += item;
    siblings += QStringLiteral("</f:Irmaos></f:No>");
    const auto wide = fromXml(siblings, *no);
    ASSERT_NE(wide->list("Irmaos"), nullptr);
    EXPECT_EQ(wide->list("Irmaos")->size(), static_cast<std::size_t>(2 * bound));
}

// A fragment is kept as XML and not turned into nested objects, so the bound on message depth does
// not apply to it.
TEST_F(DepthTest, AFragmentDeeperThanTheBoundIsCopiedExactly) {
    // Every element carries the prefix declared only on the fragment's root: the copy must
    // neither repeat the declaration nor lose it.
    constexpr int levels = 20000;
    QString fragment;
    for (int i = 0; i < levels; ++i) {
        fragment += i == 0 ? QStringLiteral("<p:e xmlns:p=\"urn:p\" p:n=\"0\">") : QStringLiteral("<p:e>");
    }
    // Adds a second prefix at the deepest point and text that needs escaping, which has to be
    // escaped again in the copy.
    fragment += QStringLiteral("<q:x xmlns:q=\"urn:q\">&lt;fim&gt;</q:x>");
    for (int i = 0; i < levels; ++i) fragment += QStringLiteral("</p:e>");
    auto object = fromXml(nested(3, "<f:Anexo>" + fragment + "</f:Anexo>"), *no);
    // The fragment sits in the third level of No, two steps of Filho below the root. The pointer
    // is borrowed from object.
    const XmlDocument* copied = object->object("Filho")->object("Filho")->xml("Anexo");
    ASSERT_TRUE(copied);
    // The prefix f of the surrounding message is in scope but not used by the fragment, and the
    // exact comparison shows that it is not carried into the copy.
    EXPECT_EQ(copied->toString(), fragment);
    // The same text by the other way in, parsed on its own and not copied out of a message.
    EXPECT_EQ(XmlDocument::parse(fragment).toString(), fragment);
}

TEST(ContractDescription, MistakesAreReportedWithModuleAndLine) {
    // Lines count from 1. The line is that of the declaration at fault, which is not always the
    // last one read: a field declared twice is reported at its class, also when the first one is
    // inherited, and the alias of an array at the alias and not at the field that uses it.
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {"namespace urn:x\nclass A\n  Campo Desconhecido", "linha 3"},
        {"namespace urn:x\nclass A\n  Campo string talvez", "linha 3"},
        {"class A", "linha 1"},
        {"interface I {G}\n  op Sem parenteses", "linha 2"},
        {"namespace {nada}/x", "linha 1"},
        {"namespace urn:x\nclass A : B", "linha 2"},
        {"namespace urn:x\nclass A\n  Campo int item=X", "linha 3"},
        {"coisa", "linha 1"},
        {"namespace urn:x\nclass A\nlist A string", "linha 3"},
        {"namespace urn:x\nclass string", "linha 2"},
        // What could be registered but never read back from the wire.
        {"namespace urn:x\nclass A\n  Cam\xff\xffpo string", "linha 3"},
        {"namespace urn:x\nclass 1A", "linha 2"},
        {"namespace urn:x\nclass A\n  Lista string[] item=a:b", "linha 3"},
        {"namespace urn:\x01x", "linha 1"},
        {"namespace urn:<x", "linha 1"},
        {"interface I {G}\n  namespace urn:a&amp;b", "linha 2"},
        {"namespace urn:x\nenum E Um Do\x02is", "linha 2"},
        {"namespace urn:x\nenum E", "linha 2"},
        {"namespace urn:x\nclass A\n  Campo string\n  Campo int", "linha 2"},
        {"namespace urn:x\nclass A\n  Campo string\nclass B : A\n  Campo int", "linha 4"},
        {"interface I {G}\n  op F(a string, a int)", "linha 2"},
        {"interface I {G}\n  op F() -> string\n  result name=<x>", "linha 3"},
        {"namespace urn:x\nalias A B[]\nalias B string\nclass C\n  Campo A", "linha 2"},
    };
    // New registries for each text, so that nothing a failed registration left behind can affect
    // the next case.
    for (const auto& [text, where] : cases) {
        Registries registries;
        try {
            registerContract(registries, "Quebrado", text, {});
            ADD_FAILURE() << "accepted: " << text;
        } catch (const SoapError& error) {
            // The module name and the line are searched for as one string, so both must be right
            // and stand together.
            EXPECT_NE(std::string(error.what()).find("Quebrado, " + where), std::string::npos) << error.what();
        }
    }
    // Lists of lists are peeled in a loop: as many brackets as a line holds. The text outlives the
    // registries, which keep views into it.
    std::string deep = "namespace urn:x\nclass A\n  Campo string";
    for (int i = 0; i < 100000; ++i) deep += "[]";
    Registries registries;
    const ClassInfo* cls = registerContract(registries, "Fundo", deep, {}).classInfo("A");
    ASSERT_TRUE(cls);
    const TypeInfo* type = cls->fields()[0]->type;
    int levels = 0;
    // Steps from each list to its item type until the type is no longer a list. The cast is to a
    // reference, so a type that calls itself a list without being one throws and does not give a
    // null pointer.
    for (; type->kind() == ValueKind::List; type = dynamic_cast<const ListInfo&>(*type).item) ++levels;
    EXPECT_EQ(levels, 100000);
}

// The module includes a catalogue and names one class from it. Registration must follow the
// references from there and leave the rest of the catalogue out.
TEST(ContractDescription, AnIncludedCatalogueGivesAModuleItsOwnCopyOfWhatItReaches) {
    // Nota exists in both namespaces, so a reference to it has to say which is meant, as Irma does
    // with Nota[um]. Nothing refers to Sobra.
    static constexpr std::string_view catalogue = R"(
elements
default text opt nil
ns um urn:um
ns dois urn:dois
namespace {um}
enum Cor
  Azul Poupança
class Nota
  Numero int
  Itens ArrayOfItem item=Item
class Item
  Cor Cor
class Sobra
  Texto string
list ArrayOfItem Item
namespace {dois}
class Nota
  Chave string
  Irma Nota[um]
)";
    // Pairs the name used on the include line with a function that supplies the text.
    static const IncludedDescription includes[] = {{"comum", [] { return catalogue; }}};
    // The shorthand {dois} is defined in the catalogue and not here, so an include also brings its
    // namespace names along.
    static constexpr std::string_view module = R"(
include comum
interface I {G}
  namespace urn:i
  op Envia(nota Nota[dois]) -> string
  param nota ns={dois} nil
)";
    Registries registries;
    const ContractModule& contract = registerContract(registries, "Modulo", module, {}, includes);
    // Reached: both Nota (the second through Irma), Item, its list and its enumeration; not Sobra.
    std::vector<std::string> registered;
    // Flattened to native name, XML name and namespace, so that one comparison also covers the
    // order of registration.
    for (const TypeRegistration& entry : registries.types.types()) {
        registered.push_back(std::string(entry.nativeName) + "=" + std::string(entry.xmlName) + "@" +
                             std::string(entry.xmlNamespace));
    }
    // Three classes stand here twice under the same XML name and namespace, with numbered native
    // names to tell them apart. The enumeration and the list stand once.
    const std::vector<std::string> expected = {
        "Cor=Cor@urn:um",      "Nota2=Nota@urn:um",   "Nota=Nota@urn:um",
        "Item2=Item@urn:um",   "Item=Item@urn:um",    "ArrayOfItem=ArrayOfItem@urn:um",
        "Nota3=Nota@urn:dois", "Nota4=Nota@urn:dois",
    };
    EXPECT_EQ(registered, expected);
    // The operation takes the Nota of urn:dois by its unique native name. Nota4, checked next, is
    // the element class with the same XML name.
    EXPECT_EQ(contract.interfaceInfo("I")->operations()[0].params[0].type, contract.classInfo("Nota3"));
    EXPECT_TRUE(contract.classInfo("Nota4")->isElementClass());
    EXPECT_EQ(contract.classInfo("Nota3")->field("Irma")->type, contract.classInfo("Nota2"));
    // Both flags come from the catalogue's own line "default text opt nil".
    EXPECT_EQ(contract.classInfo("Nota3")->field("Chave")->flags, kOptional | kNillable);
    EXPECT_EQ(registries.types.externalPropName(*contract.classInfo("Nota2"), "Itens"), "[ArrayItemName=\"Item\"]");
    EXPECT_EQ(registries.interfaces.find("I")->param("Envia", "nota")->externalInfo.xmlNamespace, "urn:dois");

    // An include that does not exist, a Nota without the namespace it needs, and a namespace name
    // that nobody defined. Only a part of the message is compared here, without the line.
    const std::vector<std::pair<std::string_view, std::string>> mistakes = {
        {"include outro", "desconhecido"},
        {"include comum\ninterface I {G}\n  op F(n Nota) -> string", "mais de um namespace"},
        {"include comum\ninterface I {G}\n  op F(n Nota[tres]) -> string", "{tres}"},
    };
    for (const auto& [text, message] : mistakes) {
        Registries other;
        try {
            registerContract(other, "Quebrado", text, {}, includes);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const SoapError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

// Checks the text form of decimals from two sources, parsed text and doubles. Neither may lose
// digits or produce an exponent.
TEST(XsValues, DecimalsKeepEveryDigitInCanonicalForm) {
    // "+001.500" loses its sign and its outer zeros and becomes 1.5. The last entry has a whole
    // part of 20 digits, more than a 64-bit integer holds, and must keep them all.
    const std::vector<std::pair<const char16_t*, const char*>> valid = {
        // A decimal has no negative zero: the sign of zero goes.
        {u"0", "0"},  {u"-0.000", "0"}, {u"+001.500", "1.5"},
        {u"3.", "3"}, {u".5", "0.5"},   {u"-12345678901234567890.0001", "-12345678901234567890.0001"},
    };
    for (const auto& [text, canonical] : valid) {
        EXPECT_EQ(XsDecimal::parse(text).toString(), QString::fromLatin1(canonical));
    }
    // The entry with a leading space shows that parse does not trim; spaces around a value are not
    // its concern.
    for (const char16_t* text : {u"", u".", u"1e5", u"1,5", u"--1", u" 1", u"NaN"}) {
        EXPECT_THROW(XsDecimal::parse(text), SoapError);
    }
    // The digits are the shortest that give the same double again: 0.1 stays 0.1, while
    // 0.30000000000000004 needs all its digits. Exponents are written out as zeros.
    const std::vector<std::pair<double, const char*>> doubles = {
        {0.1, "0.1"},
        {-1e21, "-1000000000000000000000"},
        {0.125, "0.125"},
        {1e-7, "0.0000001"},
        {-2.5e-10, "-0.00000000025"},
        {123456.789, "123456.789"},
        {-0.0, "0"},
        {0.30000000000000004, "0.30000000000000004"},
    };
    for (const auto& [value, text] : doubles) {
        EXPECT_EQ(XsDecimal::fromDouble(value).toString(), QString::fromLatin1(text)) << value;
    }
}

TEST(XsValues, DateTimesAreCheckedAndKeepFractionAndZone) {
    // Trailing zeros of the fraction go, and a zero offset becomes Z. Seven decimals are kept,
    // which is finer than the milliseconds of QDateTime. Hour 24 rolls over into the next month or
    // year where needed, and in 2024 into February 29.
    const std::vector<std::pair<const char16_t*, const char*>> valid = {
        {u"2024-02-29T23:59:59", "2024-02-29T23:59:59"},
        {u"2026-12-15T06:00:00.1230Z", "2026-12-15T06:00:00.123Z"},
        {u"2026-12-15T06:00:00+00:00", "2026-12-15T06:00:00Z"},
        {u"2026-12-15T06:00:00.0000001-03:00", "2026-12-15T06:00:00.0000001-03:00"},
        // The end of a day is the next day's first instant.
        {u"2026-12-15T24:00:00Z", "2026-12-16T00:00:00Z"},
        {u"2024-12-31T24:00:00.000-03:00", "2025-01-01T00:00:00-03:00"},
        {u"2024-02-28T24:00:00", "2024-02-29T00:00:00"},
    };
    for (const auto& [text, canonical] : valid) {
        EXPECT_EQ(XsDateTime::parse(text).toString(), QString::fromLatin1(canonical));
    }
    // Hour 24 is allowed only with nothing after it, and not where the next day would fall in year
    // 10000. February 29 of 2026 is refused before any rollover could turn it into March 1.
    for (const char16_t* text :
         {u"2023-02-29T00:00:00", u"2026-12-15", u"2026-12-15T24:00:01", u"2026-12-15T24:01:00",
          u"2026-12-15T24:00:00.5", u"2026-12-15T25:00:00", u"9999-12-31T24:00:00", u"2026-02-29T24:00:00",
          u"0000-01-01T00:00:00", u"2026-12-15T06:00:00+15:00", u"2026-12-15T06:00:00.", u"2026-12-15 06:00:00"}) {
        EXPECT_THROW(XsDateTime::parse(text), SoapError);
    }
    // Local time with 250 milliseconds, written below as .25 and without a zone.
    const QDateTime local(QDate(2026, 12, 15), QTime(6, 30, 0, 250));
    EXPECT_EQ(XsDateTime::fromDateTime(local).toString(), QStringLiteral("2026-12-15T06:30:00.25"));
    EXPECT_EQ(XsDateTime::fromDateTime(local).toDateTime(), local);
}

TEST(XsValues, XmlFragmentsKeepEveryElementInItsNamespace) {
    // The first text leaves the default namespace inside b and returns to it for d; the second
    // binds p anew inside p:b and returns to the outer meaning after it. The exact comparison
    // shows that no declaration is lost, added or moved.
    const std::vector<const char*> exact = {
        "<a xmlns=\"urn:d\"><b xmlns=\"\"><c/></b><d/></a>",
        "<p:a xmlns:p=\"urn:p\"><p:b xmlns:p=\"urn:q\"><p:c/></p:b><p:c/></p:a>",
        "<a><b xmlns=\"urn:d\"><c xmlns=\"\"/></b></a>",
    };
    for (const char* text : exact) {
        EXPECT_EQ(XmlDocument::parse(QString::fromLatin1(text)).toString(), QString::fromLatin1(text));
    }
}

TEST(XsValues, XmlFragmentsNeedOneRootElement) {
    // Empty text is allowed and gives an empty document; the refusals below are for text that is
    // there but is not one element.
    EXPECT_TRUE(XmlDocument::parse("").isEmpty());
    EXPECT_EQ(XmlDocument::parse("<x:a xmlns:x=\"urn:f\"><b/></x:a>").rootNamespace(), QStringLiteral("urn:f"));
    // The last two entries declare the same prefix, or the default namespace, twice on one
    // element, which is not well-formed XML even though there is a single root.
    for (const char* text : {"<a/><b/>", "<a>", "texto", "<a/>texto", "<a><b xmlns=\"urn:u\" xmlns=\"urn:v\"/></a>",
                             "<p:a xmlns:p=\"urn:u\" xmlns:p=\"urn:v\"/>"}) {
        EXPECT_THROW(XmlDocument::parse(QString::fromLatin1(text)), SoapError) << text;
    }
}

}  // namespace
}  // namespace vorka::soap
