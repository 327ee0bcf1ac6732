#pragma once

#include "model-support/BuilderOf.hpp"
#include "model-support/ConstrainablesOf.hpp"

namespace rk::zero {

/// The handle of a model class `X`, whose meta-class is the member `MetaClass` of its metamodel package.
template <class X, auto MetaClass, ElementHandle Base = ModelElement>
class QV_API HandleOf : public Handle<X, Base> {
 public:
  using Builder = BuilderOf<X>;
  using BuilderWrapper = BuilderWrapperOf<X>;
  using Constrainables = ConstrainablesOf<X>;

  static meta::Class const& metaClass() { return internal::metaElement<MetaClass>(); }

  /// The query handle of the identifier.
  static query::UuidConstrainable const& Uuid() {
    static constexpr query::UuidConstrainable handle;
    return handle;
  }

 protected:
  /// The query handle of a property whose values are of type `T`.
  template <class T, auto MetaMember>
  static internal::Constrainable<T, query::MetaclassAttachment<X>> const& queryHandle() {
    static internal::Constrainable<T, query::MetaclassAttachment<X>> const handle({},
                                                                                  internal::metaElement<MetaMember>());
    return handle;
  }
};

}  // namespace rk::zero
