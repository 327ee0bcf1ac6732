#pragma once

// Keyed maps: at most one element for each key, the key being one of the element's own properties. The map takes the
// key when the element enters, and the property's setter moves the entry when the key changes.

#include <cstring>
#include <functional>
#include <map>
#include <unordered_map>

#include "model-support/TypedReferenceCollectionWithProxies.hpp"
#include "model-support/WrapperInterface.hpp"
#include "platform/model/Messages.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero {

/// A store whose keys are taken from its elements.
template <class K, ElementHandle V, class Store>
class ReferenceAssociativeContainer : public TypedReferenceCollectionWithProxies<V, Store> {
 public:
  using KeyFunction = std::function<K(typename V::Impl const*)>;
  using const_iterator = typename Store::const_iterator;

  const_iterator find(K const& key) const { return this->values_.find(key); }
  bool contains(K const& key) const { return find(key) != this->end(); }

  /// The element under the key, or an empty handle.
  V operator[](K const& key) const {
    auto const position = find(key);
    return position == this->end() ? V() : position->second;
  }

  const_iterator findElement(V const& element) const override {
    auto const position = element.get() ? find(keyOf(element)) : this->end();
    return position != this->end() && position->second == element ? position : this->end();
  }

  bool resolveAdd(ModelElement const& element) override {
    auto const typed = element_cast<V>(element);
    if (!typed || contains(keyOf(typed))) return false;
    this->storeEntry({keyOf(typed), typed});
    return true;
  }
  bool hasPlaceFor(ModelElement const& element) const override {
    auto const typed = element_cast<V>(element);
    return typed && !contains(keyOf(typed));
  }

 protected:
  ReferenceAssociativeContainer(KeyFunction key, ModelElement::Impl* owner, meta::Property const& property,
                                meta::Property const& opposite)
      : TypedReferenceCollectionWithProxies<V, Store>(owner, property, opposite), key_(std::move(key)) {}

  K keyOf(V const& element) const { return key_(element.get()); }

 private:
  KeyFunction key_;
};

template <class K, ElementHandle V, class Store>
class ElementMapBase : public ReferenceAssociativeContainer<K, V, Store> {
  using Container = ReferenceAssociativeContainer<K, V, Store>;

 public:
  ElementMapBase(ModelElement::CollectionPrivateTag, typename Container::KeyFunction key, ModelElement::Impl* owner,
                 meta::Property const& property, meta::Property const& opposite)
      : Container(std::move(key), owner, property, opposite) {
    this->setGenericInterface(std::make_unique<MyGenericInterface>(*this));
  }

  /// Ignores an empty handle, a destroyed element, and one that is there already. `resolution` decides when another
  /// element holds the key; `Raise` raises "UniquenessConstraint". Whatever raises, raises before any change.
  void insert(V element, CollisionResolution resolution = CollisionResolution::Raise) {
    if (resolution < CollisionResolution::Raise || resolution > CollisionResolution::Replace) reportInvalidValue();
    if (!this->prepareInsert(element)) return;

    auto key = this->keyOf(element);
    auto const holder = (*this)[key];
    if (holder == element || (holder.get() && resolution == CollisionResolution::KeepExisting)) return;
    if (holder.get() && resolution == CollisionResolution::Raise) this->reportTakenKey(Value::create(key));
    this->bracketed([&] {
      this->release(holder);
      if (auto const position = this->find(key); position != this->end()) {
        this->eraseEntries(position, std::next(position));
      }
      this->storeEntry({std::move(key), element});
      this->link(element);
    });
  }

  /// Erases the entry under the key, if there is one.
  void erase(K const& key) {
    if (auto const position = this->find(key); position != this->end()) this->eraseAt(position);
  }

  /// In the order of the store.
  std::vector<Value> getAllKeys() const {
    std::vector<Value> keys;
    for (auto const& [key, element] : *this) keys.push_back(Value::create(key));
    return keys;
  }

  /// In the order of the store. A copy, so the map may change while it is walked.
  std::vector<V> values() const {
    std::vector<V> elements;
    elements.reserve(this->size());
    for (auto const& [key, element] : *this) elements.push_back(element);
    return elements;
  }

 private:
  class MyGenericInterface final : public WrapperInterface<ElementMapBase, GenericMapInterface> {
   public:
    using WrapperInterface<ElementMapBase, GenericMapInterface>::WrapperInterface;

    void genericBasicClear() override { this->genericClear(); }
    ModelElement genericGet(Value const& key) const override { return this->collection_[key.getValue<K>()]; }
    std::vector<Value> genericKeys() const override { return this->collection_.getAllKeys(); }

    meta::Type getQualifierType() const override {
      meta::Property const& property = this->collection_.getCollectionProperty();
      return property && property->getQualifiedBy() ? property->getQualifiedBy()->getType() : ValueType<K>::type();
    }
  };
};

/// A keyed map in ascending order of its keys.
template <class K, ElementHandle V>
using ElementMap = ElementMapBase<K, V, std::map<K, V>>;

/// The standard library compares UTF-16 texts unit by unit, which would take longer than all the rest of a lookup.
struct SameKey {
  bool operator()(std::u16string const& left, std::u16string const& right) const {
    return left.size() == right.size() && std::memcmp(left.data(), right.data(), left.size() * sizeof(char16_t)) == 0;
  }
  bool operator()(Uuid const& left, Uuid const& right) const { return left == right; }
};

/// A keyed map in no order, with lookups in constant time.
template <class K, ElementHandle V>
using UnorderedElementMap = ElementMapBase<K, V, std::unordered_map<K, V, services::hashers::RK0Hasher<K>, SameKey>>;

}  // namespace rk::zero
