#pragma once

#include <vector>

namespace vorka::plugin {

// One module of the library with its own initialisation and finalisation.
struct LibraryModule {
    const char* name;
    void (*initialize)();
    void (*finalize)();
};

// The fixed order in which the modules initialise when the library loads; they finalise in
// reverse order when it unloads.
const std::vector<LibraryModule>& libraryModules();

}  // namespace vorka::plugin
