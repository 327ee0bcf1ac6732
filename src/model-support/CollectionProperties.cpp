/*
 * Compares a collection with its saved content while avoiding costly work. isUnchanged rejects a
 * current collection of several entries before it calls `saved`, which may have to copy the
 * collection and undo logged steps. The helpers use dynamic_cast to tell collections of elements,
 * which can keep proxies apart, from those of plain values.
 */
#include "model-support/CollectionProperties.hpp"

#include "platform/model/AbstractPrimitiveCollection.hpp"

namespace rk::zero::internal {

bool hasContent(AbstractOwnedCollection const& collection) {
  if (!collection.empty()) return true;
  auto const* elements = dynamic_cast<ReferenceCollection const*>(&collection);
  return elements && !elements->getAllValuesAndProxies().empty();
}

namespace {

/// Whether it holds more than one entry, leaving aside the proxies that a collection keeps apart.
bool holdsSeveral(AbstractOwnedCollection const& collection) {
  if (auto const* elements = dynamic_cast<ReferenceCollection const*>(&collection)) {
    return elements->getGenericInterface()->genericSize() > 1;
  }
  return static_cast<AbstractPrimitiveCollection const&>(collection).size() > 1;
}

}  // namespace

bool isUnchanged(AbstractOwnedCollection const& current, std::function<AbstractOwnedCollection const*()> const& saved) {
  if (holdsSeveral(current)) return false;
  auto const* const earlier = saved();
  if (!earlier || !hasContent(*earlier)) return !hasContent(current);

  auto const* before = dynamic_cast<ReferenceCollection const*>(earlier);
  // Plain values stop here: 5 before and 5 after still counts as changed.
  if (!before || holdsSeveral(*before)) return false;
  auto const& after = static_cast<ReferenceCollection const&>(current);
  auto const elements = before->getAllValuesAndProxies();
  // holdsSeveral leaves out proxies kept apart, so one element plus one such proxy gets this far
  // and fails on size 2.
  if (elements.size() != 1 || elements != after.getAllValuesAndProxies()) return false;

  auto const* map = dynamic_cast<GenericMapInterface const*>(before->getGenericInterface());
  return !map || map->genericKeys() == static_cast<GenericMapInterface*>(after.getGenericInterface())->genericKeys();
}

}  // namespace rk::zero::internal
