// The second pass over a package's table.

#include <string>

#include <boost/algorithm/string/replace.hpp>

#include "metamodel/PackageTable.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/model/meta/AbstractMetaPackage.hpp"
#include "platform/model/meta/Enum.hpp"
#include "platform/model/meta/Operation.hpp"
#include "platform/model/meta/Package.hpp"

namespace qv::data::metamodel {
namespace {

// Holds references only, so it must not outlive the table and the registries handed to the free
// function weave.
struct Weaver {
  meta::Package const& package;
  meta::MetaRegistry& registry;
  meta::PropertySerializerRegistry& serializers;

  void weave(ClassRow const& row) const {
    // Must precede publish, which derives the registered names from the qualified name and so
    // needs the package in place.
    row.member->setOwningPackage(package);
    row.member->setSuperclass(row.superclass);
    for (auto const& property : row.properties) weave(property, row.member);
    for (auto const& operation : row.operations) weave(operation, row.member);
    publish(row.member, row.factories);
  }

  void weave(PropertyRow const& row, meta::Class const& owner) const {
    row.member->setOwningType(owner);
    row.member->setType(find(row.type));
    if (row.kind.key) row.member->setQualifiedBy(*row.kind.key);
    row.member->setIsQualificationUnique(true);
  }

  void weave(OperationRow const& row, meta::Class const& owner) const {
    row.member->setOwningType(owner);
    for (auto const& argument : row.arguments) {
      argument.member->setOperation(row.member);
      setTypeAndMultiplicity(argument.member, argument.type);
      argument.member->setIsOrdered(argument.type.list);
    }
    // An operation without a result has neither member nor name, and its type and bounds stay
    // untouched.
    if (row.result.member || row.result.name) setTypeAndMultiplicity(row.member, row.result);
    if (row.makeInvoker) meta::AbstractMetaPackage::setInvoker(row.member, row.makeInvoker(row.member));
  }

  void weave(PrimitiveTypeRow const& row) const {
    row.member->setOwningPackage(package);
    // A primitive type has no factory for collections or builders. Its native name comes from the
    // row, not from the qualified name as in publish.
    registry.registerType(row.member, nullptr, nullptr);
    registry.registerTypeNames(row.member, std::string(row.nativeName), {}, row.nativeType.name());
    if (row.registerSerializers) row.registerSerializers(serializers, row.member);
  }

  void weave(EnumRow const& row) const {
    row.member->setOwningPackage(package);
    row.member->setUnderlyingType(meta::StandardTypes::integerMeta());
    for (auto const& literal : row.literals) literal.member->setParentEnum(row.member);
    publish(row.member, row.factories);
    // Called without a test, unlike for primitive types, so each enumeration row must bring this
    // function.
    row.registerSerializers(serializers, row.member);
  }

  // A member wins over a name; the name is looked up only when no member is given.
  meta::Type find(TypeUse const& type) const {
    return type.member ? *type.member : registry.getType(fl::i18n::to_ustring(type.name));
  }

  void setTypeAndMultiplicity(meta::TypedElement const& element, TypeUse const& type) const {
    element->setType(find(type));
    // A list gets the bounds 0 to unbounded, a single value 1 to 1, so listOf("String") may be
    // empty while "String" counts as required.
    element->setLower(type.list ? 0 : 1);
    element->setUpper(type.list ? meta::TypedElement::Impl::unbounded : 1);
  }

  /// For a class or an enumeration, whose namespaces are its packages.
  void publish(meta::Type const& type, Factories const& factories) const {
    // For example, qv.data.srcref.ReferenceManager is also registered as
    // qv::data::srcref::ReferenceManager.
    auto const dottedName = fl::i18n::to_string(type->getQualifiedName());
    registry.registerType(type, factories.collection, factories.builder);
    registry.registerTypeNames(type, boost::replace_all_copy(dottedName, ".", "::"), dottedName, {});
  }
};

}  // namespace

void weave(PackageTable const& table, meta::MetaRegistry& registry, meta::PropertySerializerRegistry& serializers) {
  // Set before the rows are woven, because publish reads qualified names that run through the
  // parent packages.
  table.member->setParentPackage(table.parent);

  Weaver const weaver{table.member, registry, serializers};
  // Classes are woven before this table's own primitive types and enumerations, so a property of
  // such a type should refer to it by member: a lookup by name would come before its registration.
  for (auto const& row : table.classes) weaver.weave(row);
  for (auto const& row : table.primitiveTypes) weaver.weave(row);
  for (auto const& row : table.enumerations) weaver.weave(row);
}

}  // namespace qv::data::metamodel
