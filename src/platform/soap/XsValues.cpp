/*
 * Parses and prints three XML Schema values: a decimal, a date with time, and an XML fragment.
 * Each parser either consumes its whole input or throws SoapError, and what it keeps is normalised
 * text or checked numbers, so printing needs no further validation. The decimal and date parsers
 * walk a position through the text with the small scanning helpers. Fragments go through a
 * streaming reader and a copier instead, once when they are captured into text and again when that
 * text is written into another document. The copier tracks which namespace prefixes are bound, and
 * each copy uses a fresh one.
 */
#include "platform/soap/XsValues.h"

#include "platform/soap/SoapError.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorka::soap {
namespace {

[[noreturn]] void invalid(const char* what, QStringView text) {
    throw SoapError(std::string(what) + " inválido: \"" + text.toString().toStdString() + "\"");
}

// Accepts ASCII digits only. QChar::isDigit also takes digits of other scripts, for which the
// subtraction of u'0' in digits() would give a wrong number.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads exactly `count` digits at `pos`.
bool digits(QStringView text, qsizetype& pos, int count, int& value) {
    // The length is checked before any indexing. On failure pos stays where it was, but value may
    // already hold part of the number, so callers must not use it.
    if (pos + count > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[pos + i];
        if (!isDigit(c)) return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    pos += count;
    return true;
}

bool expect(QStringView text, qsizetype& pos, char16_t c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Copies a fragment's events to a writer with the fragment's own prefixes. A prefix the
// fragment uses but declares outside itself gets its declaration on the element that uses it,
// so the copy stands alone.
class FragmentCopier {
public:
    // Holds only a reference, so the writer must outlive the copier.
    explicit FragmentCopier(QXmlStreamWriter& writer) : writer_(writer) {}

    void copy(QXmlStreamReader& reader) {
        // Handles the one event the reader stands on and never advances it; the caller drives the
        // loop. Start and end events must arrive in document order, because they push and pop the
        // prefix bindings.
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement: startElement(reader); break;
        case QXmlStreamReader::EndElement: endElement(); break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA()) {
                writer_.writeCDATA(reader.text().toString());
            } else {
                writer_.writeCharacters(reader.text().toString());
            }
            break;
        case QXmlStreamReader::Comment: writer_.writeComment(reader.text().toString()); break;
        case QXmlStreamReader::ProcessingInstruction:
            writer_.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                               reader.processingInstructionData().toString());
            break;
        // Start and end of document land here and are dropped, which lets writeTo() replay a whole
        // document in the middle of another one.
        default: break;
        }
    }

private:
    struct Binding {
        QString uri;
        std::size_t depth;  // of the element that declared it
    };

    // Whether that prefix is bound to that namespace where the writer stands.
    bool declared(const QString& prefix, const QString& uri) const {
        const auto found = bindings_.find(prefix);
        return found != bindings_.end() && !found->second.empty() && found->second.back().uri == uri;
    }

    // One lookup per name however deep the fragment: each prefix keeps its own stack of
    // bindings, and each open element the prefixes it declared, to pop at its end.
    void declare(const QString& prefix, const QString& uri) {
        // The xml prefix is bound by the XML standard itself and needs no declaration.
        if (prefix == u"xml") return;
        std::vector<Binding>& stack = bindings_[prefix];
        // No namespace needs saying (xmlns="") only where a default namespace is in force.
        if (prefix.isEmpty() && uri.isEmpty() && stack.empty()) return;
        // open_ already counts the current element, so an equal depth means this element has
        // declared the prefix and a second declaration would be a duplicate attribute. An equal
        // URI means the binding in force already says the same, so a redundant declaration is left
        // out.
        if (!stack.empty() && (stack.back().depth == open_.size() || stack.back().uri == uri)) return;
        stack.push_back({uri, open_.size()});
        open_.back().push_back(prefix);
        if (prefix.isEmpty()) {
            writer_.writeDefaultNamespace(uri);
        } else {
            writer_.writeNamespace(uri, prefix);
        }
    }

