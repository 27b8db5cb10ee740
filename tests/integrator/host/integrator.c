/* An integrator's host in C, built against the installed library alone (its header, and its CMake
 * package or pkg-config file): connects with libpq (the PG* variables), makes company 1 the
 * session's company, writes the hand-over rows, hands the connection over with DBSync, exports
 * the own-consumption synthetic report of 2024 as a PDF file and checks it, then LibExit.
 *
 *   integrator OUTPUT.pdf              calls the exports directly (linked with the library)
 *   integrator OUTPUT.pdf LIBRARY      loads LIBRARY with dlopen, finds the exports with dlsym
 *                                      (built with -DVORKA_INTEGRATOR_DLOPEN)
 *
 * Prints the library's version and file on standard output; fails with a message otherwise. */
#define _GNU_SOURCE
#include <vorka_estornos.h>

#include <dlfcn.h>
#include <link.h>
#include <libpq-fe.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void fail(const char* what, const char* why) {
    fprintf(stderr, "integrator: %s: %s\n", what, why ? why : "");
    exit(1);
}

struct exports {
    vorka_version_fn version;
    DBSync_fn db_sync;
    LibExit_fn lib_exit;
    vorka_last_error_fn last_error;
    vorka_export_report_fn export_report;
};

#ifdef VORKA_INTEGRATOR_DLOPEN
static void* find(void* library, const char* name) {
    void* address = dlsym(library, name);
    if (!address) fail(name, dlerror());
    return address;
}

static struct exports load(const char* path, const char** file) {
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) fail("dlopen", dlerror());
    struct exports api;
    api.version = (vorka_version_fn)find(library, "vorka_version");
    api.db_sync = (DBSync_fn)find(library, "DBSync");
    api.lib_exit = (LibExit_fn)find(library, "LibExit");
    api.last_error = (vorka_last_error_fn)find(library, "vorka_last_error");
    api.export_report = (vorka_export_report_fn)find(library, "vorka_export_report");
    struct link_map* map = NULL;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0) fail("dlinfo", dlerror());
    *file = map->l_name;
    return api;
}
#else
static struct exports load(const char* path, const char** file) {
    (void)path;
    /* The typedefs are the declarations' types: a mismatch fails to compile (-Werror). */
    struct exports api = {vorka_version, DBSync, LibExit, vorka_last_error, vorka_export_report};
    Dl_info info;
    if (!dladdr((void*)api.version, &info)) fail("dladdr", dlerror());
    *file = info.dli_fname;
    return api;
}
#endif

static void exec(PGconn* conn, const char* sql, int count, const char* const* values) {
    PGresult* result = PQexecParams(conn, sql, count, NULL, values, NULL, NULL, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(sql, PQresultErrorMessage(result));
    PQclear(result);
}

static void hand_over(PGconn* conn, const char* name, const char* value, const char* order) {
    const char* values[] = {name, value, order};
    exec(conn, "insert into vorka.vorka_session (name, c_value, n_value) values ($1, $2, $3::numeric)", 3, values);
}

static int write_file(void* context, const char* data, unsigned long length) {
    return fwrite(data, 1, length, (FILE*)context) == length ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: integrator OUTPUT.pdf [LIBRARY]\n");
        return 2;
    }
#ifdef VORKA_INTEGRATOR_DLOPEN
    if (argc != 3) fail("usage", "this build loads the library with dlopen: name it");
#endif
    const char* file = NULL;
    const struct exports api = load(argc == 3 ? argv[2] : NULL, &file);
    if (strcmp(api.version(), VORKA_ESTORNOS_VERSION) != 0) fail("vorka_version", api.version());
    if (api.last_error()[0]) fail("loading the library", api.last_error());
    printf("library %s %s\n", api.version(), file);

    PGconn* conn = PQconnectdb("");
    if (PQstatus(conn) != CONNECTION_OK) fail("connecting", PQerrorMessage(conn));
    if (PQsetClientEncoding(conn, "UTF8") != 0) fail("client encoding", PQerrorMessage(conn));
    const char* company[] = {"1"};
    exec(conn, "select pkg_vorka.set_empresa($1::numeric)", 1, company);
    hand_over(conn, "*BDE*SERVER NAME", PQdb(conn), "1");
    hand_over(conn, "*BDE*USER NAME", PQuser(conn), "2");
    hand_over(conn, "*BDE*SQLPASSTHRU MODE", "SHARED AUTOCOMMIT", "3");
    hand_over(conn, "*BDE*LANGUAGE", "1", "4");
    hand_over(conn, "*BDE*DEFAULT COMPANY", "1", "5");

    api.db_sync(NULL, conn, NULL);
    if (api.last_error()[0]) fail("DBSync", api.last_error());

    FILE* pdf = fopen(argv[1], "wb");
    if (!pdf) fail(argv[1], "cannot be written");
    const int status = api.export_report(1, 2024, "00", "own-consumption", "synthetic", "pdf", write_file, pdf);
    if (fclose(pdf) != 0) fail(argv[1], "cannot be written");
    if (status != VORKA_EXPORT_OK) fail("vorka_export_report", api.last_error());

    /* A whole PDF file: its header first, its end-of-file marker last. */
    pdf = fopen(argv[1], "rb");
    char head[5] = {0};
    char tail[64] = {0};
    if (!pdf || fread(head, 1, 5, pdf) != 5 || memcmp(head, "%PDF-", 5) != 0) fail(argv[1], "is no PDF file");
    fseek(pdf, -(long)sizeof tail + 1, SEEK_END);
    tail[fread(tail, 1, sizeof tail - 1, pdf)] = 0;
    fclose(pdf);
    if (!strstr(tail, "%%EOF")) fail(argv[1], "has no end-of-file marker");

    api.lib_exit();
    if (api.last_error()[0]) fail("LibExit", api.last_error());
    if (strcmp(api.version(), VORKA_ESTORNOS_VERSION) != 0) fail("vorka_version after LibExit", api.version());
    /* The host's connection is its own again. */
    exec(conn, "select 1", 0, NULL);
    PQfinish(conn);
    printf("report written to %s\n", argv[1]);
    return 0;
}
