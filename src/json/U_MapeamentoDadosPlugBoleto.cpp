/*
 * Turns constant row arrays into five heap-allocated mapping tables, reached through
 * namespace-level pointers that are null until built. Each row becomes one entry, in array order,
 * through one of two criar overloads: column-keyed rows repeat their key inside the mapping,
 * field-keyed rows leave both names in the mapping empty. initialization() has to run before the
 * pointers are used, and finalization() sets them back to null, after which the tables can be
 * built again. Nothing here locks, so neither call may overlap with the other or with a reader.
 */
#include "json/U_MapeamentoDadosPlugBoleto.h"

#include <memory>
#include <span>

namespace vorka::json {

// Owning pointers, though raw: criar stores a released table here, and liberar deletes it and
// resets the pointer, so a copy kept elsewhere dangles after finalization().
TTabelaMapeamento* ListaMapeamentoTitulo = nullptr;
TTabelaMapeamento* ListaMapeamentoTipoImpressao = nullptr;
TTabelaMapeamento* ListaMapeamentoCedente = nullptr;
TTabelaMapeamento* ListaMapeamentoConta = nullptr;
TTabelaMapeamento* ListaMapeamentoConvenio = nullptr;

namespace {

using enum TJSONTipoCampo;

// Tables keyed by dataset column: the key is also the mapping's column. An empty column means the
// API field has no source yet; such rows keep their place all the same.
struct ColunaParaCampo {
    // Both names are decoded as Latin-1 by criar, so they have to stay within that set; a UTF-8
    // name with accents would come out garbled.
    const char* coluna;
    const char* campoAPI;
    TJSONTipoCampo tipo;
};

// Tables keyed by API field name: the mapping carries only the type.
struct CampoAPI {
    // Becomes the entry's key. The mapping's own API name stays empty, so a reader has to take the
    // name from the table.
    const char* campo;
    TJSONTipoCampo tipo;
};

// Dates and numbers travel as text on purpose: only the amount goes as money.
constexpr ColunaParaCampo kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

constexpr ColunaParaCampo kTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// The element type of the array selects the criar overload, so moving a table from one row type to
// the other also changes what its key means.
constexpr CampoAPI kCedente[] = {
    {"CedenteRazaoSocial", tpString},
    {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},
    {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},
    {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},
    {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString},
    {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

// Two rows stand on each line and count left to right: ContaCodigoBanco is entry 0, ContaAgencia
// entry 1, and the two booleans are entries 8 and 9.
constexpr CampoAPI kConta[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};

// Each name becomes the key exactly as spelled, so respelling one changes the key that readers of
// the table meet.
constexpr CampoAPI kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// The table is published only once it is complete.
void criar(TTabelaMapeamento*& destino, std::span<const ColunaParaCampo> linhas) {
    // The unique_ptr owns the table until release(), so an exception midway frees the rows added
    // so far and leaves destino as it was.
    auto tabela = std::make_unique<TTabelaMapeamento>();
    for (const ColunaParaCampo& linha : linhas) {
        // One string serves as key and as source column. Rows without a column therefore share the
        // empty key, and only their position or their API name tells them apart.
        const QString coluna = QString::fromLatin1(linha.coluna);
        tabela->adicionar(coluna,
                          std::make_unique<TDeDadosParaJSON>(coluna, QString::fromLatin1(linha.campoAPI), linha.tipo));
    }
    // Whatever destino pointed to before is not freed here, so it has to be null on entry or the
    // old table leaks.
    destino = tabela.release();
}

void criar(TTabelaMapeamento*& destino, std::span<const CampoAPI> linhas) {
    auto tabela = std::make_unique<TTabelaMapeamento>();
    for (const CampoAPI& linha : linhas) {
        tabela->adicionar(QString::fromLatin1(linha.campo),
                          std::make_unique<TDeDadosParaJSON>(QString(), QString(), linha.tipo));
    }
    destino = tabela.release();
}

// Takes the pointer by reference to reset it as well: a second call finds null and returns, which
// lets finalization() run on a partly built set or twice.
void liberar(TTabelaMapeamento*& tabela) {
    if (!tabela) return;
    // Deleting the table would free the mappings too, but a vector does not promise the order in
    // which it destroys its elements; this call fixes it as first to last.
    tabela->liberarMapeamentos();
    delete tabela;
    tabela = nullptr;
}

}  // namespace

// The array is a snapshot: taken before initialization() it holds nulls, and one taken earlier
// still holds the old addresses after finalization(). Its order has to follow the build and free
// order below.
std::array<TTabelaMapeamento*, kQuantidadeTabelasMapeamento> tabelasMapeamento() {
    return {ListaMapeamentoTitulo, ListaMapeamentoTipoImpressao, ListaMapeamentoCedente, ListaMapeamentoConta,
            ListaMapeamentoConvenio};
}

namespace U_MapeamentoDadosPlugBoleto {

void initialization() {
    // The first pointer answers for all five: it is built first, and a failure further on clears
    // the whole set, so once a call has returned normally non-null means complete.
    if (ListaMapeamentoTitulo) return;
    try {
        criar(ListaMapeamentoTitulo, kTitulo);
        criar(ListaMapeamentoTipoImpressao, kTipoImpressao);
        criar(ListaMapeamentoCedente, kCedente);
        criar(ListaMapeamentoConta, kConta);
        criar(ListaMapeamentoConvenio, kConvenio);
    } catch (...) {
        // If the third table fails, the first two are freed here and the other three are still
        // null and skipped, so the caller may try again later.
        finalization();
        throw;
    }
}

void finalization() {
    liberar(ListaMapeamentoTitulo);
    liberar(ListaMapeamentoTipoImpressao);
    liberar(ListaMapeamentoCedente);
    liberar(ListaMapeamentoConta);
    liberar(ListaMapeamentoConvenio);
}

}  // namespace U_MapeamentoDadosPlugBoleto

}  // namespace vorka::json
