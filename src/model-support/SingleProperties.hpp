#pragma once

// The kinds of property that hold one value.
//
// A change that cannot fail half-way opens no transaction of its own: it is announced, and then made.

#include <functional>

#include "model-support/PropertyKind.hpp"

namespace rk::zero {
namespace internal {

/// Whether `property` is the key under which the element's container holds it.
QV_API bool isKeyOf(ModelElement::Impl const& element, meta::Property const& property);
/// Moves the element to `key` in its container, where `store` gives it that key. Raises "UniquenessConstraint" first.
QV_API void rekey(ModelElement::Impl& element, Value const& key, std::function<void()> const& store);

/// Brings a stored handle up to date: resolves a proxy, and drops a dead element of another model.
QV_API void refresh(ModelElement::Impl const& owner, ModelElement& slot);
QV_API void setElement(ModelElement::Impl& owner, std::size_t index, meta::Property const& property, ModelElement& slot,
                       ModelElement target);
QV_API bool holdsOrStandsFor(ModelElement::Impl const& owner, ModelElement& slot, ModelElement const& element);

}  // namespace internal

/// What the single kinds have in common: the field is saved, restored and compared as it is.
template <auto Field, auto MetaMember>
struct SingleProperty : PropertyKind<Field, MetaMember> {
  using Owner = typename PropertyKind<Field, MetaMember>::Owner;
  using T = typename PropertyKind<Field, MetaMember>::Stored;
  using Saved = T;

  static void save(Owner const& owner, Saved& saved) { saved = owner.*Field; }
  static void restore(Owner& owner, Saved const& saved) { owner.*Field = saved; }
  /// The value from before the earlier record stays.
  static void absorb(Saved&, Saved&) {}
  static bool isUnchanged(Owner const& owner, Saved const& saved) { return owner.*Field == saved; }
};

/// A plain value. It starts as `Default`, where one is given.
template <auto Field, auto MetaMember, auto... Default>
struct Attribute : SingleProperty<Field, MetaMember> {
  using Kind = SingleProperty<Field, MetaMember>;
  using typename Kind::Owner;
  using typename Kind::T;
  using Pending = T;
  using Queried = std::conditional_t<std::is_same_v<T, matrix::shared_const_nvarray_ptr>, void, T>;

  static T initial() { return T{Default...}; }
  static void initialize(Owner& owner) { owner.*Field = initial(); }
  static bool has(Owner const&) { return true; }

  static void set(Owner& owner, std::size_t index, T value) {
    owner.checkSettable();
    if (owner.*Field == value) return;
    auto const store = [&] {
      owner.notifyModifying(index);
      owner.*Field = std::move(value);
      owner.changed();
    };
    if (owner.basicContainer() && internal::isKeyOf(owner, Kind::meta())) {
      internal::rekey(owner, toValue(value), store);
    } else {
      store();
    }
  }

  static Value toValue(T const& value) { return Value::create(Value::typeOf(Kind::meta()), value); }
  static Value getValue(Owner& owner, ReflectionTag) { return toValue(owner.*Field); }
  static void setValue(Owner& owner, std::size_t index, Value const& value, ReflectionTag) {
    set(owner, index, value.getValue<T>());
  }

  static bool take(Pending& pending, Value const& value) {
    pending = value.getValue<T>();
    return true;
  }
  static void construct(Owner& owner, std::size_t, Pending const& pending) { owner.*Field = pending; }
};

/// One element, referred to or contained.
template <auto Field, auto MetaMember>
struct SingleElement : SingleProperty<Field, MetaMember> {
  using Kind = SingleProperty<Field, MetaMember>;
  using typename Kind::Owner;
  using typename Kind::T;
  using Queried = T;

  static bool has(Owner const& owner) { return static_cast<bool>(owner.*Field); }

  static T const& get(Owner& owner) {
    auto& slot = owner.*Field;
    if (slot.get() && (!slot || slot->isProxy())) [[unlikely]] {
      internal::refresh(owner, slot);
    }
    return slot;
  }
  static void set(Owner& owner, std::size_t index, T const& target) {
    internal::setElement(owner, index, Kind::meta(), owner.*Field, target);
  }

  static Value toValue(T const& element) { return Value::createElementValue(Kind::meta(), element); }
  static Value getValue(Owner& owner, ReflectionTag tag) {
    return toValue(internal::resolves(tag) ? get(owner) : owner.*Field);
  }
  static void setValue(Owner& owner, std::size_t index, Value const& value, ReflectionTag tag) {
    auto const target = value.getValue<T>();
    // The setter would resolve the proxy in order to compare it.
    if (!internal::resolves(tag) && target && !target->isProxy() && has(owner) && (owner.*Field)->isProxy()) {
      owner.checkSettable();
      owner.checkCompatibleModel(target, Kind::meta());
      inverseRemove(owner, index, {});
    }
    set(owner, index, target);
  }

  static void inverseAdd(Owner& owner, std::size_t index, ModelElement const& element) {
    owner.notifyModifying(index);
    owner.*Field = element_cast<T>(element);
    owner.changed();
  }
  static void inverseRemove(Owner& owner, std::size_t index, ModelElement const&) { inverseAdd(owner, index, {}); }
  static void basicDisassociate(Owner& owner) { owner.*Field = {}; }
};

/// An element that lives on its own, in any model.
template <auto Field, auto MetaMember>
struct Reference : SingleElement<Field, MetaMember> {
  using Kind = SingleElement<Field, MetaMember>;
  using typename Kind::Owner;
  using Pending = typename Kind::T;

  static bool containsProxyTo(Owner& owner, ModelElement const& element) {
    return internal::holdsOrStandsFor(owner, owner.*Field, element);
  }
  static void disassociate(Owner& owner, std::size_t index) { Kind::set(owner, index, {}); }
  static void dropReferences(Owner& owner) { Kind::basicDisassociate(owner); }

  static bool take(Pending& pending, Value const& value) {
    pending = value.getValue<Pending>();
    return true;
  }
  static void construct(Owner& owner, std::size_t index, Pending const& pending) { Kind::set(owner, index, pending); }
};

/// An element that is destroyed with its owner. One that is replaced is only released.
template <auto Field, auto MetaMember>
struct Containment : SingleElement<Field, MetaMember> {
  using Kind = SingleElement<Field, MetaMember>;
  using typename Kind::Owner;
  using Child = typename Kind::T;
  using Pending = ChildBuilder;

  static void contain(Owner& owner, std::size_t index, Child const& child) { Kind::set(owner, index, child); }

  static bool takeChild(Pending& pending, ChildBuilder& child) {
    if (!internal::builds(child, Kind::meta())) return false;
    pending = std::move(child);
    return true;
  }
  static void cascade(Owner& owner, std::size_t index, Pending const& pending, auto const& createChild) {
    if (pending) contain(owner, index, element_cast<Child>(createChild(*pending)));
  }
};

}  // namespace rk::zero
