/*
 * Publishes a document/literal SOAP contract for electronic invoices: one lookup by key, one
 * listing by type and period. The text is only data; the module entry stores it in gModule, whose
 * first initialize() registers it, and later calls only count.
 */
#include "services/partners/PartnerContracts.h"
#include "services/registry/DeclaringModuleEntry.h"

namespace vorka::services::InvoiceCareServices1 {
namespace {

constexpr std::string_view kDescription = R"contract(
module InvoiceCareServices1

interface InvoiceCareServicesSoap {FD8528D2-28B5-6B58-DB7B-2B480F856475}
  namespace {tool}
  encoding utf-8
  action {tool}%operationName%
  doclit
  op ObterDadosNFe(userName string, Password string, chaveNFe string) -> ObterDadosNFeResult
  op ObterListagemNFe(userName string, Password string, tipoNfe int, PeriodoMesAno string) -> ObterListagemNFeResult

namespace {tool}
alias ObterDadosNFeResult string
alias ObterListagemNFeResult string
)contract";

}  // namespace

VORKA_DECLARING_MODULE_ENTRY(InvoiceCareServices1)

}  // namespace vorka::services::InvoiceCareServices1
