/*
 * Keeps the drawing of a page as a compact row of binary records and gives it back as drawing, as
 * text with its places, or as a verdict on its bytes. On the way in, a painter on PageRecorder
 * drives its Engine, which writes a state record only when that state changes. On the way out,
 * readRecording checks the records one by one and hands each to a Visitor: Player paints,
 * TextReader gathers texts. Fonts go by the order of their definition, so records cannot be moved.
 * Writer and reader must change together. Data in QPicture's own format takes a separate path
 * through Qt.
 */
#include "platform/report/RecordedPage.h"

#include "platform/report/BoundedBytes.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <optional>
#include <unordered_map>

namespace vorka::report {

// Shapes the text as one line with its baseline at y = 0. When it returns false, `runs` and
// `advance` are untouched and the caller has to draw the text another way: this happens with
// control characters, line separators, and underlined, overlined or struck out fonts.
bool shapeLine(const QString& text, const QFont& font, QPaintDevice* device, QList<QGlyphRun>* runs, double* advance) {
    // drawText prints a line break or a tab its own way; one line of a layout would not.
    const bool oneLine = std::none_of(text.cbegin(), text.cend(),
                                      [](QChar c) { return c.unicode() < 0x20 || c == QChar::LineSeparator; });
    if (!oneLine || font.underline() || font.strikeOut() || font.overline()) return false;
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return false;
    // Raises the line by its ascent: with an ascent of 12 its top is at -12 and its baseline at 0.
    // The glyph positions then count from the baseline's start, as writeText and drawGlyphRun take
    // them.
    line.setPosition(QPointF(0.0, -line.ascent()));
    *advance = line.horizontalAdvance();
    *runs = layout.glyphRuns();
    return true;
}

namespace {

// The first four bytes of a recording, by which it is told from a QPicture.
constexpr char tag[4] = {'V', 'R', 'P', 'G'};
// The reader refuses any other number, so a change to the layout of a record needs a new one here.
constexpr quint16 formatVersion = 1;
// Glyph positions are kept in 64ths of the page's unit, as the shaper gives them.
constexpr double positionUnit = 64.0;
// Bounds of what a page holds, in its units (dots): far beyond any paper.
constexpr double mostPlace = 1e6;

// Holds for both sides: the writer cuts a text to this length and the reader refuses a longer one.
constexpr int mostTextChars = 1 << 16;
constexpr int mostFontChars = 1024;

qint32 sixtyFourths(double value) { return qint32(qRound64(std::clamp(value, -mostPlace, mostPlace) * positionUnit)); }

// How a text's glyphs are kept: none (its characters are shaped when played); none either, as
// they are the font's glyphs of its characters one by one, each after the one before by its
// advance (a text without kerning or ligatures: the font's character map gives them again); the
// indexes alone, each after the one before by its advance; or each at its place.
enum GlyphForm : quint8 { Characters, Mapped, Advances, Positioned };

// These numbers stand in the recordings: an existing one must keep its value and a new one goes at
// the end. Nothing has 0, which the reader therefore refuses.
enum Op : quint8 {
    SetPen = 1,
    SetBrush,
    SetTransform,
    SetHints,
    SetOpacity,
    DrawLines,
    DrawRects,
    DrawPath,
    DrawImage,
    DefineFont,
    DrawText,
};

// A paint device of a given resolution only: fonts resolved for it have the sizes of the page.
class ResolutionDevice : public QPaintDevice {
public:
    // It has no paint engine and cannot be painted on; fonts and layouts only ask it for its
    // metrics.
    explicit ResolutionDevice(int dpi) : dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    int dpi_;
};

// A font of a page as it is played: the font at the page's resolution and, when the glyphs kept
// are this machine's (the same family and style at hand), its raw font.
struct PlayedFont {
    QFont font;
    QRawFont raw;
    bool glyphsUsable = false;
};

// Rebuilds a recorded font for the page's resolution: a font of 12 points at 600 dpi is 100 pixels
// high. Called from Player::font, after readRecording has checked that the description can be read
// and its sizes are within bounds.
std::shared_ptr<const PlayedFont> resolveFont(const QString& description, double pixelSize, const QString& family,
                                              const QString& style, int dpi) {
    auto played = std::make_shared<PlayedFont>();
    QFont font;
    font.fromString(description);
    const ResolutionDevice device(dpi);
    played->font = QFont(font, &device);
    played->raw = QRawFont::fromFont(played->font);
    // When a font is not installed, Qt gives another in its place, and the same glyph index would
    // then print another shape. With a different family or style, Player::text shapes the
    // characters again instead.
    played->glyphsUsable = played->raw.isValid() && played->raw.familyName() == family &&
                           played->raw.styleName() == style;
    // Advances depend on the size, so the raw font gets exactly the recorded one; otherwise glyphs
    // placed by their advances would drift.
    if (played->glyphsUsable && played->raw.pixelSize() != pixelSize) played->raw.setPixelSize(pixelSize);
    return played;
}

}  // namespace

// Fonts already resolved, under the key that Player::font builds. They are shared pointers, so a
// page being played keeps its fonts even if the map is emptied.
struct PageFonts::Resolved {
    std::unordered_map<QString, std::shared_ptr<const PlayedFont>> fonts;
};

namespace {

// Each glyph after the one before by its advance, from 0 on the baseline.
QList<QPointF> positionsOf(const QRawFont& font, const QList<quint32>& indexes) {
    const QList<QPointF> advances = font.advancesForGlyphIndexes(indexes);
    QList<QPointF> positions;
    positions.reserve(indexes.size());
    // Advances of 10, 7 and 5 give places at 0, 10 and 17; the last one moves nothing. writeText
    // compares against this result and Player places glyphs with it, so both have to go on using
    // the same sum.
    QPointF at;
    for (const QPointF& advance : advances) {
        positions.push_back(at);
        at += advance;
    }
    return positions;
}

// A number out of bounds fails the whole Span. Callers can therefore read several values in a row
// and ask failed() once at the end.
bool place(Span& s, double* value) {
    *value = s.real();
    return bounded(*value, mostPlace) || s.fail();
}

// Reads the four numbers in the order writeRect puts them. The `rect` is set even when the reading
// failed, so the result or the Span has to be checked before it is used.
bool readRect(Span& s, QRectF* rect) {
    double x = 0, y = 0, w = 0, h = 0;
    place(s, &x), place(s, &y), place(s, &w), place(s, &h);
    *rect = QRectF(x, y, w, h);
    return !s.failed();
}

// What a recording holds, handed on op by op as it is read; the reader checks every byte first.
class Visitor {
public:
    // The methods do nothing by default. A reader overrides what it needs, and the plain class
    // serves checkRecordedPage, which wants the checks alone.
    virtual ~Visitor() = default;
    virtual void pen(const QPen&) {}
    virtual void brush(const QBrush&) {}
    virtual void transform(const QTransform&) {}
    virtual void hints(quint32) {}
    virtual void opacity(double) {}
    virtual void lines(const std::vector<QLineF>&) {}
    virtual void rects(const std::vector<QRectF>&) {}
    virtual void path(const QPainterPath&, bool stroked) { (void)stroked; }
    virtual void image(const QRectF&, const char* png, quint32 length, const QRectF&, quint32 flags) {
        (void)png, (void)length, (void)flags;
    }
    struct Font {
        QString description;
        double pixelSize = 0;
        QString family;
        QString style;
    };
    struct Glyphs {
        QList<quint32> indexes;
        QList<QPointF> positions;  // from the baseline's start, unless:
        bool advances = false;     // each glyph follows the one before by its advance
        bool mapped = false;       // the font's glyphs of the characters (no indexes kept)
    };
    // Fonts are defined before the texts in them, numbered from 0 in order.
    virtual void font(const Font&) {}
    // `glyphs` empty: the text is shaped when played.
    virtual void text(int font, QPointF, const QRectF&, const QString&, const Glyphs&) { (void)font; }
};

// Walks the records in order and stops at the first damaged one. Those before it have already
// reached the visitor, so a false result may come after part of the page has been drawn. `why` may
// be null.
bool readRecording(const QByteArray& recording, Visitor& visitor, QString* why) {
    auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    Span s(recording.constData(), recording.size());
    const char* head = nullptr;
    if (!s.take(4, &head) || std::memcmp(head, tag, 4) != 0)
        return refuse(QStringLiteral("a página não é uma gravação"));
    if (s.get<quint16>() != formatVersion) return refuse(QStringLiteral("a gravação da página é de outro formato"));
    const quint16 dpi = s.get<quint16>();
    // Besides catching nonsense, the lower bound keeps Player from dividing by zero when it scales
    // the page.
    if (s.failed() || dpi < 10 || dpi > 10000) return refuse(QStringLiteral("a resolução da página é impossível"));
    // The position in this list is the font's number in the text records; the two heights serve to
    // work out the box of a text.
    std::vector<std::pair<double, double>> fonts;  // ascent and descent
    while (s.left() > 0) {
        const quint8 op = s.get<quint8>();
        // Starts as false, so leaving a case early, or meeting an unknown command, counts as
        // damage.
        bool ok = false;
        switch (op) {
        case SetPen: {
            const quint32 rgba = s.get<quint32>();
            const double width = s.real();
            const quint8 style = s.get<quint8>();
            const quint16 cap = s.get<quint16>();
            const quint16 join = s.get<quint16>();
            const quint8 cosmetic = s.get<quint8>();
            // The numbers are compared with the known styles before they are cast to Qt's types. A
            // custom dash is past the last one allowed: it would need its pattern, which is not
            // kept, and usePen writes such a pen as solid.
            ok = !s.failed() && bounded(width, 1e4) && width >= 0 && style <= Qt::DashDotDotLine &&
                 (cap == Qt::FlatCap || cap == Qt::SquareCap || cap == Qt::RoundCap) &&
                 (join == Qt::MiterJoin || join == Qt::BevelJoin || join == Qt::RoundJoin ||
                  join == Qt::SvgMiterJoin) &&
                 cosmetic <= 1;
            if (ok) {
                QPen pen(QBrush(QColor::fromRgba(rgba)), width, Qt::PenStyle(style), Qt::PenCapStyle(cap),
                         Qt::PenJoinStyle(join));
                pen.setCosmetic(cosmetic != 0);
                visitor.pen(pen);
            }
            break;
        }
        case SetBrush: {
            const quint8 style = s.get<quint8>();
            const quint32 rgba = s.get<quint32>();
            // Gradients and textures have higher numbers and are refused; useBrush turns them into
            // a solid colour before writing.
            ok = !s.failed() && style <= Qt::DiagCrossPattern;
            if (ok) visitor.brush(QBrush(QColor::fromRgba(rgba), Qt::BrushStyle(style)));
            break;
        }
        case SetTransform: {
            double m[9];
            ok = true;
            // Nine numbers, row by row from m11 to m33, in the order useTransform writes them.
            for (double& value : m) {
                value = s.real();
                ok = ok && bounded(value, 1e5);
            }
            ok = ok && !s.failed();
            if (ok) visitor.transform(QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]));
            break;
        }
        case SetHints: {
            const quint32 hints = s.get<quint32>();
            ok = !s.failed();
            // Handed on as it was read: Player looks at two of its bits and ignores the others.
            if (ok) visitor.hints(hints);
            break;
        }
        case SetOpacity: {
            const double opacity = s.real();
            ok = !s.failed() && opacity >= 0 && opacity <= 1;
            if (ok) visitor.opacity(opacity);
            break;
        }
        case DrawLines:
        case DrawRects: {
            const quint32 count = s.get<quint32>();
            // An entry takes 32 bytes, four numbers of 8. With 64 bytes left a count of 3 is
            // refused here, before the vector asks for memory on the word of a damaged count.
            if (s.failed() || count > quint32(s.left() / 32)) break;
            std::vector<QRectF> values(count);
            for (QRectF& value : values) readRect(s, &value);
            ok = !s.failed();
            if (!ok) break;
            // A line has the same layout as a rectangle, its second end standing where width and
            // height would: the line from (1, 2) to (3, 4) was read as x 1, y 2, width 3, height
            // 4.
            if (op == DrawRects) {
                visitor.rects(values);
            } else {
                std::vector<QLineF> lines;
                lines.reserve(values.size());
                for (const QRectF& value : values)
                    lines.emplace_back(value.x(), value.y(), value.width(), value.height());
                visitor.lines(lines);
            }
            break;
        }
        case DrawPath: {
            const quint8 rule = s.get<quint8>();
            const quint32 count = s.get<quint32>();
            // An element takes 17 bytes: one for its type and 8 for each coordinate. The rule is 0
            // for odd-even filling, 1 for winding, and 2 for an outline that is only stroked.
            if (s.failed() || rule > 2 || count > quint32(s.left() / 17)) break;
            QPainterPath path;
            path.setFillRule(rule == 1 ? Qt::WindingFill : Qt::OddEvenFill);
            ok = true;
            for (quint32 i = 0; i < count && ok; ++i) {
                const quint8 type = s.get<quint8>();
                double x = 0, y = 0;
                place(s, &x), place(s, &y);
                ok = !s.failed();
                if (!ok) break;
                if (type == QPainterPath::MoveToElement) {
                    path.moveTo(x, y);
                } else if (type == QPainterPath::LineToElement) {
                    path.lineTo(x, y);
                } else if (type == QPainterPath::CurveToElement && i + 2 < count) {
                    // A curve spans three elements: the first control point, just read, then the
                    // second and the end point, both marked as curve data. The test above makes
                    // sure they belong to this path: in a path of 4 elements a curve may start at
                    // index 1, not at 2.
                    double x2 = 0, y2 = 0, x3 = 0, y3 = 0;
                    ok = s.get<quint8>() == QPainterPath::CurveToDataElement && place(s, &x2) && place(s, &y2) &&
                         s.get<quint8>() == QPainterPath::CurveToDataElement && place(s, &x3) && place(s, &y3);
                    // The loop's own step adds the third, so the next round starts after the
                    // curve.
                    i += 2;
                    if (ok) path.cubicTo(x, y, x2, y2, x3, y3);
                } else {
                    ok = false;
                }
            }
            ok = ok && !s.failed();
            if (ok) visitor.path(path, rule == 2);
            break;
        }
        case DrawImage: {
            QRectF target, source;
            readRect(s, &target);
            readRect(s, &source);
            const quint32 flags = s.get<quint32>();
            const quint32 length = s.get<quint32>();
            const char* bytes = nullptr;
            // `bytes` points into the recording itself, without a copy; a visitor must not keep it
            // longer than the recording lives.
            if (s.failed() || !s.take(length, &bytes)) break;
            Span image(bytes, length);
            // png() has to accept the data and use it up: bytes left behind the picture make the
            // record a damaged one.
            ok = png(image) && image.left() == 0;
            if (ok) visitor.image(target, bytes, length, source, flags);
            break;
        }
        case DefineFont: {
            Visitor::Font font;
            s.string(&font.description, mostFontChars);
            font.pixelSize = s.real();
            s.string(&font.family, mostFontChars);
            s.string(&font.style, mostFontChars);
            double ascent = 0, descent = 0;
            place(s, &ascent), place(s, &descent);
            // A font of any size would be drawn (and its glyphs cached) at that size.
            QFont described;
            // A font gives its size in points or in pixels, and the other one is then not
            // positive; hence either may satisfy the test. The limit on the number of fonts keeps
            // their numbers within the 16 bits of a text record.
            ok = !s.failed() && font.pixelSize > 0 && font.pixelSize <= 10000 && fonts.size() < 65535 &&
                 described.fromString(font.description) &&
                 ((described.pointSizeF() > 0 && described.pointSizeF() <= 1000) ||
                  (described.pixelSize() > 0 && described.pixelSize() <= 10000)) &&
                 described.stretch() <= 400;
            if (ok) {
                visitor.font(font);
                // Grows in step with the visitor's own list, as both get one entry for each
                // accepted definition.
                fonts.emplace_back(ascent, descent);
            }
            break;
        }
        case DrawText: {
            const quint16 font = s.get<quint16>();
            // Where it starts and how wide it is, in 64ths as its glyphs' places.
            const double x = s.get<qint32>() / positionUnit;
            const double y = s.get<qint32>() / positionUnit;
            const double width = s.get<qint32>() / positionUnit;
            QString text;
            s.string(&text, mostTextChars);
            const quint8 form = s.get<quint8>();
            // In these two forms the record ends with the form byte: there are no glyphs in it, so
            // no count either.
            const quint32 count = form == Characters || form == Mapped ? 0 : s.get<quint32>();
            // An index takes 2 bytes; a placed glyph has two more numbers of 4 bytes, 10 in all.
            // The test below uses it to refuse a count that the remaining bytes cannot hold.
            const qint64 glyphBytes = form == Advances ? 2 : 10;
            if (s.failed() || font >= fonts.size() || form > Positioned || count > quint64(s.left() / glyphBytes))
                break;
            Visitor::Glyphs glyphs;
            glyphs.mapped = form == Mapped;
            glyphs.advances = form == Advances || form == Mapped;
            glyphs.indexes.reserve(count);
            if (form == Positioned) glyphs.positions.reserve(count);
            // Horizontal places are kept as steps from the glyph before: steps of 0, 640 and 480
            // give 0, 640 and 1120, that is 0, 10 and 17.5 dots. The sum has 64 bits, since many
            // steps of 32 could overflow a smaller one. The vertical place is kept whole.
            qint64 across = 0;
            for (quint32 i = 0; i < count; ++i) {
                glyphs.indexes.push_back(s.get<quint16>());
                if (form != Positioned) continue;
                across += s.get<qint32>();
                const qint32 down = s.get<qint32>();
                glyphs.positions.push_back(QPointF(double(across) / positionUnit, double(down) / positionUnit));
            }
            ok = !s.failed() && bounded(double(across) / positionUnit, mostPlace);
            if (ok) {
                const auto [ascent, descent] = fonts[font];
                // The box runs from the ascent above the baseline to the descent below it: a
                // baseline at 100 with 12 and 3 gives a top of 88 and a height of 15.
                visitor.text(font, QPointF(x, y), QRectF(x, y - ascent, width, ascent + descent), text, glyphs);
            }
            break;
        }
        default: break;
        }
        if (!ok) return refuse(QStringLiteral("um registro da página (comando %1) está danificado").arg(op));
    }
    return true;
}

