#pragma once

// Document items of the reversal report's sources in the stand-in database, and the month of
// company 1 that the printed and workbook exports are tested on.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vorka::test {

// A value as the text of an SQL literal (numbers and dates too); nullopt for null.
using SqlValue = std::optional<QString>;

// An output item.
struct Out {
    int empresa = 1;
    SqlValue emissao = "2024-01-15 09:00";
    SqlValue saidaEntrada = std::nullopt;  // the issue date
    SqlValue contabil = "0";
    SqlValue material = "M1";
    SqlValue uf = "SP";
    SqlValue categoria = "1";  // SEQUENCIAL_CATEGORIA_PEDIDO
    SqlValue situacao = "A";
    SqlValue base = "0";
    SqlValue icms = "0";
    SqlValue presumido = "0";
    SqlValue nota = "1";
    SqlValue cfop = "5102";
    SqlValue cst = "000";
    SqlValue aliquota = "18";
    SqlValue descricao = "PRODUTO";
};

// An input item.
struct In {
    int empresa = 1;
    SqlValue entrada = "2024-01-15 09:00";
    SqlValue emissao = "2024-01-10 00:00";
    SqlValue material = "M1";
    SqlValue categoria = "50";  // SEQUENCIAL_CATEGORIA_ENTRADA
    SqlValue situacao = "A";
    SqlValue base = "100";
    SqlValue icms = "0";
    SqlValue contabil = "100";
    SqlValue nota = "900";
    SqlValue aliquota = "18";
    SqlValue descricao = "INSUMO";
};

// The items of a month of company 1 (January 2024 unless an item says otherwise), on the bare
// configuration of the reversal sources: category 1 is own consumption, category 2 billing (an
// output without return), input category 50 credit taken.
struct ReversalMonth {
    std::vector<Out> outs;
    std::vector<In> ins;

    // An own-consumption output of 1 000,00 (document 7001) with 180,00 of ICMS on a base of
    // 1 000,00 and 50,00 of presumed credit, so also a benefited output.
    ReversalMonth& ownConsumption(const QString& descricao) {
        outs.push_back(Out{.contabil = "1000",
                           .categoria = "1",
                           .base = "1000",
                           .icms = "180",
                           .presumido = "50",
                           .nota = "7001",
                           .descricao = descricao});
        return *this;
    }
    // A billed item: the given one in category 2.
    ReversalMonth& billed(Out item) {
        item.categoria = "2";
        outs.push_back(std::move(item));
        return *this;
    }
    // An input whose 300,00 of ICMS on a base of 1 000,00 is credit taken.
    ReversalMonth& creditTaken(const QString& nota, const QString& descricao) {
        ins.push_back(In{.base = "1000", .icms = "300", .nota = nota, .descricao = descricao});
        return *this;
    }
};

}  // namespace vorka::test
