#include "json/MappingChecks.h"

#include "support/HostRun.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <set>
#include <stdexcept>

namespace vorka::test::mapping {

namespace {

// The file names the types as the library's enumeration does, in ordinal order.
const QStringList kNomesDosTipos = {"tpString", "tpNumeric",  "tpInteger", "tpBoolean",
                                    "tpDate",   "tpDateTime", "tpMoney"};

// A database column: upper case words joined by underscores.
bool colunaDoBanco(const std::string& nome) {
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z][A-Z0-9]*(_[A-Z0-9]+)*")));
    return forma.match(QString::fromStdString(nome)).hasMatch();
}

// An API field: capitalised words run together ("SacadoCPFCNPJ", "Conta").
bool campoDaApi(const std::string& nome) {
    static const QRegularExpression forma(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z][a-z][A-Za-z0-9]*")));
    return forma.match(QString::fromStdString(nome)).hasMatch();
}

bool comecaCom(const std::string& texto, const std::string& inicio) { return texto.rfind(inicio, 0) == 0; }

// Every name of `nomes` (empty ones skipped) once only.
void esperarUnicos(const std::vector<std::string>& nomes, const std::string& oQue) {
    std::map<std::string, int> vezes;
    for (const std::string& nome : nomes) {
        if (!nome.empty()) ++vezes[nome];
    }
    for (const auto& [nome, n] : vezes) EXPECT_EQ(n, 1) << oQue << " " << nome << " repeats";
}

}  // namespace

Tabelas tabelasDoArquivo() {
    const QString caminho = sourceRoot() + QStringLiteral("/tests/json/expected-mappings.tsv");
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + caminho.toStdString());
    Tabelas tabelas;
    int numeroDaLinha = 0;
    bool cabecalho = true;
    for (const QByteArray& bytes : arquivo.readAll().split('\n')) {
        ++numeroDaLinha;
        const QString linha = QString::fromUtf8(bytes);
        if (linha.isEmpty() || linha.startsWith(u'#')) continue;
        if (cabecalho) {  // the column names
            cabecalho = false;
            continue;
        }
        const QStringList celulas = linha.split(u'\t');
        const int tabela = celulas.value(0).toInt();
        const auto tipo = kNomesDosTipos.indexOf(celulas.value(4));
        if (celulas.size() != 5 || tabela < 1 || tabela > 5 || tipo < 0) {
            throw std::runtime_error("expected-mappings.tsv, line " + std::to_string(numeroDaLinha) + ": " +
                                     linha.toStdString());
        }
        tabelas[static_cast<size_t>(tabela - 1)].push_back(
            {celulas[1].toStdString(), celulas[2].toStdString(), celulas[3].toStdString(), static_cast<int>(tipo)});
    }
    return tabelas;
}

void esperarIgualALista(const Tabelas& lidas) {
    const Tabelas esperadas = tabelasDoArquivo();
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

void esperarRegrasDasTabelas(const Tabelas& lidas) {
    std::vector<size_t> tamanhos;
    for (const TabelaLida& tabela : lidas) tamanhos.push_back(tabela.size());
    EXPECT_EQ(tamanhos, (std::vector<size_t>{58, 1, 11, 10, 15}));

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

    // Keyed tables: a column feeds one API field and an API field takes one column. A key is a
    // database column, or else the API field's own name; the slip's fields belong to the slip,
    // its payer or its beneficiary.
    for (size_t t = 0; t < 2; ++t) {
        SCOPED_TRACE("tabela " + std::to_string(t + 1));
        std::vector<std::string> chaves, campos;
        for (const EntradaLida& e : lidas[t]) {
            chaves.push_back(e.chave);
            campos.push_back(e.colunaAPI);
            EXPECT_TRUE(campoDaApi(e.colunaAPI)) << "API field \"" << e.colunaAPI << "\"";
            EXPECT_TRUE(e.chave.empty() || colunaDoBanco(e.chave) || e.chave == e.colunaAPI)
                << "column \"" << e.chave << "\" of " << e.colunaAPI;
            if (t == 0) {
                EXPECT_TRUE(comecaCom(e.colunaAPI, "Titulo") || comecaCom(e.colunaAPI, "Sacado") ||
                            comecaCom(e.colunaAPI, "Cedente"))
                    << e.colunaAPI;
            }
        }
        esperarUnicos(chaves, "column");
        esperarUnicos(campos, "API field");
    }

    std::set<std::string> mesmoNome;
    for (const EntradaLida& e : titulo) {
        if (!e.chave.empty() && e.chave == e.colunaAPI) mesmoNome.insert(e.chave);
    }
    EXPECT_EQ(mesmoNome,
              (std::set<std::string>{"SacadoEnderecoPais", "SacadoTelefone", "SacadoCelular", "TituloDocEspecie",
                                     "TituloCodigoMulta", "TituloDataMulta", "TituloCodProtesto"}));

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
    EXPECT_EQ(booleanos,
              (std::set<std::string>{"ContaValidacaoAtiva", "ContaImpressaoAtualizada", "ConvenioReiniciarDiariamente",
                                     "ConvenioUtilizaVan", "ConvenioNossoNumeroBanco"}));
    EXPECT_EQ(inteiros35, (std::set<std::string>{"Conta", "ConvenioDensidaDeRemessa"}));
    EXPECT_TRUE(outros35.empty());

    // Tables 3 to 5: each key an API field of its table's part of the document, once; the
    // agreement names its account as "Conta".
    const char* const grupos[] = {"Cedente", "Conta", "Convenio"};
    for (size_t t = 2; t < 5; ++t) {
        SCOPED_TRACE("tabela " + std::to_string(t + 1));
        std::vector<std::string> chaves;
        for (const EntradaLida& e : lidas[t]) {
            chaves.push_back(e.chave);
            EXPECT_TRUE(campoDaApi(e.chave)) << "API field \"" << e.chave << "\"";
            EXPECT_TRUE(comecaCom(e.chave, grupos[t - 2]) || (t == 4 && e.chave == "Conta")) << e.chave;
        }
        esperarUnicos(chaves, "API field");
    }
}

}  // namespace vorka::test::mapping
