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
// Beside each ratio: the parallel workers the server launched for the statement and for its
// baseline, with the server's own parallel settings.
// The history case (--years 1,10): the same report year after one and after ten years of documents,
// as a bulk load leaves them (no vacuum yet) and vacuumed; each ratio against its own year's
// baseline, then the ratio of ten years to one ("time" is the statement's own time).
// Usage (inside tools/with-database):
//   estorno_bench [--scales 100000,1000000] [--runs 20] [--years 1,10 [--history-items 100000]]
//                 [--explain] [--jit] [--analyze-all]
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/estorno/EstornoStatements.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QRegularExpression>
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
    return QString::fromStdString("select sum(n) as n, sum(valor) as valor, sum(icms) as icms from (\n"
                                  "  select count(*) as n, sum(valor_contabil) as valor, sum(valor_icms) as icms\n"
                                  "  from vorka_fis.v_nota_saida_icms where codigo_empresa in " +
                                  std::string(kGroup) +
                                  "\n"
                                  "   and data_emissao >= '" +
                                  year + "-01-01' and data_emissao < '" + next +
                                  "-01-01'\n"
                                  "  union all\n"
                                  "  select count(*), sum(valor_contabil), sum(valor_icms)\n"
                                  "  from vorka_fis.v_nota_entrada_icms where codigo_empresa in " +
                                  std::string(kGroup) +
                                  "\n"
                                  "   and data_saida_entrada >= '" +
                                  year + "-01-01' and data_saida_entrada < '" + next +
                                  "-01-01'\n"
                                  ") t")
        .split(u'\n');
}

QStringList monthFetch() {
    const std::string year = std::to_string(kYear);
    const char* columns =
        "documento, especie, serie, data_emissao, categoria, codigo_material, codigo_produto, descricao,\n"
        "         valor_contabil, cst_icms, cfop, base_calculo_icms, aliquota_icms, aliquota_reducao_icms,\n"
        "         valor_icms, codigo_empresa, id_nota_fiscal";
    return QString::fromStdString("select " + std::string(columns) +
                                  ", sequencial_categoria_pedido, descricao_categoria_pedido\n"
                                  "  from vorka_fis.v_nota_saida_icms where codigo_empresa in " +
                                  std::string(kGroup) +
                                  "\n"
                                  "   and situacao_nfe not in ('C', 'G')\n"
                                  "   and data_emissao >= '" +
                                  year + "-03-01' and data_emissao <= '" + year +
                                  "-03-31'\n"
                                  "union all\n"
                                  "select " +
                                  std::string(columns) +
                                  ", sequencial_categoria_entrada, descricao_categoria_entrada\n"
                                  "  from vorka_fis.v_nota_entrada_icms where codigo_empresa in " +
                                  std::string(kGroup) +
                                  "\n"
                                  "   and situacao_nfe not in ('C', 'G')\n"
                                  "   and data_saida_entrada >= '" +
                                  year + "-03-01' and data_saida_entrada <= '" + year + "-03-31'")
        .split(u'\n');
}

// How many parallel workers the server launched for a statement, summed over its plan's gathers:
// one run under EXPLAIN ANALYZE with the same parameters.
int workersLaunched(const QStringList& sql, const vorka::reports::estorno::Parameters* parameters) {
    vorka::db::Query plan;
    QStringList text = sql;
    text.prepend(QStringLiteral("explain (analyze, format json)"));
    plan.setSql(text);
    if (parameters) vorka::reports::estorno::bindParameters(plan, *parameters);
    plan.open();
    QString json;
    for (; !plan.eof(); plan.next()) json += plan.field(0).asString();
    plan.close();
    int workers = 0;
    static const QRegularExpression launched(QStringLiteral("\"Workers Launched\":\\s*(\\d+)"));
    for (auto match = launched.globalMatch(json); match.hasNext();) workers += match.next().captured(1).toInt();
    return workers;
}

struct Options {
    std::vector<long long> scales = {100000, 1000000};
    int runs = 20;
    bool explain = false;  // print each statement's plan with its actual times
    bool jit = false;      // keep the server's JIT setting
    // Gather statistics of every table, the small configuration lists included, as a routine
    // ANALYZE leaves a database; by default only the item tables have them, as after a bulk load.
    bool analyzeAll = false;
    // The history case: the same report year after this many years of documents (oldest first),
    // each year of historyItems output items; compared with the first count given.
    std::vector<int> years;
    long long historyItems = 100000;
};

