// Times the four reversal statements on generated years of 100,000 and 1,000,000 output items
// (with a fifth as many input items) against baselines measured in the same run:
//   monthly statements (whole year, MES "00")  vs  one bare aggregate scan of the group's rows
//                                                  of that year (outputs and inputs);
//   analytic statements (one month, MES "03")  vs  a bare fetch of that month's valid rows of the
//                                                  group (the same columns, outputs and inputs).
// Every statement and baseline runs through the library's query layer, reading every field of
// every row. Each figure is the best of several runs, statement and baseline taken in turns; the
// ratio is what to read. A ratio above its target is named again at the end, one line each, and
// the exit status is then 1.
// Usage (inside tools/with-database):
//   estorno_bench [--scales 100000,1000000] [--runs 20] [--explain] [--jit] [--analyze-all]
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/estorno/EstornoStatements.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vorka::reports::estorno::Detail;
using vorka::reports::estorno::Kind;
using Clock = std::chrono::steady_clock;

constexpr int kYear = 2023;  // the demo uses 2024; the generated year stays apart from it
constexpr long long kFirstNote = 10000001;

PGconn* connectTo(const std::string& database) {
    PGconn* conn = PQconnectdb(("dbname=" + database).c_str());
    if (PQstatus(conn) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn));
    return conn;
}

void exec(PGconn* conn, const std::string& sql) {
    PGresult* result = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error(message);
    }
    PQclear(result);
}

// Opens the query and reads every field of every row, as a layout does.
long long readAll(vorka::db::Query& query) {
    query.open();
    long long rows = 0;
    double sink = 0;
    for (; !query.eof(); query.next(), ++rows) {
        for (int i = 0; i < query.fieldCount(); ++i) {
            const vorka::db::Field field = query.field(i);
            if (field.type() == vorka::db::Field::Type::Number) sink += field.asFloat();
            else sink += static_cast<double>(field.asString().size());
        }
    }
    query.close();
    if (sink == -1) std::puts("");  // keeps the reads
    return rows;
}

struct Timing {
    double seconds;
    long long rows;
};

// The fastest of several runs of a statement and of its baseline, taken in turns so that both see
// the same machine: on a shared machine the other processes only ever add time, and in bursts.
std::pair<Timing, Timing> bestInTurns(int runs, const std::function<long long()>& statement,
                                      const std::function<long long()>& baseline) {
    Timing fastest[2] = {{1e300, 0}, {1e300, 0}};
    const std::function<long long()>* bodies[2] = {&statement, &baseline};
    for (const auto* body : bodies) (*body)();  // warm the caches first
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 2; ++i) {
            const auto start = Clock::now();
            const long long rows = (*bodies[i])();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (seconds < fastest[i].seconds) fastest[i] = {seconds, rows};
        }
    }
    return {fastest[0], fastest[1]};
}

const char* kGroup = "(select codigo_empresa from vorka_fis.empresa where trim(cgc) = "
                     "(select trim(cgc) from vorka_fis.empresa where codigo_empresa = 1))";

QStringList yearScan() {
    const std::string year = std::to_string(kYear);
    const std::string next = std::to_string(kYear + 1);
    return QString::fromStdString(
               "select sum(n) as n, sum(valor) as valor, sum(icms) as icms from (\n"
               "  select count(*) as n, sum(valor_contabil) as valor, sum(valor_icms) as icms\n"
               "  from vorka_fis.v_nota_saida_icms where codigo_empresa in " + std::string(kGroup) + "\n"
               "   and data_emissao >= '" + year + "-01-01' and data_emissao < '" + next + "-01-01'\n"
               "  union all\n"
               "  select count(*), sum(valor_contabil), sum(valor_icms)\n"
               "  from vorka_fis.v_nota_entrada_icms where codigo_empresa in " + std::string(kGroup) + "\n"
               "   and data_saida_entrada >= '" + year + "-01-01' and data_saida_entrada < '" + next + "-01-01'\n"
               ") t")
        .split(u'\n');
}

QStringList monthFetch() {
    const std::string year = std::to_string(kYear);
    const char* columns =
        "documento, especie, serie, data_emissao, categoria, codigo_material, codigo_produto, descricao,\n"
        "         valor_contabil, cst_icms, cfop, base_calculo_icms, aliquota_icms, aliquota_reducao_icms,\n"
        "         valor_icms, codigo_empresa, id_nota_fiscal";
    return QString::fromStdString(
               "select " + std::string(columns) + ", sequencial_categoria_pedido, descricao_categoria_pedido\n"
               "  from vorka_fis.v_nota_saida_icms where codigo_empresa in " + std::string(kGroup) + "\n"
               "   and situacao_nfe not in ('C', 'G')\n"
               "   and data_emissao >= '" + year + "-03-01' and data_emissao <= '" + year + "-03-31'\n"
               "union all\n"
               "select " + std::string(columns) + ", sequencial_categoria_entrada, descricao_categoria_entrada\n"
               "  from vorka_fis.v_nota_entrada_icms where codigo_empresa in " + std::string(kGroup) + "\n"
               "   and situacao_nfe not in ('C', 'G')\n"
               "   and data_saida_entrada >= '" + year + "-03-01' and data_saida_entrada <= '" + year + "-03-31'")
        .split(u'\n');
}

struct Options {
    std::vector<long long> scales = {100000, 1000000};
    int runs = 20;
    bool explain = false;  // print each statement's plan with its actual times
    bool jit = false;      // keep the server's JIT setting
    // Gather statistics of every table, the small configuration lists included, as a routine
    // ANALYZE leaves a database; by default only the item tables have them, as after a bulk load.
    bool analyzeAll = false;
};

