/*
 * Rewrites ":name" parameters to "$n" in one left-to-right pass. Constructs that could hide a
 * colon are recognised by how they open, and the skip helpers return the index just past them, so
 * a colon inside is never examined. Passed-over text stays pending until a parameter or the end of
 * the input copies it unchanged. An unterminated quote or comment runs to the end of the text,
 * which leaves the complaint to the server.
 */
#include "platform/db/NamedParameters.h"

namespace vorka::db {
namespace {

bool isIdentifierStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentifierPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Index just past a quoted run that starts at `start` (on the opening quote).
qsizetype skipQuoted(const QString& sql, qsizetype start, QChar quote, bool backslashEscapes) {
    qsizetype i = start + 1;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (backslashEscapes && c == u'\\') {
            // Steps over the escaped character too, so \' does not end the run. A trailing
            // backslash can push i past the end, which the loop condition and the final return
            // absorb.
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {  // doubled quote inside the run
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

qsizetype skipBlockComment(const QString& sql, qsizetype start) {
    int depth = 0;  // PostgreSQL block comments nest
    qsizetype i = start;
    while (i < sql.size()) {
        if (sql[i] == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (sql[i] == u'*' && i + 1 < sql.size() && sql[i + 1] == u'/') {
            --depth;
            i += 2;
            if (depth == 0) return i;
        } else {
            ++i;
        }
    }
    return sql.size();
}

// A dollar-quote tag ($$ or $tag$) at `start`, or an empty string when there is none.
QString dollarTag(const QString& sql, qsizetype start) {
    qsizetype i = start + 1;
    if (i < sql.size() && sql[i] == u'$') return QStringLiteral("$$");
    // A tag cannot begin with a digit, so a ready-made placeholder such as $1 does not open a
    // quote.
    if (i >= sql.size() || !isIdentifierStart(sql[i])) return {};
    while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == u'_')) ++i;
    if (i < sql.size() && sql[i] == u'$') return sql.mid(start, i - start + 1);
    return {};
}

}  // namespace

NamedParameterSql parseNamedParameters(const QString& sql) {
    NamedParameterSql result;
    QStringList keys;
    result.text.reserve(sql.size());
    qsizetype i = 0;
    qsizetype copiedUpTo = 0;
    auto copyThrough = [&](qsizetype end) {
        result.text += QStringView(sql).mid(copiedUpTo, end - copiedUpTo);
        copiedUpTo = end;
    };
    while (i < sql.size()) {
        const QChar c = sql[i];
        // An identifier may contain "$", so in a$b$ the dollar signs belong to the name and open
        // no quote.
        const bool afterIdentifier = i > 0 && isIdentifierPart(sql[i - 1]);
        if (c == u'\'') {
            // The E counts as an escape prefix only when it stands alone; in a word such as
            // date'...' it is just the last letter.
            const bool escaped = i > 0 && (sql[i - 1] == u'E' || sql[i - 1] == u'e') &&
                                 !(i > 1 && isIdentifierPart(sql[i - 2]));
            i = skipQuoted(sql, i, c, escaped);
        } else if (c == u'"') {
            i = skipQuoted(sql, i, c, false);
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
            i = skipBlockComment(sql, i);
        } else if (c == u'$' && !afterIdentifier && !dollarTag(sql, i).isEmpty()) {
            const QString tag = dollarTag(sql, i);
            const qsizetype end = sql.indexOf(tag, i + tag.size());
            i = end < 0 ? sql.size() : end + tag.size();
        } else if (c == u':') {
            if (i + 1 < sql.size() && (sql[i + 1] == u':' || sql[i + 1] == u'=')) {
                i += 2;  // a cast or an assignment
                continue;
            }
            // Reached by a third colon in a row: the first two were consumed as a pair, and this
            // one starts no parameter.
            if (i > 0 && sql[i - 1] == u':') {
                ++i;
                continue;
            }
            qsizetype end = i + 1;
            if (end < sql.size() && (isIdentifierStart(sql[end]) || sql[end].isDigit())) {
                while (end < sql.size() && isIdentifierPart(sql[end])) ++end;
                const QString name = sql.mid(i + 1, end - i - 1);
                const QString key = parameterKey(name);
                // The position in keys fixes the number: "a = :Id or b = :ID or c = :x" becomes "a
                // = $1 or b = $1 or c = $2", with names Id and x.
                qsizetype index = keys.indexOf(key);
                if (index < 0) {
                    keys << key;
                    result.names << name;
                    index = keys.size() - 1;
                }
                copyThrough(i);
                result.text += u'$' + QString::number(index + 1);
                // Marks the name as already copied, so the next copy resumes after it.
                copiedUpTo = end;
                i = end;
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    copyThrough(sql.size());
    return result;
}

}  // namespace vorka::db
