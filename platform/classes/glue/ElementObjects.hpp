#pragma once

// Models and elements as host objects. The native object is the `ElementImpl`. Its binding holds one reference to it,
// and one to its model, until the host object goes.

#include "platform/classes/ObjectManager.hpp"
#include "platform/model/Element.hpp"
#include "platform/model/meta/Handles.hpp"

namespace rk::zero::vi {

/// The name under which a class or enumeration is published.
QV_API yorb::Name nameOf(meta::Type const& type);

template <AnyHandle X>
yorb::Name nameOf() {
  static auto const name = nameOf(X::metaClass());
  return name;
}

/// The meta-class of a published class. Raises "NoSuchType" when it has none.
QV_API meta::Class metaClassOf(yorb::Name className);

/// The host object of an element, under the element's own class. Null for an empty handle.
QV_API yorb::COSInterfacePtr announce(Element const& element);

/// The host object of `native`, which lives as long as `holder`. A new binding takes its references on `holder`.
yorb::COSInterfacePtr announce(void* native, yorb::Name className, ElementImpl& holder);

/// Ends such a binding.
void withdraw(void* native, ElementImpl& holder) noexcept;

/// Null unless the array has an object of the named class there.
inline ElementImpl* findElement(nvArray_tag const* array, std::size_t index, yorb::Name className) {
  return static_cast<ElementImpl*>(omGetNativeObject(array, index, className));
}

}  // namespace rk::zero::vi
