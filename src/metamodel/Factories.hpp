#pragma once

#include <type_traits>

#include "collections/ElementSequence.hpp"
#include "collections/PrimitiveSequence.hpp"
#include "collections/PrimitiveSet.hpp"
#include "collections/UnorderedElementSet.hpp"
#include "metamodel/PackageTable.hpp"
#include "platform/model/Builder.hpp"

namespace rk::zero {

/// The collection factory of a class: a sequence for a property that is ordered, else a set.
template <ElementHandle X>
AbstractOwnedCollection* makeCollection(ModelElement const& owner, meta::Property const& property) {
  if (property->isOrdered()) return new ElementSequence<X>(owner.get(), property, property->isUnique());
  return new UnorderedElementSet<X>(owner.get(), property);
}

/// The same for an enumeration.
template <ModelEnum E>
AbstractOwnedCollection* makeCollection(ModelElement const& owner, meta::Property const& property) {
  if (property->isOrdered()) return new PrimitiveSequence<E>(owner.get(), property, property->isUnique());
  return new PrimitiveSet<E>(owner.get(), property);
}

}  // namespace rk::zero

namespace qv::data::metamodel {

/// An enumeration and an abstract class have no builder.
template <class T>
requires rk::zero::ElementHandle<T> || rk::zero::ModelEnum<T>
constexpr Factories factoriesOf() {
  Factories factories{.collection = rk::zero::makeCollection<T>};
  if constexpr (rk::zero::ElementHandle<T>) {
    if constexpr (!std::is_abstract_v<typename T::Impl>) factories.builder = rk::zero::makeBuilder<T>;
  }
  return factories;
}

}  // namespace qv::data::metamodel