int recordingResolution(const QByteArray& recording) {
    Span s(recording.constData(), recording.size());
    // Passes over the tag (4 bytes) and the format number (2) to reach the resolution.
    s.take(6);
    return s.get<quint16>();
}

// Paints a recording on any painter. Its fonts are numbered by the order of the font() calls,
// which readRecording makes before the texts that use them. On a PageRecorder the texts go to the
// recorder directly and not through the painter; on other devices recorder_ is null.
class Player : public Visitor {
public:
    Player(QPainter& painter, int dpi, PageFonts* fonts)
        : painter_(painter), dpi_(dpi), recorder_(dynamic_cast<PageRecorder*>(painter.device())), shared_(fonts) {
        // As Qt's picture player: the page's units scaled to the device's.
        base_ = painter.transform();
        // A page of 600 dpi played on a device of 96 is scaled by 0.16. The transform the painter
        // had before still applies on top of that.
        base_.scale(painter.device()->logicalDpiX() / double(dpi), painter.device()->logicalDpiY() / double(dpi));
        painter.setTransform(base_);
    }
    void pen(const QPen& pen) override { painter_.setPen(pen); }
    void brush(const QBrush& brush) override { painter_.setBrush(brush); }
    // A recorded transform is complete in itself and replaces the one before. It acts first, in
    // page units; the scaling to the device follows.
    void transform(const QTransform& transform) override { painter_.setTransform(transform * base_); }
    void hints(quint32 hints) override {
        // Both hints are set each time, on or off, so that one switched off in the recording does
        // not stay on from before.
        painter_.setRenderHint(QPainter::Antialiasing, (hints & QPainter::Antialiasing) != 0);
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, (hints & QPainter::SmoothPixmapTransform) != 0);
    }
    void opacity(double opacity) override { painter_.setOpacity(opacity); }
    void lines(const std::vector<QLineF>& lines) override { painter_.drawLines(lines.data(), int(lines.size())); }
    void rects(const std::vector<QRectF>& rects) override { painter_.drawRects(rects.data(), int(rects.size())); }
    void path(const QPainterPath& path, bool stroked) override {
        if (stroked) {
            // Uses the pen alone; drawPath would fill the shape with the brush too, which an open
            // line must not get.
            painter_.strokePath(path, painter_.pen());
        } else {
            painter_.drawPath(path);
        }
    }
    void image(const QRectF& target, const char* png, quint32 length, const QRectF& source, quint32 flags) override {
        const QImage image = QImage::fromData(QByteArrayView(png, length), "PNG");
        painter_.drawImage(target, image, source, Qt::ImageConversionFlags(flags));
    }
    void font(const Font& font) override {
        // Without a shared store, the fonts are resolved anew for this page.
        if (!shared_) {
            fonts_.push_back(resolveFont(font.description, font.pixelSize, font.family, font.style, dpi_));
            return;
        }
        auto& known = shared_->resolved->fonts;
        // Holds everything resolveFont depends on. With 17 digits, two sizes that differ at all
        // also differ as text; the resolution is in it because the size in pixels follows from it.
        const QString key = font.description + u'|' + QString::number(font.pixelSize, 'g', 17) + u'|' + font.family +
                            u'|' + font.style + u'|' + QString::number(dpi_);
        auto found = known.find(key);
        if (found == known.end()) {
            // Pages of an archive could name fonts without end.
            if (known.size() > 256) known.clear();
            found =
                known.emplace(key, resolveFont(font.description, font.pixelSize, font.family, font.style, dpi_)).first;
        }
        // This page's own share in the font: should a later definition empty the store, the
        // numbers already given out still lead to their fonts.
        fonts_.push_back(found->second);
    }
    void text(int font, QPointF baseline, const QRectF& box, const QString& text, const Glyphs& glyphs) override {
        // The number needs no test here: the reader has compared it with the fonts defined so far,
        // and each of those added one entry.
        const PlayedFont& played = *fonts_[static_cast<size_t>(font)];
        QList<QGlyphRun> runs;
        // The recorded width, for glyphs used as they were kept; shapeLine replaces it when the
        // text is shaped again.
        double advance = box.width();
        if ((glyphs.mapped || !glyphs.indexes.isEmpty()) && played.glyphsUsable) {
            // For a mapped text the character map gives the indexes again, as writeText made sure
            // before it left them out.
            const QList<quint32> indexes = glyphs.mapped ? played.raw.glyphIndexesForString(text) : glyphs.indexes;
            QGlyphRun run;
            run.setRawFont(played.raw);
            run.setGlyphIndexes(indexes);
            run.setPositions(glyphs.advances ? positionsOf(played.raw, indexes) : glyphs.positions);
            runs.push_back(run);
        } else {
            // Kept as characters, or glyphs of a font this machine lacks: shaped here, as recorded.
            ResolutionDevice device(dpi_);
            if (!shapeLine(text, played.font, &device, &runs, &advance)) {
                // Text that shapeLine refuses is laid out and drawn through the painter. The
                // layout is placed by its top, so the ascent is taken off the baseline.
                QTextLayout layout(text, played.font, &device);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                layout.endLayout();
                if (line.isValid()) layout.draw(&painter_, QPointF(baseline.x(), baseline.y() - line.ascent()));
                return;
            }
        }
        // Played into another recording (a page printed into an archive): the characters go too.
        if (recorder_) {
            // The recorder reads the font from the painter, so it must be set first. The change
            // ends with the restore() in RecordedPage::play.
            painter_.setFont(played.font);
            recorder_->drawText(painter_, baseline, text, runs, advance);
            return;
        }
        for (const QGlyphRun& run : std::as_const(runs)) painter_.drawGlyphRun(baseline, run);
    }

