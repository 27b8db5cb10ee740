/*
 * Reads a contract description, a text of one declaration per line, into the type and interface
 * descriptors of a module and enters them in the registries. registerContract drives a
 * ContractBuilder through a fixed order: parse collects declarations whose types are still names,
 * expandIncludes adds copies of the catalogue types those names reach, resolve turns names into
 * descriptor pointers, and registerAll hands the result over. Between the steps the data sits in
 * pending records that hold views, not copies, of the description, the catalogue texts and
 * interned strings, so those texts must outlive the builder. A bad line at any step throws a
 * SoapError that names the contract and the line.
 */
#include "platform/soap/ContractModule.h"

#include "platform/soap/SoapError.h"

#include <QByteArrayView>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace vorka::soap {

// Gives nullptr for an unknown name, and while the module is being built also for an alias whose
// base is not resolved yet: declareType enters it with a null descriptor to reserve the name.
const TypeInfo* ContractModule::type(std::string_view nativeName) const {
    const auto found = byNative_.find(nativeName);
    return found == byNative_.end() ? nullptr : found->second;
}

const ClassInfo* ContractModule::classInfo(std::string_view nativeName) const {
    // The cast passes a null on and yields null for a type that is not a class, so a caller cannot
    // tell an unknown name from, say, a list.
    return dynamic_cast<const ClassInfo*>(type(nativeName));
}

const InterfaceInfo* ContractModule::interfaceInfo(std::string_view name) const {
    // A linear search by exact name; the first interface declared under it is the one found.
    for (const InterfaceInfo& info : interfaces_) {
        if (info.name() == name) return &info;
    }
    return nullptr;
}

namespace {

// '\r' counts as space, so lines ending in "\r\n" read like lines ending in "\n". The newline
// itself is missing because the callers have cut the text at it already.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Narrows the view without copying; a text of spaces alone comes out empty, which the line readers
// treat as a blank line.
std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The words of a line, into a buffer kept from line to line.
void splitInto(std::string_view text, std::vector<std::string_view>& tokens) {
    // Clearing keeps the buffer's capacity for the next line. The words are views into text, so
    // they last only as long as it does.
    tokens.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isSpace(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !isSpace(text[pos])) ++pos;
        // Empty only after trailing spaces: in "a " the second round skips the space and stops at
        // the end with nothing to add.
        if (pos > start) tokens.push_back(text.substr(start, pos - start));
    }
}

// "Name=Xml" -> (Name, Xml); "Name" -> (Name, "").
std::pair<std::string_view, std::string_view> nameAndXml(std::string_view token) {
    const auto equals = token.find('=');
    // Only the first "=" splits: "A=b=c" gives (A, "b=c"). "A=" and "A" both give an empty second
    // part, so callers cannot tell them apart.
    if (equals == std::string_view::npos) return {token, {}};
    return {token.substr(0, equals), token.substr(equals + 1)};
}

// Whether Qt's reader gives back that text as it was written: valid UTF-8 of characters XML allows.
bool survivesXml(std::string_view text, bool asName) {
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // fromUtf8 puts U+FFFD in place of invalid bytes, so converting back gives other bytes than
    // the input, and the text is refused here before any XML is written.
    if (value.toUtf8() != QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))) return false;
    QString document;
    QXmlStreamWriter writer(&document);
    // The text is tried where it will stand, since the rules differ: "1a" comes back unchanged as
    // the content of an element but is refused as an element's name.
    if (asName) {
        writer.writeEmptyElement(value);
    } else {
        writer.writeTextElement(QStringLiteral("a"), value);
    }
    writer.writeEndDocument();
    QXmlStreamReader reader(document);
    if (!reader.readNextStartElement()) return false;
    if (asName) return !reader.hasError() && reader.qualifiedName() == value;
    return reader.readElementText() == value && !reader.hasError();
}

// Element names (and the XML names of types): names without a prefix that XML accepts.
// 1: may start an ASCII name; 2: may follow in one.
constexpr std::array<std::uint8_t, 256> kNameChars = [] {
    // Built at compile time. Bytes from 0x80 up stay 0, which sends names outside ASCII to the
    // slower check by Qt's reader.
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        // A letter or "_" sets both bits (3 = 1 | 2), a digit, "-" or "." only the second.
        // "Item-1" therefore passes by the table alone, while "1Item" fails at its first
        // character.
        table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((letter ? 3 : 0) | (other ? 2 : 0));
    }
    return table;
}();

bool isXmlName(std::string_view name) {
    if (name.empty()) return false;
    // The cast to unsigned char matters: a plain char may be negative for bytes from 0x80 up and
    // would index outside the table.
    bool ascii = (kNameChars[static_cast<unsigned char>(name.front())] & 1) != 0;
    for (std::size_t i = 1; ascii && i < name.size(); ++i)
        ascii = (kNameChars[static_cast<unsigned char>(name[i])] & 2) != 0;
    if (ascii) return true;
    // Reached by names the table did not accept. The colon is refused first, as a prefix is not
    // allowed here; the XML round trip then decides, so names with accented letters can pass and
    // "1Item" cannot.
    return name.find(':') == std::string_view::npos && survivesXml(name, true);
}

// Namespaces and enumeration values: text that goes through XML unchanged.
bool isXmlText(std::string_view text) {
    bool printable = true;
    // Printable ASCII skips the round trip, and so does an empty text, for which the loop does not
    // run. Bytes from 0x80 up fail the range whether char is signed or not, and go to the full
    // check.
    for (std::size_t i = 0; printable && i < text.size(); ++i) printable = text[i] >= 0x20 && text[i] < 0x7F;
    return printable || survivesXml(text, false);
}

// The order is an index into defaults_ and must match the words in the categories array of
// parseTopLevel: "text" is 0 and "xml" is 4.
enum class Category { Text, List, Object, Value, Xml };

Category categoryOf(ValueKind kind) {
    switch (kind) {
    case ValueKind::Text: return Category::Text;
    case ValueKind::List: return Category::List;
    case ValueKind::Object: return Category::Object;
    case ValueKind::Xml: return Category::Xml;
    // Every kind without a case of its own takes the flags given by "default value".
    default: return Category::Value;
    }
}

struct ParsedCatalogue;

// A type of an included catalogue, and the native names of its copy in the module being read.
struct IncludedType {
    // One of "class", "list", "enum" or "alias"; parseCatalogue stores no other, and readCopy and
    // reachIncludedTypes branch on it.
    std::string_view keyword;
    std::string_view xmlName;
    std::string_view xmlNamespace;
    // Empty for a class, exactly one word for a list (its item) or an alias (its base), and any
    // values written on the line itself for an enum.
    std::vector<std::string_view> header;  // tokens after the name
    // Its indented lines, as words kept by the catalogue.
    const ParsedCatalogue* catalogue = nullptr;
    // Positions instead of pointers, because the catalogue's words and lineWords grow while it is
    // read. A type's lines are contiguous: indented lines go to the type opened last.
    std::size_t firstWord = 0;
    std::size_t firstLine = 0;
    std::size_t lines = 0;

    // Calls f with the words of each indented line.
    template <typename F>
    void forEachLine(F&& f) const;
    bool paired = false;  // a holder with its element class
    // State of the module being read, kept in a catalogue that modules share: parseCatalogue
    // clears it on reuse, and nameCopies sets holder and element afresh before they are read.
    bool reached = false;
    std::string_view holder;
    std::string_view element;
};

