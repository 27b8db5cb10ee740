// A report archive opened again in the preview.
#include "vorka_estornos.h"

#include "forms/TF_Preview.h"
#include "plugin/ExportGuard.h"
#include "plugin/LibraryLifecycle.h"

#include <QString>
#include <stdexcept>

VORKA_EXPORT int vorka_open_archive(const char* path) {
    bool shown = false;
    vorka::plugin::guarded([path, &shown] {
        vorka::plugin::dataModule();  // the library loaded and is not released
        QWidget* window = vorka::plugin::ensureOwnerWindow();
        vorka::forms::TF_Preview preview(window);
        QString error;
        shown = preview.ExecuteArchive(QString::fromUtf8(path ? path : ""), &error);
        if (!shown) throw std::runtime_error(error.toStdString());
    });
    return shown ? 1 : 0;
}
