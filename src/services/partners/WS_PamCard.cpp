#include "services/partners/PartnerContracts.h"
#include "services/registry/DeclaringModuleEntry.h"

namespace vorka::services::WS_PamCard {
namespace {

// The request is a context and key/value pairs, the answer key/value pairs; every element is
// unqualified and the pairs travel as repeated "fields" elements.
constexpr std::string_view kDescription = R"contract(
module WS_PamCard

interface WSTransacional {A6A849BF-5D18-B19D-674A-39B261FB9539}
  namespace {payment}
  encoding none
  action none
  doclit
  op execute(arg0 requestTO) -> responseTO
  result name=return opt unq
  param arg0 unq
  param return unq item=fields

namespace {payment}
class requestTO
  context string opt unq
  fields fieldTO[] opt nil unb unq item=fields
class fieldTO
  key string opt unq
  value string opt unq
list responseTO fieldTO
)contract";

}  // namespace

VORKA_DECLARING_MODULE_ENTRY(WS_PamCard)

}  // namespace vorka::services::WS_PamCard
