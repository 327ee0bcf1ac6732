#pragma once

#include <vector>

#include "platform/model/AbstractPrimitiveCollection.hpp"
#include "platform/model/CollectionLog.hpp"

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
    bracketed([&] { replaceValues(other.values_); });
  }

  void clear() override {
    bracketed([&] { replaceValues({}); });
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

  /// Keeps for a transaction the step that takes back a change that is about to be made, if one keeps it. The step is
  /// given this collection as a `Same`.
  template <class Same>
  void keep(std::invocable<Same&> auto undo) {
    if (auto* const log = changeLog()) log->template add<Same>(std::move(undo));
  }

  Store values_;

 private:
  void replaceValues(Store values) {
    keep<PrimitiveCollection>([former = std::move(values_)](auto& collection) { collection.values_ = former; });
    values_ = std::move(values);
  }
};

}  // namespace rk::zero
