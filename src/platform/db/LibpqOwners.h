#pragma once

// Owners of what libpq allocates, for the layer's own files: each released by libpq's function for
// it on every path, never twice (a PGresult's owner, ResultPtr, is in Query.h).
#include <libpq-fe.h>

#include <memory>

namespace vorka::db {

// Memory libpq hands out to be released with PQfreemem (an error text, an unescaped bytea).
struct LibpqMemoryDeleter {
    void operator()(void* memory) const noexcept { PQfreemem(memory); }
};
template <typename T>
using LibpqMemoryPtr = std::unique_ptr<T, LibpqMemoryDeleter>;

// A request to cancel what runs on a connection.
struct CancelDeleter {
    void operator()(PGcancel* request) const noexcept { PQfreeCancel(request); }
};
using CancelPtr = std::unique_ptr<PGcancel, CancelDeleter>;

}  // namespace vorka::db
