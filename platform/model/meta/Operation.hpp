#pragma once

#include "platform/model/meta/AbstractMethodInvoker.hpp"
#include "platform/model/meta/Class.hpp"
#include "platform/model/meta/TypedElement.hpp"

namespace rk::zero::meta {

/// An operation of a class. Its type is that of its result, and empty when it has none.
class QV_API Operation::Impl : public ImplOf<Operation, TypedElement::Impl> {
 public:
  using ImplOf::ImplOf;

  void basicDisassociateAll() override;

  StructuredType getOwningType() const { return getOwner<StructuredType>(); }
  void setOwningType(StructuredType const& type) { setOwner(type); }
  std::vector<Argument> getArguments() const;
  /// Null when the operation cannot be called generically.
  AbstractMethodInvoker const* getInvoker() const { return invoker_.get(); }

  bool isAbstract() const { return abstract_; }
  void setIsAbstract(bool abstract) { set(abstract_, abstract); }
  bool isStatic() const { return static_; }
  void setIsStatic(bool isStatic) { set(static_, isStatic); }
  bool isPublic() const { return public_; }
  void setIsPublic(bool isPublic) { set(public_, isPublic); }
  bool isEvent() const { return event_; }
  void setIsEvent(bool event) { set(event_, event); }

 private:
  friend class AbstractMetaPackage;

  std::unique_ptr<AbstractMethodInvoker> invoker_;
  bool abstract_ = false;
  bool static_ = false;
  bool public_ = true;
  bool event_ = false;
};

class QV_API Argument::Impl : public ImplOf<Argument, TypedElement::Impl> {
 public:
  using ImplOf::ImplOf;

  /// Appends the argument to those of `operation`.
  void setOperation(Operation const& operation) { setOwner(operation); }
  bool isInput() const { return input_; }
  void setIsInput(bool input) { set(input_, input); }

 private:
  bool input_ = true;
};

}  // namespace rk::zero::meta
