#pragma once

#include "platform/model/meta/Type.hpp"

namespace rk::zero::meta {

/// A type with properties and operations. Both lists hold its own only, in the order in which they were given to it.
class QV_API StructuredType::Impl : public ImplOf<StructuredType, Type::Impl> {
 public:
  using ImplOf::ImplOf;

  std::vector<Property> getProperties() const;
  std::vector<Operation> getOperations() const;
};

class QV_API Class::Impl : public ImplOf<Class, StructuredType::Impl> {
 public:
  using ImplOf::ImplOf;

  /// True for this class and its superclasses.
  bool conformsTo(Type const& other) const override;

  Class const& getSuperclass() const { return superclass_; }
  void setSuperclass(Class superclass) { set(superclass_, std::move(superclass)); }
  bool isAbstract() const { return abstract_; }
  void setIsAbstract(bool abstract) { set(abstract_, abstract); }

  /// Null when the class has no builder factory.
  std::unique_ptr<ModelElement::Builder> instantiateBuilder(Model const& model) const;

 private:
  Class superclass_;
  bool abstract_ = false;
};

}  // namespace rk::zero::meta
