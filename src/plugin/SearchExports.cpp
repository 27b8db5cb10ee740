// The library-wide search dialog for report parameters, opened by a host.
#include "vorka_estornos.h"

#include "plugin/ExportGuard.h"
#include "plugin/LibraryLifecycle.h"
#include "search/SearchInstances.h"
#include "search/TF_PesquisaGlobal5Report.h"

#include <stdexcept>

// Returns 1 when the dialog gave a result, 0 when it closed without one and -1 on failure, with
// the reason in vorka_last_error(). With a result, the callback runs once per key, in the dialog's
// order, before this function returns.
VORKA_EXPORT int vorka_search_report(const char* sql, int result_field, int multiple_selection, vorka_key_fn key,
                                     void* context) {
    int outcome = -1;
    vorka::plugin::guarded([&] {
        if (!vorka::plugin::loadError().isEmpty()) throw std::runtime_error(vorka::plugin::loadError().toStdString());
        vorka::search::TF_PesquisaGlobal5Report* dialog = vorka::search::F_PesquisaGlobal5Report;
        if (!dialog) throw std::runtime_error("O diálogo de pesquisa não existe mais.");
        if (!sql || !key) throw std::invalid_argument("vorka_search_report: sql e key são obrigatórios.");
        vorka::search::TParametrosPesquisa& parameters = dialog->parametrosPesquisa;
        parameters.Sql = QString::fromUtf8(sql);
        parameters.ResultField = result_field;
        parameters.utilizaMultiplasSelecao = multiple_selection != 0;
        const std::optional<QStringList> keys = dialog->Open();
        outcome = keys ? 1 : 0;
        if (keys) {
            // The UTF-8 text is a temporary that ends with this statement, so the callback must
            // copy a key that it wants to keep.
            for (const QString& value : *keys) key(context, value.toUtf8().constData());
        }
    });
    return outcome;
}
