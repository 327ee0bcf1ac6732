/*
 * Keeps one map for the whole process from native pointers to weak references, so that announcing
 * a bound pointer again makes no second host object.
 */
#include "platform/classes/BindingRegistry.hpp"

#include <stdexcept>
#include <unordered_map>

namespace yorb::factory::basic {
namespace {

auto& bindings() {
  // Never destroyed, so that destructors running at process exit can still use it.
  static auto* const all = new std::unordered_map<void*, std::weak_ptr<COSInterface>>;
  return *all;
}

}  // namespace

COSInterfacePtr BindingRegistry::announce(void* native, Name className, bool& isNew) {
  auto const found = bindings().find(native);
  isNew = found == bindings().end();
  if (!isNew) return found->second.lock();

  // Looked up before anything is stored, so an unpublished class leaves no binding.
  auto const* type = COSClass::getClass(className);
  if (!type) throw std::invalid_argument("The class '" + std::string(className) + "' is not published.");
  auto object = std::make_shared<COSInterface>(*type, native);
  bindings().emplace(native, object);
  return object;
}

bool BindingRegistry::remove(void* native) noexcept { return bindings().erase(native) > 0; }

}  // namespace yorb::factory::basic
