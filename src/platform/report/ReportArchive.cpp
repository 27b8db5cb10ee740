/*
 * Turns a laid-out report into one self-checking block of bytes and reads it back, refusing
 * damaged input with a message in Portuguese. ArchiveDevice gathers pages and group starts while a
 * report prints, then end() passes them through writeArchive and archiveBytes. Reading goes the
 * other way: readArchive on a path loads the bytes, its overload checks sums, counts and ranges in
 * file order, and checkPageRecording vets each unpacked page. The small parsers (color, pen, path
 * and so on) share one Span that they advance, and they rely on a failed Span staying failed.
 * Writer and reader must keep the same field order.
 */
#include "platform/report/ReportArchive.h"

#include "platform/files/OutputFile.h"
#include "platform/report/BoundedBytes.h"
#include "platform/report/RecordedPage.h"
#include "platform/report/Report.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QtEndian>
#include <cmath>
#include <optional>

namespace vorka::report {

namespace {

// Written and compared as exactly 8 raw bytes; there is no terminating zero, so it must not be
// handled as a C string.
constexpr char magic[8] = {'V', 'O', 'R', 'K', 'A', 'R', 'A', 'F'};
// 2: pages recorded as RecordedPage records them; 1: as Qt's pictures, still read.
constexpr quint16 archiveVersion = 2;
constexpr char endTag[4] = {'F', 'I', 'M', '!'};
// The writer cuts job names and titles to this length and the reader refuses longer ones, so
// lowering it would make archives already written with longer texts unreadable.
constexpr int maxTitleChars = 4096;

// Gives the 32 raw bytes of the digest, not hex; the file layout counts on that length. The view
// avoids copying the data to hash it.
QByteArray sha256(const char* data, qint64 size) {
    return QCryptographicHash::hash(QByteArrayView(data, size), QCryptographicHash::Sha256);
}

// The picture format this Qt writes: a recording of another is refused rather than guessed at.
int pictureFormat() {
    // An empty picture is recorded once per process just to look at its header: 4 bytes of tag, 2
    // of checksum, then the major format number at offset 6, big-endian.
    static const int format = [] {
        QPicture picture;
        QPainter painter(&picture);
        painter.end();
        const QByteArray data(picture.data(), picture.size());
        return data.size() >= 8 ? qFromBigEndian<quint16>(data.constData() + 6) : 0;
    }();
    return format;
}

// ---- the recordings' payloads, as this Qt's picture recorder writes them ----

bool color(Span& s) {
    // A streamed QColor is one byte for the colour model and five 16-bit components, 11 bytes in
    // all.
    s.get<qint8>();
    s.take(10);
    return !s.failed();
}

// A QTransform streams as nine doubles. Their size is limited here because they are handed to the
// painter when the page is replayed.
bool transform(Span& s) {
    for (int i = 0; i < 9; ++i)
        if (!bounded(s.real(), 1e5)) return s.fail();
    return !s.failed();
}

// Solid and pattern brushes only: a gradient or a texture carries more to parse.
bool brush(Span& s) {
    const quint8 style = s.get<quint8>();
    // Gradient and texture styles have higher numbers in Qt's enum than DiagCrossPattern, so this
    // one comparison shuts them all out.
    if (style > Qt::DiagCrossPattern) return s.fail();
    // The result can be ignored: a failure stays in the Span, and transform() reports it.
    color(s);
    return transform(s);
}

bool pen(Span& s) {
    s.take(3);                                     // style, cap and join; join's high bits
    if (!bounded(s.real(), 1e4)) return s.fail();  // width
    brush(s);
    s.take(8);  // miter limit
    const quint32 dashes = s.get<quint32>();
    // Dividing what is left, instead of multiplying the count, cannot overflow. With 40 bytes left
    // at most 5 dashes of 8 bytes pass; a count of 6 is refused before anything is skipped.
    if (dashes > quint32(s.left() / 8)) return s.fail();
    s.take(qint64(dashes) * 8);
    s.take(8);         // dash offset
    return s.take(1);  // cosmetic
}

bool font(Span& s) {
    s.string();  // family
    s.string();  // style name
    const double pointSize = s.real();
    const qint32 pixelSize = s.get<qint32>();
    // A point size of -1 is how Qt marks a font sized in pixels. Writing the test as a negated
    // range also refuses NaN, which fails both comparisons.
    if (!(pointSize == -1 || (pointSize > 0 && pointSize <= 1000)) || pixelSize < -1 || pixelSize > 10000)
        return s.fail();
    // 19 bytes of fixed-size font attributes whose values are not looked at; the sum must match
    // the stream exactly or the family count after it is read from the wrong place.
    s.take(1 + 2 + 2 + 1 + 2 + 1 + 4 + 4 + 1 + 1);
    const quint32 families = s.get<quint32>();
    // Each family is a string with a 4-byte length in front, so even empty ones need 4 bytes
    // apiece.
    if (families > quint32(s.left() / 4)) return s.fail();
    for (quint32 i = 0; i < families && !s.failed(); ++i) s.string();
    return !s.failed();
}

bool polygon(Span& s) {
    const quint32 points = s.get<quint32>();
    // A point is two doubles, 16 bytes.
    if (points > quint32(s.left() / 16)) return s.fail();
    return s.take(qint64(points) * 16);
}

bool path(Span& s) {
    const qint32 elements = s.get<qint32>();
    // An element takes 20 bytes: a 4-byte type and two doubles. The sign is tested first, as the
    // count is streamed signed.
    if (elements < 0 || elements > s.left() / 20) return s.fail();
    for (qint32 i = 0; i < elements && !s.failed(); ++i) {
        const qint32 type = s.get<qint32>();
        // Qt has four path element types, 0 to 3: move, line, curve and curve data.
        if (type < 0 || type > 3) return s.fail();
        s.take(16);
    }
    s.take(4);  // fill rule's start
    return s.take(4);
}

bool image(Span& s) {
    // A flag precedes the image: 0 means a null image with nothing after it, 1 means PNG data
    // follows, and other values are refused.
    const qint32 present = s.get<qint32>();
    if (present == 1) return png(s);
    return present == 0 ? !s.failed() : s.fail();
}

// The numbers are those Qt's picture format stores in its records, so they must not be renumbered.
// A command left out of this list ends in payload()'s default and makes the page unreadable.
enum Pdc : quint8 {
    DrawPoint = 1,
    DrawLine = 4,
    DrawRect = 5,
    DrawEllipse = 7,
    DrawPolyline = 12,
    DrawPolygon = 13,
    DrawImage = 18,
    DrawTextItem = 21,
    DrawPath = 25,
    Begin = 30,
    End = 31,
    Save = 32,
    Restore = 33,
    SetBkColor = 40,
    SetBkMode = 41,
    SetBrushOrigin = 43,
    SetFont = 45,
    SetPen = 46,
    SetBrush = 47,
    SetWMatrix = 55,
    SetClip = 60,
    SetClipPath = 62,
    SetRenderHint = 63,
    SetCompositionMode = 64,
    SetClipEnabled = 65,
    SetOpacity = 66
};

// Walks one record's payload and must consume it exactly, since the caller refuses a record with
// bytes left over. Several cases ignore an inner result because the last take() or real() check
// fails on an already failed Span.
bool payload(quint8 command, Span& s) {
    switch (command) {
    case DrawPoint:
    case SetBrushOrigin: return s.take(16);
    case DrawLine:
    case DrawRect:
    case DrawEllipse: return s.take(32);
    case DrawPolyline: return polygon(s);
    case DrawPolygon: polygon(s); return s.take(1);
    case DrawPath: return path(s);
    case SetClipPath: path(s); return s.take(1);
    case DrawImage:
        s.take(32);
        image(s);
        s.take(32);
        return s.take(4);
    case DrawTextItem: {
        s.take(16);
        s.string();
        font(s);
        s.take(4);
        const double scale = s.real();  // the recording device's resolution over the screen's
        // Negated so that NaN is refused along with zero, negative and oversized scales.
        if (!(scale > 0 && scale <= 100)) return s.fail();
        return bounded(s.real(), 1e5) || s.fail();  // justification width
    }
    // Nothing is consumed, so a record of these kinds with a payload is caught by the caller's
    // test for leftover bytes.
    case End:
    case Save:
    case Restore: return true;
    case SetBkColor: return color(s);
    case SetBkMode:
    case SetClip:
    case SetClipEnabled: return s.take(1);
    case SetFont: return font(s);
    case SetPen: return pen(s);
    case SetBrush: return brush(s);
    case SetWMatrix: transform(s); return s.take(1);
    case SetRenderHint:
    case SetCompositionMode: return s.take(4);
    case SetOpacity: return s.take(8);
    default: return s.fail();
    }
}

QString damaged(const QString& what) {
    return QStringLiteral("O arquivo de relatório está danificado ou não é um arquivo de relatório: %1.").arg(what);
}

}  // namespace

bool checkPageRecording(const QByteArray& recording, QString* why) {
    // Pages recorded before were Qt's pictures; a page recorded now is read by its own player.
    if (!recording.startsWith("QPIC")) return checkRecordedPage(recording, why);
    // Callers who only want the verdict may pass a null why.
    auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    Span s(recording.constData(), recording.size());
    const char* tag = nullptr;
    if (!s.take(4, &tag) || std::memcmp(tag, "QPIC", 4) != 0)
        return refuse(QStringLiteral("a página não é uma gravação"));
    const quint16 checksum = s.get<quint16>();
    const quint16 major = s.get<quint16>();
    s.get<quint16>();
    // The failed() test comes first and also guarantees that the recording has the 6 bytes
    // subtracted in the checksum below. The minor format number just read is not compared.
    if (s.failed() || major != pictureFormat())
        return refuse(QStringLiteral("a gravação da página é de outro formato"));
    // The checksum covers what follows it, from offset 6: the format numbers and all the records.
    if (checksum != qChecksum(QByteArrayView(recording.constData() + 6, recording.size() - 6)))
        return refuse(QStringLiteral("a soma da gravação da página não confere"));
    // The 4 is the length byte of the begin record, the size of its record count; the bounding
    // rectangle stands between the two.
    if (s.get<quint8>() != Begin || s.get<quint8>() != 4)
        return refuse(QStringLiteral("a gravação da página não começa como deve"));
    s.take(16);  // bounding rectangle
    const quint32 records = s.get<quint32>();
    // A record is at least a command byte and a length byte, so 100 bytes left allow at most 50
    // records.
    if (s.failed() || records > quint32(s.left() / 2))
        return refuse(QStringLiteral("a contagem de registros da página é impossível"));
    for (quint32 r = 0; r < records; ++r) {
        const quint8 command = s.get<quint8>();
        qint64 length = s.get<quint8>();
        // A length byte of 255 announces a 32-bit length after it: a payload of 300 bytes is
        // stored as 255, then 300, while one of 200 is stored as just 200.
        if (length == 255) length = s.get<quint32>();
        if (s.failed() || length > s.left()) return refuse(QStringLiteral("um registro da página passa do seu fim"));
        // The payload gets a Span of its own, so a wrong count inside it cannot read into the next
        // record; the outer Span moves on by the declared length whatever the parser consumes.
        Span record(s.here(), length);
        s.take(length);
        if (!payload(command, record) || record.left() != 0)
            return refuse(
                QStringLiteral("um registro da página (comando %1) não é dos que uma página contém").arg(command));
        // With 5 records an end command is accepted only at r = 4.
        if (command == End && r + 1 != records)
            return refuse(QStringLiteral("a página termina antes do último registro"));
    }
    if (s.left() != 0) return refuse(QStringLiteral("há dados depois do fim da página"));
    return true;
}

// A change to the layout here needs the same change in readArchive and a new archiveVersion, with
// the reader still able to tell the old layout by its number.
QByteArray archiveBytes(const ArchiveContents& contents) {
    Writer w;
    w.raw(magic, sizeof magic);
    w.put<quint16>(archiveVersion);
    w.put<qint32>(contents.page.paper);
    w.put<qint32>(contents.page.orientation);
    w.real(contents.page.leftMargin);
    w.real(contents.page.topMargin);
    w.real(contents.page.rightMargin);
    w.real(contents.page.bottomMargin);
    w.string(contents.jobName.left(maxTitleChars));
    w.put<quint32>(quint32(contents.outline.size()));
    for (const OutlineEntry& entry : contents.outline) {
        w.put<quint8>(quint8(entry.level));
        w.string(entry.title.left(maxTitleChars));
        w.put<quint32>(quint32(entry.page));
        w.real(entry.top);
    }
    w.put<quint32>(quint32(contents.packedPages.size()));
    for (const QByteArray& page : contents.packedPages) {
        w.put<quint32>(quint32(page.size()));
        w.raw(sha256(page.constData(), page.size()).constData(), 32);
        w.raw(page.constData(), page.size());
    }
    w.raw(endTag, sizeof endTag);
    // Taken after the end tag is written and before the sum itself is appended, so it covers the
    // whole file except its last 32 bytes, which is what readArchive recomputes.
    const QByteArray sum = sha256(w.data().constData(), w.data().size());
    w.raw(sum.constData(), sum.size());
    return std::move(w.data());
}

bool writeArchive(const QString& path, const ArchiveContents& contents, QString* error) {
    const QByteArray bytes = archiveBytes(contents);
    files::OutputFile file(path);
    // Stops at the first step that fails; the message is fetched before cancel() gives the output
    // up.
    if (!file.open() || !file.write(bytes.constData(), bytes.size()) || !file.commit()) {
        if (error) *error = file.errorString();
        file.cancel();
        return false;
    }
    return true;
}

// Fills a local ArchiveContents and hands it over only after the last check, so a refused archive
// leaves *contents as it was. Passing null for contents just checks the bytes.
bool readArchive(const QByteArray& bytes, ArchiveContents* contents, QString* error) {
    auto refuse = [error](const QString& what) {
        if (error) *error = damaged(what);
        return false;
    };
    Span s(bytes.constData(), bytes.size());
    const char* at = nullptr;
    if (!s.take(8, &at) || std::memcmp(at, magic, 8) != 0) return refuse(QStringLiteral("falta a sua marca"));
    const quint16 version = s.get<quint16>();
    if (s.failed()) return refuse(QStringLiteral("o arquivo acaba antes do cabeçalho"));
    // Tested before the checksum, so an archive of a newer format is reported as such and not as
    // damaged.
    if (version < 1 || version > archiveVersion) {
        if (error)
            *error = QStringLiteral("O arquivo de relatório é da versão %1 do formato; esta versão do programa lê as "
                                    "versões 1 a %2.")
                         .arg(version)
                         .arg(archiveVersion);
        return false;
    }
    // Magic, version, end tag and sum make 46 bytes; anything shorter is refused here, which keeps
    // the subtraction below from going negative.
    if (bytes.size() < 8 + 2 + 4 + 32) return refuse(QStringLiteral("o arquivo está truncado"));
    const qint64 summed = bytes.size() - 32;
    if (sha256(bytes.constData(), summed) != bytes.right(32))
        return refuse(QStringLiteral("a soma de verificação do arquivo não confere (arquivo truncado ou alterado)"));

    ArchiveContents read;
    const qint32 paper = s.get<qint32>();
    const qint32 orientation = s.get<qint32>();
    // Checked as plain integers before the casts, so that no value outside Qt's enums reaches
    // PageSetup. A custom size is refused because the archive stores no dimensions for it.
    if (paper < 0 || paper >= QPageSize::LastPageSize || paper == QPageSize::Custom ||
        (orientation != 0 && orientation != 1))
        return refuse(QStringLiteral("o papel das páginas é desconhecido"));
    read.page.paper = QPageSize::PageSizeId(paper);
    read.page.orientation = QPageLayout::Orientation(orientation);
    double* margins[] = {&read.page.leftMargin, &read.page.topMargin, &read.page.rightMargin, &read.page.bottomMargin};
    for (double* margin : margins) {
        *margin = s.real();
        if (!std::isfinite(*margin) || *margin < 0 || *margin > 1000)
            return refuse(QStringLiteral("as margens das páginas são impossíveis"));
    }
    if (!s.string(&read.jobName, maxTitleChars)) return refuse(QStringLiteral("o nome do relatório está danificado"));

    const quint32 entries = s.get<quint32>();
    // The smallest entry is 17 bytes: level 1, title length 4, page 4, top 8. With 1700 bytes left
    // more than 100 entries are impossible, and this is known before reserve() allocates for them.
    if (s.failed() || entries > quint32(maxOutlineEntries) || entries > quint32(s.left() / 17))
        return refuse(QStringLiteral("a contagem de grupos é impossível"));
    read.outline.reserve(entries);
    for (quint32 i = 0; i < entries; ++i) {
        OutlineEntry entry;
        entry.level = s.get<quint8>();
        if (!s.string(&entry.title, maxTitleChars))
            return refuse(QStringLiteral("o título de um grupo está danificado"));
        entry.page = int(s.get<quint32>());
        entry.top = s.real();
        // A stored page number too big for int turns negative in the cast above and is refused by
        // the test for less than 1.
        if (s.failed() || entry.level > 32 || entry.page < 1 || !std::isfinite(entry.top))
            return refuse(QStringLiteral("um grupo está danificado"));
        read.outline.push_back(std::move(entry));
    }

    const quint32 pages = s.get<quint32>();
    // A page needs at least its 4-byte length and 32-byte sum, 36 bytes, and an archive without
    // pages is refused.
    if (s.failed() || pages == 0 || pages > quint32(maxArchivePages) || pages > quint32(s.left() / 36))
        return refuse(QStringLiteral("a contagem de páginas é impossível"));
    // The outline comes before the pages in the file, so its page numbers can only be compared
    // once the page count is known.
    for (const OutlineEntry& entry : read.outline)
        if (entry.page > int(pages)) return refuse(QStringLiteral("um grupo aponta para uma página que não existe"));
    read.packedPages.reserve(pages);
    for (quint32 p = 0; p < pages; ++p) {
        const QString page = QString::number(p + 1);
        const quint32 length = s.get<quint32>();
        const char* sum = nullptr;
        const char* data = nullptr;
        // At least 4 bytes are required because the unpacked size is read from the first 4 bytes
        // of the data just below.
        if (!s.take(32, &sum) || length < 4 || !s.take(length, &data))
            return refuse(QStringLiteral("a página %1 passa do fim do arquivo").arg(page));
        if (sha256(data, length) != QByteArrayView(sum, 32))
            return refuse(QStringLiteral("a soma da página %1 não confere").arg(page));
        // qCompress puts the unpacked size first: checked before anything is allocated.
        const quint32 unpacked = qFromBigEndian<quint32>(data);
        if (unpacked == 0 || unpacked > maxPageBytes)
            return refuse(QStringLiteral("a página %1 diz ter um tamanho impossível").arg(page));
        const QByteArray recording = qUncompress(reinterpret_cast<const uchar*>(data), qsizetype(length));
        // qUncompress returns an empty array when it fails; since unpacked is not zero here, that
        // shows up as a size mismatch too.
        if (recording.size() != qsizetype(unpacked))
            return refuse(QStringLiteral("a página %1 não se descompacta").arg(page));
        QString why;
        if (!checkPageRecording(recording, &why)) return refuse(QStringLiteral("página %1: %2").arg(page, why));
        // Keeps a copy of the compressed bytes, as data points into the caller's array. The
        // unpacked recording is dropped after its check, so memory holds one unpacked page at a
        // time.
        read.packedPages.emplace_back(data, qsizetype(length));
    }
    const char* tag = nullptr;
    // This Span also covers the closing SHA-256, so exactly 32 bytes must remain after the tag;
    // more means data between the pages and the end.
    if (!s.take(4, &tag) || std::memcmp(tag, endTag, 4) != 0 || s.left() != 32)
        return refuse(QStringLiteral("o fim do arquivo não está onde deve"));
    if (contents) *contents = std::move(read);
    return true;
}

bool readArchive(const QString& path, ArchiveContents* contents, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Não foi possível abrir o arquivo de relatório \"%1\": %2")
                         .arg(path, file.errorString());
        return false;
    }
    // The pages and their sums make at most this much; a larger file is not one of ours.
    constexpr qint64 maxFile = qint64(4) * 1024 * 1024 * 1024;
    // A sequential source such as a pipe has no size to ask beforehand; it is held to the limit by
    // the bounded read below.
    if (!file.isSequential() && file.size() > maxFile) {
        if (error) *error = damaged(QStringLiteral("o arquivo é grande demais"));
        return false;
    }
    // One byte more than allowed is requested, so that a source over the limit can be told from
    // one exactly at it.
    const QByteArray bytes = file.read(maxFile + 1);
    if (bytes.size() > maxFile) {
        if (error) *error = damaged(QStringLiteral("o arquivo é grande demais"));
        return false;
    }
    QString reason;
    // The inner reason is collected apart so that the path can be put in front of it.
    if (!readArchive(bytes, contents, &reason)) {
        if (error) *error = QStringLiteral("\"%1\": %2").arg(path, reason);
        return false;
    }
    return true;
}

