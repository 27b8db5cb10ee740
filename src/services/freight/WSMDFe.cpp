// Written by tools/freight-contracts from the freight platform's contract tables; edit the
// tables or the script, not this file.
#include "services/freight/FreightContracts.h"
#include "services/freight/FreightCatalogue.h"

namespace vorka::services::WSMDFe {
namespace {

// IMDFe, cargo manifests (MDF-e): 11 operations, every one returning an envelope of SGT.WebService; the
// types are the catalogue's that the operations reach, registered as this module's own copies.
constexpr std::string_view kDescription = R"contract(
module WSMDFe
include freight

interface IMDFe {5C66A51F-2581-396D-29FE-2EF0CA825275}
  namespace {tool}
  encoding utf-8
  action {tool}IMDFe/%operationName%
  doclit
  op BuscarMDFes(protocoloIntegracaoCarga int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
  result name=BuscarMDFesResult opt nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarMDFesResult ns={SGT.WebService} nil
  op BuscarMDFesPorCarga(protocoloIntegracaoCarga int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
  result name=BuscarMDFesPorCargaResult opt nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarMDFesPorCargaResult ns={SGT.WebService} nil
  op BuscarMDFesPorPeriodo(dataInicial string, dataFinal string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
  result name=BuscarMDFesPorPeriodoResult opt nil
  param dataInicial nil
  param dataFinal nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarMDFesPorPeriodoResult ns={SGT.WebService} nil
  op BuscarMDFePorProtocolo(protocoloMDFe int, tipoDocumentoRetorno TipoDocumentoRetorno) -> RetornoOfMDFeUBGeyIFJ
  result name=BuscarMDFePorProtocoloResult opt nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarMDFePorProtocoloResult ns={SGT.WebService} nil
  op SolicitarEncerramentoMDFePorChaveCTe(chaveCTe string) -> RetornoOfboolean
  result name=SolicitarEncerramentoMDFePorChaveCTeResult opt nil
  param chaveCTe nil
  param SolicitarEncerramentoMDFePorChaveCTeResult ns={SGT.WebService} nil
  op EnviarArquivoXMLMDFe(arquivo StreamBody) -> RetornoOfstring
  result name=EnviarArquivoXMLMDFeResult opt nil
  param arquivo ns={stream}
  param EnviarArquivoXMLMDFeResult ns={SGT.WebService} nil
  op ConsultaStatusMDFePorChaveCTe(chaveCTe string) -> RetornoOfStatusMDFeCgwIm_SdB
  result name=ConsultaStatusMDFePorChaveCTeResult opt nil
  param chaveCTe nil
  param ConsultaStatusMDFePorChaveCTeResult ns={SGT.WebService} nil
  op SolicitarEmissaoMDFe(mdfeManual MDFeManual) -> RetornoOfProtocoloMDFeManualUBGeyIFJ
  result name=SolicitarEmissaoMDFeResult opt nil
  param mdfeManual ns={WebService.MDFe} nil
  param SolicitarEmissaoMDFeResult ns={SGT.WebService} nil
  op BuscarMDFesPorMDFeManual(protocoloIntegracaoMDFeManual int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
  result name=BuscarMDFesPorMDFeManualResult opt nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarMDFesPorMDFeManualResult ns={SGT.WebService} nil
  op EnviarMDFeAquaviario(mdfeAquaviario MDFeAquaviario) -> RetornoOfboolean
  result name=EnviarMDFeAquaviarioResult opt nil
  param mdfeAquaviario ns={WebService.MDFe} nil
  param EnviarMDFeAquaviarioResult ns={SGT.WebService} nil
  op AtualizarSituacaoMDFeAquaviario(chaveMDFe string, statusMDFe StatusMDFe, protocolo string, dataEvento dateTime, mensagemRetornoSefaz string, motivo string) -> RetornoOfboolean
  result name=AtualizarSituacaoMDFeAquaviarioResult opt nil
  param chaveMDFe nil
  param statusMDFe ns={Dominio.Enumeradores}
  param protocolo nil
  param mensagemRetornoSefaz nil
  param motivo nil
  param AtualizarSituacaoMDFeAquaviarioResult ns={SGT.WebService} nil
)contract";

}  // namespace

// The text above spells an operation's name three times: on its op line, in its result name and in
// the param line of that result, as in BuscarMDFes, BuscarMDFesResult and BuscarMDFesResult again,
// so a rename has to reach all three. The action template gives {tool}IMDFe/BuscarMDFes for the
// same operation. Strings, class parameters and results are marked nil, while int, enumeration,
// dateTime and stream parameters are not. The two enumerations live in different namespaces,
// TipoDocumentoRetorno in Embarcador.Enumeradores and StatusMDFe in Dominio.Enumeradores. None of
// these types is declared here; they come in through "include freight".
VORKA_FREIGHT_MODULE_ENTRY(WSMDFe)

}  // namespace vorka::services::WSMDFe
