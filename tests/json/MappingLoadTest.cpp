// The tables as a host sees them: built when the library is loaded, still there after LibExit,
// gone with the library when it is unloaded.
#include "json/MappingChecks.h"
#include "support/HostRun.h"
#include "vorka_estornos.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace vorka::test::mapping;

template <typename Function>
Function simbolo(void* handle, const char* name) {
    void* address = dlsym(handle, name);
    if (!address) throw std::runtime_error(std::string("missing export ") + name);
    return reinterpret_cast<Function>(address);
}

struct Biblioteca {
    QByteArray caminho = (vorka::test::buildBinDir() + QStringLiteral("/libvorka_estornos.so")).toLocal8Bit();
    void* handle = nullptr;
    decltype(&vorka_mapping_count) count = nullptr;
    decltype(&vorka_mapping_entry) entry = nullptr;
    decltype(&vorka_last_error) lastError = nullptr;
    decltype(&LibExit) libExit = nullptr;

    void carregar() {
        handle = dlopen(caminho.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) throw std::runtime_error(std::string("dlopen: ") + dlerror());
        count = simbolo<decltype(count)>(handle, "vorka_mapping_count");
        entry = simbolo<decltype(entry)>(handle, "vorka_mapping_entry");
        lastError = simbolo<decltype(lastError)>(handle, "vorka_last_error");
        libExit = simbolo<decltype(libExit)>(handle, "LibExit");
    }
    void descarregar() {
        dlclose(handle);
        handle = nullptr;
    }
    bool aindaCarregada() const {
        void* again = dlopen(caminho.constData(), RTLD_NOW | RTLD_NOLOAD);
        if (again) dlclose(again);
        return again != nullptr;
    }

    Tabelas lerTabelas() const {
        Tabelas lidas;
        for (int t = 1; t <= 5; ++t) {
            const int n = count(t);
            for (int i = 0; i < n; ++i) {
                const char* chave = nullptr;
                const char* coluna = nullptr;
                const char* api = nullptr;
                int tipo = -1;
                if (!entry(t, i, &chave, &coluna, &api, &tipo)) throw std::runtime_error(lastError());
                lidas[static_cast<size_t>(t - 1)].push_back({chave, coluna, api, tipo});
            }
        }
        return lidas;
    }
};

TEST(MappingLoad, TablesExistFromLoadToUnload) {
    Biblioteca lib;
    lib.carregar();
    ASSERT_STREQ(lib.lastError(), "");

    const auto lidas = lib.lerTabelas();
    esperarIgualALista(lidas);
    esperarRegrasDasTabelas(lidas);

    // LibExit releases the library-wide objects only; the tables wait for the unload.
    lib.libExit();
    EXPECT_STREQ(lib.lastError(), "");
    EXPECT_EQ(lib.count(1), 58);
    esperarIgualALista(lib.lerTabelas());

    lib.descarregar();
    EXPECT_FALSE(lib.aindaCarregada()) << "the library must really unload, or its tables are never freed";
#ifdef __SANITIZE_ADDRESS__
    // Nothing the library built at load may outlive it.
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif

    // Loading again builds the tables afresh.
    lib.carregar();
    esperarIgualALista(lib.lerTabelas());
    lib.libExit();
    lib.descarregar();
}

TEST(MappingLoad, ExportRefusesTablesAndEntriesThatDoNotExist) {
    Biblioteca lib;
    lib.carregar();
    for (int numero : {0, 6, -1}) EXPECT_EQ(lib.count(numero), -1) << numero;

    struct Caso {
        int tabela;
        int indice;
        const char* erro;
    };
    for (const Caso& caso : {Caso{0, 0, "Tabela de mapeamento inexistente: 0."},
                             Caso{2, 1, "Índice de mapeamento fora da lista: 1 (a lista tem 1 itens)."},
                             Caso{1, -1, "Índice de mapeamento fora da lista: -1 (a lista tem 58 itens)."}}) {
        const char* chave = "intocado";
        EXPECT_EQ(lib.entry(caso.tabela, caso.indice, &chave, nullptr, nullptr, nullptr), 0);
        EXPECT_STREQ(lib.lastError(), caso.erro);
        EXPECT_STREQ(chave, "intocado");
    }

    // A good call clears the error; null outputs are allowed.
    int tipo = -1;
    EXPECT_EQ(lib.entry(1, 22, nullptr, nullptr, nullptr, &tipo), 1);
    EXPECT_EQ(tipo, M);
    EXPECT_STREQ(lib.lastError(), "");

    lib.libExit();
    lib.descarregar();
}

// A host may end its process without unloading the library: the unload step then runs at exit,
// after the library's static objects are gone, and must still free the tables cleanly (the
// sanitized build fails this test on any bad access at exit).
TEST(MappingLoad, HostExitingWithoutUnloadingTheLibrary) {
    Biblioteca lib;
    lib.carregar();
    EXPECT_EQ(lib.count(5), 15);
    lib.libExit();
}

}  // namespace