private:
    QPainter& painter_;
    int dpi_;
    PageRecorder* recorder_;
    PageFonts* shared_;
    QTransform base_;
    std::vector<std::shared_ptr<const PlayedFont>> fonts_;
};

// Gathers the texts of a recording with their boxes in the page's own dots, not scaled to any
// device. The transform starts as the identity because a recording writes one only when it first
// differs from that.
class TextReader : public Visitor {
public:
    void transform(const QTransform& transform) override { transform_ = transform; }
    void text(int, QPointF, const QRectF& box, const QString& text, const Glyphs&) override {
        texts.push_back({text, transform_.mapRect(box)});
    }
    std::vector<RecordedPage::Text> texts;

private:
    QTransform transform_;
};

// Plays a picture and keeps every piece of text it draws with its box on the page.
class PictureTexts : public QPaintDevice, public QPaintEngine {
public:
    // One object is both the device and its engine. It has the picture's own resolution, so that
    // the playing does not scale the boxes.
    explicit PictureTexts(int dpi) : QPaintEngine(QPaintEngine::AllFeatures), dpi_(dpi) {}

    // Paints the picture on this object, which fills pieces_ through drawTextItem, then moves the
    // list out. Clearing it first lets the collector be used again.
    std::vector<RecordedPage::Text> collect(const QPicture& picture) {
        pieces_.clear();
        QPainter painter(this);
        painter.drawPicture(0, 0, picture);
        painter.end();
        return std::move(pieces_);
    }

