#pragma once

#include "platform/soap/ContractModule.h"

#include <span>
#include <string_view>

// The namespaces of every registered service contract, in one place. The host-style values are
// configuration of the contracts: a partner that moves its service changes only this file.
namespace vorka::services {

// Where .NET service tooling puts interfaces by default (the "tool namespace").
inline constexpr std::string_view kToolNamespace = "http://tempuri.org/";
// Data contracts: this base, then "2004/07/", then a dotted path.
inline constexpr std::string_view kDataContractBase = "http://schemas.datacontract.org/";
// Lists of plain values (ArrayOfstring, ArrayOfint, ArrayOfanyType).
inline constexpr std::string_view kSerializationArraysNamespace =
    "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
// The binary body of streamed uploads.
inline constexpr std::string_view kStreamedMessageNamespace = "http://schemas.microsoft.com/Message";

// Trip monitoring: the service's own address.
inline constexpr std::string_view kTripMonitoringNamespace = "http://sivirafull.vorka.local/sivirafull/Service.asmx";
// Meat traceability and freight payment: host-style namespaces.
inline constexpr std::string_view kTraceabilityNamespace = "http://rastreabilidade.vorka.local/";
inline constexpr std::string_view kPaymentNamespace = "http://pagamento-frete.vorka.local/";

// The symbols contract descriptions use: {tool}, {datacontract}, {arrays}, {stream},
// {tripmonitoring}, {traceability}, {payment}.
std::span<const soap::NamespaceSymbol> namespaceSymbols();

}  // namespace vorka::services
