// Written by tools/freight-contracts from the freight platform's contract tables; edit the
// tables or the script, not this file.
#include "services/freight/FreightContracts.h"
#include "services/freight/FreightCatalogue.h"

namespace vorka::services::WSCTe {
namespace {

// ICTe, transport documents (CT-e): 42 operations, every one returning an envelope of SGT.WebService; the
// types are the catalogue's that the operations reach, registered as this module's own copies.
constexpr std::string_view kDescription = R"contract(
module WSCTe
include freight

interface ICTe {34419398-8DEB-8BCA-3692-08ABF2F5E622}
  namespace {tool}
  encoding utf-8
  action {tool}ICTe/%operationName%
  doclit
  op BuscarAverbacaoCTes(protocolo Protocolos[WebService.Carga], tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU
  result name=BuscarAverbacaoCTesResult opt nil
  param protocolo ns={WebService.Carga} nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarAverbacaoCTesResult ns={SGT.WebService} nil
  op BuscarCTes(protocolo Protocolos[WebService.Carga], tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
  result name=BuscarCTesResult opt nil
  param protocolo ns={WebService.Carga} nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarCTesResult ns={SGT.WebService} nil
  op BuscarCTesTk(protocolo Protocolos[WebService.Carga], tipoDocumentoRetorno TipoDocumentoRetorno, token string, inicio int, limite int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
  result name=BuscarCTesTkResult opt nil
  param protocolo ns={WebService.Carga} nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param token nil
  param BuscarCTesTkResult ns={SGT.WebService} nil
  op BuscarCTesPorCarga(protocoloIntegracaoCarga int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
  result name=BuscarCTesPorCargaResult opt nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarCTesPorCargaResult ns={SGT.WebService} nil
  op BuscarCTesPorOcorrencia(protocoloIntegracaoOcorrencia int, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
  result name=BuscarCTesPorOcorrenciaResult opt nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarCTesPorOcorrenciaResult ns={SGT.WebService} nil
  op BuscarCTesPorBoleto(nossoNumeroBoleto string, numeroBanco string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
  result name=BuscarCTesPorBoletoResult opt nil
  param nossoNumeroBoleto nil
  param numeroBanco nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarCTesPorBoletoResult ns={SGT.WebService} nil
  op BuscarCTesPorPeriodo(dataInicial string, dataFinal string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int, codigoTipoOperacao string, situacao string) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
  result name=BuscarCTesPorPeriodoResult opt nil
  param dataInicial nil
  param dataFinal nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param codigoTipoOperacao nil
  param situacao nil
  param BuscarCTesPorPeriodoResult ns={SGT.WebService} nil
  op BuscarCTesPorPeriodoTk(dataInicial string, dataFinal string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int, codigoTipoOperacao string, situacao string, token string) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
  result name=BuscarCTesPorPeriodoTkResult opt nil
  param dataInicial nil
  param dataFinal nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param codigoTipoOperacao nil
  param situacao nil
  param token nil
  param BuscarCTesPorPeriodoTkResult ns={SGT.WebService} nil
  op BuscarCTesComplementaresAguardandoIntegracao(tipoDocumentoRetorno TipoDocumentoRetorno, codificarUTF8 string, inicio int, limite int) -> RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU
  result name=BuscarCTesComplementaresAguardandoIntegracaoResult opt nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param codificarUTF8 nil
  param BuscarCTesComplementaresAguardandoIntegracaoResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoCTeComplementar(protocoloCTe int) -> RetornoOfboolean
  result name=ConfirmarIntegracaoCTeComplementarResult opt nil
  param ConfirmarIntegracaoCTeComplementarResult ns={SGT.WebService} nil
  op GerarCCe(camposCCe CamposCCe, protocoloCTe int) -> RetornoOfboolean
  result name=GerarCCeResult opt nil
  param camposCCe ns={WebService.CTe} nil
  param GerarCCeResult ns={SGT.WebService} nil
  op EnviarCCe(cce CCe) -> RetornoOfboolean
  result name=EnviarCCeResult opt nil
  param cce ns={WebService.CTe} nil
  param EnviarCCeResult ns={SGT.WebService} nil
  op ConfirmarRecebimentoCancelamentoCTeComplementar(protocoloCTe int) -> RetornoOfboolean
  result name=ConfirmarRecebimentoCancelamentoCTeComplementarResult opt nil
  param ConfirmarRecebimentoCancelamentoCTeComplementarResult ns={SGT.WebService} nil
  op BuscarCTePorProtocolo(protocoloCTe int, tipoDocumentoRetorno TipoDocumentoRetorno) -> RetornoOfCTepIzbOyUQ
  result name=BuscarCTePorProtocoloResult opt nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarCTePorProtocoloResult ns={SGT.WebService} nil
  op InformarPrevisaoPagamentoCTe(protocoloCTe int, dataPrevisaoPagamento string, observacao string) -> RetornoOfboolean
  result name=InformarPrevisaoPagamentoCTeResult opt nil
  param dataPrevisaoPagamento nil
  param observacao nil
  param InformarPrevisaoPagamentoCTeResult ns={SGT.WebService} nil
  op ConfirmarPagamentoCTe(protocoloCTe int, dataPagamento string, observacao string) -> RetornoOfboolean
  result name=ConfirmarPagamentoCTeResult opt nil
  param dataPagamento nil
  param observacao nil
  param ConfirmarPagamentoCTeResult ns={SGT.WebService} nil
  op BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta(inicio int, limite int) -> RetornoOfPaginacaoOfint51p1vPsU
  result name=BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsultaResult opt nil
  param BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsultaResult ns={SGT.WebService} nil
  op BuscarTitulosPorPeriodo(inicio int, limite int, dataInicial string, dataFinal string) -> RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU
  result name=BuscarTitulosPorPeriodoResult opt nil
  param dataInicial nil
  param dataFinal nil
  param BuscarTitulosPorPeriodoResult ns={SGT.WebService} nil
  op BuscarCTeCanceladoPorProtocolo(protocoloCTe int, statusCTe string) -> RetornoOfCTepIzbOyUQ
  result name=BuscarCTeCanceladoPorProtocoloResult opt nil
  param statusCTe nil
  param BuscarCTeCanceladoPorProtocoloResult ns={SGT.WebService} nil
  op ConfirmarConsultaCTeCancelado(protocoloCTe int) -> RetornoOfboolean
  result name=ConfirmarConsultaCTeCanceladoResult opt nil
  param ConfirmarConsultaCTeCanceladoResult ns={SGT.WebService} nil
  op BuscarOutrosDocsPorPeriodo(dataInicial string, dataFinal string, tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
  result name=BuscarOutrosDocsPorPeriodoResult opt nil
  param dataInicial nil
  param dataFinal nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarOutrosDocsPorPeriodoResult ns={SGT.WebService} nil
  op BuscarFaturaCTes(protocolo Protocolos[WebService.Carga], tipoDocumentoRetorno TipoDocumentoRetorno, inicio int, limite int) -> RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU
  result name=BuscarFaturaCTesResult opt nil
  param protocolo ns={WebService.Carga} nil
  param tipoDocumentoRetorno ns={Embarcador.Enumeradores}
  param BuscarFaturaCTesResult ns={SGT.WebService} nil
  op QuitarTituloCTe(codigoTitulo int, dataPagamento string, observacao string, valorAcrescimo decimal, valorDesconto decimal) -> RetornoOfboolean
  result name=QuitarTituloCTeResult opt nil
  param dataPagamento nil
  param observacao nil
  param QuitarTituloCTeResult ns={SGT.WebService} nil
  op BuscarFaturasCTePorProtocolo(protocoloCTe int) -> RetornoOfFaturasCTepIzbOyUQ
  result name=BuscarFaturasCTePorProtocoloResult opt nil
  param BuscarFaturasCTePorProtocoloResult ns={SGT.WebService} nil
  op BuscarNotaFiscal(chaveNFe string) -> RetornoOfDocumentosCTepIzbOyUQ
  result name=BuscarNotaFiscalResult opt nil
  param chaveNFe nil
  param BuscarNotaFiscalResult ns={SGT.WebService} nil
  op BuscarCTesFaturadosPendenteDeIntegracao(inicio int, limite int) -> RetornoOfPaginacaoOfint51p1vPsU
  result name=BuscarCTesFaturadosPendenteDeIntegracaoResult opt nil
  param BuscarCTesFaturadosPendenteDeIntegracaoResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoCTeFaturado(protocoloCTe int) -> RetornoOfboolean
  result name=ConfirmarIntegracaoCTeFaturadoResult opt nil
  param ConfirmarIntegracaoCTeFaturadoResult ns={SGT.WebService} nil
  op VerificarSituacaoCTe(chavesCTe ArrayOfstring) -> RetornoOfArrayOfSituacaoCTepIzbOyUQ
  result name=VerificarSituacaoCTeResult opt nil
  param chavesCTe ns={arrays} nil
  param VerificarSituacaoCTeResult ns={SGT.WebService} nil
  op EnviarArquivoXMLCTe(arquivo StreamBody) -> RetornoOfstring
  result name=EnviarArquivoXMLCTeResult opt nil
  param arquivo ns={stream}
  param EnviarArquivoXMLCTeResult ns={SGT.WebService} nil
  op AnularCTe(protocoloCTe int, dataEventoDesacordo string, valorCTeSustituicao decimal, cnpjTomador string, observacaoCTeAnulacao string, observacaoCTeSustituicao string) -> RetornoOfboolean
  result name=AnularCTeResult opt nil
  param dataEventoDesacordo nil
  param cnpjTomador nil
  param observacaoCTeAnulacao nil
  param observacaoCTeSustituicao nil
  param AnularCTeResult ns={SGT.WebService} nil
  op IntegrarDadosCTesAnteriores(protocolo Protocolos[WebService.Carga], Ctes ArrayOfCTe[Embarcador.CTe]) -> RetornoOfboolean
  result name=IntegrarDadosCTesAnterioresResult opt nil
  param protocolo ns={WebService.Carga} nil
  param Ctes ns={Embarcador.CTe} nil
  param IntegrarDadosCTesAnterioresResult ns={SGT.WebService} nil
  op IntegrarCTesAnteriores(protocolo Protocolos[WebService.Carga], TokensXMLCtes ArrayOfTokenCte) -> RetornoOfboolean
  result name=IntegrarCTesAnterioresResult opt nil
  param protocolo ns={WebService.Carga} nil
  param TokensXMLCtes ns={Embarcador.CTe} nil
  param IntegrarCTesAnterioresResult ns={SGT.WebService} nil
  op ReemitirCTesRejeitados(protocoloCarga int) -> RetornoOfboolean
  result name=ReemitirCTesRejeitadosResult opt nil
  param ReemitirCTesRejeitadosResult ns={SGT.WebService} nil
  op RetornarIntegracaoPagamento(retornoIntegracaoPagamento RetornoIntegracaoPagamento) -> RetornoOfboolean
  result name=RetornarIntegracaoPagamentoResult opt nil
  param retornoIntegracaoPagamento ns={Embarcador.Escrituracao} nil
  param RetornarIntegracaoPagamentoResult ns={SGT.WebService} nil
  op BuscarCTePorChave(chaveCTe string) -> RetornoOfCTe_S2VakUsz
  result name=BuscarCTePorChaveResult opt nil
  param chaveCTe nil
  param BuscarCTePorChaveResult ns={SGT.WebService} nil
  op EnviarCTeAnterior(cte CTe[Embarcador.CTe], numeroCarga string, numeroBooking string, numeroOS string) -> RetornoOfboolean
  result name=EnviarCTeAnteriorResult opt nil
  param cte ns={Embarcador.CTe} nil
  param numeroCarga nil
  param numeroBooking nil
  param numeroOS nil
  param EnviarCTeAnteriorResult ns={SGT.WebService} nil
  op EnviarDadosAverbacao(dadosAverbacao DadosAverbacao, numeroCarga string, numeroBooking string, numeroOS string) -> RetornoOfboolean
  result name=EnviarDadosAverbacaoResult opt nil
  param dadosAverbacao ns={Embarcador.CTe} nil
  param numeroCarga nil
  param numeroBooking nil
  param numeroOS nil
  param EnviarDadosAverbacaoResult ns={SGT.WebService} nil
  op BuscarDadosAverbacao(chaveCTe string) -> RetornoOfArrayOfDadosAverbacao_S2VakUsz
  result name=BuscarDadosAverbacaoResult opt nil
  param chaveCTe nil
  param BuscarDadosAverbacaoResult ns={SGT.WebService} nil
  op SalvarDadosDoMercante(dadosDoMercante DadosDoMercante) -> RetornoOfboolean
  result name=SalvarDadosDoMercanteResult opt nil
  param dadosDoMercante ns={WebService.CTe} nil
  param SalvarDadosDoMercanteResult ns={SGT.WebService} nil
  op IntegrarDadosCTeAnteriores(dadosCtes DadosCTes) -> RetornoOfboolean
  result name=IntegrarDadosCTeAnterioresResult opt nil
  param dadosCtes ns={WebService.CTe} nil
  param IntegrarDadosCTeAnterioresResult ns={SGT.WebService} nil
  op RealizarAnulacaoGerencial(requestAnulacao RequestAnulacaoGerencial) -> RetornoOfboolean
  result name=RealizarAnulacaoGerencialResult opt nil
  param requestAnulacao ns={WebService.CTe} nil
  param RealizarAnulacaoGerencialResult ns={SGT.WebService} nil
  op EnviarCTe(cte CTe[Embarcador.CTe], protocoloCarga int) -> RetornoOfboolean
  result name=EnviarCTeResult opt nil
  param cte ns={Embarcador.CTe} nil
  param EnviarCTeResult ns={SGT.WebService} nil
)contract";

}  // namespace

// Expands to a file-local gModule plus the initialize(), finalize() and module() that
// FreightContracts.h declares, so it must stay inside this namespace and below kDescription, which
// it names unqualified. The argument is also stringized: WSCTe becomes the module name "WSCTe",
// the same name the description's module line carries. gModule is constinit, so its constructor
// arguments must be constant expressions; that is why kDescription is constexpr and why the
// "freight" include holds the address of freightCatalogue() instead of the text, whose value is
// defined elsewhere and not usable at compile time. Registration waits for initialize(); module()
// returns a reference to this single instance, not a copy.
VORKA_FREIGHT_MODULE_ENTRY(WSCTe)

}  // namespace vorka::services::WSCTe