// A catalogue as read once; every module that includes it takes its copies from it, one module
// after the other.
struct ParsedCatalogue {
    // Compared by address and size, not by content, to decide whether this reading can serve
    // another module.
    std::span<const NamespaceSymbol> symbols;             // what its namespaces were expanded with
    std::vector<std::vector<std::string_view>> settings;  // its ns and default lines
    // A deque, because byXml, resolvedReferences_ and the builder's work lists hold pointers to
    // these types and adding at the end must not move them.
    std::deque<IncludedType> types;
    // A multimap, since one XML name may stand in several namespaces; parseCatalogue refuses the
    // same name twice in one.
    std::unordered_multimap<std::string_view, IncludedType*> byXml;
    std::vector<std::string_view> words;   // the words of the types' indented lines, one line after the other
    std::vector<std::uint32_t> lineWords;  // how many words each of those lines has
};

template <typename F>
void IncludedType::forEachLine(F&& f) const {
    // Only word counts are stored, so each line begins where the one before it ended: with counts
    // 2 and 3, the second line's words start at firstWord + 2.
    std::size_t first = firstWord;
    for (std::size_t line = firstLine; line < firstLine + lines; ++line) {
        const std::uint32_t count = catalogue->lineWords[line];
        f(std::span<const std::string_view>(catalogue->words).subspan(first, count));
        first += count;
    }
}

}  // namespace

// Holds the state of reading one module and is used once, its public steps called in the order in
// which they are declared. Declarations are only noted while lines are read, so a type may be used
// above the line that declares it; an alias of an alias is the exception.
class ContractBuilder {
public:
    ContractBuilder(Registries& registries, ContractModule& module, std::span<const NamespaceSymbol> symbols,
                    std::span<const IncludedDescription> includes)
        : registries_(registries), module_(module), globalSymbols_(symbols), includes_(includes) {}

    void parse(std::string_view description) {
        // At most a field per line.
        std::size_t lines = 1;
        for (const char *at = description.data(), *stop = at + description.size();
             (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(stop - at)))); ++at) {
            ++lines;
        }
        // The line count is an upper bound, as blank lines and headers count too. fields_ grows
        // only in parse and readCopies; it must not grow once defineClass passes spans of it to
        // the classes.
        module_.fields_.reserve(module_.fields_.size() + lines);
        std::size_t pos = 0;
        // With "<=" a text ending in a newline is read as having one more, empty line, and so is
        // an empty description; parseLine passes over both.
        while (pos <= description.size()) {
            const auto end = description.find('\n', pos);
            const std::string_view line = description.substr(pos, end == std::string_view::npos ? std::string_view::npos
                                                                                                : end - pos);
            // Counted before the line is read, so that messages number lines from 1.
            ++line_;
            parseLine(line);
            if (end == std::string_view::npos) break;
            pos = end + 1;
        }
    }

    // Adds the included catalogues' types that the module reaches, as the module's own.
    void expandIncludes();
    // Needs every declaration in place, the included copies too. Afterwards no alias in byNative_
    // is left with a null descriptor.
    void resolve();
    // Only after resolve: it dereferences the pending types' info, which is null for aliases until
    // then.
    void registerAll();

private:
    // Entry i belongs to module_.fields_[i]: parseField adds to both lists together and resolve
    // pairs them by index. set and clear adjust the defaults of the field's category, clear having
    // the last word.
    struct PendingField {
        std::string_view typeName;
        Flags set = 0;
        Flags clear = 0;
        int line = 0;
    };
    // The class's fields are the fieldCount entries from firstField on. They are contiguous
    // because parseField adds only to the class declared last.
    struct PendingClass {
        ClassInfo* info = nullptr;
        std::string_view parentName;
        std::size_t firstField = 0;
        std::size_t fieldCount = 0;
        bool element = false;
        bool defined = false;
        int line = 0;
    };
    struct PendingType {
        TypeInfo* info = nullptr;  // for aliases: created at resolution
        TypeCategory category = TypeCategory::Class;
        std::size_t index = 0;  // into classes_ / pending lists / aliases
        std::string_view xmlNamespace;
        std::string_view nativeName;
        std::string_view xmlName;
        std::string_view reference;  // item type of a list, base of an alias
        int line = 0;
    };
    // The operation and the parameter are held by position, not by address, since both lists grow
    // while later lines are read; resolve goes through the positions to store the type.
    struct PendingParam {
        InterfaceInfo* owner = nullptr;
        std::size_t operation = 0;
        int param = -1;  // -1: the result
        std::string_view typeName;
        int line = 0;
    };
    // Goes to the registry by operation and parameter name. externalInfo is an owned string,
    // because its text is built here and stands in no description.
    struct PendingInfo {
        bool method = false;
        std::string_view operation;
        std::string_view param;
        std::string externalInfo;
        Flags flags = 0;
    };
    // className stays a name until registerAll looks it up as a class; renameModuleReferences may
    // have changed it to an included copy's name by then.
    struct PendingHeader {
        std::string_view className;
        std::string_view name;
        std::string_view xmlNamespace;
        bool required = false;
        HeaderDirection direction = HeaderDirection::InOut;
        int line = 0;
    };
    struct PendingInterface {
        InterfaceInfo* info = nullptr;
        std::string_view xmlNamespace;
        std::optional<std::string_view> encoding;
        std::string_view action;
        bool documentLiteral = false;
        std::vector<PendingHeader> headers;
        std::vector<PendingInfo> infos;
    };
    // The block that an indented line goes on with. Lists, aliases and element classes leave it at
    // None, so an indented line below one of them is refused.
    enum class Block { None, Interface, Class, Enum };

    // line_ is the line read last, so the steps that run after reading set it to the declaration's
    // own line before they call this. where_ adds which text the number counts in: a catalogue, or
    // the copies made from it.
    [[noreturn]] void fail(const std::string& message) const {
        throw SoapError("Contrato " + std::string(module_.name()) + (where_.empty() ? "" : ", " + where_) + ", linha " +
                        std::to_string(line_) + ": " + message);
    }

    void parseLine(std::string_view raw);
    void parseTopLevel(const std::vector<std::string_view>& tokens);
    // A class, element, list, alias or enum line, its name already split at "=".
    void declareType(const std::vector<std::string_view>& tokens, std::string_view native, std::string_view xml);
    // A line of the included copies, as its words: read as the line they would make.
    void copyLine(bool indented);
    void parseTokens(std::string_view text, bool indented, bool interfaces);
    void parseInterfaceLine(std::string_view text, const std::vector<std::string_view>& tokens);
    void parseOperation(std::string_view text);
    void parseElementInfo(const std::vector<std::string_view>& tokens, bool method);
    void parseField(const std::vector<std::string_view>& tokens);
    void parseCatalogue(const IncludedDescription& include);
    IncludedType* findIncluded(std::string_view reference);
    std::string_view nativeOf(std::string_view reference);
    // The steps of expandIncludes: which included types the module reaches (how many), the names
    // of their copies, the module's references to them, the copies read as the module's lines.
    std::size_t reachIncludedTypes();
    void nameCopies(std::size_t reached);
    void renameModuleReferences();
    void readCopies();
    void readCopy(const IncludedType& type, const std::string_view*& nextReference);
    // A declaration line of a copy, as its words.
    void declareCopy(std::initializer_list<std::string_view> words, std::string_view native, std::string_view xml);
    // Calls f with each included type the module reaches, catalogue by catalogue, in their order.
    template <typename F>
    void forEachReached(F&& f) {
        // readCopies runs through this twice and matches the two passes by position, so the order
        // must not change between them.
        for (const auto& catalogue : catalogues_) {
            for (IncludedType& type : catalogue->types) {
                if (type.reached) f(type);
            }
        }
    }

    std::string_view expand(std::string_view text);
    void name(std::string_view nativeName, const TypeInfo* type) {
        // Built-in names are refused because lookup tries the built-in types first: a module's
        // type of that name could not be reached.
        if (nativeName.empty() || xsd::builtin(nativeName)) fail("nome de tipo inválido: " + std::string(nativeName));
        // Types of every sort share this one map, so a list and a class cannot have the same
        // native name either.
        if (!module_.byNative_.emplace(nativeName, type).second)
            fail("tipo declarado duas vezes: " + std::string(nativeName));
    }
    Flags flagOf(std::string_view word) const;
    // What goes on the wire as a name, a namespace or an enumeration value must come back from
    // the reader as it was written.
    std::string_view xmlName(std::string_view name, const char* what) const {
        // The name comes back unchanged, which lets callers check it in the middle of an
        // assignment.
        if (!isXmlName(name)) fail(std::string(what) + " não é um nome XML: " + std::string(name));
        return name;
    }
    std::string_view xmlNamespace(std::string_view uri) const {
        // Qt's writer puts a namespace into its declaration unescaped.
        bool plain = true;  // printable ASCII without < & "
        for (std::size_t i = 0; plain && i < uri.size(); ++i) {
            const char c = uri[i];
            plain = c >= 0x20 && c < 0x7F && c != '<' && c != '&' && c != '"';
        }
        // The two URIs are the ones XML reserves for the prefixes "xml" and "xmlns".
        if (plain && uri != "http://www.w3.org/XML/1998/namespace" && uri != "http://www.w3.org/2000/xmlns/")
            return uri;
        // Reached by the reserved URIs and by any text that is not plain. A namespace with
        // characters outside ASCII still passes if it survives the round trip and holds none of
        // the three characters that would need escaping.
        if (!isXmlText(uri) || uri.find_first_of("<&\"") != std::string_view::npos ||
            uri == "http://www.w3.org/XML/1998/namespace" || uri == "http://www.w3.org/2000/xmlns/") {
            fail("namespace inválido: " + std::string(uri));
        }
        return uri;
    }
    void enumValue(EnumInfo& info, std::string_view value) const {
        if (!isXmlText(value)) fail("valor de enumeração inválido: " + std::string(value));
        info.values.push_back(value);
    }
    const TypeInfo* lookup(std::string_view name, int line);
    void defineClass(PendingClass& pending, int depth);

    Registries& registries_;
    ContractModule& module_;
    std::span<const NamespaceSymbol> globalSymbols_;
    std::span<const IncludedDescription> includes_;
    std::vector<NamespaceSymbol> localSymbols_;
    // Shared with the registries' cache, so a catalogue read for one module serves the next.
    std::vector<std::shared_ptr<ParsedCatalogue>> catalogues_;
    // Remembers misses as null too. It is filled only after the whole description is read, when no
    // further include can change an answer.
    std::unordered_map<std::string_view, IncludedType*> resolvedReferences_;
    std::string where_;
    std::vector<std::string_view> lineTokens_;  // the words of the line being read
    std::vector<std::string_view> names_;       // a class's field names, while checking them
    std::vector<std::string_view> words_;       // the words of an operation's parameter, or after its list
    // Indexed by Category and applied in resolve, after all reading: a default line also affects
    // the fields above it, and one in a catalogue affects the module's own fields.
    Flags defaults_[5] = {0, 0, 0, 0, 0};
    int line_ = 0;
    Block block_ = Block::None;
    // Stays in force until the next namespace line. A catalogue keeps its own while it is read, so
    // an include does not change it.
    std::string_view currentNamespace_;

    std::vector<PendingInterface> interfaces_;
    std::vector<PendingClass> classes_;
    std::vector<PendingField> fields_;
    std::vector<PendingType> types_;
    std::vector<PendingParam> params_;
    std::unordered_map<std::string_view, std::size_t> classIndex_;
};

