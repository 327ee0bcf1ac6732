#pragma once

#include <vector>

#include "platform/model/AbstractPrimitiveCollection.hpp"

namespace rk::zero {

/// The frame of every collection of plain values: a store of `T`.
template <SingleValue T, class Store>
class PrimitiveCollection : public AbstractPrimitiveCollection {
 public:
  using ElementType = T;
  using value_type = T;

  /// Empty for an enumeration that is not registered.
  meta::Type getCollectionType() const override { return ValueType<T>::type(); }
  bool empty() const override { return values_.empty(); }
  std::size_t size() const override { return values_.size(); }

  void copyContents(AbstractOwnedCollection const& other) override { copyValues(asSame<PrimitiveCollection>(other)); }

  /// Takes the values as they are, duplicates included.
  void copyValues(PrimitiveCollection const& other) {
    bracketed([&] { values_ = other.values_; });
  }

  void clear() override {
    bracketed([&] { values_.clear(); });
  }

  /// In the order of the store. None while the type is not registered.
  std::vector<Value> getAllValues() const override {
    std::vector<Value> all;
    if (auto const type = getCollectionType()) {
      all.reserve(size());
      for (auto const& value : values_) all.push_back(Value::create<T>(type, value));
    }
    return all;
  }

 protected:
  PrimitiveCollection(ModelElement::Impl* owner, meta::Property const& property)
      : AbstractPrimitiveCollection(owner, property) {}

  Store values_;
};

}  // namespace rk::zero
