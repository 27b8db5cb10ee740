/*
 * Composes in memory the bytes that turn a draft PDF into its final form and hands them to the
 * caller's write function in one piece. appendPdfUpdate finds the draft's cross-reference,
 * collects the fonts with short-lived readers, then opens one more reader whose objects
 * setProperties, nameSubset and addBookmarks alter in memory. They share one Update: an altered
 * object has to be added to it, or its change is not written. New object numbers start at the
 * trailer's /Size. At the end the objects are sorted, written with their offsets and closed by a
 * cross-reference section and a trailer.
 */
#include "platform/report/PdfFinishing.h"

#include "platform/report/Report.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <unistd.h>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace vorka::report {

namespace {

// The objects the update writes: those changed and those made, with a new stream's data.
// New objects are numbered here: qpdf's own numbering reads every object of the file first.
struct Update {
    // Handles share the object they point to, so an object may be added first and altered
    // afterwards: it is turned into text only at the end.
    std::vector<QPDFObjectHandle> objects;
    // An entry here is what makes appendPdfUpdate write the object as a stream; without one it
    // goes out as a plain dictionary.
    std::map<QPDFObjGen, std::string> streamData;  // a new stream: its dictionary and these bytes
    // The next free object number, to be set from the trailer's /Size before make is called: with
    // a /Size of 42 the draft uses 0 to 41, and the first new object is 42.
    int nextId = 0;
    // Adding an object twice has no effect, so callers need not know whether another step has
    // changed it already. Two entries would put the object in the update twice.
    void add(const QPDFObjectHandle& object) {
        for (QPDFObjectHandle& known : objects) {
            if (known.getObjGen() == object.getObjGen()) return;
        }
        objects.push_back(object);
    }
    // Puts an empty dictionary under the next number and fetches it again by that number. The
    // handle is then an indirect one: stored in another dictionary it is written as a reference,
    // and its keys can still be filled in later.
    QPDFObjectHandle make(QPDF& pdf) {
        const QPDFObjGen id(nextId++, 0);
        pdf.replaceObject(id, QPDFObjectHandle::newDictionary());
        QPDFObjectHandle made = pdf.getObject(id);
        add(made);
        return made;
    }
};

std::string utf8(const QString& text) { return text.toStdString(); }

// Escapes the characters that have a meaning in XML, so that an ampersand or an angle bracket in a
// title does not break the packet.
QString xmlText(const QString& text) { return text.toHtmlEscaped(); }

// "D:20240131101500Z" or "D:20240131101500-03'00'" as XMP writes it: "2024-01-31T10:15:00Z".
QString xmpDate(const std::string& pdfDate) {
    // The date must go down to the seconds; only the zone may be missing. A shorter form does not
    // match and gives an empty text, which setProperties takes as no date.
    static const QRegularExpression form(
        QStringLiteral("^D:(\\d{4})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(Z|[+-]\\d{2}'\\d{2}'?)?"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(pdfDate));
    if (!m.hasMatch()) return {};
    QString zone = m.captured(7);
    // Moves from the PDF's apostrophes to a colon: "-03'00'" gives "-03" and "00", so "-03:00". A
    // lone "Z" or an empty zone stays as it is.
    if (zone.size() > 1) zone = zone.left(3) + u':' + zone.mid(4, 2);
    return QStringLiteral("%1-%2-%3T%4:%5:%6%7")
        .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6), zone);
}

