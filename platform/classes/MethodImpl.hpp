#pragma once

#include <functional>
#include <utility>

#include "platform/classes/Members.hpp"

namespace yorb::factory::impl {

/// A method with one result that needs no class of its own. It is static unless its attributes say `Instance`.
class QV_API MethodImpl : public COSMethodInfo {
 public:
  using Invoker = std::function<Slot(std::span<Slot const> inputs)>;

  MethodImpl(Name owner, Name name, std::uint32_t attributes, COSMethodSignature signature, Invoker invoker)
      : COSMethodInfo(owner, name, attributes & Instance ? attributes : attributes | Static, std::move(signature)),
        invoker_(std::move(invoker)) {}

  int callMethod(Slot* output, std::span<Slot const> inputs) const override {
    if (output) *output = invoker_(inputs);
    return 1;
  }

 private:
  Invoker invoker_;
};

}  // namespace yorb::factory::impl
