// The library-wide search dialogs, opened by a host.
#include "vorka_estornos.h"

#include "plugin/ExportGuard.h"
#include "plugin/LibraryLifecycle.h"
#include "search/SearchInstances.h"
#include "search/SearchQuery.h"
#include "search/TF_PesquisaGlobal.h"
#include "search/TF_PesquisaGlobal5.h"
#include "search/TF_PesquisaGlobal5Report.h"

#include <stdexcept>

VORKA_EXPORT int vorka_search_report(const char* sql, int result_field, int multiple_selection, vorka_key_fn key,
                                     void* context) {
    // Stays -1 when something throws before the dialog has answered. Afterwards it is 0 if Open()
    // gave no list and 1 if it gave one, so an empty list still returns 1, without a call of key.
    int outcome = -1;
    vorka::plugin::guarded([&] {
        if (!vorka::plugin::loadError().isEmpty()) throw std::runtime_error(vorka::plugin::loadError().toStdString());
        vorka::search::TF_PesquisaGlobal5Report* dialog = vorka::search::F_PesquisaGlobal5Report;
        if (!dialog) throw std::runtime_error("O diálogo de pesquisa não existe mais.");
        if (!sql || !key) throw std::invalid_argument("vorka_search_report: sql e key são obrigatórios.");
        vorka::search::TParametrosPesquisa& parameters = dialog->parametrosPesquisa;
        // parameters refers to the shared dialog's own settings, which outlive this call; all
        // three are set afresh so that none is left over from an earlier search.
        parameters.Sql = QString::fromUtf8(sql);
        parameters.ResultField = result_field;
        parameters.utilizaMultiplasSelecao = multiple_selection != 0;
        const std::optional<QStringList> keys = dialog->Open();
        outcome = keys ? 1 : 0;
        if (keys) {
            // The UTF-8 bytes are a temporary that ends with this statement, so the host must copy
            // the text inside its callback.
            for (const QString& value : *keys) key(context, value.toUtf8().constData());
        }
    });
    return outcome;
}

VORKA_EXPORT int vorka_search_field(const char* dialog, const char* sql, int result_field, vorka_key_fn key,
                                    void* context) {
    int outcome = -1;
    vorka::plugin::guarded([&] {
        using namespace vorka::search;
        if (!vorka::plugin::loadError().isEmpty()) throw std::runtime_error(vorka::plugin::loadError().toStdString());
        if (!dialog || !sql || !key)
            throw std::invalid_argument("vorka_search_field: dialog, sql e key são obrigatórios.");
        const QString name = QString::fromUtf8(dialog);
        const QString statement = QString::fromUtf8(sql);
        QVariant chosen;
        // Name and pointer are tested together: a known dialog that no longer exists ends in the
        // same exception as an unknown name.
        if (name == QStringLiteral("F_PesquisaGlobal5") && F_PesquisaGlobal5) {
            chosen = F_PesquisaGlobal5->Open(statement, result_field, 2, 3, pgWordSearch, {});
        } else if (name == QStringLiteral("F_PesquisaGlobal2") && F_PesquisaGlobal2) {
            chosen = F_PesquisaGlobal2->Open(statement, result_field, 2, 1, pgWordSearch);
        } else if (name == QStringLiteral("F_PesquisaGlobal") && F_PesquisaGlobal) {
            // This dialog takes its statement and settings through members, not as arguments of
            // Open(), so they must be set before it is opened.
            F_PesquisaGlobal->Query->setSql({statement});
            F_PesquisaGlobal->ResultField = result_field;
            F_PesquisaGlobal->WordSearch = true;
            chosen = F_PesquisaGlobal->Open();
        } else {
            throw std::invalid_argument("vorka_search_field: não há o diálogo " + name.toStdString() + ".");
        }
        // A null QVariant means nothing was chosen: the result is 0 and key is not called.
        outcome = chosen.isNull() ? 0 : 1;
        if (outcome == 1) key(context, chosen.toString().toUtf8().constData());
    });
    return outcome;
}