    void endElement() {
        writer_.writeEndElement();
        // Without an open element there are no bindings to undo, and back() on an empty vector
        // would be undefined.
        if (open_.empty()) return;
        // Popping uncovers the outer binding: if a nested element rebinds p from A to B, p means A
        // again after that element ends.
        for (const QString& prefix : open_.back()) bindings_[prefix].pop_back();
        open_.pop_back();
    }

    void startElement(QXmlStreamReader& reader) {
        writer_.writeStartElement(reader.qualifiedName().toString());
        // The entry must exist before the first declare(), which uses its index as the depth and
        // records the prefix in it.
        open_.emplace_back();
        const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
        for (qsizetype i = 0; i < declarations.size(); ++i) {
            // Qt's reader lets a prefix be declared twice on one element; XML does not.
            for (qsizetype j = 0; j < i; ++j) {
                if (declarations[j].prefix() == declarations[i].prefix()) {
                    throw SoapError("Fragmento XML inválido: namespace \"" +
                                    declarations[i].prefix().toString().toStdString() +
                                    "\" declarado duas vezes no mesmo elemento");
                }
            }
            declare(declarations[i].prefix().toString(), declarations[i].namespaceUri().toString());
        }
        // The element's own declarations are done by now, so this writes something only when the
        // prefix was bound outside the fragment.
        declare(reader.prefix().toString(), reader.namespaceUri().toString());
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            // An attribute without a prefix is in no namespace, even under a default namespace, so
            // it needs no declaration.
            if (!attribute.prefix().isEmpty()) {
                declare(attribute.prefix().toString(), attribute.namespaceUri().toString());
            }
        }
        for (const QXmlStreamAttribute& attribute : attributes) {
            writer_.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        }
    }

    QXmlStreamWriter& writer_;
    std::unordered_map<QString, std::vector<Binding>> bindings_;
    std::vector<std::vector<QString>> open_;  // per open element, the prefixes it declared
};

}  // namespace

// ---- XsDecimal ----

XsDecimal XsDecimal::parse(QStringView text) {
    qsizetype pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) negative = text[pos++] == u'-';
    QString integer;
    while (pos < text.size() && isDigit(text[pos])) integer += text[pos++];
    QString fraction;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) fraction += text[pos++];
    }
    // One side of the point may be missing, so "3." and ".5" pass, while "", "." and "-" do not.
    // Leftover text such as the exponent in "1e5" also fails, since pos then stops short of the
    // end.
    if (pos != text.size() || (integer.isEmpty() && fraction.isEmpty())) {
        invalid("Decimal", text);
    }
    // The loop stops one digit short, so "000" keeps a single "0". Example: "-007.50" gives
    // integer "7" and fraction "5", hence "-7.5".
    qsizetype lead = 0;
    while (lead < integer.size() - 1 && integer[lead] == u'0') ++lead;
    integer = integer.mid(lead);
    if (integer.isEmpty()) integer = QStringLiteral("0");
    while (!fraction.isEmpty() && fraction.back() == u'0') fraction.chop(1);

    XsDecimal result;
    result.text_ = integer;
    if (!fraction.isEmpty()) result.text_ += u'.' + fraction;
    // The sign is added last, once the text is canonical, so a single comparison recognises every
    // spelling of zero.
    if (negative && result.text_ != u"0") result.text_.prepend(u'-');
    return result;
}

