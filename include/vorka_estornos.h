/*
 * Public interface of the VORKA "Relatório de Estornos" plug-in library (libvorka_estornos.so).
 *
 * A host loads the library with dlopen(), writes the connection parameters for the library into
 * the session table vorka.vorka_session on its own connection (rows named "*BDE*<KEY>"), calls
 * DBSync() with that connection's PGconn*, uses the library, calls LibExit() and unloads it.
 * LibExit() is the last call. Every call runs on the host's user-interface thread.
 *
 * Errors: the exports never throw. A call that fails leaves its message (UTF-8, in Portuguese)
 * in vorka_last_error(); a call that succeeds empties it. An error at load (for example an
 * unreadable "traducaodevexpress.ini" beside the host executable, or one that is no regular file
 * or is larger than 1 MB: refused at once, never waited on) is found there right after
 * dlopen(), and every later call fails with it.
 *
 * Each export NAME has a typedef NAME_fn of its signature, for a host that finds it with dlsym():
 *     DBSync_fn db_sync = (DBSync_fn)dlsym(library, "DBSync");
 * A host may also link the library (libvorka_estornos.so.0) and call the exports directly. Only
 * the functions declared here are exported, each at version VORKA_0.1 of the symbol table.
 */
#ifndef VORKA_ESTORNOS_H
#define VORKA_ESTORNOS_H

/* The version of this header, "MAJOR.MINOR". A library of the same major version (the soname's,
 * libvorka_estornos.so.0) keeps every export of an earlier minor version with its signature; a
 * later minor version only adds exports. */
#define VORKA_ESTORNOS_VERSION_MAJOR 0
#define VORKA_ESTORNOS_VERSION_MINOR 1
#define VORKA_ESTORNOS_VERSION "0.1"

