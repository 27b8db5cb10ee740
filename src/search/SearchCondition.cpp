#include "search/SearchCondition.h"

#include "platform/db/SqlText.h"

#include <stdexcept>

namespace vorka::search {

const QStringList& searchOperators() {
    static const QStringList known = {QStringLiteral("Contendo"),   QStringLiteral("Iniciado"),
                                      QStringLiteral("Finalizado"), QStringLiteral("="),
                                      QStringLiteral("<"),          QStringLiteral("<="),
                                      QStringLiteral(">"),          QStringLiteral(">="),
                                      QStringLiteral("<>")};
    return known;
}

bool isSearchOperator(const QString& operador) { return searchOperators().contains(operador); }

QString predicado(const QString& operador, const QString& valor) {
    // The operator is written into the statement as it stands: only the known ones may pass.
    if (!isSearchOperator(operador))
        throw std::invalid_argument("Operador de pesquisa desconhecido: \"" + operador.toStdString() + "\".");
    const QString v = valor.trimmed();
    // The wildcards go inside the literal, so that the whole pattern is one quoted value. ESCAPE '':
    // only % and _ are special, and a typed backslash is a plain character, as in the ERP's Oracle.
    const QString noEscape = QStringLiteral(" ESCAPE '' ");
    if (operador == QStringLiteral("Contendo"))
        return QStringLiteral("LIKE ") + db::sqlStringLiteral(u'%' + v + u'%') + noEscape;
    if (operador == QStringLiteral("Iniciado"))
        return QStringLiteral("LIKE ") + db::sqlStringLiteral(v + u'%') + noEscape;
    if (operador == QStringLiteral("Finalizado"))
        return QStringLiteral("LIKE ") + db::sqlStringLiteral(u'%' + v) + noEscape;
    return operador + u' ' + db::sqlStringLiteral(v) + u' ';
}

namespace {
bool isLike(const QString& operador) {
    return operador == QStringLiteral("Contendo") || operador == QStringLiteral("Iniciado") ||
           operador == QStringLiteral("Finalizado");
}
}  // namespace

QString conditionLine(const QString& column, CaseOption option, const QString& operador, const QString& valor) {
    // PostgreSQL has no Upper, Lower or LIKE of a number or a date: the column is read as its text
    // there, as the ERP's Oracle does by itself. A plain comparison keeps the column's own type.
    const QString quoted = db::quotedIdentifier(column);
    const QString asText = quoted + QStringLiteral("::text");
    QString expression;
    QString value;
    switch (option) {
    case CaseOption::Maiusculas:
        expression = QStringLiteral("Upper(") + asText + u')';
        value = upperAscii(valor);
        break;
    case CaseOption::Minusculas:
        expression = QStringLiteral("Lower(") + asText + u')';
        value = lowerAscii(valor);
        break;
    case CaseOption::Identico:
        expression = isLike(operador) ? asText : quoted;
        value = valor;
        break;
    }
    return QStringLiteral("WHERE ") + expression + u' ' + predicado(operador, value);
}

int markerLine(const QStringList& lines, const QString& marker) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines[i].contains(marker)) return static_cast<int>(i);
    }
    return 0;
}

void replaceCondition(QStringList& lines, const QString& condition) {
    const int w = markerLine(lines, kWhereMarker);
    const int o = markerLine(lines, kOrderByMarker);
    for (int i = 0; i < o - w; ++i) lines.removeAt(w);
    lines.insert(w, kWhereMarker);
    lines.insert(w + 1, condition);
}

void replaceOrder(QStringList& lines, const QString& line) {
    const int o = markerLine(lines, kOrderByMarker);
    while (lines.size() > o) lines.removeLast();
    lines << kOrderByMarker << line;
}

QString orderLine(const QString& column) { return QStringLiteral("ORDER BY ") + db::quotedIdentifier(column); }

}  // namespace vorka::search
