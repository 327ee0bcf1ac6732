#pragma once

#include <concepts>

#include "platform/model/ModelImpl.hpp"

namespace qv::data {

/// Owns the process-wide element of class `X` and its private model. There is one, a static, for each such class. When
/// it goes at process exit, the element goes with it and is never made anew; the static functions stay safe to call.
template <rk::zero::ElementHandle X>
class Singleton {
 public:
  Singleton() { current = this; }
  Singleton(Singleton const&) = delete;
  ~Singleton() { current = nullptr; }

  /// Empty unless the element exists.
  static X find() { return current && current->instance_ ? current->instance_ : X(); }

  /// The element. A model or an element that is missing or destroyed is replaced first, and `prepare` is given the new
  /// element. Raises "InvalidValue" once the static is gone.
  static X get(std::invocable auto const& makeModel, std::invocable<X const&> auto const& prepare) {
    if (!current) rk::zero::reportInvalidValue();
    auto& model = current->model_;
    auto& instance = current->instance_;
    if (!model) model = makeModel();
    if (!instance) {
      auto created = X::create(model);
      prepare(created);
      instance = std::move(created);
    }
    return instance;
  }

 private:
  static inline Singleton* current = nullptr;

  rk::zero::Model model_;
  X instance_;
};

}  // namespace qv::data
