#pragma once

#include "platform/errors/Error.h"

#include <QString>

namespace vorka::db {

// An error of the database layer. Only its kinds are thrown: the server refused a statement
// (ServerError), the connection is gone or could not be made (BrokenConnection), the caller misused
// the layer (UsageError), or a value could not be read as the type asked (ConversionError). Catch
// the base to treat them alike.
class DatabaseError : public Error {
protected:
    explicit DatabaseError(const QString& message) : Error(message) {}
};

// The server's refusal of a statement. message() is the server's primary message, unchanged; its
// other fields and the statement travel beside it.
class ServerError : public DatabaseError {
public:
    struct Fields {
        QString sqlState;  // five characters
        QString detail;
        QString hint;
        QString context;
        QString table;
        QString column;
        QString constraint;
    };

    ServerError(const QString& message, Fields fields, QString statement);

    const QString& sqlState() const { return fields_.sqlState; }
    const QString& detail() const { return fields_.detail; }
    const QString& hint() const { return fields_.hint; }
    const Fields& fields() const { return fields_; }
    // The statement as sent to the server ($1, $2… for its parameters), for a developer's log: it
    // may hold literal values, so no message shows it.
    const QString& statement() const { return statement_; }

private:
    Fields fields_;
    QString statement_;
};

// The connection is no longer usable (the backend ended, the network failed) or could not be made:
// the statement never ran or its outcome is unknown, and nothing more runs on that connection.
class BrokenConnection : public DatabaseError {
public:
    // sqlState: the server's code when it said why it ended the session, "08006"
    // (connection_failure) when it did not, "08001" for a connection that could not be made.
    BrokenConnection(const QString& message, QString sqlState);

    const QString& sqlState() const { return sqlState_; }

private:
    QString sqlState_;
};

// A query used in a way the layer cannot serve: a parameter or field that does not exist, a
// statement without SQL, a closed query read, a connection in a client encoding it does not read.
class UsageError : public DatabaseError {
public:
    explicit UsageError(const QString& message) : DatabaseError(message) {}
};

// A value that cannot be read as the type asked (text read as a number, an unknown date form), or
// a text that the connection's client encoding cannot carry.
class ConversionError : public DatabaseError {
public:
    explicit ConversionError(const QString& message) : DatabaseError(message) {}
};

}  // namespace vorka::db