Options parse(const QStringList& arguments) {
    Options options;
    const auto numbers = [](const QString& text) {
        std::vector<long long> values;
        for (const QString& part : text.split(u',')) {
            if (part.toLongLong() > 0) values.push_back(part.toLongLong());  // 0: none
        }
        return values;
    };
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--scales") && i + 1 < arguments.size()) {
            options.scales = numbers(arguments[++i]);
        } else if (arguments[i] == QLatin1String("--runs") && i + 1 < arguments.size()) {
            options.runs = std::max(1, arguments[++i].toInt());
        } else if (arguments[i] == QLatin1String("--years") && i + 1 < arguments.size()) {
            for (const long long years : numbers(arguments[++i])) options.years.push_back(static_cast<int>(years));
        } else if (arguments[i] == QLatin1String("--history-items") && i + 1 < arguments.size()) {
            options.historyItems = std::max(1000LL, arguments[++i].toLongLong());
        } else if (arguments[i] == QLatin1String("--jit")) {
            options.jit = true;
        } else if (arguments[i] == QLatin1String("--explain")) {
            options.explain = true;
        } else if (arguments[i] == QLatin1String("--analyze-all")) {
            options.analyzeAll = true;
        } else {
            throw std::runtime_error(
                "usage: estorno_bench [--scales 100000,1000000] [--runs 20] [--years 1,10 [--history-items 100000]]\n"
                "                     [--explain] [--jit] [--analyze-all]");
        }
    }
    return options;
}

// A database of its own, copied from the template, dropped on every path.
class BenchDatabase {
public:
    BenchDatabase(PGconn* admin, const std::string& name, const Options& options) : admin_(admin), name_(name) {
        const char* templateName = std::getenv("VORKA_TEMPLATE_DB");
        if (!templateName || !*templateName) throw std::runtime_error("run inside tools/with-database");
        exec(admin_, "drop database if exists " + name_ + " with (force)");
        exec(admin_, "create database " + name_ + " template " + templateName);
        conn_ = connectTo(name_);
        database_.adoptHandle(conn_);
        // PostgreSQL's JIT compiles these statements' expressions for seconds on a busy machine, far
        // longer than it saves; an ERP database serving reports runs with it off (see --jit).
        if (!options.jit) exec(conn_, "set jit = off");
    }
    ~BenchDatabase() {
        database_.close();
        PQfinish(conn_);
        try {
            exec(admin_, "drop database if exists " + name_ + " with (force)");
        } catch (const std::exception& error) {
            std::fprintf(stderr, "estorno_bench: %s\n", error.what());
        }
    }
    PGconn* conn() const { return conn_; }

private:
    PGconn* admin_;
    std::string name_;
    PGconn* conn_ = nullptr;
    vorka::db::Database database_{QStringLiteral("Data_Base")};
};

// One year of generated documents; year k of a history gets notes of its own.
void generateYear(PGconn* conn, int year, long long outputs, int index) {
    exec(conn, "select vorka_gerador.gerar_documentos(" + std::to_string(year) + ", " + std::to_string(outputs) + ", " +
                   std::to_string(outputs / 5) + ", " + std::to_string(kFirstNote + 10000000LL * index) + ")");
}

// The figures above their targets, said again at the end.
std::vector<std::string>& misses() {
    static std::vector<std::string> missed;
    return missed;
}

void checkTarget(const std::string& what, double ratio, double target) {
    if (ratio <= target) return;
    char line[300];
    std::snprintf(line, sizeof line, "MISSED TARGET: %s: %.2fx, target %.3gx", what.c_str(), ratio, target);
    misses().push_back(line);
}

struct Figure {
    std::string name;
    Timing statement, baseline;
    int statementWorkers, baselineWorkers;
    double ratio() const { return statement.seconds / baseline.seconds; }
};

// The four statements against their baselines, each printed on its line with the given label.
std::vector<Figure> measure(const Options& options, const std::string& label) {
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
        {Kind::OwnConsumption, Detail::Synthetic, "00", &yearBaseline, "year aggregate scan", 1.25},
        {Kind::BenefitedOutputs, Detail::Synthetic, "00", &yearBaseline, "year aggregate scan", 1.25},
        {Kind::OwnConsumption, Detail::Analytic, "03", &monthBaseline, "March rows fetch", 2},
        {Kind::BenefitedOutputs, Detail::Analytic, "03", &monthBaseline, "March rows fetch", 2},
    };
    std::vector<Figure> figures;
    for (const auto& s : statements) {
        const vorka::reports::estorno::Parameters parameters{1, kYear, QString::fromLatin1(s.month)};
        vorka::db::Query query;
        query.setKeepPrepared(true);  // as a report window keeps it
        vorka::reports::estorno::prepareStatement(query, s.kind, s.detail, parameters);
        const QStringList& sql = vorka::reports::estorno::statementFor(s.kind, s.detail).sql;
        if (options.explain) {
            vorka::db::Query plan;
            QStringList text = sql;
            text.prepend(QStringLiteral("explain (analyze, buffers, costs off)"));
            plan.setSql(text);
            vorka::reports::estorno::bindParameters(plan, parameters);
            plan.open();
            for (; !plan.eof(); plan.next()) std::fprintf(stderr, "%s\n", qPrintable(plan.field(0).asString()));
        }
        const auto [timing, baseline] = bestInTurns(
            options.runs, [&] { return readAll(query); }, [&] { return readAll(*s.baseline); });
        Figure figure{vorka::reports::estorno::statementFor(s.kind, s.detail).name.toStdString() + " (MES " + s.month +
                          ")",
                      timing, baseline, workersLaunched(sql, &parameters), workersLaunched(s.baseline->sql(), nullptr)};
        std::printf("%-44s %11s %7lld %8.3f %8.3f %7.2f %5.3gx %4d/%-4d %s, %lld rows\n", figure.name.c_str(),
                    label.c_str(), timing.rows, timing.seconds, baseline.seconds, figure.ratio(), s.target,
                    figure.statementWorkers, figure.baselineWorkers, s.baselineName, baseline.rows);
        std::fflush(stdout);
        const bool items = !label.empty() && label.find_first_not_of("0123456789") == std::string::npos;
        checkTarget(figure.name + " on " + label + (items ? " items" : ""), figure.ratio(), s.target);
        figures.push_back(figure);
    }
    return figures;
}

