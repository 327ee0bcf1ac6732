#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/model/meta/AbstractMethodInvoker.hpp"

namespace rk::zero::meta {

/// What the invokers of all signatures share.
class OperationInvoker : public AbstractMethodInvoker {
 protected:
  explicit OperationInvoker(Operation operation);
  ~OperationInvoker() override;

  /// A handle that keeps the target for the length of a call. Raises "InvalidValue" when the number of arguments is
  /// wrong, or the target is null or destroyed.
  static ModelElement admit(ModelElement::Impl* target, std::size_t given, std::size_t expected);

  /// Raises "CannotCastIncompatibleTypes" for a value of another type.
  template <class T>
  static T fromValue(Value const& value) {
    return value.getValue<std::conditional_t<std::is_same_v<T, nvArray_tag const*>, nvArray_tag*, T>>();
  }

  /// An element is typed with its own class, anything else with the operation's result type.
  template <class T>
  Value toValue(T const& result) const {
    if constexpr (ElementHandle<T>) {
      return Value::create(result);
    } else {
      return Value::create(resultType(), result);
    }
  }

 private:
  Type const& resultType() const;

  Operation operation_;
};

/// Calls one member function of `Impl`, or its override, after converting all arguments. A host array that it returns
/// belongs to whoever takes it out of the result.
template <class Result, class Impl, bool isConst, class... Parameters>
class InvokerImpl : public OperationInvoker {
 public:
  using Member = std::conditional_t<isConst, Result (Impl::*)(Parameters...) const, Result (Impl::*)(Parameters...)>;

  InvokerImpl(Operation const& operation, Member member) : OperationInvoker(operation), member_(member) {}

  void invoke(std::optional<Value>& result, ModelElement::Impl* const& target,
              std::vector<Value> const& arguments) const override {
    auto* const self = dynamic_cast<Impl*>(target);
    auto const held = admit(self, arguments.size(), sizeof...(Parameters));
    if constexpr (std::is_void_v<Result>) {
      call(*self, arguments, std::index_sequence_for<Parameters...>());
    } else {
      result = toValue(call(*self, arguments, std::index_sequence_for<Parameters...>()));
    }
  }

 private:
  template <std::size_t... Position>
  Result call(Impl& self, [[maybe_unused]] std::vector<Value> const& arguments,
              std::index_sequence<Position...>) const {
    // Braces convert from left to right, so the first wrong argument is the one reported.
    [[maybe_unused]] std::tuple<std::remove_cvref_t<Parameters>...> const converted{
        fromValue<std::remove_cvref_t<Parameters>>(arguments[Position])...};
    return (self.*member_)(std::get<Position>(converted)...);
  }

  Member member_;
};

template <class Result, ElementHandle X, class... Parameters>
class Invoker final : public InvokerImpl<Result, typename X::Impl, false, Parameters...> {
 public:
  using Invoker::InvokerImpl::InvokerImpl;
};

template <class Result, ElementHandle X, class... Parameters>
class ConstInvoker final : public InvokerImpl<Result, typename X::Impl, true, Parameters...> {
 public:
  using ConstInvoker::InvokerImpl::InvokerImpl;
};

namespace internal {

template <class Impl>
using HandleFor = decltype(std::declval<Impl>().This());

template <class Result, class Impl, class... Parameters>
Invoker<Result, HandleFor<Impl>, Parameters...> invokerFor(Result (Impl::*)(Parameters...));
template <class Result, class Impl, class... Parameters>
ConstInvoker<Result, HandleFor<Impl>, Parameters...> invokerFor(Result (Impl::*)(Parameters...) const);

}  // namespace internal

/// The invoker through which `operation` reaches the member function.
template <auto Member>
std::unique_ptr<AbstractMethodInvoker> makeInvoker(Operation const& operation) {
  // Not `make_unique`, which would compile a smart pointer type for each signature.
  return std::unique_ptr<AbstractMethodInvoker>(new decltype(internal::invokerFor(Member))(operation, Member));
}

}  // namespace rk::zero::meta
