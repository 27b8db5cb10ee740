/*
 * Supplies the table that turns the short names in braces in contract descriptions into full
 * namespace values.
 */
#include "services/registry/Namespaces.h"

namespace vorka::services {

// The names are written here without braces: {payment} in a description matches the entry
// "payment" and stands for kPaymentNamespace. A description that uses a new short name needs an
// entry here first.
std::span<const soap::NamespaceSymbol> namespaceSymbols() {
    // Has to be static because the returned span only points at the array; a local array would be
    // gone once the function returned. Being constexpr, it is ready before any module initialises,
    // so call order does not matter.
    static constexpr soap::NamespaceSymbol symbols[] = {
        {"tool", kToolNamespace},
        {"datacontract", kDataContractBase},
        {"arrays", kSerializationArraysNamespace},
        {"stream", kStreamedMessageNamespace},
        {"tripmonitoring", kTripMonitoringNamespace},
        {"traceability", kTraceabilityNamespace},
        {"payment", kPaymentNamespace},
    };
    // The array converts to a span that takes its length from the array type, so a new entry needs
    // no count to be updated.
    return symbols;
}

}  // namespace vorka::services
