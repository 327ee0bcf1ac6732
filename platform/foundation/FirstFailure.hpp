#pragma once

#include <concepts>
#include <exception>

namespace foundation {

/// For work that must go on to its end although steps of it raise: keeps the first exception for afterwards.
class FirstFailure {
 public:
  void attempt(std::invocable auto&& step) noexcept {
    try {
      step();
    } catch (...) {
      if (!first_) first_ = std::current_exception();
    }
  }

  explicit operator bool() const { return first_ != nullptr; }

  void rethrow() const {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  std::exception_ptr first_;
};

}  // namespace foundation
