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
 * unreadable "traducaodevexpress.ini" beside the host executable) is found there right after
 * dlopen(), and every later call fails with it.
 */
#ifndef VORKA_ESTORNOS_H
#define VORKA_ESTORNOS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Hands the host's open libpq connection (a PGconn*) to the library. The first and third
 * arguments are ignored. The library reads and deletes the host's "*BDE*" rows of
 * vorka.vorka_session on that connection, takes them as its parameter list and its language
 * ("LANGUAGE"), and never closes the connection. May be called again. */
void DBSync(void* reserved1, void* handle, void* reserved2);

/* Releases the library-wide objects before the host unloads the library. */
void LibExit(void);

/* The message of the last failed call, or "" when it succeeded. Valid until the next call. */
const char* vorka_last_error(void);

/* Diagnostics for hosts and tests. The current parameter list of the library's connection, one
 * key=value line per parameter ("\n" between lines), with the value of any key that names a
 * password replaced by "****": the configured list before the first DBSync, the host's hand-over
 * after it; "" when the library did not load properly or LibExit ran. */
const char* vorka_connection_parameters(void);

/* The active user-interface language: 1 Portuguese, 2 Spanish, 3 English; 0 when the library
 * did not load properly or LibExit ran. */
int vorka_active_language(void);

/* Diagnostics for hosts and tests: the bank-slip API field tables, built when the library loads
 * and freed when it unloads (LibExit leaves them). Tables are numbered 1 bank slip, 2 print type,
 * 3 beneficiary, 4 bank account, 5 agreement. The number of entries of a table, or -1 for a
 * number outside 1..5 or a table that does not exist. */
int vorka_mapping_count(int table);

/* Entry `index` (from 0, in insertion order) of a table: its key, dataset column and API field
 * (UTF-8, "" when empty; valid until the next call of this function) and its JSON type (0 text,
 * 1 numeric, 2 integer, 3 boolean, 4 date, 5 date-time, 6 money). Any output pointer may be
 * NULL. Returns 1, or 0 when the table or the entry does not exist (see vorka_last_error()). */
int vorka_mapping_entry(int table, int index, const char** key, const char** dataSetColumn,
                        const char** apiField, int* jsonType);

#ifdef __cplusplus
}
#endif

#endif /* VORKA_ESTORNOS_H */
