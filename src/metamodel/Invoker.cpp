/*
 * Keeps the checks on target and argument count, and the lookup of the result type, out of the
 * templates, so they are not compiled for each signature.
 */
#include "metamodel/Invoker.hpp"

#include "platform/model/meta/Operation.hpp"

namespace rk::zero::meta {

OperationInvoker::OperationInvoker(Operation operation) : operation_(std::move(operation)) {}
OperationInvoker::~OperationInvoker() = default;

ModelElement OperationInvoker::admit(ModelElement::Impl* target, std::size_t given, std::size_t expected) {
  if (given != expected) reportInvalidValue();
  return live(ModelElement::of(target));
}

Type const& OperationInvoker::resultType() const { return operation_->getType(); }

}  // namespace rk::zero::meta
