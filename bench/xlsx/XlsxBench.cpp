// The analytic own-consumption report of a generated year (about 100,000 rows, every month) written
// as an .xlsx workbook, against the CSV export of the same request: the same statement, the same
// rows, read through the same query layer. Each export runs in a child process of its own, so that
// its peak memory (its resident high-water mark) is its own; the two take turns, and the fastest wall-clock run of each is
// kept (on a shared machine the other processes only ever add time). The ratio is what to read.
// Usage (inside tools/with-database):
//   xlsx_bench [--items 124000] [--runs 5]
#include "platform/db/Database.h"
#include "report/ProcessMemory.h"
#include "reports/estorno/ReportExport.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using vorka::reports::estorno::Detail;
using vorka::reports::estorno::Kind;

constexpr int kYear = 2023;  // apart from the demo's 2024
constexpr long long kFirstNote = 10000001;

// Only the database name is given, so host, port, user and password come from libpq's environment
// variables and defaults. The child inherits the environment and so reaches the same server. The
// caller owns the returned connection and ends it with PQfinish.
PGconn* connectTo(const std::string& database) {
    PGconn* conn = PQconnectdb(("dbname=" + database).c_str());
    if (PQstatus(conn) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn));
    return conn;
}

// Runs one SQL text and returns the first column of its first row; a command, an empty result or
// an SQL null all give an empty string. A failed statement throws the server's message.
std::string exec(PGconn* conn, const std::string& sql) {
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The message belongs to the result, so it is copied before PQclear frees it.
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error(message);
    }
    std::string first = PQntuples(result) > 0 && PQnfields(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    return first;
}

// The child: one export into a file; prints seconds, peak kB before and after, and bytes written.
int runCase(const QString& format, const QString& database) {
    PGconn* conn = connectTo(database.toStdString());
    // A session setting: it holds for this connection alone, which is the one handed to data
    // below, so both formats run under it.
    exec(conn, "set jit = off");
    vorka::db::Database data(QStringLiteral("Data_Base"));
    data.adoptHandle(conn);
    vorka::reports::estorno::ExportRequest request;
    request.codigoEmpresa = 1;
    request.ano = kYear;
    request.mes = QStringLiteral("00");
    request.kind = Kind::OwnConsumption;
    request.detail = Detail::Analytic;
    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("report.") + format));
    if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the output");
    // Read once the connection and the file are open, so that the rise from here to the second
    // reading belongs to the export.
    const long before = vorka::bench::peakKb();
    const auto start = Clock::now();
    if (format == QLatin1String("xlsx")) {
        vorka::reports::estorno::exportXlsx(request, out);
    } else {
        vorka::reports::estorno::exportCsv(request, out);
    }
    // Closing flushes what is still buffered. It stays inside the timed span, and before the size
    // is read below.
    out.close();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The order and the spaces are the contract with runChild, which splits this line by position:
    // "1.500 51200 92160 8388608" is seconds, peak before, peak after, bytes.
    std::printf("%.3f %ld %ld %lld\n", seconds, before, vorka::bench::peakKb(),
                static_cast<long long>(QFile(out.fileName()).size()));
    data.close();
    PQfinish(conn);
    return 0;
}

// Holds either one child's figures or the figures kept for a format. The huge starting time lets
// the first real run win the std::min in run().
struct Run {
    double seconds = 1e300;
    long startKb = 0;
    long peakKb = 0;
    long long bytes = 0;
};

Run runChild(const QString& program, const QString& format, const QString& database) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {QStringLiteral("--case"), format, database});
    child.waitForFinished(-1);
    const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    // A program that could not start leaves no output, so the field count catches it as well as a
    // crash or a non-zero exit code.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || fields.size() < 4) {
        throw std::runtime_error("the " + format.toStdString() + " export failed");
    }
    return {fields[0].toDouble(), fields[1].toLong(), fields[2].toLong(), fields[3].toLongLong()};
}

