#pragma once

// A published property is made from a name and its accessors; its type word and its conversions follow from their
// types. It catches nothing.

#include <functional>

#include "platform/classes/glue/Shape.hpp"
#include "platform/foundation/FixedString.hpp"

namespace rk::zero::vi {

/// Among the class's own properties and those that it inherits. Empty when there is none.
meta::Property findProperty(meta::Class const& metaClass, std::string_view name);

namespace detail {

template <auto Getter, class Result, class Self>
Slot get(Shape<Result, Self>, yorb::COSPropInfo const& property, Slot const& object) {
  return ConversionOf<Result>::toHost(std::invoke(Getter, unwrapSelf<Self>(object, property.getOwner())));
}

template <auto Setter, class Self, class Parameter>
void set(Shape<void, Self, Parameter>, yorb::COSPropInfo const& property, Slot const& object, Slot const& value) {
  auto& self = unwrapLiveSelf<Self>(object, property.getOwner());
  std::invoke(Setter, self, argument<Parameter, TakesEmpty>(value));
}

template <class Result, class Self>
yorb::Name resultWord(Shape<Result, Self>) {
  return ConversionOf<Result>::word();
}

/// Hidden when the metamodel hides the property.
QV_API yorb::PropertyAttributes propertyAttributes(yorb::Name owner, yorb::Name name);

}  // namespace detail

/// Read-only without `Write`. A destroyed element can still be read, but not written. An empty handle clears an element
/// property.
template <foundation::FixedString Name, auto Read, auto Write = nullptr>
class Property final : public yorb::COSPropInfo {
 public:
  explicit Property(yorb::Name owner)
      : COSPropInfo(owner, Name.view(), detail::propertyAttributes(owner, Name.view()),
                    detail::resultWord(detail::ShapeOf<Read>()), &read, writer()) {}

 private:
  static Slot read(COSPropInfo const& property, Slot const& object) {
    return detail::get<Read>(detail::ShapeOf<Read>(), property, object);
  }

  static Setter writer() {
    if constexpr (std::is_null_pointer_v<decltype(Write)>) {
      return nullptr;
    } else {
      return [](COSPropInfo const& property, Slot const& object, Slot const& value) {
        detail::set<Write>(detail::ShapeOf<Write>(), property, object, value);
      };
    }
  }
};

}  // namespace rk::zero::vi
