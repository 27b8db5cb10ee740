#include "plugin/LibraryModules.h"

#include "json/U_MapeamentoDadosPlugBoleto.h"

namespace vorka::plugin {

namespace {

constexpr LibraryModule kModules[] = {
    // Modules are added here, in the order in which they must initialise. The web-service
    // declaring modules come first, in their registration order; the bank-slip field tables
    // are built after them, and all of this before the library-wide objects exist.
    {"U_MapeamentoDadosPlugBoleto", json::U_MapeamentoDadosPlugBoleto::initialization,
     json::U_MapeamentoDadosPlugBoleto::finalization},
};

}  // namespace

std::span<const LibraryModule> libraryModules() { return kModules; }

}  // namespace vorka::plugin
