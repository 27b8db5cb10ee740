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
// reverse order when it unloads. It is the whole of the modules' set-up: the user-interface
// components are Qt's, which need no deferred per-module set-up of their own. A constant array: the unload step still walks it after the
// library's own static objects may have been destroyed (a host that exits without dlclose).
std::span<const LibraryModule> libraryModules();

}  // namespace vorka::plugin
