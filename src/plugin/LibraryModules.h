#pragma once

#include <span>

namespace vorka::plugin {

// One module of the library with its own initialisation and finalisation.
struct LibraryModule {
    const char* name;
    void (*initialize)();
    void (*finalize)();
};

// The fixed order in which the modules initialise when the library loads; they finalise in
// reverse order when it unloads. A constant array: the unload step still walks it after the
// library's own static objects may have been destroyed (a host that exits without dlclose).
std::span<const LibraryModule> libraryModules();

}  // namespace vorka::plugin
