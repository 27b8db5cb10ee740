#pragma once

#include "json/UDeDadosParaJSON.h"

#include <QString>
#include <memory>
#include <vector>

namespace vorka::json {

// Ordered key -> mapping list. Kept in insertion order, never sorted: keys may be empty or repeat,
// and the position of an entry is what the document builder walks by.
class TTabelaMapeamento {
public:
    void adicionar(const QString& chave, std::unique_ptr<TDeDadosParaJSON> mapeamento);

    int count() const { return static_cast<int>(FEntradas.size()); }
    // Positions from 0; an out-of-range position is an error, not undefined behaviour.
    const QString& chave(int i) const;
    // Null once liberarMapeamentos() ran.
    const TDeDadosParaJSON* mapeamento(int i) const;

    // Frees the mapping of every entry, first to last; the keys stay.
    void liberarMapeamentos();

private:
    struct Entrada {
        QString chave;
        std::unique_ptr<TDeDadosParaJSON> mapeamento;
    };
    const Entrada& entrada(int i) const;

    std::vector<Entrada> FEntradas;
};

}  // namespace vorka::json