QPainter* ArchiveDevice::begin(const PageSetup& page, const QString& jobName) {
    jobName_ = jobName;
    // Drops group starts left by an earlier run, so the device can be used again.
    outline_.clear();
    return ScreenDevice::begin(page, jobName);
}

void ArchiveDevice::groupStarts(int level, const QString& title, int page, double top) {
    outline_.push_back({level, title, page, top});
}

// The base class ends the job first; then set-up, outline and pages are collected, all before
// clear(). Pages are indexed from 0 here although the outline counts them from 1. A failed write
// is thrown, because end() has no result to return.
void ArchiveDevice::end() {
    ScreenDevice::end();
    ArchiveContents contents;
    contents.page = pageSetup();
    contents.jobName = jobName_;
    contents.outline = std::move(outline_);
    for (int page = 0; page < pageCount(); ++page) contents.packedPages.push_back(packedPage(page));
    clear();
    QString error;
    if (!writeArchive(path_, contents, &error)) throw ReportOutputError(error);
}

// The file is written by end() alone, so dropping the pages and the outline is enough.
void ArchiveDevice::abort() {
    clear();
    outline_.clear();
}

// Looks at the ending in either case: "Vendas.RAF" is an archive, "vendas.raf.pdf" is not.
bool isArchiveName(const QString& fileName) { return fileName.endsWith(QStringLiteral(".raf"), Qt::CaseInsensitive); }

}  // namespace vorka::report
