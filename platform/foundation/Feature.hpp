#pragma once

#include <string_view>

/// Names a feature of the host that a module provides. The name must outlive the descriptor.
class QvFeature {
 public:
  constexpr explicit QvFeature(std::string_view name) : name_(name) {}
  constexpr std::string_view name() const { return name_; }

 private:
  std::string_view name_;
};
