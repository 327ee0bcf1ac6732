#pragma once

#include "platform/array/Array.hpp"

namespace yorb {

/// Null unless the value is exactly one such element.
template <class Element>
Element const* scalar(nvArray_tag const& value) {
  auto const* elements = value.as<std::vector<Element>>();
  return elements && elements->size() == 1 ? elements->data() : nullptr;
}

/// What `use` makes of the value when that is one number; else an empty result.
template <class Result>
Result withNumber(nvArray_tag const& value, auto const& use) {
  if (auto const* number = scalar<double>(value)) return use(*number);
  if (auto const* number = scalar<std::int32_t>(value)) return use(*number);
  if (auto const* number = scalar<std::int64_t>(value)) return use(*number);
  if (auto const* number = scalar<std::uint64_t>(value)) return use(*number);
  return {};
}

}  // namespace yorb