XsDecimal XsDecimal::fromDouble(double value) {
    if (!std::isfinite(value)) throw SoapError("Decimal inválido: valor não finito");
    // The 'f' format never uses an exponent, which parse() would refuse, and the shortest
    // precision gives only the digits needed to read the same double back: 0.1 becomes "0.1".
    return parse(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

double XsDecimal::toDouble() const { return text_.toDouble(); }

// ---- XsDateTime ----

XsDateTime XsDateTime::parse(QStringView text) {
    XsDateTime result;
    qsizetype pos = 0;
    // The && chain stops at the first mismatch, and each helper moves pos past what it matched, so
    // on success pos stands right after the seconds.
    const bool ok = digits(text, pos, 4, result.year_) && expect(text, pos, u'-') &&
                    digits(text, pos, 2, result.month_) && expect(text, pos, u'-') &&
                    digits(text, pos, 2, result.day_) && expect(text, pos, u'T') &&
                    digits(text, pos, 2, result.hour_) && expect(text, pos, u':') &&
                    digits(text, pos, 2, result.minute_) && expect(text, pos, u':') &&
                    digits(text, pos, 2, result.second_);
    // 24:00:00 (with no minutes, seconds or fraction) is the end of the day: the next day's 00:00:00.
    const bool endOfDay = ok && result.hour_ == 24 && result.minute_ == 0 && result.second_ == 0;
    // QTime::isValid refuses hour 24, hence the separate endOfDay case. It also refuses second 60.
    if (!ok || result.year_ < 1 || !QDate::isValid(result.year_, result.month_, result.day_) ||
        !(endOfDay || QTime::isValid(result.hour_, result.minute_, result.second_))) {
        invalid("Data/hora", text);
    }
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        const qsizetype start = pos;
        while (pos < text.size() && isDigit(text[pos])) ++pos;
        if (pos == start) invalid("Data/hora", text);
        result.fraction_ = text.mid(start, pos - start).toString();
        while (!result.fraction_.isEmpty() && result.fraction_.back() == u'0') result.fraction_.chop(1);
        // Trailing zeros are gone by now, so "24:00:00.000" is accepted and "24:00:00.5" is
        // refused.
        if (endOfDay && !result.fraction_.isEmpty()) invalid("Data/hora", text);
    }
    // 2024-02-28T24:00:00 becomes 2024-02-29T00:00:00. Minute and second are already zero here.
    if (endOfDay) {
        const QDate next = QDate(result.year_, result.month_, result.day_).addDays(1);
        // A five-digit year would not read back.
        if (next.year() > 9999) invalid("Data/hora", text);
        result.year_ = next.year();
        result.month_ = next.month();
        result.day_ = next.day();
        result.hour_ = 0;
    }
    // With no zone in the text offset_ stays unset, which is different from the 0 that "Z" gives.
    if (pos < text.size()) {
        if (text[pos] == u'Z') {
            ++pos;
            result.offset_ = 0;
        } else if (text[pos] == u'+' || text[pos] == u'-') {
            const int sign = text[pos++] == u'-' ? -1 : 1;
            int hours = 0;
            int minutes = 0;
            // The limit is 14 hours, 840 minutes: "+14:00" passes and "+14:01" does not. Minutes
            // are checked on their own because "+01:75" would otherwise pass as 135.
            if (!digits(text, pos, 2, hours) || !expect(text, pos, u':') || !digits(text, pos, 2, minutes) ||
                minutes > 59 || hours * 60 + minutes > 14 * 60) {
                invalid("Data/hora", text);
            }
            // "-03:30" is stored as -210; the sign covers hours and minutes together.
            result.offset_ = sign * (hours * 60 + minutes);
        }
    }
    if (pos != text.size()) invalid("Data/hora", text);
    return result;
}

XsDateTime XsDateTime::fromDateTime(const QDateTime& value, bool withOffset) {
    if (!value.isValid()) throw SoapError("Data/hora inválida");
    const QDate date = value.date();
    const QTime time = value.time();
    if (date.year() < 1 || date.year() > 9999) throw SoapError("Data/hora fora do intervalo do XML Schema");
    XsDateTime result;
    result.year_ = date.year();
    result.month_ = date.month();
    result.day_ = date.day();
    result.hour_ = time.hour();
    result.minute_ = time.minute();
    result.second_ = time.second();
    if (time.msec() != 0) {
        // Padding to three digits keeps the place value: 5 ms is "005", not "5", and 250 ms ends
        // as "25". The trimming loop cannot empty the text, because a non-zero msec has a non-zero
        // digit.
        result.fraction_ = QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
        while (result.fraction_.back() == u'0') result.fraction_.chop(1);
    }
    if (withOffset) result.offset_ = value.offsetFromUtc() / 60;
    return result;
}

QString XsDateTime::toString() const {
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6")
                       .arg(year_, 4, 10, QLatin1Char('0'))
                       .arg(month_, 2, 10, QLatin1Char('0'))
                       .arg(day_, 2, 10, QLatin1Char('0'))
                       .arg(hour_, 2, 10, QLatin1Char('0'))
                       .arg(minute_, 2, 10, QLatin1Char('0'))
                       .arg(second_, 2, 10, QLatin1Char('0'));
    if (!fraction_.isEmpty()) text += u'.' + fraction_;
    if (offset_) {
        if (*offset_ == 0) {
            text += u'Z';
        } else {
            // The magnitude is split and the sign printed separately. For -30, dividing directly
            // would give hour 0 and lose the sign; this way it prints "-00:30".
            const int minutes = *offset_ < 0 ? -*offset_ : *offset_;
            text += QStringLiteral("%1%2:%3")
                        .arg(QChar(*offset_ < 0 ? u'-' : u'+'))
                        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
        }
    }
    return text;
}

QDateTime XsDateTime::toDateTime() const {
    // Padding and then cutting to three digits yields milliseconds: "5" becomes "500", and
    // "123456" becomes 123, with finer digits dropped rather than rounded.
    const int msec = QStringView(fraction_ + QStringLiteral("000")).left(3).toInt();
    const QDate date(year_, month_, day_);
    const QTime time(hour_, minute_, second_, msec);
    // QTimeZone takes seconds, while offset_ is in minutes. Without an offset the result is in the
    // system's local time.
    if (offset_) return QDateTime(date, time, QTimeZone(*offset_ * 60));
    return QDateTime(date, time);
}

// ---- XmlDocument ----

XmlDocument XmlDocument::parse(const QString& text) {
    XmlDocument result;
    // Blank text is a valid empty document, not an error.
    if (text.trimmed().isEmpty()) return result;
    QXmlStreamReader reader(text);
    int roots = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.tokenType() == QXmlStreamReader::StartElement) {
            if (++roots > 1) break;
            // capture() stops on the root's end element, so this loop goes on to check what
            // follows it. Comments outside the root are read but not kept.
            result = capture(reader);
        } else if (reader.tokenType() == QXmlStreamReader::Characters && !reader.isWhitespace()) {
            throw SoapError("Fragmento XML com texto fora do elemento raiz");
        }
    }
    // The reader reports errors by ending the loop, not by throwing, so they are checked here,
    // before the root count, to give the parser's own message.
    if (reader.hasError()) throw SoapError("Fragmento XML inválido: " + reader.errorString().toStdString());
    if (roots != 1) throw SoapError("Fragmento XML deve ter um único elemento raiz");
    return result;
}

