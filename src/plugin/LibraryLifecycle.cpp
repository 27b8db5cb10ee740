#include "plugin/LibraryLifecycle.h"

#include "platform/values/DateTime.h"
#include "platform/ui/ComponentLayer.h"
#include "plugin/LibraryModules.h"
#include "session/DataModuleLibrary.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <exception>

namespace vorka::plugin {
namespace {

QObject* gApplication = nullptr;
QPointer<QWidget> gOwnerWindow;
QString gLoadError;
size_t gModulesInitialized = 0;

// The library's own QApplication, for a host that has none.
void ensureGuiApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (QCoreApplication::instance()) {
        throw std::runtime_error("O programa hospedeiro criou uma aplicação sem interface gráfica.");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "vorka-estornos";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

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
        gApplication = new QObject;
        gApplication->setObjectName(QStringLiteral("Application"));
        DataModule_Library = new TDataModule_Library(gApplication);
        values::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    } catch (const std::exception& error) {
        gLoadError = QString::fromUtf8(error.what());
    } catch (...) {
        gLoadError = QStringLiteral("Erro desconhecido ao carregar a biblioteca.");
    }
}

__attribute__((destructor)) void libraryUnload() {
    if (gOwnerWindow) {
        // Widgets may only go while the host's application still exists.
        if (QCoreApplication::instance()) delete gOwnerWindow.data();
    }
    delete gApplication;
    gApplication = nullptr;
    DataModule_Library = nullptr;
    runModuleFinalisation();
}

}  // namespace

QObject* application() { return gApplication; }

QWidget* ensureOwnerWindow() {
    if (gOwnerWindow) return gOwnerWindow;
    ensureGuiApplication();
    gOwnerWindow = new QWidget;
    gOwnerWindow->setObjectName(QStringLiteral("ApplicationWindow"));
    gOwnerWindow->setAttribute(Qt::WA_DontShowOnScreen);
    return gOwnerWindow;
}

const QString& loadError() { return gLoadError; }

void releaseLibraryObjects() {
    if (TDataModule_Library* module = DataModule_Library) {
        DataModule_Library = nullptr;
        delete module;
    }
    ui::ComponentLayer::instance().finalize();
}

}  // namespace vorka::plugin
