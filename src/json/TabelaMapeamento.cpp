#include "json/TabelaMapeamento.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace vorka::json {

void TTabelaMapeamento::adicionar(const QString& chave, std::unique_ptr<TDeDadosParaJSON> mapeamento) {
    FEntradas.push_back({chave, std::move(mapeamento)});
}

const TTabelaMapeamento::Entrada& TTabelaMapeamento::entrada(int i) const {
    if (i < 0 || i >= count()) {
        throw std::out_of_range("Índice de mapeamento fora da lista: " + std::to_string(i) + " (a lista tem " +
                                std::to_string(count()) + " itens).");
    }
    return FEntradas[static_cast<size_t>(i)];
}

const QString& TTabelaMapeamento::chave(int i) const { return entrada(i).chave; }

const TDeDadosParaJSON* TTabelaMapeamento::mapeamento(int i) const { return entrada(i).mapeamento.get(); }

void TTabelaMapeamento::liberarMapeamentos() {
    for (Entrada& item : FEntradas) item.mapeamento.reset();
}

}  // namespace vorka::json
