#pragma once

#include <optional>
#include <string>

#include "platform/model/Hashers.hpp"

namespace rk::zero {

/// Which element a proxy stands for.
struct ProxyId {
  std::u16string className;               ///< qualified
  std::u16string elementId;               ///< the identifier as text
  std::optional<std::u16string> modelId;  ///< only for an element of another model

  bool isCrossModel() const { return modelId.has_value(); }
  bool operator==(ProxyId const&) const = default;
};

}  // namespace rk::zero

template <>
struct std::hash<rk::zero::ProxyId> {
  std::size_t operator()(rk::zero::ProxyId const& id) const noexcept {
    std::hash<std::u16string> const text;
    return rk::zero::services::hashers::combine(text(id.className), text(id.elementId));
  }
};
