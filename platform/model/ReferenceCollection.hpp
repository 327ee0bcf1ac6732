#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/model/AbstractOwnedCollection.hpp"
#include "platform/model/GenericInterfaces.hpp"

namespace rk::zero {

/// What a keyed map does with an element whose key another element holds.
enum class CollisionResolution { Raise, KeepExisting, Replace };

/// The root of the collections of elements.
///
/// Upkeep keeps an element's own links in step with the collection: the opposite end where there is one, else the
/// container where the property is composite. The `basic` operations do none. Leaving never destroys an element.
class QV_API ReferenceCollection : public AbstractOwnedCollection {
 public:
  ~ReferenceCollection() override;

  void copyContents(AbstractOwnedCollection const& other) override;
  virtual void genericAdd(ModelElement const& element) { genericInterface_->genericAdd(element); }
  virtual void genericRemove(ModelElement const& element) { genericInterface_->genericRemove(element); }
  /// Without proxies.
  virtual std::vector<ModelElement> getAllValues() const = 0;
  virtual std::vector<ModelElement> getAllValuesAndProxies() const { return getAllValues(); }
  /// What `getAllValues().size()` and `getAllValues()[index]` give, at what a collection can make them cost. Beyond the
  /// last value `valueAt` raises `std::out_of_range`.
  virtual std::size_t valueCount() const { return getAllValues().size(); }
  virtual ModelElement valueAt(std::size_t index) const;
  /// Never null; it lives as long as the collection.
  virtual GenericCollectionInterface* getGenericInterface() const { return genericInterface_.get(); }

  /// Puts `element` in the place of its proxy, with upkeep. Raises before any change if the owner cannot contain it,
  /// and in a sequence "InvalidValue" where the entry at the index is no proxy.
  virtual void replaceProxy(ModelElement const& element, std::size_t index) = 0;
  virtual void resolveAll() = 0;
  /// Resolves only the proxies of elements of the owner's own model.
  virtual void resolveLocal() = 0;

  virtual void basicAdd(ModelElement const& element) = 0;
  virtual void basicAddWithProxy(ModelElement const& element) { basicAdd(element); }
  virtual void basicRemove(ModelElement const& element) = 0;
  virtual void basicClear() = 0;
  virtual void basicCopyValues(ReferenceCollection const& other) = 0;
  /// Whether a proxy here stands for `element`, which then takes its place.
  virtual bool basicContainsProxyTo(ModelElement const& element) = 0;
  /// Called by an element that has just become a proxy, once for each collection whose store holds it, with the number
  /// of its entries there, inside `announcedOnce`: the owner's revision moves, though no transaction records it, as no
  /// entry's element changes. Each collection follows it at once.
  virtual void entryBecameProxy(ModelElement const& element, std::size_t entries) = 0;

  bool isComposite() const;
  meta::Property const& getOppositeProperty() const { return oppositeProperty_; }

  /// The class test of the generic operations that ask: whether the element is live and of the collection's class.
  bool canHold(ModelElement const& element) const;
  /// The class test of those that change: false for an empty or destroyed element, which is to be ignored. Raises
  /// "CannotAddIncompatibleTypes" for one of another class.
  bool admits(ModelElement const& element) const;
  /// Raises "UniquenessConstraint" for a keyed map, with a text that names the key, the property and its owner's class.
  [[noreturn]] void reportTakenKey(Value const& key) const;

 protected:
  ReferenceCollection(ModelElement::Impl* owner, meta::Property property, meta::Property oppositeProperty);

  void setGenericInterface(std::unique_ptr<GenericCollectionInterface> interface);

  /// Raises when the owner may not hold the element through this property.
  void checkCompatibleModel(ModelElement const& element) const;
  /// The same for a proxy, going by the element that it stands for.
  void checkCompatibleModel(ProxyId const& id) const;
  /// The same only where the property is composite: containment never leaves its model and never closes a circle.
  void checkContainable(ModelElement const& element) const;
  /// Whether `checkContainable` would let the element in, leaving aside whether the owner can be changed.
  bool mayContain(ModelElement const& element) const;

  /// Raises `std::out_of_range` unless a value has the index.
  static void checkValueIndex(std::size_t index, std::size_t values);
  /// What the owner's model gives for `resolvableStamp`; none without a live owner.
  std::optional<std::uint64_t> resolvableStamp() const;
  /// Every entry that enters the store or leaves it, by whatever path, passes through these.
  void entered(ModelElement const& element) {
    if (element.get()) element->addHolder(*this);
  }
  void left(ModelElement const& element) noexcept {
    if (element.get()) element->removeHolder(*this);
  }

  /// The element that the proxy stands for; empty when it cannot be had.
  ModelElement resolveProxy(ModelElement const& proxy) const;
  ModelElement peekResolveProxy(ModelElement const& proxy) const;
  /// Whether the opposite end, if there is one, agrees that the element belongs here.
  bool oppositeEndAgrees(ModelElement const& element) const;

  /// The upkeep for an element that has entered, and for one that is about to leave.
  void link(ModelElement const& element);
  void release(ModelElement const& element);

  /// Whether a read may put the element in the place of a proxy that stands for it now. Not while an open transaction
  /// that this owner's record cannot follow might still take the element away: one of another model, or one of a
  /// frozen model. The proxy waits until then.
  bool mayResolveTo(ModelElement const& element) const;

  /// Puts the element that a proxy stands for in the proxy's place, which `exchange` does in the store. Unless the
  /// element's own side is in step already, that is a change like an insertion: announced, so that an abandoned
  /// transaction takes it out again, and linked, so that no other container holds it as well. An element that an open
  /// transaction created is announced too, so that abandoning the transaction puts the proxy back.
  void takePlaceOfProxy(ModelElement const& element, std::invocable auto&& exchange) {
    bool const inserted = entersAsInserted(element);
    if (!inserted && !mayBeTakenBack(element)) return announcedOnce(exchange);
    bracketed([&] {
      exchange();
      if (inserted) link(element);
    });
  }

 private:
  /// Whether the element in the place of a proxy takes upkeep.
  bool entersAsInserted(ModelElement const& element) const;
  /// Whether abandoning an open transaction would destroy the element, and so has to put the proxy back.
  bool mayBeTakenBack(ModelElement const& element) const;

  /// Where a proxy is looked up: in the owner's model, or for a detached copy in its own.
  Model modelFor(ModelElement const& proxy) const;
  /// Leaves an element alone that has since moved to another container or property.
  void uncontainElement(ModelElement const& element) const;

  meta::Property oppositeProperty_;
  std::unique_ptr<GenericCollectionInterface> genericInterface_;
};

}  // namespace rk::zero
