#pragma once

#include <vector>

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
    this->bracketed([&] { values_.clear(); });
  }

  void basicCopyValues(ReferenceCollection const& other) override {
    auto copy = Root::template asSame<TypedReferenceCollection>(other).values_;
    this->bracketed([&] { values_ = std::move(copy); });
  }

 protected:
  TypedReferenceCollection(ModelElement::Impl* owner, meta::Property const& property, meta::Property const& opposite)
      : Root(owner, property, opposite) {}

  mutable Store values_;  ///< even reading may put an element in the place of its proxy
};

}  // namespace rk::zero
