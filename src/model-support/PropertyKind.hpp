#pragma once

#include <optional>
#include <variant>

#include "platform/model/Builder.hpp"
#include "platform/model/Query.hpp"
#include "platform/model/Value.hpp"

namespace rk::zero {

using ReflectionTag = ModelElement::Impl::ReflectionPrivateTag;
using ChildBuilder = std::unique_ptr<ModelElement::Builder>;

namespace internal {

template <class>
struct MemberPointer;
template <class Class, class Member>
struct MemberPointer<Member Class::*> {
  using Owner = Class;
  using Type = Member;
};

/// A member of a metamodel package.
template <auto MetaMember>
auto const& metaElement() {
  return MemberPointer<decltype(MetaMember)>::Owner::getInstance()->*MetaMember;
}

inline bool resolves(ReflectionTag tag) {
  return tag != ReflectionTag::IN_MEMORY_ONLY && tag != ReflectionTag::NO_PROXY_RESOLVE;
}

/// Whether the builder makes an element that the property can hold.
QV_API bool builds(ChildBuilder const& child, meta::Property const& property);

template <class T, class Attachment>
using Constrainable = std::conditional_t<ElementHandle<T>, query::ConstrainableRelationWithAttachment<T, Attachment>,
                                         query::ConstrainableWithAttachment<T, Attachment>>;

}  // namespace internal

/// The base of the kinds of property. A kind ties a field to its meta-property and says, in static functions, what each
/// hook of the element pattern does with such a field. Those here are for the kinds with nothing to do.
///
/// A kind also names three types: `Saved`, what a storage record keeps of the field; `Pending`, what a builder keeps;
/// and `Queried`, what a query can constrain, or void.
template <auto Field, auto MetaMember>
struct PropertyKind {
  using Owner = typename internal::MemberPointer<decltype(Field)>::Owner;
  using Stored = typename internal::MemberPointer<decltype(Field)>::Type;

  static constexpr auto field = Field;
  static constexpr auto metaMember = MetaMember;
  static meta::Property const& meta() { return internal::metaElement<MetaMember>(); }

  static void initialize(Owner&) {}
  static void invalidate(Owner&) {}
  static void setValue(Owner&, std::size_t, Value const&, ReflectionTag) { reportInvalidValue(); }

  static void inverseAdd(Owner&, std::size_t, ModelElement const&) {}
  static void inverseRemove(Owner&, std::size_t, ModelElement const&) {}
  static bool containsProxyTo(Owner&, ModelElement const&) { return false; }
  static void disassociate(Owner&, std::size_t) {}
  static void dropReferences(Owner&) {}
  static void basicDisassociate(Owner&) {}

  /// Whether a builder has taken the value, or the child builder.
  static bool take(auto& /*pending*/, Value const&) { return false; }
  static bool takeChild(auto& /*pending*/, ChildBuilder&) { return false; }
  /// Passes what a builder has taken on to its new element: before that is announced, and after.
  static void construct(Owner&, std::size_t, auto const& /*pending*/) {}
  static void cascade(Owner&, std::size_t, auto const& /*pending*/, auto const& /*createChild*/) {}
};

}  // namespace rk::zero
