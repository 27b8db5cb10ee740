#include "platform/report/PdfFinishing.h"

#include "platform/report/Report.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <unistd.h>

namespace vorka::report {

const char kPdfHeader[] = "%PDF-1.4\n%\xbf\xf7\xa2\xfe\n";
const int kPdfHeaderSize = sizeof(kPdfHeader) - 1;

namespace {

// The written PDF, passed on in pieces of 64 KiB (qpdf writes it a few bytes at a time).
class Sink : public Pipeline {
public:
    Sink(const std::function<bool(const char*, qint64)>& target, bool skipHeader)
        : Pipeline("vorka-pdf", nullptr), target_(target), headerLeft_(skipHeader ? kPdfHeaderSize : 0) {}

    void write(unsigned char const* data, size_t length) override {
        const char* bytes = reinterpret_cast<const char*>(data);
        while (headerLeft_ > 0 && length > 0) {
            // The header went out at the start: what qpdf writes must be the same bytes.
            if (*bytes != kPdfHeader[kPdfHeaderSize - headerLeft_]) {
                throw ReportError(QStringLiteral("O PDF concluído não começa como o cabeçalho já gravado."));
            }
            ++bytes, --length, --headerLeft_;
        }
        buffer_.append(bytes, length);
        if (buffer_.size() >= (1 << 16)) flush();
    }
    void finish() override { flush(); }

private:
    void flush() {
        if (buffer_.empty()) return;
        if (!target_(buffer_.data(), static_cast<qint64>(buffer_.size()))) throw PdfOutputRefused{};
        buffer_.clear();
    }

