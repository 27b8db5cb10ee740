/*
 * Publishes a one-operation SOAP contract that sends an XML text and gets a string back; the
 * company code and password travel as ordinary parameters beside it.
 */
#include "services/partners/PartnerContracts.h"
#include "services/registry/DeclaringModuleEntry.h"

namespace vorka::services::WSIntegracaoSafeTrace {
namespace {

constexpr std::string_view kDescription = R"contract(
module WSIntegracaoSafeTrace

interface LeitorCarnesWS {A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}
  namespace {traceability}
  encoding UTF-8
  action none
  doclit
  op xml(xml string, codigoEmpresa string, senha string) -> string
)contract";

}  // namespace

VORKA_DECLARING_MODULE_ENTRY(WSIntegracaoSafeTrace)

}  // namespace vorka::services::WSIntegracaoSafeTrace
