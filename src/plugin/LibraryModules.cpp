#include "plugin/LibraryModules.h"

#include "services/partners/PartnerContracts.h"
#include "services/tripmonitoring/WSIntegracaoRavex.h"

namespace vorka::plugin {

const std::vector<LibraryModule>& libraryModules() {
    namespace svc = vorka::services;
    static const std::vector<LibraryModule> modules = {
        // The service-declaring modules register their contracts in this fixed order; the
        // interface registry lists the interfaces in it. The freight platform's four modules
        // (WSCargas, WSNFe, WSCTe, WSMDFe) take their place after WSIntegracaoSafeTrace.
        {"WS_CEP", svc::WS_CEP::initialize, svc::WS_CEP::finalize},
        {"WSIntegracaoRavex", svc::WSIntegracaoRavex::initialize, svc::WSIntegracaoRavex::finalize},
        {"WSIntegracaoSafeTrace", svc::WSIntegracaoSafeTrace::initialize, svc::WSIntegracaoSafeTrace::finalize},
        {"InvoiceCareServices1", svc::InvoiceCareServices1::initialize, svc::InvoiceCareServices1::finalize},
        {"WS_MDE", svc::WS_MDE::initialize, svc::WS_MDE::finalize},
        {"U_RoterizacaoVisilogWS", svc::U_RoterizacaoVisilogWS::initialize, svc::U_RoterizacaoVisilogWS::finalize},
        {"WS_PamCard", svc::WS_PamCard::initialize, svc::WS_PamCard::finalize},
        {"U_AverbacaoSeguroATM", svc::U_AverbacaoSeguroATM::initialize, svc::U_AverbacaoSeguroATM::finalize},
        {"U_WSIntegracaoCTF", svc::U_WSIntegracaoCTF::initialize, svc::U_WSIntegracaoCTF::finalize},
    };
    return modules;
}

}  // namespace vorka::plugin
