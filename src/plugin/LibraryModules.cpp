#include "plugin/LibraryModules.h"

#include "json/U_MapeamentoDadosPlugBoleto.h"
#include "services/freight/FreightContracts.h"
#include "services/partners/PartnerContracts.h"
#include "services/tripmonitoring/WSIntegracaoRavex.h"

namespace vorka::plugin {

namespace {

namespace svc = vorka::services;

constexpr LibraryModule kModules[] = {
    // Modules are added here, in the order in which they must initialise. The web-service
    // declaring modules come first, in their registration order (the interface registry lists
    // the interfaces in it); the bank-slip field tables are built after them, and all of this
    // before the library-wide objects exist.
    {"WS_CEP", svc::WS_CEP::initialize, svc::WS_CEP::finalize},
    {"WSIntegracaoRavex", svc::WSIntegracaoRavex::initialize, svc::WSIntegracaoRavex::finalize},
    {"WSIntegracaoSafeTrace", svc::WSIntegracaoSafeTrace::initialize, svc::WSIntegracaoSafeTrace::finalize},
    {"WSCargas", svc::WSCargas::initialize, svc::WSCargas::finalize},
    {"WSNFe", svc::WSNFe::initialize, svc::WSNFe::finalize},
    {"WSCTe", svc::WSCTe::initialize, svc::WSCTe::finalize},
    {"WSMDFe", svc::WSMDFe::initialize, svc::WSMDFe::finalize},
    {"InvoiceCareServices1", svc::InvoiceCareServices1::initialize, svc::InvoiceCareServices1::finalize},
    {"WS_MDE", svc::WS_MDE::initialize, svc::WS_MDE::finalize},
    {"U_RoterizacaoVisilogWS", svc::U_RoterizacaoVisilogWS::initialize, svc::U_RoterizacaoVisilogWS::finalize},
    {"WS_PamCard", svc::WS_PamCard::initialize, svc::WS_PamCard::finalize},
    {"U_AverbacaoSeguroATM", svc::U_AverbacaoSeguroATM::initialize, svc::U_AverbacaoSeguroATM::finalize},
    {"U_WSIntegracaoCTF", svc::U_WSIntegracaoCTF::initialize, svc::U_WSIntegracaoCTF::finalize},
    {"U_MapeamentoDadosPlugBoleto", json::U_MapeamentoDadosPlugBoleto::initialization,
     json::U_MapeamentoDadosPlugBoleto::finalization},
};

}  // namespace

std::span<const LibraryModule> libraryModules() { return kModules; }

}  // namespace vorka::plugin
