#pragma once

// The result, the object and the parameters of a function that is published.

#include "platform/classes/glue/Receiver.hpp"

namespace rk::zero::vi::detail {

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

}  // namespace rk::zero::vi::detail
