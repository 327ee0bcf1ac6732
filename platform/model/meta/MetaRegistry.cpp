#include "platform/model/meta/MetaRegistry.hpp"

#include "platform/model/meta/MetaPackageMeta.hpp"

namespace rk::zero::meta {

MetaRegistry& MetaRegistry::bare() {
  static auto* const registry = new MetaRegistry;
  return *registry;
}

MetaRegistry* MetaRegistry::getInstance() {
  MetaPackageMeta::getInstance();
  return &bare();
}

Type MetaRegistry::getType(std::u16string_view name) const {
  auto const found = types_.find(name);
  return found == types_.end() ? Type() : found->second;
}

PrimitiveType MetaRegistry::getPrimitiveType(std::u16string_view name) const {
  return element_cast<PrimitiveType>(getType(name));
}

void MetaRegistry::registerType(Type const& type, CollectionFactory collectionFactory, BuilderFactory builderFactory) {
  auto& registration = type->getRegistrationMutable();
  registration.collectionFactory = collectionFactory;
  registration.builderFactory = builderFactory;
  types_[type->getQualifiedName()] = type;
}

void MetaRegistry::registerTypeNames(Type const& type, std::string nativeName, std::string dottedName,
                                     std::string runtimeName) {
  auto& registration = type->getRegistrationMutable();
  registration.nativeName = std::move(nativeName);
  registration.dottedName = std::move(dottedName);
  registration.runtimeName = std::move(runtimeName);
}

bool MetaRegistry::isCorrectTypeForTypeId(PrimitiveType const& type, std::type_info const& native) const {
  return type && type->getRegistration().runtimeName == native.name();
}

void MetaRegistry::forget(Type::Impl const& type) {
  auto const found = types_.find(type.getQualifiedName());
  if (found != types_.end() && found->second.get() == &type) types_.erase(found);
}

}  // namespace rk::zero::meta
