#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

using PGconn = struct pg_conn;

namespace vorka::db {

class Query;

// The database the ERP's modules work on: the session data module's, which adopts the host's
// connection. Statements run on it unless they name another.
inline const QString kDataBase = QStringLiteral("Data_Base");

// A named database connection with a key=value parameter list. It either adopts another
// component's open connection handle (and never closes it), or opens a connection of its own
// from its parameter list when a query first needs one, and then runs its after-connect hook.
class Database : public QObject {
    Q_OBJECT
public:
    enum class State { Unconnected, Adopted, SelfConnected };

    // Parameter keys used when the database connects by itself.
    static inline const QString kServerName = QStringLiteral("SERVER NAME");
    static inline const QString kUserName = QStringLiteral("USER NAME");
    static inline const QString kPassword = QStringLiteral("PASSWORD");

    explicit Database(const QString& databaseName, QObject* parent = nullptr);
    ~Database() override;

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database registered under this name, or nullptr.
    static Database* find(const QString& databaseName);

    const QString& databaseName() const { return databaseName_; }

    const QStringList& params() const { return params_; }
    void setParams(const QStringList& lines);
    void setParamsText(const QString& text);  // lines separated by CR LF (or LF)
    // What no text shown to a person may carry: the values of the secret parameters and every
    // password libpq reads from the other values.
    QStringList secretValues() const;
    // Value of the first line whose key equals `key` without regard to case: everything after the
    // line's first "=", untrimmed. Empty and *found false when no line has that key.
    QString paramValue(const QString& key, bool* found = nullptr) const;

    State state() const { return state_; }
    bool connected() const { return state_ != State::Unconnected; }

    // Takes an open connection of another component. A connection held before is given up first.
    void adoptHandle(PGconn* handle);
    // The adopted or own connection, or nullptr when unconnected.
    PGconn* handle() const { return conn_; }

    // Connects by itself from the parameter list (if unconnected) and runs the after-connect hook.
    void open();
    // Closes every attached dataset, then gives up the connection: an adopted handle is only
    // detached, an own connection is closed.
    void close();
    void closeDataSets();
    // Deallocates the statements kept prepared (Query::setKeepPrepared) on the connection. Only
    // while the connection is known to be open: an adopted one is handed back as it came (at
    // LibExit, or at a DBSync that hands over the same connection). Closing only forgets them: the
    // host may already have freed the handle.
    void deallocatePrepared();

    // The connection for a statement: connects by itself first when unconnected.
    PGconn* connectionForStatement();

    int dataSetCount() const { return static_cast<int>(dataSets_.size()); }

    // Runs right after the database connected by itself. An error it raises reaches whatever
    // caused the connection to open, and the connection is closed again: the next statement
    // connects anew and runs the hook again.
    std::function<void(Database&)> afterConnect;

private:
    friend class Query;
    void attach(Query* query);
    void detachDataSet(Query* query);

    QString databaseName_;
    QStringList params_;
    State state_ = State::Unconnected;
    PGconn* conn_ = nullptr;
    std::vector<Query*> dataSets_;
    // Statements kept prepared on the connection (by their text and parameter types) to the name
    // they were prepared under.
    QHash<QByteArray, QByteArray> prepared_;
    int preparedCount_ = 0;
};

// Every password libpq reads from a connection string or URI (none when it is neither).
QStringList passwordsLibpqReads(const QString& connectionText);

}  // namespace vorka::db
