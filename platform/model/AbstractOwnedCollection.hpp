#pragma once

#include <concepts>
#include <cstdint>

#include "platform/model/ModelElementImpl.hpp"

namespace rk::zero {

/// The root of all collections: the content of one multi-valued property of one element.
///
/// A collection does not count a reference to its owner, and must not outlive it. One without an owner is a detached
/// copy, such as a transaction keeps: it announces nothing and links nothing.
class CollectionLog;

class QV_API AbstractOwnedCollection {
 public:
  /// The bracket around one change. It raises "InvalidValue" when the owner cannot be changed, and keeps the owner from
  /// being reclaimed until the change is announced. It undoes nothing: that is for an enclosing transaction to do.
  class QV_API Operation {
   public:
    explicit Operation(AbstractOwnedCollection& collection);
    Operation(Operation const&) = delete;
    Operation& operator=(Operation const&) = delete;
    /// Announces the change once, whether committed or left by an exception: it may have been made, whole or in part.
    ~Operation();
    void commit() {}

   private:
    ModelElement owner_;
    AbstractOwnedCollection& collection_;
  };

  AbstractOwnedCollection(AbstractOwnedCollection const&) = delete;
  AbstractOwnedCollection& operator=(AbstractOwnedCollection const&) = delete;
  virtual ~AbstractOwnedCollection();

  /// The type of the entries.
  virtual meta::Type getCollectionType() const = 0;
  virtual bool empty() const = 0;
  /// Replaces the content by that of `other`, without upkeep. Raises "CannotCastIncompatibleTypes" when `other` is a
  /// collection of another type.
  virtual void copyContents(AbstractOwnedCollection const& other) = 0;

  meta::Property const& getCollectionProperty() const { return property_; }
  ModelElement::Impl* getOwner() const { return owner_; }

  /// Tells the owner that the content is about to change.
  void modifying();

  /// The owner's revision (see `ModelElement::Impl::changed`): it moves with every change of the store, a change taken
  /// back included, and of the owner and all that it contains, by whatever path. What is found in the collection, by
  /// position or otherwise, holds while this stays. A detached copy counts the changes of its store itself.
  std::uint64_t revision() const { return owner_ ? owner_->revision() : detachedChanges_; }
  /// The one path for a change of the store, once it is made. Within `announcedOnce` or a bracket it waits for the end.
  void changed() {
    if (announcing_ > 0) return;
    if (owner_) {
      owner_->changed();
    } else {
      ++detachedChanges_;
    }
  }
  /// Runs `change`, which may take several steps of the store, and announces it once when all of them are made, also
  /// when it raises: an undo, a proxy resolved by a read, an entry that has become a proxy.
  void announcedOnce(std::invocable auto&& change) {
    Announcing const announcing(*this);
    change();
  }
  /// Where a change of the store is to be kept for the enclosing transaction; null when none keeps it.
  CollectionLog* changeLog() const;
  /// Takes back on `copy`, a copy of this collection, what the open transactions nested in the one that keeps `outer`
  /// have changed here. Taking back `outer` then gives the content from when that transaction began.
  void undoChangesNestedIn(CollectionLog const& outer, AbstractOwnedCollection& copy) const;

 protected:
  AbstractOwnedCollection(ModelElement::Impl* owner, meta::Property property);

  /// Runs `change` inside the bracket. Whatever may refuse a change is tested before.
  void bracketed(std::invocable auto&& change) {
    Operation const operation(*this);
    modifying();
    change();
  }

  /// `other` as the same kind of collection as the caller. Raises "CannotCastIncompatibleTypes" when it is not.
  template <class Same>
  static Same const& asSame(AbstractOwnedCollection const& other) {
    auto const* same = dynamic_cast<Same const*>(&other);
    if (!same) other.reportIncompatible();
    return *same;
  }

 private:
  class Announcing {
   public:
    explicit Announcing(AbstractOwnedCollection& collection) : collection_(collection) { ++collection_.announcing_; }
    Announcing(Announcing const&) = delete;
    Announcing& operator=(Announcing const&) = delete;
    ~Announcing() {
      --collection_.announcing_;
      collection_.changed();
    }

   private:
    AbstractOwnedCollection& collection_;
  };

  [[noreturn]] void reportIncompatible() const;
  std::size_t propertyIndex() const;

  ModelElement::Impl* owner_;
  meta::Property property_;
  std::uint64_t detachedChanges_ = 0;
  std::size_t announcing_ = 0;  ///< how many changes in progress wait to be announced
};

}  // namespace rk::zero
