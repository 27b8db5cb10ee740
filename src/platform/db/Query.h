#pragma once

#include "platform/db/ClientEncoding.h"
#include "platform/db/Database.h"
#include "platform/values/DateTime.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

using PGconn = struct pg_conn;
using PGresult = struct pg_result;

namespace vorka::db {

class Database;
class Query;
class ServerError;

// The one owner of a PGresult: freed with PQclear on every path, never twice.
struct ResultDeleter {
    void operator()(PGresult* result) const noexcept;
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// The value bound to one named parameter.
class Param {
public:
    enum class Kind { Unbound, Null, Float, Text, Bytes, DateTime };

    void setDouble(double value);
    void setText(const QString& value);
    void setBytes(const QByteArray& value);
    void setDateTime(vorka::values::DateTime value);
    void setNull();

    Kind kind() const { return kind_; }

private:
    friend class Query;
    Kind kind_ = Kind::Unbound;
    QByteArray wire_;  // the value as sent to the server; a text is written when it is sent
    QString text_;     // a text, until the connection's client encoding is known
};

// One column of the current row.
class Field {
public:
    enum class Type { Number, Text, DateTime, Bytes, Boolean };

    Field(const Query* query, int column) : query_(query), column_(column) {}

    QString name() const;
    Type type() const;
    bool isNull() const;
    QString asString() const;             // empty for null
    double asFloat() const;               // numbers always read as floating point; 0 for null
    qint32 asInteger() const;             // rounded; 0 for null; ConversionError beyond 32 bits
    values::DateTime asDateTime() const;  // 0 for null
    QByteArray asBytes() const;
    bool asBoolean() const;
    QVariant value() const;  // null QVariant, double, QString, DateTime days as double, QByteArray or bool

private:
    const char* raw() const;
    const Query* query_;
    int column_;
};

// A statement bound to a database by name. The SQL is held as lines; ":name" parameters are bound
// by name (case-insensitive, one value per name). open() keeps the rows for scrolling; in
// unidirectional mode the rows stream from the server one at a time and the connection stays busy
// until the last row is read or the query is closed.
class Query {
public:
    explicit Query(const QString& databaseName = kDataBase);
    ~Query();

    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& databaseName() const { return databaseName_; }
    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines);
    void addSql(const QString& line) { sql_ << line; }

    // The binding of a parameter of the current SQL; an unknown name raises.
    Param& paramByName(const QString& name);
    QStringList paramNames() const;

    void setUnidirectional(bool on) { unidirectional_ = on; }
    bool unidirectional() const { return unidirectional_; }
    // Keeps the statement prepared on the database's connection, named, until the database gives
    // the connection up: the same text run again (a report asked again) is not parsed and planned
    // anew. For statements run many times on one connection; off by default.
    void setKeepPrepared(bool on) { keepPrepared_ = on; }
    bool keepPrepared() const { return keepPrepared_; }

    void open();     // runs a statement that returns rows
    void execSql();  // runs a statement whose rows, if any, are not needed
    void close();
    bool active() const { return result_ != nullptr; }
    // Called when an open query closes, whoever closes it (the database closing its datasets).
    std::function<void()> afterClose;

    bool eof() const;
    bool isEmpty() const;
    void next();
    void first();
    int recordCount() const;  // rows held (buffered mode), rows read so far (unidirectional)
    qint64 rowsAffected() const { return rowsAffected_; }

    int fieldCount() const;
    QString fieldName(int column) const;
    int fieldIndex(const QString& name) const;  // -1 when there is no such column
    Field fieldByName(const QString& name) const;
    Field field(int column) const { return Field(this, column); }

private:
    friend class Field;
    friend class Database;
    struct WireParameters;
    void prepareText();
    // Runs the prepared statement; streams it (nothing returned) when rows are asked unidirectionally.
    ResultPtr execute(bool forRows);
    void openOnce();
    // The name of the statement kept prepared on conn for this text and these types, prepared now
    // if it is not yet.
    QByteArray preparedName(Database& database, PGconn* conn, const QByteArray& statement,
                            const std::vector<unsigned int>& types);
    bool lostPrepared(const ServerError& error);
    void requireStatement() const;  // SQL, and a value for every parameter
    // The database's connection for a statement: connected, not broken, not streaming another query.
    PGconn* connectionOf(Database& database) const;
    WireParameters wireParameters();  // in the connection's encoding, as found
    void fetchNextStreamedRow();
    void finishStream(bool cancel);
    void requireActive() const;
    void detachFromDatabase();

    QString databaseName_;
    QStringList sql_;
    QString preparedFrom_;
    QString statement_;
    QStringList parameterNames_;
    QHash<QString, Param> params_;
    bool unidirectional_ = false;
    bool keepPrepared_ = false;
    QByteArray preparedKey_;  // of the kept statement this query last ran, while it may be gone

    Database* database_ = nullptr;  // while active
    ResultPtr result_;
    ClientEncoding encoding_;  // of the connection, as found when the statement ran
    std::vector<Field::Type> types_;
    int row_ = 0;
    int rowsRead_ = 0;
    bool streaming_ = false;  // the server still has rows for this query
    bool eof_ = true;
    bool monthFirst_ = false;  // the session writes dates month first
    qint64 rowsAffected_ = 0;
};

}  // namespace vorka::db
