#pragma once

// Published methods and properties. Each is made from a name and a function; its signature and its conversions follow
// from the function's type. None catches anything.

#include <functional>
#include <tuple>
#include <utility>

#include "platform/classes/Messages.hpp"
#include "platform/classes/glue/Conversion.hpp"
#include "platform/foundation/FixedString.hpp"

namespace rk::zero::vi {

using yorb::Hidden;
using yorb::Visible;

/// Whether an empty array may stand for an element argument. A destroyed element never may.
enum EmptyHandles : bool { RefusesEmpty, TakesEmpty };

template <class T>
concept Receiver = std::derived_from<T, ElementImpl> || std::derived_from<T, AbstractOwnedCollection>;

[[noreturn]] inline void reportInvalidHandle() { nvErrMsgId(component_VORLAX::catalog_class::key_InvalidHandle()); }

/// The object that a member is used on, live or not. Raises "InvalidHandle" for an empty or foreign one. The slot keeps
/// it from being freed.
template <Receiver T>
T& unwrapSelf(Slot const& object, yorb::Name className) {
  using Native = std::conditional_t<std::derived_from<T, ElementImpl>, ElementImpl, AbstractOwnedCollection>;
  auto* const self = dynamic_cast<T*>(static_cast<Native*>(omGetNativeObject(object.array.get(), 0, className)));
  if (!self) reportInvalidHandle();
  return *self;
}

/// The same, and it raises "InvalidHandle" for a destroyed one too.
template <Receiver T>
T& unwrapLiveSelf(Slot const& object, yorb::Name className) {
  auto& self = unwrapSelf<T>(object, className);
  if constexpr (std::derived_from<T, ElementImpl>) {
    if (!self.isLive()) reportInvalidHandle();
  } else {
    if (!self.getOwner()->isLive()) reportInvalidHandle();
  }
  return self;
}

namespace detail {

/// `Self` is void for a static function.
template <class Result, class Self, class... Parameters>
struct Shape {};

template <class R, class... P>
Shape<R, void, P...> shapeOf(R (*)(P...));
template <class R, Receiver S, class... P>
Shape<R, S, P...> shapeOf(R (*)(S&, P...));
template <class R, Receiver S, class... P>
Shape<R, S, P...> shapeOf(R (S::*)(P...));
template <class R, Receiver S, class... P>
Shape<R, S, P...> shapeOf(R (S::*)(P...) const);

template <auto Function>
using ShapeOf = decltype(shapeOf(Function));

template <class Parameter, EmptyHandles Empty>
decltype(auto) argument(Slot const& slot) {
  using T = std::remove_cvref_t<Parameter>;
  if constexpr (Empty == TakesEmpty && ElementHandle<T>) {
    return slot.array->size() == 0 ? T() : Conversion<T>::fromHost(slot);
  } else {
    return Conversion<T>::fromHost(slot);
  }
}

/// Takes over a host array that an operation returns, at once, so that it is freed whatever happens next.
inline matrix::unique_nvarray_ptr owned(nvArray_tag* array) { return matrix::from_vorlax(array); }

template <class T>
T&& owned(T&& result) {
  return std::forward<T>(result);
}

template <class Result>
using ResultConversion =
    ConversionOf<std::conditional_t<std::is_same_v<Result, nvArray_tag*>, matrix::unique_nvarray_ptr, Result>>;

template <auto Function, EmptyHandles Empty, class = ShapeOf<Function>>
class MethodOf;

template <auto Function, EmptyHandles Empty, class Result, class Self, class... Parameters>
class MethodOf<Function, Empty, Shape<Result, Self, Parameters...>> : public yorb::COSMethodInfo {
  static constexpr bool hasSelf = !std::is_void_v<Self>;

 public:
  MethodOf(yorb::Name owner, yorb::Name name, std::uint32_t attributes)
      : COSMethodInfo(owner, name, hasSelf ? attributes : attributes | yorb::Static, signature(owner)) {}

  int callMethod(Slot* output, std::span<Slot const> inputs) const override {
    constexpr std::index_sequence_for<Parameters...> positions;
    if constexpr (hasSelf) {
      return call(output, inputs.subspan(1), positions, unwrapLiveSelf<Self>(inputs[0], getOwner()));
    } else {
      return call(output, inputs, positions);
    }
  }

 private:
  static yorb::COSMethodSignature signature(yorb::Name owner) {
    auto const result = ResultConversion<Result>::word();
    if (hasSelf) return {result, {owner, ConversionOf<Parameters>::word()...}};
    return {result, {ConversionOf<Parameters>::word()...}};
  }

  template <std::size_t... Position>
  static int call(Slot* output, [[maybe_unused]] std::span<Slot const> inputs, std::index_sequence<Position...>,
                  auto&... self) {
    // The braces make the conversions run from left to right.
    [[maybe_unused]] std::tuple<decltype(argument<Parameters, Empty>(inputs[Position]))...> const arguments{
        argument<Parameters, Empty>(inputs[Position])...};
    if constexpr (std::is_void_v<Result>) {
      std::invoke(Function, self..., std::get<Position>(arguments)...);
      return 0;
    } else {
      auto result = owned(std::invoke(Function, self..., std::get<Position>(arguments)...));
      if (output) *output = ResultConversion<Result>::toHost(std::move(result));
      return 1;
    }
  }
};

template <auto Getter, class Result, class Self>
Slot get(Shape<Result, Self>, yorb::COSPropInfo const& property, Slot const& object) {
  return ConversionOf<Result>::toHost(std::invoke(Getter, unwrapSelf<Self>(object, property.getOwner())));
}

template <auto Setter, class Self, class Parameter>
void set(Shape<void, Self, Parameter>, yorb::COSPropInfo const& property, Slot const& object, Slot const& value) {
  auto& self = unwrapSelf<Self>(object, property.getOwner());
  std::invoke(Setter, self, argument<Parameter, TakesEmpty>(value));
}

template <class Result, class Self>
yorb::Name resultWord(Shape<Result, Self>) {
  return ConversionOf<Result>::word();
}

/// Hidden when the metamodel hides the property.
QV_API std::uint32_t propertyAttributes(yorb::Name owner, yorb::Name name);

}  // namespace detail

/// `Function` is a static function, a member function, or a function whose first parameter is the object. A call on an
/// object that is empty, foreign or destroyed raises "InvalidHandle" before any argument is converted.
template <foundation::FixedString Name, auto Function, yorb::Attributes Attributes = Visible,
          EmptyHandles Empty = RefusesEmpty>
struct Method final : detail::MethodOf<Function, Empty> {
  static constexpr yorb::Name name = Name.view();

  explicit Method(yorb::Name owner) : detail::MethodOf<Function, Empty>(owner, name, Attributes) {}
};

/// Read-only without `Write`. A destroyed element can still be read, and an empty handle clears an element property.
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

/// Adds the members, in this order, to the class named `owner`.
template <std::derived_from<yorb::COSMemberInfo>... Members>
void declareMembers(yorb::COSClassBuilder& builder, yorb::Name owner) {
  (builder.addMember(std::make_unique<Members>(owner)), ...);
}

}  // namespace rk::zero::vi