    const std::function<bool(const char*, qint64)>& target_;
    int headerLeft_;
    std::string buffer_;
};

std::string utf8(const QString& text) { return text.toStdString(); }

QString xmlText(const QString& text) { return text.toHtmlEscaped(); }

// "D:20240131101500Z" or "D:20240131101500-03'00'" as XMP writes it: "2024-01-31T10:15:00Z".
QString xmpDate(const std::string& pdfDate) {
    static const QRegularExpression form(
        QStringLiteral("^D:(\\d{4})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(Z|[+-]\\d{2}'\\d{2}'?)?"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(pdfDate));
    if (!m.hasMatch()) return {};
    QString zone = m.captured(7);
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
    xmp += QStringLiteral("<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                          "<dc:format>application/pdf</dc:format>\n"
                          "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
               .arg(xmlText(title));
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

void setProperties(QPDF& pdf, const PdfProperties& properties, bool archival) {
    const QString& title = properties.title;
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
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

    QPDFObjectHandle producer = info.getKey("/Producer");
    QPDFObjectHandle created = info.getKey("/CreationDate");
    const QString created8601 = created.isString() ? xmpDate(created.getUTF8Value()) : QString();
    if (created8601.isEmpty()) info.removeKey("/CreationDate");
    const std::string xmp = xmpPacket(properties, title,
                                      producer.isString() ? QString::fromStdString(producer.getUTF8Value()) : QString(),
                                      created8601);
    // PDF/A-1 wants the metadata stream readable as it is: no filter.
    QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, xmp);
    metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    pdf.getRoot().replaceKey("/Metadata", metadata);
}

// Six capital letters from the embedded program's bytes: the same subset gets the same tag.
std::string subsetTag(const std::string& program) {
    quint64 hash = 1469598103934665603ULL;  // FNV-1a
    for (const char c : program) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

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
void nameSubset(QPDFObjectHandle font) {
    static const QRegularExpression tag(QStringLiteral("^[A-Z]{6}\\+"));
    QPDFObjectHandle descendant = font;
    QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
    if (descendants.isArray() && descendants.getArrayNItems() > 0) descendant = descendants.getArrayItem(0);
    QPDFObjectHandle descriptor = descendant.getKey("/FontDescriptor");
    if (!descriptor.isDictionary()) return;
    QPDFObjectHandle program = embeddedProgram(descriptor);
    QPDFObjectHandle name = descriptor.getKey("/FontName");
    if (program.isNull() || !name.isName()) return;
    const QString fontName = QString::fromStdString(name.getName().substr(1)).remove(tag);
    const std::shared_ptr<Buffer> data = program.getRawStreamData();
    const std::string subsetName =
        "/" + subsetTag(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize())) + "+" +
        fontName.toStdString();
    QPDFObjectHandle renamed = QPDFObjectHandle::newName(subsetName);
    descriptor.replaceKey("/FontName", renamed);
    descendant.replaceKey("/BaseFont", renamed);
    font.replaceKey("/BaseFont", renamed);
}

void nameSubsets(QPDF& pdf) {
    std::set<QPDFObjGen> seen;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle fonts = page.getAttribute("/Resources", false).getKey("/Font");
        if (!fonts.isDictionary()) continue;
        for (const std::string& key : fonts.getKeys()) {
            QPDFObjectHandle font = fonts.getKey(key);
            if (!font.isDictionary()) continue;
            if (font.isIndirect() && !seen.insert(font.getObjGen()).second) continue;
            nameSubset(font);
        }
    }
}

struct OutlineNode {
    const PdfBookmark* bookmark = nullptr;
    std::vector<OutlineNode> children;
    int descendants() const {
        int count = 0;
        for (const OutlineNode& child : children) count += 1 + child.descendants();
        return count;
    }
};

// Each node's dictionary under `parent`, linked to its siblings, every level open.
void writeOutline(QPDF& pdf, const std::vector<QPDFObjectHandle>& pages, const std::vector<OutlineNode>& nodes,
                  QPDFObjectHandle parent) {
    std::vector<QPDFObjectHandle> items;
    for (const OutlineNode& node : nodes) {
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        const PdfBookmark& mark = *node.bookmark;
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(utf8(mark.title)));
        item.replaceKey("/Parent", parent);
        const size_t index = static_cast<size_t>(std::clamp(mark.page, 1, static_cast<int>(pages.size())) - 1);
        QPDFObjectHandle page = pages[index];
        QPDFObjectHandle box = QPDFPageObjectHelper(page).getMediaBox();
        const double paperTop = box.isRectangle() ? box.getArrayAsRectangle().ury : 842.0;
        QPDFObjectHandle dest = QPDFObjectHandle::newArray();
        dest.appendItem(page);
        dest.appendItem(QPDFObjectHandle::newName("/XYZ"));
        dest.appendItem(QPDFObjectHandle::newNull());
        dest.appendItem(QPDFObjectHandle::newReal(paperTop - mark.top * 72.0 / 25.4, 2));
        dest.appendItem(QPDFObjectHandle::newNull());
        item.replaceKey("/Dest", dest);
        if (!node.children.empty()) {
            writeOutline(pdf, pages, node.children, item);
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

void addBookmarks(QPDF& pdf, const std::vector<PdfBookmark>& bookmarks) {
    const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
    if (bookmarks.empty() || pages.empty()) return;
    // The groups nest as their levels say: each under the last one of a lower level before it.
    OutlineNode root;
    std::vector<std::pair<int, OutlineNode*>> open;
    for (const PdfBookmark& mark : bookmarks) {
        while (!open.empty() && open.back().first >= mark.level) open.pop_back();
        OutlineNode& parent = open.empty() ? root : *open.back().second;
        parent.children.push_back({&mark, {}});
        open.emplace_back(mark.level, &parent.children.back());
    }
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
    writeOutline(pdf, pages, root.children, outlines);
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(root.descendants()));
    QPDFObjectHandle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", outlines);
    // A reader opens with the bookmarks shown.
    catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

}  // namespace

void finishPdf(int draft, const PdfProperties& properties, bool archival, const std::vector<PdfBookmark>& bookmarks,
               bool skipHeader, const std::function<bool(const char*, qint64)>& write) {
    const int own = ::dup(draft);
    FILE* file = own >= 0 ? ::fdopen(own, "rb") : nullptr;
    if (!file) {
        if (own >= 0) ::close(own);
        throw ReportError(QStringLiteral("Não foi possível ler o PDF gravado."));
    }
    std::rewind(file);
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile("PDF", file, true);
        setProperties(pdf, properties, archival);
        nameSubsets(pdf);
        addBookmarks(pdf, bookmarks);

        Sink sink(write, skipHeader);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&sink);
        writer.setLinearization(false);
        writer.setObjectStreamMode(qpdf_o_preserve);
        // Stream data is copied as Qt compressed it, never decoded.
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setNewlineBeforeEndstream(true);  // as PDF/A wants
        writer.forcePDFVersion("1.4");           // the header a stream target already got
        writer.write();
    } catch (const PdfOutputRefused&) {
        throw;
    } catch (const ReportError&) {
        throw;
    } catch (const std::exception& error) {
        throw ReportError(QStringLiteral("Não foi possível concluir o PDF: %1").arg(QString::fromLocal8Bit(error.what())));
    }
}

}  // namespace vorka::report
