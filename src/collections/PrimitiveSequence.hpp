#pragma once

#include <algorithm>
#include <vector>

#include "collections/PrimitiveCollection.hpp"
#include "collections/SequencePosition.hpp"

namespace rk::zero {

/// Plain values in the order given to them. A unique sequence ignores a value that it holds already.
///
/// A position or index beyond the limits, or a position of another sequence, raises "InvalidValue" before any change.
template <SingleValue T>
class PrimitiveSequence final : public PrimitiveCollection<T, std::vector<T>> {
 public:
  using iterator = internal::SequencePosition<PrimitiveSequence, T>;
  using const_iterator = iterator;

  PrimitiveSequence(ModelElement::Impl* owner, meta::Property const& property, bool unique)
      : PrimitiveCollection<T, std::vector<T>>(owner, property), isUnique_(unique) {}

  iterator begin() const { return {*this, 0}; }
  iterator end() const { return {*this, this->size()}; }

  T at(std::size_t index) const {
    internal::checkIndex(index, this->size());
    return this->values_[index];
  }

  void push_back(T const& value) { insert(end(), value); }

  /// Inserts before the position, and returns where the value stands: in a unique sequence, maybe where it stood
  /// before.
  iterator insert(iterator const& position, T const& value) {
    auto const index = position.indexIn(*this);
    internal::checkIndex(index, this->size() + 1);
    if (refuses(value)) return {*this, indexOf(value)};
    this->bracketed([&] {
      this->template keep<PrimitiveSequence>(
          [index](auto& sequence) { sequence.values_.erase(sequence.values_.begin() + index); });
      this->values_.insert(slot(index), value);
    });
    return position;
  }

  /// Returns the position of what followed.
  iterator erase(iterator const& position) {
    auto const index = position.indexIn(*this);
    internal::checkIndex(index, this->size());
    this->bracketed([&] {
      this->template keep<PrimitiveSequence>([index, value = this->values_[index]](auto& sequence) {
        sequence.values_.insert(sequence.values_.begin() + index, value);
      });
      this->values_.erase(slot(index));
    });
    return position;
  }

  void genericAdd(Value const& value) override { push_back(value.getValue<T>()); }

  /// Removes the first entry that is equal.
  void genericRemove(Value const& value) override {
    if (auto const position = begin() + indexOf(value.getValue<T>()); position != end()) erase(position);
  }

  GenericPrimitiveSequenceInterface* getGenericInterface() const override { return &genericInterface_; }
  AbstractPrimitiveCollection::Kind getKind() const override { return AbstractPrimitiveCollection::Kind::Sequence; }

 private:
  class SequenceInterface final : public GenericPrimitiveSequenceInterface {
   public:
    explicit SequenceInterface(PrimitiveSequence& sequence) : sequence_(sequence) {}

    Value genericAt(std::size_t index) const override {
      return Value::create(Value::typeOf(sequence_.getCollectionProperty()), sequence_.at(index));
    }

    void genericInsert(Value const& value, std::size_t index) override {
      sequence_.insert(sequence_.begin() + index, value.getValue<T>());
    }

    void genericReplace(Value const& value, std::size_t index) override {
      auto const entry = value.getValue<T>();
      internal::checkIndex(index, sequence_.size());
      if (sequence_.refuses(entry)) return;
      sequence_.bracketed([&] {
        sequence_.template keep<PrimitiveSequence>(
            [index, former = sequence_.values_[index]](auto& sequence) { sequence.values_[index] = former; });
        sequence_.values_[index] = entry;
      });
    }

    void genericRemoveAt(std::size_t index) override { sequence_.erase(sequence_.begin() + index); }

    std::int32_t genericIndexOf(Value const& value) const override {
      return internal::foundIndex(sequence_.indexOf(value.getValue<T>()), sequence_.size());
    }

   private:
    PrimitiveSequence& sequence_;
  };

  auto slot(std::size_t index) { return this->values_.begin() + static_cast<std::ptrdiff_t>(index); }
  bool refuses(T const& value) const { return isUnique_ && indexOf(value) < this->size(); }

  /// The first entry that is equal, or the size.
  std::size_t indexOf(T const& value) const {
    auto const& values = this->values_;
    return static_cast<std::size_t>(std::find(values.begin(), values.end(), value) - values.begin());
  }

  mutable SequenceInterface genericInterface_{*this};
  bool isUnique_;
};

}  // namespace rk::zero
