#pragma once

#include "platform/errors/Error.h"

#include <QString>
#include <QStringList>

using PGconn = struct pg_conn;

// The host's own database session: what the ERP's main program does on its connection before
// and after it hands it to the library.
class HostSession {
public:
    struct Row {
        QString name;
        QString value;
        double order;
    };

    explicit HostSession(const QString& conninfo);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    PGconn* handle() const { return conn_; }
    QString databaseName() const;
    QString userName() const;

    void setCurrentCompany(double company);
    void writeRow(const Row& row);
    QStringList sessionRowNames();  // every row of this session still in vorka.vorka_session
    bool alive();                   // answers a statement

private:
    void exec(const char* sql, const QStringList& params = {});
    PGconn* conn_ = nullptr;
};

class HostError : public vorka::Error {
public:
    using vorka::Error::Error;
};
