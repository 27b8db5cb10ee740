// Written by tools/freight-contracts from the freight platform's contract tables; edit the
// tables or the script, not this file.
#include "services/freight/FreightContracts.h"
#include "services/freight/FreightCatalogue.h"

namespace vorka::services::WSCargas {
namespace {

// ICargas, loads and orders: 101 operations, every one returning an envelope of SGT.WebService; the
// types are the catalogue's that the operations reach, registered as this module's own copies.
constexpr std::string_view kDescription = R"contract(
module WSCargas
include freight

interface ICargas {84AE44A1-D31A-3469-0250-07F89224BC94}
  namespace {tool}
  encoding utf-8
  action {tool}ICargas/%operationName%
  doclit
  op GerarEncaixeRetira(carregamentoIntegracao Carregamento[WebService.Carregamento.EncaixeRetira]) -> RetornoOfArrayOfProtocolosVQbIXuKl
  result name=GerarEncaixeRetiraResult opt nil
  param carregamentoIntegracao ns={WebService.Carregamento.EncaixeRetira} nil
  param GerarEncaixeRetiraResult ns={SGT.WebService} nil
  op AtualizarPLPeObejtoPostalCorreios(postagensCorreios ArrayOfPostagemCorreios) -> RetornoOfboolean
  result name=AtualizarPLPeObejtoPostalCorreiosResult opt nil
  param postagensCorreios ns={WebService.Carga} nil
  param AtualizarPLPeObejtoPostalCorreiosResult ns={SGT.WebService} nil
  op RecebimentoBooking(booking Booking) -> RetornoOfboolean
  result name=RecebimentoBookingResult opt nil
  param booking ns={WebService.Carga} nil
  param RecebimentoBookingResult ns={SGT.WebService} nil
  op SolicitarPreCalculoCarga(cargaIntegracaoPreCalculo CargaPreCalculoFrete) -> RetornoOfboolean
  result name=SolicitarPreCalculoCargaResult opt nil
  param cargaIntegracaoPreCalculo ns={WebService.Carga} nil
  param SolicitarPreCalculoCargaResult ns={SGT.WebService} nil
  op InformarRotaCarga(rotaFrete CargaRotaFrete) -> RetornoOfboolean
  result name=InformarRotaCargaResult opt nil
  param rotaFrete ns={WebService.Carga} nil
  param InformarRotaCargaResult ns={SGT.WebService} nil
  op IntegrarValePedagioCarga(integracaoValePedagio ValePedagio[WebService.Carga]) -> RetornoOfboolean
  result name=IntegrarValePedagioCargaResult opt nil
  param integracaoValePedagio ns={WebService.Carga} nil
  param IntegrarValePedagioCargaResult ns={SGT.WebService} nil
  op InformarDadosTransporteCarga(dadosTransporte DadosTransporte) -> RetornoOfboolean
  result name=InformarDadosTransporteCargaResult opt nil
  param dadosTransporte ns={WebService.Carga} nil
  param InformarDadosTransporteCargaResult ns={SGT.WebService} nil
  op InformarEmbarqueContainer(embarqueContainer EmbarqueContainer) -> RetornoOfboolean
  result name=InformarEmbarqueContainerResult opt nil
  param embarqueContainer ns={WebService.Carga} nil
  param InformarEmbarqueContainerResult ns={SGT.WebService} nil
  op GerarCarregamento(carregamento Carregamento[Embarcador.Carga]) -> RetornoOfint
  result name=GerarCarregamentoResult opt nil
  param carregamento ns={Embarcador.Carga} nil
  param GerarCarregamentoResult ns={SGT.WebService} nil
  op AjustarDatasPedido(ajusteDatasPedido AjusteDatasPedido) -> RetornoOfboolean
  result name=AjustarDatasPedidoResult opt nil
  param ajusteDatasPedido ns={WebService.Carga} nil
  param AjustarDatasPedidoResult ns={SGT.WebService} nil
  op CallbackIntegracaoBooking(retornoBooking RetornoBooking) -> RetornoOfboolean
  result name=CallbackIntegracaoBookingResult opt nil
  param retornoBooking ns={WebService.Carga} nil
  param CallbackIntegracaoBookingResult ns={SGT.WebService} nil
  op SalvarDocumentoTransporte(documentoTransporte DocumentoTransporte) -> RetornoOfint
  result name=SalvarDocumentoTransporteResult opt nil
  param documentoTransporte ns={WebService.Rest} nil
  param SalvarDocumentoTransporteResult ns={SGT.WebService} nil
  op AdicionarCargaCompleta(cargaIntegracaoCompleta CargaIntegracaoCompleta) -> RetornoOfint
  result name=AdicionarCargaCompletaResult opt nil
  param cargaIntegracaoCompleta ns={WebService.Carga} nil
  param AdicionarCargaCompletaResult ns={SGT.WebService} nil
  op EnviarCancelamentoCarga(envioCancelamentoCarga EnvioCancelamentoCarga) -> RetornoOfboolean
  result name=EnviarCancelamentoCargaResult opt nil
  param envioCancelamentoCarga ns={WebService.CargaCancelamento} nil
  param EnviarCancelamentoCargaResult ns={SGT.WebService} nil
  op EnviarCargaDocumentos(cargaDocumentos CargaDocumentos) -> RetornoOfboolean
  result name=EnviarCargaDocumentosResult opt nil
  param cargaDocumentos ns={WebService.Carga} nil
  param EnviarCargaDocumentosResult ns={SGT.WebService} nil
  op ConfirmarFrete(protocolo Protocolos[WebService.Carga]) -> RetornoOfboolean
  result name=ConfirmarFreteResult opt nil
  param protocolo ns={WebService.Carga} nil
  param ConfirmarFreteResult ns={SGT.WebService} nil
  op InformarSeparacaoMercadoria(protocolo int, percentualSeparacao int, separacaoMercadoriaConfirmada boolean) -> RetornoOfboolean
  result name=InformarSeparacaoMercadoriaResult opt nil
  param InformarSeparacaoMercadoriaResult ns={SGT.WebService} nil
  op SalvarNavioViagemDirecao(viagem Viagem) -> RetornoOfboolean
  result name=SalvarNavioViagemDirecaoResult opt nil
  param viagem ns={Embarcador.Carga} nil
  param SalvarNavioViagemDirecaoResult ns={SGT.WebService} nil
  op AlterarQuantidadeContainerBooking(novaQuantidade int, numeroBooking string) -> RetornoOfboolean
  result name=AlterarQuantidadeContainerBookingResult opt nil
  param numeroBooking nil
  param AlterarQuantidadeContainerBookingResult ns={SGT.WebService} nil
  op BuscarCargasPorTransportador() -> RetornoOfArrayOfCargaVQbIXuKl
  result name=BuscarCargasPorTransportadorResult opt nil
  param BuscarCargasPorTransportadorResult ns={SGT.WebService} nil
  op BuscarCargasPorTransportadorV2(naoRetornarCargasComplementares boolean) -> RetornoOfArrayOfCargaVQbIXuKl
  result name=BuscarCargasPorTransportadorV2Result opt nil
  param naoRetornarCargasComplementares nil
  param BuscarCargasPorTransportadorV2Result ns={SGT.WebService} nil
  op ConfirmarIntegracaoCargaTransportador(protocolo int) -> RetornoOfstring
  result name=ConfirmarIntegracaoCargaTransportadorResult opt nil
  param ConfirmarIntegracaoCargaTransportadorResult ns={SGT.WebService} nil
  op EncerrarCarga(protocoloIntegracaoCarga int, ObservacaoEncerramento string) -> RetornoOfboolean
  result name=EncerrarCargaResult opt nil
  param ObservacaoEncerramento nil
  param EncerrarCargaResult ns={SGT.WebService} nil
  op BuscaTiposDeOperacao(inicio int, limite int) -> RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU
  result name=BuscaTiposDeOperacaoResult opt nil
  param BuscaTiposDeOperacaoResult ns={SGT.WebService} nil
  op BuscarModelosVeiculares(inicio int, limite int) -> RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU
  result name=BuscarModelosVeicularesResult opt nil
  param BuscarModelosVeicularesResult ns={SGT.WebService} nil
  op BuscarTiposDeCargaEmbarcador(inicio int, limite int) -> RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU
  result name=BuscarTiposDeCargaEmbarcadorResult opt nil
  param BuscarTiposDeCargaEmbarcadorResult ns={SGT.WebService} nil
  op ConsultarCargaAtivaPorNumero(numeroCarga string) -> RetornoOfProtocolosVQbIXuKl
  result name=ConsultarCargaAtivaPorNumeroResult opt nil
  param numeroCarga nil
  param ConsultarCargaAtivaPorNumeroResult ns={SGT.WebService} nil
  op AtualizarPedido(dadosIntegracao CargaIntegracao, protocoloCarga int, protocoloPedido int) -> RetornoOfboolean
  result name=AtualizarPedidoResult opt nil
  param dadosIntegracao ns={WebService.Carga} nil
  param AtualizarPedidoResult ns={SGT.WebService} nil
  op AdicionarCarga(cargaIntegracao CargaIntegracao) -> RetornoOfProtocolosVQbIXuKl
  result name=AdicionarCargaResult opt nil
  param cargaIntegracao ns={WebService.Carga} nil
  param AdicionarCargaResult ns={SGT.WebService} nil
  op AdicionarAgrupamentoDeCargas(Agrupador Agrupador) -> RetornoOfint
  result name=AdicionarAgrupamentoDeCargasResult opt nil
  param Agrupador ns={WebService.Carga.Agrupamento} nil
  param AdicionarAgrupamentoDeCargasResult ns={SGT.WebService} nil
  op AgruparCargas(ProtocoloCargas ArrayOfint) -> RetornoOfint
  result name=AgruparCargasResult opt nil
  param ProtocoloCargas ns={arrays} nil
  param AgruparCargasResult ns={SGT.WebService} nil
  op AtualizarCarga(cargaIntegracao CargaIntegracao, protocolo Protocolos[WebService.Carga]) -> RetornoOfboolean
  result name=AtualizarCargaResult opt nil
  param cargaIntegracao ns={WebService.Carga} nil
  param protocolo ns={WebService.Carga} nil
  param AtualizarCargaResult ns={SGT.WebService} nil
  op AtualizarValorFrete(protocolo Protocolos[WebService.Carga], valorFrete FreteValor) -> RetornoOfboolean
  result name=AtualizarValorFreteResult opt nil
  param protocolo ns={WebService.Carga} nil
  param valorFrete ns={Embarcador.Frete} nil
  param AtualizarValorFreteResult ns={SGT.WebService} nil
  op AtualizarStatusPreCarga(protocolo Protocolos[WebService.Carga], etapas ArrayOfAtualizacaoStatusEtapa) -> RetornoOfboolean
  result name=AtualizarStatusPreCargaResult opt nil
  param protocolo ns={WebService.Carga} nil
  param etapas ns={WebService.GestaoPatio} nil
  param AtualizarStatusPreCargaResult ns={SGT.WebService} nil
  op AtualizarRolagemCarga(cargaAtualizacaoRolagem CargaAtualizacaoRolagem, protocolo Protocolos[WebService.Carga]) -> RetornoOfboolean
  result name=AtualizarRolagemCargaResult opt nil
  param cargaAtualizacaoRolagem ns={WebService.Carga} nil
  param protocolo ns={WebService.Carga} nil
  param AtualizarRolagemCargaResult ns={SGT.WebService} nil
  op BuscarCarga(protocolo Protocolos[WebService.Carga]) -> RetornoOfArrayOfCargaIntegracaoVQbIXuKl
  result name=BuscarCargaResult opt nil
  param protocolo ns={WebService.Carga} nil
  param BuscarCargaResult ns={SGT.WebService} nil
  op BuscarCargasAgrupadasAguardandoIntegracao() -> RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl
  result name=BuscarCargasAgrupadasAguardandoIntegracaoResult opt nil
  param BuscarCargasAgrupadasAguardandoIntegracaoResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoCargasAgrupadas(ListaProtocoloCarga ArrayOfint) -> RetornoOfboolean
  result name=ConfirmarIntegracaoCargasAgrupadasResult opt nil
  param ListaProtocoloCarga ns={arrays} nil
  param ConfirmarIntegracaoCargasAgrupadasResult ns={SGT.WebService} nil
  op BuscarSituacaoCarga(protocolo Protocolos[WebService.Carga]) -> RetornoOfArrayOfCargaSituacaoVQbIXuKl
  result name=BuscarSituacaoCargaResult opt nil
  param protocolo ns={WebService.Carga} nil
  param BuscarSituacaoCargaResult ns={SGT.WebService} nil
  op BuscarDocumentacao(protocolo Protocolos[Embarcador.Documentos]) -> RetornoOfArrayOfDocumentacaooGuvdyq5
  result name=BuscarDocumentacaoResult opt nil
  param protocolo ns={Embarcador.Documentos} nil
  param BuscarDocumentacaoResult ns={SGT.WebService} nil
  op BuscarDocumentacoesPendentesIntegracao(inicio int, limite int) -> RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU
  result name=BuscarDocumentacoesPendentesIntegracaoResult opt nil
  param BuscarDocumentacoesPendentesIntegracaoResult ns={SGT.WebService} nil
  op BuscarCargasPendentesIntegracao(inicio int, limite int, codigoIntegracaoTipoOperacao string, codigoIntegracaoFilial string) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
  result name=BuscarCargasPendentesIntegracaoResult opt nil
  param codigoIntegracaoTipoOperacao nil
  param codigoIntegracaoFilial nil
  param BuscarCargasPendentesIntegracaoResult ns={SGT.WebService} nil
  op BuscarCargasRedespachoPendenteIntegracao(inicio int, limite int) -> RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
  result name=BuscarCargasRedespachoPendenteIntegracaoResult opt nil
  param BuscarCargasRedespachoPendenteIntegracaoResult ns={SGT.WebService} nil
  op AdicionarPedido(protocolo Protocolos[WebService.Carga], cargaIntegracao CargaIntegracao) -> RetornoOfProtocolosVQbIXuKl
  result name=AdicionarPedidoResult opt nil
  param protocolo ns={WebService.Carga} nil
  param cargaIntegracao ns={WebService.Carga} nil
  param AdicionarPedidoResult ns={SGT.WebService} nil
  op TransferirPedidoEntreCargas(protocoloOriginal Protocolos[WebService.Carga], protocoloFinal Protocolos[WebService.Carga]) -> RetornoOfboolean
  result name=TransferirPedidoEntreCargasResult opt nil
  param protocoloOriginal ns={WebService.Carga} nil
  param protocoloFinal ns={WebService.Carga} nil
  param TransferirPedidoEntreCargasResult ns={SGT.WebService} nil
  op RemoverPedido(protocolo Protocolos[WebService.Carga]) -> RetornoOfboolean
  result name=RemoverPedidoResult opt nil
  param protocolo ns={WebService.Carga} nil
  param RemoverPedidoResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoCarga(protocolo Protocolos[WebService.Carga]) -> RetornoOfboolean
  result name=ConfirmarIntegracaoCargaResult opt nil
  param protocolo ns={WebService.Carga} nil
  param ConfirmarIntegracaoCargaResult ns={SGT.WebService} nil
  op FecharCarga(protocoloIntegracaoCarga int) -> RetornoOfboolean
  result name=FecharCargaResult opt nil
  param FecharCargaResult ns={SGT.WebService} nil
  op AverbarCarga(protocoloIntegracaoCarga int, codigoBooking int, numeroBooking string, codigoOrdemServico int, numeroOrgemServico string, forma FormaAverbacaoCTE, novoValorMercadoria decimal) -> RetornoOfboolean
  result name=AverbarCargaResult opt nil
  param numeroBooking nil
  param numeroOrgemServico nil
  param forma ns={Dominio.Enumeradores}
  param AverbarCargaResult ns={SGT.WebService} nil
  op BloquearCancelamentoCarga(protocoloIntegracaoCarga int, codigoBooking int, numeroBooking string, codigoOrdemServico int, numeroOrgemServico string) -> RetornoOfboolean
  result name=BloquearCancelamentoCargaResult opt nil
  param numeroBooking nil
  param numeroOrgemServico nil
  param BloquearCancelamentoCargaResult ns={SGT.WebService} nil
  op InformarSinitroAvariaCarga(protocoloIntegracaoCarga int, codigoBooking int, numeroBooking string, codigoOrdemServico int, numeroOrgemServico string, chaveCTe string) -> RetornoOfboolean
  result name=InformarSinitroAvariaCargaResult opt nil
  param numeroBooking nil
  param numeroOrgemServico nil
  param chaveCTe nil
  param InformarSinitroAvariaCargaResult ns={SGT.WebService} nil
  op BuscarCargasAguardandoConfirmacaoCancelamento(inicio int, limite int) -> RetornoOfPaginacaoOfint51p1vPsU
  result name=BuscarCargasAguardandoConfirmacaoCancelamentoResult opt nil
  param BuscarCargasAguardandoConfirmacaoCancelamentoResult ns={SGT.WebService} nil
  op ConfirmarRecebimentoCancelamentoCarga(protocoloIntegracaoCarga int) -> RetornoOfboolean
  result name=ConfirmarRecebimentoCancelamentoCargaResult opt nil
  param ConfirmarRecebimentoCancelamentoCargaResult ns={SGT.WebService} nil
  op SolicitarCancelamentoDaCarga(protocoloIntegracaoCarga int, motivoDoCancelamento string, usuarioERPSolicitouCancelamento string) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
  result name=SolicitarCancelamentoDaCargaResult opt nil
  param motivoDoCancelamento nil
  param usuarioERPSolicitouCancelamento nil
  param SolicitarCancelamentoDaCargaResult ns={SGT.WebService} nil
  op SolicitarCancelamentoDosDocumentosDaCarga(protocoloIntegracaoCarga int, motivoDoCancelamento string, usuarioERPSolicitouCancelamento string) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
  result name=SolicitarCancelamentoDosDocumentosDaCargaResult opt nil
  param motivoDoCancelamento nil
  param usuarioERPSolicitouCancelamento nil
  param SolicitarCancelamentoDosDocumentosDaCargaResult ns={SGT.WebService} nil
  op SolicitarCancelamentoDoPedido(protocoloIntegracaoPedido int, motivoDoCancelamento string) -> RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
  result name=SolicitarCancelamentoDoPedidoResult opt nil
  param motivoDoCancelamento nil
  param SolicitarCancelamentoDoPedidoResult ns={SGT.WebService} nil
  op ConsultarDetalhesCancelamentoDaCarga(protocoloIntegracaoCarga int) -> RetornoOfCargaCancelamentoVQbIXuKl
  result name=ConsultarDetalhesCancelamentoDaCargaResult opt nil
  param ConsultarDetalhesCancelamentoDaCargaResult ns={SGT.WebService} nil
  op ConsultarDetalhesCancelamentoDocumentosDaCarga(protocoloIntegracaoCarga int) -> RetornoOfCargaCancelamentoVQbIXuKl
  result name=ConsultarDetalhesCancelamentoDocumentosDaCargaResult opt nil
  param ConsultarDetalhesCancelamentoDocumentosDaCargaResult ns={SGT.WebService} nil
  op ConsultarRateioFreteProdutos(protocolo Protocolos[WebService.Carga]) -> RetornoOfArrayOfRateioFreteProdutoknUzgH84
  result name=ConsultarRateioFreteProdutosResult opt nil
  param protocolo ns={WebService.Carga} nil
  param ConsultarRateioFreteProdutosResult ns={SGT.WebService} nil
  op BuscarCargaPorCodigosIntegracao(codigosIntegracao CodigosIntegracao) -> RetornoOfArrayOfCargaIntegracaoVQbIXuKl
  result name=BuscarCargaPorCodigosIntegracaoResult opt nil
  param codigosIntegracao ns={WebService.Carga} nil
  param BuscarCargaPorCodigosIntegracaoResult ns={SGT.WebService} nil
  op BuscarResumoCargaPorCodigosIntegracao(codigosIntegracao CodigosIntegracao) -> RetornoOfCargapqvO6z3K
  result name=BuscarResumoCargaPorCodigosIntegracaoResult opt nil
  param codigosIntegracao ns={WebService.Carga} nil
  param BuscarResumoCargaPorCodigosIntegracaoResult ns={SGT.WebService} nil
  op BuscarCarregamentoEmMontagemPendenteIntegracao(inicio int, limite int) -> RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU
  result name=BuscarCarregamentoEmMontagemPendenteIntegracaoResult opt nil
  param BuscarCarregamentoEmMontagemPendenteIntegracaoResult ns={SGT.WebService} nil
  op BuscarCarregamentosPendentesIntegracao(inicio int, limite int) -> RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU
  result name=BuscarCarregamentosPendentesIntegracaoResult opt nil
  param BuscarCarregamentosPendentesIntegracaoResult ns={SGT.WebService} nil
  op BuscarPreCarga(protocoloPreCarga int) -> RetornoOfCarregamentoPreCargaYCIsJlsP
  result name=BuscarPreCargaResult opt nil
  param BuscarPreCargaResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoCarregamento(protocolo int) -> RetornoOfboolean
  result name=ConfirmarIntegracaoCarregamentoResult opt nil
  param ConfirmarIntegracaoCarregamentoResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoCarregamentoEmMontagem(protocolo int) -> RetornoOfboolean
  result name=ConfirmarIntegracaoCarregamentoEmMontagemResult opt nil
  param ConfirmarIntegracaoCarregamentoEmMontagemResult ns={SGT.WebService} nil
  op VincularCargas(protocolos ArrayOfProtocolos[WebService.Carga]) -> RetornoOfboolean
  result name=VincularCargasResult opt nil
  param protocolos ns={WebService.Carga} nil
  param VincularCargasResult ns={SGT.WebService} nil
  op BloquearCargaFilaCarregamento(protocolo int) -> RetornoOfboolean
  result name=BloquearCargaFilaCarregamentoResult opt nil
  param BloquearCargaFilaCarregamentoResult ns={SGT.WebService} nil
  op LiberarCargaFilaCarregamento(protocolo int) -> RetornoOfboolean
  result name=LiberarCargaFilaCarregamentoResult opt nil
  param LiberarCargaFilaCarregamentoResult ns={SGT.WebService} nil
  op LiberarEmissaoSemNFe(protocoloIntegracaoCarga int) -> RetornoOfboolean
  result name=LiberarEmissaoSemNFeResult opt nil
  param LiberarEmissaoSemNFeResult ns={SGT.WebService} nil
  op SolicitarEnvioEmailDocumentosDaCarga(protocoloIntegracaoCarga int, emails string) -> RetornoOfboolean
  result name=SolicitarEnvioEmailDocumentosDaCargaResult opt nil
  param emails nil
  param SolicitarEnvioEmailDocumentosDaCargaResult ns={SGT.WebService} nil
  op ConfirmarImpressaoCarga(protocolo int) -> RetornoOfboolean
  result name=ConfirmarImpressaoCargaResult opt nil
  param ConfirmarImpressaoCargaResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoCargaComCanhotosDigitalizados(protocolo int) -> RetornoOfboolean
  result name=ConfirmarIntegracaoCargaComCanhotosDigitalizadosResult opt nil
  param ConfirmarIntegracaoCargaComCanhotosDigitalizadosResult ns={SGT.WebService} nil
  op AlterarNumeroCarga(protocoloCarga int, numeroCarga string) -> RetornoOfboolean
  result name=AlterarNumeroCargaResult opt nil
  param numeroCarga nil
  param AlterarNumeroCargaResult ns={SGT.WebService} nil
  op RemoverOutrosNumerosCarga(protocoloCarga int, numeroCarga string) -> RetornoOfboolean
  result name=RemoverOutrosNumerosCargaResult opt nil
  param numeroCarga nil
  param RemoverOutrosNumerosCargaResult ns={SGT.WebService} nil
  op ConsultarCargaPedido(protocoloPedido int) -> RetornoOfboolean
  result name=ConsultarCargaPedidoResult opt nil
  param ConsultarCargaPedidoResult ns={SGT.WebService} nil
  op InformarInicioViagemCarga(protocoloCarga int, dataHora string) -> RetornoOfboolean
  result name=InformarInicioViagemCargaResult opt nil
  param dataHora nil
  param InformarInicioViagemCargaResult ns={SGT.WebService} nil
  op BuscarCargasCanceladasPorTransportador() -> RetornoOfArrayOfCargaCancelamentog6I2ue_Sm
  result name=BuscarCargasCanceladasPorTransportadorResult opt nil
  param BuscarCargasCanceladasPorTransportadorResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoCancelamentoTransportador(protocolo int) -> RetornoOfstring
  result name=ConfirmarIntegracaoCancelamentoTransportadorResult opt nil
  param ConfirmarIntegracaoCancelamentoTransportadorResult ns={SGT.WebService} nil
  op BuscarDiarioBordo(protocoloCarga int) -> RetornoOfstring
  result name=BuscarDiarioBordoResult opt nil
  param BuscarDiarioBordoResult ns={SGT.WebService} nil
  op AlterarPedido(alteracaoPedido AlteracaoPedido) -> RetornoOfboolean
  result name=AlterarPedidoResult opt nil
  param alteracaoPedido ns={WebService.Pedido} nil
  param AlterarPedidoResult ns={SGT.WebService} nil
  op AtualizarModeloVeicularCarga(modeloVeicular ModeloVeicular, protocolo Protocolos[WebService.Carga]) -> RetornoOfboolean
  result name=AtualizarModeloVeicularCargaResult opt nil
  param modeloVeicular ns={Embarcador.Carga} nil
  param protocolo ns={WebService.Carga} nil
  param AtualizarModeloVeicularCargaResult ns={SGT.WebService} nil
  op BuscarReciboValePedagio(protocoloCarga int) -> RetornoOfstring
  result name=BuscarReciboValePedagioResult opt nil
  param BuscarReciboValePedagioResult ns={SGT.WebService} nil
  op BuscarListaReciboValePedagio(protocoloCarga int) -> RetornoOfArrayOfstringuHEDJ7Dj
  result name=BuscarListaReciboValePedagioResult opt nil
  param BuscarListaReciboValePedagioResult ns={SGT.WebService} nil
  op BuscarDocumentoCIOT(protocoloCarga int) -> RetornoOfstring
  result name=BuscarDocumentoCIOTResult opt nil
  param BuscarDocumentoCIOTResult ns={SGT.WebService} nil
  op ConsultarAlteracoesPedidosFinalizadas(inicio int, limite int) -> RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU
  result name=ConsultarAlteracoesPedidosFinalizadasResult opt nil
  param ConsultarAlteracoesPedidosFinalizadasResult ns={SGT.WebService} nil
  op BuscarCargasComCanhotosDigitalizados(inicio int, limite int) -> RetornoOfPaginacaoOfint51p1vPsU
  result name=BuscarCargasComCanhotosDigitalizadosResult opt nil
  param BuscarCargasComCanhotosDigitalizadosResult ns={SGT.WebService} nil
  op CriarFaixaTemperatura(codigoIntegracao string, descricao string, faixaInicial decimal, faixaFinal decimal) -> RetornoOfboolean
  result name=CriarFaixaTemperaturaResult opt nil
  param codigoIntegracao nil
  param descricao nil
  param CriarFaixaTemperaturaResult ns={SGT.WebService} nil
  op AtualizarFaixaTemperatura(codigoIntegracao string, descricao string, faixaInicial decimal, faixaFinal decimal) -> RetornoOfboolean
  result name=AtualizarFaixaTemperaturaResult opt nil
  param codigoIntegracao nil
  param descricao nil
  param faixaInicial nil
  param faixaFinal nil
  param AtualizarFaixaTemperaturaResult ns={SGT.WebService} nil
  op BuscarEDINotfisCargas(dataHoraInicio string) -> RetornoOfArrayOfEDINotfisYCIsJlsP
  result name=BuscarEDINotfisCargasResult opt nil
  param dataHoraInicio nil
  param BuscarEDINotfisCargasResult ns={SGT.WebService} nil
  op BuscarAgrupamentoCarga(protocoloCarga int) -> RetornoOfAgrupamentoCargaYCIsJlsP
  result name=BuscarAgrupamentoCargaResult opt nil
  param BuscarAgrupamentoCargaResult ns={SGT.WebService} nil
  op ConfirmarConsultaAlteracoesPedidosFinalizadas(protocolosIntegracaoPedido ArrayOfint) -> RetornoOfboolean
  result name=ConfirmarConsultaAlteracoesPedidosFinalizadasResult opt nil
  param protocolosIntegracaoPedido ns={arrays} nil
  param ConfirmarConsultaAlteracoesPedidosFinalizadasResult ns={SGT.WebService} nil
  op BuscarCargaPedidoDestinado() -> RetornoOfArrayOfCargaVQbIXuKl
  result name=BuscarCargaPedidoDestinadoResult opt nil
  param BuscarCargaPedidoDestinadoResult ns={SGT.WebService} nil
  op BuscarDetalhesValePedagio(protocoloCarga int) -> RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU
  result name=BuscarDetalhesValePedagioResult opt nil
  param BuscarDetalhesValePedagioResult ns={SGT.WebService} nil
  op ConfirmarIntegracaoCargaPedidoDestinado(protocolo int) -> RetornoOfboolean
  result name=ConfirmarIntegracaoCargaPedidoDestinadoResult opt nil
  param ConfirmarIntegracaoCargaPedidoDestinadoResult ns={SGT.WebService} nil
  op DisponibilizarCargaPedidosDestinadoParaSeparacao(pedidos ArrayOfPedido[WebService.Carga]) -> RetornoOfboolean
  result name=DisponibilizarCargaPedidosDestinadoParaSeparacaoResult opt nil
  param pedidos ns={WebService.Carga} nil
  param DisponibilizarCargaPedidosDestinadoParaSeparacaoResult ns={SGT.WebService} nil
  op BuscarCargaPorTransportador(protocoloCarga int) -> RetornoOfCargaVQbIXuKl
  result name=BuscarCargaPorTransportadorResult opt nil
  param BuscarCargaPorTransportadorResult ns={SGT.WebService} nil
  op SalvarProduto(produto Produto[Embarcador.Pedido]) -> RetornoOfboolean
  result name=SalvarProdutoResult opt nil
  param produto ns={Embarcador.Pedido} nil
  param SalvarProdutoResult ns={SGT.WebService} nil
  op IniciarViagem(chaveCTe string, dataInicioViagem string, nomeEmpurrador string) -> RetornoOfboolean
  result name=IniciarViagemResult opt nil
  param chaveCTe nil
  param dataInicioViagem nil
  param nomeEmpurrador nil
  param IniciarViagemResult ns={SGT.WebService} nil
  op FinalizarViagem(chaveCTe string, dataFinalViagem string) -> RetornoOfboolean
  result name=FinalizarViagemResult opt nil
  param chaveCTe nil
  param dataFinalViagem nil
  param FinalizarViagemResult ns={SGT.WebService} nil
  op AtualizarPrevisaoEntrega(chaveCTe string, dataPrevisaoEntrega string) -> RetornoOfboolean
  result name=AtualizarPrevisaoEntregaResult opt nil
  param chaveCTe nil
  param dataPrevisaoEntrega nil
  param AtualizarPrevisaoEntregaResult ns={SGT.WebService} nil
)contract";

}  // namespace

// The expansion has to stay below kDescription and inside this namespace: the text sits in the
// unnamed namespace, so it has internal linkage and no other translation unit can name it, and
// this line is the only code here that can reach it. It stands outside the unnamed namespace, so
// what it declares is not forced to be local to this file. WSCargas is spelled three times, as the
// namespace, in the text's module line and as the argument here; the compiler does not compare the
// text with the other two. The view points at a string literal, so its characters last for the
// whole run.
VORKA_FREIGHT_MODULE_ENTRY(WSCargas)

}  // namespace vorka::services::WSCargas
