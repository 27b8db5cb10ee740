/*
 * Holds the five expected tables as constant arrays and converts them to one row type, so that a
 * check can compare them all with the same loop. Tables keyed by dataset column and tables keyed
 * by API field have their own short row types, and an overload of linhas fills in the rest of the
 * row for each. tabelasEsperadas puts the results together in a fixed order. The order of the rows
 * counts too, since they are compared by position.
 */
#pragma once

// The bank-slip API field tables as they must be, written out
// independently of the library's own data. Types by ordinal: 0 text, 2 integer, 3 boolean, 6 money.
#include <array>
#include <span>
#include <vector>

namespace vorka::test::mapping {

// Unscoped, so the short names can be used in the rows and convert to the int fields by
// themselves. The numbers are written out because they are what gets compared.
enum Tipo { S = 0, N = 1, I = 2, B = 3, D = 4, DH = 5, M = 6 };

// The common row that both short forms are turned into. The pointers refer to string literals, so
// copied rows stay valid for the whole run.
struct Linha {
    const char* chave;
    const char* colunaDataSet;
    const char* colunaAPI;
    int tipo;
};

// Keyed by dataset column: the key and the column are the same text.
struct PorColuna {
    // Empty when the API field has no source column; the key is then empty as well.
    const char* coluna;
    const char* campoAPI;
    int tipo;
};
// Keyed by API field: column and API field of the mapping are empty.
struct PorCampo {
    const char* campo;
    int tipo;
};

// Has 58 rows, 26 of them without a column. Those share the empty key and can be told apart only
// by position and API field, so a new row must go in at its exact place. Dates are text here, and
// VALOR is the one money row.
inline const PorColuna kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", S}, {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", S},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", S}, {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", S},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", S}, {"CNPJ_CLIENTE", "SacadoCPFCNPJ", S},
    {"EMAIL_FINANCEIRO", "SacadoEmail", S}, {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", S},
    {"BAIRRO", "SacadoEnderecoBairro", S}, {"CEP", "SacadoEnderecoCep", S},
    {"CIDADE", "SacadoEnderecoCidade", S}, {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", S},
    {"ENDERECO", "SacadoEnderecoLogradouro", S}, {"SacadoEnderecoPais", "SacadoEnderecoPais", S},
    {"UF", "SacadoEnderecoUf", S}, {"NOME_CLIENTE", "SacadoNome", S},
    {"SacadoTelefone", "SacadoTelefone", S}, {"SacadoCelular", "SacadoCelular", S},
    {"DATA_EMISSAO", "TituloDataEmissao", S}, {"DATA_VENCIMENTO", "TituloDataVencimento", S},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", S}, {"NUMERO_TITULO", "TituloNumeroDocumento", S},
    {"VALOR", "TituloValor", M}, {"ACEITE_COBRANCA", "TituloAceite", S},
    {"TituloDocEspecie", "TituloDocEspecie", S}, {"", "TituloCodDesconto", S},
    {"DATA_DESCONTO", "TituloDataDesconto", S}, {"DESCONTO", "TituloValorDescontoTaxa", S},
    {"", "TituloCodDesconto2", S}, {"", "TituloDataDesconto2", S},
    {"", "TituloValorDescontoTaxa2", S}, {"", "TituloCodigoJuros", S},
    {"", "TituloDataJuros", S}, {"", "TituloValorJuros", S},
    {"TituloCodigoMulta", "TituloCodigoMulta", S}, {"TituloDataMulta", "TituloDataMulta", S},
    {"MULTA", "TituloValorMultaTaxa", S}, {"TituloCodProtesto", "TituloCodProtesto", S},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", S}, {"", "TituloCodBaixaDevolucao", S},
    {"", "TituloPrazoBaixa", S}, {"", "TituloSacadorAvalista", S},
    {"", "TituloSacadorAvalistaEndereco", S}, {"", "TituloSacadorAvalistaCidade", S},
    {"", "TituloSacadorAvalistaCEP", S}, {"", "TituloSacadorAvalistaUF", S},
    {"", "TituloInscricaoSacadorAvalista", S}, {"", "TituloEmissaoBoleto", S},
    {"", "TituloCategoria", S}, {"", "TituloPostagemBoleto", S},
    {"", "TituloCodEmissaoBloqueto", S}, {"", "TituloOutrosAcrescimos", S},
    {"", "TituloInformacoesAdicionais", S}, {"", "TituloInstrucoes", S},
    {"", "TituloParcela", S}, {"", "TituloVariacaoCarteira", S},
    {"", "TituloCodigoReferencia", S}, {"", "TituloTipoCobranca", S},
};

inline const PorColuna kTipoImpressao[] = {{"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", I}};

inline const PorCampo kCedente[] = {
    {"CedenteRazaoSocial", S}, {"CedenteNomeFantasia", S}, {"CedenteCPFCNPJ", S},
    {"CedenteEnderecoLogradouro", S}, {"CedenteEnderecoNumero", S}, {"CedenteEnderecoComplemento", S},
    {"CedenteEnderecoBairro", S}, {"CedenteEnderecoCEP", S}, {"CedenteEnderecoCidadeIBGE", S},
    {"CedenteTelefone", S}, {"CedenteEmail", S},
};

inline const PorCampo kConta[] = {
    {"ContaCodigoBanco", S}, {"ContaAgencia", S}, {"ContaAgenciaDV", S}, {"ContaNumero", S},
    {"ContaNumeroDV", S}, {"ContaTipo", S}, {"ContaCodigoBeneficiario", S}, {"ContaCodigoEmpresa", S},
    {"ContaValidacaoAtiva", B}, {"ContaImpressaoAtualizada", B},
};

// Names are compared letter by letter, so keep each spelling exactly as it stands.
inline const PorCampo kConvenio[] = {
    {"ConvenioNumero", S}, {"ConvenioDescricao", S}, {"ConvenioCarteira", S}, {"ConvenioEspecie", S},
    {"ConvenioPadraoCNAB", S}, {"ConvenioReiniciarDiariamente", B}, {"ConvenioNumeroRemessa", S},
    {"ConvenioUtilizaVan", B}, {"Conta", I}, {"ConvenioDensidaDeRemessa", I}, {"ConvenioApiId", S},
    {"ConvenioApiKey", S}, {"ConvenioApiSecret", S}, {"ConvenioEstacao", S}, {"ConvenioNossoNumeroBanco", B},
};

// Uses the column twice: {"VALOR", "TituloValor", M} becomes {"VALOR", "VALOR", "TituloValor", M}.
// An empty column gives an empty key in the same way.
inline std::vector<Linha> linhas(std::span<const PorColuna> tabela) {
    std::vector<Linha> result;
    for (const PorColuna& l : tabela) result.push_back({l.coluna, l.coluna, l.campoAPI, l.tipo});
    return result;
}

// Leaves both mapping columns empty: {"Conta", I} becomes {"Conta", "", "", I}.
inline std::vector<Linha> linhas(std::span<const PorCampo> tabela) {
    std::vector<Linha> result;
    for (const PorCampo& l : tabela) result.push_back({l.campo, "", "", l.tipo});
    return result;
}

// The five tables in building order (table 1 first).
inline std::array<std::vector<Linha>, 5> tabelasEsperadas() {
    // Each array's element type selects the overload. Index 0 holds table 1, and each call builds
    // new vectors that the caller owns.
    return {linhas(kTitulo), linhas(kTipoImpressao), linhas(kCedente), linhas(kConta), linhas(kConvenio)};
}

}  // namespace vorka::test::mapping