void ContractBuilder::parseLine(std::string_view raw) {
    const std::string_view text = trim(raw);
    if (text.empty() || text.front() == '#') return;
    splitInto(text, lineTokens_);
    // Indentation is taken from the raw line, as trimming has removed it from text. raw cannot be
    // empty here, because text is not.
    parseTokens(text, isSpace(raw.front()), true);
}

// The line's tokens (lineTokens_): a top-level line opens a block, an indented one goes on with
// the open block. A copied catalogue line never belongs to an interface.
void ContractBuilder::parseTokens(std::string_view text, bool indented, bool interfaces) {
    // A reference to the shared buffer, not a copy: code called from here that splits more text
    // must use another buffer, as parseOperation does with words_.
    const std::vector<std::string_view>& tokens = lineTokens_;
    if (!indented) {
        block_ = Block::None;
        parseTopLevel(tokens);
        return;
    }
    switch (block_) {
    case Block::Interface:
        // A copied line arrives with an empty text, and an operation could not be read from that.
        if (!interfaces) fail("linha recuada fora de um bloco");
        parseInterfaceLine(text, tokens);
        break;
    case Block::Class: parseField(tokens); break;
    case Block::Enum:
        // Values may run over several indented lines, each adding to the enumeration opened last.
        for (std::string_view value : tokens) enumValue(module_.enums_.back(), value);
        break;
    case Block::None: fail("linha recuada fora de um bloco");
    }
}

void ContractBuilder::parseTopLevel(const std::vector<std::string_view>& tokens) {
    const std::string_view keyword = tokens[0];
    // The count includes the keyword itself: need(2) asks for one argument.
    auto need = [&](std::size_t count) {
        if (tokens.size() < count) fail("faltam argumentos em " + std::string(keyword));
    };
    // Accepted and passed over: the module's name is the one given to registerContract.
    if (keyword == "module") {
        return;
    } else if (keyword == "include") {
        need(2);
        const IncludedDescription* found = nullptr;
        for (const IncludedDescription& candidate : includes_) {
            if (candidate.name == tokens[1]) found = &candidate;
        }
        if (!found) fail("catálogo desconhecido " + std::string(tokens[1]));
        parseCatalogue(*found);
    } else if (keyword == "ns") {
        need(3);
        // The value is expanded before the symbol is added, so it can use earlier symbols, even an
        // earlier one of its own name: after "ns a urn:x", the line "ns a {a}/y" makes it
        // "urn:x/y".
        localSymbols_.push_back({tokens[1], expand(tokens[2])});
    } else if (keyword == "default") {
        need(2);
        static constexpr std::string_view categories[] = {"text", "list", "object", "value", "xml"};
        std::size_t index = 0;
        while (index < 5 && categories[index] != tokens[1]) ++index;
        if (index == 5) fail("categoria desconhecida " + std::string(tokens[1]));
        // A new line replaces the earlier one for its category instead of adding to it: "default
        // text opt" followed by "default text nil" leaves only nil, and "default text" alone
        // clears the flags.
        defaults_[index] = 0;
        for (std::size_t i = 2; i < tokens.size(); ++i) defaults_[index] |= flagOf(tokens[i]);
    } else if (keyword == "interface") {
        need(3);
        InterfaceInfo& info = module_.interfaces_.emplace_back(tokens[1], tokens[2]);
        interfaces_.push_back({&info, {}, std::nullopt, {}, false, {}, {}});
        block_ = Block::Interface;
    } else if (keyword == "namespace") {
        need(2);
        currentNamespace_ = xmlNamespace(expand(tokens[1]));
    } else if (keyword == "class" || keyword == "element" || keyword == "list" || keyword == "alias" ||
               keyword == "enum") {
        need(keyword == "list" || keyword == "alias" ? 3 : 2);
        const auto [native, xml] = nameAndXml(tokens[1]);
        declareType(tokens, native, xml);
    } else {
        fail("palavra desconhecida " + std::string(keyword));
    }
}