    QPaintEngine* paintEngine() const override { return const_cast<PictureTexts*>(this); }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override {
        // The painter reports only what changed, so the transform is kept from one report to the
        // next for the texts in between.
        if (changed.state() & QPaintEngine::DirtyTransform) transform_ = changed.transform();
    }
    // Every other drawing call is overridden with nothing to do: the engine's defaults turn one
    // call into another (the two polygon calls into each other, for ever), and only text matters.
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        // `point` is the start of the baseline, so the box begins one ascent above it.
        const QRectF box(point.x(), point.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        pieces_.push_back({item.text(), transform_.mapRect(box)});
    }
    Type type() const override { return QPaintEngine::User; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmWidth:
        // A surface of 100000 dots each way; the millimetres below follow from it, so at 1200 dpi
        // they give 2117.
        case PdmHeight: return 100000;
        case PdmWidthMM:
        case PdmHeightMM: return qRound(100000 * 25.4 / dpi_);
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    int dpi_;
    QTransform transform_;
    std::vector<RecordedPage::Text> pieces_;
};

// These four letters open the data of a QPicture, and a recording of the other kind starts with
// `tag`, so the two cannot be confused.
bool isPicture(const QByteArray& recording) { return recording.startsWith("QPIC"); }

}  // namespace

PageFonts::PageFonts() : resolved(std::make_unique<Resolved>()) {}
// Defined here, after Resolved, because deleting it needs the complete type.
PageFonts::~PageFonts() = default;

