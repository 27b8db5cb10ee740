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

#ifdef __cplusplus
}
#endif

#endif /* VORKA_ESTORNOS_H */
