#pragma once

#include "services/freight/FreightCatalogue.h"
#include "services/registry/ContractRegistration.h"

// The freight platform's declaring modules, one per service interface; each registers its
// interface and its copy of the catalogue types it reaches when its initialize() runs from the
// library's module list.
#define VORKA_FREIGHT_MODULE(Name)    \
    namespace vorka::services::Name { \
    void initialize();                \
    void finalize();                  \
    const DeclaringModule& module();  \
    }

VORKA_FREIGHT_MODULE(WSCargas)  // ICargas: loads and orders
VORKA_FREIGHT_MODULE(WSNFe)     // INFe: invoices and delivery receipts
VORKA_FREIGHT_MODULE(WSCTe)     // ICTe: transport documents
VORKA_FREIGHT_MODULE(WSMDFe)    // IMDFe: cargo manifests

#undef VORKA_FREIGHT_MODULE

// The three entry points of a freight module whose description is kDescription.
#define VORKA_FREIGHT_MODULE_ENTRY(Name)                                                                \
    namespace {                                                                                         \
    constinit ::vorka::services::DeclaringModule gModule{#Name, kDescription,                           \
                                                         ::vorka::services::freight::kFreightIncludes}; \
    }                                                                                                   \
    void initialize() { gModule.initialize(); }                                                         \
    void finalize() { gModule.finalize(); }                                                             \
    const ::vorka::services::DeclaringModule& module() { return gModule; }
