// The search condition builder over any column name, operator and typed value. Every condition is
// read back with the server's own rules for quoted names and string literals: the column stays one
// name, the value one literal, and nothing follows but what the operator adds.
#include "platform/db/DatabaseError.h"
#include "search/SearchCondition.h"

#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>

using namespace vorka::search;

namespace {

const QStringList kOperators = {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                                QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};

void check(bool ok) {
    if (!ok) std::abort();
}

// A double-quoted name from `at`: "" is a quotation mark, the first lone one ends it.
std::optional<QString> readIdentifier(const QString& text, qsizetype& at) {
    if (at >= text.size() || text[at] != u'"') return std::nullopt;
    QString name;
    for (++at; at < text.size(); ++at) {
        if (text[at] != u'"') {
            name += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == u'"') {
            name += u'"';
            ++at;
        } else {
            ++at;
            return name;
        }
    }
    return std::nullopt;
}

// A string literal from `at`. A plain one may hold no backslash (under standard_conforming_strings
// off it would escape); in an E'...' one a backslash may only double another, so the value reads
// the same under every setting.
std::optional<QString> readLiteral(const QString& text, qsizetype& at) {
    const bool escape = text.mid(at, 2) == QStringLiteral("E'");
    if (escape) ++at;
    if (at >= text.size() || text[at] != u'\'') return std::nullopt;
    QString value;
    for (++at; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'\\') {
            if (!escape || at + 1 >= text.size() || text[at + 1] != u'\\') return std::nullopt;
            value += u'\\';
            ++at;
        } else if (c != u'\'') {
            value += c;
        } else if (at + 1 < text.size() && text[at + 1] == u'\'') {
            value += u'\'';
            ++at;
        } else {
            ++at;
            return value;
        }
    }
    return std::nullopt;
}

bool consume(const QString& text, qsizetype& at, const QString& expected) {
    if (text.mid(at, expected.size()) != expected) return false;
    at += expected.size();
    return true;
}

}  // namespace

// Input: one byte choosing the case option and the operator (the tenth "operator" is the text of
// the input before its first unit separator), then the column name, a unit separator, the value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const CaseOption option = static_cast<CaseOption>(data[0] % 3);
    const int choice = (data[0] / 3) % 10;
    QStringList parts =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)).split(QChar(0x1f));
    const QString op = choice < 9 ? kOperators[choice] : parts.takeFirst();
    const QString column = parts.value(0);
    const QString typed = parts.mid(1).join(QChar(0x1f));

    QString condition;
    try {
        condition = conditionLine(column, option, op, typed);
    } catch (const std::invalid_argument&) {
        check(!kOperators.contains(op));  // only an operator the dialogs do not offer is refused
        return 0;
    } catch (const vorka::db::ConversionError&) {
        check(column.contains(QChar(u'\0')) || typed.contains(QChar(u'\0')));
        return 0;
    }
    check(kOperators.contains(op));

    const bool like = op == QStringLiteral("Contendo") || op == QStringLiteral("Iniciado") ||
                      op == QStringLiteral("Finalizado");
    qsizetype at = 0;
    check(consume(condition, at, QStringLiteral("WHERE ")));
    const bool cased = option != CaseOption::Identico;
    if (cased)
        check(consume(condition, at,
                      option == CaseOption::Maiusculas ? QStringLiteral("Upper(") : QStringLiteral("Lower(")));
    const std::optional<QString> name = readIdentifier(condition, at);
    check(name.has_value() && *name == column);
    if (cased || like) check(consume(condition, at, QStringLiteral("::text")));
    if (cased) check(consume(condition, at, QStringLiteral(")")));
    check(consume(condition, at, QStringLiteral(" ") + (like ? QStringLiteral("LIKE") : op) + u' '));

    const QString v = (option == CaseOption::Maiusculas   ? upperAscii(typed)
                       : option == CaseOption::Minusculas ? lowerAscii(typed)
                                                          : typed)
                          .trimmed();
    const QString expected = op == QStringLiteral("Contendo")     ? u'%' + v + u'%'
                             : op == QStringLiteral("Iniciado")   ? v + u'%'
                             : op == QStringLiteral("Finalizado") ? u'%' + v
                                                                  : v;
    const std::optional<QString> literal = readLiteral(condition, at);
    check(literal.has_value() && *literal == expected);
    check(condition.mid(at) == (like ? QStringLiteral(" ESCAPE '' ") : QStringLiteral(" ")));
    return 0;
}