RecordedPage::RecordedPage(QByteArray recording, std::shared_ptr<PageFonts> fonts)
    : recording_(std::move(recording)), fonts_(std::move(fonts)) {
    // picture_ is set for this kind of data only, and the other methods choose their path by
    // whether it is there.
    if (isPicture(recording_)) {
        auto picture = std::make_shared<QPicture>();
        picture->setData(recording_.constData(), static_cast<uint>(recording_.size()));
        picture_ = std::move(picture);
    }
}

int RecordedPage::resolution() const {
    // An empty page has no header to ask and a QPicture is in Qt's default resolution, so both
    // give that.
    if (picture_ || recording_.isEmpty()) return QPicture().logicalDpiX();
    return recordingResolution(recording_);
}

void RecordedPage::play(QPainter& painter) const {
    if (picture_) {
        painter.drawPicture(0, 0, *picture_);
        return;
    }
    if (recording_.isEmpty()) return;
    painter.save();
    // Made after the save(), as its constructor already changes the painter's transform; pens,
    // hints and fonts set while playing are undone by the restore() too.
    Player player(painter, resolution(), fonts_.get());
    // The result is not looked at: a damaged page shows what comes before the damage.
    // checkRecordedPage is the way to learn of it and of the reason.
    readRecording(recording_, player, nullptr);
    painter.restore();
}

