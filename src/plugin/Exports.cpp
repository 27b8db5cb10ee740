// The C boundary of the library. No exception crosses it: a failure is kept for
// vorka_last_error().
#include "vorka_estornos.h"

#include "platform/db/DatabaseError.h"
#include "platform/text/SafeText.h"
#include "plugin/ExportGuard.h"
#include "plugin/LibraryLifecycle.h"
#include "reports/estorno/ReportWindowExport.h"
#include "session/DataModuleLibrary.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QStringList>
#include <exception>

namespace vorka::plugin {

// One message shared by the exports; being static, its bytes outlive the call, so a pointer from
// vorka_last_error() holds until the text next changes.
QByteArray& lastError() {
    static QByteArray message;
    return message;
}

TDataModule_Library& dataModule() {
    // The load error is tested first, so a failed load reports its own cause instead of passing
    // for a released library.
    if (!vorka::plugin::loadError().isEmpty()) throw std::runtime_error(vorka::plugin::loadError().toStdString());
    if (!vorka::DataModule_Library) throw std::runtime_error("A biblioteca já foi liberada (LibExit).");
    return *vorka::DataModule_Library;
}

}  // namespace vorka::plugin

namespace {
// Keeps alive the bytes behind the pointer that vorka_connection_parameters() returns; its next
// call overwrites them.
QByteArray gParametersText;
using vorka::plugin::guarded;
using vorka::plugin::lastError;
}  // namespace

VORKA_EXPORT const char* vorka_version(void) { return VORKA_ESTORNOS_VERSION; }

VORKA_EXPORT void DBSync(void* /*reserved1*/, void* handle, void* /*reserved2*/) {
    guarded([handle] {
        vorka::TDataModule_Library& module = vorka::plugin::dataModule();
        vorka::plugin::ensureOwnerWindow();
        vorka::plugin::installErrorHandler();
        vorka::db::Database& database = module.Database1;
        if (database.handle() == handle) database.deallocatePrepared();
        database.close();
        // The first adoption puts the host's connection in place before the session parameters are
        // read; they are then set between a close and the second adoption of the same handle. If
        // the reading throws, the parameter and language steps below are skipped.
        database.adoptHandle(static_cast<PGconn*>(handle));
        const QStringList parameters = module.LerParametrosSessao();
        database.close();
        database.setParams(parameters);
        database.adoptHandle(static_cast<PGconn*>(handle));
        bool ok = false;
        const int language = database.paramValue(QStringLiteral("LANGUAGE")).toInt(&ok);
        // A missing or non-numeric LANGUAGE falls back to 1: "abc" gives 1, "3" gives 3.
        module.siLangDispatcher_Main.setActiveLanguage(ok ? language : 1);
        vorka::plugin::useLanguage(module.siLangDispatcher_Main.activeLanguage());
    });
}

VORKA_EXPORT void Ex_F_REstornoConsumoProprio(void* /*reserved*/, unsigned char modal) {
    guarded([modal] {
        vorka::plugin::dataModule();  // fails when the library did not load properly or LibExit ran
        vorka::reports::estorno::openReportWindow(modal != 0);
    });
}

VORKA_EXPORT void LibExit(void) {
    guarded([] { vorka::plugin::releaseLibraryObjects(); });
}

// Runs outside guarded(), which would clear the very message asked for. The load error fills in
// when no call has left one.
VORKA_EXPORT const char* vorka_last_error(void) {
    if (lastError().isEmpty() && !vorka::plugin::loadError().isEmpty()) {
        lastError() = vorka::plugin::loadError().toUtf8();
    }
    return lastError().constData();
}

// Gives an empty text without a data module; otherwise each line goes through shownParameterLine()
// before it leaves the library.
VORKA_EXPORT const char* vorka_connection_parameters(void) {
    gParametersText.clear();
    if (!vorka::DataModule_Library) return "";
    QStringList lines;
    for (const QString& line : vorka::DataModule_Library->Database1.params()) lines << vorka::shownParameterLine(line);
    gParametersText = lines.join(u'\n').toUtf8();
    return gParametersText.constData();
}

// Zero is the answer without a data module; the last error is left untouched.
VORKA_EXPORT int vorka_active_language(void) {
    return vorka::DataModule_Library ? vorka::DataModule_Library->siLangDispatcher_Main.activeLanguage() : 0;
}
