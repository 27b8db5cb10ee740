/*
 * Publishes a SOAP contract that joins seven generic data-set operations with a stored-XML check
 * and a filtered invoice listing. The AS_ operations have the same signatures as those in WS_CEP,
 * but each module holds its own copy, so a change to one does not reach the other. In NFeStruct
 * the dates are strings while nnf, codnf and eventos are integers. The types live in urn:U_SDM,
 * the interface in urn:U_SDM-ISDM; the first initialize() registers both.
 */
#include "services/partners/PartnerContracts.h"
#include "services/registry/DeclaringModuleEntry.h"

namespace vorka::services::WS_MDE {
namespace {

// Application server, RPC/encoded: the data-provider operations and the invoices addressed to
// the company. XmlArmazenado answers a single byte.
constexpr std::string_view kDescription = R"contract(
module WS_MDE

interface ISDM {6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}
  namespace urn:U_SDM-ISDM
  encoding utf-8
  action urn:U_SDM-ISDM#%operationName%
  op AS_ApplyUpdates(ProviderName string, Delta anyType, MaxErrors int, var OwnerData anyType, out ErrorCount int) -> anyType
  op AS_GetRecords(ProviderName string, Count int, Options int, CommandText string, var Params anyType, var OwnerData anyType, out RecsOut int) -> anyType
  op AS_DataRequest(ProviderName string, Data anyType) -> anyType
  op AS_GetProviderNames() -> anyType
  op AS_GetParams(ProviderName string, var OwnerData anyType) -> anyType
  op AS_RowRequest(ProviderName string, Row anyType, RequestType int, var OwnerData anyType) -> anyType
  op AS_Execute(ProviderName string, CommandText string, var Params anyType, var OwnerData anyType)
  op XmlArmazenado(grupo string, chave string) -> unsignedByte
  op ConsultaNotasDestinadas(grupo string, cnpj string, datainicial string, datafinal string, limit int, customwhere string) -> NFeStructArray

namespace urn:U_SDM
class NFeStruct
  chave string
  situacao string
  serie string
  dtautorizacao string
  dtemissao string
  dtcancelamento string
  docdestinatario string
  nomedestinatario string
  cnpj string
  nnf int
  codnf int
  xmldestinatario string
  eventos int
  email string
list NFeStructArray NFeStruct
)contract";

}  // namespace

VORKA_DECLARING_MODULE_ENTRY(WS_MDE)

}  // namespace vorka::services::WS_MDE
