#pragma once

// How the library and its host show parameter values: in diagnostics, progress lines and messages
// a secret never appears and a value always stays on one line. Header-only, so that the host
// shows its hand-over rows exactly as the library shows its parameters.

#include <QRegularExpression>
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

// A text with every password that a libpq connection string can carry replaced by "****":
// "password=..." (quoted or not, also as a URI query parameter) and the "user:password@" of a
// postgresql:// URI. Applied to any value, since a server name may be a whole connection string.
inline QString maskConnectionSecrets(const QString& text) {
    static const QRegularExpression keyword(
        QStringLiteral(R"((password\s*=\s*)('(?:[^'\\]|\\.)*'?|[^\s&]*))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression uriUserInfo(QStringLiteral(R"((postgres(?:ql)?://[^:/@?#\s]*:)[^@\s]*@)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString masked = text;
    masked.replace(keyword, QStringLiteral("\\1") + kSenhaMascarada);
    masked.replace(uriUserInfo, QStringLiteral("\\1") + kSenhaMascarada + u'@');
    return masked;
}

// A text with the value of every secret parameter among the lines (PASSWORD=..., ROLE PASSWORD=...)
// replaced by "****" wherever it occurs, also where no "password=" announces it (a connection
// string that a driver repeats in its complaint, for example).
inline QString maskSecretValues(const QString& text, const QStringList& parameterLines) {
    QString masked = text;
    for (const QString& line : parameterLines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || !isSecretKey(line.left(equals))) continue;
        const QString secret = line.mid(equals + 1);
        if (!secret.isEmpty()) masked.replace(secret, kSenhaMascarada);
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
