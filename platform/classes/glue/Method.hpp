#pragma once

// A published method is made from a name and a function; its signature and its conversions follow from the function's
// type. It catches nothing.

#include <functional>
#include <tuple>
#include <utility>

#include "platform/classes/glue/Shape.hpp"
#include "platform/foundation/FixedString.hpp"

namespace rk::zero::vi {

using yorb::Hidden;
using yorb::Visible;

namespace detail {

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

  void checkSelf([[maybe_unused]] Slot const& object) const override {
    if constexpr (hasSelf) unwrapLiveSelf<Self>(object, getOwner());
  }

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

}  // namespace detail

/// `Function` is a static function, a member function, or a function whose first parameter is the object. A call on an
/// object that is empty, foreign or destroyed raises "InvalidHandle" before any argument is converted.
template <foundation::FixedString Name, auto Function, yorb::MethodAttributes Attributes = Visible,
          EmptyHandles Empty = RefusesEmpty>
struct Method final : detail::MethodOf<Function, Empty> {
  static constexpr yorb::Name name = Name.view();

  explicit Method(yorb::Name owner) : detail::MethodOf<Function, Empty>(owner, name, Attributes) {}
};

}  // namespace rk::zero::vi