#ifdef __cplusplus
extern "C" {
#endif

/* The version of the library loaded, "MAJOR.MINOR" (VORKA_ESTORNOS_VERSION of the header it was
 * built from), so a host can tell it from the header it was compiled with. Also after a failed
 * load and after LibExit(); leaves vorka_last_error() as it was. Valid until the library is
 * unloaded. */
const char* vorka_version(void);
typedef const char* (*vorka_version_fn)(void);

/* Hands the host's open libpq connection (a PGconn*) to the library. The first and third
 * arguments are ignored. The library reads and deletes the host's "*BDE*" rows of
 * vorka.vorka_session on that connection, takes them as its parameter list and its language
 * ("LANGUAGE"), and never closes the connection. May be called again.
 *
 * Call it outside any transaction: the rows are deleted with no commit of the library's own, so a
 * rollback of the host's transaction would bring them back, the password among them. On a
 * connection inside a transaction (PQtransactionStatus() not PQTRANS_IDLE) DBSync reads and
 * deletes nothing and fails with "Os parâmetros da sessão não podem ser lidos dentro de uma
 * transação aberta da conexão recebida: …"; the handle stays adopted.
 *
 * The handle must stay open (no PQfinish) until LibExit() or the next DBSync(): the library keeps
 * the pointer and cannot tell a freed one. A connection that is open but broken (the server ended
 * the session, the network failed) makes the next call fail with a "connection lost" message
 * (VORKA_EXPORT_DATABASE_ERROR for an export); a DBSync() with a sound connection recovers.
 *
 * The library writes and reads texts in the connection's client encoding, which it never
 * changes: UTF8, LATIN1 or WIN1252 (SQL_ASCII: the database's own encoding, UTF-8 for a SQL_ASCII
 * database). A call on a connection in any other client encoding fails with a message naming it
 * (VORKA_EXPORT_FAILED for an export). A text the library would send that the encoding cannot
 * carry fails with a message naming the character (VORKA_EXPORT_FAILED), never altered; a stored
 * text it cannot carry is refused by the server (VORKA_EXPORT_DATABASE_ERROR). */
void DBSync(void* reserved1, void* handle, void* reserved2);
typedef void (*DBSync_fn)(void* reserved1, void* handle, void* reserved2);

/* Opens the "Relatório de Estornos" window; the first argument is ignored. The server's clock and
 * the local one are read on every call. modal != 0: the window opens only when the clocks are
 * within 0.125 day (3 hours) of each other, both ends allowed (otherwise the warning "Data/hora do
 * servidor é muito diferente do computador local." is shown), and the call returns when the
 * window is closed; the window is then destroyed. modal == 0: the window is shown and the call
 * returns at once; the host's event loop drives it; closing it hides it and it lives until the
 * library unloads. Before any DBSync() the window's first query connects on its own with the
 * library's configured parameters and runs the session bootstrap; a bootstrap that fails closes
 * that connection again, and the next query tries the whole of it anew. */
void Ex_F_REstornoConsumoProprio(void* reserved, unsigned char modal);
typedef void (*Ex_F_REstornoConsumoProprio_fn)(void* reserved, unsigned char modal);

/* Releases the library-wide objects before the host unloads the library. */
void LibExit(void);
typedef void (*LibExit_fn)(void);

/* The message of the last failed call, or "" when it succeeded. Valid until the next call. */
const char* vorka_last_error(void);
typedef const char* (*vorka_last_error_fn)(void);

/* Diagnostics for hosts and tests. The current parameter list of the library's connection, one
 * key=value line per parameter ("\n" between lines), with the value of any key that names a
 * password replaced by "****", a password inside any other value (a connection string's
 * "password=" or a URI's "user:password@") replaced by "****" too, and a line break, a control
 * character or a backslash inside a key or a value written as a backslash escape (\n, \r, \t,
 * \\, \u0000), so that each parameter is one line: the configured list before
 * the first DBSync, the host's hand-over after it (one parameter per row, whatever its value
 * holds); "" when the library did not load properly or LibExit ran. */
const char* vorka_connection_parameters(void);
typedef const char* (*vorka_connection_parameters_fn)(void);

/* The active user-interface language: 1 Portuguese, 2 Spanish, 3 English; 0 when the library
 * did not load properly or LibExit ran. */
int vorka_active_language(void);
typedef int (*vorka_active_language_fn)(void);

/* Unattended export of a "Relatório de Estornos": runs the report's statement on the library's
 * connection (handed over by DBSync) and writes the result as CSV rows or as the printed report in
 * PDF, opening no window and no box.
 *
 *   company  company code, a whole number from 1 to 2147483647 (anything else, NaN and infinities
 *            included, fails with VORKA_EXPORT_INVALID_ARGUMENT); the session's user must be allowed
 *            to work with it (vorka.permissao_empresa) and must hold the "print" right on the report
 *            window "F_REstornoConsumoProprio", as in the window;
 *   year     calendar year, 0 to 9999 (one or two digits are completed by the two-digit-year
 *            rule: 24 is 2024);
 *   month    "00" for every month of the year, or "01" to "12";
 *   kind     "own-consumption" ("Estornos Consumo Próprio") or "benefited" ("Estornos de
 *            Créditos Proporcional as Saídas Beneficiadas");
 *   detail   "synthetic" ("Sintético") or "analytic" ("Analítico");
 *   format   "csv": UTF-8, "\n" line ends, a header line with the column names as the statement
 *            returns them, then one line per row in the statement's order; numbers in the
 *            shortest fixed-point text that reads back to the same double, "." as the decimal
 *            point; null as an empty field, empty text as ""; dates as ISO 8601
 *            ("2024-03-31T10:15:00"); fields with a comma, a quote, a line break or a leading or
 *            trailing blank are quoted with quotes doubled. The figures are exactly those the
 *            statement delivers, unrounded where the statement does not round;
 *            "pdf": the report as the window prints it, with the layout of that kind and detail,
 *            whose page header shows what the window would show for these choices (the company as
 *            " 05 - NAME", the year, the month's name or "<Todos>"), the logo of the session's
 *            current company and the database user; an analytic report without rows fails with
 *            VORKA_EXPORT_NO_DATA and the window's information message before any byte is
 *            written;
 *            "xlsx": the report as an .xlsx workbook of one sheet, laid out as the report prints:
 *            the title, company, year and month on top, one row of the printed column headings
 *            (frozen, with an autofilter), then the rows with the month and type groups of the
 *            analytic reports (their headers, footers and outline levels); numbers are numbers
 *            with the printed decimals as their number format, dates are dates, texts are always
 *            text cells; the printed totals are SUBTOTAL formulas whose stored results are the
 *            printed figures; an analytic report without rows fails as in "pdf". A report longer
 *            than a sheet's 1,048,576 rows fails with VORKA_EXPORT_OUTPUT_ERROR;
 *   write    receives the output in order, in pieces; returns 0 when it took the bytes, anything
 *            else to stop the export (which then fails with VORKA_EXPORT_OUTPUT_ERROR);
 *   context  passed to write unchanged.
 *
 * In CSV, a report with no rows (an analytic report of months without documents) gives the header
 * line only. Returns VORKA_EXPORT_OK, or one of the codes below with the message (in Portuguese) in
 * vorka_last_error(). Some bytes may have reached write before a failure. */
typedef int (*vorka_write_fn)(void* context, const char* data, unsigned long length);

enum vorka_export_status {
    VORKA_EXPORT_OK = 0,
    VORKA_EXPORT_INVALID_ARGUMENT = 1, /* unknown format, kind or detail; bad month, year or company */
    VORKA_EXPORT_NOT_PERMITTED = 2,    /* the user may not use the company or the report */
    VORKA_EXPORT_DATABASE_ERROR = 3,   /* the server refused a statement (its message is kept), or the
                                          connection broke */
    VORKA_EXPORT_OUTPUT_ERROR = 4,     /* write refused the output; xlsx: the workbook could not be
                                          written (its temporary file, a sheet's row limit) */
    VORKA_EXPORT_FAILED = 5,           /* the library is not usable (load failed, after LibExit), the
                                          report could not be laid out, a value could not be read as
                                          its type, or the connection's client encoding is not one
                                          the library reads */
    VORKA_EXPORT_NO_DATA = 6           /* pdf, xlsx: the analytic report has no row for these choices */
};

int vorka_export_report(double company, int year, const char* month, const char* kind, const char* detail,
                        const char* format, vorka_write_fn write, void* context);
typedef int (*vorka_export_report_fn)(double company, int year, const char* month, const char* kind,
                                      const char* detail, const char* format, vorka_write_fn write, void* context);

/* The four reports vorka_export_report() prints, one line each ("\n" after every line), four
 * fields separated by a tab: kind, detail, a name for its PDF file (without "-<year>.pdf") and
 * the title printed on its pages (UTF-8). Valid until the library is unloaded. */
const char* vorka_report_list(void);
typedef const char* (*vorka_report_list_fn)(void);

/* Diagnostics for hosts and tests: the bank-slip API field tables, built when the library loads
 * and freed when it unloads (LibExit leaves them). Tables are numbered 1 bank slip, 2 print type,
 * 3 beneficiary, 4 bank account, 5 agreement. The number of entries of a table, or -1 for a
 * number outside 1..5 or a table that does not exist. */
int vorka_mapping_count(int table);
typedef int (*vorka_mapping_count_fn)(int table);

/* Entry `index` (from 0, in insertion order) of a table: its key, dataset column and API field
 * (UTF-8, "" when empty; valid until the next call of this function) and its JSON type (0 text,
 * 1 numeric, 2 integer, 3 boolean, 4 date, 5 date-time, 6 money). Any output pointer may be
 * NULL. Returns 1, or 0 when the table or the entry does not exist (see vorka_last_error()). */
int vorka_mapping_entry(int table, int index, const char** key, const char** dataSetColumn,
                        const char** apiField, int* jsonType);
typedef int (*vorka_mapping_entry_fn)(int table, int index, const char** key, const char** dataSetColumn,
                                      const char** apiField, int* jsonType);

/* Demonstration of the error road: raises an error with this message (UTF-8) inside an action of
 * the library, as a window's failing action would. It reaches the library's application-wide
 * handler: after DBSync the error dialog, which shows the sentence that pkg_erro.mensagem_erro
 * gives for the message (or, for a message holding "CTB_ONLINE", the accounting inconsistencies);
 * before DBSync a plain error box. Returns when the user has closed what was shown. */
void vorka_raise_error(const char* message);
typedef void (*vorka_raise_error_fn)(const char* message);

/* Demonstration of the online accounting's error: inside an action of the library, runs the
 * accounting check of the session's current company (the stand-in's
 * pkg_inconsistencia_contabil.valida_contabilizacao) on the library's connection. When the
 * accounting is inconsistent the check raises its "CTB_ONLINE" error, which after DBSync lists the
 * inconsistencies in their window (shown modally) and empties their table; returns 1 then, and 0
 * when the check found nothing. Returns when the user has closed what was shown. */
int vorka_raise_accounting(void);
typedef int (*vorka_raise_accounting_fn)(void);

/* Receives one key chosen in the search dialog (UTF-8). */
typedef void (*vorka_key_fn)(void* context, const char* key);

/* Opens the library-wide search dialog for report parameters (F_PesquisaGlobal5Report) over a
 * statement of the caller, modally, on the connection handed over by DBSync(). `sql` is a SELECT
 * usable as a sub-query (UTF-8); with `multiple_selection` non-zero its first column is SEL (1 or
 * 0, the row's initial tick) and the user may tick several rows. `result_field` is the 1-based
 * position, among the columns other than SEL and the active flag, of the column whose values are
 * returned. A statement whose columns include ATIVO (1 active, 0 inactive) gets the state filter.
 * Returns 1 when the user accepted, after calling `key` once per returned key in order (possibly
 * never: nothing ticked); 0 when the user cancelled or the statement could not be opened (the
 * database's message shown, as for any other error of the library's windows); -1 when
 * the library is not usable (see vorka_last_error()). */
int vorka_search_report(const char* sql, int result_field, int multiple_selection, vorka_key_fn key,
                        void* context);
typedef int (*vorka_search_report_fn)(const char* sql, int result_field, int multiple_selection, vorka_key_fn key,
                                      void* context);

/* Opens one of the library-wide field search dialogs, modally, with its search line, on the
 * connection handed over by DBSync(): "F_PesquisaGlobal5" or "F_PesquisaGlobal2" wrap `sql` (a
 * SELECT usable as a sub-query; the search line starts on its second column, "Contendo");
 * "F_PesquisaGlobal" runs `sql` as written, which takes the typed text's LIKE pattern as the
 * parameter :WordSearch. Returns 1 when the user accepted a row, after calling `key` with its
 * column `result_field` (1-based; "" for Null); 0 when the user cancelled; -1 when the dialog is
 * unknown or the library is not usable (see vorka_last_error()). */
int vorka_search_field(const char* dialog, const char* sql, int result_field, vorka_key_fn key, void* context);
typedef int (*vorka_search_field_fn)(const char* dialog, const char* sql, int result_field, vorka_key_fn key,
                                     void* context);

/* The web-service contracts the library registers at load, described: one WSDL 1.1 document per
 * registered interface, "<Interface>.wsdl" (UTF-8), written into `directory` (which must exist;
 * files of those names are replaced). Each carries the XML Schema of every type its operations
 * reach and a service address of http://localhost/<Interface>, since the library calls no
 * service itself. Returns the number of documents written (15), or -1 with the message in
 * vorka_last_error(). */
int vorka_write_wsdl(const char* directory);
typedef int (*vorka_write_wsdl_fn)(const char* directory);

/* Opens a report archive (a ".raf" file saved from the preview with "Gravar arquivo de
 * relatório") in the preview, modally: its pages as they were laid out the day it was saved, to
 * page through, search, print or write as PDF. Needs no DBSync(). `path` is UTF-8. Returns 1 when
 * the archive was shown (after the user closed the window); 0 when it was refused, unread or
 * damaged, with the reason in vorka_last_error() (for example "O arquivo de relatório está
 * danificado ou não é um arquivo de relatório: ..."); nothing is shown then. */
int vorka_open_archive(const char* path);
typedef int (*vorka_open_archive_fn)(const char* path);

#ifdef __cplusplus
}
#endif

#endif /* VORKA_ESTORNOS_H */
