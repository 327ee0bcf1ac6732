/*
 * Supplies the checks, proxy lookups and upkeep that collections of elements share, while derived
 * classes keep the store. The checks raise without changing anything; `link` and `release` then
 * change the element's side, through the opposite property where there is one, else through its
 * container. Both do nothing without an owner. For a proxy, `entersAsInserted` and
 * `mayBeTakenBack` decide whether `takePlaceOfProxy` treats the exchange as a recorded insertion
 * or a mere announcement.
 */
#include "platform/model/ReferenceCollection.hpp"

#include <stdexcept>
#include <utility>

#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/Messages.hpp"
#include "platform/model/ModelImpl.hpp"
#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero {

ReferenceCollection::ReferenceCollection(ModelElement::Impl* owner, meta::Property property,
                                         meta::Property oppositeProperty)
    : AbstractOwnedCollection(owner, std::move(property)), oppositeProperty_(std::move(oppositeProperty)) {}

ReferenceCollection::~ReferenceCollection() = default;

// Must run before `genericAdd` or `genericRemove`, which call through the pointer without testing
// it.
void ReferenceCollection::setGenericInterface(std::unique_ptr<GenericCollectionInterface> interface) {
  genericInterface_ = std::move(interface);
}

void ReferenceCollection::copyContents(AbstractOwnedCollection const& other) {
  basicCopyValues(asSame<ReferenceCollection>(other));
}

// Builds the whole list to read one entry, so a loop over the indices takes quadratic time unless
// a derived class overrides this. With three values, index 2 passes and 3 raises.
ModelElement ReferenceCollection::valueAt(std::size_t index) const {
  auto const all = getAllValues();
  checkValueIndex(index, all.size());
  return all[index];
}

void ReferenceCollection::checkValueIndex(std::size_t index, std::size_t values) {
  if (index >= values) throw std::out_of_range("No entry has this index.");
}

std::optional<std::uint64_t> ReferenceCollection::resolvableStamp() const {
  if (!getOwner() || !getOwner()->isLive()) return std::nullopt;
  return getOwner()->getModel()->resolvableStamp();
}

bool ReferenceCollection::isComposite() const {
  return getCollectionProperty() && getCollectionProperty()->isComposite();
}

bool ReferenceCollection::canHold(ModelElement const& element) const {
  return element && element->getMetaClass()->conformsTo(getCollectionType());
}

// False means only an empty handle, never a wrong class, because that raises first.
bool ReferenceCollection::admits(ModelElement const& element) const {
  if (element && !canHold(element)) {
    reportException(rk0::messages::CannotAddIncompatibleTypes(element->getMetaClass()->getQualifiedName(),
                                                              getCollectionType()->getQualifiedName()));
  }
  return static_cast<bool>(element);
}

// Without an owner or property there is nothing to name, so the bare message is raised. As that
// call does not return, the lines after it may dereference both.
void ReferenceCollection::reportTakenKey(Value const& key) const {
  rk0::messages::UniquenessConstraint const message;
  auto const& property = getCollectionProperty();
  if (!getOwner() || !property) reportException(message);
  auto const keyText = ValueType<Uuid>::accepts(key.getMeta().type)
                           ? foundation::toText(key.getValue<Uuid>())
                           : fl::i18n::to_string(key.getValue<std::u16string>());
  reportException(message, "Another element already has the key '" + keyText + "' in the map '" +
                               fl::i18n::to_string(property->getName()) + "' of class '" +
                               fl::i18n::to_string(getOwner()->getMetaClass()->getQualifiedName()) + "'.");
}

void ReferenceCollection::checkCompatibleModel(ModelElement const& element) const {
  if (getOwner()) getOwner()->checkCompatibleModel(element, getCollectionProperty());
}

// A proxy has only its identifier to go by: one with a model identifier is refused when the
// property is model-local, and one without passes.
void ReferenceCollection::checkCompatibleModel(ProxyId const& id) const {
  if (id.isCrossModel() && getCollectionProperty() && getCollectionProperty()->isModelLocal()) {
    reportException(rk0::messages::CannotCreateCrossModelAssociation());
  }
}

void ReferenceCollection::checkContainable(ModelElement const& element) const {
  if (isComposite()) checkCompatibleModel(element);
}

// If A contains B, a composite collection of B refuses A, since B is within A.
bool ReferenceCollection::mayContain(ModelElement const& element) const {
  auto const* owner = getOwner();
  return !isComposite() || !owner || (owner->sharesModelWith(*element.get()) && !owner->isWithin(*element.get()));
}

ModelElement ReferenceCollection::resolveProxy(ModelElement const& proxy) const {
  auto const model = modelFor(proxy);
  return model ? model->resolveProxy(proxy) : ModelElement();
}

ModelElement ReferenceCollection::peekResolveProxy(ModelElement const& proxy) const {
  auto const model = modelFor(proxy);
  return model ? model->peekResolveProxy(proxy) : ModelElement();
}

// Without an owner the proxy itself is dereferenced, so it must not be empty then. When the one
// asked is not live, the empty model makes both lookups return an empty handle.
Model ReferenceCollection::modelFor(ModelElement const& proxy) const {
  auto const* const from = getOwner() ? getOwner() : proxy.get();
  return from->isLive() ? from->getModel() : Model();
}

bool ReferenceCollection::oppositeEndAgrees(ModelElement const& element) const {
  return !oppositeProperty_ || (getOwner() && getOwner()->_inverseContainsThis(element, oppositeProperty_));
}

// An element whose opposite end already names the owner needs no link. Without an opposite
// property, a composite collection with an owner links every time.
bool ReferenceCollection::entersAsInserted(ModelElement const& element) const {
  return getOwner() && (oppositeProperty_ ? !oppositeEndAgrees(element) : isComposite());
}

bool ReferenceCollection::mayBeTakenBack(ModelElement const& element) const {
  return getOwner() && element->isCreatedInOpenTransaction();
}

// The owner is dereferenced only after `mayBeTakenBack` was true, which implies that there is one.
bool ReferenceCollection::mayResolveTo(ModelElement const& element) const {
  return !mayBeTakenBack(element) || (getOwner()->sharesModelWith(*element.get()) && getOwner()->isModifiable());
}

// An opposite property takes precedence: even for a composite property the container is then not
// set here.
void ReferenceCollection::link(ModelElement const& element) {
  if (!getOwner() || !element) return;
  if (oppositeProperty_) {
    getOwner()->_inverseAddThis(element, oppositeProperty_);
  } else if (isComposite()) {
    getOwner()->_setContainedByThis(element, getCollectionProperty());
  }
}

void ReferenceCollection::release(ModelElement const& element) {
  if (!getOwner() || !element) return;
  if (oppositeProperty_) {
    getOwner()->_inverseRemoveThis(element, oppositeProperty_);
  } else {
    // Needs no test for a composite property, because the comparison of container and feature
    // already spares elements held elsewhere.
    uncontainElement(element);
  }
}

// Comparing the container alone would not do: an element moved to another property of the same
// owner still has that container, and would lose its new place.
void ReferenceCollection::uncontainElement(ModelElement const& element) const {
  if (element->basicContainer() == getOwner() && element->containmentFeature() == getCollectionProperty()) {
    element->_basicSetUncontained();
  }
}

}  // namespace rk::zero
