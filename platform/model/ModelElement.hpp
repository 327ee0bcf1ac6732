#pragma once

#include "platform/model/Element.hpp"

namespace rk::zero {

/// A handle to an element of any class.
class QV_API ModelElement : public Handle<ModelElement, Element> {
 public:
  class Impl;
  class Builder;
  class Constrainables;

  /// Marks the collection constructors that are meant for the code of model classes.
  struct CollectionPrivateTag {
    explicit CollectionPrivateTag() = default;
  };

  static meta::Class const& metaClass();
};

template <class X>
concept ElementHandle = std::derived_from<X, ModelElement>;

}  // namespace rk::zero