// The boxes are in dots of the page's resolution(). As in play, a damaged recording gives the
// texts found before the damage.
std::vector<RecordedPage::Text> RecordedPage::texts() const {
    if (picture_) {
        PictureTexts collector(picture_->logicalDpiX());
        return collector.collect(*picture_);
    }
    TextReader reader;
    if (!recording_.isEmpty()) readRecording(recording_, reader, nullptr);
    return std::move(reader.texts);
}

// Runs the reader's checks over the whole recording without drawing. Data of a QPicture is refused
// here, since it does not start with the tag.
bool checkRecordedPage(const QByteArray& recording, QString* why) {
    Visitor nothing;
    return readRecording(recording, nothing, why);
}

// ---- recording ----

class PageRecorder::Engine : public QPaintEngine {
public:
    explicit Engine(PageRecorder& device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

    // Writes the header and forgets the state of the page before. Pen, brush and hints become
    // unknown, so their first use is written; transform and opacity go back to the values a reader
    // starts from. The encoded image stays, for use on the next page.
    void clear() {
        out_ = Writer();
        out_.raw(tag, 4);
        out_.put<quint16>(formatVersion);
        out_.put<quint16>(quint16(device_.dpi_));
        fonts_.clear();
        pen_.reset();
        brush_.reset();
        transform_ = QTransform();
        hints_.reset();
        opacity_ = 1.0;
    }
    QByteArray recorded() const { return out_.data(); }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& changed) override {
        // Passes on only what the painter marks as changed; the methods called compare it again
        // with the last state written and drop repeats.
        const QPaintEngine::DirtyFlags dirty = changed.state();
        if (dirty & DirtyPen) usePen(changed.pen());
        if (dirty & DirtyBrush) useBrush(changed.brush());
        if (dirty & DirtyTransform) useTransform(changed.transform());
        if (dirty & DirtyHints) useHints(changed.renderHints());
        if (dirty & DirtyOpacity) useOpacity(changed.opacity());
    }
    // The state a text drawn past the painter needs: the painter hands its changes on only
    // before its own drawing calls.
    void useStateOf(const QPainter& painter) {
        // No brush here, as text takes its colour from the pen. The combined transform also takes
        // in the painter's window and viewport.
        usePen(painter.pen());
        useTransform(painter.combinedTransform());
        useHints(painter.renderHints());
        useOpacity(painter.opacity());
    }