// The XMP packet of a PDF/A-1b file: the same title, author, subject, creator, producer and dates
// as the document's information dictionary, and the conformance it claims.
std::string xmpPacket(const PdfProperties& properties, const QString& title, const QString& producer,
                      const QString& created) {
    QString xmp = QStringLiteral("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                                 "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                                 "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");
    // Here and below, arg() fills in one piece before it is appended. Run on the whole packet, it
    // would also replace a "%1" that stands in a title.
    xmp += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                          "<dc:format>application/pdf</dc:format>\n"
                          "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
               .arg(xmlText(title));
    // Left out when empty, as setProperties removes the matching key from the information
    // dictionary: the two must tell the same. The subject follows the same rule.
    if (!properties.author.isEmpty()) {
        xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                   .arg(xmlText(properties.author));
    }
    if (!properties.subject.isEmpty()) {
        xmp += QStringLiteral(
                   "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:description>\n")
                   .arg(xmlText(properties.subject));
    }
    xmp += QStringLiteral("</rdf:Description>\n");
    xmp += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
                          "<xmp:CreatorTool>%1</xmp:CreatorTool>\n")
               .arg(xmlText(properties.creator));
    // One arg() call fills the three places, as they share "%1". Without a readable creation date
    // none of the three elements is written.
    if (!created.isEmpty()) {
        xmp += QStringLiteral("<xmp:CreateDate>%1</xmp:CreateDate>\n<xmp:ModifyDate>%1</xmp:ModifyDate>\n"
                              "<xmp:MetadataDate>%1</xmp:MetadataDate>\n")
                   .arg(created);
    }
    xmp += QStringLiteral("</rdf:Description>\n");
    xmp += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                          "<pdf:Producer>%1</pdf:Producer>\n</rdf:Description>\n")
               .arg(xmlText(producer));
    xmp += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                          "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
                          "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>\n");
    return utf8(xmp);
}

// Changes the information dictionary first and builds the packet from it afterwards, so that both
// hold the same values. A dictionary made here is hung on the draft's trailer in memory, from
// where appendPdfUpdate takes it for the new trailer.
void setProperties(QPDF& pdf, const PdfProperties& properties, bool archival, Update& update) {
    const QString& title = properties.title;
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = update.make(pdf);
        trailer.replaceKey("/Info", info);
    }
    update.add(info);
    // An empty value removes the key instead of writing an empty string, so a value that the draft
    // had there does not stay behind.
    auto set = [&info](const char* key, const QString& value) {
        if (value.isEmpty()) {
            info.removeKey(key);
        } else {
            info.replaceKey(key, QPDFObjectHandle::newUnicodeString(utf8(value)));
        }
    };
    set("/Title", title);
    set("/Author", properties.author);
    set("/Subject", properties.subject);
    set("/Creator", properties.creator);
    if (!archival) return;

    // These two come from the draft and not from the properties; the packet repeats them as they
    // are.
    QPDFObjectHandle producer = info.getKey("/Producer");
    QPDFObjectHandle created = info.getKey("/CreationDate");
    const QString created8601 = created.isString() ? xmpDate(created.getUTF8Value()) : QString();
    // A date the packet cannot carry leaves the dictionary too; otherwise one would state a
    // creation date that the other lacks.
    if (created8601.isEmpty()) info.removeKey("/CreationDate");
    const std::string xmp = xmpPacket(properties, title,
                                      producer.isString() ? QString::fromStdString(producer.getUTF8Value()) : QString(),
                                      created8601);
    // PDF/A-1 wants the metadata stream readable as it is: no filter.
    QPDFObjectHandle metadata = update.make(pdf);
    // In memory this stays a dictionary. Its bytes wait in streamData, and /Length is added when
    // the object is written.
    metadata.replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    metadata.replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    // The catalog now refers to the new object, so it has to be written again as well; hence the
    // add on the next line.
    pdf.getRoot().replaceKey("/Metadata", metadata);
    update.add(pdf.getRoot());
    update.streamData[metadata.getObjGen()] = xmp;
}

