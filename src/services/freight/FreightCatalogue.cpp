// Written by tools/freight-contracts from the freight platform's contract tables; edit the
// tables or the script, not this file.
#include "services/freight/FreightCatalogue.h"

namespace vorka::services::freight {

// Holds the freight service's data types as one line-based text, so a type is changed as data and
// not as code. The ns lines give short aliases, and each namespace section then declares its
// classes, enums and lists. A class field is a name, a type and optional marks such as nil, always
// or item=, which names the element of a list. Where several namespaces share a type name,
// brackets pick one: Pedido[WebService.Carga] is not Pedido[WebService.Ocorrencia]. Long enums run
// on over further indented lines. The view points at a literal, so it stays valid for the whole
// run.
const std::string_view kFreightCatalogue = R"contract(
# The freight platform's data contracts, envelopes, pages, lists and enumerations, each once,
# keyed by namespace and XML name. Written by tools/freight-contracts; edit that, not this.
elements
default text opt nil
default list opt nil
default object opt nil
default value opt
ns SGT.WebService {datacontract}2004/07/SGT.WebService
ns Dominio.Enumeradores {datacontract}2004/07/Dominio.Enumeradores
ns Embarcador.Enumeradores {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores
ns Enumerador {datacontract}2004/07/Dominio.ObjetosDeValor.Enumerador
ns Dominio.ObjetosDeValor {datacontract}2004/07/Dominio.ObjetosDeValor
ns CTe {datacontract}2004/07/Dominio.ObjetosDeValor.CTe
ns Embarcador.CTe {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.CTe
ns Embarcador.Carga {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Carga
ns Embarcador.Carga.MontagemCarga {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga
ns Embarcador.ConfiguracaoContabil {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil
ns Embarcador.Documentos {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Documentos
ns Embarcador.Escrituracao {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Escrituracao
ns Embarcador.Filial {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Filial
ns Embarcador.Financeiro {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Financeiro
ns Embarcador.Frete {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Frete
ns Embarcador.Frota {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Frota
ns Embarcador.ICMS {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.ICMS
ns Embarcador.ISS {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.ISS
ns Embarcador.Localidade {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade
ns Embarcador.Logistica {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Logistica
ns Embarcador.NFe {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.NFe
ns Embarcador.Pedido {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido
ns Embarcador.Pessoas {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas
ns Embarcador.Produtos {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Produtos
ns Embarcador.Usuarios {datacontract}2004/07/Dominio.ObjetosDeValor.Embarcador.Usuarios
ns MDFe {datacontract}2004/07/Dominio.ObjetosDeValor.MDFe
ns WebService {datacontract}2004/07/Dominio.ObjetosDeValor.WebService
ns WebService.CTe {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.CTe
ns WebService.Carga {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.Carga
ns WebService.Carga.Agrupamento {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.Carga.Agrupamento
ns WebService.Carga.Resumo {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo
ns WebService.CargaCancelamento {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento
ns WebService.Carregamento.EncaixeRetira {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira
ns WebService.GestaoPatio {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.GestaoPatio
ns WebService.MDFe {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.MDFe
ns WebService.NFe {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.NFe
ns WebService.Ocorrencia {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.Ocorrencia
ns WebService.Pedido {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.Pedido
ns WebService.Rest {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.Rest
ns WebService.Rest.Unilever {datacontract}2004/07/Dominio.ObjetosDeValor.WebService.Rest.Unilever

namespace {SGT.WebService}
class RetornoOfArrayOfProtocolosVQbIXuKl
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfProtocolos[WebService.Carga] item=Protocolos
  Status boolean
class RetornoOfboolean
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto boolean
  Status boolean
class RetornoOfint
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto int
  Status boolean
class RetornoOfArrayOfCargaVQbIXuKl
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfCarga item=Carga
  Status boolean
class RetornoOfstring
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto string
  Status boolean
class PaginacaoOfTipoOperacaoYCIsJlsP
  Itens ArrayOfTipoOperacao item=TipoOperacao
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfTipoOperacaoYCIsJlsP
  Status boolean
class PaginacaoOfModeloVeicularYCIsJlsP
  Itens ArrayOfModeloVeicular item=ModeloVeicular
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfModeloVeicularYCIsJlsP
  Status boolean
class PaginacaoOfTipoCargaEmbarcadorYCIsJlsP
  Itens ArrayOfTipoCargaEmbarcador item=TipoCargaEmbarcador
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfTipoCargaEmbarcadorYCIsJlsP
  Status boolean
class RetornoOfProtocolosVQbIXuKl
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto Protocolos[WebService.Carga]
  Status boolean
class RetornoOfArrayOfCargaIntegracaoVQbIXuKl
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfCargaIntegracao item=CargaIntegracao
  Status boolean
class RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfCargaAgrupadaAguardandoIntegracao item=CargaAgrupadaAguardandoIntegracao
  Status boolean
class RetornoOfArrayOfCargaSituacaoVQbIXuKl
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfCargaSituacao item=CargaSituacao
  Status boolean
class RetornoOfArrayOfDocumentacaooGuvdyq5
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfDocumentacao item=Documentacao
  Status boolean
class PaginacaoOfProtocolosoGuvdyq5
  Itens ArrayOfProtocolos[Embarcador.Documentos] item=Protocolos
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfProtocolosoGuvdyq5
  Status boolean
class PaginacaoOfProtocolosVQbIXuKl
  Itens ArrayOfProtocolos[WebService.Carga] item=Protocolos
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfProtocolosVQbIXuKl
  Status boolean
class PaginacaoOfint
  Itens ArrayOfint item=int
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfint51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfint
  Status boolean
class RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto RetornoSolicitacaoCancelamento
  Status boolean
class RetornoOfCargaCancelamentoVQbIXuKl
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto CargaCancelamento[WebService.Carga]
  Status boolean
class RetornoOfArrayOfRateioFreteProdutoknUzgH84
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfRateioFreteProduto item=RateioFreteProduto
  Status boolean
class RetornoOfCargapqvO6z3K
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto Carga[WebService.Carga.Resumo]
  Status boolean
class PaginacaoOfCarregamentoYCIsJlsP
  Itens ArrayOfCarregamento item=Carregamento
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfCarregamentoYCIsJlsP
  Status boolean
class RetornoOfCarregamentoPreCargaYCIsJlsP
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto CarregamentoPreCarga
  Status boolean
class RetornoOfArrayOfCargaCancelamentog6I2ue_Sm
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfCargaCancelamento item=CargaCancelamento
  Status boolean
class RetornoOfArrayOfstringuHEDJ7Dj
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfstring item=string
  Status boolean
class PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H
  Itens ArrayOfRetornoAlteracaoPedido item=RetornoAlteracaoPedido
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H
  Status boolean
class RetornoOfArrayOfEDINotfisYCIsJlsP
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfEDINotfis item=EDINotfis
  Status boolean
class RetornoOfAgrupamentoCargaYCIsJlsP
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto AgrupamentoCarga
  Status boolean
class PaginacaoOfValePedagioVQbIXuKl
  Itens ArrayOfValePedagio[WebService.Carga] item=ValePedagio
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfValePedagioVQbIXuKl
  Status boolean
class RetornoOfCargaVQbIXuKl
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto Carga[WebService.Carga]
  Status boolean
class PaginacaoOfNotaFiscal6G1AQy_Sx
  Itens ArrayOfNotaFiscal[Embarcador.NFe] item=NotaFiscal
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfNotaFiscal6G1AQy_Sx
  Status boolean
class PaginacaoOfCanhotoAvulso6G1AQy_Sx
  Itens ArrayOfCanhotoAvulso item=CanhotoAvulso
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfCanhotoAvulso6G1AQy_Sx
  Status boolean
class PaginacaoOfCanhoto6G1AQy_Sx
  Itens ArrayOfCanhoto item=Canhoto
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfCanhoto6G1AQy_Sx
  Status boolean
class RetornoOfCanhotoNotaFiscal6G1AQy_Sx
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto CanhotoNotaFiscal
  Status boolean
class PaginacaoOfDadosNotaFiscalgj5B5PAD
  Itens ArrayOfDadosNotaFiscal item=DadosNotaFiscal
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfDadosNotaFiscalgj5B5PAD
  Status boolean
class PaginacaoOfCTeAverbacaopIzbOyUQ
  Itens ArrayOfCTeAverbacao item=CTeAverbacao
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfCTeAverbacaopIzbOyUQ
  Status boolean
class PaginacaoOfCTepIzbOyUQ
  Itens ArrayOfCTe[WebService.CTe] item=CTe
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfCTepIzbOyUQ
  Status boolean
class PaginacaoOfCTeComplementarpIzbOyUQ
  Itens ArrayOfCTeComplementar item=CTeComplementar
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfCTeComplementarpIzbOyUQ
  Status boolean
class RetornoOfCTepIzbOyUQ
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto CTe[WebService.CTe]
  Status boolean
class PaginacaoOfTitulopIzbOyUQ
  Itens ArrayOfTitulo item=Titulo
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfTitulopIzbOyUQ
  Status boolean
class PaginacaoOfCTeFaturapIzbOyUQ
  Itens ArrayOfCTeFatura item=CTeFatura
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfCTeFaturapIzbOyUQ
  Status boolean
class RetornoOfFaturasCTepIzbOyUQ
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto FaturasCTe
  Status boolean
class RetornoOfDocumentosCTepIzbOyUQ
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto DocumentosCTe
  Status boolean
class RetornoOfArrayOfSituacaoCTepIzbOyUQ
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfSituacaoCTe item=SituacaoCTe
  Status boolean
class RetornoOfCTe_S2VakUsz
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto CTe[Embarcador.CTe]
  Status boolean
class RetornoOfArrayOfDadosAverbacao_S2VakUsz
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ArrayOfDadosAverbacao item=DadosAverbacao
  Status boolean
class PaginacaoOfMDFeUBGeyIFJ
  Itens ArrayOfMDFe item=MDFe
  NumeroTotalDeRegistro int
class RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto PaginacaoOfMDFeUBGeyIFJ
  Status boolean
class RetornoOfMDFeUBGeyIFJ
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto MDFe
  Status boolean
class RetornoOfStatusMDFeCgwIm_SdB
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto StatusMDFe
  Status boolean
class RetornoOfProtocoloMDFeManualUBGeyIFJ
  CodigoMensagem int
  DataRetorno string
  Mensagem string
  Objeto ProtocoloMDFeManual
  Status boolean

namespace {Dominio.Enumeradores}
enum FormaAverbacaoCTE
  Definitiva Provisoria
enum IntegradoraAverbacao
  NaoDefinido ATM Quorum PortoSeguro ELT Senig
enum OpcaoSimNao
  Nao Sim Todos
enum StatusAverbacaoCTe
  Pendente Sucesso Cancelado Enviado AgEmissao AgCancelamento Rejeicao Todos
enum StatusCCe
  EmDigitacao Pendente Enviado Autorizado Rejeicao
enum StatusMDFe
  Todos EmDigitacao Pendente Enviado Autorizado EmEncerramento Encerrado EmCancelamento Cancelado Rejeicao
  EmitidoContingencia AguardandoCompraValePedagio EventoInclusaoMotoristaEnviado
enum TipoAmbiente
  Nenhum Producao Homologacao
enum TipoAverbacaoCTe
  Autorizacao Cancelamento
enum TipoCTE
  Todos Normal Complemento Anulacao Substituto
enum TipoCampoCCe
  Texto Inteiro Decimal Selecao Data
enum TipoCompraValePedagio
  Nenhum Cartao Tag Cupom
enum TipoDocumentoAnulacao
  NFe CTe CTouNF
enum TipoDocumentoAverbacao
  Conhecimento OrdemServico
enum TipoDocumentoCTe
  NFe NF Outros
enum TipoImpressao
  Retrato Paisagem
enum TipoPagamento
  Pago A_Pagar Outros
enum TipoPessoa
  Fisica Juridica
enum TipoPropostaFeeder
  Mercosul Alianca HSBR Outros
enum TipoProprietarioVeiculo
  TACAgregado TACIndependente Outros
enum TipoRateioProdutos
  Nenhum Peso Valor
enum TipoSeguro
  Remetente Expedidor Recebedor Destinatario Emitente_CTE Tomador_Servico
enum TipoServico
  Normal SubContratacao Redespacho RedIntermediario ServVinculadoMultimodal TransporteDePessoas TransporteDeValores ExcessoDeBagagem
enum TipoTomador
  NaoInformado Remetente Expedidor Recebedor Destinatario Intermediario Outros
enum UnidadeMedida
  M3 KG TON UN LT MMBTU M3_ST

namespace {Embarcador.Enumeradores}
enum AcondicionamentoCarga
  NaoDefinido Paletizado Estivado Pendurado Granel Outros
enum ClassificacaoNFe
  Todos SemClassificacao Revenda NaoRevenda NFEletronicos GrandesVolumes MateriaPrima Retira VM
enum DiaSemana
  Domingo Segunda Terca Quarta Quinta Sexta Sabado
enum DirecaoViagemMultimodal
  Todos Norte Sul Leste Oeste
enum Escolaridade
  SemInstrucaoFormal EnsinoFundamental EnsinoMedio EnsinoSuperior PosGraduacao Mestrado Doutorado
enum EstadoCivil
  Outros Solteiro Casado Divorciado Desquitado Viuvo
enum FerroviaResponsavel
  FerroviaOrigem FerroviaDestino
enum FretePrepaid
  Collect Prepaid PrepaidAbroad
enum IndicadorIE
  ContribuinteICMS ContribuinteIsento NaoContribuinte
enum IndicativoColetaEntrega
  NaoInformado Coleta Entrega
enum InformacaoManuseio
  Im01 Im02 Im03 Im04 Im05 Im06 Im07 Im08 Im09 Im10
  Im11 Im12 Im13 Im14 Im15 Im99
enum ModalPropostaMultimodal
  Nenhum PortoPorta PortaPorto PortaPorta PortoPorto
enum ModalidadePagamentoFrete
  Pago A_Pagar Outros NaoDefinido
enum ModeloNotaFiscal
  NFModelo01Avulsa Produtor
enum ModoCompraValePedagioTarget
  CartaoTarget PedagioTagViaFacil PedagioTagVeloe PedagioTagMoveMais
enum PagamentoMaritimo
  NaoDefinido Collect Prepaid PrepaidAbroad
enum ParametroRateioFormula
  todos peso distancia porNotaFiscal ValorMercadoria porCTe porValorCTe MetroCubico porFracionadaTonelada porFracionadaMetroCubico
  PesoLiquido Volume
enum RegimeTributario
  NaoInformado SimplesNacional LucroReal LucroPresumido
enum ResponsavelSeguro
  Transportador Embarcador
enum RetornoSolicitacaoCancelamento
  Cancelada EmCancelamento CancelamentoRejeitado AguardandoAprovacao
enum SeguradoraAverbacao
  NaoDefinido ATM Bradesco PortoSeguro ELT Senig
enum SituacaoAlteracaoPedido
  AguardandoAprovacao AguardandoAprovacaoTransportador Aprovada Reprovada
enum SituacaoAverbacaoFechamento
  Todas EmAberto EmFechamento Finalizada
enum SituacaoCTeSefaz
  Autorizada Cancelada Denegada Rejeitada Pendente Enviada Inutilizada EmDigitacao EmCancelamento EmInutilizacao
  Anulado AguardandoAssinatura AguardandoAssinaturaCancelamento AguardandoAssinaturaInutilizacao AguardandoEmissaoEmail AguardandoNFSe ContingenciaFSDA AnuladoGerencialmente
enum SituacaoCancelamentoCarga
  AgConfirmacao EmCancelamento Cancelada RejeicaoCancelamento Anulada Reprovada AgCancelamentoMDFe AgCancelamentoAverbacaoMDFe AgCancelamentoCTe AgCancelamentoAverbacaoCTe
  AgIntegracao FinalizandoCancelamento AgAprovacaoSolicitacao SolicitacaoReprovada
enum SituacaoCanhoto
  Todas Pendente Justificado RecebidoFisicamente Extraviado EntregueMotorista EnviadoCliente RecebidoCliente Cancelado
enum SituacaoCarga
  NaLogistica Nova CalculoFrete AgTransportador AgNFe PendeciaDocumentos AgImpressaoDocumentos ProntoTransporte EmTransporte LiberadoPagamento
  Encerrada Cancelada AgIntegracao EmTransbordo Anulada Todas PermiteCTeManual
enum SituacaoDigitalizacaoCanhoto
  Todas PendenteDigitalizacao AgAprovocao Digitalizado DigitalizacaoRejeitada Cancelada
enum SituacaoDocumento
  NaoLocalizado Aprovado Rejeitado Inconsistente
enum SituacaoFatura
  EmAntamento Fechado Cancelado Liquidado EmFechamento EmCancelamento SemRegraAprovacao AguardandoAprovacao AprovacaoRejeitada
enum SituacaoFilial
  SemSitaucao RecibidoDeMRDR RequisitoDeCompra PrecoPadraoEstimado ProntoTodosUsuarios IntencaoDescontinuar EmDescontinuacao Descontinuado DesativadoCriadoComErro
enum SituacaoNFeSefaz
  Autorizada Cancelada Denegada
enum SituacaoRetornoFreteRota
  Todos FreteValido TabelaNaoEncontrada NaoEncontrouTipoCarga NaoEncontrouModeloVeicularCarga MaisQueUmaTabelaParaRota
enum SituacaoTrackingDocumentacao
  Todos SemRegistros TodosRegistros
enum StatusEXP
  NaoDefinido AguardandoDistrib PEGerado EXPCancelada PEParcialGerado EXPEXPParcialDistrib Distrib PVGerado
enum StatusNfe
  Autorizado Cancelado
enum StatusPedidoEmbarcador
  Todos NaoDefinido Aberto BloqueadoPorRegra BloqueadoPorVerba AguardandoSalesForce Liberado Encerrado
enum StatusTitulo
  Todos EmAberto Atrazada Quitada Cancelado EmNegociacao Bloqueado
enum TipoArea
  Raio Poligono Ponto
enum TipoCalculoCargaFracionada
  Nenhum Tonelada MetroCubito
enum TipoCancelamentoCarga
  Cancelamento Anulacao
enum TipoCanhoto
  Todos NFe Avulso CTeSubcontratacao CTe
enum TipoCarroceria
  NaoAplicavel Aberta FechadaBau Graneleira PortaContainer Utilitario Sider Todos
enum TipoCobrancaMultimodal
  Nenhum BLLongoCurso NotaFiscalServico CTeRodoviario CTeMultimodal CTEAquaviario
enum TipoComercial
  NaoComercial Vendedor Gerente Supervisor GerenteNacional GerenteRede GerenteArea Promotor SupervisorDanone
enum TipoComponenteFrete
  TODOS ICMS PEDAGIO DESCARGA FRETE ADVALOREM ISS OUTROS ValorKM ValorKMExcedente
  CLIENTE PISCONFIS INCONSISTENTE
enum TipoContaBanco
  Nenhum Corrente Poupança Salario
enum TipoDocumentoRetorno
  Nenhum PDF XML Todos
enum TipoEmbarcacao
  Nenhum Alvarenga Barcaca BarcacaPropulsada Cargueiro CatamaraMisto CatamaraPassageiros ChataCargueira ChataGraneleira ChataMista
  ChataTanque Empurrador Estimulacao FerryBoat Flotel Flutuante CabreaGuindaste LanchaMista LanchaPassageiros LanchaPratico
  ManuseioDeEspias Pesquisa Rebocador Suprimento Transbordador CargaPesada Frigorifico Glp Graneleiro MineroPetroleiro
  MultiProposito NavioCisterna Passageiros Petroleiro PortaConteiner TanqueQuimico RoRo Draga Outros Balsa
  Dsv Swath Rov Ahts Ut4000 Ut750 Rsv TanqueGlp PatrolVessel TanqueGnl
  LançamentoDeLinhas BarcoAMotor BalsaMotorizada Mpsv Pesqueiro Psv
enum TipoEmissaoCTeDocumentos
  NaoInformado EmitePorPedidoAgrupado EmitePorNotaFiscalAgrupada EmitePorNotaFiscalIndividual EmitePorPedidoIndividual EmitePorNotaFiscalAgrupadaEntrePedidos
enum TipoFavorecidoCIOT
  Transportador Motorista
enum TipoFilial
  Filial Matriz Agencia
enum TipoIMO
  Todos ApenasIMO TodosDocumentos
enum TipoInclusaoPedagioBaseCalculoICMS
  UsarPadrao SempreIncluir NuncaIncluir
enum TipoIntegracao
  NaoInformada NaoPossuiIntegracao Avior FTP Email Avon Natura OpenTech AngelLira SemParar
  BrasilRisk Buonny NOX Carrefour GoldenService GPA CIOT BuonnyRNTRC Ortec APIGoogle
  MultiEmbarcadorCIOT Magalog MundialRisk DiariaMotoristaProprio Piracanjuba OnixSat Trafegus Marfrig Minerva Sascar
  Logiun InteliPost GPAMDFe Target Raster GPAEscrituracaoCTe MultiEmbarcador MagalogMDFe Omnilink Autotrac
  UnileverFourKites Digibee Sighra Telerisco Krona CargoX BrasilRiskGestao PH Infolog Ravex
  SmartTracking MagalogEscrituracao Riachuelo Boticario MercadoLivre Repom MixTelematics SaintGobain Toledo A52
  Intercement Adagio PagBem Trizy ANTT Qbit AX Sefaz Positron Ultragaz
  GVSAT Kaboo SAD Correios SystemSat Getrak Michelin KuehneNagel Dansales DBTrans
  Emillenium DTe MicDta VTEX TelhaNorte Vtrack QualP CadastrosMulti Totvs Gadle
  Cobasi A2 Pamcard Onetrust MarfrigOrdemEmbarque InforDoc Sintegra Isis Magalu GSW
  DPA DPACiot CTASmart Havan Frota162 Dexco Spytruck Intercab Link RastreamentoCSX
  Traffilog Protheus Unilever NSTech Simonetti Marisa Deca
enum TipoModal
  Todos Rodoviario Aereo Aquaviario Ferroviario Dutoviario Multimodal
enum TipoModalMDFe
  Todos Rodoviario Aquaviario
enum TipoModeloVeicularCarga
  SemModeloVeicular Todos Geral Reboque Tracao
enum TipoMotorista
  Todos Proprio Terceiro
enum TipoNotaFiscalIntegrada
  Faturamento RemessaPallet
enum TipoOperacaoNotaFiscal
  Entrada Saida
enum TipoOutroDocumento
  Declaracao Dutoviario Outros
enum TipoPagamentoCIOT
  SemPgto Cartao Deposito Transferencia
enum TipoParentesco
  Nenhum Outro Pai Mae Filhos Irmao Avo Neto Tio Sobrinho
  Bisavo Bisneto Primo Trisavo Trineto TioAvo SobrinhoNeto Esposo
enum TipoPedido
  Entrega Coleta Reentrega
enum TipoProbe
  NaoDefinido Probe Termografo
enum TipoPropostaMultimodal
  Nenhum CargaFechada CargaFracionada Feeder VAS TakePayFeeder TAkePayCabotagem NoShowCabotagem FaturamentoContabilidade
enum TipoPropriedadeContainer
  Nenhum Proprio Soc
enum TipoPropriedadeVeiculo
  Proprio Terceiros
enum TipoRodado
  NaoAplicavel Truck Toco CavaloMecanico VAN Utilitario Outros
enum TipoServicoCarga
  Normal SubContratada NormalESubContratada Redespacho RedespachoIntermediario SVMProprio SVMTerceiro Feeder NaoInformado
enum TipoServicoMultimodal
  Nenhum Normal Subcontratacao RedespachoIntermediario VinculadoMultimodalTerceiro VinculadoMultimodalProprio Redespacho
enum TipoTipoSubareaCliente
  Portaria Patio Estacionamento Balanca Carregamento Descarregamento
enum TipoTrackingDocumentacao
  Todos Cabotagem Feeder
enum TipoTrafego
  Proprio Mutuo Rodoferroviario Rodoviario
enum TipoUltimoPontoRoteirizacao
  Todos Retornando AteOrigem PontoMaisDistante
enum TipoVeiculo
  Tracao Reboque
enum UnidadeDeMedidaCTeAereo
  Quilograma QuilogramaBruto Litros TI Unidades
enum UsoMaterial
  Revenda ContinuacaoProcessamento Consumo Imobilizado
enum Vazio
  Todos Ida Volta
list ArrayOfDiaSemana DiaSemana

namespace {Enumerador}
enum OrgaoEmissorRG
  Nenhum SSP CNH MMA DIC POF IFP POM IPF SES
  MAE MEX SJS SJ SPTC SECC SEJUSP

namespace {Dominio.ObjetosDeValor}
class Cliente
  Area string
  Bairro string
  CEP string
  CPFCNPJ string
  Cidade string
  Cidades ArrayOfanyType item=anyType
  ClassificacaoPessoaCor string
  Codigo double
  CodigoAtividade int
  CodigoIntegracao string
  CodigoPais int
  Complemento string
  DataCadastro string
  DescricaoAtividade string
  DescricaoPais string
  Emails string
  EmailsContador string
  EmailsContato string
  EmailsTransportador string
  Endereco string
  Exportacao boolean
  IM string
  InscricaoSuframa string
  Latitude double
  Localidade int
  Longitude double
  Nome string
  NomeFantasia string
  Numero string
  NumeroDocumentoExportacao string
  PontoTransbordo boolean
  RGIE string
  Raio int
  RazaoSocial string
  SalvarEndereco boolean
  SiglaPais string
  StatusEmails boolean
  StatusEmailsContador boolean
  StatusEmailsContato boolean
  StatusEmailsTransportador boolean
  Subareas ArrayOfSubareaCliente item=SubareaCliente
  Telefone1 string
  Telefone2 string
  Tipo string
  TipoArea TipoArea
  UF string
class Empresa
  ANTT string
  Bairro string
  CEP string
  CNAE string
  CNPJ string
  CodigoIBGECidade int
  CodigoIntegracao string
  Complemento string
  Contato string
  DataEmissaoANTT string
  DataFinalCertificado string
  DataInicialCertificado string
  DataValidadeANTT string
  Email string
  EmailAdministrativo string
  EmailContador string
  Endereco string
  Fax string
  InscricaoEstadual string
  Inscricao_ST string
  NomeContador string
  NomeFantasia string
  Numero string
  OptanteSimplesNacional boolean nil
  RazaoSocial string
  Responsavel string
  SenhaCertificado string
  SerieCertificado string
  Status string
  StatusEmail boolean
  StatusEmailAdministrativo boolean
  StatusEmailContador boolean
  Suframa string
  Telefone string
  TelefoneContador string
  TelefoneContato string
  TipoInclusaoPedagioBaseCalculoICMS TipoInclusaoPedagioBaseCalculoICMS
class Filial
  CNPJ string
  Codigo int
  NomeFantasia string
  RazaoSocial string
class Localidade
  Atualizar boolean
  Codigo int
  CodigoDocumento string
  CodigoIntegracao string
  Descricao string
  IBGE int
  Pais Pais
  Regiao Regiao
  SiglaUF string
class Motorista
  Ativo boolean
  CPF string
  Codigo int
  Excluir boolean
  Nome string
list ArrayOfMotorista Motorista[Dominio.ObjetosDeValor]

namespace {CTe}
class Observacao
  Descricao string
  Identificador string
list ArrayOfObservacao Observacao[CTe]

namespace {Embarcador.CTe}
class ApoliceSeguro
  DataUltimoAlerta dateTime nil
  Empresa Empresa[Embarcador.Pessoas]
  FimVigencia dateTime
  GrupoPessoa GrupoPessoa
  InicioVigencia dateTime
  NumeroApolice string
  NumeroAverbacao string
  Observacao string
  Pessoa Pessoa
  Responsavel ResponsavelSeguro
  Seguradora Seguradora
  SeguradoraAverbacao SeguradoraAverbacao
  ValorLimiteApolice decimal
class CTe
  CFOP int
  CTeAnulacao CTeAnulacao
  CTeComplementar CTeComplementar[Embarcador.CTe]
  CTeSubstituicao CTeSubstituicao
  Chave string
  ChaveCTEReferenciado string
  ChaveCTeComplementado string
  Codigo int
  CodigoDuplicado int
  Containers ArrayOfModalAquaviarioContainer item=ModalAquaviarioContainer
  DataCancelamento dateTime nil
  DataEmissao dateTime
  Destinatario Pessoa
  DetalhesRetira string
  DocumentosAnteriores ArrayOfDocumentoAnterior item=DocumentoAnterior
  DocumentosAnterioresDePapel ArrayOfDocumentoAnteriorPapel item=DocumentoAnteriorPapel
  Duplicata Duplicata
  Emitente Empresa[Embarcador.Pessoas]
  Expedidor Pessoa
  IndicadorGlobalizado OpcaoSimNao
  IndicadorIETomador IndicadorIE nil
  InformacaoAdicionalContribuinte string
  InformacaoAdicionalFisco string
  InformacaoCarga InformacaoCarga
  InformacaoModal InformacaoModal
  LocalidadeFimPrestacao Localidade
  LocalidadeInicioPrestacao Localidade
  MensagemRetornoSefaz string
  ModalAereo ModalAereo
  ModalAquaviario ModalAquaviario
  ModalDutoviario ModalDutoviario
  ModalFerroviario ModalFerroviario
  ModalMultimodal ModalMultimodal
  ModalRodoviario ModalRodoviario
  NFEs ArrayOfNFe item=NFe
  NaturezaOP string
  NotasFiscais ArrayOfNotaFiscal[Embarcador.CTe] item=NotaFiscal
  Numero int
  NumeroPedido string
  NumeroRomaneio string
  NumeroViagem string
  ObservacoesContribuinte ArrayOfObservacao[Embarcador.CTe] item=Observacao
  ObservacoesFisco ArrayOfObservacao[Embarcador.CTe] item=Observacao
  ObservacoesGeral Observacao[Embarcador.CTe]
  OutrosDocumentos ArrayOfOutroDocumento item=OutroDocumento
  PesoTotal decimal
  ProdutosPerigosos ArrayOfProdutoPerigoso item=ProdutoPerigoso
  Protocolo string
  ProtocoloCancelamentoInutilizacao string
  QuantidadesCarga ArrayOfQuantidadeCarga item=QuantidadeCarga
  Recebedor Pessoa
  Remetente Pessoa
  Retira boolean
  Seguros ArrayOfSeguro item=Seguro
  Serie string
  SituacaoCTeSefaz SituacaoCTeSefaz
  TipoAmbiente TipoAmbiente
  TipoCTE TipoCTE
  TipoImpressao TipoImpressao
  TipoModal TipoModal
  TipoPagamento TipoPagamento
  TipoServico TipoServico
  TipoTomador TipoTomador
  Tomador Pessoa
  ValorFrete FreteValor
  Versao string
  Xml string
class CTeAnulacao
  ChaveCTeAnulado string
  DataAnulacao dateTime
class CTeComplementar
  ChaveCTeComplementado string
class CTeSubstituicao
  Chave string
  ChaveCTeSubstituido string
  ContribuinteICMS OpcaoSimNao
  DataEmissao dateTime
  Emitente double
  ModeloDocumentoFiscal int
  Numero string
  Serie string
  Subserie string
  Tipo TipoDocumentoAnulacao
  Valor decimal
class DadosAverbacao
  Adicional decimal
  ApoliceSeguroAverbacao ApoliceSeguro
  Averbacao string
  CTe CTe[Embarcador.CTe]
  ChaveCTe string
  ChaveNFe string
  CodigoIntegracao int
  CodigoRetorno string
  DataRetorno dateTime nil
  Desconto decimal
  Forma FormaAverbacaoCTE
  IOF decimal
  MensagemRetorno string
  NumeroCarga string
  NumeroOS string
  NummeroBooking string
  Percentual decimal nil
  Protocolo string
  SeguradoraAverbacao IntegradoraAverbacao
  SituacaoFechamento SituacaoAverbacaoFechamento
  Status StatusAverbacaoCTe
  Tipo TipoAverbacaoCTe
  tentativasIntegracao int
class DocumentoAnterior
  ChaveAcesso string
  Emitente Pessoa
class DocumentoAnteriorPapel
  DataEmissao dateTime
  Emitente Pessoa
  Numero string
  Serie string
  TipoDocumentoTransportaAnteriorPapel string
class Duplicata
  DataDuplicata dateTime
  Parcela int
  ValorDuplicata decimal
class InformacaoCarga
  CaracteristicaServico string
  CaracteristicaTransporte string
  Container string
  DataEntregaContainer dateTime
  NumeroLacreContainer string
  OutrasCaracteristicas string
  ProdutoPredominante string
  ValorCargaAverbacao decimal
  ValorTotalCarga decimal
class InformacaoModal
  CodigoDocumentacaoPortoDestino string
  CodigoDocumentacaoPortoOrigem string
  CodigoDocumentacaoPortoPassagemCinco string
  CodigoDocumentacaoPortoPassagemDois string
  CodigoDocumentacaoPortoPassagemQuatro string
  CodigoDocumentacaoPortoPassagemTres string
  CodigoDocumentacaoPortoPassagemUm string
  CodigoDocumentacaoTerminalDestino string
  CodigoDocumentacaoTerminalOrigem string
  DescricaoCarrier string
  DescricaoViagem string
  NumeroBooking string
  NumeroControle string
  OcorreuSinistroAvaria boolean
  PortoDestino int
  PortoOrigem int
  PortoPassagemCinco int
  PortoPassagemDois int
  PortoPassagemQuatro int
  PortoPassagemTres int
  PortoPassagemUm int
  TerminalDestino int
  TerminalOrigem int
  TipoPropostaFeeder TipoPropostaFeeder
  Viagem int
class ModalAereo
  ClasseTarifa string
  CodigoTarifa string
  DataPrevistaEntrega dateTime
  Dimensao string
  Manuseios ArrayOfModalAereoManuseio item=ModalAereoManuseio
  NumeroMinuta long nil
  NumeroOperacionalConhecimentoAereo long nil
  ValorTarifa decimal nil
class ModalAereoManuseio
  InformacaoManuseio InformacaoManuseio
class ModalAquaviario
  Balsas ArrayOfModalAquaviarioBalsa item=ModalAquaviarioBalsa
  Direcao string
  Navio int
  NumeroViagem string
  ValorAdicionalAfrmm decimal nil
  ValorPrestacaoAfrmm decimal nil
class ModalAquaviarioBalsa
  Balsa string
class ModalAquaviarioContainer
  Container int
  Documentos ArrayOfModalAquaviarioContainerDocumento item=ModalAquaviarioContainerDocumento
  Lacre1 string
  Lacre2 string
  Lacre3 string
  NumeroContainer string
class ModalAquaviarioContainerDocumento
  Chave string
  Numero string
  Serie string
  TipoDocumento TipoDocumentoCTe
  UnidadeMedidaRateada decimal
class ModalDutoviario
  DataFimPrestacaoServico dateTime nil
  DataInicioPrestacaoServico dateTime nil
  ValorTarifa decimal nil
class ModalFerroviario
  ChaveCTeFerroviaOrigem string
  FerroviaEmitente FerroviaResponsavel nil
  Ferrovias ArrayOfModalFerroviarioFerrovia item=ModalFerroviarioFerrovia
  NumeroFluxoFerroviario string
  ResponsavelFaturamento FerroviaResponsavel nil
  TipoTrafego TipoTrafego
  ValorFrete decimal
class ModalFerroviarioFerrovia
  Ferrovia double
class ModalMultimodal
  Containers ArrayOfModalMultimodalContainer item=ModalMultimodalContainer
  IndicadorNegociavel OpcaoSimNao nil
  NumeroCOTM string
class ModalMultimodalContainer
  Container int
  Documentos ArrayOfModalMultimodalContainerDocumento item=ModalMultimodalContainerDocumento
  Lacre1 string
  Lacre2 string
  Lacre3 string
class ModalMultimodalContainerDocumento
  Chave string
  Numero string
  Serie string
  TipoDocumento TipoDocumentoCTe
  UnidadeMedidaRateada decimal
class ModalRodoviario
  CIOT string
  DataEntrega string
  Lotacao boolean
  Motoristas ArrayOfMotorista[Dominio.ObjetosDeValor] item=Motorista
  RNTRC string
  Veiculos ArrayOfVeiculo[Embarcador.Frota] item=Veiculo
class NFe
  CFOP string
  Chave string
  DataEmissao dateTime
  NCMPredominante string
  Numero int
  NumeroControleCliente string
  NumeroPedido string
  NumeroReferenciaEDI string
  NumeroRomaneio string
  PINSuframa string
  Peso decimal
  PesoCubado decimal
  Protocolo string
  Transportador Empresa[Embarcador.Pessoas]
  Valor decimal
  Volumes decimal
class NotaFiscal
  BaseCalculoICMS decimal
  BaseCalculoICMSST decimal
  CFOP string
  DataEmissao dateTime
  ModeloNotaFiscal ModeloNotaFiscal
  NCMPredominante string
  Numero string
  NumeroControleCliente string
  NumeroReferenciaEDI string
  PIN string
  PINSuframa string
  Peso decimal
  Serie string
  Valor decimal
  ValorICMS decimal
  ValorICMSST decimal
  ValorProdutos decimal
class Observacao
  Campo string
  Texto string
class OutroDocumento
  CFOP string
  DataEmissao dateTime
  Descricao string
  NCMPredominante string
  Numero string
  NumeroControleCliente string
  NumeroReferenciaEDI string
  PINSuframa string
  Peso decimal
  Tipo TipoOutroDocumento
  Valor decimal
class ProdutoPerigoso
  ClasseRisco string
  Grupo string
  NomeApropriado string
  NumeroONU int
  PontoFulgor string
  Quantidade string
  QuantidadeTotal decimal nil
  UnidadeDeMedida UnidadeDeMedidaCTeAereo nil
  Volumes string
class QuantidadeCarga
  Medida string
  Quantidade decimal
  Unidade UnidadeMedida[Dominio.Enumeradores]
  UnidadeMedida UnidadeMedida[Embarcador.CTe]
class Seguradora
  ClienteSeguradora Pessoa
  Nome string
  Observacao string
class Seguro
  Apolice string
  Averbacao string
  CNPJSeguradora string
  ResponsavelSeguro TipoSeguro
  Seguradora string
  Valor decimal
class TokenCte
  Token string
class UnidadeMedida
  Codigo int
  Descricao string
list ArrayOfModalAquaviarioContainer ModalAquaviarioContainer
list ArrayOfDocumentoAnterior DocumentoAnterior
list ArrayOfDocumentoAnteriorPapel DocumentoAnteriorPapel
list ArrayOfNFe NFe
list ArrayOfNotaFiscal NotaFiscal[Embarcador.CTe]
list ArrayOfObservacao Observacao[Embarcador.CTe]
list ArrayOfOutroDocumento OutroDocumento
list ArrayOfProdutoPerigoso ProdutoPerigoso
list ArrayOfQuantidadeCarga QuantidadeCarga
list ArrayOfSeguro Seguro
list ArrayOfModalAereoManuseio ModalAereoManuseio
list ArrayOfModalAquaviarioBalsa ModalAquaviarioBalsa
list ArrayOfModalAquaviarioContainerDocumento ModalAquaviarioContainerDocumento
list ArrayOfModalFerroviarioFerrovia ModalFerroviarioFerrovia
list ArrayOfModalMultimodalContainer ModalMultimodalContainer
list ArrayOfModalMultimodalContainerDocumento ModalMultimodalContainerDocumento
list ArrayOfCTe CTe[Embarcador.CTe]
list ArrayOfDadosAverbacao DadosAverbacao
list ArrayOfTokenCte TokenCte

namespace {Embarcador.Carga}
class AgrupamentoCarga
  ProtocoloCargaAgrupadora int
  ProtocoloCargasAgrupadas ArrayOfint item=int
class Anexo
  Arquivo string
  Extensao string
  Nome string
class Averbacao
  CNPJResponsavel string
  CNPJSeguradora string
  NomeSeguradora string
  NumeroApolice string
  NumeroAverbacao string
class BlocoCarregamento
  CodigoIntegracao string
  Descricao string
class CargaPedidoProduto
  NumeroLotePedidoProdutoLote string
  PesoTotalEmbalagem decimal
  PesoUnitario decimal
  Produto string
  Quantidade decimal
  QuantidadePlanejada decimal
  Valor decimal
  ValorUnitario decimal
class Carregamento
  BlocosPedidosCarregamento ArrayOfBlocosPedidosCarregamento item=BlocosPedidosCarregamento
  CodigoIntegracaoFilial string
  CodigoIntegracaoTipoCarga string
  CodigoIntegracaoTipoOperacao string
  CodigoModeloVeicular string
  Motorista Motorista[Embarcador.Carga]
  NumeroCarregamento string
  Observacao string
  ProtocoloCarregamento int
  ProtocoloIntegracaoCarga int
  ProtocoloPreCarga string
  ProtocolosPedidos ArrayOfint item=int
  Reboque1 Veiculo[Embarcador.Frota]
  Veiculo Veiculo[Embarcador.Frota]
class CarregamentoPreCarga
  Motoristas ArrayOfMotorista[Embarcador.Carga] item=Motorista
  NumeroPreCarga string
  Transportador Empresa[Embarcador.Pessoas]
  Veiculo Veiculo[Embarcador.Frota]
class CentroCusto
  CodigoIntegracao string
  Descricao string
class Container
  Atualizar boolean
  Codigo int
  CodigoIntegracao int
  DencidadeProduto decimal
  Descricao string
  InativarCadastro boolean
  Lacre1 string
  Lacre2 string
  Lacre3 string
  Numero string
  PesoLiquido decimal
  Tara int
  TipoContainer TipoContainer
  TipoPropriedade TipoPropriedadeContainer
  Volume decimal
class Distribuicao
  TipoOperacao TipoOperacao
  TransportadorDistribuidor Empresa[Embarcador.Pessoas]
  Veiculo Veiculo[Embarcador.Frota]
class DivisaoCapacidadeModeloVeicular
  Capacidade decimal
  Codigo int
  Coluna int nil
  Descricao string
  Piso int nil
  UnidadeDeMedida UnidadeDeMedida
class Doca
  CodigoIntegracao string
class EDINotfis
  DataCriacaoEDI string
  EDI string
  ProtocoloCarga int
class EmpresaResponsavel
  CodigoIntegracao string
  Descricao string
class FaixaTemperatura
  CodigoIntegracao string
  Descricao string
class FreteNegociado
  Aprovadores ArrayOfFreteNegociadoAprovador item=FreteNegociadoAprovador
  CPFOperador string
  NomeOperador string
class FreteNegociadoAprovador
  CPF string
  Nome string
class Funcionario
  CNPJ string
  CPF string
  CodigoIntegracao string
  Email string
  Login string
  Nome string
  PerfilAcesso PerfilAcesso
  RG string
  Telefone string
  TipoComercial TipoComercial
class ModeloVeicular
  CodigoAgrupamentoCarga string
  CodigoIntegracao string
  CodigoInterno int
  Descricao string
  DivisaoCapacidade ArrayOfDivisaoCapacidadeModeloVeicular item=DivisaoCapacidadeModeloVeicular
  QuantidadeExtraExcedenteTolerado decimal
  TipoModeloVeicular TipoModeloVeicularCarga
class Motorista
  Ativo boolean nil
  CPF string
  CategoriaCNH string
  Codigo int
  CodigoIntegracao string
  DadosBancarios DadosBancarios
  DataAdmissao string
  DataEmissaoRG string
  DataHabilitacao string
  DataNascimento string
  DataSuspensaoFim string
  DataSuspensaoInicio string
  DataValidadeGR string
  DataVencimentoHabilitacao string
  Email string
  Endereco Endereco
  Escolaridade Escolaridade nil
  EstadoCivil EstadoCivil nil
  EstadoRG string
  ListaContatos ArrayOfMotoristaContato item=MotoristaContato
  ListaDadosBancarios ArrayOfDadosBancarios item=DadosBancarios
  MotivoBloqueio string
  Nome string
  NumeroCartao string
  NumeroHabilitacao string
  NumeroPISPASEP string
  OrgaoEmissorRG OrgaoEmissorRG nil
  RG string
  Transportador Empresa[Embarcador.Pessoas]
  tipoMotorista TipoMotorista
class MotoristaContato
  CPF string
  DataNascimento string
  Email string
  Nome string
  Telefone string
  TipoParentesco TipoParentesco
class Navio
  Atualizar boolean
  Codigo int
  CodigoDocumento string
  CodigoEmbarcacao string
  CodigoIMO string
  CodigoIRIN string
  CodigoIntegracao int
  Descricao string
  InativarCadastro boolean
  TipoEmbarcacao TipoEmbarcacao
class Porto
  AtivarDespachanteComoConsignatario boolean
  Atualizar boolean
  Codigo int
  CodigoDocumento string
  CodigoIATA string
  CodigoIntegracao int
  CodigoMercante string
  Descricao string
  DiasAntesDoPodParaEnvioDaDocumentacao int nil
  Empresa Empresa[Embarcador.Pessoas]
  InativarCadastro boolean
  Localidade Endereco
  QuantidadeHorasFaturamentoAutomatico int
class PropostaComercial
  CodigoIntegracao int
  Descricao string
class Schedule
  Atualizar boolean
  DataDeadLine string
  DataPrevisaoChegadaNavio string
  DataPrevisaoSaidaNavio string
  ETAConfirmado boolean
  ETSConfirmado boolean
  InativarCadastro boolean
  PortoAtracacao Porto
  TerminalAtracacao TerminalPorto
class TerminalPorto
  Atualizar boolean
  Codigo int
  CodigoDocumento string
  CodigoIntegracao int
  CodigoMercante string
  CodigoObservacaoContribuinte string
  CodigoTerminal string
  Descricao string
  InativarCadastro boolean
  Porto Porto
  QuantidadeDiasEnvioDocumentacao int
  Terminal Pessoa
class TipoCargaEmbarcador
  CNPJsDoTipoCargaNoEmbarcador ArrayOfstring item=string
  ClasseONU string
  CodigoIntegracao string
  CodigoPSNONU string
  Descricao string
  ObservacaoONU string
  SequenciaONU string
class TipoContainer
  Atualizar boolean
  Codigo int
  CodigoDocumento string
  CodigoIntegracao int
  Descricao string
  FFE string
  InativarCadastro boolean
  MetrosCubicos decimal
  PesoLiquido decimal
  PesoMaximo decimal
  TEU string
  Tara decimal
  Valor decimal
class TipoDetalhe
  CodigoIntegracao string
  Descricao string
class TipoOperacao
  Atualizar boolean
  BloquearEmissaoDeEntidadeSemCadastro boolean
  BloquearEmissaoDosDestinatario boolean
  CNPJsDaOperacao ArrayOfstring item=string
  CNPJsDestinatariosNaoAutorizados ArrayOfstring item=string
  CodigoIntegracao string
  Descricao string
  ModalPropostaMultimodal ModalPropostaMultimodal
  TipoCobrancaMultimodal TipoCobrancaMultimodal
  TipoPropostaMultimodal TipoPropostaMultimodal
  TipoServicoMultimodal TipoServicoMultimodal
class Transbordo
  CodigoIntegracao int
  Navio Navio
  Porto Porto
  Sequencia int
  Terminal TerminalPorto
  Viagem Viagem
class UnidadeDeMedida
  Codigo int
  Descricao string
  UnidadeMedida UnidadeMedida[Dominio.Enumeradores]
class Viagem
  Atualizar boolean
  Codigo int
  CodigoIntegracao int
  DataDeadLine string
  DataPrevisaoChegadaNavio string
  DataPrevisaoSaidaNavio string
  Descricao string
  Direcao DirecaoViagemMultimodal
  ETAConfirmado boolean
  ETSConfirmado boolean
  InativarCadastro boolean
  Navio Navio
  NumeroViagem int
  PortoAtracacao Porto
  Schedules ArrayOfSchedule item=Schedule
  TerminalAtracacao TerminalPorto
list ArrayOfMotorista Motorista[Embarcador.Carga]
list ArrayOfFreteNegociadoAprovador FreteNegociadoAprovador
list ArrayOfDivisaoCapacidadeModeloVeicular DivisaoCapacidadeModeloVeicular
list ArrayOfMotoristaContato MotoristaContato
list ArrayOfSchedule Schedule
list ArrayOfContainer Container
list ArrayOfTerminalPorto TerminalPorto
list ArrayOfAnexo Anexo
list ArrayOfModeloVeicular ModeloVeicular
list ArrayOfTipoOperacao TipoOperacao
list ArrayOfTransbordo Transbordo
list ArrayOfBlocoCarregamento BlocoCarregamento[Embarcador.Carga]
list ArrayOfDistribuicao Distribuicao
list ArrayOfCargaPedidoProduto CargaPedidoProduto
list ArrayOfTipoCargaEmbarcador TipoCargaEmbarcador
list ArrayOfCarregamento Carregamento[Embarcador.Carga]
list ArrayOfEDINotfis EDINotfis

namespace {Embarcador.Carga.MontagemCarga}
class BlocoCarregamento
  Bloco string
  Codigo int
list ArrayOfBlocoCarregamento BlocoCarregamento[Embarcador.Carga.MontagemCarga]

namespace {Embarcador.ConfiguracaoContabil}
class CentroResultado
  CodigoIntegracao string
  Valor decimal
class ContaContabil
  CodigoIntegracao string
list ArrayOfContaContabil ContaContabil

namespace {Embarcador.Documentos}
class Documentacao
  CPFOperadorCarga string
  CargaIMO boolean
  DataGeracao string
  EmailOperadorCarga string
  EmailOperadorTrakingDocumentacao string
  NomeOperadorCarga string
  PortoDestino Porto
  PortoOrigem Porto
  Protocolo long
  SituacaoTrackingDocumentacao SituacaoTrackingDocumentacao
  TipoIMO TipoIMO
  TipoTrackingDocumentacao TipoTrackingDocumentacao
  Viagem Viagem
class Protocolos
  Protocolo long
list ArrayOfDocumentacao Documentacao
list ArrayOfProtocolos Protocolos[Embarcador.Documentos]

namespace {Embarcador.Escrituracao}
class RetornoIntegracaoPagamento
  MensagemRetorno string
  ProcessadoSucesso boolean
  ProtolocoIntegracao int

namespace {Embarcador.Filial}
class Filial
  Ativo boolean
  CNPJ string
  CodigoAtividade int
  CodigoIntegracao string
  Descricao string
  Endereco Endereco
  TipoFilial TipoFilial

namespace {Embarcador.Financeiro}
class CentroResultado
  Codigo int
  Descricao string
class Justificativa
  Codigo int
  CodigoIntegradao string
  Descricao string
class PlanoDeConta
  Codigo int
  CodigoIntegracao string
  Descricao string
  Plano string

namespace {Embarcador.Frete}
class Componente
  CodigoIntegracao string
  Descricao string
  TipoComponenteFrete TipoComponenteFrete
class ComponenteAdicional
  Componente Componente
  DescontarValorTotalAReceber boolean
  IncluirBaseCalculoICMS boolean
  ValorComponente decimal
class FreteRota
  Codigo string
  DescricaoDestinos string
  Destino string
  ModeloVeicularCarga string
  Origem string
  Tabela string
  TipoCarga string
  ValorFrete decimal
  ValorFreteAPagar decimal
  ValorFreteLeilao decimal
  ValorFreteOperador decimal
  ValorFreteTabelaFrete decimal
  ValorPedagio decimal
  rotaSemFrete anyType
  situacao SituacaoRetornoFreteRota
  tabelas anyType
class FreteValor
  ComponentesAdicionais ArrayOfComponenteAdicional item=ComponenteAdicional
  FreteFilialEmissora decimal
  FreteProprio decimal
  ICMS ICMS
  ISS ISS
  ValorAReceberSemImpostoIncluso decimal
  ValorPrestacaoServico decimal
  ValorTotalAReceber decimal
list ArrayOfComponenteAdicional ComponenteAdicional

namespace {Embarcador.Frota}
class Equipamento
  AnoFabricacao int
  AnoModelo int
  Ativo boolean
  CapacidadeTanque decimal
  CentroResultado CentroResultado[Embarcador.Financeiro]
  Chassi string
  Codigo int
  Cor string
  DataAquisicao string
  Descricao string
  Hodometro decimal
  Horimetro decimal
  Marca string
  Modelo string
  Numero string
  Renavan string
  Segmento string
class Marca
  Ativo boolean
  CodigoIntegracao string
  Descricao string
  TipoVeiculo TipoVeiculo
class Modelo
  Ativo boolean
  CodigoFIPE string
  CodigoIntegracao string
  Descricao string
  Marca Marca
  NumeroEixos int
  PossuiArla32 boolean
class Proprietario
  CIOT string
  FornecedorValePedagio Pessoa
  NumeroCompraValePedagio string
  ResponsavelValePedagio Pessoa
  TipoTACVeiculo TipoProprietarioVeiculo
  TransportadorTerceiro Empresa[Embarcador.Pessoas]
  ValorValePedagio decimal
class SegmentoVeiculo
  Codigo int
  Descricao string
class TecnologiaRastreador
  CodigoIntegracao string
  CodigoInterno int
  Descricao string
class TipoComunicacaoRastreador
  CodigoIntegracao string
  Descricao string
class Veiculo
  Anexos ArrayOfAnexo item=Anexo
  AnoFabricacao int
  AnoModelo int
  Ativo boolean
  CapacidadeKG int
  CapacidadeM3 int
  CapacidadeMaximaTanque decimal
  CentroResultado CentroResultado[Embarcador.Financeiro]
  Codigo int
  Cor string
  DataAquisicao string
  DataRetiradaCtrn string
  DataSuspensaoFim string
  DataSuspensaoInicio string
  DataValidadeGR string
  DescricaoMarcaVeiculo string
  DescricaoModeloVeiculo string
  Equipamentos ArrayOfEquipamento item=Equipamento
  GrupoPessoaSegmento GrupoPessoa
  KilometragemAtual int
  MaxGross int
  Modelo Modelo
  ModeloVeicular ModeloVeicular
  MotivoBloqueio string
  Motoristas ArrayOfMotorista[Embarcador.Carga] item=Motorista
  NumeroCartaoValePedagio string
  NumeroChassi string
  NumeroContainer string
  NumeroEquipamentoRastreador string
  NumeroFrota string
  NumeroMotor string
  OrdemReboque int
  Placa string
  PossuiRastreador boolean
  PossuiTagValePedagio boolean nil
  Proprietario Proprietario
  RNTC string
  Reboques ArrayOfVeiculo[Embarcador.Frota] item=Veiculo
  Renavam string
  SegmentoVeiculo SegmentoVeiculo
  Tara int
  TaraContainer int
  TecnologiaRastreador TecnologiaRastreador
  TipoCarroceria TipoCarroceria
  TipoComunicacaoRastreador TipoComunicacaoRastreador
  TipoPropriedadeVeiculo TipoPropriedadeVeiculo
  TipoRodado TipoRodado
  TipoTagValePedagio ModoCompraValePedagioTarget nil
  TipoVeiculo TipoVeiculo
  Transportador Empresa[Embarcador.Pessoas]
  UF string
  ValorContainerAverbacao decimal
  XCampo string
  XTexto string
list ArrayOfVeiculo Veiculo[Embarcador.Frota]
list ArrayOfEquipamento Equipamento

namespace {Embarcador.ICMS}
class ICMS
  Aliquota decimal
  CST string
  ExibirNaDacte boolean
  IncluirICMSBC boolean
  ObservacaoCTe string
  PercentualInclusaoBC decimal
  PercentualReducaoBC decimal
  SimplesNacional boolean
  ValorBaseCalculoICMS decimal
  ValorCreditoPresumido decimal
  ValorICMS decimal
  ValorTotalTributos decimal

namespace {Embarcador.ISS}
class ISS
  Aliquota decimal
  IncluirISSBaseCalculo boolean
  PercentualRetencao decimal
  ValorBaseCalculoISS decimal
  ValorISS decimal
  ValorRetencaoISS decimal

namespace {Embarcador.Localidade}
class Endereco
  Bairro string
  CEP string
  CEPSemFormato string
  Cidade Localidade
  CodigoIntegracao string
  CodigoTelefonicoPais string
  Complemento string
  DDDTelefone string
  DadosComplementares EnderecoDadosComplementares
  EnderecoConcatenado string
  InscricaoEstadual string
  Latitude string
  Logradouro string
  Longitude string
  Numero string
  Telefone string
  Telefone2 string
  UF string
class EnderecoDadosComplementares
  Bairro string
  Complemento string
  Endereco string
  NumeroLote string
class Pais
  CodigoPais int
  NomePais string
  SiglaPais string
class Regiao
  CodigoIntegracao string
  CodigoIntegracaoLocalidadePolo string
  Descricao string
  IBGELocalidadePolo int

namespace {Embarcador.Logistica}
class Fronteira
  CodigoFronteiraEmbarcador string
  CodigoIntegracao string
  Descricao string
  FronteiraOutroLado Fronteira
  Localidade Localidade
class SubareaCliente
  Area string
  Codigo int
  CodigoCliente double
  Descricao string
  TipoSubarea TipoTipoSubareaCliente
list ArrayOfSubareaCliente SubareaCliente

namespace {Embarcador.NFe}
class Canhoto
  ChaveAcesso string
  DataEntregaNota string
  DataEnvioCanhoto string
  ImagemCanhotoBase64 string
  Latitude string
  Longitude string
  NomeImagemCanhoto string
  Observacao string
  Protocolo int
  SituacaoCanhoto SituacaoCanhoto
  SituacaoDigitalizacaoCanhoto SituacaoDigitalizacaoCanhoto
  TipoCanhoto TipoCanhoto
class CanhotoAvulso
  DataEmissao string
  Destinatario Pessoa
  Numero int
  PDF string
  SituacaoCanhoto SituacaoCanhoto
class CanhotoNotaFiscal
  Arquivo string
  Extensao string
class Lote
  DataFabricacao dateTime
  DataValidade dateTime
  NumeroLote string
  QuantidadeLote decimal
class NotaFiscal
  AliquotaICMS decimal
  BaseCalculoICMS decimal
  BaseCalculoST decimal
  CFOPPredominante string
  Canhoto Canhoto
  Chave string
  ChaveCTe string
  ClassificacaoNFe ClassificacaoNFe nil
  CodigoIntegracaoCliente string
  CodigoProduto string
  Contabilizacao NotaFiscalContabilizacao
  Containeres ArrayOfContainer item=Container
  Cubagem decimal
  DataEmissao string
  DataEmissaoDT string
  DataHoraCriacaoEmbrcador string
  DataPrevisao string
  DescricaoMercadoria string
  Destinatario Pessoa
  DocumentoRecebidoViaNOTFIS boolean
  Emitente Pessoa
  Expedidor Pessoa
  GrauRisco string
  IBGEInicioPrestacao string
  InformacoesComplementares string
  KMRota decimal
  MasterBL string
  MetroCubico decimal
  ModalidadeFrete ModalidadePagamentoFrete
  Modelo string
  ModeloVeicular string
  NCMPredominante string
  NaturezaOP string
  Numero int
  NumeroCanhoto string
  NumeroCarregamento string
  NumeroControleCliente string
  NumeroDT string
  NumeroDocumentoEmbarcador string
  NumeroOutroDocumento string
  NumeroPedido string
  NumeroReferenciaEDI string
  NumeroRomaneio string
  NumeroSolicitacao string
  NumeroTransporte string
  ObsPlaca string
  ObsTransporte string
  Observacao string
  PINSuframa string
  PesoAferido decimal
  PesoBruto decimal
  PesoLiquido decimal
  PesoMiligrama string
  Produtos ArrayOfProduto[Embarcador.Pedido] item=Produto
  Protocolo int
  QuantidadePallets decimal
  Recebedor Pessoa
  Rota string
  Serie string
  SituacaoNFeSefaz SituacaoNFeSefaz
  SubRota string
  TipoCarga TipoCargaEmbarcador
  TipoDeCarga string
  TipoDocumento string
  TipoOperacao string
  TipoOperacaoNotaFiscal TipoOperacaoNotaFiscal
  Tomador Pessoa
  Transportador Empresa[Embarcador.Pessoas]
  Ultimos7DigitosNumeroPedido string
  Valor decimal
  ValorCOFINS decimal
  ValorComponenteAdValorem decimal
  ValorComponenteAdicionalEntrega decimal
  ValorComponenteDescarga decimal
  ValorComponenteFreteCrossDocking decimal
  ValorComponentePedagio decimal
  ValorDesconto decimal
  ValorFrete decimal
  ValorFreteLiquido decimal
  ValorICMS decimal
  ValorIPI decimal
  ValorImpostoImportacao decimal
  ValorOutros decimal
  ValorPIS decimal
  ValorST decimal
  ValorSeguro decimal
  ValorTotalProdutos decimal
  Veiculo Veiculo[Embarcador.Frota]
  Volumes ArrayOfVolume item=Volume
  VolumesTotal decimal
class NotaFiscalChave
  ChaveNFe string
  NumeroFatura string
  Status StatusNfe
  TipoNotaFiscalIntegrada TipoNotaFiscalIntegrada
class NotaFiscalContabilizacao
  CFOPEntrada string
  CalcularPisCofins boolean
  CodigoEmpresa int
  CodigoTransacaoRecebimento string
  CodigoUnicoNF string
  ContaTransacao string
  DataContabilizacao string
  DataOrdemVenda string
  DataRecebimentoFisico string
  Especie string
  EstruturaVenda string
  ItemFrete string
  NomeEmpresa string
  NumeroRecebimento int
  OrdemVenda string
  ReversaoRecebimento boolean
  TransacaoRecebimento string
  UC string
class TokenNF
  AverbacaoNF Averbacao
  TipoNotaFiscalIntegrada TipoNotaFiscalIntegrada
  Token string
class Volume
  Especie string
  MarcaVolume string
  Numeracao string
  NumeroLacre string
  PesoBruto decimal
  PesoLiquido decimal
  Quantidade int
list ArrayOfLote Lote
list ArrayOfVolume Volume
list ArrayOfNotaFiscal NotaFiscal[Embarcador.NFe]
list ArrayOfCanhotoAvulso CanhotoAvulso
list ArrayOfCanhoto Canhoto
list ArrayOfTokenNF TokenNF
list ArrayOfNotaFiscalChave NotaFiscalChave

namespace {Embarcador.Pedido}
class BlocosPedidosCarregamento
  BlocosCarregamento ArrayOfBlocoCarregamento[Embarcador.Carga.MontagemCarga] item=BlocoCarregamento
  ProtocoloPedido int
class CanalEntrega
  CodigoIntegracao string
  Descricao string
  Filial Filial[Embarcador.Filial]
class CanalVenda
  CodigoIntegracao string
  Descricao string
  Filial Filial[Embarcador.Filial]
class Deposito
  CodigoIntegracao string
  Descricao string
class FinalidadeProduto
  CodigoIntegracao string
  Descricao string
  PlanoContaCredito PlanoDeConta
  PlanoContaDebito PlanoDeConta
class LinhaSeparacao
  CodigoIntegracao string
  Descricao string
  Filial Filial[Embarcador.Filial]
  NivelPrioridade int
  Roteiriza boolean
class MarcaProduto
  CodigoIntegracao string
  Descricao string
class Produto
  Altura decimal
  AlturaCM decimal
  Atualizar boolean
  CSTICMS string
  Camada decimal
  Canal string
  CanalDistribuicao string
  ClasseLogistica string
  Codigo int
  CodigoDocumentacao string
  CodigoEAN string
  CodigoGrupoProduto string
  CodigoNCM string
  CodigoNFCI string
  CodigoOrganizacao string
  CodigoProduto string
  CodigocEAN string
  Comprimento decimal
  ComprimentoCM decimal
  DescricaoGrupoProduto string
  DescricaoProduto string
  EnderecoProduto EnderecoProduto
  Filiais ArrayOfFiliais item=Filiais
  FinalidadeProduto FinalidadeProduto
  IdDemanda string
  Imuno int nil
  InativarCadastro boolean
  Largura decimal
  LarguraCM decimal
  Lastro decimal
  LinhaSeparacao LinhaSeparacao
  MarcaProduto MarcaProduto
  MetroCubito decimal
  Observacao string
  ObservacaoCarga string
  Organizacao ArrayOfOrganizacao item=Organizacao
  OrigemMercadoria string
  PalletFechado boolean
  PesoLiquidoUnitario decimal
  PesoTotalEmbalagem decimal
  PesoUnitario decimal
  ProdutoDivisoesCapacidade ArrayOfProdutoDivisaoCapacidade item=ProdutoDivisaoCapacidade
  ProdutoLotes ArrayOfLote item=Lote
  QtdPalet decimal
  Quantidade decimal
  QuantidadeCaixa int
  QuantidadeCaixaPorPallet int
  QuantidadeCaixasVazias int
  QuantidadeCaixasVaziasPlanejadas int
  QuantidadeEmbalagem decimal
  QuantidadePallet decimal
  QuantidadePlanejada decimal
  QuantidadePorCaixa int
  Setor string
  SetorLogistica string
  SiglaModalidade string
  SiglaUnidade string
  TemperaturaTransporte string
  TipoEmbalagem TipoEmbalagem
  UnidadeMedida string
  ValorDesconto decimal
  ValorTotal decimal
  ValorUnitario decimal
class ProdutoDivisaoCapacidade
  Capacidade decimal
  Coluna int nil
  Descricao string
  Piso int nil
  Quantidade decimal
  QuantidadePlanejada decimal
  UnidadeDeMedida UnidadeDeMedida
class RateioFreteProduto
  ChaveNFe string
  CodigoProduto string
  DescricaoProduto string
  ListaRateioComponentes ArrayOfRateioFreteProdutoComponentes item=RateioFreteProdutoComponentes
  NumeroCarga string
  NumeroPedido string
  ValorRateado decimal
  ValorRateadoFreteLiquido decimal
  ValorRateadoICMS decimal
  ValorRateadoValePedagio decimal
class RateioFreteProdutoComponentes
  CodigoIntegracaoComponente string
  DescricaoComponente string
  ValorRateadoComponete decimal
class TipoEmbalagem
  CodigoIntegracao string
  Descricao string
list ArrayOfBlocosPedidosCarregamento BlocosPedidosCarregamento
list ArrayOfProdutoDivisaoCapacidade ProdutoDivisaoCapacidade
list ArrayOfRateioFreteProdutoComponentes RateioFreteProdutoComponentes
list ArrayOfProduto Produto[Embarcador.Pedido]
list ArrayOfRateioFreteProduto RateioFreteProduto

namespace {Embarcador.Pessoas}
class Banco
  CodigoBanco string
  NomeBanco string
class Certificado
  CertificadoAtivo boolean
  DataFim dateTime
  DataInicio dateTime
class DadosBancarios
  Agencia string
  Banco Banco
  DigitoAgencia string
  NumeroConta string
  PortadorConta Pessoa
  TipoContaBanco TipoContaBanco
class Empresa
  Atividade int
  Ativo boolean nil
  CNPJ string
  Certificado Certificado
  CodigoDocumento string
  CodigoIntegracao string
  DadosBancarios DadosBancarios
  Emails string
  EmissaoDocumentosForaDoSistema boolean
  Endereco Endereco
  IE string
  InscricaoMunicipal string
  InscricaoST string
  LiberacaoParaPagamentoAutomatico boolean
  NomeFantasia string
  RNTRC string
  RazaoSocial string
  RegimeTributario RegimeTributario
  SimplesNacional boolean
class GrupoPessoa
  CodigoIntegracao string
  Descricao string
  ModelosVeiculares ArrayOfModeloVeicular item=ModeloVeicular
  TiposOperacaoes ArrayOfTipoOperacao item=TipoOperacao
class Pessoa
  AdicionarComoOutroEndereco boolean
  AtualizarEnderecoPessoa boolean
  CNAE string
  CPFCNPJ string
  Cliente boolean
  ClienteExterior boolean
  Codigo string
  CodigoAtividade int
  CodigoCategoria string
  CodigoDocumento string
  CodigoDocumentoFornecedor string
  CodigoIntegracao string
  DadosBancarios DadosBancarios
  Email string
  EmailFatura string
  Endereco Endereco
  ExigeAgendamento boolean nil
  ExigirNumeroControleCliente boolean
  ExigirNumeroNumeroReferenciaCliente boolean
  Fornecedor boolean
  GerarCIOT boolean nil
  GrupoPessoa GrupoPessoa
  IM string
  InativarCliente boolean
  IndicadorIE IndicadorIE nil
  MesoRegiao MesoRegiao
  NaoEObrigatorioInformarNfeNaColeta boolean nil
  NaoEnviarParaDocsys boolean
  NaoExigePreenchimentoDeChecklistEntrega boolean nil
  NomeFantasia string
  NumeroCUITRUIT string
  NumeroCartaoCIOT string
  Observacao string
  ParametroRateioFormulaExclusivo ParametroRateioFormula
  RGIE string
  RNTRC string
  RaioEmMetros int
  RazaoSocial string
  RegimeTributario RegimeTributario
  TipoEmissaoCTeDocumentosExclusivo TipoEmissaoCTeDocumentos
  TipoFavorecidoCIOT TipoFavorecidoCIOT nil
  TipoPagamentoCIOT TipoPagamentoCIOT nil
  TipoPessoa TipoPessoa
list ArrayOfDadosBancarios DadosBancarios

namespace {Embarcador.Produtos}
class EnderecoProduto
  CodigoIntegracao string
  Descricao string
  Filial Filial[Embarcador.Filial]
  NivelPrioridade int

namespace {Embarcador.Usuarios}
class PerfilAcesso
  CodigoIntegracao string
  Descricao string
  HorarioFinalAcesso string
  HorarioInicioAcesso string
  Protocolo int
  Situacao string

namespace {MDFe}
class CIOT
  CNPJCPFResponsavel string
  Numero string
class ValePedagio
  CNPJFornecedor string
  CNPJResponsavel string
  CodigoAgendamentoPorto string
  NumeroComprovante string
  QuantidadeEixos int
  TipoCompra TipoCompraValePedagio nil
  ValorValePedagio decimal
list ArrayOfCIOT CIOT
list ArrayOfValePedagio ValePedagio[MDFe]

namespace {WebService}
class InformacoesAdicionais
  GlobalStatus string
class MesoRegiao
  CodigoIntegracao string
  Descricao string
class TipoDT
  CodigoIntegracao string
  Descricao string
class TipoPercurso
  Codigo int
  Descricao string
class UnidadeNegocio
  CodigoIntegracao string
  Descricao string

namespace {WebService.CTe}
class CCe
  CampoCCe ArrayOfCampoCCe item=CampoCCe
  ChaveCTe string
  CodigoErroSefaz int
  CodigoIntegrador int
  DataEmissao dateTime nil
  DataRetornoSefaz dateTime nil
  Log string
  MensagemRetornoSefaz string
  NumeroSequencialEvento int
  Protocolo string
  Status StatusCCe
class CTe
  Afretamento boolean
  AliquotaCofins decimal
  AliquotaISS decimal
  AliquotaIcmsDestinatario decimal
  AliquotaIcmsPobreza decimal
  AliquotaIcmsRemetente decimal
  AliquotaPis decimal
  CFOP int
  CTeFaturadoExclusivamente boolean
  CentroResultado CentroResultado[Embarcador.ConfiguracaoContabil]
  CentroResultadoDestinatario CentroResultado[Embarcador.ConfiguracaoContabil]
  CentroResultadoEscrituracao CentroResultado[Embarcador.ConfiguracaoContabil]
  Chave string
  ChaveCTeVinculado string
  Containeres ArrayOfContainer item=Container
  ContasContabeis ArrayOfContaContabil item=ContaContabil
  DataAnulacao string
  DataAutorizacao string
  DataCancelamento string
  DataColeta string
  DataETA string
  DataEmbarque string
  DataEmissao string
  DataEmissaoBoleto string
  DataEmissaoFatura string
  DataEmissaoMDFeVinculado string
  DataEntrega string
  DataPreviaVencimento string
  DataPrevisaoEntrega string
  Destinatario Pessoa
  DocumentoGlobalizado boolean
  Documentos ArrayOfDocumentosCTe item=DocumentosCTe
  DocumentosAnterior ArrayOfCTeAnterior item=CTeAnterior
  Expedidor Pessoa
  FlagDebitoIcms boolean
  FlagDebitoPisCofins boolean
  FlagIsendoContribuicoes boolean
  FlagIsentoIcms boolean
  FlagIsentoPisCofins boolean
  InticativoRetencaoIss boolean
  ItemServico string
  LocalidadeFimPrestacao Localidade
  LocalidadeInicioPrestacao Localidade
  Lotacao boolean
  MensagemRetornoSefaz string
  Modelo string
  MotivoCancelamento string
  Motoristas ArrayOfMotorista[Embarcador.Carga] item=Motorista
  MunicipioColeta string
  MunicipioEntrega string
  MunicipioRemetente string
  NaturezaOperacao string
  NaturezaServico string
  Numero int
  NumeroBoleto string
  NumeroCEFEEDER string
  NumeroCEMercante string
  NumeroCTeAnulacao string
  NumeroCTeComplementar string
  NumeroCTeDuplicado string
  NumeroCTeOriginal string
  NumeroCTeSubstituto string
  NumeroCarga string
  NumeroControle string
  NumeroControleCTeAnulacao string
  NumeroControleCTeComplementar string
  NumeroControleCTeDuplicado string
  NumeroControleCTeOriginal string
  NumeroControleCTeSubstituto string
  NumeroMDFeVinculado string
  NumeroManifesto string
  NumeroManifestoFEEDER string
  NumeroManifestoTransbordo string
  NumeroNFSePrefeitura string
  NumeroProtocoloANTAQ string
  NumeroTitulo int
  ObservacoesContribuinte ArrayOfObservacao[CTe] item=Observacao
  OcorreuSinistroAvaria boolean
  PDF string
  PDFBoleto string
  PercentualIcmsDestinatario decimal
  PercentualIcmsRemetente decimal
  Peso decimal
  PesoCubado decimal
  PesoFaturado decimal
  PossuiCTeComplementar boolean
  PrazoPgtoCliente string
  PrazoPgtoSacado string
  ProdutoPredominante string
  Protocolo int
  ProtocoloAutorizacao string
  ProtocoloCancelamentoInutilizacao string
  ProtocoloCarga int
  ProtocolosDePedidos ArrayOfint item=int
  Recebedor Pessoa
  Remetente Pessoa
  SFCSacado string
  Serie int
  SituacaoCTeSefaz SituacaoCTeSefaz
  StatusMDFeVinculado StatusMDFe
  TipoCTE TipoCTE
  TipoDocumentoFiscal string
  TipoIcms string
  TipoModal TipoModal
  TipoOperacao TipoOperacao
  TipoServico TipoServico
  TipoTomador TipoTomador
  Tomador Pessoa
  TransportadoraEmitente Empresa[Embarcador.Pessoas]
  ValorBaseIcms decimal
  ValorBaseIcmsDestinatario decimal
  ValorBaseIcmsPobreza decimal
  ValorBaseIcmsRemetente decimal
  ValorFrete FreteValor
  ValorIcmsDestinatario decimal
  ValorIcmsPobreza decimal
  ValorIcmsReduzido decimal
  ValorIcmsRemetente decimal
  ValorIss decimal
  ValorReducao decimal
  ValorTaxaFeeder decimal
  ValorTotalMercadoria decimal
  Veiculo Veiculo[Embarcador.Frota]
  VersaoCTE string
  XML string
  XMLAutorizacao string
  XMLCancelamento string
class CTeAnterior
  CNPJCPF string
  ChaveCTe string
  DataHoraEmissao string
  IERG string
  Notas ArrayOfCTeAnteriorNota item=CTeAnteriorNota
  Numero int
  PesoTotal decimal
  Serie string
  TipoDocumento string
  ValorMercadoria decimal
  ValorTotal decimal
class CTeAnteriorNota
  ChaveNFe string
  CodigoProduto string
  NCMPredominante string
  Numero string
  PINSuframa string
  ReferenciaEDI string
  Serie string
class CTeAverbacao
  Chave string
  Numero int
  NumeroControle string
  Protocolo int
  XMLAverbacaoDefinitiva string
  XMLAverbacaoProvisoria string
class CTeComplementar
  CTe CTe[WebService.CTe]
  Ocorrencia Ocorrencia
  ProtocoloCTeComplementado int
class CTeFatura
  Banco string
  Chave string
  DataEmissao string
  DataEmissaoFatura dateTime nil
  DataEmissaoFaturaFormatado string
  DataEmissaoFormatado string
  DataVencimento string
  DataVencimentoFormatado string
  Desconto decimal
  Empresa Empresa[Embarcador.Pessoas]
  Favorecido Pessoa
  Numero int
  NumeroBoleto string
  NumeroControle string
  NumeroFaturaAgrupado int
  NumeroFaturaIndividual int
  PDFBoleto string
  PDFCTe string
  PDFFatura string
  Protocolo int
  SituacaoFatura SituacaoFatura nil
  ValorAgrupado decimal
  ValorIndividual decimal
  ValorTotal decimal
  Viagem Viagem
class CampoCCe
  Descricao string
  GrupoCampo string
  IndicadorRepeticao boolean
  NomeCampo string
  NumeroItemAlterado int
  QuantidadeCaracteres int
  QuantidadeDecimais int
  QuantidadeInteiros int
  TipoCampo TipoCampoCCe
  ValorAlterado string
class CamposCCe
  CampoCCe ArrayOfCampoCCe item=CampoCCe
class DadosCTes
  ListaCte ArrayOfCTe[Embarcador.CTe] item=CTe
  ProtocoloDaCarga int
class DadosDoMercante
  ChaveCte string
  NumeroCe string
  NumeroManifesto string
  NumeroManifestoTransbordo string
class DocumentosCTe
  ChaveNFe string
  CodigoProduto string
  Descricao string
  NCMPredominante string
  Numero string
  NumeroCanhoto string
  NumeroControleCliente string
  NumeroReferenciaEDI string
  PINSuframa string
  Serie string
  XML string
class Faturas
  DataEmissaoFatura dateTime nil
  DataEmissaoFaturaFormatado string
  NumeroFaturaAgrupado int
  PDFFatura string
  SituacaoFatura SituacaoFatura nil
  ValorAgrupado decimal
class FaturasCTe
  Banco string
  Chave string
  DataEmissao string
  DataEmissaoFormatado string
  DataVencimento string
  DataVencimentoFormatado string
  Desconto decimal
  Empresa Empresa[Embarcador.Pessoas]
  Faturas ArrayOfFaturas item=Faturas
  Favorecido Pessoa
  Numero int
  NumeroBoleto string
  NumeroControle string
  NumeroFaturaIndividual int
  PDFBoleto string
  PDFCTe string
  Protocolo int
  ValorIndividual decimal
  ValorTotal decimal
  Viagem Viagem
class RequestAnulacaoGerencial
  ChaveCte string
  Motivo string
  ProtocoloCarga int
class SituacaoCTe
  ChaveCTe string
  ProtocoloCTe int
  SituacaoDocumento SituacaoDocumento
class Titulo
  CTe CTe[WebService.CTe]
  DataPagamento string
  DataVencimento string
  StatusPagamento StatusTitulo
  ValorTitulo decimal
list ArrayOfCampoCCe CampoCCe
list ArrayOfDocumentosCTe DocumentosCTe
list ArrayOfCTeAnterior CTeAnterior
list ArrayOfCTeAnteriorNota CTeAnteriorNota
list ArrayOfFaturas Faturas
list ArrayOfCTe CTe[WebService.CTe]
list ArrayOfCTeAverbacao CTeAverbacao
list ArrayOfCTeComplementar CTeComplementar[WebService.CTe]
list ArrayOfTitulo Titulo
list ArrayOfCTeFatura CTeFatura
list ArrayOfSituacaoCTe SituacaoCTe

namespace {WebService.Carga}
class AjusteDatasPedido
  DataPrevisaoEntrega string
  DataValidade string
  ProtocoloPedido int
class Booking
  ProtocolReferenceIntegration string always
  ClientReference string always
  Reference string always
  ModeOfTransport int always
  TypeOfTransport int always
  Status BookingStatus always
  Portage BookingPortage always
  Container BookingContainer always
class BookingContainer
  ContainerDetails BookingContainerDetails always
class BookingContainerDetails
  EmptyGate dateTime always
  TerminalName string always
  ContainerAtCY dateTime always
  ContainerNumber string always
  SealNumber string always
  EmptyGateInDestination dateTime always
class BookingPortage
  Freight BookingPortageFreight always
  RoutingInformation BookingPortageRoutingInformation always
  CargoDetails BookingPortageCargoDetails always
class BookingPortageCargoDetails
  TotalNumberOfPackages int always
class BookingPortageFreight
  BookingDate dateTime always
  BookingNumber int always
  Despachante string always
  PortOfLoading string always
  PortOfLoadingETS dateTime always
  PortOfDischargeETA dateTime always
  RevisionOfDeparture dateTime always
  Departure dateTime always
  RevisionArrival dateTime always
  FinalArrival dateTime always
  GateOutDestination dateTime always
  ShippingLineSCACCode string always
  OceanBLNo string always
  VoyageNo string always
  VesselName string always
  ShipmentMovement int always
  CargoDeadline dateTime always
  DraftDeadline dateTime always
class BookingPortageRoutingInformation
  RoutingCode int always
  VoyageNo int always
  VesselName string always
  PortOfoadingLocation string always
  PortOfLoading dateTime always
  PortOfDischargLocation string always
  PortOfDischarge dateTime always
class BookingStatus
  ShipmentStatus int always
  StatusMaritme BookingStatusMaritme always
  StatusAir BookingStatusAir always
class BookingStatusAir
  StatusCode string always
  StatusDateTime dateTime always
  UTCTimeDifference string always
  StatusLocation string always
class BookingStatusMaritme
  StatusCode string always
  StatusDateTime dateTime always
  UTCTimeDifference string always
  StatusLocation string always
  StatusRemarks string always
class Carga
  CargaDePreCarga boolean
  DataCriacaoCarga string
  DataPrevisaoEntrega string
  Destino string
  FilialOrigem string
  Motoristas ArrayOfMotorista[Embarcador.Carga] item=Motorista
  NumeroCarga string
  Origem string
  Pedidos ArrayOfPedido[WebService.Carga] item=Pedido
  Protocolo int
  TipoCarga TipoCargaEmbarcador
  Transportador Empresa[Embarcador.Pessoas]
  Veiculo Veiculo[Embarcador.Frota]
class CargaAgrupadaAguardandoIntegracao
  CargasFilhas ArrayOfCargaFilhaAguardandoIntegracao item=CargaFilhaAguardandoIntegracao
  ProtocoloCarga int
class CargaAtualizacaoRolagem
  Container Container
  Lacre1 string
  Lacre2 string
  Lacre3 string
  NumeroCarga string
  PortoDestino Porto
  PortoOrigem Porto
  ProtocoloCarga int
  TerminalPortoDestino TerminalPorto
  TerminalPortoOrigem TerminalPorto
  Transbordo ArrayOfTransbordo item=Transbordo
  Viagem Viagem
class CargaCancelamento
  DataCancelamento string
  MotivoCancelamento string
  MotivoRejeicaoCancelamento string
  SituacaoCancelamento RetornoSolicitacaoCancelamento
  UsuarioERP string
  UsuarioDazozavurodod string
class CargaDocumentos
  Conhecimentos ArrayOfCTe[WebService.CTe] item=CTe
  PesoBruto decimal
  PesoLiquido decimal
  ProtocoloCarga int
  ValorFrete decimal
  ValorFreteAPagar decimal
  ValorFreteEmbarcador decimal
  ValorFreteLiquido decimal
  ValorICMS decimal
class CargaFilhaAguardandoIntegracao
  ProtocoloCarga int
class CargaIntegracao
  AcondicionamentoCarga AcondicionamentoCarga nil
  Adicional1 string
  Adicional2 string
  Adicional3 string
  Adicional4 string
  Adicional5 string
  Adicional6 string
  Adicional7 string
  AntecipacaoICMS boolean
  Averbacao Averbacao
  BlocosCarregamento ArrayOfBlocoCarregamento[Embarcador.Carga] item=BlocoCarregamento
  CFOP int
  CNPJsDestinatariosNaoAutorizados ArrayOfstring item=string
  CTes ArrayOfCTe[Embarcador.CTe] item=CTe
  CanalEntrega CanalEntrega
  CanalVenda CanalVenda
  CargaDePreCarga boolean
  CargaPaletizada boolean
  CargaRefrigeradaPrecisaEnergia boolean
  CentroCusto CentroCusto
  ChavesCTes ArrayOfstring item=string
  ClienteAdicional Pessoa
  ClienteDonoContainer Pessoa
  ClientePropostaComercial Pessoa
  ClusterRota string
  CodigoAgrupamento string
  CodigoAgrupamentoCarregamento string
  CodigoBooking int
  CodigoIntegracaoRota string
  CodigoOrdemServico int
  CodigoPedidoCliente string
  Companhia string
  CondicaoExpedicao string
  Container Container
  ContainerADefinir boolean
  ContemCargaPerigosa boolean
  ContemCargaRefrigerada boolean
  CubagemTotal decimal
  DadosTransporteMaritimo DadosTransporteMaritimo
  DataAgendamento string
  DataAnulacaoCarga string
  DataCancelamentoCarga string
  DataColeta string
  DataCriacaoCarga string
  DataCriacaoRemessa string
  DataCriacaoVenda string
  DataEstufagem string
  DataFinalAcerto string
  DataFinalCarregamento string
  DataInclusaoBooking string
  DataInclusaoPCP string
  DataInicialAcerto string
  DataInicioCarregamento string
  DataInicioViagem string
  DataPrevisaoChegadaDestinatario string
  DataPrevisaoEntrega string
  DataPrevisaoInicioViagem string
  DataSeparacaoMercadoria string
  DataTerminoCarregamento string
  DataUltimaLiberacao string
  DataValidade string
  DeliveryTerm string
  Deposito Deposito
  DescricaoCarrierNavioViagem string
  DescricaoRota string
  DescricaoTipoPropostaFeeder string
  Despachante Despachante
  Destinatario Pessoa
  Destino Endereco
  DetalheEntrega TipoDetalhe
  DiasItinerario int
  DiasRestricaoEntrega ArrayOfDiaSemana item=DiaSemana
  DiasUteisPrazoTransportador int
  Distancia decimal
  Distribuicoes ArrayOfDistribuicao item=Distribuicao
  Doca Doca
  ETA string
  ETS string
  Embarcador Pessoa
  Embarque string
  EmpresaResponsavel EmpresaResponsavel
  EntregaAgendada boolean
  Especie Especie
  ExecaoCab boolean nil
  Expedidor Pessoa
  FaixaTemperatura FaixaTemperatura
  FecharCargaAutomaticamente boolean
  Filial Filial[Embarcador.Filial]
  FilialVenda Filial[Embarcador.Filial]
  FormaAverbacaoCTE FormaAverbacaoCTE nil
  FreeDeten int
  FreteNegociado FreteNegociado
  FreteRota FreteRota
  Fronteira Fronteira
  FuncionarioGerente Funcionario
  FuncionarioSupervisor Funcionario
  FuncionarioVendedor Funcionario
  GrupoFreteMaterial string
  HoraPrevisaoEntrega string
  HorarioEntrega TipoDetalhe
  IDLoteTrizy int
  IDPropostaTrizy int
  IMOClasse string
  IMOSequencia string
  IMOUnidade string
  IdAutorizacao string
  IdentificacaoAdicional string
  ImpressoraNumero string
  InLand InLand
  IndicadorPOF string
  IndicativoColetaEntrega IndicativoColetaEntrega
  KMAsfaltoAteDestino decimal
  KMChaoAteDestino decimal
  Lacres ArrayOfstring item=string
  MasterBL string
  ModeloVeicular ModeloVeicular
  Motoristas ArrayOfMotorista[Embarcador.Carga] item=Motorista
  NaoAtualizarDadosDoPedido boolean
  NaoGlobalizarPedido boolean
  Navio string
  NavioViagem NavioViagem
  NecessarioAjudante boolean
  NecessitaAverbacao boolean
  NotasFiscais ArrayOfNotaFiscal[Embarcador.NFe] item=NotaFiscal
  NumeroAcerto int
  NumeroAutorizacaoColetaEntrega string
  NumeroBL string
  NumeroBooking string
  NumeroCE string
  NumeroCIOT string
  NumeroCarga string
  NumeroCombis decimal
  NumeroCombisPagas decimal
  NumeroControlePedido string
  NumeroDIEmbarque string
  NumeroEXP string
  NumeroEntregasFinais int
  NumeroLacre1 string
  NumeroLacre2 string
  NumeroLacre3 string
  NumeroOSMae string
  NumeroOrdem string
  NumeroOrdemServico string
  NumeroPager string
  NumeroPaletes int
  NumeroPaletesFracionado decimal
  NumeroPaletesPagos decimal
  NumeroPedidoCliente string
  NumeroPedidoDevolucao string
  NumeroPedidoEmbarcador string
  NumeroPedidoICT string
  NumeroPedidoProvisorio string
  NumeroPedidoTrocaNota string
  NumeroPreCarga string
  NumeroRastreioCorreios string
  NumeroSemiPaletes decimal
  NumeroSemiPaletesPagos decimal
  Observacao string
  ObservacaoCTe string
  ObservacaoInterna string
  ObservacaoLocalEntrega string
  ObservacaoProposta string
  ObservacaoTransportador string
  Onda string
  OperadorCargaCPF string
  OperadorCargaEmail string
  OperadorCargaNome string
  Ordem string
  OrdemColeta int
  OrdemColetaProgramada int
  OrdemEntrega int
  Origem Endereco
  PagamentoMaritimo PagamentoMaritimo nil
  ParametroIdentificacaoCliente string
  PedidoDeDevolucao boolean
  PedidoDeSVMTerceiro boolean
  PedidoPallet boolean
  PedidoTrocaNota boolean
  PercentualADValorem decimal
  PeriodoEntrega TipoDetalhe
  PermiteQuebraPedidoMultiplosCarregamentos boolean
  PesoBruto decimal
  PesoLiquido decimal
  PesoTotalPaletes decimal
  PontoPartida Pessoa
  PortoChegada string
  PortoDestino Porto
  PortoOrigem Porto
  PortoSaida string
  PortoViagemDestino PortoViagem
  PortoViagemOrigem PortoViagem
  PossuiGenset boolean
  PossuiPendenciaRoteirizacao boolean
  PrevisaoEntregaTransportador string
  ProcessamentoEspecial TipoDetalhe
  ProdutoPredominante Produto[Embarcador.Pedido]
  ProdutoVolumoso boolean
  Produtos ArrayOfProduto[Embarcador.Pedido] item=Produto
  PropostaComercial PropostaComercial
  ProtocoloCarga int
  ProtocoloCotacao long
  ProtocoloPedido int
  ProvedorOS Pessoa
  QuantidadeConhecimentosTaxaDocumentacao int
  QuantidadeContainerBooking int
  QuantidadeTipoContainerReserva int
  QuantidadeVolumes int
  RealizarCobrancaTaxaDocumentacao boolean
  Recebedor Pessoa
  RefEXPTransferencia string
  RegiaoDestino Regiao
  Remetente Pessoa
  Reserva string
  RestricaoEntrega string
  Resumo string
  RotaEmbarcador string
  SenhaAgendamentoEntrega string
  SituacaoCarga SituacaoCarga
  StatusEXP StatusEXP nil
  StatusPedidoEmbarcador StatusPedidoEmbarcador nil
  TaraContainer int
  Temperatura string
  TemperaturaObservacao string
  TerminalPortoDestino TerminalPorto
  TerminalPortoOrigem TerminalPorto
  TipoCalculoCargaFracionada TipoCalculoCargaFracionada nil
  TipoCargaEmbarcador TipoCargaEmbarcador
  TipoContainerReserva TipoContainer
  TipoDocumentoAverbacao TipoDocumentoAverbacao nil
  TipoEmbarque string
  TipoOperacao TipoOperacao
  TipoPagamento TipoPagamento
  TipoPedido TipoPedido nil
  TipoProbe TipoProbe nil
  TipoPropostaFeeder TipoPropostaFeeder nil
  TipoRateioProdutos TipoRateioProdutos
  TipoSeguro string
  TipoServico string
  TipoServicoCarga TipoServicoCarga nil
  TipoTomador TipoTomador
  Tomador Pessoa
  Transbordo ArrayOfTransbordo item=Transbordo
  TransportadoraEmitente Empresa[Embarcador.Pessoas]
  UsarOutroEnderecoDestino boolean
  UsarOutroEnderecoOrigem boolean
  UsuarioCriacaoRemessa string
  UtilizarTipoTomadorInformado boolean
  ValidarNumeroContainer boolean
  ValorCusteioSVM decimal
  ValorCustoFrete decimal
  ValorDescarga decimal
  ValorFrete FreteValor
  ValorFreteCalculado boolean
  ValorFreteCobradoCliente decimal
  ValorFreteFilialEmissora FreteValor
  ValorFreteInformativo decimal
  ValorPedagio decimal
  ValorTaxaDocumento decimal
  ValorTaxaFeeder decimal
  ValorTotalPaletes decimal
  ValorTotalPedido decimal
  Veiculo Veiculo[Embarcador.Frota]
  VeiculoDaNota Veiculo[Embarcador.Frota]
  Vendedor string
  ViaTransporte ViaTransporte
  Viagem Viagem
  ViagemJaFoiFinalizada boolean
  ViagemLongoCurso Viagem
  ZonaTransporte TipoDetalhe
class CargaIntegracaoCompleta
  DataCriacaoCarga string
  FecharCargaAutomaticamente boolean nil
  Filial Filial[Embarcador.Filial]
  NumeroCarga string
  NumeroPreCarga string
  Pedidos ArrayOfPedido[WebService.Carga] item=Pedido
class CargaPreCalculoFrete
  DadosPedidos ArrayOfCargaPreCalculoFreteDadosPedido item=CargaPreCalculoFreteDadosPedido
  ProtocoloCarga int
  ProtocoloTipoOperacao string
class CargaPreCalculoFreteDadosPedido
  PesoCargaPedido decimal
  ProtocoloPedido int
class CargaRotaFrete
  Polilinha string
  ProtocoloCarga int
  TempoViagemMinutos int
  TipoUltimoPontoRoteirizacao TipoUltimoPontoRoteirizacao nil
class CargaSituacao
  Mensagem string
  NumeroCarga string
  ProtocoloCarga int
  SituacaoCarga SituacaoCarga
class CodigosIntegracao
  CodigoIntegracaoFilial string
  NumeroCarga string
  NumeroPedidoEmbarcador string
class DadosTransporte
  Motoristas ArrayOfMotorista[Embarcador.Carga] item=Motorista
  NumeroCarga string
  ProtocoloCarga int
  Reboque1 Veiculo[Embarcador.Frota]
  Reboque2 Veiculo[Embarcador.Frota]
  Transportador Empresa[Embarcador.Pessoas]
  Veiculo Veiculo[Embarcador.Frota]
class DadosTransporteMaritimo
  CodigoContratoFOB string
  CodigoIdentificacaoCarga string
  CodigoNCM string
  CodigoPortoCarregamentoTransbordo string
  CodigoPortoDestinoTransbordo string
  CodigoRota string
  CodigoViagem string
  DataBooking string
  DataDepositoContainer string
  DataETADestino string
  DataETADestinoFinal string
  DataETASegundaOrigem string
  DataETASegundoDestino string
  DataETATransbordo string
  DataETSTransbordo string
  DataRetiradaContainerDestino string
  DescricaoIdentificacaoCarga string
  DescricaoPortoCarregamentoTransbordo string
  DescricaoPortoDestinoTransbordo string
  FretePrepaid FretePrepaid
  Halal string
  Incoterm string
  MensagemTransbordo string
  MetragemCarga string
  NomeNavioTransbordo string
  NumeroBL string
  NumeroViagem string
  NumeroViagemTransbordo string
  SegundaDataDeadLineCarga string
  SegundaDataDeadLineDraf string
  TipoEnvio string
  Transbordo string
class Despachante
  Codigo string
  Descricao string
class EmbarqueContainer
  CodigoIntegracaoContainer string
  DataEmbarque string
  Descricao string
class Especie
  Codigo string
  Descricao string
class InLand
  Codigo string
  Descricao string
class NavioViagem
  Codigo string
  DataDeadLCarga string
  DataDeadLine string
  Nome string
class NotaFiscal
  Chave string
  DataEmissao dateTime
  Destinatario Pessoa
  Emitente Pessoa
  Numero int
  Peso decimal
  PossuiCTe boolean
  PossuiNFS boolean
  PossuiNFSManual boolean
  Produtos ArrayOfProduto[Embarcador.Pedido] item=Produto
  Serie string
  TipoOperacaoNotaFiscal TipoOperacaoNotaFiscal
  Valor decimal
  ValorFrete decimal
  Volumes int
class Pedido
  CNPJsDestinatariosNaoAutorizados ArrayOfstring item=string
  CargaRefrigeradaPrecisaEnergia boolean
  CentroCusto CentroCusto
  CodigoBooking int
  CodigoOrdemServico int
  Container Container
  ContainerADefinir boolean
  ContemCargaPerigosa boolean
  ContemCargaRefrigerada boolean
  CubagemTotal decimal
  DataFinalCarregamento string
  DataInicioCarregamento string
  DataPrevisaoEntrega string
  DescricaoCarrierNavioViagem string
  DescricaoTipoPropostaFeeder string
  Destinatario Pessoa
  Destino Endereco
  Embarcador Pessoa
  EmpresaResponsavel Empresa[Dominio.ObjetosDeValor]
  ExecaoCap boolean nil
  Expedidor Pessoa
  FormaAverbacaoCTE FormaAverbacaoCTE
  NecessitaAverbacao boolean
  NotasFiscais ArrayOfNotaFiscal[WebService.Carga] item=NotaFiscal
  NumeroBL string
  NumeroBooking string
  NumeroLacre1 string
  NumeroLacre2 string
  NumeroLacre3 string
  NumeroOrdemServico string
  NumeroPedido string
  NumeroPedidoEmbarcador string
  Observacao string
  ObservacaoLocalEntrega string
  ObservacaoProposta string
  Ordem string
  Origem Endereco
  PalletAgrupamento string
  PedidoCancelado boolean
  PercentualADValorem decimal
  PesoBruto decimal
  PortoDestino Porto
  PortoOrigem Porto
  PossuiCTe boolean
  PossuiNFS boolean
  PossuiNFSManual boolean
  Produtos ArrayOfCargaPedidoProduto item=CargaPedidoProduto
  ProdutosPedido ArrayOfProduto[Embarcador.Pedido] item=Produto
  PropostaComercial PropostaComercial
  Protocolo int
  ProvedorOS Pessoa
  QuantidadeConhecimentosTaxaDocumentacao int
  QuantidadeContainerBooking int
  QuantidadeTipoContainerReserva int
  QuantidadeVolumes int
  RealizarCobrancaTaxaDocumentacao boolean
  Recebedor Pessoa
  Remetente Pessoa
  TaraContainer int
  Temperatura string
  TemperaturaObservacao string
  TerminalPortoDestino TerminalPorto
  TerminalPortoOrigem TerminalPorto
  TipoCargaEmbarcador TipoCargaEmbarcador
  TipoContainerReserva TipoContainer
  TipoDocumentoAverbacao TipoDocumentoAverbacao
  TipoOperacao TipoOperacao
  TipoPagamento TipoPagamento
  TipoPropostaFeeder TipoPropostaFeeder
  TipoRateio TipoEmissaoCTeDocumentos
  TipoServicoCarga TipoServicoCarga nil
  TipoTomador TipoTomador
  Tomador Pessoa
  Transbordo ArrayOfTransbordo item=Transbordo
  TransportadoraEmitente Empresa[Dominio.ObjetosDeValor]
  TransportadoraEmitentePedido Empresa[Embarcador.Pessoas]
  UsarOutroEnderecoDestino boolean
  UsarOutroEnderecoOrigem boolean
  ValidarNumeroContainer boolean
  ValorDescarga decimal
  ValorFrete FreteValor
  ValorFreteCalculado boolean
  ValorPedagio decimal
  ValorTaxaDocumento decimal
  ValorTotalPaletes decimal
  Viagem Viagem
  ViagemJaFoiFinalizada boolean
  ViagemLongoCurso Viagem
class PortoViagem
  Codigo string
  Descricao string
  Pais string
  SiglaPais string
class PostagemCorreios
  NumeroEtiqueta string
  NumeroPedidoEmbarcador string
  PLP string
class PracaValePedagio
  CodigoPraca int
  ConcessionariaCodigo int
  ConcessionariaNome string
  NomePraca string
  NomeRodovia string
  Valor decimal
class Protocolos
  Destinatario Pessoa
  ParametroIdentificacaoCliente string
  RastreamentoPedido string
  Remetente Pessoa
  protocoloIntegracaoCarga int
  protocoloIntegracaoPedido int
class RetornoBooking
  CodigoMensagem int
  Mensagem string
  ProtocoloReferencia string
  Status boolean
class ValePedagio
  CompraComEixosSuspensos boolean
  NumeroValePedagio string
  Observacao string
  PracasValePedagio ArrayOfPracaValePedagio item=PracaValePedagio
  ProtocoloCarga int
  QuantidadeEixos int
  TipoIntegradora TipoIntegracao
  ValorTotalValePedagio decimal
class ViaTransporte
  Codigo string
  Descricao string
list ArrayOfPedido Pedido[WebService.Carga]
list ArrayOfCargaFilhaAguardandoIntegracao CargaFilhaAguardandoIntegracao
list ArrayOfCargaPreCalculoFreteDadosPedido CargaPreCalculoFreteDadosPedido
list ArrayOfNotaFiscal NotaFiscal[WebService.Carga]
list ArrayOfPracaValePedagio PracaValePedagio
list ArrayOfProtocolos Protocolos[WebService.Carga]
list ArrayOfCarga Carga[WebService.Carga]
list ArrayOfCargaIntegracao CargaIntegracao
list ArrayOfCargaAgrupadaAguardandoIntegracao CargaAgrupadaAguardandoIntegracao
list ArrayOfCargaSituacao CargaSituacao
list ArrayOfValePedagio ValePedagio[WebService.Carga]
list ArrayOfPostagemCorreios PostagemCorreios

namespace {WebService.Carga.Agrupamento}
class Agrupador
  CodigoAgrupador string
  DataPrevisaoInicioViagem string
  Pedidos ArrayOfPedidoAgrupamento item=PedidoAgrupamento
  Roteirizacao ArrayOfRoteirizacao item=Roteirizacao
  TipoViagem string
  Transportadora Empresa[Embarcador.Pessoas]
  Veiculo Veiculo[Embarcador.Frota]
class PedidoAgrupamento
  DataCarregamento string
  DataPrevisaoEntrega string
  Expedidor Pessoa
  IDIntegracao int
  NotasFiscal ArrayOfNotaFiscal[Embarcador.NFe] item=NotaFiscal
  NumeroCarga string
  NumeroPedido string
  PedidoDeEncaixe boolean
  Recebedor Pessoa
  Reentrega boolean
class Roteirizacao
  DataInicioDescarregamento string
  DataPrevisaoChegada string
  Destinatario Pessoa
  IdEntrega string
  JanelaDeRecebimento string
  Sequencia int
  TempoDescarregamentoMinutos int
list ArrayOfPedidoAgrupamento PedidoAgrupamento
list ArrayOfRoteirizacao Roteirizacao

namespace {WebService.Carga.Resumo}
class Carga
  NumeroCarga string
  Pedidos ArrayOfPedido[WebService.Carga.Resumo] item=Pedido
  Protocolo int
  Situacao string
class Documento
  ChaveCTe string
  CodigoMensagem string
  Mensagem string
  Status string
class Pedido
  CTe ArrayOfDocumento item=Documento
  NFSe ArrayOfDocumento item=Documento
  NumeroPedidoEmbarcador string
  Protocolo int
list ArrayOfPedido Pedido[WebService.Carga.Resumo]
list ArrayOfDocumento Documento

namespace {WebService.CargaCancelamento}
class CargaCancelamento
  DataCancelamento dateTime nil
  MotivoCancelamento string
  PossuiDocumentoCancelado boolean
  ProtocoloCancelamento int
  ProtocoloCarga int
class EnvioCancelamentoAverbacaoCTe
  ChaveCTe string
  CodigoIntegracao int
  CodigoRetorno string
  DataRetorno dateTime nil
  MensagemRetorno string
  Protocolo string
  Status StatusAverbacaoCTe
  Tipo TipoAverbacaoCTe
class EnvioCancelamentoCTe
  Cancelado string
  ChaveCTe string
  DataAnulacao dateTime nil
  DataCancelamento dateTime nil
  DataRetornoSefaz dateTime nil
  MensagemRetornoSefaz string
  ObservacaoCancelamento string
  ProtocoloCancelamentoInutilizacao string
  Status string
class EnvioCancelamentoCarga
  AverbacaoCTes ArrayOfEnvioCancelamentoAverbacaoCTe item=EnvioCancelamentoAverbacaoCTe
  CTes ArrayOfEnvioCancelamentoCTe item=EnvioCancelamentoCTe
  CancelarDocumentosEmitidosNoEmbarcador boolean
  DataCancelamento dateTime nil
  DuplicarCarga boolean
  EnviouAverbacoesCTesParaCancelamento boolean
  Justificativa Justificativa
  JustificativaCancelamento JustificativaCancelamento
  LiberarPedidosParaMontagemCarga boolean
  MotivoCancelamento string
  OperadorResponsavel string
  ProtocoloCarga int
  Situacao SituacaoCancelamentoCarga
  SituacaoCargaNoCancelamento SituacaoCarga
  Tipo TipoCancelamentoCarga
  Usuario string
class JustificativaCancelamento
  Codigo int
  CodigoIntegradao string
  Descricao string
list ArrayOfEnvioCancelamentoAverbacaoCTe EnvioCancelamentoAverbacaoCTe
list ArrayOfEnvioCancelamentoCTe EnvioCancelamentoCTe
list ArrayOfCargaCancelamento CargaCancelamento[WebService.CargaCancelamento]

namespace {WebService.Carregamento.EncaixeRetira}
class Carregamento
  DataHoraEncaixe string
  Filial Filial[Embarcador.Filial]
  ModeloVeicular ModeloVeicular
  Motorista Motorista[Embarcador.Carga]
  Pedidos ArrayOfPedido[WebService.Carregamento.EncaixeRetira] item=Pedido
  TipoCarga TipoCargaEmbarcador
  TipoOperacao TipoOperacao
  Transportador Empresa[Embarcador.Pessoas]
  Veiculo Veiculo[Embarcador.Frota]
class Pedido
  CodigoIntegracao int
  IdLote int
  IdProposta int
  Produtos ArrayOfProduto[WebService.Carregamento.EncaixeRetira] item=Produto
class Produto
  CodigoIntegracao string
  Peso decimal
  Quantidade decimal
list ArrayOfPedido Pedido[WebService.Carregamento.EncaixeRetira]
list ArrayOfProduto Produto[WebService.Carregamento.EncaixeRetira]

namespace {WebService.GestaoPatio}
class AtualizacaoStatusEtapa
  Data string
  Hora string
  Status string
list ArrayOfAtualizacaoStatusEtapa AtualizacaoStatusEtapa

namespace {WebService.MDFe}
class MDFe
  Chave string
  ChavesDeCTe ArrayOfstring item=string
  DataAutorizacao dateTime
  DataEmissao string
  Numero int
  PDF string
  Protocolo int
  ProtocoloAutorizacao string
  ProtocolosDeCTe ArrayOfint item=int
  Serie int
  StatusMDFe StatusMDFe
  TransportadoraEmitente Empresa[Embarcador.Pessoas]
  UFDestino string
  UFOrigem string
  XML string
  XMLAutorizacao string
class MDFeAquaviario
  Destino Localidade
  MDFe MDFe
  Origem Localidade
  PortoDesembarque Porto
  PortoEmbarque Porto
  TerminaisDestino ArrayOfTerminalPorto item=TerminalPorto
  TerminaisOrigem ArrayOfTerminalPorto item=TerminalPorto
  TipoModalMDFe TipoModalMDFe
  TransportadoraEmitente Empresa[Dominio.ObjetosDeValor]
  UsarDadosCTe boolean
  UsarSeguroCTe boolean
  Viagem Viagem
class MDFeManual
  ListaCIOT ArrayOfCIOT item=CIOT
  ListaValePedagio ArrayOfValePedagio[MDFe] item=ValePedagio
  Motoristas ArrayOfMotorista[Embarcador.Carga] item=Motorista
  ProtocolosDasCargas ArrayOfint item=int
  Veiculo Veiculo[Embarcador.Frota]
class ProtocoloMDFeManual
  protocoloMDFeManual int
list ArrayOfMDFe MDFe

namespace {WebService.NFe}
class DadosNotaFiscal
  Chave string
  CodigoIntegracaoDestinatario string
  CodigoIntegracaoEmitente string
  Numero int
  NumeroCarga string
  Serie string
list ArrayOfDadosNotaFiscal DadosNotaFiscal

namespace {WebService.Ocorrencia}
class Ocorrencia
  CPFResponsavel string
  CodigoIntegracao string
  Descricao string
  NomeResponsavel string
  NumeroCargaEmbarcador string
  NumeroOcorrencia int
  Pedidos ArrayOfPedido[WebService.Ocorrencia] item=Pedido
  Protocolo int
  ProtocoloCarga int
class Pedido
  NumeroEmbarcador string
  Protocolo int
list ArrayOfPedido Pedido[WebService.Ocorrencia]

namespace {WebService.Pedido}
class AlteracaoPedido
  Companhia string
  DataPrevisaoEntrega string
  Destinatario Pessoa
  ETA string
  Navio string
  Ordem string
  PesoBrutoTotal decimal
  PortoChegada string
  PortoSaida string
  ProtocoloIntegracaoPedido int
  Recebedor Pessoa
  Remetente Pessoa
  Reserva string
  Resumo string
  Temperatura string
  TipoEmbarque string
  Vendedor string
class Filiais
  CodigoIntegracao string
  NCM string
  Situacao SituacaoFilial
  UsoMaterial UsoMaterial
class Organizacao
  Canal string
  CodigoIntegracao string
  DescricaoHierarquia string
  Hierarquia string
  Nivel string
  Setor string
class RetornoAlteracaoPedido
  MotivoRejeicao string
  ProtocoloIntegracaoPedido int
  Situacao SituacaoAlteracaoPedido
list ArrayOfFiliais Filiais
list ArrayOfOrganizacao Organizacao
list ArrayOfRetornoAlteracaoPedido RetornoAlteracaoPedido

namespace {WebService.Rest}
class DocumentoTransporte
  DataCriacaoCarga string
  DataInicioCarregamento string
  DataTerminoCarregamento string
  DocumentoGlobalizado boolean
  ExternalID1 string
  ExternalID2 string
  Filial Filial[Dominio.ObjetosDeValor]
  InformacoesAdicionais InformacoesAdicionais
  Lacres ArrayOfstring item=string
  Motoristas ArrayOfMotorista[WebService.Rest] item=Motorista
  NumeroCarga string
  Pedido ArrayOfPedido[WebService.Rest.Unilever] item=Pedido
  TipoCargaEmbarcador TipoCargaEmbarcador
  TipoDT TipoDT
  TipoOperacao TipoOperacao
  TransportadoraEmitente Empresa[Embarcador.Pessoas]
  UnidadeNegocio UnidadeNegocio
  Veiculo Veiculo[WebService.Rest]
class Motorista
  CPF string
  Nome string
class Veiculo
  Placa string
  Reboques ArrayOfVeiculo[WebService.Rest] item=Veiculo
list ArrayOfMotorista Motorista[WebService.Rest]
list ArrayOfVeiculo Veiculo[WebService.Rest]

namespace {WebService.Rest.Unilever}
class Pedido
  ProtocoloPedido string
  Stage ArrayOfStage item=Stage
  TipoPercurso TipoPercurso
class Stage
  Agrupamento string
  CanalEntrega CanalEntrega
  CanalVenda CanalVenda
  Distancia decimal
  Expedidor Cliente
  ModeloVeicular ModeloVeicular
  NaoPossuiValePedagio boolean
  NumeroStage string
  NumeroVeiculo int
  OrdemEntrega int
  Recebedor Cliente
  RelevanciaCusto boolean
  TipoModal TipoModal
  TipoPercurso Vazio
list ArrayOfPedido Pedido[WebService.Rest.Unilever]
list ArrayOfStage Stage

namespace {arrays}
list ArrayOfint int
list ArrayOfstring string
list ArrayOfanyType anyType

namespace {stream}
alias StreamBody base64Binary
)contract";

}  // namespace vorka::services::freight