    void drawLines(const QLineF* lines, int count) override {
        out_.put<quint8>(DrawLines);
        out_.put<quint32>(quint32(count));
        for (int i = 0; i < count; ++i) {
            out_.real(lines[i].x1()), out_.real(lines[i].y1()), out_.real(lines[i].x2()), out_.real(lines[i].y2());
        }
    }
    void drawLines(const QLine* lines, int count) override {
        // Calls with whole numbers are converted and go through the version for real ones, so a
        // record has a single layout.
        std::vector<QLineF> real(lines, lines + count);
        drawLines(real.data(), count);
    }
    void drawRects(const QRectF* rects, int count) override {
        out_.put<quint8>(DrawRects);
        out_.put<quint32>(quint32(count));
        for (int i = 0; i < count; ++i) {
            out_.real(rects[i].x()), out_.real(rects[i].y()), out_.real(rects[i].width()), out_.real(rects[i].height());
        }
    }
    void drawRects(const QRect* rects, int count) override {
        std::vector<QRectF> real(rects, rects + count);
        drawRects(real.data(), count);
    }
    void drawPoints(const QPointF* points, int count) override {
        std::vector<QLineF> lines;
        lines.reserve(static_cast<size_t>(std::max(0, count)));
        // A point is kept as a line whose two ends are the same, which needs no command of its
        // own.
        for (int i = 0; i < count; ++i) lines.emplace_back(points[i], points[i]);
        drawLines(lines.data(), count);
    }
    void drawPoints(const QPoint* points, int count) override {
        std::vector<QPointF> real(points, points + count);
        drawPoints(real.data(), count);
    }
    void drawEllipse(const QRectF& rect) override {
        // Kept as a path of curves, like the polygons below; the format has no command for
        // ellipses.
        QPainterPath path;
        path.addEllipse(rect);
        drawPath(path);
    }
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode == PolylineMode) {
            // An open line is only stroked, never filled, which rule 2 tells the reader. The other
            // modes are closed and carry their fill rule with them.
            writePath(path, 2);
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        std::vector<QPointF> real(points, points + count);
        drawPolygon(real.data(), count, mode);
    }
    void drawPath(const QPainterPath& path) override { writePath(path, path.fillRule() == Qt::WindingFill ? 1 : 0); }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override {
        // Every page prints the same logo: it is encoded once.
        if (image.cacheKey() != imageKey_) {
            // Only the latest image is remembered: two pictures that take turns are encoded each
            // time.
            imagePng_.clear();
            QBuffer buffer(&imagePng_);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            imageKey_ = image.cacheKey();
        }
        out_.put<quint8>(DrawImage);
        writeRect(target);
        writeRect(source);
        out_.put<quint32>(quint32(flags));
        // The length goes before the bytes, since the reader needs it to know where the picture
        // ends.
        out_.put<quint32>(quint32(imagePng_.size()));
        out_.raw(imagePng_.constData(), imagePng_.size());
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        // Glyphs without their characters (a glyph run drawn on the painter): kept as their shapes.
        if (item.text().isEmpty()) {
            QPaintEngine::drawTextItem(point, item);
            return;
        }
        const Font& font = fontFor(item.font());
        // A text item offers no glyphs through its public interface, so the characters alone are
        // kept and shaped when played.
        writeText(font, point, item.width(), item.text(), nullptr);
    }

    void drawShapedText(const QPainter& painter, QPointF baseline, const QString& text, const QList<QGlyphRun>& runs,
                        double advance) {
        // State and font come before the text, for their records must be complete when the text's
        // own begins. The painter's font has to be the one the runs were shaped with.
        useStateOf(painter);
        const Font& font = fontFor(painter.font());
        // Glyphs of another font than the text's own (a character the font lacks) are shaped again
        // when played.
        const bool own = runs.size() == 1 && runs.front().rawFont() == font.raw;
        writeText(font, baseline, advance, text, own ? &runs.front() : nullptr);
    }