// Six capital letters from the embedded program's bytes: the same subset gets the same tag.
std::string subsetTag(const std::string& program) {
    // The multiplication wraps at 64 bits, which is part of the hash; the type must stay unsigned
    // and 64 bits wide for the tags to stay the same.
    quint64 hash = 1469598103934665603ULL;  // FNV-1a
    for (const char c : program) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    std::string tag;
    // Takes six digits in base 26, the lowest first: a hash of 27 gives 1 and then 1 again,
    // followed by zeros, so "BBAAAA".
    for (int i = 0; i < 6; ++i) {
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

// Looks under the three keys a descriptor may use for its font file and returns the first stream.
// Null means that the font is not embedded, and nameSubset then leaves its name alone.
QPDFObjectHandle embeddedProgram(QPDFObjectHandle descriptor) {
    for (const char* key : {"/FontFile2", "/FontFile", "/FontFile3"}) {
        QPDFObjectHandle program = descriptor.getKey(key);
        if (program.isStream()) return program;
    }
    return QPDFObjectHandle::newNull();
}

// A font Qt embeds is a subset of its glyphs, yet named as the whole font in the font and its
// descendant (only the descriptor has a tag): each gets one name, "ABCDEF+LiberationSans", its
// tag made from the subset's program.
void nameSubset(QPDFObjectHandle font, Update& update) {
    // Takes off a tag the name already has, so that the new one replaces it instead of standing
    // before it.
    static const QRegularExpression tag(QStringLiteral("^[A-Z]{6}\\+"));
    // A font without descendants stands for its own descendant. Both handles then point to one
    // object, which Update::add keeps only once.
    QPDFObjectHandle descendant = font;
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (descendants.isArray() && descendants.getArrayNItems() > 0) descendant = descendants.getArrayItem(0);
    QPDFObjectHandle descriptor = descendant.getKey("/FontDescriptor");
    if (!descriptor.isDictionary()) return;
    QPDFObjectHandle program = embeddedProgram(descriptor);
    QPDFObjectHandle name = descriptor.getKey("/FontName");
    if (program.isNull() || !name.isName()) return;
    // The name comes with its leading slash, which substr(1) drops: "/QAAAAA+LiberationSans"
    // becomes "LiberationSans".
    const QString fontName = QString::fromStdString(name.getName().substr(1)).remove(tag);
    // The bytes as stored in the file, without undoing their compression: they only feed the hash.
    const std::shared_ptr<Buffer> data = program.getRawStreamData();
    const std::string subsetName =
        "/" + subsetTag(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize())) + "+" +
        fontName.toStdString();
    QPDFObjectHandle renamed = QPDFObjectHandle::newName(subsetName);
    descriptor.replaceKey("/FontName", renamed);
    descendant.replaceKey("/BaseFont", renamed);
    font.replaceKey("/BaseFont", renamed);
    // An object written inside another has no number of its own and goes out with its owner, so
    // only the indirect ones are added.
    for (const QPDFObjectHandle& changed : {descriptor, descendant, font}) {
        if (changed.isIndirect()) update.add(changed);
    }
}

// The pages in order, as handles not yet read: Qt writes one flat list of them.
std::vector<QPDFObjectHandle> pagesOf(QPDF& pdf) {
    // /Count is the number of pages below the node and /Kids its direct children; when they are
    // equal, the children are taken as the pages. A tree of 300 pages under 3 nodes differs (300
    // against 3) and is walked by qpdf instead.
    QPDFObjectHandle tree = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle kids = tree.getKey("/Kids");
    QPDFObjectHandle count = tree.getKey("/Count");
    if (kids.isArray() && count.isInteger() && count.getIntValue() == kids.getArrayNItems()) {
        return kids.getArrayAsVector();
    }
    return pdf.getAllPages();
}

// The fonts the pages use. qpdf keeps every object it reads until it goes: the pages are read a
// few hundred at a time, each time by a reader of their own, so memory stays flat in the pages.
std::set<QPDFObjGen> fontsOfPages(FILE* file) {
    constexpr size_t kPagesAtATime = 512;
    std::set<QPDFObjGen> fonts;
    // With 1200 pages the rounds start at 0, 512 and 1024; the third returns, as 1536 is past the
    // end. A file without pages returns an empty set in the first round.
    for (size_t first = 0;; first += kPagesAtATime) {
        std::rewind(file);
        QPDF part;
        part.setSuppressWarnings(true);
        // The last argument leaves the file open when the reader goes: the next round and the
        // caller go on reading from it.
        part.processFile("PDF", file, false);
        const std::vector<QPDFObjectHandle> pages = pagesOf(part);
        for (size_t p = first; p < std::min(pages.size(), first + kPagesAtATime); ++p) {
            QPDFObjectHandle used = QPDFPageObjectHelper(pages[p]).getAttribute("/Resources", false).getKey("/Font");
            if (!used.isDictionary()) continue;
            for (const std::string& key : used.getKeys()) {
                QPDFObjectHandle font = used.getKey(key);
                // Only the number outlives this round's reader, and it is valid in the next one
                // because the file is the same. A font without a number could not be found again,
                // so it is skipped.
                if (font.isIndirect() && font.isDictionary()) fonts.insert(font.getObjGen());
            }
        }
        if (first + kPagesAtATime >= pages.size()) return fonts;
    }
}

// A bookmark in its place in the tree. It points into the caller's list, which has to outlive the
// tree.
struct OutlineNode {
    const PdfBookmark* bookmark = nullptr;
    std::vector<OutlineNode> children;
    // Counts the children and whatever is below them: two children, one of them with three of its
    // own, give 5. This is the /Count of an item whose levels are open.
    int descendants() const {
        int count = 0;
        for (const OutlineNode& child : children) count += 1 + child.descendants();
        return count;
    }
};

// Each node's dictionary under `parent`, linked to its siblings, every level open.
void writeOutline(QPDF& pdf, const std::vector<QPDFObjectHandle>& pages, const std::vector<OutlineNode>& nodes,
                  QPDFObjectHandle parent, Update& update) {
    // `nodes` must not be empty, as the first and last items are linked at the end. addBookmarks
    // returns early without bookmarks, and the recursion is entered only for a node with children.
    std::vector<QPDFObjectHandle> items;
    for (const OutlineNode& node : nodes) {
        QPDFObjectHandle item = update.make(pdf);
        const PdfBookmark& mark = *node.bookmark;
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(mark.title)));
        item.replaceKey("/Parent", parent);
        // Page numbers start at 1 and are held inside the document: in a file of 10 pages, 0 goes
        // to the first and 12 to the last. `pages` must not be empty.
        const size_t index = static_cast<size_t>(std::clamp(mark.page, 1, static_cast<int>(pages.size())) - 1);
        const QPDFObjectHandle& page = pages[index];
        QPDFObjectHandle box = QPDFPageObjectHelper(page).getMediaBox();
        const double paperTop = box.isRectangle() ? box.getArrayAsRectangle().ury : 842.0;
        QPDFObjectHandle dest = QPDFObjectHandle::newArray();
        dest.appendItem(page);
        dest.appendItem(QPDFObjectHandle::newName("/XYZ"));
        dest.appendItem(QPDFObjectHandle::newNull());
        // The mark is in millimetres from the top, while PDF counts points from the bottom: 25.4
        // mm on a paper 842 points high gives 842 - 72 = 770. The nulls around it leave the
        // reader's horizontal place and zoom as they are.
        dest.appendItem(QPDFObjectHandle::newReal(paperTop - mark.top * 72.0 / 25.4, 2));
        dest.appendItem(QPDFObjectHandle::newNull());
        item.replaceKey("/Dest", dest);
        if (!node.children.empty()) {
            // The inner call sets /First and /Last on this item, so a leaf has neither, nor a
            // /Count.
            writeOutline(pdf, pages, node.children, item, update);
            item.replaceKey("/Count", QPDFObjectHandle::newInteger(node.descendants()));
        }
        if (!items.empty()) {
            items.back().replaceKey("/Next", item);
            item.replaceKey("/Prev", items.back());
        }
        items.push_back(item);
    }
    parent.replaceKey("/First", items.front());
    parent.replaceKey("/Last", items.back());
}

