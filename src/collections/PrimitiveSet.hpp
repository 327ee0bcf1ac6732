#pragma once

#include <set>

#include "collections/PrimitiveSetBase.hpp"

namespace rk::zero {

/// A set of plain values in ascending order.
template <SingleValue T>
using PrimitiveSet = PrimitiveSetBase<T, std::set<T>>;

}  // namespace rk::zero