void ContractBuilder::declareType(const std::vector<std::string_view>& tokens, std::string_view native,
                                  std::string_view xml) {
    const std::string_view keyword = tokens[0];
    if (keyword == "class" || keyword == "element") {
        if (currentNamespace_.empty()) fail("tipo antes de qualquer namespace");
        // An element class may leave out its XML name, and registerAll then gives it its parent's.
        // Its native name does not go on the wire in that case, so it is not checked.
        if (keyword == "class" || !xml.empty()) xmlName(xml.empty() ? native : xml, "tipo");
        std::string_view parent;
        // The colon must be a word of its own: "class A : B" has four words, while "class A: B"
        // has three and is refused.
        if (tokens.size() >= 4 && tokens[2] == ":") parent = tokens[3];
        else if (tokens.size() != 2) fail("esperado \"class Nome[=NomeXml] [: Pai]\"");
        const bool element = keyword == "element";
        if (element && parent.empty()) fail("classe de elemento sem a classe que ela representa");
        ClassInfo& info = module_.classes_.emplace_back(native);
        name(native, &info);
        // firstField is taken before any field of the class is read. This entry must be added
        // before the one in types_ below, which stores its index as size() - 1.
        classes_.push_back({&info, parent, fields_.size(), 0, element, false, line_});
        types_.push_back({&info, TypeCategory::Class, classes_.size() - 1, currentNamespace_, native, xml, {}, line_});
        block_ = element ? Block::None : Block::Class;
    } else if (keyword == "list" || keyword == "alias") {
        if (currentNamespace_.empty()) fail("tipo antes de qualquer namespace");
        xmlName(xml.empty() ? native : xml, "tipo");
        if (keyword == "list") {
            ListInfo& info = module_.lists_.emplace_back(native);
            name(native, &info);
            types_.push_back({&info, TypeCategory::List, module_.lists_.size() - 1, currentNamespace_, native, xml,
                              tokens[2], line_});
        } else {
            // The null entry reserves the name at once, so that a second type under it is refused.
            name(native, nullptr);  // made once its base is known
            types_.push_back({nullptr, TypeCategory::Alias, 0, currentNamespace_, native, xml, tokens[2], line_});
        }
    } else {
        if (currentNamespace_.empty()) fail("tipo antes de qualquer namespace");
        xmlName(xml.empty() ? native : xml, "tipo");
        EnumInfo& info = module_.enums_.emplace_back(native);
        name(native, &info);
        // Values on the declaration line and those on the indented lines below end up in the same
        // list, in the order written.
        for (std::size_t i = 2; i < tokens.size(); ++i) enumValue(info, tokens[i]);
        types_.push_back(
            {&info, TypeCategory::Enumeration, module_.enums_.size() - 1, currentNamespace_, native, xml, {}, line_});
        block_ = Block::Enum;
    }
}

void ContractBuilder::parseInterfaceLine(std::string_view text, const std::vector<std::string_view>& tokens) {
    PendingInterface& current = interfaces_.back();
    // A known keyword with the wrong number of words matches no branch and ends in the error for
    // unknown lines.
    const std::string_view keyword = tokens[0];
    if (keyword == "namespace" && tokens.size() == 2) {
        current.xmlNamespace = xmlNamespace(expand(tokens[1]));
    } else if (keyword == "encoding" && tokens.size() == 2) {
        // "none" gives the same empty optional as an interface without an encoding line, so it
        // serves to undo an earlier one.
        current.encoding = tokens[1] == "none" ? std::nullopt : std::optional<std::string_view>(tokens[1]);
    } else if (keyword == "action" && tokens.size() == 2) {
        current.action = tokens[1] == "none" ? std::string_view() : expand(tokens[1]);
    } else if (keyword == "doclit" && tokens.size() == 1) {
        current.documentLiteral = true;
    } else if (keyword == "header" && tokens.size() >= 4) {
        PendingHeader header{tokens[1], xmlName(tokens[2], "cabeçalho"), xmlNamespace(expand(tokens[3])),
                             false,     HeaderDirection::InOut,          line_};
        // The options may come in any order; of several directions the last one counts.
        for (std::size_t i = 4; i < tokens.size(); ++i) {
            if (tokens[i] == "required") header.required = true;
            else if (tokens[i] == "in") header.direction = HeaderDirection::In;
            else if (tokens[i] == "out") header.direction = HeaderDirection::Out;
            else if (tokens[i] == "inout") header.direction = HeaderDirection::InOut;
            else fail("opção de cabeçalho desconhecida " + std::string(tokens[i]));
        }
        current.headers.push_back(header);
    } else if (keyword == "op") {
        // The text is used instead of the words because parentheses and commas need no spaces
        // around them: "op Add(a int,b int)" would split in the wrong places.
        parseOperation(trim(text.substr(2)));
    } else if (keyword == "result" || keyword == "param") {
        parseElementInfo(tokens, keyword == "result");
    } else {
        fail("linha de interface desconhecida: " + std::string(text));
    }
}

void ContractBuilder::parseOperation(std::string_view text) {
    const auto open = text.find('(');
    // First "(" to last ")": whatever lies between is taken as the parameter list, and the result
    // is looked for after it.
    const auto close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        fail("esperado \"op Nome(parâmetros) [-> Tipo]\"");
    }
    InterfaceInfo& owner = *interfaces_.back().info;
    // The reference is valid until the next operation is added, which does not happen in this
    // method; params_ keeps the index instead.
    OperationInfo& operation = owner.operations().emplace_back();
    const std::size_t operationIndex = owner.operations().size() - 1;
    operation.name = trim(text.substr(0, open));
    if (operation.name.empty()) fail("operação sem nome");
    xmlName(operation.name, "operação");

    std::string_view list = text.substr(open + 1, close - open - 1);
    // An empty list ends at once, and so does what follows a trailing comma. An empty place
    // between two commas is an error, since it splits into no words.
    while (!trim(list).empty()) {
        const auto comma = list.find(',');
        std::vector<std::string_view>& tokens = words_;
        splitInto(list.substr(0, comma), tokens);
        ParamInfo param;
        std::size_t i = 0;
        // The mode word moves the name and the type one place on: in "var Total int" i becomes 1,
        // the name is word 1 and the type word 2. A parameter with two words keeps ParamInfo's own
        // default mode.
        if (tokens.size() == 3 && (tokens[0] == "var" || tokens[0] == "out")) {
            param.mode = tokens[0] == "var" ? ParamMode::InOut : ParamMode::Out;
            i = 1;
        } else if (tokens.size() != 2) {
            fail("parâmetro deve ser \"[var|out] Nome Tipo\"");
        }
        param.name = xmlName(tokens[i], "parâmetro");
        for (const ParamInfo& other : operation.params) {
            if (other.name == param.name) fail("parâmetro repetido: " + std::string(param.name));
        }
        operation.params.push_back(param);
        params_.push_back(
            {&owner, operationIndex, static_cast<int>(operation.params.size() - 1), tokens[i + 1], line_});
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }

    // The parameter loop is done with the buffer, so it is used again for what follows the ")".
    std::vector<std::string_view>& rest = words_;
    splitInto(text.substr(close + 1), rest);
    if (rest.size() == 2 && rest[0] == "->") {
        // Without "->" nothing is noted, and resolve leaves the operation's result untouched.
        params_.push_back({&owner, operationIndex, -1, rest[1], line_});
    } else if (!rest.empty()) {
        fail("esperado \"-> Tipo\" depois dos parâmetros");
    }
}

