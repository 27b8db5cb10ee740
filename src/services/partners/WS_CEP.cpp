/*
 * Publishes a SOAP contract that joins seven generic data-set operations with two address lookups,
 * one by postal code and one by parts of the address. Both lookups answer a CepStructArray, so one
 * result type serves either direction. The structures are declared in urn:ActionWebService and not
 * in the interface's own namespace, and the two must not be merged when the text is edited.
 * Nothing is registered until initialize() runs on the module entry below.
 */
#include "services/partners/PartnerContracts.h"
#include "services/registry/DeclaringModuleEntry.h"

namespace vorka::services::WS_CEP {
namespace {

// Application server, RPC/encoded: the data-provider operations and the postal-code lookups.
constexpr std::string_view kDescription = R"contract(
module WS_CEP

interface ISDMCep {FBC15975-7967-BAC4-3087-4AD43087F34B}
  namespace urn:U_SDM-ISDMCep
  encoding utf-8
  action urn:U_SDM-ISDMCep#%operationName%
  op AS_ApplyUpdates(ProviderName string, Delta anyType, MaxErrors int, var OwnerData anyType, out ErrorCount int) -> anyType
  op AS_GetRecords(ProviderName string, Count int, Options int, CommandText string, var Params anyType, var OwnerData anyType, out RecsOut int) -> anyType
  op AS_DataRequest(ProviderName string, Data anyType) -> anyType
  op AS_GetProviderNames() -> anyType
  op AS_GetParams(ProviderName string, var OwnerData anyType) -> anyType
  op AS_RowRequest(ProviderName string, Row anyType, RequestType int, var OwnerData anyType) -> anyType
  op AS_Execute(ProviderName string, CommandText string, var Params anyType, var OwnerData anyType)
  op ConsultaCep(pHashAut string, cep string, pInfo string) -> CepStructArray
  op ConsultaEndereco(pHashAut string, endereco string, bairro string, nome_munic string, uf string, limit int, pInfo string) -> CepStructArray

namespace urn:ActionWebService
class CepStruct
  cod_munic string
  cep string
  endereco string
  uf string
  nome_munic string
  bairro string
list CepStructArray CepStruct
)contract";

}  // namespace

VORKA_DECLARING_MODULE_ENTRY(WS_CEP)

}  // namespace vorka::services::WS_CEP
