#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/model/meta/Handles.hpp"

namespace rk::zero {

enum class ValueFlags;

namespace meta {

class AbstractMethodInvoker;
class MetaRegistry;

/// The base of the objects that build a metamodel and hold its handles. Its operations need the meta model thawed.
/// An identifier that is given as text raises "InvalidValue" unless it is one.
class QV_API AbstractMetaPackage {
 public:
  /// The URI of `path` on the schema server, whose scheme and host are a setting of the build.
  static std::u16string schemaUri(std::u16string_view path);

  static Package createPackage(std::u16string name, std::u16string uri);
  static Class createClass(std::u16string name, std::string_view dottedName, bool abstract, std::string_view id);
  static Property createProperty(std::u16string name, ValueFlags kind, bool composite, std::string_view id);
  static Operation createOperation(std::u16string name, Uuid const& id);
  static Argument createArgument(std::u16string name, Uuid const& id);
  static Enum createEnum(std::u16string name, std::string_view id);
  static EnumLiteral createEnumLiteral(std::u16string name, std::int32_t value, std::string_view id);

  static void setPropertyIndex(Property const& property, std::int32_t index);
  static void setInvoker(Operation const& operation, std::unique_ptr<AbstractMethodInvoker> invoker);

  static void registerRootPackage(Package const& root);
  static void unregisterRootPackage(std::u16string const& uri);

 protected:
  // For the small packages of the platform itself, whose identifiers follow from their names.

  /// The registry. Unlike `MetaRegistry::getInstance`, it can be had while the framework's own package is built.
  static MetaRegistry& registry();
  /// A registered root package, with a name for no level of its own.
  static Package addRootPackage(std::u16string_view uriPath);
  static Package addPackage(Package const& parent, std::u16string const& name);
  /// A registered class without properties. It is abstract unless it has a builder factory.
  static Class addClass(Package const& package, std::u16string const& name, Class const& superclass,
                        std::unique_ptr<ModelElement::Builder> (*builderFactory)(Model const&) = nullptr);
};

}  // namespace meta
}  // namespace rk::zero
