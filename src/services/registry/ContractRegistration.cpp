/*
 * Registers a module's contract on its first initialize() and keeps a pointer to it, while a
 * counter follows the later initialize() and finalize() calls. The pointer, not the counter,
 * records that registration has happened, so a module taken down to zero and started again keeps
 * its first contract.
 */
#include "services/registry/ContractRegistration.h"

#include "services/registry/Namespaces.h"

namespace vorka::services {

// Two calls followed by two finalize() calls take the count 1, 2, 1, 0; a third initialize() then
// finds the count at 0 but contract_ set, and returns without registering again.
void DeclaringModule::initialize() {
    // The increment stands in the left operand so that it runs on every call, even when the
    // function returns early. The contract_ test covers the restart after the count has dropped to
    // 0, where the count alone would let a second registration through.
    if (initCount_++ > 0 || contract_) return;
    // Stores the address of the object registerContract returns by reference, so the module does
    // not own it and contract() stays valid only as long as that object lives. The symbol table
    // goes along so that names such as {tool} in the description can be resolved.
    contract_ = &soap::registerContract(soap::registries(), name_, description_, namespaceSymbols(), includes_);
}

// Leaves contract_ set, so contract() still returns the registered contract when the count reaches
// 0.
void DeclaringModule::finalize() {
    // The guard keeps an unmatched finalize() at 0; a count of -1 would absorb the next
    // initialize() and put later counts one too low.
    if (initCount_ > 0) --initCount_;
}

}  // namespace vorka::services