void ContractBuilder::parseElementInfo(const std::vector<std::string_view>& tokens, bool method) {
    PendingInterface& current = interfaces_.back();
    // A result or param line speaks of the operation declared last, so it must come after an op
    // line.
    if (current.info->operations().empty()) fail("informação sem operação");
    PendingInfo info;
    info.method = method;
    info.operation = current.info->operations().back().name;
    std::size_t i = 1;
    if (!method) {
        if (tokens.size() < 2) fail("param sem nome");
        info.param = tokens[1];
        i = 2;
    }
    ExternalInfo external;
    for (; i < tokens.size(); ++i) {
        const auto [key, value] = nameAndXml(tokens[i]);
        // A key with nothing after its "=" matches none of these tests and falls through to
        // flagOf: "name=" is reported as an unknown option.
        if (key == "name" && !value.empty()) external.returnName = xmlName(value, "resultado");
        else if (key == "ns" && !value.empty()) external.xmlNamespace = xmlNamespace(expand(value));
        else if (key == "item" && !value.empty()) external.arrayItemName = xmlName(value, "item");
        else info.flags |= flagOf(tokens[i]);
    }
    info.externalInfo = external.toString();
    current.infos.push_back(std::move(info));
}

void ContractBuilder::parseField(const std::vector<std::string_view>& tokens) {
    if (tokens.size() < 2) fail("campo deve ser \"Nome Tipo [opções]\"");
    PendingClass& owner = classes_.back();
    FieldInfo field;
    field.name = xmlName(tokens[0], "campo");
    PendingField pending{tokens[1], 0, 0, line_};
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        const std::string_view word = tokens[i];
        // "always" and "notnil" take away a flag that the category's default would give, and that
        // also holds when the same line asks for the flag.
        if (word == "always") pending.clear |= kOptional;
        else if (word == "notnil") pending.clear |= kNillable;
        else if (word.starts_with("item=") && word.size() > 5) field.itemName = xmlName(word.substr(5), "item");
        else pending.set |= flagOf(word);
    }
    // The two lists must grow together: resolve finds the type name of module_.fields_[i] in
    // fields_[i].
    module_.fields_.push_back(field);
    fields_.push_back(pending);
    ++owner.fieldCount;
}

void ContractBuilder::parseCatalogue(const IncludedDescription& include) {
    const std::string_view text = include.text();
    // The cache is keyed by the address of the text, so an include is recognised only when it
    // hands out the same storage each time. What is cached holds views into that text, which must
    // therefore live as long as the cache.
    std::shared_ptr<void>& cached = registries_.readerCache(text.data());
    if (auto known = std::static_pointer_cast<ParsedCatalogue>(cached);
        known && known->symbols.data() == globalSymbols_.data() && known->symbols.size() == globalSymbols_.size()) {
        // The ns and default lines act on the builder, not on the catalogue, so they are run again
        // for every module that includes it.
        for (const std::vector<std::string_view>& setting : known->settings) parseTopLevel(setting);
        for (IncludedType& type : known->types) type.reached = false;
        catalogues_.push_back(std::move(known));
        return;
    }
    auto catalogue = std::make_shared<ParsedCatalogue>();
    catalogue->symbols = globalSymbols_;
    // line_ counts the catalogue's lines from here on and is set back at the end, so that later
    // messages again number the module's lines.
    const int moduleLine = line_;
    where_ = "catálogo " + std::string(include.name);
    line_ = 0;
    bool paired = false;
    std::string_view currentNamespace;
    IncludedType* current = nullptr;
    std::vector<std::string_view> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto end = text.find('\n', pos);
        const std::string_view raw = text.substr(pos,
                                                 end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++line_;
        const std::string_view content = trim(raw);
        if (content.empty() || content.front() == '#') continue;
        if (isSpace(raw.front())) {
            if (!current) fail("linha recuada fora de um bloco");
            splitInto(content, tokens);
            // The lines are kept as words and not checked here. A mistake in a field shows only
            // when a module reaches the type, and is then reported among the included types.
            catalogue->words.insert(catalogue->words.end(), tokens.begin(), tokens.end());
            catalogue->lineWords.push_back(static_cast<std::uint32_t>(tokens.size()));
            ++current->lines;
            continue;
        }
        current = nullptr;
        splitInto(content, tokens);
        const std::string_view keyword = tokens[0];
        if (keyword == "elements" && tokens.size() == 1) {
            // Holds for every class from here to the end of the catalogue; lists, enums and
            // aliases are not paired.
            paired = true;
        } else if (keyword == "ns" || keyword == "default") {
            // Run now for this module, and kept so that later modules can run them again. Running
            // them at once also lets the namespace lines below use the symbols.
            parseTopLevel(tokens);
            catalogue->settings.push_back(tokens);
        } else if (keyword == "namespace" && tokens.size() == 2) {
            currentNamespace = xmlNamespace(expand(tokens[1]));
        } else if (keyword == "class" || keyword == "list" || keyword == "enum" || keyword == "alias") {
            if (currentNamespace.empty()) fail("tipo antes de qualquer namespace");
            if (tokens.size() < 2 || tokens[1].find('=') != std::string_view::npos) {
                fail("um tipo do catálogo é nomeado só pelo seu nome XML");
            }
            if ((keyword == "class" && tokens.size() != 2) ||
                ((keyword == "list" || keyword == "alias") && tokens.size() != 3)) {
                fail("argumentos errados em " + std::string(keyword) + " " + std::string(tokens[1]));
            }
            IncludedType& type = catalogue->types.emplace_back();
            type.catalogue = catalogue.get();
            // The sizes at this moment are where the type's indented lines will begin, so these
            // must be set before the next line is read.
            type.firstWord = catalogue->words.size();
            type.firstLine = catalogue->lineWords.size();
            type.keyword = keyword;
            type.xmlName = xmlName(tokens[1], "tipo");
            type.xmlNamespace = currentNamespace;
            type.header.assign(tokens.begin() + 2, tokens.end());
            type.paired = paired && keyword == "class";
            const auto [first, last] = catalogue->byXml.equal_range(type.xmlName);
            for (auto it = first; it != last; ++it) {
                // The same XML name in another namespace is allowed; findIncluded then asks for
                // the namespace to be written with it.
                if (it->second->xmlNamespace == currentNamespace)
                    fail("tipo declarado duas vezes: " + std::string(type.xmlName));
            }
            catalogue->byXml.emplace(type.xmlName, &type);
            current = &type;
        } else {
            fail("linha desconhecida no catálogo: " + std::string(content));
        }
    }
    where_.clear();
    line_ = moduleLine;
    catalogues_.push_back(catalogue);
    // Stored only once the catalogue was read to its end, so an error on the way leaves the cache
    // slot as it was.
    cached = std::move(catalogue);
}

