#include "platform/interpreter/HostFunctions.hpp"

#include "platform/interpreter/SearchPath.hpp"

namespace {

std::u16string which(std::u16string const& name) {
  using namespace Brevandel::PathManagement;
  auto const path = Vdispatcher::getDispatcher()->GetCurrentPath();
  auto const found = path->Lookup({Kind::WorkingFolder, Kind::PathFolder}, {name, {u""}}, Match::First);
  return found ? GetUpath(found->GetPathItem()) : std::u16string();
}

}  // namespace

int inCallFcnWithTrap(int outputCount, nvArray_tag** outputs, int inputCount, nvArray_tag const* const* inputs,
                      std::string_view function, bool) {
  auto const* name = inputCount == 1 && inputs[0] ? inputs[0]->as<std::u16string>() : nullptr;
  if (function != "which" || outputCount != 1 || !name) return 1;
  outputs[0] = matrix::to_vorlax(matrix::create(which(*name)));
  return 0;
}
