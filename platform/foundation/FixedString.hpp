#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace foundation {

/// A string literal as a template argument.
template <std::size_t Size>
struct FixedString {
  constexpr FixedString(char const (&literal)[Size]) { std::copy_n(literal, Size, text); }
  constexpr std::string_view view() const { return {text, Size - 1}; }

  char text[Size]{};
};

}  // namespace foundation
