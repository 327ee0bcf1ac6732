#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/model/Element.hpp"

namespace rk::zero::internal {

/// Raises "InvalidValue" unless the index is below the limit.
inline void checkIndex(std::size_t index, std::size_t limit) {
  if (index >= limit) reportInvalidValue();
}

/// The result of a search as the generic interfaces give it: -1 for the end.
inline std::int32_t foundIndex(std::size_t index, std::size_t size) {
  return index < size ? static_cast<std::int32_t>(index) : -1;
}

/// A place in a sequence, kept as an index so that every use of it can be checked. It only reads: a change has to go
/// through the sequence, which announces it.
template <class Sequence, class Entry>
class SequencePosition {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = Entry;
  using difference_type = std::ptrdiff_t;
  using pointer = void;
  using reference = Entry const;

  SequencePosition() = default;
  SequencePosition(Sequence const& sequence, std::size_t index) : sequence_(&sequence), index_(index) {}

  /// Raises "InvalidValue" where there is no entry.
  reference operator*() const {
    if (!sequence_) reportInvalidValue();
    return sequence_->at(index_);
  }

  SequencePosition& operator++() { return *this = *this + 1; }
  SequencePosition operator++(int) { return std::exchange(*this, *this + 1); }
  friend SequencePosition operator+(SequencePosition position, std::size_t steps) {
    position.index_ += steps;
    return position;
  }
  bool operator==(SequencePosition const&) const = default;

  /// Raises "InvalidValue" for a position of another sequence.
  std::size_t indexIn(Sequence const& sequence) const {
    if (sequence_ != &sequence) reportInvalidValue();
    return index_;
  }

 private:
  Sequence const* sequence_ = nullptr;
  std::size_t index_ = 0;
};

}  // namespace rk::zero::internal
