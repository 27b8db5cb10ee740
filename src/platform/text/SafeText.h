#pragma once

// How the library and its host show parameter values: in diagnostics, progress lines and messages
// a secret never appears and a value always stays on one line. Header-only, so that the host
// shows its hand-over rows exactly as the library shows its parameters.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorka {

inline const QString kSenhaMascarada = QStringLiteral("****");

// A key that names a secret: PASSWORD, ROLE PASSWORD, ... without regard to case.
inline bool isSecretKey(const QString& key) { return key.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive); }

// Control characters and the backslash written as escapes (\n, \r, \t, \\, \u0000), so that a
// value holding a line break prints as one line and cannot pass for a second parameter.
inline QString visibleText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\') shown += QStringLiteral("\\\\");
        else if (c == u'\n') shown += QStringLiteral("\\n");
        else if (c == u'\r') shown += QStringLiteral("\\r");
        else if (c == u'\t') shown += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else shown += c;
    }
    return shown;
}

namespace safetext_detail {

// The blanks libpq's connection-string parser skips and stops at (isspace in the C locale); a
// Unicode blank such as U+00A0 is part of a value to libpq, so it is to the masking too.
inline bool isSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// "postgres://" or "postgresql://" at i, in any case: the length of the scheme, else 0.
inline qsizetype uriSchemeAt(const QString& text, qsizetype i) {
    static const QString base = QStringLiteral("postgres");
    if (text.size() - i < base.size() + 3) return 0;
    if (QStringView(text).mid(i, base.size()).compare(base, Qt::CaseInsensitive) != 0) return 0;
    qsizetype at = i + base.size();
    if (text.size() - at >= 5 && QStringView(text).mid(at, 2).compare(u"ql", Qt::CaseInsensitive) == 0 &&
        QStringView(text).mid(at + 2, 3) == u"://")
        return base.size() + 5;
    if (QStringView(text).mid(at, 3) == u"://") return base.size() + 3;
    return 0;
}

// The userinfo's password of every postgres(ql):// URI, as libpq reads it: after the first ':' of
// what precedes the first '@' (before any '/'), spaces and all. Each character is looked at once.
inline QString maskUriPasswords(const QString& text) {
    QString masked;
    qsizetype copied = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype scheme = uriSchemeAt(text, i);
        if (scheme == 0) {
            ++i;
            continue;
        }
        const qsizetype start = i + scheme;
        qsizetype colon = -1;
        qsizetype p = start;
        while (p < text.size() && text[p] != u'@' && text[p] != u'/') {
            if (colon < 0 && text[p] == u':') colon = p;
            ++p;
        }
        if (p < text.size() && text[p] == u'@' && colon >= 0) {
            masked += QStringView(text).mid(copied, colon + 1 - copied);
            masked += kSenhaMascarada;
            copied = p;
        }
        i = p > start ? p : start;
    }
    if (copied == 0) return text;
    masked += QStringView(text).mid(copied);
    return masked;
}

// A key as libpq may read it in a URI's query: %XX decoded.
inline QString percentDecoded(QStringView key) {
    if (!key.contains(u'%')) return key.toString();
    QByteArray bytes;
    for (qsizetype i = 0; i < key.size(); ++i) {
        bool ok = false;
        const int value = key[i] == u'%' && i + 2 < key.size() ? key.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (ok) {
            bytes += char(value);
            i += 2;
        } else {
            bytes += key.mid(i, 1).toUtf8();
        }
    }
    return QString::fromUtf8(bytes);
}

inline bool isKeyChar(QChar c) {
    return !isSpace(c) && c != u'=' && c != u':' && c != u'&' && c != u'?' && c != u'\'' && c != u'"';
}

inline bool namesSecret(const QString& key, QChar delimiter) {
    if (key.endsWith(QStringLiteral("senha"), Qt::CaseInsensitive)) return true;
    return delimiter == u'=' && key.endsWith(QStringLiteral("password"), Qt::CaseInsensitive);
}

}  // namespace safetext_detail

// A text with every password that a libpq connection string can carry replaced by "****", read as
// libpq reads it: "password=..." of a keyword/value string (quoted, or up to the first blank that
// no backslash escapes), "password=..." of a URI's query (up to the next '&', its key
// percent-decoded), the "user:password@" of a postgres:// or postgresql:// URI; "senha=" and
// "senha:" likewise. Applied to any text, since a server name may be a whole connection string and
// a driver repeats it in its complaints. Linear in the text's length.
inline QString maskConnectionSecrets(const QString& input) {
    using namespace safetext_detail;
    const QString text = maskUriPasswords(input);
    QString masked;
    qsizetype copied = 0;  // text before this is in masked, or masked over
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar delimiter = text[i];
        if (delimiter != u'=' && delimiter != u':') {
            ++i;
            continue;
        }
        // The key before the delimiter: blanks, then key characters, never before what is done.
        qsizetype keyEnd = i;
        while (keyEnd > copied && isSpace(text[keyEnd - 1])) --keyEnd;
        qsizetype keyStart = keyEnd;
        while (keyStart > copied && isKeyChar(text[keyStart - 1])) --keyStart;
        const QString key = percentDecoded(QStringView(text).mid(keyStart, keyEnd - keyStart));
        if (key.isEmpty() || !namesSecret(key, delimiter)) {
            ++i;
            continue;
        }
        const bool inUriQuery = keyStart > 0 && (text[keyStart - 1] == u'?' || text[keyStart - 1] == u'&');
        qsizetype value = i + 1;
        while (value < text.size() && isSpace(text[value])) ++value;
        qsizetype end = value;
        if (end < text.size() && text[end] == u'\'') {
            ++end;
            while (end < text.size() && text[end] != u'\'') end += text[end] == u'\\' ? 2 : 1;
            end = qMin(end + 1, text.size());
        } else if (inUriQuery) {
            while (end < text.size() && text[end] != u'&' && text[end] != u'\n' && text[end] != u'\r') ++end;
        } else {
            while (end < text.size() && !isSpace(text[end])) end += text[end] == u'\\' ? 2 : 1;
            end = qMin(end, text.size());
        }
        masked += QStringView(text).mid(copied, value - copied);
        masked += kSenhaMascarada;
        copied = end;
        i = qMax(end, i + 1);
    }
    if (copied == 0) return text;
    masked += QStringView(text).mid(copied);
    return masked;
}

// The library's own secret settings as they stand now (the passwords it connects with), given once
// by the library; every text it shows a person has their values masked.
using SecretValuesSource = QStringList (*)();
inline SecretValuesSource& secretValuesSource() {
    static SecretValuesSource source = nullptr;
    return source;
}

// A text as it may reach a person: connection secrets masked (maskConnectionSecrets) and every
// current value of the library's secret settings masked wherever it occurs.
inline QString maskSecrets(const QString& text) {
    QString masked = maskConnectionSecrets(text);
    if (const SecretValuesSource source = secretValuesSource()) {
        for (const QString& secret : source()) {
            if (!secret.isEmpty()) masked.replace(secret, kSenhaMascarada);
        }
    }
    return masked;
}

// A key=value parameter as it may be shown: the whole value of a secret key masked, a password
// inside any other value masked, and the rest visible on one line.
inline QString shownParameter(const QString& key, const QString& value) {
    return visibleText(key) + u'=' + (isSecretKey(key) ? kSenhaMascarada : visibleText(maskConnectionSecrets(value)));
}

// A parameter line ("key=value", or a key alone) as it may be shown.
inline QString shownParameterLine(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return visibleText(maskConnectionSecrets(line));
    return shownParameter(line.left(equals), line.mid(equals + 1));
}

}  // namespace vorka
