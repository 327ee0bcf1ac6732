#pragma once

// The methods that create elements. Both kinds take an optional initialiser and an optional identifier.

#include <functional>

#include "platform/classes/glue/Shape.hpp"
#include "platform/foundation/FixedString.hpp"

namespace rk::zero::vi {

namespace detail {

class QV_API CreateIntoMethod : public yorb::COSMethodInfo {
 public:
  void checkSelf(Slot const& object) const override;
  int callMethod(Slot* output, std::span<Slot const> inputs) const override;

 protected:
  CreateIntoMethod(yorb::Name owner, yorb::Name name, yorb::Name childClass);

 private:
  ModelElement invokeCreateInto(std::span<Slot const> inputs) const;
  virtual void put(Slot const& object, ModelElement const& child) const = 0;
};

template <class Shape>
struct Holder;

template <class Owner, class Element>
struct Holder<Shape<void, Owner, Element>> {
  using Self = Owner;
  using Child = std::remove_cvref_t<Element>;
};

template <class Owner, class Collection>
struct Holder<Shape<Collection&, Owner>> {
  using Self = Owner;
  using Child = typename Collection::ElementType;
};

}  // namespace detail

/// `Class(model [, initialiser] [, identifier])`, the last two in either order. Raises "CannotCreateWithoutModel"
/// without a live model, and "InvalidValue" for any other optional arguments.
class QV_API Construct final : public yorb::COSMethodInfo {
 public:
  explicit Construct(yorb::Name owner);
  int callMethod(Slot* output, std::span<Slot const> inputs) const override;
};

/// `object:createInto...([initialiser] [, identifier])`: a new element in the object's model, put into one of its
/// properties. `Access` is the setter of that property, or gives its collection for change.
template <foundation::FixedString Name, auto Access>
class CreateInto final : public detail::CreateIntoMethod {
  using Self = typename detail::Holder<detail::ShapeOf<Access>>::Self;
  using Child = typename detail::Holder<detail::ShapeOf<Access>>::Child;

 public:
  explicit CreateInto(yorb::Name owner) : CreateIntoMethod(owner, Name.view(), nameOf<Child>()) {}

 private:
  void put(Slot const& object, ModelElement const& child) const override {
    auto& self = unwrapSelf<Self>(object, getOwner());
    if constexpr (std::invocable<decltype(Access), Self&>) {
      std::invoke(Access, self).genericAdd(child);
    } else {
      std::invoke(Access, self, element_cast<Child>(child));
    }
  }
};

}  // namespace rk::zero::vi
