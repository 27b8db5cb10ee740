#pragma once

#include <QString>
#include <QStringList>

namespace vorka::db {

// SQL with ":name" parameters rewritten into PostgreSQL's "$n" placeholders.
// Names match without regard to case, and a name used several times becomes one placeholder.
// "::" casts, ":=" assignments, quoted text (including E'...' and dollar quoting), quoted
// identifiers and comments are never taken for parameters.
struct NamedParameterSql {
    QString text;       // the statement as sent to the server
    QStringList names;  // the parameter names, in order of first use ($1 is names[0]), as written
};

NamedParameterSql parseNamedParameters(const QString& sql);

// The key under which a parameter name is matched.
inline QString parameterKey(const QString& name) { return name.toUpper(); }

}  // namespace vorka::db
