#pragma once

// Checks of the five bank-slip field tables as read back through whichever interface a test uses:
// the rules every entry obeys, and the entries themselves against expected-mappings.tsv.
#include <array>
#include <string>
#include <vector>

namespace vorka::test::mapping {

// JSON types by ordinal.
enum Tipo { S = 0, N = 1, I = 2, B = 3, D = 4, DH = 5, M = 6 };

struct EntradaLida {
    std::string chave;
    std::string colunaDataSet;
    std::string colunaAPI;
    int tipo = -1;
};
using TabelaLida = std::vector<EntradaLida>;
using Tabelas = std::array<TabelaLida, 5>;

// The entries of tests/json/expected-mappings.tsv; throws when the file cannot be read whole.
Tabelas tabelasDoArquivo();

// Every entry of the file at its position, nothing more and nothing less.
void esperarIgualALista(const Tabelas& lidas);

// The facts the document builder relies on, stated without the lists.
void esperarRegrasDasTabelas(const Tabelas& lidas);

}  // namespace vorka::test::mapping
