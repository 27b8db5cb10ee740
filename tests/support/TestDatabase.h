#pragma once

#include <QString>
#include <QStringList>
#include <vector>

using PGconn = struct pg_conn;

namespace vorka::test {

// A fresh copy of the stand-in database (CREATE DATABASE ... TEMPLATE $VORKA_TEMPLATE_DB), dropped
// when the object goes. Tests run under tools/with-database, which sets the PG* variables.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }
    QString conninfo() const;  // dbname=<name>; the rest from the PG* variables

    // A new connection to this database; closed when the TestDatabase goes.
    PGconn* connect();
    // A connection as a new plain login of this database's own (a member of vorka_user, the
    // library's role) that may work with the given companies only; dropped when the object goes.
    PGconn* connectAsLogin(const QList<int>& companies);
    // Runs SQL on a connection of its own (the first one made); raises on error.
    void exec(const QString& sql);
    // The first column of every row of a query, as text ("" for null).
    QStringList column(const QString& sql);
    QString value(const QString& sql);  // the first column of the first row

    // Runs SQL on the given connection; raises on error.
    static void exec(PGconn* conn, const QString& sql);
    static QStringList column(PGconn* conn, const QString& sql);

private:
    PGconn* adminConnection();
    QString name_;
    std::vector<PGconn*> connections_;
    QStringList logins_;
};

}  // namespace vorka::test
