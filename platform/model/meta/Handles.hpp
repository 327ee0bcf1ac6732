#pragma once

// The handles of the meta elements, which describe model classes. All of them live in the registry's meta model, which
// is frozen except while a package is built. They stay until they are destroyed. An abandoned transaction removes
// those created in it, but does not restore the attributes of the others.

#include <typeinfo>

#include "platform/model/ModelElement.hpp"

namespace rk::zero::meta {

namespace internal {
QV_API Class const& frameworkClass(std::type_info const& handle);
}

/// The handle of one kind of meta element.
template <class X, class Base>
class QV_API MetaHandle : public Handle<X, Base> {
 public:
  static Class const& metaClass() { return internal::frameworkClass(typeid(X)); }
};

// clang-format off
class QV_API NamedElement   : public MetaHandle<NamedElement, ModelElement>   { public: class Impl; };
class QV_API Package        : public MetaHandle<Package, NamedElement>        { public: class Impl; };
class QV_API Type           : public MetaHandle<Type, NamedElement>           { public: class Impl; };
class QV_API PrimitiveType  : public MetaHandle<PrimitiveType, Type>          { public: class Impl; };
class QV_API Enum           : public MetaHandle<Enum, Type>                   { public: class Impl; };
class QV_API EnumLiteral    : public MetaHandle<EnumLiteral, NamedElement>    { public: class Impl; };
class QV_API StructuredType : public MetaHandle<StructuredType, Type>         { public: class Impl; };
class QV_API Class          : public MetaHandle<Class, StructuredType>        { public: class Impl; };
class QV_API TypedElement   : public MetaHandle<TypedElement, NamedElement>   { public: class Impl; };
class QV_API Property       : public MetaHandle<Property, TypedElement>       { public: class Impl; };
class QV_API Operation      : public MetaHandle<Operation, TypedElement>      { public: class Impl; };
class QV_API Argument       : public MetaHandle<Argument, TypedElement>       { public: class Impl; };
// clang-format on

}  // namespace rk::zero::meta
