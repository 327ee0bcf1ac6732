#include "platform/model/meta/Operation.hpp"

namespace rk::zero::meta {

void Operation::Impl::basicDisassociateAll() {
  // The invoker holds a handle to this operation.
  invoker_.reset();
  ImplOf::basicDisassociateAll();
}

std::vector<Argument> Operation::Impl::getArguments() const { return getContents<Argument>(); }

}  // namespace rk::zero::meta
