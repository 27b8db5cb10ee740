/*
 * Publishes an RPC/encoded SOAP contract for endorsing cargo insurance, querying errors and
 * handing over mail. Each operation starts with the same usuario, senha and codatm, so the caller
 * repeats the login on each request and no header carries it. Four operations take a whole XML
 * document, while averbaATM spells the shipment out field by field. The description becomes part
 * of gModule at compile time and is registered by the first initialize().
 */
#include "services/partners/PartnerContracts.h"
#include "services/registry/DeclaringModuleEntry.h"

namespace vorka::services::U_AverbacaoSeguroATM {
namespace {

// RPC/encoded in ISO-8859-1; every parameter and result is text.
constexpr std::string_view kDescription = R"contract(
module U_AverbacaoSeguroATM

interface ATMWebSvrPortType {7B838219-78E4-EEC2-9CDB-E58C0CBE8435}
  namespace urn:ATMWebSvr
  encoding ISO-8859-1
  action urn:ATMWebSvr#%operationName%
  op averbaCTe(usuario string, senha string, codatm string, xmlCTe string) -> string
  op averbaCTe20(usuario string, senha string, codatm string, xmlCTe string) -> string
  op averbaNFe(usuario string, senha string, codatm string, xmlNFe string) -> string
  op averbaNFe20(usuario string, senha string, codatm string, xmlNFe string) -> string
  op averbaATM(usuario string, senha string, codatm string, Serie string, Numero string, UFOrigem string, UFDestino string, Urbano string, TipoMercadoria string, ValorMercadoria string, Placa string, CodigoLiberacao string, CPFMotorista string, CNPJEmissor string, OCD string, IC string, RI string, TranspProprio string, DataEmissao string, TipoDocto string, TipoTransporte string, TipoMovimento string, TaxaRCFDC string, PercursoComplementar string, PercursoComplementarTransporte string, PercursoComplementarUFOrigem string, PercursoComplementarUFDestino string, RGMotorista string, Ramo string, Filial string, Rastreado string, Escolta string, Observacoes string, ValorContainner string, ValorAcessorios string, MeiosProprios string, DataEmbarque string, ValorFrete string, ValorDespesas string, ValorImpostos string, ValorLucrosEsperados string, ValorAvarias string, CodigoDaMercadoria string, HoraEmbarque string, CEPOrigem string, CEPDestino string, CNPJDDR string, MercadoriaNova string, TipoDeViagem string) -> string
  op listaErros(usuario string, senha string, codatm string) -> string
  op AddBackMail(usuario string, senha string, codatm string, aplicacao string, assunto string, remetentes string, destinatarios string, corpo string, chave string, chaveresp string) -> string
)contract";

}  // namespace

// The macro takes only the name and picks up kDescription by itself, so the constant must stay
// above this line, in this namespace and under that name. gModule is constinit, which makes the
// compiler reject a description that would need work at load time.
VORKA_DECLARING_MODULE_ENTRY(U_AverbacaoSeguroATM)

}  // namespace vorka::services::U_AverbacaoSeguroATM
