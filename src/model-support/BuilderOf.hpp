#pragma once

#include "model-support/PropertyList.hpp"
#include "platform/model/meta/Class.hpp"

namespace rk::zero {

/// The typed half of the builder of class `X`: what has been given for each property. `X::Impl::BuilderImpl` derives
/// from it and gives the members their names.
template <class X>
class BuilderFields : public ModelElement::Builder {
 protected:
  using Impl = typename X::Impl;
  using Properties = typename Impl::Properties;

 public:
  explicit BuilderFields(Model const& model) : Builder(model, Properties::size + 1) {}

  /// These two return the index of the property that took the argument, or -1.
  std::int64_t doSetOrAdd(meta::Property const& wanted, Value const& value) {
    return serve(wanted, [&](auto property) { return property.take(property.in(pending_), value); });
  }
  std::int64_t doSetOrAdd(meta::Property const& wanted, ChildBuilder&& child) {
    return serve(wanted, [&](auto property) { return property.takeChild(property.in(pending_), child); });
  }

  /// Gives a new element its attributes and references.
  void passValuesTo(Impl& element) const {
    forEachSet([&](auto property) { property.construct(element, property.index, property.in(pending_)); });
  }

  /// Creates the contents of a new element.
  void passContentsTo(Impl& element) const {
    auto const create = [this](Builder& child) { return createChild(child); };
    forEachSet([&](auto property) { property.cascade(element, property.index, property.in(pending_), create); });
  }

 protected:
  /// What is kept for the field, which from now on counts as set.
  template <auto Field>
  auto& give() {
    using Property = typename Properties::template Of<Field>;
    markSet(Property::index);
    return Property::in(pending_);
  }

  /// The same for a containment: raises "InvalidValue" for a builder of another class.
  template <auto Field>
  void giveChild(ChildBuilder child) {
    setOrAdd(Properties::template Of<Field>::meta(), std::move(child));
  }

  /// What was given for an attribute or a reference, or else its default.
  template <auto Field>
  auto given() const {
    using Property = typename Properties::template Of<Field>;
    if constexpr (requires { Property::initial(); }) {
      if (!isSet(Property::index)) return Property::initial();
    }
    return Property::in(pending_);
  }

  /// During a creation: the element of a single containment. Empty when no builder was given for it.
  template <auto Field>
  auto givenChild() const {
    using Property = typename Properties::template Of<Field>;
    auto const& child = Property::in(pending_);
    return element_cast<typename Property::Child>(child ? createChild(*child) : ModelElement());
  }

 private:
  template <class Kind>
  using Pending = typename Kind::Pending;

  std::int64_t serve(meta::Property const& wanted, auto const& take) {
    std::int64_t served = -1;
    Properties::with(wanted, [&](auto property) {
      if (take(property)) served = property.index;
    });
    return served;
  }

  void forEachSet(auto const& visit) const {
    Properties::forEach([&](auto property) {
      if (isSet(property.index)) visit(property);
    });
  }

  typename Properties::template Record<Pending> pending_;
};

/// `X::Builder`.
template <class X>
class BuilderOf final : public X::Impl::BuilderImpl {
 public:
  explicit BuilderOf(Model const& model = {}) : X::Impl::BuilderImpl(model) {}

  meta::Class const& getMetaClass() const override { return X::metaClass(); }

  void setOrAdd(meta::Property const& property, Value const& value) override {
    if (!mark(this->doSetOrAdd(property, value))) ModelElement::Builder::setOrAdd(property, value);
  }

  void setOrAdd(meta::Property const& property, ChildBuilder&& child) override {
    // NOLINTNEXTLINE(bugprone-use-after-move): a child that is refused has not been moved from
    if (!mark(this->doSetOrAdd(property, std::move(child))))
      ModelElement::Builder::setOrAdd(property, std::move(child));
  }

  X create(Uuid const& uuid = {}) { return element_cast<X>(ModelElement::Builder::create(uuid)); }

 private:
  bool mark(std::int64_t index) {
    if (index >= 0) this->markSet(static_cast<std::size_t>(index));
    return index >= 0;
  }

  ModelElement construct(Uuid const& uuid) override { return X::Impl::construct(*this, uuid); }
  void cascade(ModelElement const& element) override { element_cast<X>(element)->cascadeCreation(*this); }
};

/// Refers to any builder of class `X` or of a subclass, for the length of a call.
template <class X>
class BuilderWrapperOf {
 public:
  /// Raises "InvalidValue" for a builder of another class.
  BuilderWrapperOf(ModelElement::Builder& builder) : builder_(builder) {
    if (!builder.getMetaClass()->conformsTo(X::metaClass())) reportInvalidValue();
  }
  BuilderWrapperOf(ModelElement::Builder&& builder) : BuilderWrapperOf(builder) {}

  ModelElement::Builder* operator->() const { return &builder_; }

 private:
  ModelElement::Builder& builder_;
};

}  // namespace rk::zero