void addBookmarks(QPDF& pdf, const std::vector<QPDFObjectHandle>& pages, const std::vector<PdfBookmark>& bookmarks,
                  Update& update) {
    if (bookmarks.empty() || pages.empty()) return;
    // The groups nest as their levels say: each under the last one of a lower level before it.
    OutlineNode root;
    // The path from the root down to the latest bookmark, with levels rising. Levels 1, 2, 3, 2
    // put the last under the first. The pointers hold while a child is added, because its earlier
    // siblings have left the path by then and only their list can move.
    std::vector<std::pair<int, OutlineNode*>> open;
    for (const PdfBookmark& mark : bookmarks) {
        while (!open.empty() && open.back().first >= mark.level) open.pop_back();
        OutlineNode& parent = open.empty() ? root : *open.back().second;
        parent.children.push_back({&mark, {}});
        open.emplace_back(mark.level, &parent.children.back());
    }
    // Made before the items, since those of the first level name it as their /Parent.
    QPDFObjectHandle outlines = update.make(pdf);
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    update.add(pdf.getRoot());
    writeOutline(pdf, pages, root.children, outlines, update);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(root.descendants()));
    QPDFObjectHandle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", outlines);
    // A reader opens with the bookmarks shown.
    catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

// Where the draft's own cross-reference section starts: the update's /Prev.
long long lastCrossReference(FILE* file) {
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    // The keyword stands near the end of the file, so the last 1024 bytes are enough; a shorter
    // file is read whole. The search runs backwards, to find the latest one.
    const long tail = std::min(size, 1024L);
    std::string end(static_cast<size_t>(tail), '\0');
    std::fseek(file, size - tail, SEEK_SET);
    if (std::fread(end.data(), 1, end.size(), file) != end.size()) return -1;
    const size_t at = end.rfind("startxref");
    // Skips the nine letters of the keyword; atoll passes over the line break before the number.
    // The caller takes -1 for a draft that was not finished.
    return at == std::string::npos ? -1 : std::atoll(end.c_str() + at + 9);
}

}  // namespace

