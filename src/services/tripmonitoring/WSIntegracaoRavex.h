#pragma once

#include "services/registry/ContractRegistration.h"

// Trip monitoring: the service's SOAP, HTTP GET and HTTP POST bindings and their 35 message types.
namespace vorka::services::WSIntegracaoRavex {

void initialize();
void finalize();
const DeclaringModule& module();

}  // namespace vorka::services::WSIntegracaoRavex
