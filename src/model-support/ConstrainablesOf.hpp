#pragma once

#include "model-support/PropertyList.hpp"

namespace rk::zero {

/// `X::Constrainables`: within one query, a handle for each property of `X` that can be constrained.
template <class X>
class ConstrainablesOf : public ModelElement::Constrainables {
  using Properties = typename X::Impl::Properties;

 public:
  ConstrainablesOf(query::AbstractQuery& query, meta::Class const& metaClass, query::SearchClassMatchMode mode)
      : Constrainables(query, metaClass, mode) {
    Properties::forEach([this](auto property) {
      if constexpr (!std::is_void_v<typename decltype(property)::Queried>) {
        property.in(handles_).emplace(query::InstanceAttachment{this}, property.meta());
      }
    });
  }

  explicit ConstrainablesOf(std::pair<query::AbstractQuery&, query::SearchClassMatchMode> search)
      : ConstrainablesOf(search.first, X::metaClass(), search.second) {}

  /// The handle of a property, named by its member of the metamodel package.
  template <auto MetaMember>
  requires(!std::is_void_v<typename Properties::template Of<MetaMember>::Queried>) auto const& get() const {
    return *Properties::template Of<MetaMember>::in(handles_);
  }

 private:
  template <class Kind>
  using QueryHandle = std::optional<internal::Constrainable<typename Kind::Queried, query::InstanceAttachment>>;

  typename Properties::template Record<QueryHandle> handles_;
};

}  // namespace rk::zero
