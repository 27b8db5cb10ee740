/*
 * Builds the library's process-wide objects when the shared library is loaded and takes them down
 * when it is unloaded. The load function initialises the modules in table order, then creates the
 * search dialogs, the error dialog and the data module; an exception ends this early and leaves
 * its text for loadError(). The unload function drops those objects and finalises the modules in
 * reverse. releaseLibraryObjects() frees the dialogs and the data module sooner, and sets F_Erro
 * and DataModule_Library to null so that later code can test them.
 */
#include "plugin/LibraryLifecycle.h"

#include "forms/TF_Erro.h"
#include "platform/ui/Platform.h"
#include "platform/ui/QtTranslations.h"
#include "platform/values/DateTime.h"
#include "plugin/LibraryModules.h"
#include "reports/accounting/TF_ProcessarContabilizacaoInconsistencia.h"
#include "search/SearchInstances.h"
#include "session/DataModuleLibrary.h"

#include <exception>
#include <stdexcept>

namespace vorka::plugin {
namespace {

QString gLoadError;
size_t gModulesInitialized = 0;

void runModuleInitialisation() {
    for (const LibraryModule& module : libraryModules()) {
        if (module.initialize) module.initialize();
        // Counted once initialize has returned, so a module that throws is not finalised: if the
        // third one throws, the count is 2 and unloading finalises entries 1 and 0.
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
    // No exception may escape into the dynamic loader, so a failure is kept as text.
    try {
        runModuleInitialisation();
        search::createSearchDialogs();
        F_Erro = new forms::TF_Erro(ui::ownerWindow());
        F_Erro->MostraInconsistencias = reports::accounting::MostraInconsistencias;
        DataModule_Library = new TDataModule_Library(ui::application());
        values::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        useLanguage(DataModule_Library->siLangDispatcher_Main.activeLanguage());
    } catch (const std::exception& error) {
        gLoadError = QString::fromUtf8(error.what());
    } catch (...) {
        gLoadError = QStringLiteral("Erro desconhecido ao carregar a biblioteca.");
    }
}

__attribute__((destructor)) void libraryUnload() {
    ui::setErrorHandler({});
    ui::releaseQtTranslations();
    F_Erro = nullptr;  // goes with the owner window
    ui::releaseApplication();
    DataModule_Library = nullptr;
    runModuleFinalisation();
}

}  // namespace

QObject* application() { return ui::application(); }

QWidget* ensureOwnerWindow() { return ui::ownerWindow(); }

const QString& loadError() { return gLoadError; }

void installErrorHandler() {
    ui::setErrorHandler([](QObject* sender, const std::exception& error) {
        // After LibExit there is no dialog: the platform's own box shows the error.
        if (!F_Erro) throw std::logic_error("A janela de erro já foi liberada (LibExit).");
        F_Erro->Translate(sender, error);
    });
}

void useLanguage(int language) {
    // The dispatcher's languages: 1 Portuguese, 2 Spanish, 3 English (Qt's texts as written).
    const char* const locales[] = {"pt_BR", "es", ""};
    // Language 2 reads index 1, "es"; a number outside 1 to 3 gives a null QString instead of
    // reading outside the array.
    ui::useQtTranslations(language >= 1 && language <= 3 ? QString::fromLatin1(locales[language - 1]) : QString());
}

void releaseLibraryObjects() {
    ui::releaseQtTranslations();
    search::releaseSearchDialogs();
    if (forms::TF_Erro* dialog = F_Erro) {
        ui::setErrorHandler({});
        // Cleared before the delete, so that code running during destruction finds no
        // half-destroyed dialog.
        F_Erro = nullptr;
        delete dialog;
    }
    if (TDataModule_Library* module = DataModule_Library) {
        // The host's connection is still open until LibExit returns.
        module->Database1.deallocatePrepared();
        DataModule_Library = nullptr;
        delete module;
    }
}

}  // namespace vorka::plugin