XmlDocument XmlDocument::capture(QXmlStreamReader& reader) {
    if (reader.tokenType() != QXmlStreamReader::StartElement) {
        throw SoapError("Fragmento XML: o leitor não está num elemento");
    }
    XmlDocument result;
    QXmlStreamWriter writer(&result.text_);
    FragmentCopier copier(writer);
    // Counts open elements: for <a><b/></a> it goes 1, 2, 1, 0. The closing event is copied before
    // the test, and the break comes before readNext(), so the caller's reader does not move past
    // the element.
    int depth = 0;
    do {
        if (reader.tokenType() == QXmlStreamReader::StartElement) ++depth;
        if (reader.tokenType() == QXmlStreamReader::EndElement) --depth;
        copier.copy(reader);
        if (depth == 0) break;
        reader.readNext();
    } while (!reader.atEnd());
    if (reader.hasError()) throw SoapError("Fragmento XML inválido: " + reader.errorString().toStdString());
    return result;
}

// Parses the stored text anew on each call and stops at the first start element; an empty document
// gives an empty name.
QString XmlDocument::rootName() const {
    QXmlStreamReader reader(text_);
    while (reader.readNextStartElement()) return reader.name().toString();
    return {};
}

QString XmlDocument::rootNamespace() const {
    QXmlStreamReader reader(text_);
    while (reader.readNextStartElement()) return reader.namespaceUri().toString();
    return {};
}

void XmlDocument::writeTo(QXmlStreamWriter& writer) const {
    QXmlStreamReader reader(text_);
    FragmentCopier copier(writer);
    // An empty document yields no element events, so nothing is written.
    while (!reader.atEnd()) {
        reader.readNext();
        copier.copy(reader);
    }
}

}  // namespace vorka::soap
