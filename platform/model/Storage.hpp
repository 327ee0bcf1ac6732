#pragma once

#include <optional>

#include <boost/dynamic_bitset/dynamic_bitset.hpp>

#include "platform/model/ModelElementImpl.hpp"

namespace rk::zero {

/// Which properties of one element have changed. Properties count from 1.
class QV_API ModelElement::Impl::Changes {
 public:
  Changes(Uuid const& uuid, Model model, meta::Class metaClass, std::size_t properties);
  virtual ~Changes();

  Uuid const& getUuid() const { return uuid_; }
  Model const& getModel() const { return model_; }
  meta::Class const& getMetaClass() const { return metaClass_; }

  bool isProperty(std::size_t index) const { return index > 0 && index < changed_.size(); }
  bool isChanged(std::size_t index) const { return isProperty(index) && changed_[index]; }
  bool hasChanges() const { return changed_.any(); }
  void setChanged(std::size_t index, bool changed) { changed_[index] = changed; }

 private:
  Uuid uuid_;
  Model model_;
  meta::Class metaClass_;
  boost::dynamic_bitset<> changed_;
};

/// What an element was before a transaction changed it. A class with properties adds their old values.
///
/// It keeps one mark per property: whether it holds the old value, which it does from the property's first change in
/// the transaction on, for as long as the record lives. Whether a property differs now is worked out when the
/// transaction is asked for its changes, by comparing, and is stored nowhere.
class QV_API ModelElement::Impl::Storage {
 public:
  struct Containment {
    ModelElement container;
    meta::Property feature;
  };

  /// `bits` is one more than the number of properties.
  Storage(Uuid const& uuid, Model model, meta::Class metaClass, std::size_t bits);
  Storage(Storage const&) = delete;
  Storage& operator=(Storage const&) = delete;
  virtual ~Storage();

  Uuid const& getUuid() const { return uuid_; }
  Model const& getModel() const { return model_; }
  meta::Class const& getMetaClass() const { return metaClass_; }
  bool isProperty(std::size_t index) const { return index > 0 && index < kept_.size(); }

  /// Only the first call counts.
  virtual void setOldContainer(ModelElement const& container, meta::Property const& feature);
  /// Marks in `changes` the kept properties that `element` no longer has the old value of.
  virtual void markChanges(ModelElement const& element, Changes& changes);
  /// The value from when the transaction began. Raises "InvalidValue" for a property that is not kept, or that the
  /// element hides from the tag.
  virtual Value getOldValue(meta::Property const& property, ReflectionPrivateTag tag) const;
  /// Takes over from a later record of the same element whatever this one has not kept itself, and the later changes
  /// of the collections that both have kept.
  virtual void absorb(Storage& later);
  /// The log of the collection in property `index`, once that is kept; null for any other property.
  virtual CollectionLog* logOf(std::size_t index);

  bool isKept(std::size_t index) const { return isProperty(index) && kept_[index]; }
  void setKept(std::size_t index) { kept_[index] = true; }

  std::optional<Containment> const& getOldContainer() const { return oldContainer_; }
  bool isDestroyed() const { return destroyed_; }
  void setDestroyed() { destroyed_ = true; }

 private:
  Uuid uuid_;
  Model model_;
  meta::Class metaClass_;
  std::optional<Containment> oldContainer_;
  boost::dynamic_bitset<> kept_;
  bool destroyed_ = false;
};

}  // namespace rk::zero
