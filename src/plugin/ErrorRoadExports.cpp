// The error road seen from a host: an action of the library's that fails, so that a user (or a
// test) sees what the application-wide handler shows.
#include "vorka_estornos.h"

#include "platform/db/Query.h"
#include "platform/ui/Platform.h"
#include "plugin/ExportGuard.h"
#include "plugin/LibraryLifecycle.h"

#include <QString>
#include <QWidget>
#include <stdexcept>

VORKA_EXPORT void vorka_raise_error(const char* message) {
    vorka::plugin::guarded([message] {
        vorka::plugin::dataModule();  // the library loaded and is not released
        const QString text = QString::fromUtf8(message ? message : "");
        QWidget* window = vorka::plugin::ensureOwnerWindow();
        vorka::ui::runGuarded(window, [&] { throw std::runtime_error(text.toStdString()); });
    });
}

VORKA_EXPORT int vorka_raise_accounting(void) {
    bool raised = true;
    vorka::plugin::guarded([&raised] {
        vorka::plugin::dataModule();
        QWidget* window = vorka::plugin::ensureOwnerWindow();
        vorka::ui::runGuarded(window, [&raised] {
            vorka::db::Query query;
            query.addSql(QStringLiteral("select pkg_inconsistencia_contabil.valida_contabilizacao()"));
            query.execSql();
            raised = false;
        });
    });
    return raised ? 1 : 0;
}
