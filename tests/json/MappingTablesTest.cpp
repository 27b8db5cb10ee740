/*
 * Runs the mapping module inside the test process and inspects its tables directly, through global
 * pointers and accessors. The fixture builds the tables before each of its tests and frees them
 * afterwards; in between, lerTabelas() copies them into plain strings and ints for the shared
 * checks. Those checks are themselves tested: falhasDe() catches their failures, so a planted
 * fault can be shown to trip them. The global pointers are the state shared between tests, so a
 * test that frees a table must leave its pointer null. The last two tests use objects of their own
 * and need no module.
 */
#include "json/MappingChecks.h"
#include "json/U_MapeamentoDadosPlugBoleto.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <stdexcept>

namespace {

using namespace vorka::json;
using namespace vorka::test::mapping;
namespace modulo = vorka::json::U_MapeamentoDadosPlugBoleto;

// The shared checks carry the type as a bare int and find it by the position of its name in a
// list. A reordered enumeration would give wrong types silently, so it stops the build here.
static_assert(static_cast<int>(TJSONTipoCampo::tpString) == 0);
static_assert(static_cast<int>(TJSONTipoCampo::tpNumeric) == 1);
static_assert(static_cast<int>(TJSONTipoCampo::tpInteger) == 2);
static_assert(static_cast<int>(TJSONTipoCampo::tpBoolean) == 3);
static_assert(static_cast<int>(TJSONTipoCampo::tpDate) == 4);
static_assert(static_cast<int>(TJSONTipoCampo::tpDateTime) == 5);
static_assert(static_cast<int>(TJSONTipoCampo::tpMoney) == 6);

// The strings are copied out, so the result stays valid after finalization. A null table throws,
// which ends the test with its number instead of a crash. Mappings are dereferenced unchecked: do
// not call this after liberarMapeamentos(), which leaves null entries behind.
Tabelas lerTabelas() {
    Tabelas lidas;
    const auto tabelas = tabelasMapeamento();
    for (size_t t = 0; t < tabelas.size(); ++t) {
        if (!tabelas[t]) throw std::runtime_error("table " + std::to_string(t + 1) + " does not exist");
        for (int i = 0; i < tabelas[t]->count(); ++i) {
            const TDeDadosParaJSON* m = tabelas[t]->mapeamento(i);
            lidas[t].push_back({tabelas[t]->chave(i).toStdString(), m->NomeColunaDataSet().toStdString(),
                                m->NomeColunaAPI().toStdString(), static_cast<int>(m->TipoDoCampoJSON())});
        }
    }
    return lidas;
}

// Proves only that the global pointers are null; whether the memory was freed is for a leak check
// to tell.
bool nenhumaTabela() {
    for (TTabelaMapeamento* tabela : tabelasMapeamento()) {
        if (tabela) return false;
    }
    return true;
}

class MappingModule : public ::testing::Test {
protected:
    void SetUp() override { modulo::initialization(); }
    // Also runs after tests that have already finalised the module, so finalization must tolerate
    // tables that are gone.
    void TearDown() override { modulo::finalization(); }
};

TEST_F(MappingModule, TablesHoldTheListedEntriesInOrder) {
    const auto lidas = lerTabelas();
    esperarIgualALista(lidas);
    esperarRegrasDasTabelas(lidas);
}

// The failures a check reports, kept from the running test.
int falhasDe(const std::function<void()>& verificacao) {
    ::testing::TestPartResultArray resultados;
    {
        // Interception lasts as long as this object. The inner block ends it before the count, so
        // later failures reach the running test again.
        const ::testing::ScopedFakeTestPartResultReporter
            relator(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &resultados);
        verificacao();
    }
    int falhas = 0;
    // Fatal and non-fatal failures count alike. A failed ASSERT inside the check returns from the
    // check only, so the count is still reached.
    for (int i = 0; i < resultados.size(); ++i) falhas += resultados.GetTestPartResult(i).failed() ? 1 : 0;
    return falhas;
}

// Slips of a hand edit, planted in the tables the module built: the file catches every one, the
// rules every one that breaks a rule.
TEST_F(MappingModule, ChecksCatchAPlantedFault) {
    struct Falha {
        const char* nome;
        // False where the result still obeys every general rule: "BAIRO" is a well-formed, unique
        // column name, and two swapped text entries keep their contents. Only the comparison with
        // the file can see those.
        bool quebraRegra;
        std::function<void(Tabelas&)> plantar;
    };
    const Falha falhas[] = {
        {"an entry written twice", true, [](Tabelas& t) { t[0][10] = t[0][9]; }},
        {"column and API field swapped", true,
         [](Tabelas& t) {
             std::swap(t[0][9].chave, t[0][9].colunaAPI);
             // The column follows the key, so the rule that both are equal still holds and the
             // naming rules have to catch the swap.
             t[0][9].colunaDataSet = t[0][9].chave;
         }},
        {"a column in lower case", true, [](Tabelas& t) { t[0][8].chave = t[0][8].colunaDataSet = "Bairro"; }},
        {"an account field among the beneficiary's", true,
         [](Tabelas& t) {
             // Moves the first entry of table 4 to the end of table 3: the sizes go from 11 and 10
             // to 12 and 9, and the key lacks the prefix of its new table.
             t[2].push_back(t[3].front());
             t[3].erase(t[3].begin());
         }},
        {"an agreement field written twice", true, [](Tabelas& t) { t[4][1] = t[4][0]; }},
        {"a date typed as a date", true, [](Tabelas& t) { t[0][19].tipo = D; }},
        {"two entries swapped", false, [](Tabelas& t) { std::swap(t[0][9], t[0][10]); }},
        {"a misspelt column", false, [](Tabelas& t) { t[0][8].chave = t[0][8].colunaDataSet = "BAIRO"; }},
    };
    const Tabelas boas = lerTabelas();
    // Both checks must pass on the untouched tables first, or a failure after planting would prove
    // nothing.
    ASSERT_EQ(falhasDe([&] { esperarRegrasDasTabelas(boas); }), 0);
    ASSERT_EQ(falhasDe([&] { esperarIgualALista(boas); }), 0);
    for (const Falha& falha : falhas) {
        SCOPED_TRACE(falha.nome);
        // A new copy for each fault, so that one fault cannot be caught on account of an earlier
        // one.
        Tabelas tabelas = boas;
        falha.plantar(tabelas);
        if (falha.quebraRegra) {
            EXPECT_GT(falhasDe([&] { esperarRegrasDasTabelas(tabelas); }), 0);
        }
        EXPECT_GT(falhasDe([&] { esperarIgualALista(tabelas); }), 0);
    }
}

TEST_F(MappingModule, GlobalsNameTheTablesInBuildingOrder) {
    // Compares the pointers themselves, so each global must be the very table at its index, not an
    // equal copy.
    EXPECT_EQ(tabelasMapeamento(), (std::array{ListaMapeamentoTitulo, ListaMapeamentoTipoImpressao,
                                               ListaMapeamentoCedente, ListaMapeamentoConta, ListaMapeamentoConvenio}));
    EXPECT_EQ(ListaMapeamentoTitulo->chave(22), QStringLiteral("VALOR"));
    EXPECT_EQ(ListaMapeamentoConvenio->chave(8), QStringLiteral("Conta"));
}

TEST_F(MappingModule, FinalisationClearsEveryTableAndCanRunAgain) {
    modulo::finalization();
    EXPECT_TRUE(nenhumaTabela());
    modulo::finalization();  // nothing left to free: every table is skipped
    EXPECT_TRUE(nenhumaTabela());

    // A new load builds the tables afresh.
    modulo::initialization();
    esperarIgualALista(lerTabelas());
}

TEST_F(MappingModule, SecondInitialisationDoesNotDuplicateEntries) {
    TTabelaMapeamento* antes = ListaMapeamentoTitulo;
    modulo::initialization();
    // Same address and still 58 entries, not 116: the second call neither replaces the table nor
    // appends to it.
    EXPECT_EQ(ListaMapeamentoTitulo, antes);
    EXPECT_EQ(ListaMapeamentoTitulo->count(), 58);
}

TEST_F(MappingModule, FinalisationSkipsATableThatDoesNotExist) {
    // A table gone before unload: the others are still freed (the leak check sees the rest).
    ListaMapeamentoCedente->liberarMapeamentos();
    delete ListaMapeamentoCedente;
    // Finalization recognises a missing table by its null pointer; left dangling, this one would
    // be used after its deletion.
    ListaMapeamentoCedente = nullptr;
    modulo::finalization();
    EXPECT_TRUE(nenhumaTabela());
}

// A table is a list reached by index, not a map: the second "B" does not replace the first, and
// empty keys take places of their own.
TEST(MappingTable, KeepsInsertionOrderWithEmptyAndRepeatedKeys) {
    TTabelaMapeamento tabela;
    tabela.adicionar(QStringLiteral("B"), std::make_unique<TDeDadosParaJSON>("B", "b1", TJSONTipoCampo::tpString));
    tabela.adicionar(QString(), std::make_unique<TDeDadosParaJSON>("", "semColuna", TJSONTipoCampo::tpDate));
    tabela.adicionar(QStringLiteral("A"), std::make_unique<TDeDadosParaJSON>("A", "a", TJSONTipoCampo::tpNumeric));
    tabela.adicionar(QStringLiteral("B"), std::make_unique<TDeDadosParaJSON>("B", "b2", TJSONTipoCampo::tpMoney));
    tabela.adicionar(QString(), std::make_unique<TDeDadosParaJSON>("", "outro", TJSONTipoCampo::tpDateTime));

    ASSERT_EQ(tabela.count(), 5);
    const QStringList chaves = {"B", "", "A", "B", ""};
    const QStringList campos = {"b1", "semColuna", "a", "b2", "outro"};
    for (int i = 0; i < tabela.count(); ++i) {
        EXPECT_EQ(tabela.chave(i), chaves[i]) << i;
        EXPECT_EQ(tabela.mapeamento(i)->NomeColunaAPI(), campos[i]) << i;
    }

    // With five entries the valid indexes are 0 to 4, so 5 is the first one refused.
    EXPECT_THROW(tabela.chave(5), std::out_of_range);
    EXPECT_THROW(tabela.mapeamento(-1), std::out_of_range);

    // Releases the mappings but keeps the places: count and keys stay, and mapeamento() then gives
    // null instead of throwing.
    tabela.liberarMapeamentos();
    EXPECT_EQ(tabela.count(), 5);
    EXPECT_EQ(tabela.chave(3), QStringLiteral("B"));
    EXPECT_EQ(tabela.mapeamento(3), nullptr);
}

// Column and API field are both strings, so arguments in the wrong order would still compile; only
// distinct values reveal a swap.
TEST(DeDadosParaJSON, ConstructorTakesColumnThenApiFieldThenType) {
    TDeDadosParaJSON m(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("TituloDataVencimento"),
                       TJSONTipoCampo::tpDate);
    EXPECT_EQ(m.NomeColunaDataSet(), QStringLiteral("DATA_VENCIMENTO"));
    EXPECT_EQ(m.NomeColunaAPI(), QStringLiteral("TituloDataVencimento"));
    EXPECT_EQ(m.TipoDoCampoJSON(), TJSONTipoCampo::tpDate);

    m.setNomeColunaDataSet(QString());
    m.setNomeColunaAPI(QStringLiteral("X"));
    m.setTipoDoCampoJSON(TJSONTipoCampo::tpMoney);
    EXPECT_EQ(m.NomeColunaDataSet(), QString());
    EXPECT_EQ(m.NomeColunaAPI(), QStringLiteral("X"));
    EXPECT_EQ(m.TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);
}

}  // namespace