IncludedType* ContractBuilder::findIncluded(std::string_view reference) {
    if (const auto known = resolvedReferences_.find(reference); known != resolvedReferences_.end())
        return known->second;
    std::string_view name = reference;
    std::string_view xmlNs;
    // "Item[tns]" names the Item of one namespace: name becomes "Item" and "{tns}" is expanded to
    // the URI. "Item[]" is a list and is not read this way.
    if (reference.ends_with(']') && !reference.ends_with("[]")) {
        const auto open = reference.find('[');
        name = reference.substr(0, open);
        xmlNs = expand("{" + std::string(reference.substr(open + 1, reference.size() - open - 2)) + "}");
    }
    IncludedType* found = nullptr;
    for (const auto& catalogue : catalogues_) {
        const auto [first, last] = catalogue->byXml.equal_range(name);
        for (auto it = first; it != last; ++it) {
            if (!xmlNs.empty() && it->second->xmlNamespace != xmlNs) continue;
            // More than one match is refused instead of picking one, also when the matches come
            // from two catalogues.
            if (found)
                fail(std::string(name) + " existe em mais de um namespace: escreva " + std::string(name) + "[símbolo]");
            found = it->second;
        }
    }
    resolvedReferences_.emplace(reference, found);
    return found;
}

// A reference rewritten to the native name of this module's copy (a class: its holder).
std::string_view ContractBuilder::nativeOf(std::string_view reference) {
    std::string_view base = reference;
    std::size_t levels = 0;
    while (base.ends_with("[]")) {
        base.remove_suffix(2);
        ++levels;
    }
    // A built-in type or one of the module's own comes before a catalogue type of the same name.
    // reachIncludedTypes applies the same test, and the two must agree.
    if (xsd::builtin(base) || module_.byNative_.contains(base)) return reference;
    const IncludedType* type = findIncluded(base);
    if (!type || !type->reached) return reference;  // reported when the module's types resolve
    if (levels == 0) return type->holder;           // static text or interned already
    // If Item was copied as Item2, "Item[][]" becomes "Item2[][]". It is interned because the view
    // returned must outlive this local string.
    std::string native(type->holder);
    for (std::size_t i = 0; i < levels; ++i) native += "[]";
    return registries_.intern(native);
}

void ContractBuilder::expandIncludes() {
    if (catalogues_.empty()) return;
    // The order matters: copies can be named only once it is known which are reached, and
    // references can be rewritten only once the copies have names.
    nameCopies(reachIncludedTypes());
    renameModuleReferences();
    readCopies();
}

std::size_t ContractBuilder::reachIncludedTypes() {
    std::vector<IncludedType*> pending;
    std::size_t reached = 0;
    auto reach = [&](std::string_view reference) {
        while (reference.ends_with("[]")) reference.remove_suffix(2);
        if (xsd::builtin(reference) || module_.byNative_.contains(reference)) return;
        IncludedType* type = findIncluded(reference);
        if (type && !type->reached) {
            // Marked before its own references are followed, so types that refer to each other are
            // visited once and the loop below ends.
            type->reached = true;
            ++reached;
            pending.push_back(type);
        }
    };
    // The starting points are the names the module's own lines use: parameters, fields, list
    // items, alias bases and header classes.
    for (const PendingParam& param : params_) reach(param.typeName);
    for (const PendingField& field : fields_) reach(field.typeName);
    for (const PendingType& type : types_) {
        if (!type.reference.empty()) reach(type.reference);
    }
    for (const PendingInterface& owner : interfaces_) {
        for (const PendingHeader& header : owner.headers) reach(header.className);
    }
    // The transitive closure: field types, list items, alias bases.
    while (!pending.empty()) {
        // The order of the visits does not matter, because the copies are named and read later in
        // the catalogue's order.
        IncludedType* type = pending.back();
        pending.pop_back();
        if (type->keyword == "class") {
            type->forEachLine([&](std::span<const std::string_view> words) {
                // A line of one word is passed over here and refused by parseField when the copy
                // is read.
                if (words.size() >= 2) reach(words[1]);
            });
        } else if (type->keyword != "enum") {
            // There is always a first word: parseCatalogue accepts a list or an alias only with
            // exactly one argument.
            reach(type->header[0]);
        }
    }
    return reached;
}

// Native names unique in the module, in the catalogue's order.
void ContractBuilder::nameCopies(std::size_t reached) {
    std::unordered_set<std::string_view> taken;
    taken.reserve(2 * reached);
    module_.byNative_.reserve(module_.byNative_.size() + 2 * reached);
    // Names given out so far are looked up in taken, as the copies enter byNative_ only when
    // readCopies declares them.
    auto isFree = [&](std::string_view name) {
        return !xsd::builtin(name) && !module_.byNative_.contains(name) && !taken.contains(name);
    };
    // number is changed for the caller, and stays at the value used, so a second call can go on
    // from there.
    auto numbered = [&](std::string_view base, int& number) {
        for (;; ++number) {
            const std::string_view candidate = registries_.intern(std::string(base) + std::to_string(number));
            if (isFree(candidate)) return candidate;
        }
    };
    forEachReached([&](IncludedType& type) {
        if (type.paired) {
            const std::string_view holder = registries_.intern(std::string(type.xmlName) + "2");
            // The usual case of a pair: the class Order becomes the holder Order2, and the element
            // class gets the plain name Order.
            if (isFree(type.xmlName) && isFree(holder)) {
                type.holder = holder;
                type.element = type.xmlName;
            } else {
                // Taken when either name is in use. If Order2 exists already, the holder becomes
                // Order3 and, after the step below, the element Order4.
                int number = 2;
                type.holder = numbered(type.xmlName, number);
                taken.insert(type.holder);
                ++number;
                type.element = numbered(type.xmlName, number);
            }
            taken.insert(type.element);
        } else {
            int number = 2;
            type.holder = isFree(type.xmlName) ? type.xmlName : numbered(type.xmlName, number);
        }
        taken.insert(type.holder);
    });
}

// The module's own references name the copies.
void ContractBuilder::renameModuleReferences() {
    for (PendingParam& param : params_) param.typeName = nativeOf(param.typeName);
    for (PendingField& field : fields_) field.typeName = nativeOf(field.typeName);
    for (PendingType& type : types_) {
        if (!type.reference.empty()) type.reference = nativeOf(type.reference);
    }
    for (PendingInterface& owner : interfaces_) {
        for (PendingHeader& header : owner.headers) header.className = nativeOf(header.className);
    }
}

