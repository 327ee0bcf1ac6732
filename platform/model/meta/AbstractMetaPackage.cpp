#include "platform/model/meta/AbstractMetaPackage.hpp"

#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/meta/Enum.hpp"
#include "platform/model/meta/MetaRegistry.hpp"
#include "platform/model/meta/Operation.hpp"
#include "platform/model/meta/Package.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero::meta {
namespace {

Uuid parse(std::string_view text) {
  auto const uuid = foundation::parseUuid(text);
  if (!uuid) reportInvalidValue();
  return *uuid;
}

Uuid idOf(std::u16string_view name) { return foundation::nameBasedUuid(fl::i18n::to_string(name)); }

template <ElementHandle X>
X createNamed(MetaRegistry const& registry, std::u16string name, Uuid const& id) {
  auto element = X::create(registry.getMetaModel(), id);
  element->setName(std::move(name));
  return element;
}

}  // namespace

MetaRegistry& AbstractMetaPackage::registry() { return MetaRegistry::bare(); }

std::u16string AbstractMetaPackage::schemaUri(std::u16string_view path) {
  return fl::i18n::to_ustring(QV_SCHEMA_SERVER).append(path);
}

Package AbstractMetaPackage::createPackage(std::u16string name, std::u16string uri) {
  // Packages of several metamodels share a dotted name, but never a URI.
  auto package = createNamed<Package>(registry(), std::move(name), idOf(uri));
  package->setUri(std::move(uri));
  return package;
}

Class AbstractMetaPackage::createClass(std::u16string name, std::string_view dottedName, bool abstract,
                                       std::string_view id) {
  auto created = createNamed<Class>(registry(), std::move(name), parse(id));
  created->qualifiedName_ = fl::i18n::to_ustring(dottedName);
  created->setIsAbstract(abstract);
  return created;
}

Property AbstractMetaPackage::createProperty(std::u16string name, ValueFlags kind, bool composite,
                                             std::string_view id) {
  auto property = createNamed<Property>(registry(), std::move(name), parse(id));
  property->valueFlags_ = kind;
  property->composite_ = composite;
  property->setUpper(kind == ValueFlags::Single ? 1 : TypedElement::Impl::unbounded);
  return property;
}

Operation AbstractMetaPackage::createOperation(std::u16string name, Uuid const& id) {
  return createNamed<Operation>(registry(), std::move(name), id);
}

Argument AbstractMetaPackage::createArgument(std::u16string name, Uuid const& id) {
  return createNamed<Argument>(registry(), std::move(name), id);
}

Enum AbstractMetaPackage::createEnum(std::u16string name, std::string_view id) {
  return createNamed<Enum>(registry(), std::move(name), parse(id));
}

EnumLiteral AbstractMetaPackage::createEnumLiteral(std::u16string name, std::int32_t value, std::string_view id) {
  auto literal = createNamed<EnumLiteral>(registry(), std::move(name), parse(id));
  literal->setValue(value);
  return literal;
}

void AbstractMetaPackage::setPropertyIndex(Property const& property, std::int32_t index) {
  property->set(property->index_, static_cast<std::size_t>(index));
}

void AbstractMetaPackage::setInvoker(Operation const& operation, std::unique_ptr<AbstractMethodInvoker> invoker) {
  operation->set(operation->invoker_, std::move(invoker));
}

void AbstractMetaPackage::registerRootPackage(Package const& root) { registry().rootPackages_[root->getUri()] = root; }

void AbstractMetaPackage::unregisterRootPackage(std::u16string const& uri) { registry().rootPackages_.erase(uri); }

Package AbstractMetaPackage::addRootPackage(std::u16string_view uriPath) {
  auto root = createPackage({}, schemaUri(uriPath));
  registerRootPackage(root);
  return root;
}

Package AbstractMetaPackage::addPackage(Package const& parent, std::u16string const& name) {
  auto package = createPackage(name, parent->getUri() + (parent->getParentPackage() ? u'.' : u'/') + name);
  package->setParentPackage(parent);
  return package;
}

Class AbstractMetaPackage::addClass(Package const& package, std::u16string const& name, Class const& superclass,
                                    BuilderFactory builderFactory) {
  auto created = createNamed<Class>(registry(), name, idOf(package->getDottedName() + u'.' + name));
  created->setOwningPackage(package);
  created->setSuperclass(superclass);
  created->setIsAbstract(builderFactory == nullptr);
  registry().registerType(created, nullptr, builderFactory);
  return created;
}

}  // namespace rk::zero::meta
