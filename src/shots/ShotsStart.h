#pragma once

// The start the picture programs (run by tools/shots) share: the folder named on the command line
// and the database the PG* variables name.

#include <libpq-fe.h>
#include <QDir>
#include <QString>

#include <cstdio>

namespace vorka::shots {

// The connection, with `out` made and set; or null after a message on stderr, with the program's
// exit code in `exitCode` (2 for a wrong command line, 1 otherwise).
inline PGconn* start(int argc, char** argv, const char* program, QDir& out, int& exitCode) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", program);
        exitCode = 2;
        return nullptr;
    }
    out = QDir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        exitCode = 1;
        return nullptr;
    }
    PGconn* conn = PQconnectdb("");
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "no database: %s", PQerrorMessage(conn));
        PQfinish(conn);
        exitCode = 1;
        return nullptr;
    }
    return conn;
}

}  // namespace vorka::shots
