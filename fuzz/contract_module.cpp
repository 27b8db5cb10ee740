// Contract descriptions: any text as a declaring module's description. A description that
// registers must give classes whose empty objects, when they can be written at all, are read
// back unchanged.
#include "platform/soap/ContractModule.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XmlSerializer.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorka::soap;
    // The registries keep views of the text: it outlives them.
    const std::string description(reinterpret_cast<const char*>(data), size);
    static constexpr std::array<NamespaceSymbol, 2> symbols{{{"base", "urn:fuzz"}, {"tool", "http://tempuri.org/"}}};
    Registries registries;
    const ContractModule* module = nullptr;
    try {
        module = &registerContract(registries, "Fuzz", description, symbols);
    } catch (const SoapError&) {
        return 0;
    }
    for (const ClassInfo& cls : module->classes()) {
        const auto object = create(cls);
        QString written;
        try {
            written = toXml(*object);
        } catch (const SoapError&) {
            continue;  // a field that requires an object of its own class: no finite message
        }
        try {
            if (toXml(*fromXml(written, cls)) != written) std::abort();
        } catch (const SoapError& error) {
            std::fprintf(stderr, "%s: %s\n%s\n", std::string(cls.nativeName()).c_str(), error.what(),
                         written.toStdString().c_str());
            std::abort();
        }
    }
    return 0;
}