// The copies, described in the module's own terms and read like the rest of it: each line is
// handed over as its words, with no text made. Their references are rewritten first, against
// the module's own types alone.
void ContractBuilder::readCopies() {
    // One entry for each field line of at least two words and one for each list or alias, in the
    // order in which readCopy consumes them. Skipping an entry on one side would shift all the
    // types that follow.
    std::vector<std::string_view> references;
    std::size_t bodyLines = 0;
    forEachReached([&](const IncludedType& type) {
        if (type.keyword == "class") {
            bodyLines += type.lines;
            type.forEachLine([&](std::span<const std::string_view> words) {
                if (words.size() >= 2) references.push_back(nativeOf(words[1]));
            });
        } else if (type.keyword != "enum") {
            references.push_back(nativeOf(type.header[0]));
        }
    });
    module_.fields_.reserve(module_.fields_.size() + bodyLines);
    where_ = "tipos incluídos";
    line_ = 0;
    block_ = Block::None;
    const std::string_view* nextReference = references.data();
    // Starts empty, and a catalogue type always has a namespace, so the first copy gets a
    // namespace line; after that one is read only where the namespace changes.
    std::string_view currentNamespace;
    forEachReached([&](const IncludedType& type) {
        if (type.xmlNamespace != currentNamespace) {
            currentNamespace = type.xmlNamespace;
            if (std::any_of(currentNamespace.begin(), currentNamespace.end(), isSpace)) {
                splitInto(registries_.intern("namespace " + std::string(currentNamespace)), lineTokens_);
            } else {
                lineTokens_.assign({"namespace", currentNamespace});
            }
            // This changes currentNamespace_ for good, which is harmless only because all of the
            // module's own lines have been read.
            copyLine(false);
        }
        readCopy(type, nextReference);
    });
    where_.clear();
}

void ContractBuilder::readCopy(const IncludedType& type, const std::string_view*& nextReference) {
    // Filling this buffer is how a line is handed over, since copyLine and parseTokens read the
    // words from lineTokens_.
    std::vector<std::string_view>& words = lineTokens_;
    if (type.keyword == "class") {
        declareCopy({"class", {}}, type.holder, type.xmlName);
        type.forEachLine([&](std::span<const std::string_view> body) {
            words.assign(body.begin(), body.end());
            // The same test as in readCopies, so that the references advance in step with the
            // lines that have one.
            if (words.size() >= 2) words[1] = *nextReference++;
            copyLine(true);
        });
        // Comes after the fields: parseField adds to the class declared last, so an element
        // declared earlier would receive the holder's fields.
        if (type.paired) declareCopy({"element", {}, ":", type.holder}, type.element, type.xmlName);
    } else if (type.keyword == "enum") {
        declareCopy({"enum", {}}, type.holder, type.xmlName);
        for (std::string_view value : type.header) {
            if (value.front() == '#') {
                ++line_;  // a line of its own, read as a comment
                continue;
            }
            words.assign({value});
            copyLine(true);
        }
        type.forEachLine([&](std::span<const std::string_view> body) {
            words.assign(body.begin(), body.end());
            copyLine(true);
        });
    } else {
        declareCopy({type.keyword, {}, *nextReference++}, type.holder, type.xmlName);
    }
}

void ContractBuilder::declareCopy(std::initializer_list<std::string_view> words, std::string_view native,
                                  std::string_view xml) {
    // The empty second word stands where the name would be; declareType takes the names from its
    // arguments, so no "Name=Xml" text has to be made.
    lineTokens_.assign(words);
    ++line_;
    // This path does not go through parseTokens, which closes the open block for other lines;
    // declareType opens one only for a class or an enum.
    block_ = Block::None;
    declareType(lineTokens_, native, xml);
}

void ContractBuilder::copyLine(bool indented) {
    ++line_;
    parseTokens({}, indented, false);
}

std::string_view ContractBuilder::expand(std::string_view text) {
    if (text.find('{') == std::string_view::npos) return registries_.intern(text);
    // "{symbol}" alone: its value, with no text made (a module's own values are interned already).
    if (text.front() == '{' && text.find('}') == text.size() - 1 && text.find('{', 1) == std::string_view::npos) {
        const std::string_view symbol = text.substr(1, text.size() - 2);
        const NamespaceSymbol* local = nullptr;
        // Runs to the end without stopping, so the symbol defined last wins; any local one comes
        // before a global one.
        for (const NamespaceSymbol& candidate : localSymbols_) {
            if (candidate.name == symbol) local = &candidate;
        }
        if (local) return local->value;
        for (const NamespaceSymbol& candidate : globalSymbols_) {
            if (candidate.name == symbol) return registries_.intern(candidate.value);
        }
        fail("símbolo desconhecido {" + std::string(symbol) + "}");
    }
    // Text with symbols inside it is put together piece by piece: with base as "urn:x",
    // "{base}/types" becomes "urn:x/types". Braces in a symbol's value are not expanded again,
    // because pos moves on in text alone.
    std::string result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto open = text.find('{', pos);
        if (open == std::string_view::npos) {
            result += text.substr(pos);
            break;
        }
        const auto close = text.find('}', open);
        if (close == std::string_view::npos) fail("símbolo sem \"}\" em " + std::string(text));
        result += text.substr(pos, open - pos);
        const std::string_view symbol = text.substr(open + 1, close - open - 1);
        const NamespaceSymbol* found = nullptr;
        for (const NamespaceSymbol& candidate : localSymbols_) {
            if (candidate.name == symbol) found = &candidate;
        }
        for (const NamespaceSymbol& candidate : globalSymbols_) {
            // Only looked at when no local symbol matched; among the global ones the first of a
            // name wins, as it does above.
            if (!found && candidate.name == symbol) found = &candidate;
        }
        if (!found) fail("símbolo desconhecido {" + std::string(symbol) + "}");
        result += found->value;
        pos = close + 1;
    }
    return registries_.intern(result);
}

Flags ContractBuilder::flagOf(std::string_view word) const {
    if (word == "opt") return kOptional;
    if (word == "unb") return kUnbounded;
    if (word == "nil") return kNillable;
    if (word == "unq") return kUnqualified;
    if (word == "ref") return kReference;
    fail("opção desconhecida " + std::string(word));
}

const TypeInfo* ContractBuilder::lookup(std::string_view name, int line) {
    // "Type[][]" is a list of lists of Type: peeled in a loop, however many brackets there are.
    std::string_view base = name;
    std::size_t levels = 0;
    while (base.ends_with("[]")) {
        base.remove_suffix(2);
        ++levels;
    }
    const TypeInfo* type = xsd::builtin(base);
    if (!type) {
        const auto found = module_.byNative_.find(base);
        if (found == module_.byNative_.end()) {
            // The reading is over when this runs, so the message is pointed at the line that used
            // the name.
            line_ = line;
            fail("tipo desconhecido " + std::string(base));
        }
        type = found->second;
        // Happens only while resolve goes through the aliases; once that loop is done every name
        // in byNative_ has a descriptor.
        if (!type) return nullptr;  // an alias not resolved yet: no list of it either
    }
    // Lists are built from the inside out and shared: for "Item[][]" the first round finds or
    // makes "Item[]", the second a list of that. A list with the same item is used again, so each
    // one has a single descriptor.
    for (std::size_t level = 1; level <= levels; ++level) {
        const TypeInfo* item = type;
        type = nullptr;
        for (const ListInfo& list : module_.anonymousLists_) {
            if (list.item == item) type = &list;
        }
        if (!type) {
            // The list is named by the part of the reference read so far: with base "Item", level
            // 1 takes six characters, "Item[]", and level 2 takes eight.
            ListInfo& list = module_.anonymousLists_.emplace_back(name.substr(0, base.size() + 2 * level));
            list.item = item;
            type = &list;
        }
    }
    return type;
}

