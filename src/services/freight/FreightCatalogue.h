#pragma once

#include "platform/soap/ContractModule.h"

#include <string_view>

namespace vorka::services::freight {

// The freight platform's data contracts, envelopes, pages, lists and enumerations, each once;
// the four declaring modules include it and register the part their operations reach.
extern const std::string_view kFreightCatalogue;

inline std::string_view freightCatalogue() { return kFreightCatalogue; }

inline constexpr soap::IncludedDescription kFreightIncludes[] = {{"freight", &freightCatalogue}};

}  // namespace vorka::services::freight
