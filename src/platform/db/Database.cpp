/*
 * Keeps a process-wide table of named connections and manages each one from its parameter list to
 * PQfinish. The constructor enters the object in the table, so Query can find it by name when a
 * statement runs and ask connectionForStatement for a handle, which opens a connection if none is
 * held. Queries that are open stand in dataSets_ and are closed before the connection is given up,
 * because ending a stream still needs the handle. state_ decides whether close() ends the
 * connection or merely lets go of it.
 */
#include "platform/db/Database.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/LibpqOwners.h"
#include "platform/db/Query.h"
#include "platform/text/SafeText.h"

#include <libpq-fe.h>

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace vorka::db {
namespace {

// Made with the first database and freed with the last one: never a static object, because a
// library's databases may still unregister while the process exits.
QHash<QString, Database*>* gRegistry = nullptr;

// Creates the table on first use; find() and unregister() look at gRegistry directly, so a mere
// lookup does not bring it into being.
QHash<QString, Database*>& registry() {
    if (!gRegistry) gRegistry = new QHash<QString, Database*>;
    return *gRegistry;
}

void unregister(const QString& key) {
    if (!gRegistry) return;
    gRegistry->remove(key);
    if (gRegistry->isEmpty()) {
        delete gRegistry;
        gRegistry = nullptr;
    }
}

// Case is folded, so "Data_Base" and "DATA_BASE" are the same key and cannot both be registered.
QString registryKey(const QString& name) { return name.toUpper(); }

// libpq reads a server name holding "=" or starting with a URI prefix as a connection string.
bool isConnectionString(const QString& server) {
    return server.contains(u'=') || server.startsWith(QStringLiteral("postgresql://")) ||
           server.startsWith(QStringLiteral("postgres://"));
}

// libpq's complaint about a connection string quotes pieces of it, which may be a password; only
// "=" and the names of libpq's own options are kept.
QString withoutQuotedPieces(const QString& reason) {
    QStringList keywords{QStringLiteral("=")};
    // The array ends at a null keyword. PQconndefaults gives null when memory runs out; then just
    // "=" is kept and more of the text is masked, not less.
    if (PQconninfoOption* defaults = PQconndefaults()) {
        for (const PQconninfoOption* option = defaults; option->keyword; ++option)
            keywords << QString::fromUtf8(option->keyword);
        PQconninfoFree(defaults);
    }
    static const QRegularExpression quoted(QStringLiteral(R"x("([^"]*)")x"));
    QString shown;
    qsizetype from = 0;
    for (auto it = quoted.globalMatch(reason); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        shown += reason.mid(from, match.capturedStart() - from);
        // captured(0) includes the quotes, captured(1) does not: missing "=" after "abc" becomes
        // missing "=" after "…".
        shown += keywords.contains(match.captured(1)) ? match.captured(0) : QStringLiteral("\"…\"");
        from = match.capturedEnd();
    }
    return shown + reason.mid(from);
}

}  // namespace

Database::Database(const QString& databaseName, QObject* parent) : QObject(parent), databaseName_(databaseName) {
    auto& databases = registry();
    const QString key = registryKey(databaseName);
    // Throwing from the constructor means the destructor does not run for this object, so the
    // entry of the database already holding the name stays in place.
    if (databases.contains(key)) {
        throw UsageError(QStringLiteral("Já existe um banco de dados com o nome \"%1\".").arg(databaseName));
    }
    databases.insert(key, this);
}

Database::~Database() {
    try {
        close();
    } catch (...) {
        // Closing only releases results and connections; nothing is left to report to.
    }
    // Follows close(), so a hook that runs while the datasets close can still find this database
    // by name.
    unregister(registryKey(databaseName_));
}

Database* Database::find(const QString& databaseName) {
    return gRegistry ? gRegistry->value(registryKey(databaseName), nullptr) : nullptr;
}

void Database::setParams(const QStringList& lines) { params_ = lines; }

void Database::setParamsText(const QString& text) {
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalized.split(u'\n');
    // "a\r\nb\r\n" splits into "a", "b" and an empty piece, and that last piece is no line. Empty
    // lines further up are kept.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    params_ = lines;
}

QString Database::paramValue(const QString& key, bool* found) const {
    for (const QString& line : params_) {
        // Just the first "=" separates: "SERVER NAME=host=db port=5432" gives the value "host=db
        // port=5432". A line without "=" is a key that is found with an empty value.
        const qsizetype equals = line.indexOf(u'=');
        const QString lineKey = equals < 0 ? line : line.left(equals);
        if (lineKey.compare(key, Qt::CaseInsensitive) == 0) {
            if (found) *found = true;
            return equals < 0 ? QString() : line.mid(equals + 1);
        }
    }
    if (found) *found = false;
    return {};
}

QStringList passwordsLibpqReads(const QString& connectionText) {
    QStringList passwords;
    PQconninfoOption* options = PQconninfoParse(connectionText.toUtf8().constData(), nullptr);
    if (!options) return passwords;
    for (const PQconninfoOption* option = options; option->keyword; ++option) {
        // val is null for an option the text does not set.
        if (option->val && *option->val && qstrcmp(option->keyword, "password") == 0) {
            passwords << QString::fromUtf8(option->val);
        }
    }
    PQconninfoFree(options);
    return passwords;
}

QStringList Database::secretValues() const {
    QStringList secrets;
    for (const QString& line : params_) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        const QString value = line.mid(equals + 1);
        if (isSecretKey(line.left(equals))) secrets << value;
        else secrets << passwordsLibpqReads(value);
    }
    return secrets;
}

void Database::adoptHandle(PGconn* handle) {
    if (handle == nullptr) throw UsageError(QStringLiteral("Conexão inválida: o handle recebido é nulo."));
    // Handing over the same adopted handle again changes nothing: open datasets stay open and the
    // record of prepared statements survives.
    if (conn_ == handle && state_ == State::Adopted) return;
    close();
    conn_ = handle;
    state_ = State::Adopted;
}

void Database::open() {
    if (connected()) return;
    // Which parameter is missing is said; no value ever is.
    for (const QString& key : {kServerName, kUserName, kPassword}) {
        bool found = false;
        const QString value = paramValue(key, &found);
        // A line that is present but has no value is refused like a missing one.
        if (!found || value.isEmpty()) {
            throw UsageError(
                QStringLiteral("Não foi possível conectar ao banco \"%1\": o parâmetro \"%2\" não foi informado.")
                    .arg(databaseName_, key));
        }
    }
    const QByteArray server = paramValue(kServerName).toUtf8();
    // Parsed ahead of the connect call, so that a malformed string is reported with its quoted
    // pieces masked.
    if (isConnectionString(paramValue(kServerName))) {
        char* error = nullptr;
        PQconninfoOption* options = PQconninfoParse(server.constData(), &error);
        const LibpqMemoryPtr<char> errorText(error);
        if (!options) {
            const QString reason = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("sem memória");
            throw UsageError(
                QStringLiteral("Não foi possível conectar ao banco \"%1\": o parâmetro \"%2\" não é uma cadeia "
                               "de conexão válida (%3).")
                    .arg(databaseName_, kServerName, visibleText(withoutQuotedPieces(reason))));
        }
        PQconninfoFree(options);
    }
    const QByteArray user = paramValue(kUserName).toUtf8();
    QByteArray password = paramValue(kPassword).toUtf8();
    const char* keywords[] = {"dbname", "user", "password", "application_name", nullptr};
    const char* values[] = {server.constData(), user.constData(), password.constData(), "vorka-estornos", nullptr};
    // The final 1 lets libpq expand a connection string given as "dbname"; a plain value is taken
    // as the database name. Later entries win, so user and password from the parameter list
    // override those inside the string.
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    // Has to wait for the connect call, since values points into this buffer.
    password.fill('\0');
    if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
        const QString reason = conn ? maskConnectionSecrets(QString::fromUtf8(PQerrorMessage(conn)).trimmed())
                                    : QStringLiteral("sem memória");
        // A failed connection object must still be released, and only after its error message has
        // been copied out.
        if (conn) PQfinish(conn);
        // libpq gives no SQLSTATE for a connection it could not make.
        throw BrokenConnection(QStringLiteral("Não foi possível conectar ao banco \"%1\": %2")
                                   .arg(databaseName_, reason),
                               QStringLiteral("08001"));  // sqlclient_unable_to_establish_sqlconnection
    }
    PQsetClientEncoding(conn, "UTF8");
    conn_ = conn;
    // Set before the hook runs: statements the hook executes on this database find it connected
    // and do not enter open() again.
    state_ = State::SelfConnected;
    if (!afterConnect) return;
    try {
        afterConnect(*this);
    } catch (...) {
        // A half-bootstrapped session (no role, no formats, no company) must not serve the next
        // statement: it connects again and runs the whole bootstrap.
        close();
        throw;
    }
}

void Database::closeDataSets() {
    // Closing a dataset removes it from the list; work on a copy.
    const std::vector<Query*> open = dataSets_;
    for (Query* query : open) query->close();
    dataSets_.clear();
}

void Database::deallocatePrepared() {
    // Streams have to end first: while one is being read the transaction status is PQTRANS_ACTIVE,
    // and the check below would skip the deallocation.
    closeDataSets();
    // The connection is touched only when this library prepared something on it.
    if (prepared_.isEmpty() || !conn_) return;
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    if (status == PQTRANS_IDLE || status == PQTRANS_INTRANS) {
        // Only the names the session has: a failing statement would abort the host's transaction.
        const ResultPtr present(PQexec(conn_, "select name from pg_prepared_statements"));
        if (PQresultStatus(present.get()) == PGRES_TUPLES_OK) {
            for (int row = 0; row < PQntuples(present.get()); ++row) {
                const QByteArray name(PQgetvalue(present.get(), row, 0));
                if (std::find(prepared_.cbegin(), prepared_.cend(), name) == prepared_.cend()) continue;
                PQclear(PQexec(conn_, ("deallocate " + name).constData()));
            }
        }
    }
    prepared_.clear();
}

void Database::close() {
    // Runs while conn_ is still set, because closing a streaming query cancels it and reads its
    // remaining results from the handle.
    closeDataSets();
    prepared_.clear();
    if (state_ == State::SelfConnected && conn_ != nullptr) PQfinish(conn_);
    conn_ = nullptr;
    state_ = State::Unconnected;
}

PGconn* Database::connectionForStatement() {
    if (!connected()) open();
    return conn_;
}

void Database::attach(Query* query) {
    // A query is listed once, however often it is attached.
    if (std::find(dataSets_.begin(), dataSets_.end(), query) == dataSets_.end()) dataSets_.push_back(query);
}

void Database::detachDataSet(Query* query) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), query), dataSets_.end());
}

}  // namespace vorka::db
