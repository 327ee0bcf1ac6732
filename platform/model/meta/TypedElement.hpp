#pragma once

#include <limits>

#include "platform/model/meta/NamedElement.hpp"

namespace rk::zero::meta {

/// Something with a type and a multiplicity: a property, an argument, or an operation as far as its result goes.
class QV_API TypedElement::Impl : public ImplOf<TypedElement, NamedElement::Impl> {
 public:
  static constexpr unsigned unbounded = std::numeric_limits<unsigned>::max();

  using ImplOf::ImplOf;

  void basicDisassociateAll() override { type_ = {}; }

  Type const& getType() const { return type_; }
  void setType(Type type) { set(type_, std::move(type)); }
  unsigned getLower() const { return lower_; }
  void setLower(unsigned lower) { set(lower_, lower); }
  unsigned getUpper() const { return upper_; }
  void setUpper(unsigned upper) { set(upper_, upper); }
  bool isOrdered() const { return ordered_; }
  void setIsOrdered(bool ordered) { set(ordered_, ordered); }

 private:
  Type type_;
  unsigned lower_ = 0;
  unsigned upper_ = 0;
  bool ordered_ = false;
};

}  // namespace rk::zero::meta
