#pragma once

// The kinds of property that hold a collection. The field is a `std::unique_ptr` to the collection, which the pattern
// makes with the element. `Arguments` go to its constructor: the key getter of a map, the uniqueness of a sequence.

#include <functional>
#include <vector>

#include "model-support/PropertyKind.hpp"
#include "platform/model/CollectionLog.hpp"
#include "platform/model/ReferenceCollection.hpp"

namespace rk::zero {
namespace internal {

/// What a getter does before it hands out a collection of elements.
inline void prepareForUse(ModelElement::Impl const& owner, auto& collection, bool resolve) {
  owner.checkNotProxy();
  if (resolve && owner.resolvesProxies()) collection.resolveAll();
}

/// Whether it holds anything, if only a proxy.
QV_API bool hasContent(AbstractOwnedCollection const& collection);
/// Judges only the cheap cases: empty before and after, or the same one element under the same key. Anything else
/// counts as changed, so `saved` gives the content from before only where the current one cannot tell.
QV_API bool isUnchanged(AbstractOwnedCollection const& current,
                        std::function<AbstractOwnedCollection const*()> const& saved);

template <class C>
concept KeyedMap = requires {
  typename C::KeyFunction;
};

/// What a transaction keeps of a collection: the steps that take back its changes. The content from before them is
/// only made when somebody asks for it.
template <class Collection>
struct SavedCollection {
  CollectionLog log;
  Collection const* current = nullptr;
  std::unique_ptr<Collection> before;
};

}  // namespace internal

template <auto Field, auto MetaMember, auto... Arguments>
struct CollectionProperty : PropertyKind<Field, MetaMember> {
  using Kind = PropertyKind<Field, MetaMember>;
  using typename Kind::Owner;
  using Collection = typename Kind::Stored::element_type;
  using Saved = internal::SavedCollection<Collection>;

  /// Without an owner: a detached copy.
  static typename Kind::Stored make(Owner* owner) {
    if constexpr (internal::KeyedMap<Collection>) {
      return std::make_unique<Collection>(ModelElement::CollectionPrivateTag(), Arguments..., owner, Kind::meta(),
                                          meta::Property());
    } else {
      return std::make_unique<Collection>(owner, Kind::meta(), Arguments...);
    }
  }

  static Collection& of(Owner const& owner) { return *(owner.*Field); }
  static void initialize(Owner& owner) { owner.*Field = make(&owner); }
  static bool has(Owner const& owner) { return !of(owner).empty(); }

  static void invalidate(Owner& owner) {
    if (ElementImpl::m_callback && owner.*Field) ElementImpl::m_callback(owner, of(owner));
  }

  static void save(Owner const& owner, Saved& saved) { saved = {.log = {}, .current = &of(owner), .before = {}}; }
  /// The owner is held while the steps run, as during a change, and its release afterwards lets go of what waited.
  static void restore(Owner& owner, Saved& saved) {
    auto const held = ModelElement::of(&owner);
    saved.log.undo(of(owner));
  }
  static void absorb(Saved& saved, Saved& later) { saved.log.append(std::move(later.log)); }
  static bool isUnchanged(Owner const&, Saved& saved) {
    return internal::isUnchanged(*saved.current, [&] { return &before(saved); });
  }
  static Value toValue(Saved& saved) { return {Kind::meta(), before(saved)}; }

 private:
  /// The steps of the transactions still open inside this one are taken back first, newest first, as they came last.
  static Collection& before(Saved& saved) {
    if (!saved.before) {
      auto copy = make(nullptr);
      copy->copyContents(*saved.current);
      saved.current->undoChangesNestedIn(saved.log, *copy);
      saved.log.undo(*copy);
      saved.before = std::move(copy);
    }
    return *saved.before;
  }
};

/// A kind of collection whose entries a builder takes one by one, and adds to its new element in that order.
template <class Kind>
struct WithListedEntries : Kind {
  using Entry = typename Kind::Collection::ElementType;
  using Pending = std::vector<Entry>;