void ContractBuilder::defineClass(PendingClass& pending, int depth) {
    if (pending.defined) return;
    // In a circle no class ever becomes defined, so the recursion runs past the limit and stops
    // here. A parent defined earlier returns before this test, so parents declared first use up no
    // depth.
    if (depth > 64) fail("herança circular em " + std::string(pending.info->nativeName()));
    const ClassInfo* parent = nullptr;
    if (!pending.parentName.empty()) {
        const auto found = classIndex_.find(pending.parentName);
        if (found == classIndex_.end()) {
            line_ = pending.line;
            fail("classe base desconhecida " + std::string(pending.parentName));
        }
        PendingClass& candidate = classes_[found->second];
        // The parent must be defined first: the class's fields() includes the inherited ones, and
        // the check below relies on them.
        defineClass(candidate, depth + 1);
        parent = candidate.info;
    }
    pending.info->define(parent, std::span<FieldInfo>(module_.fields_).subspan(pending.firstField, pending.fieldCount));
    pending.defined = true;
    // The reader takes an element for the first field of its name: a second one would never be read.
    // The parent's fields were checked with the parent: only the class's own may repeat a name.
    // Few of them are compared pairwise; the names are sorted only to find the repeated one.
    const auto fields = pending.info->fields();
    // Inherited fields come first in fields(), so the class's own start at this index.
    const std::size_t inherited = fields.size() - pending.info->ownFields().size();
    // The product bounds the number of comparisons: 10 own fields among 50 give 500 and are
    // compared in pairs, 100 among 200 give 20000 and go straight to sorting.
    if ((fields.size() - inherited) * fields.size() <= 4096) {
        bool repeated = false;
        for (std::size_t i = inherited; i < fields.size() && !repeated; ++i) {
            for (std::size_t j = 0; j < i && !repeated; ++j) repeated = fields[i]->name == fields[j]->name;
        }
        if (!repeated) return;
    }
    names_.clear();
    for (const FieldInfo* field : fields) names_.push_back(field->name);
    std::sort(names_.begin(), names_.end());
    if (const auto twice = std::adjacent_find(names_.begin(), names_.end()); twice != names_.end()) {
        line_ = pending.line;
        fail("campo repetido em " + std::string(pending.info->nativeName()) + ": " + std::string(*twice));
    }
}

void ContractBuilder::resolve() {
    // Checked only now because an enumeration's values may stand on the lines below its
    // declaration.
    for (const PendingType& pending : types_) {
        if (pending.category == TypeCategory::Enumeration && module_.enums_[pending.index].values.empty()) {
            line_ = pending.line;
            fail("enumeração sem valores: " + std::string(pending.nativeName));
        }
    }
    // Aliases first (in declared order), then lists, so that fields may name either.
    for (PendingType& pending : types_) {
        if (pending.category != TypeCategory::Alias) continue;
        // The declared order counts here: an alias may name an earlier alias, but a later one is
        // still null and is refused.
        const TypeInfo* base = lookup(pending.reference, pending.line);
        if (!base) {
            line_ = pending.line;
            fail("apelido de um tipo ainda não definido: " + std::string(pending.reference));
        }
        pending.info = &module_.aliases_.emplace_back(pending.nativeName, *base);
        module_.byNative_[pending.nativeName] = pending.info;
    }
    for (PendingType& pending : types_) {
        if (pending.category == TypeCategory::List) {
            // List descriptors exist since their lines were read, so a list can hold another one
            // declared further down.
            static_cast<ListInfo&>(*pending.info).item = lookup(pending.reference, pending.line);
        }
    }
    // Field types and flags: the category's defaults, then the field's own words.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        FieldInfo& field = module_.fields_[i];
        const PendingField& pending = fields_[i];
        field.type = lookup(pending.typeName, pending.line);
        const auto category = static_cast<std::size_t>(categoryOf(field.type->kind()));
        // With "default text opt", a text field marked "nil always" gives (opt | nil) & ~opt,
        // which leaves nil. Clearing comes last so that it also beats the default.
        field.flags = static_cast<Flags>((defaults_[category] | pending.set) & ~pending.clear);
        if (!field.itemName.empty() && field.kind() != ValueKind::List) {
            line_ = pending.line;
            fail("item= num campo que não é lista: " + std::string(field.name));
        }
    }
    // Filled before any class is defined, so that a parent may be declared after its children.
    for (std::size_t i = 0; i < classes_.size(); ++i) classIndex_.emplace(classes_[i].info->nativeName(), i);
    for (PendingClass& pending : classes_) defineClass(pending, 0);
    for (const PendingParam& pending : params_) {
        OperationInfo& operation = pending.owner->operations()[pending.operation];
        const TypeInfo* type = lookup(pending.typeName, pending.line);
        if (pending.param < 0) operation.result = type;
        else operation.params[static_cast<std::size_t>(pending.param)].type = type;
    }
}

void ContractBuilder::registerAll() {
    InterfaceRegistry& interfaces = registries_.interfaces;
    for (PendingInterface& pending : interfaces_) {
        const InterfaceInfo& type = *pending.info;
        // The interface goes first, as the calls that follow all refer to it.
        interfaces.registerInterface(type, pending.xmlNamespace, pending.encoding);
        interfaces.registerDefaultSoapAction(type, pending.action);
        if (pending.documentLiteral) interfaces.registerInvokeOptionsDocumentLiteral(type);
        for (const PendingHeader& header : pending.headers) {
            // Null for an unknown name as well as for a type that is not a class; both are
            // reported in the same way.
            const ClassInfo* cls = module_.classInfo(header.className);
            if (!cls) {
                line_ = header.line;
                fail("classe de cabeçalho desconhecida " + std::string(header.className));
            }
            interfaces.registerHeaderClass(type, *cls, header.name, header.xmlNamespace, header.required,
                                           header.direction);
        }
        for (const PendingInfo& info : pending.infos) {
            if (info.method) {
                interfaces.registerMethodInfo(type, info.operation, {}, info.externalInfo, info.flags);
            } else {
                interfaces.registerParamInfo(type, info.operation, info.param, {}, info.externalInfo, info.flags);
            }
        }
    }
    TypeRegistry& types = registries_.types;
    for (const PendingType& pending : types_) {
        if (pending.category != TypeCategory::Class) {
            types.registerTypeInfo(*pending.info, pending.xmlNamespace, pending.nativeName, pending.xmlName);
            continue;
        }
        const PendingClass& owner = classes_[pending.index];
        auto& cls = static_cast<ClassInfo&>(*pending.info);
        std::string_view xml = pending.xmlName;
        // The parent is there: declareType refuses an element class without one, and resolve has
        // defined it.
        if (owner.element && xml.empty()) xml = cls.parent()->xmlName();
        types.registerClass(cls, pending.xmlNamespace, pending.nativeName,
                            xml == pending.nativeName ? std::string_view() : xml);
        // Only the class's own fields; item names of inherited ones are registered with the parent
        // that declares them.
        for (const FieldInfo& field : cls.ownFields()) {
            if (field.itemName.empty()) continue;
            ExternalInfo external;
            external.arrayItemName = field.itemName;
            types.registerExternalPropName(cls, field.name, external.toString());
        }
    }
}

const ContractModule& registerContract(Registries& registries, std::string_view moduleName,
                                       std::string_view description, std::span<const NamespaceSymbol> symbols,
                                       std::span<const IncludedDescription> includes) {
    auto module = std::make_unique<ContractModule>(moduleName);
    ContractBuilder builder(registries, *module, symbols, includes);
    builder.parse(description);
    builder.expandIncludes();
    builder.resolve();
    // Taken before the move below empties the pointer; the module itself stays where it is, so the
    // reference remains good.
    const ContractModule& result = *module;
    // Kept before registering: the registries refer to the module's descriptors.
    registries.keep(std::move(module));
    builder.registerAll();
    return result;
}

}  // namespace vorka::soap
