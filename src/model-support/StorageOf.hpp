/*
 * Keeps the earlier values of one element's properties, so that a change can be taken back,
 * compared or asked about. The property list drives everything: each operation walks it or looks
 * one property up, and hands the matching slot of `saved_` to that property's kind. Which slots
 * count is told by the kept marks of the base class, and records of successive changes merge
 * through `absorb`.
 */
#pragma once

#include "model-support/PropertyList.hpp"
#include "platform/model/Storage.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero {

namespace internal {

inline bool mayRead(meta::Property const& property, ReflectionTag tag) {
  return tag != ReflectionTag::PUBLIC_ACCESS || property->isPublicAccessor();
}

}  // namespace internal

/// The old values of an element of class `X`.
template <class X>
class StorageOf final : public ModelElement::Impl::Storage {
  using Impl = typename X::Impl;
  using Properties = typename Impl::Properties;
  template <class Kind>
  using Saved = typename Kind::Saved;

 public:
  using Storage::Storage;

  // Copies just the property at `index` and sets no kept mark itself.
  void save(Impl const& element, std::size_t index) {
    Properties::forEach([&](auto property) {
      if (property.index == index) property.save(element, property.in(saved_));
    });
  }

  void restore(Impl& element) {
    Properties::forEach([&](auto property) {
      if (isKept(property.index)) property.restore(element, property.in(saved_));
    });
  }

  // Being kept is not enough to count as changed: an attribute that went from 1 to 2 and back to 1
  // equals its saved value and is not reported.
  void markChanges(ModelElement const& element, ModelElement::Impl::Changes& changes) override {
    auto const typed = live(element_cast<X>(element));
    Properties::forEach([&](auto property) {
      if (isKept(property.index) && !property.isUnchanged(*typed.get(), property.in(saved_))) {
        changes.setChanged(property.index, true);
      }
    });
  }

  Value getOldValue(meta::Property const& wanted, ReflectionTag tag) const override {
    std::optional<Value> value;
    Properties::with(wanted, [&](auto property) {
      if (isKept(property.index) && internal::mayRead(wanted, tag)) value = property.toValue(property.in(saved_));
    });
    // A property that is not kept, or that the tag may not read, is left to the base class to
    // answer.
    return value ? *std::move(value) : Storage::getOldValue(wanted, tag);
  }

  void absorb(Storage& later) override {
    Properties::forEach([&](auto property) {
      if (!later.isKept(property.index)) return;
      auto& theirs = property.in(static_cast<StorageOf&>(later).saved_);
      if (isKept(property.index)) {
        // This record is the earlier one, so its value wins. With 1 saved here and 2 in `later`,
        // after changes from 1 to 2 to 3, an attribute keeps 1.
        property.absorb(property.in(saved_), theirs);
      } else {
        // Only the later record has a value, so that is the oldest one known. It is moved out, and
        // the mark makes it count here.
        property.in(saved_) = std::move(theirs);
        setKept(property.index);
      }
    });
    Storage::absorb(later);
  }

  /// The earlier value of a field, kept whether or not it changed.
  template <auto Field>
  auto& savedValueOf() {
    return Properties::template Of<Field>::in(saved_);
  }

  // Null when the property is not kept or its kind saves no log; the compile-time test lets kinds
  // without one share this walk.
  CollectionLog* logOf(std::size_t index) override {
    CollectionLog* log = nullptr;
    Properties::forEach([&](auto property) {
      if constexpr (requires { property.in(saved_).log; }) {
        if (property.index == index && isKept(index)) log = &property.in(saved_).log;
      }
    });
    return log;
  }

 private:
  mutable typename Properties::template Record<Saved> saved_;
};

}  // namespace rk::zero
