#pragma once

// The element pattern. A model class is a handle, derived from `HandleOf`, and its `Impl`, derived from `ElementOf`.
// The `Impl` declares its fields and lists them once, as `Properties`; every hook of the framework is a fold over that
// list, and each named accessor is one call of `read`, `has`, `assign` or `createInto`.

#include "model-support/HandleOf.hpp"
#include "model-support/StorageOf.hpp"
#include "platform/model/ImplOf.hpp"
#include "platform/model/Messages.hpp"

namespace rk::zero {

/// The implementation of model class `X`. A base class other than the framework's must have no properties.
template <class X, class Base = ModelElement::Impl>
class QV_API ElementOf : public ImplOf<X, Base> {
  using Self = typename X::Impl;

 public:
  /// For a class without properties; any other declares its own.
  using Properties = PropertyList<>;
  using BuilderImpl = BuilderFields<X>;
  using Storage = StorageOf<X>;

  using ImplOf<X, Base>::ImplOf;

  /// A new element with its defaults, not yet announced.
  static X construct(Model const& model, Uuid const& uuid) {
    if constexpr (requires { Base::Properties::size; }) static_assert(Base::Properties::size == 0);
    auto element = ImplOf<X, Base>::construct(model, uuid);
    Self::Properties::forEach([&](auto property) { property.initialize(*element.get()); });
    return element;
  }

  /// The same with a builder's attributes and references.
  static X construct(BuilderFields<X> const& builder, Uuid const& uuid) {
    auto element = construct(builder.getModel(), uuid);
    builder.passValuesTo(*element.get());
    return element;
  }

  void cascadeCreation(BuilderFields<X> const& builder) { builder.passContentsTo(self()); }

  void invalidate() override {
    forEach([&](auto property) { property.invalidate(self()); });
    Base::invalidate();
  }

  bool hasPropertyValue(meta::Property const& wanted, ReflectionTag tag) const override {
    bool present = false;
    with(wanted, [&](auto property) { present = internal::mayRead(wanted, tag) && property.has(self()); });
    return present;
  }

  Value getPropertyValue(meta::Property const& wanted, ReflectionTag tag) const override {
    std::optional<Value> value;
    with(wanted, [&](auto property) {
      if (internal::mayRead(wanted, tag)) value = property.getValue(self(), tag);
    });
    return value ? *std::move(value) : Base::getPropertyValue(wanted, tag);
  }

  void setPropertyValue(meta::Property const& wanted, Value const& value, ReflectionTag tag) override {
    bool const served = with(wanted, [&](auto property) {
      if (wanted->isReadOnly()) reportException(rk0::messages::CannotSetReadOnlyProperty(wanted->getDottedName()));
      if (tag == ReflectionTag::PUBLIC_ACCESS && !wanted->isPublicMutator()) reportInvalidValue();
      property.setValue(self(), property.index, value, tag);
    });
    if (!served) Base::setPropertyValue(wanted, value, tag);
  }

  void inverseAdd(ModelElement const& element, meta::Property const& wanted) override {
    with(wanted, [&](auto property) { property.inverseAdd(self(), property.index, element); });
  }

  void inverseRemove(ModelElement const& element, meta::Property const& wanted) override {
    with(wanted, [&](auto property) { property.inverseRemove(self(), property.index, element); });
  }

  bool inverseContainsProxyTo(ModelElement const& element, meta::Property const& wanted) override {
    bool contains = false;
    with(wanted, [&](auto property) { contains = property.containsProxyTo(self(), element); });
    return contains;
  }

  void disassociateIncoming() override {
    forEach([&](auto property) { property.disassociate(self(), property.index); });
  }

  void convertReferencesToProxies(bool, std::optional<ProxyId>&) override {
    forEach([&](auto property) { property.dropReferences(self()); });
  }

  void basicDisassociateAll() override {
    forEach([&](auto property) { property.basicDisassociate(self()); });
  }

  std::unique_ptr<ModelElement::Impl::Changes> createChanges() const override {
    return std::make_unique<ModelElement::Impl::Changes>(this->getUuid(), this->getModel(), this->getMetaClass(),
                                                         Self::Properties::size);
  }

  std::unique_ptr<ModelElement::Impl::Storage> createStorage() const override {
    return std::make_unique<Storage>(this->getUuid(), this->getModel(), this->getMetaClass(),
                                     Self::Properties::size + 1);
  }

  void copyValue(ModelElement::Impl::Storage& storage, std::size_t index) const override {
    static_cast<Storage&>(storage).save(self(), index);
  }

  void copyStateFromStorage(ModelElement::Impl::Storage& storage) override {
    static_cast<Storage&>(storage).restore(self());
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): a base class would take the record for one of its own type
    ModelElement::Impl::copyStateFromStorage(storage);
  }

  meta::Property getPropertyByIndex(std::size_t index) const override {
    meta::Property found;
    forEach([&](auto property) {
      if (property.index == index) found = property.meta();
    });
    return found;
  }

  /// True for a class with a destruction hook of its own.
  bool staysUntilDestroyed() const override {
    return !std::is_same_v<decltype(&Self::aboutToDestroy), decltype(&ModelElement::Impl::aboutToDestroy)>;
  }

  std::ptrdiff_t countHandlesTo(ModelElement::Impl const& child) const override {
    std::ptrdiff_t handles = 1;
    with(child.containmentFeature(), [&](auto property) {
      if constexpr (requires { property.of(self()).count(child); }) handles = property.of(self()).count(child);
    });
    return handles;
  }

 protected:
  /// The element or the live collection in the field, with its proxies resolved as far as they can be.
  template <auto Field>
  decltype(auto) read() const {
    return Self::Properties::template Of<Field>::get(self());
  }

  template <auto Field>
  bool has() const {
    return Self::Properties::template Of<Field>::has(self());
  }

  /// Raises "CannotModifyProxy" on a proxy and "InvalidValue" on a destroyed element; does nothing for an equal value.
  /// A key moves the element within the map that contains it, or raises "UniquenessConstraint".
  template <auto Field, class T>
  void assign(T&& value) {
    using Property = typename Self::Properties::template Of<Field>;
    Property::set(self(), Property::index, std::forward<T>(value));
  }

  /// Creates an element in this one's model and puts it into a containment, all or nothing.
  template <auto Field, class Child>
  Child createInto(BuilderWrapperOf<Child> const& builder, Uuid const& uuid) {
    using Property = typename Self::Properties::template Of<Field>;
    this->checkSettable();
    auto transaction = this->getModel()->beginTransaction();
    builder->setModel(this->getModel());
    auto child = element_cast<Child>(builder->create(uuid));
    Property::contain(self(), Property::index, child);
    transaction.commit();
    return child;
  }

 private:
  /// Not const, since reading resolves proxies in place.
  Self& self() const { return static_cast<Self&>(const_cast<ElementOf&>(*this)); }

  static void forEach(auto const& visit) { Self::Properties::forEach(visit); }
  static bool with(meta::Property const& wanted, auto const& visit) { return Self::Properties::with(wanted, visit); }
};

}  // namespace rk::zero
