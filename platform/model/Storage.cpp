/*
 * Holds the base behaviour of an element's change records, covering container and destruction;
 * property values are left to overrides.
 */
#include "platform/model/Storage.hpp"

#include "platform/model/Value.hpp"

namespace rk::zero {

using Changes = ModelElement::Impl::Changes;
using Storage = ModelElement::Impl::Storage;

// The extra bit lets properties count from 1: three properties give four bits, and bit 0 stands
// for none.
Changes::Changes(Uuid const& uuid, Model model, meta::Class metaClass, std::size_t properties)
    : uuid_(uuid), model_(std::move(model)), metaClass_(std::move(metaClass)), changed_(properties + 1) {}

ModelElement::Impl::Changes::~Changes() = default;

Storage::Storage(Uuid const& uuid, Model model, meta::Class metaClass, std::size_t bits)
    : uuid_(uuid), model_(std::move(model)), metaClass_(std::move(metaClass)), kept_(bits) {}

Storage::~Storage() = default;

void Storage::setOldContainer(ModelElement const& container, meta::Property const& feature) {
  if (!oldContainer_) oldContainer_ = Containment{container, feature};
}

void Storage::markChanges(ModelElement const&, Changes&) {}

Value Storage::getOldValue(meta::Property const&, ReflectionPrivateTag) const { reportInvalidValue(); }

CollectionLog* Storage::logOf(std::size_t) { return nullptr; }

// This record is the earlier one, so its container wins: after moves from A to B and then B to C,
// A stays.
void Storage::absorb(Storage& later) {
  if (!oldContainer_) oldContainer_ = std::move(later.oldContainer_);
  destroyed_ |= later.destroyed_;
}

}  // namespace rk::zero
