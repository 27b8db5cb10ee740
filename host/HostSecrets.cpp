/*
 * Collects the secrets the host meets and writes values and messages without them. Connection
 * strings and shown rows add to one list, secrets_, and masked() replaces what that list holds at
 * the time, so a secret has to be added before a text that may repeat it is masked. The password
 * of a connection string is found by libpq's own parser.
 */
#include "HostSecrets.h"

#include <libpq-fe.h>

#include <memory>
#include <optional>

namespace {

// The password libpq reads from a connection string ("" when it has none), or nothing when libpq
// cannot read the text.
std::optional<QString> passwordOf(const QString& conninfo) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>
        options(PQconninfoParse(conninfo.toUtf8().constData(), &error), &PQconninfoFree);
    // libpq allocates the message when parsing fails; it is freed in either case, and a null
    // pointer is accepted.
    PQfreemem(error);
    if (!options) return std::nullopt;
    // The array ends at an entry with a null keyword; an option that was not given has a null val.
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (qstrcmp(option->keyword, "password") == 0 && option->val) return QString::fromUtf8(option->val);
    }
    return QString();
}

bool namesSecret(const QString& text) {
    return text.contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("senha"), Qt::CaseInsensitive) || text.contains(QStringLiteral("://"));
}

}  // namespace

void HostSecrets::add(const QString& secret) {
    // An empty secret must stay out: QString::replace with an empty pattern would put the mask
    // before each character.
    if (!secret.isEmpty() && !secrets_.contains(secret)) secrets_ << secret;
}

// A password written as 'a\'b' reads as a'b, which the string does not contain, so the whole
// string is kept instead. With no password, the empty text counts as contained and nothing is
// added.
void HostSecrets::addConnectionString(const QString& conninfo) {
    const std::optional<QString> password = passwordOf(conninfo);
    if (password) add(*password);
    // Unreadable, or the password written otherwise than it reads (quoted, percent-encoded).
    if (!password || !conninfo.contains(*password)) add(conninfo);
}

QString HostSecrets::shownRow(const QString& name, const QString& value) {
    const QString key = oneLine(name) + u'=';
    if (name.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive)) {
        add(value);
        return key + kMask;
    }
    if (!namesSecret(value)) return key + oneLine(value);
    const std::optional<QString> password = passwordOf(value);
    if (!password || !value.contains(*password)) {
        add(value);
        if (password) add(*password);
        return key + kMask;
    }
    add(*password);
    // With password abc, "host=db password=abc" shows as "host=db password=****". An empty
    // password leaves the value whole, since there is nothing to replace.
    return key + oneLine(password->isEmpty() ? value : QString(value).replace(*password, kMask));
}

QString HostSecrets::masked(QString text) const {
    for (const QString& secret : secrets_) text.replace(secret, kMask);
    return text;
}

QString oneLine(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // The backslash is doubled so that a typed \n and a real line break print differently.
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
