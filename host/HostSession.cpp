/*
 * Holds one libpq connection from construction to destruction and runs the host's few statements
 * on it. Statements with values go through exec(), which sends them apart from the SQL; the two
 * fixed queries call PQexec directly. A failed connection or statement becomes a HostError with
 * libpq's message, except in alive(), which answers false.
 */
#include "HostSession.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <vector>

HostSession::HostSession(const QString& conninfo) {
    conn_ = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // Copied before PQfinish, which frees the message. The connection is closed here because
        // the destructor does not run for an object whose constructor throws.
        const std::string reason = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw HostError("cannot connect: " + reason);
    }
    // The texts of this class go out and come back as UTF-8, whatever the client's default
    // encoding is.
    PQsetClientEncoding(conn_, "UTF8");
}

HostSession::~HostSession() {
    if (conn_) PQfinish(conn_);
}

QString HostSession::databaseName() const { return QString::fromUtf8(PQdb(conn_)); }
QString HostSession::userName() const { return QString::fromUtf8(PQuser(conn_)); }

void HostSession::exec(const char* sql, const QStringList& params) {
    std::vector<QByteArray> values;
    std::vector<const char*> pointers;
    values.reserve(static_cast<size_t>(params.size()));
    pointers.reserve(static_cast<size_t>(params.size()));
    for (const QString& param : params) values.push_back(param.toUtf8());
    // The pointers refer to bytes owned by values, so they are taken once that vector is full, and
    // it must outlive the call.
    for (const QByteArray& value : values) pointers.push_back(value.constData());
    PGresult* result = PQexecParams(conn_, sql, static_cast<int>(pointers.size()), nullptr, pointers.data(), nullptr,
                                    nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The message belongs to the result and has to be copied before PQclear.
        const std::string reason = PQresultErrorMessage(result);
        PQclear(result);
        throw HostError(reason);
    }
    PQclear(result);
}

void HostSession::setCurrentCompany(double company) {
    // Seventeen significant digits bring a double back exactly; 0.1 goes out as
    // 0.10000000000000001.
    exec("select pkg_vorka.set_empresa($1::numeric)", {QString::number(company, 'g', 17)});
}

void HostSession::writeRow(const Row& row) {
    exec("insert into vorka.vorka_session (name, c_value, n_value) values ($1, $2, $3::numeric)",
         {row.name, row.value, QString::number(row.order, 'g', 17)});
}

QStringList HostSession::sessionRowNames() {
    PGresult* result = PQexec(conn_, "select name from vorka.vorka_session order by n_value, name");
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        const std::string reason = PQresultErrorMessage(result);
        PQclear(result);
        throw HostError(reason);
    }
    QStringList names;
    for (int row = 0; row < PQntuples(result); ++row) names << QString::fromUtf8(PQgetvalue(result, row, 0));
    PQclear(result);
    return names;
}

bool HostSession::alive() {
    // libpq may return a null result when the connection is gone; PQresultStatus reports that as a
    // fatal error and PQclear ignores it.
    PGresult* result = PQexec(conn_, "select 1");
    const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    return ok;
}
