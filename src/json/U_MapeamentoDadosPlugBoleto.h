#pragma once

#include "json/TabelaMapeamento.h"

#include <array>

namespace vorka::json {

// Field tables of the PlugBoleto bank-slip API. They live from library load to library unload;
// null outside that time.
extern TTabelaMapeamento* ListaMapeamentoTitulo;         // key = dataset column
extern TTabelaMapeamento* ListaMapeamentoTipoImpressao;  // key = dataset column
extern TTabelaMapeamento* ListaMapeamentoCedente;        // key = API field
extern TTabelaMapeamento* ListaMapeamentoConta;          // key = API field
extern TTabelaMapeamento* ListaMapeamentoConvenio;       // key = API field

inline constexpr int kQuantidadeTabelasMapeamento = 5;

// The five tables in the order in which they are built and freed.
std::array<TTabelaMapeamento*, kQuantidadeTabelasMapeamento> tabelasMapeamento();

namespace U_MapeamentoDadosPlugBoleto {
// Builds the five tables (once; a second call while they exist does nothing). Nothing stays
// half-built: on a failure whatever was built is freed again before the error goes on.
void initialization();
// Frees every mapping and every table, in building order; a table that does not exist is skipped.
void finalization();
}  // namespace U_MapeamentoDadosPlugBoleto

}  // namespace vorka::json
