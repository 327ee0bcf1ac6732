#pragma once

#include "platform/model/ModelElementImpl.hpp"
#include "platform/model/ModelImpl.hpp"
#include "platform/model/Transaction.hpp"

namespace rk::zero {

/// The least that the implementation of a class `X` needs: its meta-class, its handle and its factory.
template <ElementHandle X, class Base = ModelElement::Impl>
class QV_API ImplOf : public Base {
 public:
  using Base::Base;

  meta::Class const& getMetaClass() const override { return X::metaClass(); }
  X This() const { return X::of(static_cast<typename X::Impl const*>(this)); }

  /// A new element that has not been announced yet.
  static X construct(Model const& model, Uuid const& uuid) { return X::of(new typename X::Impl(model, uuid)); }

  static X create(Model const& model, Uuid const& uuid) {
    checkCanCreateIn(model);
    auto transaction = model->beginTransaction();
    auto element = X::Impl::construct(model, uuid);
    element->notifyCreated();
    transaction.commit();
    return element;
  }
};

}  // namespace rk::zero
