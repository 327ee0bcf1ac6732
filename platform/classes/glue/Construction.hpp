#pragma once

// The methods that create elements. Both kinds take an optional initialiser, a structure with a field for each property
// to be set, and an optional identifier as text.

#include <optional>

#include "platform/classes/glue/Method.hpp"

namespace rk::zero::vi {

/// Among the class's own properties and those that it inherits. Empty when there is none.
QV_API meta::Property findProperty(meta::Class const& metaClass, std::string_view name);

namespace detail {

/// Nothing unless the array is the text of an identifier.
QV_API std::optional<Uuid> extractUuid(nvArray_tag const* array);

/// A builder with the values of a structure's first element. Raises "UnknownField" for a field that is not a public
/// property or holds contained elements, and "WrongType" for a value that does not fit.
QV_API std::unique_ptr<ModelElement::Builder> createBuilderFromStruct(nvArray_tag const& structure, Model const& model,
                                                                      meta::Class const& metaClass);

class QV_API CreateIntoMethod : public yorb::COSMethodInfo {
 public:
  int callMethod(Slot* output, std::span<Slot const> inputs) const override;

 protected:
  CreateIntoMethod(yorb::Name owner, yorb::Name name, yorb::Name childClass);

 private:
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
