/*
 * Brackets changes of a collection and passes its questions about change logs to the owner.
 * Operation holds the owner and raises announcing_, so that changed() stays silent until the
 * bracket closes. Without an owner, modifying() does nothing and changeLog() gives null.
 */
#include "platform/model/AbstractOwnedCollection.hpp"

#include "platform/model/Messages.hpp"
#include "platform/model/meta/Property.hpp"
#include "platform/model/meta/Type.hpp"

namespace rk::zero {

AbstractOwnedCollection::Operation::Operation(AbstractOwnedCollection& collection)
    : owner_(ModelElement::of(collection.owner_)), collection_(collection) {
  // Raises before the count goes up. The destructor does not run after a failed constructor, so
  // announcing_ stays balanced.
  if (collection.owner_) collection.owner_->checkModifiable();
  ++collection_.announcing_;
}

AbstractOwnedCollection::Operation::~Operation() {
  // Must come first, since changed() returns at once while the count is above 0. Of nested
  // brackets, the outermost alone announces.
  --collection_.announcing_;
  collection_.changed();
}

AbstractOwnedCollection::AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property property)
    : owner_(owner), property_(std::move(property)) {}

AbstractOwnedCollection::~AbstractOwnedCollection() = default;

void AbstractOwnedCollection::modifying() {
  if (owner_) owner_->notifyModifying(propertyIndex());
}

CollectionLog* AbstractOwnedCollection::changeLog() const {
  return owner_ ? owner_->changeLog(propertyIndex()) : nullptr;
}

void AbstractOwnedCollection::undoChangesNestedIn(CollectionLog const& outer, AbstractOwnedCollection& copy) const {
  if (owner_) owner_->undoChangesNestedIn(outer, propertyIndex(), copy);
}

std::size_t AbstractOwnedCollection::propertyIndex() const { return property_ ? property_->getIndex() : 0; }

void AbstractOwnedCollection::reportIncompatible() const {
  reportException(rk0::messages::CannotCastIncompatibleTypes(getCollectionType()->getQualifiedName()));
}

}  // namespace rk::zero
