#pragma once

#include "services/registry/ContractRegistration.h"

// The partner services' declaring modules; each registers its interface (and types) when its
// initialize() runs from the library's module list.
#define VORKA_DECLARING_MODULE(Name)  \
    namespace vorka::services::Name { \
    void initialize();                \
    void finalize();                  \
    const DeclaringModule& module();  \
    }

VORKA_DECLARING_MODULE(WS_CEP)                  // application server: postal-code lookup
VORKA_DECLARING_MODULE(WSIntegracaoSafeTrace)   // meat traceability
VORKA_DECLARING_MODULE(InvoiceCareServices1)    // electronic-invoice data lookup
VORKA_DECLARING_MODULE(WS_MDE)                  // application server: invoices addressed to the company
VORKA_DECLARING_MODULE(U_RoterizacaoVisilogWS)  // route planning
VORKA_DECLARING_MODULE(WS_PamCard)              // freight payment
VORKA_DECLARING_MODULE(U_AverbacaoSeguroATM)    // cargo-insurance endorsement
VORKA_DECLARING_MODULE(U_WSIntegracaoCTF)       // document copies

#undef VORKA_DECLARING_MODULE
