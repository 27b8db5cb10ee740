#include "plugin/LibraryLifecycle.h"

#include "platform/values/DateTime.h"
#include "platform/ui/ComponentLayer.h"
#include "platform/ui/Platform.h"
#include "plugin/LibraryModules.h"
#include "search/SearchInstances.h"
#include "session/DataModuleLibrary.h"

#include <exception>

namespace vorka::plugin {
namespace {

QString gLoadError;
size_t gModulesInitialized = 0;

void runModuleInitialisation() {
    for (const LibraryModule& module : libraryModules()) {
        if (module.initialize) module.initialize();
        ++gModulesInitialized;
    }
}

void runModuleFinalisation() {
    const auto& modules = libraryModules();
    while (gModulesInitialized > 0) {
        const LibraryModule& module = modules[--gModulesInitialized];
        try {
            if (module.finalize) module.finalize();
        } catch (...) {
            // Unloading goes on: the host cannot be told any more.
        }
    }
}

__attribute__((constructor)) void libraryLoad() {
    try {
        runModuleInitialisation();
        ui::ComponentLayer::instance().initialize();
        search::createSearchDialogs();
        DataModule_Library = new TDataModule_Library(ui::application());
        values::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    } catch (const std::exception& error) {
        gLoadError = QString::fromUtf8(error.what());
    } catch (...) {
        gLoadError = QStringLiteral("Erro desconhecido ao carregar a biblioteca.");
    }
}

__attribute__((destructor)) void libraryUnload() {
    ui::releaseApplication();
    DataModule_Library = nullptr;
    runModuleFinalisation();
}

}  // namespace

QObject* application() { return ui::application(); }

QWidget* ensureOwnerWindow() { return ui::ownerWindow(); }

const QString& loadError() { return gLoadError; }

void releaseLibraryObjects() {
    search::releaseSearchDialogs();
    if (TDataModule_Library* module = DataModule_Library) {
        DataModule_Library = nullptr;
        delete module;
    }
    ui::ComponentLayer::instance().finalize();
}

}  // namespace vorka::plugin
