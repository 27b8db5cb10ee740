/*
 * Holds the whole trip monitoring contract as one text constant and hands it to the registry
 * through the module entry at the end. The text first sets defaults, then lists the operations of
 * the SOAP, HTTP GET and HTTP POST bindings, then the classes, elements and lists those operations
 * name. The three bindings share one set of message types, so a changed field reaches each
 * operation whose parameters or result contain it. The largest request is nested: a Viagem holds
 * Entregas, an Entrega holds NotasFiscais, and a NotaFiscal holds Itens. Symbols in braces stand
 * for namespaces kept in the registry.
 */
#include "services/tripmonitoring/WSIntegracaoRavex.h"

#include "services/registry/DeclaringModuleEntry.h"

namespace vorka::services::WSIntegracaoRavex {
namespace {

// Text, list and structured fields are written only when set; numbers, booleans, decimals and
// dates always. Where the SOAP binding and the HTTP bindings name one XML type, the SOAP binding
// uses the holder (suffix 2) and the HTTP bindings its element class. ReturnDataset is the
// exception: its two native types are both holders, each with the schema field of its own.
constexpr std::string_view kDescription = R"contract(
module WSIntegracaoRavex
default text opt
default list opt
default object opt

interface SiviraFullWebServiceSoap {E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}
  namespace {tripmonitoring}
  encoding utf-8
  action {tripmonitoring}/%operationName%
  doclit
  op sgrImportarProgramacao(Login string, Senha string, CNPJUnidade string, IdUnidade int, programacao programacao) -> sgrAdicionarProgramacaoResult
  op sgrAdicionarProgramacao(Login string, Senha string, CNPJUnidade string, IdUnidade int, programacao programacao) -> sgrAdicionarProgramacaoResult
  op sgrCancelaProgramacao(Login string, Senha string, CNPJUnidade string, IdUnidade int, cdProgramacao string, cdMotivoCancelaProg string, dsDetalhamentoCancela string, dsEmail string) -> sgrCancelaProgramacaoResult2
  op sgrEditarProgramacao(Login string, Senha string, CNPJUnidade string, IdUnidade int, programacao programacao) -> sgrEditarProgramacaoResult
  op sgrRetornaReservasCliente(Login string, Senha string, CNPJUnidade string, IdUnidade int, dtInicial dateTime, dtFinal dateTime) -> sgrRetornaReservasClienteResult2
  op Autenticar(Login string, Senha string) -> Retorno2
  op ImportarViagem(Login string, Senha string, Viagem Viagem) -> Retorno2
  op ImportarVendedor(Login string, Senha string, Vendedor Pessoa) -> Retorno2
  op ImportarGerente(Login string, Senha string, Gerente Pessoa) -> Retorno2
  op ImportarSupervisor(Login string, Senha string, Supervisor Pessoa) -> Retorno2
  op ImportarPromotor(Login string, Senha string, Promotor Pessoa) -> Retorno2
  op ImportarMotorista(Login string, Senha string, Motorista Motorista) -> Retorno2
  op GravarLog(Login string, Senha string, Texto string, Arquivo string)
  op ImportarCliente(Login string, Senha string, Cliente Cliente) -> Retorno2
  op ImportarTransportadora(Login string, Senha string, Transportadora Transportadora) -> Retorno2
  op ImportarProduto(Login string, Senha string, Produto Produto) -> Retorno2
  op RetornarViagemDevolucao(Login string, Senha string, CNPJEmissor string, viagemFechadas boolean, viagensCanceladas boolean, periodoHoras int) -> ArrayOfRetornoDevolucao2
  op CancelarViagem(Login string, Senha string, IdViagem int, Identificador string, Cnpj string, Anomalia string) -> Retorno2
  op ConsultaIndicadores(Login string, Senha string, IdUnidade int, TipoRetorno string, CNPJTransportadora string, InicioPeriodo dateTime, FimPeriodo dateTime) -> ArrayOfIndicadores
  op ImportarRoteiroViagem(Login string, Senha string, Roteiro RoteiroViagem) -> Retorno2
  op RetornarAnomalias(Login string, Senha string, CNPJEmissor string, viagemFechadas boolean, viagensCanceladas boolean, periodoHoras int) -> ArrayOfAnomalia2
  op RetornarNFsEntregues(Login string, Senha string, CNPJEmissor string, viagemFechadas boolean, periodoHoras int) -> ArrayOfNotaEntregue2
  op RetornarStatusVeiculo(Login string, Senha string, Placa string) -> StatusVeiculo2
  op ConsultarPlacaDisponivel(Login string, Senha string, Placa string) -> StatusVeiculo2
  op ImportarViagemFaturada(Login string, Senha string, Viagem Viagem) -> Retorno2
  op ImportarViagemPlanejada(Login string, Senha string, ViagemPlanejada ViagemPlanejada) -> Retorno2
  op CancelarViagemPlanejada(Login string, Senha string, IdViagem int, Identificador string, Anomalia string) -> Retorno2

interface SiviraFullWebServiceHttpGet {B967EE7D-5068-8102-A688-E873E4CF59D9}
  namespace {tripmonitoring}
  encoding utf-8
  action none
  op sgrCancelaProgramacao(Login string, Senha string, CNPJUnidade string, IdUnidade string, cdProgramacao string, cdMotivoCancelaProg string, dsDetalhamentoCancela string, dsEmail string) -> sgrCancelaProgramacaoResult
  op sgrRetornaReservasCliente(Login string, Senha string, CNPJUnidade string, IdUnidade string, dtInicial string, dtFinal string) -> sgrRetornaReservasClienteResult
  op Autenticar(Login string, Senha string) -> Retorno
  op GravarLog(Login string, Senha string, Texto string, Arquivo string)
  op RetornarViagemDevolucao(Login string, Senha string, CNPJEmissor string, viagemFechadas string, viagensCanceladas string, periodoHoras string) -> ArrayOfRetornoDevolucao
  op CancelarViagem(Login string, Senha string, IdViagem string, Identificador string, Cnpj string, Anomalia string) -> Retorno
  op RetornarAnomalias(Login string, Senha string, CNPJEmissor string, viagemFechadas string, viagensCanceladas string, periodoHoras string) -> ArrayOfAnomalia
  op RetornarNFsEntregues(Login string, Senha string, CNPJEmissor string, viagemFechadas string, periodoHoras string) -> ArrayOfNotaEntregue
  op RetornarStatusVeiculo(Login string, Senha string, Placa string) -> StatusVeiculo
  op ConsultarPlacaDisponivel(Login string, Senha string, Placa string) -> StatusVeiculo
  op CancelarViagemPlanejada(Login string, Senha string, IdViagem string, Identificador string, Anomalia string) -> Retorno

interface SiviraFullWebServiceHttpPost {6C49A10C-1583-6431-6EDC-3E776CC236E0}
  namespace {tripmonitoring}
  encoding utf-8
  action none
  op sgrCancelaProgramacao(Login string, Senha string, CNPJUnidade string, IdUnidade string, cdProgramacao string, cdMotivoCancelaProg string, dsDetalhamentoCancela string, dsEmail string) -> sgrCancelaProgramacaoResult
  op sgrRetornaReservasCliente(Login string, Senha string, CNPJUnidade string, IdUnidade string, dtInicial string, dtFinal string) -> sgrRetornaReservasClienteResult
  op Autenticar(Login string, Senha string) -> Retorno
  op GravarLog(Login string, Senha string, Texto string, Arquivo string)
  op RetornarViagemDevolucao(Login string, Senha string, CNPJEmissor string, viagemFechadas string, viagensCanceladas string, periodoHoras string) -> ArrayOfRetornoDevolucao
  op CancelarViagem(Login string, Senha string, IdViagem string, Identificador string, Cnpj string, Anomalia string) -> Retorno
  op RetornarAnomalias(Login string, Senha string, CNPJEmissor string, viagemFechadas string, viagensCanceladas string, periodoHoras string) -> ArrayOfAnomalia
  op RetornarNFsEntregues(Login string, Senha string, CNPJEmissor string, viagemFechadas string, periodoHoras string) -> ArrayOfNotaEntregue
  op RetornarStatusVeiculo(Login string, Senha string, Placa string) -> StatusVeiculo
  op ConsultarPlacaDisponivel(Login string, Senha string, Placa string) -> StatusVeiculo
  op CancelarViagemPlanejada(Login string, Senha string, IdViagem string, Identificador string, Anomalia string) -> Retorno

namespace {tripmonitoring}

class Anomalia
  TipoRetorno int
  SenhaControle string
  CodigoMotivo string
  Motivo string
  IdSetor int
  Setor string
  IdArea int
  Area string
  Observacao string
  IdUsuario int
  IdOperador int
  LoginUsuario string
  Operador string
  NumeroViagem string
  CNPJUnidade string
  NumeroNF string
  SerieNF string
  Placa string
  IdViagem int
  DevolucaoContabil boolean
  ItensDevolvidos ArrayOfItemAnomalia item=ItemAnomalia
class Cliente
  Latitude decimal
  Longitude decimal
  Nome string
  Cidade string
  Codigo string
  Endereco string
  Email string
  Telefone string
  Cep string
  Bairro string
class CoordenadaRoteiro
  Latitude decimal
  Longitude decimal
  Orderm int
class DestinatarioProgramacao
  nrCGCCPFLocalDescarga string
  dsCliDestino string
  cdCidDestino string
  dtPrevChegada dateTime
  cdProdutoDestinatario string
  vlProdutoDestinatario decimal nil
  nrControleProgramacao1 string
  Observacao string
  flTrocaNota string
class Entrega
  Sequencia short
  Codigo string
  Referencia string
  Latitude decimal nil
  Longitude decimal nil
  EstimativaInicio dateTime
  EstimativaFim dateTime
  Peso decimal nil
  Cubagem decimal nil
  Valor decimal nil
  Endereco string
  Bairro string
  Cidade string
  TipoCliente string
  NotasFiscais ArrayOfNotaFiscal
  QtdCaixas int
  TempoEntrega int nil
  IniRecebManha string
  FimRecebManha string
  IniRecebTarde string
  FimRecebTarde string
class EntregaPlanejada
  Id int
  DataCriacao dateTime
  CodigoCliente string
  IdReferencia int
  PesoTotal decimal
  PesoLiquidoTotal decimal
  CubagemTotal decimal
  ValorTotal decimal
  QtdCaixas int
  Sequencia int
  Observacoes string
  Status int
  EstimativaInicio dateTime
  EstimativaFim dateTime
class Indicadores
  TripId int
  EfetividadeNF decimal
  Devolucao decimal
  Reentrega decimal
  ViagensAprovadasFrio decimal
  Homologacao decimal
  Largada decimal
  Motivo string
class Item
  Sequencia unsignedByte
  Codigo string
  Descricao string
  Unidade string
  Quantidade decimal
  ValorUnitario decimal
  PesoUnitario decimal
  PesoTotalBruto decimal
  PesoTotalLiquido decimal
  PesoLiquidoUnitario decimal
  CubagemUnitaria decimal
  Lote string
  ValidoAte dateTime nil
  FabricadoEm dateTime nil
  DiasValidade int
class ItemAnomalia
  Codigo string
  QtdeDevolvida decimal nil
  PesoBrutoDevolvido decimal nil
  PesoLiquidoDevolvido decimal nil
  NFDevolucao string
  SerieNFDevolucao string
  CodigoMotivo string
  Motivo string
  IdSetor int
  Setor string
  IdArea int
  Area string
class ItemDevolucao
  Codigo string
  QtdeDevolvida decimal nil
  ValorDevolvido decimal nil
  PesoBrutoDevolvido decimal nil
  PesoLiquidoDevolvido decimal nil
  CubagemDevolida decimal nil
  NFDevolucao string
  SerieNFDevolucao string
class Motorista
  Apelido string
  Nome string
  Endereco string
  Complemento string
  Cep string
  Cidade string
  Estado string
  RG string
  CPF string
  CNH string
  Categoria string
  TelefoneCasa string
  Celular string
  Email string
  DataAdmissao dateTime nil
  DataDemissao dateTime nil
  Ativo boolean
  LicencaMotoristaVencimento dateTime nil
  DataLicenca dateTime nil
  NomePai string
  NomeMae string
  TempoServico int
  DataValidadeCNH dateTime nil
  TelefoneTrabalho string
class NotaEntregue
  Identificador string
  IdViagem int
  Placa string
  NotaFiscal string
  Serie int
  InicioEntrega dateTime
  ConclusaoEntrega dateTime
  EntregaManual boolean
  IdOperador int
  Operador string
class NotaFiscal
  Sequencia short
  Numero string
  Serie int nil
  TipoOperacao string
  Referencia string
  EstimativaInicio dateTime
  EstimativaFim dateTime
  Peso decimal nil
  PesoLiquido decimal nil
  Cubagem decimal nil
  Valor decimal nil
  Observacoes string
  CodigoVendedor string
  CodigoPromotor string
  CodigoSupervisor string
  CodigoGerente string
  IdVendedor string
  NomeVendedor string
  FoneVendedor string
  EmailVendedor string
  NomeSupervisor string
  FoneSupervisor string
  EmailSupervisor string
  IdPromotor string
  NomePromotor string
  FonePromotor string
  EmailPromotor string
  IdGerente string
  NomeGerente string
  FoneGerente string
  EmailGerente string
  Itens ArrayOfItem
  DivisaoEmpresarial int nil
  NumeroOrdem string
  QtdCaixas int
  OrdemEspecial boolean
  NumeroPedido int nil
class Pessoa
  Cargo string
  Celular string
  Codigo string
  Email string
  Fone string
  Nome string
class Produto
  Codigo string
  Descricao string
  Peso decimal nil
  Cubagem decimal nil
  Valor decimal nil
  Unidade string
  Status int
class programacao
  nrProgramacao string
  cdProduto string
  vlPeso decimal nil
  cdTipoCarga string
  nrCGCCPFLocalCarregamento string
  dtPrevIniCarreg dateTime
  dtPrevFimCarreg dateTime
  dtConfirmacao dateTime
  destinatarios ArrayOfDestinatarioProgramacao item=DestinatarioProgramacao
class Retorno2=Retorno
  Id int
  Mensagem string
  Identificador string
element Retorno : Retorno2
class RetornoDevolucao
  TipoRetorno int
  SenhaControle string
  CodigoMotivo string
  Motivo string
  NumeroViagem string
  CNPJUnidade string
  NumeroNF string
  Placa string
  IdViagem int
  ItensDevolvidos ArrayOfItemDevolucao item=ItemDevolucao
class ReturnDataset2=ReturnDataset
  schema xml ref
class ReturnDataset
  schema xml ref
class RoteiroViagem
  Identificador string
  Placa string
  Coordenadas ArrayOfCoordenadaRoteiro item=CoordenadaRoteiro
  Observacoes string
class sgrAdicionarProgramacaoResult
  ReturnID int
  ReturnDescription string
  ReturnDataset ReturnDataset2
class sgrCancelaProgramacaoResult2=sgrCancelaProgramacaoResult
  Codigo int
  Mensagem string
element sgrCancelaProgramacaoResult : sgrCancelaProgramacaoResult2
class sgrEditarProgramacaoResult
  ReturnID int
  ReturnDescription string
  ReturnDataset ReturnDataset2
class sgrRetornaReservasCliente
  Table ArrayOfTable1 item=Table1
class sgrRetornaReservasClienteResult2=sgrRetornaReservasClienteResult
  sgrRetornaReservasCliente sgrRetornaReservasCliente
element sgrRetornaReservasClienteResult : sgrRetornaReservasClienteResult2
class StatusVeiculo2=StatusVeiculo
  Placa string
  Status string
  CodigoStatus int
element StatusVeiculo : StatusVeiculo2
class Table1
  CDMONIT string
  CDPROGRAMACAO string
  NRPLACA string
  CARRETA1 string
  NRCPFMOT string
  DSMOT string
  FLSITUACAO string
  DSFLSITUACAO string
  CDCIDORIG string
  DSNOMECIDORIG string
  CDCIDDEST string
  DSNOMECIDDEST string
  NRCONTROLEPROGRAMACAO1 string
  NRCONTROLEPROGRAMACAO2 string
  NRCONTROLEPROGRAMACAO3 string
  NRCONTROLEPROGRAMACAO4 string
  NRCONTROLEPROGRAMACAO6 string
  DTINCL dateTime
  CARACTERISTICAVEICULO string
  DSNOMEDESTINATARIO string
  DTPREVORIG dateTime
  DTPREVCHEGADA dateTime
  DTULTPOS dateTime
  PROGRAMADORINCLUSAO string
class Transportadora
  Nome string
  NomeFantasia string
  CNPJ string
  Endereco string
  Complemento string
  CEP string
  Cidade string
  Estado string
  Fone string
  Fax string
  Celular string
  Fone2 string
  Email string
  Skype string
  Email2 string
  EmailsPanico string
  Observacoes string
  Website string
  Unidade boolean
  Cooperativa boolean
class Viagem
  Identificador string
  EstimativaInicio dateTime
  EstimativaFim dateTime
  IdCliente int nil
  IdEmbarcador int nil
  IdUnidade int nil
  CNPJUnidade string
  IdCooperativa int nil
  IdTransportadora int nil
  CodigoOrigem string
  Origem string
  CodigoDestino string
  Destino string
  TemperaturaMinima int nil
  TemperaturaMaxima int nil
  Produto string
  Observacoes string
  Motorista string
  Placa string
  FoneMotorista string
  Tipo string
  Peso decimal nil
  Valor decimal nil
  Cubagem decimal nil
  ViagemPrioritaria int
  Entregas ArrayOfEntrega
  NumeroOrdemCarregamento string
  QtdCaixas int
  PossuiOrdemEspecial boolean
  InicioCarregamento dateTime nil
  FimCarregamento dateTime nil
  InicioPreFrio dateTime nil
class ViagemPlanejada
  Id int
  Identificador string
  DataCriacao dateTime
  DataEstimada dateTime
  CodigoRota string
  IdVeiculo int
  PesoTotal decimal
  PesoLiquidoTotal decimal
  CubagemTotal decimal
  ValorTotal decimal
  QtdCaixas int
  QtdEntregas int
  DataConfirmacao dateTime nil
  Observacoes string
  IdEmbarcador int nil
  IdUnidade int nil
  IdCooperativa int nil
  IdTransportadora int nil
  Status int
  Placa string
  CNPJUnidade string
  OrdemEmbarque string
  Doca string
  Entregas ArrayOfEntregaPlanejada item=EntregaPlanejada

list ArrayOfAnomalia2=ArrayOfAnomalia Anomalia
list ArrayOfAnomalia Anomalia
list ArrayOfCoordenadaRoteiro CoordenadaRoteiro
list ArrayOfDestinatarioProgramacao DestinatarioProgramacao
list ArrayOfEntrega Entrega
list ArrayOfEntregaPlanejada EntregaPlanejada
list ArrayOfIndicadores Indicadores
list ArrayOfItem Item
list ArrayOfItemAnomalia ItemAnomalia
list ArrayOfItemDevolucao ItemDevolucao
list ArrayOfNotaEntregue2=ArrayOfNotaEntregue NotaEntregue
list ArrayOfNotaEntregue NotaEntregue
list ArrayOfNotaFiscal NotaFiscal
list ArrayOfRetornoDevolucao2=ArrayOfRetornoDevolucao RetornoDevolucao
list ArrayOfRetornoDevolucao RetornoDevolucao
list ArrayOfTable1 Table1
)contract";

}  // namespace

// The entry stands in the namespace where the header declares this module's functions, and after
// kDescription, which is visible only inside this source file. When editing the text, keep the
// pairs together: Retorno2=Retorno is the holder SOAP results use, and "element Retorno :
// Retorno2" is what the HTTP bindings return. ArrayOfIndicadores has no such twin because only
// SOAP returns it. The HTTP bindings take plain strings, so IdUnidade is int in SOAP but string
// there, and operations with structured parameters exist in SOAP only. The slash in the action
// template is needed because the tripmonitoring namespace ends without one.
VORKA_DECLARING_MODULE_ENTRY(WSIntegracaoRavex)

}  // namespace vorka::services::WSIntegracaoRavex
