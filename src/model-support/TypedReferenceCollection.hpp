#pragma once

#include <vector>

#include "platform/model/CollectionLog.hpp"
#include "platform/model/ReferenceCollection.hpp"

namespace rk::zero {

/// The frame of every collection of elements: a store of counted handles of class `V`.
template <ElementHandle V, class Store, std::derived_from<ReferenceCollection> Root = ReferenceCollection>
class TypedReferenceCollection : public Root {
 public:
  using ElementType = V;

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
    this->changed();
    if (auto* const log = this->changeLog()) {
      log->template add<TypedReferenceCollection>(
          [former = std::move(values_)](auto& collection) { collection.values_ = former; });
    }
    values_ = std::move(values);
  }

  mutable Store values_;  ///< even reading may put an element in the place of its proxy
};

}  // namespace rk::zero
