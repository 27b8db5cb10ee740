/*
 * Gives each test object its own PostgreSQL database, cloned from a template, and removes it with
 * its logins afterwards. The constructor creates the clone through a short-lived connection to the
 * "postgres" database, and the destructor drops it the same way. Connections handed out stay owned
 * by the object, so callers must not finish them. SQL run without a connection goes through the
 * first one opened, which is made on demand.
 */
#include "support/TestDatabase.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <QUuid>
#include <stdexcept>

namespace vorka::test {
namespace {

PGconn* connectTo(const QString& database) {
    const QByteArray info = ("dbname=" + database).toUtf8();
    PGconn* conn = PQconnectdb(info.constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish, which even a
        // failed connection needs.
        const std::string reason = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot connect to " + database.toStdString() + ": " + reason +
                                 " (run the tests through tools/test)");
    }
    // Queries are sent and results read as UTF-8 throughout, whatever the server's default is.
    PQsetClientEncoding(conn, "UTF8");
    return conn;
}

QString templateName() {
    const QString name = qEnvironmentVariable("VORKA_TEMPLATE_DB");
    if (name.isEmpty()) {
        throw std::runtime_error("VORKA_TEMPLATE_DB is not set: run the tests through tools/test");
    }
    return name;
}

}  // namespace

TestDatabase::TestDatabase() {
    const QString source = templateName();
    // The process id and twelve random hex digits keep parallel test processes, and several
    // objects in one process, apart. The name needs no quoting in SQL.
    name_ = QStringLiteral("t_%1_%2").arg(getpid()).arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    PGconn* admin = connectTo(QStringLiteral("postgres"));
    try {
        exec(admin, QStringLiteral("create database %1 template %2").arg(name_, source));
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the connection has to be
        // closed here.
        PQfinish(admin);
        throw;
    }
    PQfinish(admin);
}

TestDatabase::~TestDatabase() {
    // Own connections are closed first; "with (force)" then ends sessions others still hold, which
    // would otherwise block the drop.
    for (PGconn* conn : connections_) PQfinish(conn);
    try {
        PGconn* admin = connectTo(QStringLiteral("postgres"));
        PGresult* result = PQexec(admin, ("drop database if exists " + name_ + " with (force)").toUtf8().constData());
        PQclear(result);
        // Roles belong to the whole cluster and outlive the database. They go after it, because a
        // role cannot be dropped while objects or privileges still refer to it.
        for (const QString& login : logins_)
            PQclear(PQexec(admin, ("drop role if exists " + login).toUtf8().constData()));
        PQfinish(admin);
    } catch (...) {
        // The throwaway cluster goes at the end of the run anyway.
    }
}

QString TestDatabase::conninfo() const { return QStringLiteral("dbname=") + name_; }

PGconn* TestDatabase::connect() {
    PGconn* conn = connectTo(name_);
    connections_.push_back(conn);
    return conn;
}

PGconn* TestDatabase::connectAsLogin(const QList<int>& companies) {
    const QString login = QStringLiteral("%1_l%2").arg(name_).arg(logins_.size() + 1);
    const QString password = QUuid::createUuid().toString(QUuid::Id128);
    // This call opens the first connection if there is none yet, so the new login's connection
    // never becomes the one used for administration.
    exec(QStringLiteral("create role %1 login password '%2' in role vorka_user").arg(login, password));
    // Recorded as soon as the role exists, so the destructor drops it even if a later step raises.
    logins_ << login;
    for (int company : companies) {
        exec(QStringLiteral("insert into vorka.usuario_empresa (usuario, codigo_empresa) values ('%1', %2)")
                 .arg(login)
                 .arg(company));
    }
    exec(QStringLiteral("insert into vorka.permissao_janela (usuario, janela, direito) "
                        "values ('%1', 'F_REstornoConsumoProprio', 'print')")
             .arg(login));
    const QByteArray info = QStringLiteral("dbname=%1 user=%2 password=%3").arg(name_, login, password).toUtf8();
    PGconn* conn = PQconnectdb(info.constData());
    // Stored before the status check, so the destructor also finishes a connection that failed.
    connections_.push_back(conn);
    if (PQstatus(conn) != CONNECTION_OK)
        throw std::runtime_error("cannot connect as a new login: " + std::string(PQerrorMessage(conn)));
    PQsetClientEncoding(conn, "UTF8");
    return conn;
}

// If a test called connect() first, that same connection is used here, and an open transaction or
// session setting on it affects exec() and column() too.
PGconn* TestDatabase::adminConnection() {
    if (connections_.empty()) connect();
    return connections_.front();
}

void TestDatabase::exec(const QString& sql) { exec(adminConnection(), sql); }

QStringList TestDatabase::column(const QString& sql) { return column(adminConnection(), sql); }

// Raises when there is no row, which sets that case apart from a null, returned as "".
QString TestDatabase::value(const QString& sql) {
    const QStringList values = column(sql);
    if (values.isEmpty()) throw std::runtime_error("no row: " + sql.toStdString());
    return values.first();
}

void TestDatabase::exec(PGconn* conn, const QString& sql) {
    PGresult* result = PQexec(conn, sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    // Both states count as success, so a select may be run for its effect and its rows are
    // ignored.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string reason = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error(reason + " in: " + sql.toStdString());
    }
    PQclear(result);
}

QStringList TestDatabase::column(PGconn* conn, const QString& sql) {
    PGresult* result = PQexec(conn, sql.toUtf8().constData());
    // Stricter than exec: a statement that returns no row set, such as a plain insert, raises.
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        const std::string reason = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error(reason + " in: " + sql.toStdString());
    }
    QStringList values;
    for (int row = 0; row < PQntuples(result); ++row) values << QString::fromUtf8(PQgetvalue(result, row, 0));
    PQclear(result);
    return values;
}

}  // namespace vorka::test
