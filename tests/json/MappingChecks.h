#pragma once

// Checks of the five tables as read back through whichever interface a test uses.
#include "json/ExpectedMappings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vorka::test::mapping {

struct EntradaLida {
    std::string chave;
    std::string colunaDataSet;
    std::string colunaAPI;
    int tipo = -1;
};
using TabelaLida = std::vector<EntradaLida>;

// Every entry at its position, nothing more and nothing less.
inline void esperarIgualALista(const std::array<TabelaLida, 5>& lidas) {
    const auto esperadas = tabelasEsperadas();
    for (size_t t = 0; t < esperadas.size(); ++t) {
        SCOPED_TRACE("tabela " + std::to_string(t + 1));
        ASSERT_EQ(lidas[t].size(), esperadas[t].size());
        for (size_t i = 0; i < esperadas[t].size(); ++i) {
            SCOPED_TRACE("posição " + std::to_string(i));
            EXPECT_EQ(lidas[t][i].chave, esperadas[t][i].chave);
            EXPECT_EQ(lidas[t][i].colunaDataSet, esperadas[t][i].colunaDataSet);
            EXPECT_EQ(lidas[t][i].colunaAPI, esperadas[t][i].colunaAPI);
            EXPECT_EQ(lidas[t][i].tipo, esperadas[t][i].tipo);
        }
    }
}

// The facts the document builder relies on, stated without the lists.
inline void esperarRegrasDasTabelas(const std::array<TabelaLida, 5>& lidas) {
    const TabelaLida& titulo = lidas[0];
    ASSERT_EQ(titulo.size(), 58u);

    // Fields without a source column: empty key and column, their own API field, in place.
    std::vector<size_t> vazias;
    std::set<std::string> camposSemColuna;
    for (size_t i = 0; i < titulo.size(); ++i) {
        if (!titulo[i].chave.empty()) continue;
        vazias.push_back(i);
        EXPECT_EQ(titulo[i].colunaDataSet, "") << "posição " << i;
        EXPECT_NE(titulo[i].colunaAPI, "") << "posição " << i;
        camposSemColuna.insert(titulo[i].colunaAPI);
    }
    std::vector<size_t> posicoesVazias = {25, 28, 29, 30, 31, 32, 33};
    for (size_t i = 39; i <= 57; ++i) posicoesVazias.push_back(i);
    EXPECT_EQ(vazias, posicoesVazias);
    EXPECT_EQ(camposSemColuna.size(), 26u) << "each keyless entry maps a field of its own";

    // Keyed tables: the key is the mapping's column.
    for (size_t t = 0; t < 2; ++t) {
        for (const EntradaLida& e : lidas[t]) EXPECT_EQ(e.chave, e.colunaDataSet);
    }

    std::set<std::string> mesmoNome;
    for (const EntradaLida& e : titulo) {
        if (!e.chave.empty() && e.chave == e.colunaAPI) mesmoNome.insert(e.chave);
    }
    EXPECT_EQ(mesmoNome, (std::set<std::string>{"SacadoEnderecoPais", "SacadoTelefone", "SacadoCelular",
                                                "TituloDocEspecie", "TituloCodigoMulta", "TituloDataMulta",
                                                "TituloCodProtesto"}));

    // Tables 1 and 2: one money entry, one integer, everything else text (dates included).
    std::set<std::string> dinheiro, inteiros, outros;
    for (size_t t = 0; t < 2; ++t) {
        for (const EntradaLida& e : lidas[t]) {
            if (e.tipo == M) dinheiro.insert(e.chave);
            else if (e.tipo == I) inteiros.insert(e.chave);
            else if (e.tipo != S) outros.insert(e.chave);
        }
    }
    EXPECT_EQ(dinheiro, std::set<std::string>{"VALOR"});
    EXPECT_EQ(inteiros, std::set<std::string>{"TIPO_IMPRESSAO_PLUGBOLETO"});
    EXPECT_TRUE(outros.empty());

    // Tables 3 to 5: keyed by API field, mapping columns empty.
    std::set<std::string> booleanos, inteiros35, outros35;
    for (size_t t = 2; t < 5; ++t) {
        for (const EntradaLida& e : lidas[t]) {
            EXPECT_NE(e.chave, "");
            EXPECT_EQ(e.colunaDataSet, "") << e.chave;
            EXPECT_EQ(e.colunaAPI, "") << e.chave;
            if (e.tipo == B) booleanos.insert(e.chave);
            else if (e.tipo == I) inteiros35.insert(e.chave);
            else if (e.tipo != S) outros35.insert(e.chave);
        }
    }
    EXPECT_EQ(booleanos, (std::set<std::string>{"ContaValidacaoAtiva", "ContaImpressaoAtualizada",
                                               "ConvenioReiniciarDiariamente", "ConvenioUtilizaVan",
                                               "ConvenioNossoNumeroBanco"}));
    EXPECT_EQ(inteiros35, (std::set<std::string>{"Conta", "ConvenioDensidaDeRemessa"}));
    EXPECT_TRUE(outros35.empty());
}

}  // namespace vorka::test::mapping
