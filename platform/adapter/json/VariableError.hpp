#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::data::adapter::json {

/// One variable cannot be read or written; `what` says why.
struct VariableError : std::runtime_error {
  VariableError(std::string_view name, std::exception const& cause) : std::runtime_error(cause.what()), name(name) {}

  std::string name;
};

[[noreturn]] inline void raiseRepeatedName(std::string_view name) {
  throw std::invalid_argument("The name '" + std::string(name) + "' is given twice.");
}

/// Raises `std::invalid_argument` when a name occurs twice.
inline void requireDistinct(std::vector<std::string> const& names) {
  std::vector<std::string_view> sorted(names.begin(), names.end());
  std::sort(sorted.begin(), sorted.end());
  if (auto const twin = std::adjacent_find(sorted.begin(), sorted.end()); twin != sorted.end())
    raiseRepeatedName(*twin);
}

}  // namespace qv::data::adapter::json
