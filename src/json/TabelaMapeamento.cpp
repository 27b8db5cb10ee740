/*
 * Stores mappings in insertion order and hands them out through one checked lookup, entrada(),
 * which chave() and mapeamento() both go through.
 */
#include "json/TabelaMapeamento.h"

#include <stdexcept>
#include <utility>

namespace vorka::json {

void TTabelaMapeamento::adicionar(const QString& chave, std::unique_ptr<TDeDadosParaJSON> mapeamento) {
    FEntradas.push_back({chave, std::move(mapeamento)});
}

const TTabelaMapeamento::Entrada& TTabelaMapeamento::entrada(int i) const {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (i < 0 || i >= count()) {
        throw std::out_of_range(QStringLiteral("Índice de mapeamento fora da lista: %1 (a lista tem %2 itens).")
                                    .arg(i)
                                    .arg(count())
                                    .toStdString());
    }
    return FEntradas[static_cast<size_t>(i)];
}

const QString& TTabelaMapeamento::chave(int i) const { return entrada(i).chave; }

// The table keeps ownership; the pointer dangles after liberarMapeamentos().
const TDeDadosParaJSON* TTabelaMapeamento::mapeamento(int i) const { return entrada(i).mapeamento.get(); }

void TTabelaMapeamento::liberarMapeamentos() {
    for (Entrada& item : FEntradas) item.mapeamento.reset();
}

}  // namespace vorka::json
