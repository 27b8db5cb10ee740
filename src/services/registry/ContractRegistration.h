#pragma once

#include "platform/soap/ContractModule.h"

#include <span>
#include <string_view>

namespace vorka::services {

// One declaring module: its contract description and the registration its initialisation runs.
// Constant-initialised, so nothing happens before the library's module list calls initialize().
class DeclaringModule {
public:
    constexpr DeclaringModule(std::string_view name, std::string_view description,
                              std::span<const soap::IncludedDescription> includes = {})
        : name_(name), description_(description), includes_(includes) {}

    // Registers the module's interfaces and types with the runtime's registries the first time;
    // later calls only count (the registrations last as long as the registries).
    void initialize();
    // Nothing is unregistered.
    void finalize();

    std::string_view name() const { return name_; }
    std::string_view description() const { return description_; }
    // The catalogues the description may include.
    std::span<const soap::IncludedDescription> includes() const { return includes_; }
    // The registered contract, or nullptr before the first initialize().
    const soap::ContractModule* contract() const { return contract_; }

private:
    std::string_view name_;
    std::string_view description_;
    std::span<const soap::IncludedDescription> includes_;
    const soap::ContractModule* contract_ = nullptr;
    int initCount_ = 0;
};

}  // namespace vorka::services
