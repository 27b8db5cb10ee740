#include "plugin/LibraryModules.h"

namespace vorka::plugin {

const std::vector<LibraryModule>& libraryModules() {
    static const std::vector<LibraryModule> modules = {
        // Modules are added here, in the order in which they must initialise.
    };
    return modules;
}

}  // namespace vorka::plugin