void printHeading(const char* size) {
    std::printf("%-44s %11s %7s %8s %8s %7s %6s %9s %s\n", "statement", size, "rows", "seconds", "baseline", "ratio",
                "target", "workers", "baseline (workers: statement/baseline)");
}

int run(const Options& options) {
    const std::string benchDatabase = "vorka_bench_" + std::to_string(QCoreApplication::applicationPid());
    PGconn* admin = connectTo("postgres");
    try {
        exec(admin, "set client_min_messages = warning");
        if (!options.scales.empty()) {
            BenchDatabase database(admin, benchDatabase, options);
            PGconn* conn = database.conn();
            printHeading("items");
            for (const long long scale : options.scales) {
                const auto start = Clock::now();
                generateYear(conn, kYear, scale, 0);
                exec(conn, "vacuum analyze vorka_fis.item_nota_saida_icms");
                exec(conn, "vacuum analyze vorka_fis.item_nota_entrada_icms");
                if (options.analyzeAll) exec(conn, "analyze");
                std::fprintf(stderr, "generated %lld output and %lld input items in %.1f s\n", scale, scale / 5,
                             std::chrono::duration<double>(Clock::now() - start).count());
                measure(options, std::to_string(scale));
            }
        }
        // The report year kYear after n years of documents: first as a bulk load leaves them
        // (statistics, no vacuum: index-only scans visit the heap), then vacuumed.
        std::vector<std::pair<std::string, std::vector<Figure>>> history;
        if (!options.years.empty()) printHeading("years");
        for (const int years : options.years) {
            BenchDatabase database(admin, benchDatabase, options);
            PGconn* conn = database.conn();
            const auto start = Clock::now();
            // No vacuum before the stale figures are taken: every partition's autovacuum off first.
            for (int k = 0; k < years; ++k) {
                exec(conn, "select vorka_fis.cria_particoes_ano(" + std::to_string(kYear - years + 1 + k) + ")");
            }
            exec(conn, "do $$ declare p regclass; begin for p in select inhrelid::regclass from pg_inherits "
                       "where inhparent in ('vorka_fis.item_nota_saida_icms'::regclass, "
                       "'vorka_fis.item_nota_entrada_icms'::regclass) loop "
                       "execute format('alter table %s set (autovacuum_enabled = off)', p); end loop; end $$");
            for (int k = 0; k < years; ++k) generateYear(conn, kYear - years + 1 + k, options.historyItems, k);
            exec(conn, "analyze vorka_fis.item_nota_saida_icms");
            exec(conn, "analyze vorka_fis.item_nota_entrada_icms");
            if (options.analyzeAll) exec(conn, "analyze");
            std::fprintf(stderr, "generated %d years of %lld output items in %.1f s\n", years, options.historyItems,
                         std::chrono::duration<double>(Clock::now() - start).count());
            const std::string label = std::to_string(years) + "y";
            history.emplace_back(label + " stale", measure(options, label + " stale"));
            exec(conn, "vacuum analyze vorka_fis.item_nota_saida_icms");
            exec(conn, "vacuum analyze vorka_fis.item_nota_entrada_icms");
            history.emplace_back(label, measure(options, label));
        }
        // Each history against the first count of years in the same state, per year's yardstick.
        if (history.size() > 2) {
            std::printf("\n%-44s %-20s %8s %8s %6s\n", "history", "years", "time", "ratio", "target");
            for (std::size_t i = 2; i < history.size(); ++i) {
                const auto& [label, figures] = history[i];
                const auto& [firstLabel, first] = history[i % 2];
                for (std::size_t j = 0; j < figures.size(); ++j) {
                    const double ratio = figures[j].ratio() / first[j].ratio();
                    std::printf("%-44s %-20s %7.2fx %7.2fx %5.3gx\n", figures[j].name.c_str(),
                                (label + " / " + firstLabel).c_str(),
                                figures[j].statement.seconds / first[j].statement.seconds, ratio, 1.1);
                    checkTarget(figures[j].name + ", " + label + " / " + firstLabel, ratio, 1.1);
                }
            }
        }
    } catch (...) {
        PQfinish(admin);
        throw;
    }
    PQfinish(admin);
    if (misses().empty()) {
        std::printf("\nEvery figure is within its target.\n");
        return 0;
    }
    std::printf("\n");
    for (const std::string& miss : misses()) std::printf("%s\n", miss.c_str());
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