Options parse(const QStringList& arguments) {
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--scales") && i + 1 < arguments.size()) {
            options.scales.clear();
            for (const QString& part : arguments[++i].split(u',')) options.scales.push_back(part.toLongLong());
        } else if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size()) {
            options.runs = std::max(1, arguments[++i].toInt());
        } else if (arguments[i] == QLatin1String("--jit")) {
            options.jit = true;
        } else if (arguments[i] == QLatin1String("--explain")) {
            options.explain = true;
        } else if (arguments[i] == QLatin1String("--analyze-all")) {
            options.analyzeAll = true;
        } else {
            throw std::runtime_error(
                "usage: estorno_bench [--scales 100000,1000000] [--runs 20] [--explain] [--jit] [--analyze-all]");
        }
    }
    return options;
}

int run(const Options& options) {
    const char* templateName = std::getenv("VORKA_TEMPLATE_DB");
    if (!templateName || !*templateName) throw std::runtime_error("run inside tools/with-database");
    const std::string benchDatabase = "vorka_bench_" + std::to_string(QCoreApplication::applicationPid());
    PGconn* admin = connectTo("postgres");
    exec(admin, "create database " + benchDatabase + " template " + templateName);
    PGconn* conn = nullptr;
    std::vector<std::string> misses;
    try {
        conn = connectTo(benchDatabase);
        vorka::db::Database database(QStringLiteral("Data_Base"));
        database.adoptHandle(conn);
        // PostgreSQL's JIT compiles these statements' expressions for seconds on a busy machine, far
        // longer than it saves; an ERP database serving reports runs with it off (see --jit).
        if (!options.jit) exec(conn, "set jit = off");

        std::printf("%-44s %9s %7s %8s %8s %7s %6s   %s\n", "statement", "items", "rows", "seconds", "baseline",
                    "ratio", "target", "baseline");
        for (const long long scale : options.scales) {
            const auto start = Clock::now();
            exec(conn, "select vorka_gerador.gerar_documentos(" + std::to_string(kYear) + ", " + std::to_string(scale) +
                           ", " + std::to_string(scale / 5) + ", " + std::to_string(kFirstNote) + ")");
            exec(conn, "vacuum analyze vorka_fis.item_nota_saida_icms");
            exec(conn, "vacuum analyze vorka_fis.item_nota_entrada_icms");
            if (options.analyzeAll) exec(conn, "analyze");
            std::fprintf(stderr, "generated %lld output and %lld input items in %.1f s\n", scale, scale / 5,
                         std::chrono::duration<double>(Clock::now() - start).count());

            vorka::db::Query yearBaseline;
            yearBaseline.setSql(yearScan());
            vorka::db::Query monthBaseline;
            monthBaseline.setSql(monthFetch());

            struct {
                Kind kind;
                Detail detail;
                const char* month;
                vorka::db::Query* baseline;
                const char* baselineName;
                double target;
            } const statements[] = {
                {Kind::OwnConsumption, Detail::Synthetic, "00", &yearBaseline, "year aggregate scan", 2},
                {Kind::BenefitedOutputs, Detail::Synthetic, "00", &yearBaseline, "year aggregate scan", 2},
                {Kind::OwnConsumption, Detail::Analytic, "03", &monthBaseline, "March rows fetch", 2},
                {Kind::BenefitedOutputs, Detail::Analytic, "03", &monthBaseline, "March rows fetch", 2},
            };
            for (const auto& s : statements) {
                vorka::db::Query query;
                query.setKeepPrepared(true);  // as a report window keeps it
                vorka::reports::estorno::prepareStatement(query, s.kind, s.detail,
                                                          {1, kYear, QString::fromLatin1(s.month)});
                if (options.explain) {
                    vorka::db::Query plan;
                    QStringList sql = vorka::reports::estorno::statementFor(s.kind, s.detail).sql;
                    sql.prepend(QStringLiteral("explain (analyze, buffers, costs off)"));
                    plan.setSql(sql);
                    vorka::reports::estorno::bindParameters(plan, {1, kYear, QString::fromLatin1(s.month)});
                    plan.open();
                    for (; !plan.eof(); plan.next()) std::fprintf(stderr, "%s\n", qPrintable(plan.field(0).asString()));
                }
                const auto [timing, baseline] = bestInTurns(
                    options.runs, [&] { return readAll(query); }, [&] { return readAll(*s.baseline); });
                const std::string name = vorka::reports::estorno::statementFor(s.kind, s.detail).name.toStdString() +
                                         " (MES " + s.month + ")";
                const double ratio = timing.seconds / baseline.seconds;
                std::printf("%-44s %9lld %7lld %8.3f %8.3f %7.2f %5.0fx   %s, %lld rows\n", name.c_str(), scale,
                            timing.rows, timing.seconds, baseline.seconds, ratio, s.target, s.baselineName,
                            baseline.rows);
                if (!(ratio <= s.target)) {
                    char line[200];
                    std::snprintf(line, sizeof line, "MISSED TARGET: %s on %lld items: %.2fx, target %.0fx",
                                  name.c_str(), scale, ratio, s.target);
                    misses.push_back(line);
                }
            }
            std::fflush(stdout);
        }
        database.close();
    } catch (...) {
        if (conn) PQfinish(conn);
        exec(admin, "drop database if exists " + benchDatabase + " with (force)");
        PQfinish(admin);
        throw;
    }
    PQfinish(conn);
    exec(admin, "drop database if exists " + benchDatabase + " with (force)");
    PQfinish(admin);
    if (misses.empty()) {
        std::printf("\nEvery figure is within its target.\n");
        return 0;
    }
    std::printf("\n");
    for (const std::string& miss : misses) std::printf("%s\n", miss.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return run(parse(QCoreApplication::arguments()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "estorno_bench: %s\n", error.what());
        return 1;
    }
}
