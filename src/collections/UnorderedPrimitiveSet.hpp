#pragma once

#include <unordered_set>

#include "collections/PrimitiveSetBase.hpp"

namespace rk::zero {

/// A set of plain values in no order, changed in constant time.
template <SingleValue T>
using UnorderedPrimitiveSet = PrimitiveSetBase<T, std::unordered_set<T, services::hashers::RK0Hasher<T>>>;

}  // namespace rk::zero
