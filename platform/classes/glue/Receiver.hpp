#pragma once

// The object that a published member is used on.

#include <concepts>

#include "platform/classes/Messages.hpp"
#include "platform/classes/glue/Conversion.hpp"

namespace rk::zero::vi {

template <class T>
concept Receiver = std::derived_from<T, ElementImpl> || std::derived_from<T, AbstractOwnedCollection>;

inline void validateSelfPointer(void const* self) {
  if (!self) reportInvalidHandle();
}

/// The object, live or not. Raises "InvalidHandle" for an empty or foreign one. The slot keeps
/// it from being freed.
template <Receiver T>
T& unwrapSelf(Slot const& object, yorb::Name className) {
  using Native = std::conditional_t<std::derived_from<T, ElementImpl>, ElementImpl, AbstractOwnedCollection>;
  auto* const self = dynamic_cast<T*>(static_cast<Native*>(omGetNativeObject(object.array.get(), 0, className)));
  validateSelfPointer(self);
  return *self;
}

/// The same, and it raises "InvalidHandle" for a destroyed one too.
template <Receiver T>
T& unwrapLiveSelf(Slot const& object, yorb::Name className) {
  auto& self = unwrapSelf<T>(object, className);
  if constexpr (std::derived_from<T, ElementImpl>) {
    if (!self.isLive()) reportInvalidHandle();
  } else {
    if (!self.getOwner()->isLive()) reportInvalidHandle();
  }
  return self;
}

}  // namespace rk::zero::vi
