#pragma once

#include <unordered_set>

#include "model-support/TypedReferenceCollectionWithProxies.hpp"
#include "model-support/WrapperInterface.hpp"

namespace rk::zero {

/// Elements of class `X`, each once and in no order, found in constant time. Proxies wait apart, and do not count.
///
/// A position of another set, or a range whose end does not follow its start, raises "InvalidValue" before any change.
template <ElementHandle X>
class UnorderedElementSet final : public TypedReferenceCollectionWithProxies<X, std::unordered_set<X>> {
  using Frame = TypedReferenceCollectionWithProxies<X, std::unordered_set<X>>;

 public:
  using value_type = X;
  using typename Frame::const_iterator;

  UnorderedElementSet(ModelElement::Impl* owner, meta::Property const& property, meta::Property const& opposite = {})
      : Frame(owner, property, opposite) {
    this->setGenericInterface(std::make_unique<WrapperInterface<UnorderedElementSet>>(*this));
  }

  const_iterator findElement(X const& element) const override { return this->values_.find(element); }

  /// The element's position, and whether this call stored it. The end for a proxy, and for an empty handle or a
  /// destroyed element, which is ignored.
  std::pair<const_iterator, bool> insert(X element) {
    if (!this->prepareInsert(element)) return {this->end(), false};
    if (auto const present = findElement(element); present != this->end()) return {present, false};
    this->bracketed([&] {
      this->storeEntry(element);
      this->link(element);
    });
    return {findElement(element), true};
  }

  const_iterator erase(const_iterator position) { return this->eraseAt(position); }

  using Frame::clear;
  void clear(const_iterator first, const_iterator last) { this->eraseRange(first, last); }

  bool resolveAdd(ModelElement const& element) override {
    auto typed = element_cast<X>(element);
    if (!typed || this->values_.contains(typed)) return false;
    this->storeEntry(std::move(typed));
    return true;
  }
  bool hasPlaceFor(ModelElement const& element) const override {
    auto const typed = element_cast<X>(element);
    return typed && !this->values_.contains(typed);
  }
};

}  // namespace rk::zero
