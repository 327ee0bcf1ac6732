#pragma once

#include <utility>
#include <vector>

#include "platform/model/CollectionLog.hpp"
#include "platform/model/ReferenceCollection.hpp"

namespace rk::zero {

/// The frame of every collection of elements: a store of counted handles of class `V`.
///
/// Each entry is counted with its element while it is in the store, whichever way it came and went, so that the
/// element can tell this collection when it becomes a proxy.
template <ElementHandle V, class Store, std::derived_from<ReferenceCollection> Root = ReferenceCollection>
class TypedReferenceCollection : public Root {
 public:
  using ElementType = V;

  ~TypedReferenceCollection() override {
    for (auto const& entry : values_) this->left(elementOf(entry));
  }

  meta::Type getCollectionType() const override { return V::metaClass(); }
  bool empty() const override { return values_.empty(); }
  std::size_t size() const { return values_.size(); }

  void basicClear() override {
    this->bracketed([&] { replaceValues({}); });
  }

  void basicCopyValues(ReferenceCollection const& other) override {
    auto copy = Root::template asSame<TypedReferenceCollection>(other).values_;
    this->bracketed([&] { replaceValues(std::move(copy)); });
  }

 protected:
  TypedReferenceCollection(ModelElement::Impl* owner, meta::Property const& property, meta::Property const& opposite)
      : Root(owner, property, opposite) {}

  /// Replaces the whole store, and keeps the former one for a transaction that may take the change back.
  void replaceValues(Store values) {
    if (auto* const log = this->changeLog()) {
      log->template add<TypedReferenceCollection>(
          [former = values_](auto& collection) { collection.exchangeStore(Store(former)); });
    }
    exchangeStore(std::move(values));
    this->changed();
  }

  /// What follows every replacement of the whole store, a restore included: its entries may be proxies by now.
  virtual void storeReplaced() {}

  static V const& elementOf(V const& entry) { return entry; }
  template <class Key>
  static V const& elementOf(std::pair<Key const, V> const& entry) {
    return entry.second;
  }

  mutable Store values_;  ///< even reading may put an element in the place of its proxy

 private:
  void exchangeStore(Store values) {
    for (auto const& entry : values) this->entered(elementOf(entry));
    for (auto const& entry : values_) this->left(elementOf(entry));
    values_ = std::move(values);
    storeReplaced();
  }
};

}  // namespace rk::zero
