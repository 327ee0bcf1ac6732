/*
 * Wraps the creation of host arrays in one-line helpers that return shared, constant arrays, so
 * that tests can nest them freely and pass them on with `get()`.
 */
#pragma once

// Short ways to write host arrays.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/array/Array.hpp"

namespace tests {

using Array = matrix::shared_const_nvarray_ptr;

inline Array real(double number) { return matrix::share(matrix::create(number)); }
inline Array whole(std::int64_t number) { return matrix::share(matrix::create(number)); }
inline Array flag(bool value) { return matrix::share(matrix::create(value)); }
inline Array text(std::u16string_view characters) { return matrix::share(matrix::create(characters)); }
// An existing array of 0 by 0 doubles, which is not the same as an empty `Array` pointer: `same`
// accepts two of the former but rejects the latter.
inline Array null() { return matrix::share(matrix::create(0, 0, std::vector<double>())); }
inline Array cells(matrix::Cells elements) { return matrix::share(matrix::create(std::move(elements))); }

template <class Element>
Array row(std::vector<Element> elements) {
  return matrix::share(matrix::create(std::move(elements)));
}

// Names and values belong together by position, so both lists need the same length and order.
inline Array record(std::vector<std::string> names, matrix::Cells values) {
  return matrix::share(matrix::create(1, 1, matrix::Structure{std::move(names), std::move(values)}));
}

/// `depth` cell arrays inside each other.
inline Array nested(int depth) { return depth == 1 ? cells({}) : cells({nested(depth - 1)}); }

/// Whether both are there and equal.
inline bool same(Array const& left, Array const& right) { return left && right && *left == *right; }

}  // namespace tests
