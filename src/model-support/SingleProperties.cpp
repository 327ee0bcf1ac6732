/*
 * Does the part of a single-valued property's work that is the same for every owner class. An
 * element setter first refreshes the slot, so that a proxy is compared as the element it stands
 * for, and then swaps and relinks inside one transaction. A key setter takes the element out of
 * its container's map, stores the key and puts the element back.
 */
#include "model-support/SingleProperties.hpp"

#include "model-support/CollectionProperties.hpp"
#include "platform/model/ReferenceCollection.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero::internal {

bool builds(ChildBuilder const& child, meta::Property const& property) {
  return child && child->getMetaClass()->conformsTo(property->getType());
}

bool isKeyOf(ModelElement::Impl const& element, meta::Property const& property) {
  return element.containmentFeature() && element.containmentFeature()->getQualifiedBy() == property;
}

void rekey(ModelElement::Impl& element, Value const& key, std::function<void()> const& store) {
  // Holds a counted handle on the element for as long as it is out of its map.
  auto const self = ModelElement::of(&element);
  auto const container = element.container();
  auto const feature = element.containmentFeature();
  auto& map = *container->getElementCollection(feature);
  prepareForUse(*container.get(), map, true);
  // A destroyed element still holds its key, as it does for an insertion.
  if (dynamic_cast<GenericMapInterface&>(*map.getGenericInterface()).genericGet(key).get()) map.reportTakenKey(key);

  auto transaction = element.getModel()->beginTransaction();
  // The element leaves while it still has its old key and returns once `store` has set the new
  // one, so the map never holds it under a key it no longer has.
  element._inverseRemoveThis(container, feature);
  store();
  element._inverseAddThis(container, feature);
  transaction.commit();
}

void refresh(ModelElement::Impl const& owner, ModelElement& slot) {
  ModelElement replacement;
  if (!slot) {
    // A handle can be false and still point to a destroyed element. One of the owner's model
    // stays; another goes on with an empty `replacement`, which clears the slot.
    if (!slot.get() || slot->sharesModelWith(owner)) return;
  } else if (slot->isProxy() && owner.isLive()) {
    replacement = owner.getModel()->resolveProxy(slot);
    if (!replacement) return;
  } else {
    return;
  }
  slot = std::move(replacement);
  // Reading changes the slot, which is never one that was made constant.
  const_cast<ModelElement::Impl&>(owner).changed();
}

void setElement(ModelElement::Impl& owner, std::size_t index, meta::Property const& property, ModelElement& slot,
                ModelElement target) {
  owner.checkSettable();
  refresh(owner, slot);
  if (slot == target) return;
  owner.checkCompatibleModel(target, property);

  auto transaction = owner.getModel()->beginTransaction();
  owner.notifyModifying(index);
  std::swap(slot, target);
  if (property->isComposite()) {
    // Since the swap, `target` is the former element. It is released only if this owner still
    // contains it: one that has moved elsewhere keeps its new container.
    if (target && target->basicContainer() == &owner) target->_basicSetUncontained();
    if (slot) owner._setContainedByThis(slot, property);
  }
  owner.changed();
  transaction.commit();
}

bool holdsOrStandsFor(ModelElement::Impl const& owner, ModelElement& slot, ModelElement const& element) {
  // On a match the slot takes the element itself in place of its proxy, with no announcement.
  if (slot && slot->isProxy() && element && owner.isLive() && owner.getModel()->peekResolveProxy(slot) == element) {
    slot = element;
  }
  return slot == element;
}

}  // namespace rk::zero::internal
