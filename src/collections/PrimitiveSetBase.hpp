/*
 * Keeps plain values in whatever set type `Store` is, and runs each change inside `bracketed`,
 * where a change that took effect also leaves its inverse through `keep`. The generic entry points
 * unwrap the value and go through the same `insert` and `erase`.
 */
#pragma once

#include "collections/PrimitiveCollection.hpp"

namespace rk::zero {

/// Plain values, each once. Every insertion and erasure is announced, whether or not it changes anything.
template <SingleValue T, class Store>
class PrimitiveSetBase final : public PrimitiveCollection<T, Store> {
 public:
  using const_iterator = typename Store::const_iterator;

  PrimitiveSetBase(ModelElement::Impl* owner, meta::Property const& property)
      : PrimitiveCollection<T, Store>(owner, property) {}

  const_iterator begin() const { return this->values_.begin(); }
  const_iterator end() const { return this->values_.end(); }
  bool contains(T const& value) const { return this->values_.find(value) != this->values_.end(); }

  /// The value's position, and whether it is new.
  std::pair<const_iterator, bool> insert(T const& value) {
    std::pair<const_iterator, bool> result;
    this->bracketed([&] {
      result = this->values_.insert(value);
      // Kept only for a new value: inserting 5 into {5} leaves no step, since taking it back would
      // erase the 5 that was there before. The step holds its own copy of the value, because it
      // may run after the caller's is gone.
      if (result.second) this->template keep<PrimitiveSetBase>([value](auto& set) { set.values_.erase(value); });
    });
    return result;
  }

  void erase(T const& value) {
    this->bracketed([&] {
      if (this->values_.erase(value) > 0)
        this->template keep<PrimitiveSetBase>([value](auto& set) { set.values_.insert(value); });
    });
  }

  void genericAdd(Value const& value) override { insert(value.getValue<T>()); }
  void genericRemove(Value const& value) override { erase(value.getValue<T>()); }
  AbstractPrimitiveCollection::Kind getKind() const override { return AbstractPrimitiveCollection::Kind::Set; }
};

}  // namespace rk::zero
