#pragma once

// The collections of elements as host objects. Such an object shows the collection as it is at each use, and keeps the
// collection's owner from being freed. Once the owner is destroyed, every use raises "InvalidHandle".

#include "platform/classes/ObjectManager.hpp"
#include "platform/classes/Package.hpp"
#include "platform/model/AbstractOwnedCollection.hpp"

namespace rk::zero::vi {

inline constexpr yorb::Name setClass = "rk.zero.Set";
inline constexpr yorb::Name primitiveSetClass = "rk.zero.PrimitiveSet";

/// The host object of a collection that has an owner, under the class that fits its kind.
QV_API yorb::COSInterfacePtr announce(AbstractOwnedCollection const& collection);

void registerCollectionClasses(yorb::COSPackage* package);

}  // namespace rk::zero::vi
