// Written by tools/freight-contracts from the freight platform's contract tables; edit the
// tables or the script, not this file.
#include "services/freight/FreightContracts.h"
#include "services/freight/FreightCatalogue.h"

namespace vorka::services::WSNFe {
namespace {

// INFe, invoices and delivery receipts: 34 operations, every one returning an envelope of SGT.WebService; the
// types are the catalogue's that the operations reach, registered as this module's own copies.
constexpr std::string_view kDescription = R"contract(
module WSNFe
include freight

interface INFe {962A44B6-80C1-3A54-84D7-09A893F36BCC}
  namespace {tool}
  encoding utf-8
  action {tool}INFe/%operationName%
  doclit
  op BuscarNotasFiscaisVinculadas(protocoloCarga int, protocoloPedido int, chaveCTe string, inicio int, limite int) -> RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
  result name=BuscarNotasFiscaisVinculadasResult opt nil
  param chaveCTe nil
  param BuscarNotasFiscaisVinculadasResult ns={SGT.WebService} nil
  op EnviarStreamImagemCanhoto(imagem StreamBody) -> RetornoOfstring
  result name=EnviarStreamImagemCanhotoResult opt nil
  param imagem ns={stream}
  param EnviarStreamImagemCanhotoResult ns={SGT.WebService} nil
  op EnviarImagemCanhotoLeituraOCR(usuario int, tokenImagem string) -> RetornoOfboolean
  result name=EnviarImagemCanhotoLeituraOCRResult opt nil
  param tokenImagem nil
  param EnviarImagemCanhotoLeituraOCRResult ns={SGT.WebService} nil
  op EnviarImagemCanhoto(latitude string, longitude string, usuario int, canhoto int, tokenImagem string, dataEntregaNotaCliente dateTime, chaveNFe string, numeroNota int, serieNota int, cnpjCpfEmissor string) -> RetornoOfboolean
  result name=EnviarImagemCanhotoResult opt nil
  param latitude nil
  param longitude nil
  param tokenImagem nil
  param dataEntregaNotaCliente nil
  param chaveNFe nil
  param cnpjCpfEmissor nil
  param EnviarImagemCanhotoResult ns={SGT.WebService} nil
  op BuscarCargasAguardandoNotasFiscais(inicio int, limite int, codigoTipoOperacao string) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
  result name=BuscarCargasAguardandoNotasFiscaisResult opt nil
  param codigoTipoOperacao nil
  param BuscarCargasAguardandoNotasFiscaisResult ns={SGT.WebService} nil
  op ConfirmarRecebimentoCargaAguardandoNotasFiscais(protocolo Protocolos[WebService.Carga]) -> RetornoOfboolean
  result name=ConfirmarRecebimentoCargaAguardandoNotasFiscaisResult opt nil
  param protocolo ns={WebService.Carga} nil
  param ConfirmarRecebimentoCargaAguardandoNotasFiscaisResult ns={SGT.WebService} nil
  op EnviarArquivoXMLNFe(arquivo StreamBody) -> RetornoOfstring
  result name=EnviarArquivoXMLNFeResult opt nil
  param arquivo ns={stream}
  param EnviarArquivoXMLNFeResult ns={SGT.WebService} nil
  op IntegrarNotasFiscais(protocolo Protocolos[WebService.Carga], TokensXMLNotasFiscais ArrayOfTokenNF) -> RetornoOfboolean
  result name=IntegrarNotasFiscaisResult opt nil
  param protocolo ns={WebService.Carga} nil
  param TokensXMLNotasFiscais ns={Embarcador.NFe} nil
  param IntegrarNotasFiscaisResult ns={SGT.WebService} nil
  op IntegrarNotasFiscaisComAverbacaoeValePedagio(protocolo Protocolos[WebService.Carga], TokensXMLNotasFiscais ArrayOfTokenNF, Averbacao Averbacao, ValePedagio ValePedagio[MDFe]) -> RetornoOfboolean
  result name=IntegrarNotasFiscaisComAverbacaoeValePedagioResult opt nil
  param protocolo ns={WebService.Carga} nil
  param TokensXMLNotasFiscais ns={Embarcador.NFe} nil
  param Averbacao ns={Embarcador.Carga} nil
  param ValePedagio ns={MDFe} nil
  param IntegrarNotasFiscaisComAverbacaoeValePedagioResult ns={SGT.WebService} nil
  op IntegrarNotaFiscal(tokenXML TokenNF) -> RetornoOfint
  result name=IntegrarNotaFiscalResult opt nil
  param tokenXML ns={Embarcador.NFe} nil
  param IntegrarNotaFiscalResult ns={SGT.WebService} nil
  op InformarCancelamentoNotaFiscal(protocoloNFe int) -> RetornoOfboolean
  result name=InformarCancelamentoNotaFiscalResult opt nil
  param InformarCancelamentoNotaFiscalResult ns={SGT.WebService} nil
  op IntegrarNotaFiscalPorPedido(Pedido Pedido[WebService.Carga], TokenXMLNotaFiscal TokenNF) -> RetornoOfboolean
  result name=IntegrarNotaFiscalPorPedidoResult opt nil
  param Pedido ns={WebService.Carga} nil
  param TokenXMLNotaFiscal ns={Embarcador.NFe} nil
  param IntegrarNotaFiscalPorPedidoResult ns={SGT.WebService} nil
  op SolicitarNotasFiscais(protocoloCarga int) -> RetornoOfboolean
  result name=SolicitarNotasFiscaisResult opt nil
  param SolicitarNotasFiscaisResult ns={SGT.WebService} nil
  op BuscarCanhotosAvulsos(protocoloIntegracaoCarga int, inicio int, limite int) -> RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU
  result name=BuscarCanhotosAvulsosResult opt nil
  param BuscarCanhotosAvulsosResult ns={SGT.WebService} nil
  op BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario(inicio int, limite int) -> RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
  result name=BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatarioResult opt nil
  param BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatarioResult ns={SGT.WebService} nil
  op ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario(protocoloNFe int) -> RetornoOfboolean
  result name=ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatarioResult opt nil
  param ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatarioResult ns={SGT.WebService} nil
  op ExcluirNotaFiscalPorChave(protocolo Protocolos[WebService.Carga], chaveNFe string) -> RetornoOfboolean
  result name=ExcluirNotaFiscalPorChaveResult opt nil
  param protocolo ns={WebService.Carga} nil
  param chaveNFe nil
  param ExcluirNotaFiscalPorChaveResult ns={SGT.WebService} nil
  op ExcluirNotaFiscal(protocolo Protocolos[WebService.Carga], protocoloNotaFiscal int) -> RetornoOfboolean
  result name=ExcluirNotaFiscalResult opt nil
  param protocolo ns={WebService.Carga} nil
  param ExcluirNotaFiscalResult ns={SGT.WebService} nil
  op RemoverNotaFiscal(notaFiscal NotaFiscal[WebService.Carga]) -> RetornoOfboolean
  result name=RemoverNotaFiscalResult opt nil
  param notaFiscal ns={WebService.Carga} nil
  param RemoverNotaFiscalResult ns={SGT.WebService} nil
  op InformarNotasFiscaisPorNumeroControle(notasFiscais ArrayOfNotaFiscal[Embarcador.NFe], NumeroControle string) -> RetornoOfboolean
  result name=InformarNotasFiscaisPorNumeroControleResult opt nil
  param notasFiscais ns={Embarcador.NFe} nil
  param NumeroControle nil
  param InformarNotasFiscaisPorNumeroControleResult ns={SGT.WebService} nil
  op InformarDadosContabeisNotaFiscal(notasFiscais ArrayOfNotaFiscal[Embarcador.NFe]) -> RetornoOfboolean
  result name=InformarDadosContabeisNotaFiscalResult opt nil
  param notasFiscais ns={Embarcador.NFe} nil
  param InformarDadosContabeisNotaFiscalResult ns={SGT.WebService} nil
  op IntegrarDadosNotasFiscais(protocolo Protocolos[WebService.Carga], notasFiscais ArrayOfNotaFiscal[Embarcador.NFe]) -> RetornoOfboolean
  result name=IntegrarDadosNotasFiscaisResult opt nil
  param protocolo ns={WebService.Carga} nil
  param notasFiscais ns={Embarcador.NFe} nil
  param IntegrarDadosNotasFiscaisResult ns={SGT.WebService} nil
  op EnviarStreamImagemOcorrencia(imagem StreamBody) -> RetornoOfstring
  result name=EnviarStreamImagemOcorrenciaResult opt nil
  param imagem ns={stream}
  param EnviarStreamImagemOcorrenciaResult ns={SGT.WebService} nil
  op EnviarDigitalizacaoCanhoto(canhotoIntegracao Canhoto) -> RetornoOfboolean
  result name=EnviarDigitalizacaoCanhotoResult opt nil
  param canhotoIntegracao ns={Embarcador.NFe} nil
  param EnviarDigitalizacaoCanhotoResult ns={SGT.WebService} nil
  op EnviarImagemOcorrencia(usuario int, ocorrencia int, tokenImagem string) -> RetornoOfboolean
  result name=EnviarImagemOcorrenciaResult opt nil
  param tokenImagem nil
  param EnviarImagemOcorrenciaResult ns={SGT.WebService} nil
  op BuscarCanhotosNotasFiscaisDigitalizados(inicio int, limite int) -> RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU
  result name=BuscarCanhotosNotasFiscaisDigitalizadosResult opt nil
  param BuscarCanhotosNotasFiscaisDigitalizadosResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais(protocolo int) -> RetornoOfboolean
  result name=ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscaisResult opt nil
  param ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscaisResult ns={SGT.WebService} nil
  op BuscarCanhoto(protocolo int) -> RetornoOfCanhotoNotaFiscal6G1AQy_Sx
  result name=BuscarCanhotoResult opt nil
  param BuscarCanhotoResult ns={SGT.WebService} nil
  op BuscarCanhotoPorChaveNFe(chaveNFe string) -> RetornoOfCanhotoNotaFiscal6G1AQy_Sx
  result name=BuscarCanhotoPorChaveNFeResult opt nil
  param chaveNFe nil
  param BuscarCanhotoPorChaveNFeResult ns={SGT.WebService} nil
  op SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido int, motivoDoCancelamento string) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
  result name=SolicitarCancelamentoDoPedidoResult opt nil
  param motivoDoCancelamento nil
  param SolicitarCancelamentoDoPedidoResult ns={SGT.WebService} nil
  op EnvioNFeColeta(numeroOS string, numeroContainer string, taraContainer decimal, listaLacres ArrayOfstring, listaChaves ArrayOfstring) -> RetornoOfboolean
  result name=EnvioNFeColetaResult opt nil
  param numeroOS nil
  param numeroContainer nil
  param listaLacres ns={arrays} nil
  param listaChaves ns={arrays} nil
  param EnvioNFeColetaResult ns={SGT.WebService} nil
  op BuscarNotasPorNumeroCarga(numerosCarga ArrayOfstring, dataCriacaoCargaInicial string, dataCriacaoCargaFinal string, codigoIntegracaoFilial string, destinatario string, codigoTipoOperacao string) -> RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU
  result name=BuscarNotasPorNumeroCargaResult opt nil
  param numerosCarga ns={arrays} nil
  param dataCriacaoCargaInicial nil
  param dataCriacaoCargaFinal nil
  param codigoIntegracaoFilial nil
  param destinatario nil
  param codigoTipoOperacao nil
  param BuscarNotasPorNumeroCargaResult ns={SGT.WebService} nil
  op EnviarXMLNotaFiscal(arquivo StreamBody) -> RetornoOfstring
  result name=EnviarXMLNotaFiscalResult opt nil
  param arquivo ns={stream}
  param EnviarXMLNotaFiscalResult ns={SGT.WebService} nil
  op VincularNotaFiscal(protocolo Protocolos[WebService.Carga], listaNotasFiscaisChaves ArrayOfNotaFiscalChave) -> RetornoOfboolean
  result name=VincularNotaFiscalResult opt nil
  param protocolo ns={WebService.Carga} nil
  param listaNotasFiscaisChaves ns={Embarcador.NFe} nil
  param VincularNotaFiscalResult ns={SGT.WebService} nil
)contract";

}  // namespace

// A bracket after a type picks between catalogue types of one name, and the parameter's ns entry
// has to agree with it: RemoverNotaFiscal takes NotaFiscal[WebService.Carga],
// IntegrarDadosNotasFiscais takes ArrayOfNotaFiscal[Embarcador.NFe]. File content travels as the
// single StreamBody parameter of an operation that returns RetornoOfstring, while
// EnviarImagemCanhoto and EnviarImagemOcorrencia carry only a tokenImagem string.
// dataEntregaNotaCliente is a dateTime marked nil, so a delivery date may be absent, unlike the
// int parameters beside it. BuscarNotasPorNumeroCarga returns a Paginacao envelope but takes no
// inicio or limite, so its caller cannot choose the page.
VORKA_FREIGHT_MODULE_ENTRY(WSNFe)

}  // namespace vorka::services::WSNFe
