#pragma once

#include <QString>
#include <stdexcept>

namespace vorka::db {

// An error of the database layer. Only its kinds are thrown: the server refused or the
// connection is gone (ServerError), the caller misused the layer (UsageError), or a value could
// not be read as the type asked (ConversionError). Catch the base to treat them alike.
class DatabaseError : public std::runtime_error {
public:
    const QString& message() const { return message_; }

protected:
    explicit DatabaseError(const QString& message);

private:
    QString message_;
};

// The server's refusal of a statement, or a connection that broke. message() is the server's
// primary message, unchanged; its other fields travel beside it.
class ServerError : public DatabaseError {
public:
    struct Fields {
        QString sqlState;  // five characters; "08006" when the connection broke without one
        QString detail;
        QString hint;
        QString context;
        QString table;
        QString column;
        QString constraint;
    };

    ServerError(const QString& message, Fields fields, bool connectionLost = false);

    const QString& sqlState() const { return fields_.sqlState; }
    const QString& detail() const { return fields_.detail; }
    const QString& hint() const { return fields_.hint; }
    const Fields& fields() const { return fields_; }
    // The connection is no longer usable: the statement never ran or its outcome is unknown.
    bool connectionLost() const { return connectionLost_; }

private:
    Fields fields_;
    bool connectionLost_;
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
