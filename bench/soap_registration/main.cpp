// What registering the service contracts adds to the library's load: the time to build and
// register every declaring module into fresh registries, against a bare pass over the same
// description text (split into lines, every byte hashed) measured in the same run.
#include "platform/soap/ContractModule.h"
#include "services/partners/PartnerContracts.h"
#include "services/registry/Namespaces.h"
#include "services/tripmonitoring/WSIntegracaoRavex.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace svc = vorka::services;

std::vector<const svc::DeclaringModule*> modules() {
    return {&svc::WS_CEP::module(),         &svc::WSIntegracaoRavex::module(),      &svc::WSIntegracaoSafeTrace::module(),
            &svc::InvoiceCareServices1::module(), &svc::WS_MDE::module(),           &svc::U_RoterizacaoVisilogWS::module(),
            &svc::WS_PamCard::module(),     &svc::U_AverbacaoSeguroATM::module(),   &svc::U_WSIntegracaoCTF::module()};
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
    for (const auto* module : list) bytes += module->description().size();

    volatile std::size_t sink = 0;
    const double baseline = bestMicroseconds(200, [&] {
        std::size_t hash = 0;
        for (const auto* module : list) {
            std::string_view text = module->description();
            std::vector<std::string_view> lines;
            while (!text.empty()) {
                const auto end = text.find('\n');
                lines.push_back(text.substr(0, end));
                text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            }
            for (std::string_view line : lines) hash ^= std::hash<std::string_view>()(line);
        }
        sink = sink + hash;
    });
    std::size_t types = 0;
    const double registration = bestMicroseconds(200, [&] {
        vorka::soap::Registries registries;
        for (const auto* module : list) {
            vorka::soap::registerContract(registries, module->name(), module->description(), svc::namespaceSymbols());
        }
        types = registries.types.types().size();
    });
    std::printf("contract registration: %zu modules, %zu bytes of description, %zu registered types\n", list.size(),
                bytes, types);
    std::printf("baseline (line split and hash of the descriptions): %.1f us\n", baseline);
    std::printf("registration into fresh registries: %.1f us\n", registration);
    std::printf("ratio registration/baseline: %.1f\n", registration / baseline);
    return 0;
}