int run(const QStringList& arguments) {
    long long items = 124000;
    int runs = 5;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--items") && i + 1 < arguments.size()) {
            items = arguments[++i].toLongLong();
        } else if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size()) {
            // At least one run of each format: text that is not a number converts to 0 and becomes
            // 1, so the ratio never divides the starting values.
            runs = std::max(1, arguments[++i].toInt());
        } else {
            throw std::runtime_error("usage: xlsx_bench [--items 124000] [--runs 5]");
        }
    }
    const char* templateName = std::getenv("VORKA_TEMPLATE_DB");
    if (!templateName || !*templateName) throw std::runtime_error("run inside tools/with-database");
    // The process id keeps benches running at the same time in separate databases.
    const std::string database = "vorka_xlsx_bench_" + std::to_string(QCoreApplication::applicationPid());
    // PostgreSQL cannot drop the database a session is connected to, so creating and dropping go
    // through this separate connection.
    PGconn* admin = connectTo("postgres");
    exec(admin, "create database " + database + " template " + templateName);
    // From here the database exists, so every exception must pass through the handler that drops
    // it.
    try {
        PGconn* conn = connectTo(database);
        const auto start = Clock::now();
        // One input item for every five output items: 124000 gives 24800.
        exec(conn, "select vorka_gerador.gerar_documentos(" + std::to_string(kYear) + ", " + std::to_string(items) +
                       ", " + std::to_string(items / 5) + ", " + std::to_string(kFirstNote) + ")");
        // VACUUM cannot run inside a transaction block, and several statements in one PQexec would
        // form one; hence a call for each table. It gives the planner statistics on the new rows
        // before anything is timed.
        exec(conn, "vacuum analyze vorka_fis.item_nota_saida_icms");
        exec(conn, "vacuum analyze vorka_fis.item_nota_entrada_icms");
        PQfinish(conn);
        std::fprintf(stderr, "generated %lld output and %lld input items in %.1f s\n", items, items / 5,
                     std::chrono::duration<double>(Clock::now() - start).count());

        const QString program = QCoreApplication::applicationFilePath();
        const QString name = QString::fromStdString(database);
        Run csv;
        Run xlsx;
        long long rows = 0;
        for (int i = 0; i < runs; ++i) {
            for (Run* best : {&csv, &xlsx}) {
                const Run r = runChild(program, best == &csv ? QStringLiteral("csv") : QStringLiteral("xlsx"), name);
                // The kept figures may come from different runs: 2.1 s with 90000 kB, then 1.9 s
                // with 88000 kB, leaves 1.9 s and 90000 kB. The starting peak and the size are the
                // last run's.
                best->peakKb = std::max(best->peakKb, r.peakKb);
                best->startKb = r.startKb;
                best->bytes = r.bytes;
                best->seconds = std::min(best->seconds, r.seconds);
            }
        }
        // The rows of the report: the CSV's lines without its header.
        {
            QTemporaryDir dir;
            PGconn* counter = connectTo(database);
            vorka::db::Database data(QStringLiteral("Data_Base"));
            data.adoptHandle(counter);
            // Must ask for the same report as runCase, or the printed row count would not describe
            // the timed exports.
            vorka::reports::estorno::ExportRequest request{1, kYear, QStringLiteral("00"), Kind::OwnConsumption,
                                                           Detail::Analytic};
            QFile out(dir.filePath(QStringLiteral("count.csv")));
            out.open(QIODevice::WriteOnly);
            vorka::reports::estorno::exportCsv(request, out);
            out.close();
            out.open(QIODevice::ReadOnly);
            while (!out.atEnd()) {
                out.readLine();
                ++rows;
            }
            --rows;
            data.close();
            PQfinish(counter);
        }

        std::printf("Analytic own-consumption report of %d (every month), %lld rows, exported by the library\n", kYear,
                    rows);
        std::printf("%-6s %9s %12s %14s %14s\n", "format", "seconds", "bytes", "peak MB", "before MB");
        for (const auto& [label, r] : {std::pair{"csv", csv}, std::pair{"xlsx", xlsx}}) {
            std::printf("%-6s %9.3f %12lld %14.1f %14.1f\n", label, r.seconds, r.bytes, r.peakKb / 1024.0,
                        r.startKb / 1024.0);
        }
        // The target is only printed: 3.0 s against 1.5 s shows 2.00x, and a ratio above 3 still
        // exits with 0.
        std::printf("ratio xlsx / csv: %.2fx (target 3x); peak memory xlsx - csv: %+.1f MB\n",
                    xlsx.seconds / csv.seconds, (xlsx.peakKb - csv.peakKb) / 1024.0);
    } catch (...) {
        // "with (force)" ends sessions still open on the database, such as one left by the
        // exception, which would otherwise block the drop.
        exec(admin, "drop database if exists " + database + " with (force)");
        PQfinish(admin);
        throw;
    }
    exec(admin, "drop database if exists " + database + " with (force)");
    PQfinish(admin);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        const QStringList arguments = QCoreApplication::arguments();
        // Only the exact four-argument form made by runChild is a child; any other use of --case
        // falls to run(), which answers with the usage text.
        if (arguments.size() == 4 && arguments[1] == QLatin1String("--case"))
            return runCase(arguments[2], arguments[3]);
        return run(arguments);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "xlsx_bench: %s\n", error.what());
        return 1;
    }
}