void appendPdfUpdate(int pdfFile, const PdfProperties& properties, bool archival,
                     const std::vector<PdfBookmark>& bookmarks, const std::function<bool(const char*, qint64)>& write) {
    // Closing the stream must not close the caller's descriptor, hence the duplicate. The two
    // still share one file position, which the reading below moves.
    const int own = ::dup(pdfFile);
    FILE* file = own >= 0 ? ::fdopen(own, "rb") : nullptr;
    if (!file) {
        if (own >= 0) ::close(own);
        throw ReportError(QStringLiteral("Não foi possível ler o PDF gravado."));
    }
    // Closes the stream on every way out, the exceptions included. The reader declared inside the
    // try block is gone by then.
    struct Closer {
        FILE* file;
        ~Closer() { std::fclose(file); }
    } closer{file};
    const long long previous = lastCrossReference(file);
    std::set<QPDFObjGen> fonts;
    // The size of the draft is where the update will start. The offsets below count from the start
    // of the whole file, so `write` has to put the bytes right after the draft's last one.
    std::fseek(file, 0, SEEK_END);
    long long offset = std::ftell(file);
    if (previous < 0 || offset <= 0) throw ReportError(QStringLiteral("O PDF gravado não terminou."));
    std::string out;
    try {
        fonts = fontsOfPages(file);
        std::rewind(file);
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile("PDF", file, false);
        Update update;
        QPDFObjectHandle size = pdf.getTrailer().getKey("/Size");
        update.nextId = size.isInteger() ? size.getIntValueAsInt() : 0;
        if (update.nextId <= 0) throw ReportError(QStringLiteral("O PDF gravado não diz quantos objetos tem."));
        const std::vector<QPDFObjectHandle> pages = pagesOf(pdf);
        setProperties(pdf, properties, archival, update);
        for (const QPDFObjGen& font : fonts) nameSubset(pdf.getObject(font), update);
        addBookmarks(pdf, pages, bookmarks, update);

        // An incremental update after Qt's last byte: the objects changed and made, their
        // cross-reference section and a trailer pointing back to Qt's.
        std::sort(update.objects.begin(), update.objects.end(),
                  [](QPDFObjectHandle& a, QPDFObjectHandle& b) { return a.getObjectID() < b.getObjectID(); });
        // Filled in the order of the object numbers, as the cross-reference section below needs
        // them.
        std::vector<std::pair<QPDFObjGen, long long>> placed;
        for (QPDFObjectHandle& object : update.objects) {
            std::string text = std::to_string(object.getObjectID()) + " " + std::to_string(object.getGeneration()) +
                               " obj\n";
            const auto data = update.streamData.find(object.getObjGen());
            if (data != update.streamData.end()) {
                // Counts the bytes of the data alone; the line break before "endstream" is not
                // part of them.
                object.replaceKey("/Length", QPDFObjectHandle::newInteger(static_cast<long long>(data->second.size())));
                text += object.unparseResolved() + "\nstream\n" + data->second + "\nendstream\nendobj\n";
            } else {
                text += object.unparseResolved() + "\nendobj\n";
            }
            // Taken before the object's text is appended: with a draft of 10000 bytes and 250
            // bytes of update so far, the object starts at 10250.
            placed.emplace_back(object.getObjGen(), offset + static_cast<long long>(out.size()));
            out += text;
        }
        const long long crossReference = offset + static_cast<long long>(out.size());
        out += "xref\n";
        // One more than the highest number in use, since make has moved nextId past the objects it
        // made.
        const int objects = update.nextId;
        for (size_t i = 0; i < placed.size();) {
            // Numbers that follow one another share a subsection: objects 5, 6, 7 and 40 give the
            // headings "5 3" and "40 1".
            size_t run = i + 1;
            while (run < placed.size() && placed[run].first.getObj() == placed[run - 1].first.getObj() + 1) ++run;
            out += std::to_string(placed[i].first.getObj()) + " " + std::to_string(run - i) + "\n";
            for (; i < run; ++i) {
                // An entry must be exactly 20 bytes long, the space and line break at its end
                // included, because readers find entries by multiplying.
                char entry[32];
                std::snprintf(entry, sizeof entry, "%010lld %05d n \n", placed[i].second, placed[i].first.getGen());
                out += entry;
            }
        }
        QPDFObjectHandle trailer = QPDFObjectHandle::newDictionary();
        trailer.replaceKey("/Size", QPDFObjectHandle::newInteger(objects));
        trailer.replaceKey("/Root", pdf.getRoot());
        trailer.replaceKey("/Info", pdf.getTrailer().getKey("/Info"));
        // Links to the draft's own section, where a reader finds the objects that this update does
        // not repeat.
        trailer.replaceKey("/Prev", QPDFObjectHandle::newInteger(previous));
        if (pdf.getTrailer().hasKey("/ID")) trailer.replaceKey("/ID", pdf.getTrailer().getKey("/ID"));
        out += "trailer\n" + trailer.unparse() + "\nstartxref\n" + std::to_string(crossReference) + "\n%%EOF\n";
    } catch (const ReportError&) {
        // Passed on with its own message; the clause below would put its general one around it.
        throw;
    } catch (const std::exception& error) {
        throw ReportError(
            QStringLiteral("Não foi possível concluir o PDF: %1").arg(QString::fromLocal8Bit(error.what())));
    }
    // The only call of `write`. If an earlier step throws, nothing has been handed over and the
    // draft is as it was.
    if (!write(out.data(), static_cast<qint64>(out.size()))) throw PdfOutputRefused{};
}

}  // namespace vorka::report
