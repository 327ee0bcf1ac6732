#pragma once

#include "platform/classes/MethodImpl.hpp"
#include "platform/classes/Package.hpp"
#include "platform/classes/glue/Construction.hpp"
#include "platform/classes/glue/Method.hpp"
#include "platform/classes/glue/Property.hpp"

namespace rk::zero::vi {

/// `Class.StaticMetaClass()`.
class QV_API StaticMetaClass final : public yorb::factory::impl::MethodImpl {
 public:
  explicit StaticMetaClass(yorb::Name owner);
};

/// The description of a model class. Its name and superclass, and whether it is hidden or abstract, are those of its
/// meta-class. Unless a derived class says otherwise, it has "StaticMetaClass" and, if it can be built, a constructor.
class QV_API ElementClassInfo : public yorb::COSClassInfo {
 public:
  explicit ElementClassInfo(meta::Class metaClass);

  void initializeClass(yorb::COSClassBuilder& builder) const override;
  void releaseNativeObject(void* native) const noexcept override;
  bool isHidden() const override;
  bool isAbstract() const override;

  // What a wrapper writes its list with.
  using Construct = vi::Construct;
  using StaticMetaClass = vi::StaticMetaClass;
  using enum yorb::MethodAttributes;
  using enum EmptyHandles;
  template <foundation::FixedString Name, auto Function, yorb::MethodAttributes Attributes = Visible,
            EmptyHandles Empty = RefusesEmpty>
  using Method = vi::Method<Name, Function, Attributes, Empty>;
  template <foundation::FixedString Name, auto Read, auto Write = nullptr>
  using Property = vi::Property<Name, Read, Write>;
  template <foundation::FixedString Name, auto Access>
  using CreateInto = vi::CreateInto<Name, Access>;

 protected:
  /// Declares the superclass, and then the members in this order.
  template <class... Members>
  void declare(yorb::COSClassBuilder& builder) const {
    declareSuperclass(builder);
    builder.addMembers<Members...>(getQualifiedName());
  }

 private:
  void declareSuperclass(yorb::COSClassBuilder& builder) const;

  meta::Class metaClass_;
};

/// The base of the wrapper of `X`, which lists its members.
template <AnyHandle X>
class RK0WrapperInfo : public ElementClassInfo {
 public:
  RK0WrapperInfo() : ElementClassInfo(X::metaClass()) {}

 protected:
  using Impl = typename X::Impl;
};

}  // namespace rk::zero::vi
