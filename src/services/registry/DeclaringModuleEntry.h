#pragma once

#include "services/registry/ContractRegistration.h"

// The three entry points of a declaring module whose description is kDescription.
#define VORKA_DECLARING_MODULE_ENTRY(Name)                                     \
    namespace {                                                                \
    constinit ::vorka::services::DeclaringModule gModule{#Name, kDescription}; \
    }                                                                          \
    void initialize() { gModule.initialize(); }                                \
    void finalize() { gModule.finalize(); }                                    \
    const ::vorka::services::DeclaringModule& module() { return gModule; }
