#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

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

// The host is an integrator's program: it has none of the library's classes, its errors included.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
