/*
 * Publishes a document/literal SOAP contract that lists templates and fetches a document copy as a
 * string. The login travels in the header and not among the parameters. RecuperarCopia takes one
 * ParametrosCopia, which adds three integers to the empty base class VO.
 */
#include "services/partners/PartnerContracts.h"
#include "services/registry/DeclaringModuleEntry.h"

namespace vorka::services::U_WSIntegracaoCTF {
namespace {

// Every operation carries the SoapLogin header, not required, in both directions.
constexpr std::string_view kDescription = R"contract(
module U_WSIntegracaoCTF

interface WsCopiaSoap {E69F53A7-E4D3-927F-A353-7E60B55C7EED}
  namespace {tool}
  encoding utf-8
  action {tool}%operationName%
  doclit
  header SoapLogin2 SoapLogin {tool} inout
  op ListarTemplatesDisponiveis() -> string
  op RecuperarCopia(parametroCopia ParametrosCopia) -> string

namespace {tool}
class SoapLogin2=SoapLogin
  login string opt
  senha string opt
element SoapLogin : SoapLogin2
class VO
class ParametrosCopia : VO
  Ponteiro int
  CodTemplate int
  QtdRegistro int
)contract";

}  // namespace

VORKA_DECLARING_MODULE_ENTRY(U_WSIntegracaoCTF)

}  // namespace vorka::services::U_WSIntegracaoCTF
