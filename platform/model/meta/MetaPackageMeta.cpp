#include "platform/model/meta/MetaPackageMeta.hpp"

#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/meta/MetaRegistry.hpp"
#include "platform/model/meta/Package.hpp"

namespace rk::zero {
namespace meta {

MetaPackageMeta* MetaPackageMeta::getInstance() {
  static auto* const instance = new MetaPackageMeta;
  return instance;
}

template <class X, class Base>
void MetaPackageMeta::add(Package const& package, std::u16string const& name) {
  static_assert(std::derived_from<X, Base>);
  auto created = addClass(package, name, std::is_same_v<Base, Element> ? Class() : getClass(typeid(Base)));
  classes_.emplace(typeid(X), std::move(created));
}

// No transaction is open here: a storage record would ask for a meta-class that does not exist yet.
MetaPackageMeta::MetaPackageMeta() {
  MetaRegistry::Editing const editing(registry());
  rootPackage = addRootPackage(uriPath);

  for (auto const* name : {"Boolean", "Integer", "Integer64", "UInteger64", "Model", "NvArray", "String", "UUID"}) {
    auto const type = PrimitiveType::create(registry().getMetaModel(), foundation::nameBasedUuid(name));
    type->setName(fl::i18n::to_ustring(name));
    type->setOwningPackage(rootPackage);
    registry().registerType(type, nullptr, nullptr);
  }

  auto const zero = addPackage(addPackage(rootPackage, u"rk"), u"zero");
  add<Model, Element>(zero, u"Model");
  add<ModelElement, Element>(zero, u"ModelElement");

  auto const meta = addPackage(zero, u"meta");
  add<NamedElement, ModelElement>(meta, u"NamedElement");
  add<Package, NamedElement>(meta, u"Package");
  add<Type, NamedElement>(meta, u"Type");
  add<PrimitiveType, Type>(meta, u"PrimitiveType");
  add<Enum, Type>(meta, u"Enum");
  add<EnumLiteral, NamedElement>(meta, u"EnumLiteral");
  add<StructuredType, Type>(meta, u"StructuredType");
  add<Class, StructuredType>(meta, u"Class");
  add<TypedElement, NamedElement>(meta, u"TypedElement");
  add<Property, TypedElement>(meta, u"Property");
  add<Operation, TypedElement>(meta, u"Operation");
  add<Argument, TypedElement>(meta, u"Argument");
}

Class const& internal::frameworkClass(std::type_info const& handle) {
  return MetaPackageMeta::getInstance()->getClass(handle);
}

}  // namespace meta

meta::Class const& Model::metaClass() { return meta::internal::frameworkClass(typeid(Model)); }
meta::Class const& ModelElement::metaClass() { return meta::internal::frameworkClass(typeid(ModelElement)); }

}  // namespace rk::zero
