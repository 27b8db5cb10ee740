/*
 * Settles which of three client encodings a connection uses and converts text between its bytes
 * and QString. of() takes the encoding names from the connection, and named() picks the kind or
 * throws; the object then works from that kind alone, so a later change of the connection's
 * encoding needs a new object. In the single-byte kinds every byte decodes, while encoding throws
 * for a character that has no byte.
 */
#include "platform/db/ClientEncoding.h"

#include "platform/db/DatabaseError.h"

#include <libpq-fe.h>

#include <QList>

#include <array>
#include <cstring>

namespace vorka::db {
namespace {

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined read as the control
// character of the same number, as Latin-1 reads them, so that every byte reads and writes back.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// The byte of a code point in the single-byte encoding, or -1 when it has none.
int singleByte(ClientEncoding::Kind kind, char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<int>(codePoint);
    if (kind == ClientEncoding::Kind::Latin1) return codePoint <= 0xFF ? static_cast<int>(codePoint) : -1;
    // From 0xA0 up Windows-1252 agrees with Latin-1, so only the 32 bytes below need the table:
    // the euro sign U+20AC is found at index 0 and gives 0x80.
    if (codePoint >= 0xA0 && codePoint <= 0xFF) return static_cast<int>(codePoint);
    for (size_t i = 0; i < kWindows1252High.size(); ++i) {
        if (kWindows1252High[i] == codePoint) return static_cast<int>(0x80 + i);
    }
    return -1;
}

}  // namespace

ClientEncoding ClientEncoding::of(PGconn* conn) {
    const char* client = pg_encoding_to_char(PQclientEncoding(conn));
    // libpq returns null for a parameter the server has not reported, hence the fallback on the
    // next line.
    const char* server = PQparameterStatus(conn, "server_encoding");
    return named(QByteArray(client ? client : ""), QByteArray(server ? server : ""));
}

ClientEncoding ClientEncoding::named(const QByteArray& clientEncoding, const QByteArray& serverEncoding) {
    // With SQL_ASCII the server converts nothing: the bytes are the database's own, and those of a
    // SQL_ASCII database are taken as UTF-8, as this layer writes them.
    const QByteArray effective = clientEncoding != "SQL_ASCII"   ? clientEncoding
                                 : serverEncoding == "SQL_ASCII" ? QByteArrayLiteral("UTF8")
                                                                 : serverEncoding;
    // The comparison is exact, in the server's own spelling. A SQL_ASCII client on a LATIN1
    // database arrives here as LATIN1.
    if (effective == "UTF8") return ClientEncoding(Kind::Utf8);
    if (effective == "LATIN1") return ClientEncoding(Kind::Latin1);
    if (effective == "WIN1252") return ClientEncoding(Kind::Windows1252);
    // When the database's encoding is the one refused, the message names both, as in "SQL_ASCII
    // (banco em EUC_JP)".
    const QString name = effective == clientEncoding
                             ? QString::fromLatin1(clientEncoding)
                             : QStringLiteral("%1 (banco em %2)")
                                   .arg(QString::fromLatin1(clientEncoding), QString::fromLatin1(serverEncoding));
    throw UsageError(QStringLiteral("A conexão usa a codificação de cliente %1, que a biblioteca não lê: "
                                    "use UTF8, LATIN1 ou WIN1252.")
                         .arg(name));
}

const char* ClientEncoding::name() const {
    switch (kind_) {
    case Kind::Latin1: return "LATIN1";
    case Kind::Windows1252: return "WIN1252";
    case Kind::Utf8: break;
    }
    return "UTF8";
}

QString ClientEncoding::decode(const char* text) const {
    // Null gives a null QString; any other text has to end in a zero byte for strlen.
    return text ? decode(text, static_cast<qsizetype>(std::strlen(text))) : QString();
}

QString ClientEncoding::decode(const char* text, qsizetype size) const {
    switch (kind_) {
    case Kind::Utf8: return QString::fromUtf8(text, size);
    case Kind::Latin1: return QString::fromLatin1(text, size);
    case Kind::Windows1252: break;
    }
    // Every byte becomes exactly one UTF-16 unit, so the size is known beforehand and the loop
    // fills each uninitialized position.
    QString result(size, Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        out[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
    }
    return result;
}

QByteArray ClientEncoding::encode(const QString& text, const QString& what) const {
    if (kind_ == Kind::Utf8) return text.toUtf8();
    QByteArray result;
    result.reserve(text.size());
    // toUcs4() joins surrogate pairs, so a character beyond U+FFFF is tested, and named in the
    // error, as one.
    for (const uint ucs4 : text.toUcs4()) {
        const auto codePoint = static_cast<char32_t>(ucs4);
        const int byte = singleByte(kind_, codePoint);
        if (byte < 0) {
            // Stops at the first character without a byte; the partial result is dropped, so the
            // caller never gets shortened or altered text.
            throw ConversionError(
                QStringLiteral("%1 tem o caractere \"%2\" (U+%3), que a codificação de cliente %4 da conexão não "
                               "representa.")
                    .arg(what, QString::fromUcs4(&codePoint, 1),
                         QStringLiteral("%1").arg(static_cast<uint>(codePoint), 4, 16, QLatin1Char('0')).toUpper(),
                         QString::fromLatin1(name())));
        }
        result.append(static_cast<char>(byte));
    }
    return result;
}

}  // namespace vorka::db
