// What registering the service contracts adds to the library's load: the time to build and
// register every declaring module (fifteen interfaces, 1,017 message types) into fresh registries,
// against a bare pass over the same description text (split into lines, every byte hashed; an
// included catalogue counted once per module that includes it) measured in the same run, and the
// heap the registries hold once filled.
#include "platform/soap/ContractModule.h"
#include "services/freight/FreightContracts.h"
#include "services/partners/PartnerContracts.h"
#include "services/registry/Namespaces.h"
#include "services/tripmonitoring/WSIntegracaoRavex.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace svc = vorka::services;

std::vector<const svc::DeclaringModule*> modules() {
    return {&svc::WS_CEP::module(),
            &svc::WSIntegracaoRavex::module(),
            &svc::WSIntegracaoSafeTrace::module(),
            &svc::WSCargas::module(),
            &svc::WSNFe::module(),
            &svc::WSCTe::module(),
            &svc::WSMDFe::module(),
            &svc::InvoiceCareServices1::module(),
            &svc::WS_MDE::module(),
            &svc::U_RoterizacaoVisilogWS::module(),
            &svc::WS_PamCard::module(),
            &svc::U_AverbacaoSeguroATM::module(),
            &svc::U_WSIntegracaoCTF::module()};
}

// The description text of a module with the catalogues it includes.
std::vector<std::string_view> texts(const svc::DeclaringModule& module) {
    std::vector<std::string_view> result{module.description()};
    for (const auto& include : module.includes()) result.push_back(include.text());
    return result;
}

template <typename Work>
double bestMicroseconds(int rounds, Work&& work) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main() {
    const auto list = modules();
    std::size_t bytes = 0;
    for (const auto* module : list) {
        for (std::string_view text : texts(*module)) bytes += text.size();
    }

    volatile std::size_t sink = 0;
    const double baseline = bestMicroseconds(200, [&] {
        std::size_t hash = 0;
        for (const auto* module : list) {
            for (std::string_view text : texts(*module)) {
                std::vector<std::string_view> lines;
                while (!text.empty()) {
                    const auto end = text.find('\n');
                    lines.push_back(text.substr(0, end));
                    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
                }
                for (std::string_view line : lines) hash ^= std::hash<std::string_view>()(line);
            }
        }
        sink = sink + hash;
    });
    std::size_t types = 0;
    std::size_t classes = 0;
    std::size_t interfaces = 0;
    // Registration alone: the registries are made before the clock starts and freed after it stops.
    double registration = 1e300;
    for (int round = 0; round < 50; ++round) {
        auto registries = std::make_unique<vorka::soap::Registries>();
        const auto start = Clock::now();
        for (const auto* module : list) {
            vorka::soap::registerContract(*registries, module->name(), module->description(), svc::namespaceSymbols(),
                                          module->includes());
        }
        registration = std::min(registration, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        types = registries->types.types().size();
        classes = 0;
        for (const auto& entry : registries->types.types()) classes += entry.isClass;
        interfaces = registries->interfaces.interfaces().size();
    }
    // The heap the filled registries hold.
    const auto before = mallinfo2().uordblks;
    std::size_t held = 0;
    {
        vorka::soap::Registries registries;
        for (const auto* module : list) {
            vorka::soap::registerContract(registries, module->name(), module->description(), svc::namespaceSymbols(),
                                          module->includes());
        }
        held = mallinfo2().uordblks - before;
    }
    std::printf("contract registration: %zu modules, %zu interfaces, %zu bytes of description, %zu registered types "
                "(%zu message types)\n",
                list.size(), interfaces, bytes, types, classes);
    std::printf("baseline (line split and hash of the descriptions): %.1f us\n", baseline);
    std::printf("registration into fresh registries: %.1f us\n", registration);
    std::printf("ratio registration/baseline: %.1f (target: at most 20)\n", registration / baseline);
    std::printf("heap held by the filled registries: %.1f KiB\n", static_cast<double>(held) / 1024.0);
    return 0;
}
