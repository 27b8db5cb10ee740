#pragma once

#include "platform/values/AsciiCase.h"

#include <QString>
#include <QStringList>

namespace vorka::search {

// Search style of the field search dialogs: a plain list, or a list with the search line.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// How the typed value and the column are compared: both upper-cased, both lower-cased, or as they are.
enum class CaseOption { Maiusculas, Minusculas, Identico };

// The marker lines of a wrapped statement: SQL comments, so the statement stays valid around them.
inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

using values::lowerAscii;
using values::upperAscii;

// The operators the search dialogs offer, in this order: "Contendo", "Iniciado", "Finalizado", =, <,
// <=, >, >=, <>.
const QStringList& searchOperators();
bool isSearchOperator(const QString& operador);

// The comparison part of a condition line: the operator and the value, trimmed, as a string literal.
// "Contendo", "Iniciado" and "Finalizado" become LIKE patterns without an escape character; the
// comparisons are written as they stand. Any other operator text throws std::invalid_argument, so
// nothing but the dialogs' own operators reaches a statement. Every result ends in one blank.
QString predicado(const QString& operador, const QString& valor);

// "WHERE <column expression> <predicado>" for a column, a case option, an operator and a typed value;
// the column is read as text wherever it is upper- or lower-cased or matched with LIKE.
QString conditionLine(const QString& column, CaseOption option, const QString& operador, const QString& valor);

// Index of the last line that contains the marker; 0 when none does.
int markerLine(const QStringList& lines, const QString& marker);

// Replaces whatever lies between the WHERE marker and the ORDER BY marker by the WHERE marker and
// the condition line; the ORDER BY marker and what follows it stay.
void replaceCondition(QStringList& lines, const QString& condition);

// Replaces the ORDER BY marker and everything after it by the marker and the given line.
void replaceOrder(QStringList& lines, const QString& orderLine);

// "ORDER BY" and the column in double quotation marks.
QString orderLine(const QString& column);

}  // namespace vorka::search