  static bool take(Pending& pending, Value const& value) {
    pending.push_back(value.getValue<Entry>());
    return true;
  }
  static void construct(typename Kind::Owner& owner, std::size_t, Pending const& pending) {
    for (auto const& entry : pending) {
      if constexpr (ElementHandle<Entry>) {
        Kind::of(owner).genericAdd(entry);
      } else {
        Kind::of(owner).genericAdd(Value::create(entry));
      }
    }
  }
};

/// Plain values.
template <auto Field, auto MetaMember, auto... Arguments>
struct Values : WithListedEntries<CollectionProperty<Field, MetaMember, Arguments...>> {
  using Kind = CollectionProperty<Field, MetaMember, Arguments...>;
  using typename Kind::Owner;
  using Queried = void;

  static auto& get(Owner& owner) { return Kind::of(owner); }
  static Value getValue(Owner& owner, ReflectionTag) { return {Kind::meta(), Kind::of(owner)}; }
};

/// Elements, referred to or contained.
template <auto Field, auto MetaMember, auto... Arguments>
struct Elements : CollectionProperty<Field, MetaMember, Arguments...> {
  using Kind = CollectionProperty<Field, MetaMember, Arguments...>;
  using typename Kind::Collection;
  using typename Kind::Owner;
  using Queried = typename Collection::ElementType;

  /// A map resolves its proxies first; a sequence resolves each one when it is read.
  static Collection& get(Owner& owner) {
    internal::prepareForUse(owner, Kind::of(owner), internal::KeyedMap<Collection>);
    return Kind::of(owner);
  }
  static Value getValue(Owner& owner, ReflectionTag tag) {
    if (internal::resolves(tag)) Kind::of(owner).resolveAll();
    return {Kind::meta(), Kind::of(owner)};
  }

  static void inverseAdd(Owner& owner, std::size_t, ModelElement const& element) { Kind::of(owner).basicAdd(element); }
  static void inverseRemove(Owner& owner, std::size_t, ModelElement const& element) {
    Kind::of(owner).basicRemove(element);
  }
  /// Proxies that wait apart go too: like any handle, they could keep a circle of destroyed elements for good.
  static void basicDisassociate(Owner& owner) {
    Kind::of(owner).basicClear();
    if constexpr (requires { Kind::of(owner).clearProxies(); }) Kind::of(owner).clearProxies();
  }
};

/// Elements that live on their own, in any model.
template <auto Field, auto MetaMember, auto... Arguments>
struct References : WithListedEntries<Elements<Field, MetaMember, Arguments...>> {
  using Kind = Elements<Field, MetaMember, Arguments...>;
  using typename Kind::Owner;

  static bool containsProxyTo(Owner& owner, ModelElement const& element) {
    return Kind::of(owner).basicContainsProxyTo(element);
  }
  static void disassociate(Owner& owner, std::size_t) { Kind::of(owner).getGenericInterface()->genericClear(); }
  static void dropReferences(Owner& owner) { Kind::of(owner).basicClear(); }
};

/// Elements that are destroyed with their owner. One that is erased is only released.
template <auto Field, auto MetaMember, auto... Arguments>
struct Containments : Elements<Field, MetaMember, Arguments...> {
  using Kind = Elements<Field, MetaMember, Arguments...>;
  using typename Kind::Owner;
  using Child = typename Kind::Queried;
  using Pending = std::vector<ChildBuilder>;

  static void contain(Owner& owner, std::size_t, ModelElement const& child) { Kind::get(owner).genericAdd(child); }

  /// A child that moves away or is destroyed leaves every entry, and a sequence may have several.
  static void inverseRemove(Owner& owner, std::size_t, ModelElement const& child) {
    auto& children = Kind::of(owner);
    for (auto left = children.size(); left > 0; --left) {
      children.basicRemove(child);
      if (children.size() == left) break;
    }
  }

  static bool takeChild(Pending& pending, ChildBuilder& child) {
    if (!internal::builds(child, Kind::meta())) return false;
    pending.push_back(std::move(child));
    return true;
  }
  static void cascade(Owner& owner, std::size_t index, Pending const& pending, auto const& createChild) {
    for (auto const& child : pending) {
      if (child) contain(owner, index, createChild(*child));
    }
  }
};

}  // namespace rk::zero
