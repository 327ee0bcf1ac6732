#pragma once

#include "collections/ReferenceSequence.hpp"
#include "collections/SequencePosition.hpp"

namespace rk::zero {

/// Elements of class `X` in the order given to them. A unique sequence takes no element that it holds already.
///
/// A position or index beyond the limits, or a position of another sequence, raises "InvalidValue" before any change.
template <ElementHandle X>
class ElementSequence final : public ReferenceSequence {
 public:
  using ElementType = X;
  using value_type = X;
  using iterator = internal::SequencePosition<ElementSequence, X>;
  using const_iterator = iterator;

  /// One entry, to be read or replaced.
  class reference {
   public:
    reference(ElementSequence& sequence, std::size_t index) : sequence_(sequence), index_(index) {}

    operator X() const { return sequence_.at(index_); }

    /// Nothing happens for the element that is there. Raises "CannotAddNonExistentObject" for an empty handle or a
    /// destroyed element, and "CannotAddSecondObject" for one that a unique sequence holds elsewhere.
    reference& operator=(X const& element) {
      sequence_.replaceAt(index_, element);
      return *this;
    }

   private:
    ElementSequence& sequence_;
    std::size_t index_;
  };

  ElementSequence(ModelElement::Impl* owner, meta::Property const& property, bool unique,
                  meta::Property const& opposite = {})
      : ReferenceSequence(owner, property, unique, opposite) {}

  meta::Type getCollectionType() const override { return X::metaClass(); }

  void basicCopyValues(ReferenceCollection const& other) override {
    ReferenceSequence::basicCopyValues(asSame<ElementSequence>(other));
  }

  iterator begin() const { return {*this, 0}; }
  iterator end() const { return {*this, size()}; }

  /// Resolves a proxy first; one that cannot be resolved is returned as it is.
  X at(std::size_t index) const { return element_cast<X>(read(index)); }
  reference operator[](std::size_t index) { return {*this, index}; }

  /// Ignores an empty handle and a destroyed element.
  void push_back(X const& element) { append(element); }

  /// Inserts before the position, and returns where the element stands: in a unique sequence that may be where it stood
  /// before. The end for an empty handle or a destroyed element, which is ignored.
  iterator insert(iterator const& position, X const& element) {
    return {*this, insertAt(position.indexIn(*this), element)};
  }

  /// Returns the position of what followed.
  iterator erase(iterator const& position) {
    eraseAt(position.indexIn(*this));
    return position;
  }

  void clear(iterator const& first, iterator const& last) { eraseRange(first.indexIn(*this), last.indexIn(*this)); }
  void clear() { eraseRange(0, size()); }
};

}  // namespace rk::zero
