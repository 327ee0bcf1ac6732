#pragma once

#include <optional>
#include <vector>

#include "platform/model/Value.hpp"

namespace rk::zero::meta {

/// Calls one operation with its arguments and result as values.
class QV_API AbstractMethodInvoker {
 public:
  virtual ~AbstractMethodInvoker() = default;

  /// `result` stays empty for an operation without one, and when the call raises. `target` may be null.
  virtual void invoke(std::optional<Value>& result, ModelElement::Impl* const& target,
                      std::vector<Value> const& arguments) const = 0;
};

}  // namespace rk::zero::meta
