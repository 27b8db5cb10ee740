// The workbook's text escaping over any text. The first byte chooses how the rest is read: 0 as
// UTF-8, otherwise as UTF-16 code units (so lone surrogates arrive too). What the escaping gives
// must be UTF-8 of characters XML allows, parse as an element's text, and read back, the
// spreadsheet's "_xHHHH_" escapes undone, as the text given.
#include "reports/common/LayoutWorkbook.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fault(const char* what, const QString& text, const QByteArray& stored) {
    std::fprintf(stderr, "%s\n--- text (UTF-16)\n%s\n--- stored\n%s\n", what,
                 QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toHex(' ').constData(),
                 stored.constData());
    std::abort();
}

bool xmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// As a spreadsheet reads a stored text: each "_xHHHH_", leftmost first, is the code unit HHHH.
QString unescaped(const QString& stored) {
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString text;
    qsizetype from = 0;
    for (const auto& match : escape.globalMatch(stored)) {
        text += stored.mid(from, match.capturedStart() - from);
        text += QChar(static_cast<char16_t>(match.captured(1).toUShort(nullptr, 16)));
        from = match.capturedEnd();
    }
    return text + stored.mid(from);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool utf16 = data[0] != 0;
    ++data;
    --size;
    QString text;
    if (utf16) {
        text.resize(static_cast<qsizetype>(size / 2));
        for (qsizetype i = 0; i < text.size(); ++i) {
            text[i] = QChar(static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
        }
    } else {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        text = utf8(QByteArrayView(data, static_cast<qsizetype>(size)));
    }

    const QByteArray stored = vorka::reports::workbookText(text);
    if (!stored.isValidUtf8()) fault("not UTF-8", text, stored);
    // Decoded keeping a leading U+FEFF: inside an element it is a character, not a byte-order mark.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    const QString storedText = utf8(stored);
    for (const char32_t c : storedText.toUcs4()) {
        if (!xmlChar(c) || c == 0xD) fault("a character XML does not keep", text, stored);
    }

    QByteArray element = stored;
    element.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    QXmlStreamReader xml(QByteArrayLiteral("<t>") + element + QByteArrayLiteral("</t>"));
    QString parsed;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) parsed = xml.readElementText();
    }
    if (xml.hasError()) fault(xml.errorString().toUtf8().constData(), text, stored);
    if (parsed != storedText) fault("the element's text differs from what was stored", text, stored);
    if (unescaped(storedText) != text) fault("read back differs from the text given", text, stored);
    return 0;
}
