#pragma once

#include "platform/classes/ObjectManager.hpp"

namespace yorb::factory::basic {

/// Joins each native object to at most one host object. It keeps neither alive: whoever makes a binding keeps the
/// native object until the class's `releaseNativeObject`, which must `remove` the binding.
class QV_API BindingRegistry {
 public:
  /// The host object of `native`, made under the named class when it has none. Raises `std::invalid_argument` when that
  /// class is not published.
  static COSInterfacePtr announce(void* native, Name className, bool& isNew);
  /// Whether there was a binding.
  static bool remove(void* native) noexcept;
};

}  // namespace yorb::factory::basic
