#pragma once

// Text that goes into a statement as SQL: a user's value as a string literal, a column name as a
// quoted identifier. The only way the library pastes such text into SQL; everything else is bound.

#include "platform/db/DatabaseError.h"

#include <QString>

namespace vorka::db {

namespace detail {
// PostgreSQL text cannot hold U+0000, and libpq would cut the statement short at it.
inline void refuseNul(const QString& text, const char* what) {
    if (text.contains(QChar(u'\0'))) {
        throw ConversionError(QStringLiteral("%1 tem o caractere U+0000, que o banco de dados não aceita.")
                                  .arg(QString::fromLatin1(what)));
    }
}
}  // namespace detail

// A string literal that reads as `text` whatever the server's string settings are. Apostrophes are
// doubled. A text with a backslash is written as an escape string (E'...') with its backslashes
// doubled too: a plain '...' would read a backslash as an escape under standard_conforming_strings
// off and as itself under on. No \' is ever written, so backslash_quote does not matter.
inline QString sqlStringLiteral(const QString& text) {
    detail::refuseNul(text, "O texto");
    QString body = text;
    body.replace(u'\'', QStringLiteral("''"));
    if (!text.contains(u'\\')) return u'\'' + body + u'\'';
    body.replace(u'\\', QStringLiteral("\\\\"));
    return QStringLiteral("E'") + body + u'\'';
}

// A column name in double quotation marks, any quotation mark inside it doubled: the name is
// taken exactly as written (letter case included) and can never end the identifier early.
inline QString quotedIdentifier(const QString& name) {
    detail::refuseNul(name, "O nome da coluna");
    QString body = name;
    body.replace(u'"', QStringLiteral("\"\""));
    return u'"' + body + u'"';
}

}  // namespace vorka::db
