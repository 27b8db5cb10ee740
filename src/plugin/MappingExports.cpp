// Read-only view of the bank-slip field tables across the C boundary, for hosts and tests.
#include "vorka_estornos.h"

#include "json/U_MapeamentoDadosPlugBoleto.h"
#include "plugin/ExportGuard.h"

#include <QByteArray>
#include <stdexcept>

namespace {

// These hold the UTF-8 bytes that vorka_mapping_entry hands out as plain pointers. The next lookup
// that finds an entry replaces them, whatever its table, so a caller must copy the texts before
// asking again.
QByteArray gChave;
QByteArray gColunaDataSet;
QByteArray gColunaAPI;

const vorka::json::TTabelaMapeamento* tabela(int numero) {
    // Callers count tables from 1, the array from 0: table 1 is element 0. Table 0 gives null,
    // which becomes -1 in vorka_mapping_count and an exception in vorka_mapping_entry.
    if (numero < 1 || numero > vorka::json::kQuantidadeTabelasMapeamento) return nullptr;
    return vorka::json::tabelasMapeamento()[static_cast<size_t>(numero - 1)];
}

}  // namespace

VORKA_EXPORT int vorka_mapping_count(int table) {
    const vorka::json::TTabelaMapeamento* lista = tabela(table);
    return lista ? lista->count() : -1;
}

VORKA_EXPORT int vorka_mapping_entry(int table, int index, const char** key, const char** dataSetColumn,
                                     const char** apiField, int* jsonType) {
    return vorka::plugin::guarded([&] {
        const vorka::json::TTabelaMapeamento* lista = tabela(table);
        if (!lista)
            throw std::invalid_argument(
                QStringLiteral("Tabela de mapeamento inexistente: %1.").arg(table).toStdString());
        const vorka::json::TDeDadosParaJSON* mapeamento = lista->mapeamento(index);
        if (!mapeamento) throw std::logic_error("O mapeamento já foi liberado.");
        gChave = lista->chave(index).toUtf8();
        gColunaDataSet = mapeamento->NomeColunaDataSet().toUtf8();
        gColunaAPI = mapeamento->NomeColunaAPI().toUtf8();
        // An output passed as null is skipped. The texts are converted before the first pointer is
        // stored, so an unknown table leaves the caller's variables untouched.
        if (key) *key = gChave.constData();
        if (dataSetColumn) *dataSetColumn = gColunaDataSet.constData();
        if (apiField) *apiField = gColunaAPI.constData();
        if (jsonType) *jsonType = static_cast<int>(mapeamento->TipoDoCampoJSON());
    })
               ? 1
               : 0;
}