private:
    struct Font {
        QFont font;
        // Used to tell whether glyphs belong to this font, and to test whether its advances and
        // character map give them again.
        QRawFont raw;
        quint16 index = 0;
    };

    // Finds the font or defines it, which writes a record at once: call it before starting another
    // record. The reference is good until the next call, as the list may move when it grows.
    const Font& fontFor(const QFont& font) {
        for (const Font& known : fonts_)
            if (known.font == font) return known;
        // Its number is the count of fonts before it, which is how the reader numbers them too.
        Font added{font, QRawFont::fromFont(font), quint16(fonts_.size())};
        out_.put<quint8>(DefineFont);
        out_.string(font.toString());
        // The reader refuses a size that is not positive, so a font without a valid raw font gets
        // 1.
        out_.real(added.raw.isValid() ? added.raw.pixelSize() : 1.0);
        out_.string(added.raw.familyName());
        out_.string(added.raw.styleName());
        // Measured for the recorder's resolution, so the heights are in dots like the places they
        // are added to.
        const QFontMetricsF metrics(font, &device_);
        out_.real(metrics.ascent());
        out_.real(metrics.descent());
        fonts_.push_back(std::move(added));
        return fonts_.back();
    }

    // Writes the text and picks the shortest form that brings its glyphs back. Without a run, or
    // with glyphs that cannot be kept, it falls back to the characters alone.
    void writeText(const Font& font, QPointF baseline, double width, const QString& text, const QGlyphRun* run) {
        out_.put<quint8>(DrawText);
        out_.put<quint16>(font.index);
        out_.put<qint32>(sixtyFourths(baseline.x()));
        out_.put<qint32>(sixtyFourths(baseline.y()));
        out_.put<qint32>(sixtyFourths(width));
        out_.string(text.left(mostTextChars));
        const QList<quint32> indexes = run ? run->glyphIndexes() : QList<quint32>();
        const QList<QPointF> positions = run ? run->positions() : QList<QPointF>();
        // An index is written in 16 bits, so one above 65535 rules out keeping the glyphs, as does
        // a list of places of another length.
        const bool fits = !indexes.isEmpty() && indexes.size() == positions.size() &&
                          std::all_of(indexes.cbegin(), indexes.cend(), [](quint32 i) { return i <= 0xFFFF; });
        if (!fits) {
            out_.put<quint8>(Characters);
            return;
        }
        // Most texts have no kerning: their glyphs' advances place them, and the indexes are all
        // there is to keep.
        const bool advances = positionsOf(font.raw, indexes) == positions;
        // Both conditions are needed. A ligature, one glyph for "fi" where the character map gives
        // two, fails this one and has its indexes kept.
        if (advances && font.raw.glyphIndexesForString(text) == indexes) {
            out_.put<quint8>(Mapped);
            return;
        }
        out_.put<quint8>(advances ? Advances : Positioned);
        out_.put<quint32>(quint32(indexes.size()));
        qint64 across = 0;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            out_.put<quint16>(quint16(indexes[i]));
            if (advances) continue;
            // The step is taken between rounded places, so rounding errors do not add up along the
            // line: 0, 10 and 17.5 become 0, 640 and 1120, written as 0, 640 and 480.
            const qint32 x = sixtyFourths(positions[i].x());
            out_.put<qint32>(qint32(x - across));
            out_.put<qint32>(sixtyFourths(positions[i].y()));
            across = x;
        }
    }

    void writeRect(const QRectF& rect) {
        out_.real(rect.x()), out_.real(rect.y()), out_.real(rect.width()), out_.real(rect.height());
    }

    // Writes the elements as Qt stores them, so a curve takes three entries, the last two marked
    // as its data. The reader relies on that grouping.
    void writePath(const QPainterPath& path, quint8 rule) {
        out_.put<quint8>(DrawPath);
        out_.put<quint8>(rule);
        out_.put<quint32>(quint32(path.elementCount()));
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element element = path.elementAt(i);
            out_.put<quint8>(quint8(element.type));
            out_.real(element.x), out_.real(element.y);
        }
    }

    void usePen(const QPen& pen) {
        if (pen_ && *pen_ == pen) return;
        pen_ = pen;
        out_.put<quint8>(SetPen);
        out_.put<quint32>(pen.color().rgba());
        out_.real(pen.widthF());
        // A custom dash becomes a solid line, as its pattern has no place in the record and the
        // reader refuses that style.
        out_.put<quint8>(quint8(pen.style() > Qt::DashDotDotLine ? Qt::SolidLine : pen.style()));
        out_.put<quint16>(quint16(pen.capStyle()));
        out_.put<quint16>(quint16(pen.joinStyle()));
        out_.put<quint8>(pen.isCosmetic() ? 1 : 0);
    }
    void useBrush(const QBrush& brush) {
        if (brush_ && *brush_ == brush) return;
        brush_ = brush;
        out_.put<quint8>(SetBrush);
        // Gradients and textures are not kept: their colour only.
        out_.put<quint8>(quint8(brush.style() > Qt::DiagCrossPattern ? Qt::SolidPattern : brush.style()));
        out_.put<quint32>(brush.color().rgba());
    }
    void useTransform(const QTransform& transform) {
        // The first comparison is with the identity, so a page that is never moved or scaled has
        // no transform record.
        if (transform_ == transform) return;
        transform_ = transform;
        out_.put<quint8>(SetTransform);
        for (double value : {transform.m11(), transform.m12(), transform.m13(), transform.m21(), transform.m22(),
                             transform.m23(), transform.m31(), transform.m32(), transform.m33()})
            out_.real(value);
    }
    void useHints(QPainter::RenderHints hints) {
        if (hints_ && *hints_ == hints) return;
        hints_ = hints;
        out_.put<quint8>(SetHints);
        out_.put<quint32>(quint32(hints.toInt()));
    }
    void useOpacity(double opacity) {
        // Starts at 1, the opacity of a fresh painter, and is written only when it departs from
        // the last value.
        if (opacity == opacity_) return;
        opacity_ = opacity;
        out_.put<quint8>(SetOpacity);
        out_.real(opacity);
    }

    PageRecorder& device_;
    Writer out_;
    // In the order of their definition: a font's position is the number that text records use.
    std::vector<Font> fonts_;
    // Empty until a pen is written, which tells "not yet known" from a pen that equals the
    // default. The brush and the hints work the same way.
    std::optional<QPen> pen_;
    std::optional<QBrush> brush_;
    QTransform transform_;
    std::optional<QPainter::RenderHints> hints_;
    double opacity_ = 1.0;
    // Belongs to imagePng_: the key of the image whose encoded bytes are held there.
    qint64 imageKey_ = 0;
    QByteArray imagePng_;
};

PageRecorder::PageRecorder(int dotsPerInch, QSize size)
    : engine_(std::make_unique<Engine>(*this)), dpi_(dotsPerInch), size_(size) {
    // Called in the body and not by the engine's constructor, because the header holds dpi_, which
    // is set after engine_.
    engine_->clear();
}

PageRecorder::~PageRecorder() = default;

QPaintEngine* PageRecorder::paintEngine() const { return engine_.get(); }

void PageRecorder::clear() { engine_->clear(); }

QByteArray PageRecorder::recorded() const { return engine_->recorded(); }

// Keeps a text with the glyphs already shaped for it, which a glyph run drawn on the painter would
// lose. Nothing is drawn through `painter`: it only supplies the font, pen, transform, hints and
// opacity.
void PageRecorder::drawText(const QPainter& painter, QPointF baseline, const QString& text,
                            const QList<QGlyphRun>& runs, double advance) {
    engine_->drawShapedText(painter, baseline, text, runs, advance);
}

int PageRecorder::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // Dots to millimetres: 2480 dots at 300 dpi are 209.97, so 210.
    case PdmWidthMM: return qRound(size_.width() * 25.4 / dpi_);
    case PdmHeightMM: return qRound(size_.height() * 25.4 / dpi_);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmNumColors: return 16777216;
    case PdmDepth: return 24;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

}  // namespace vorka::report
