/*
 * Publishes a document/literal SOAP contract for planned routes: two queries and the deletion of a
 * batch's orders. getRotasPer differs from getRotas in taking dateI and dateF instead of one date;
 * the dates are plain strings, so their format is the caller's concern.
 */
#include "services/partners/PartnerContracts.h"
#include "services/registry/DeclaringModuleEntry.h"

namespace vorka::services::U_RoterizacaoVisilogWS {
namespace {

constexpr std::string_view kDescription = R"contract(
module U_RoterizacaoVisilogWS

interface VisiLog_Rotas_PRO_WSSoap {9077118E-58D1-808B-0617-66BCB229FBDB}
  namespace {tool}
  encoding utf-8
  action {tool}%operationName%
  doclit
  op getRotas(SeacAut string, Lote string, status string, codRota string, date string) -> string
  op deletePedidosLote(SeacAut string, Lote string, Justificativa string) -> string
  op getRotasPer(SeacAut string, Lote string, status string, codRota string, dateI string, dateF string) -> string
)contract";

}  // namespace

VORKA_DECLARING_MODULE_ENTRY(U_RoterizacaoVisilogWS)

}  // namespace vorka::services::U_RoterizacaoVisilogWS
