// The first pass over a package's table.

#include <string>

#include "metamodel/PackageTable.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/Messages.hpp"
#include "platform/model/meta/AbstractMetaPackage.hpp"
#include "platform/model/meta/Enum.hpp"
#include "platform/model/meta/Operation.hpp"
#include "platform/model/meta/Package.hpp"

namespace qv::data::metamodel {
namespace {

using fl::i18n::to_ustring;
using meta::AbstractMetaPackage;
using rk::zero::ValueFlags;

std::string dotted(std::string_view owner, std::string_view name) {
  return std::string(owner).append(".").append(name);
}

// The kind settles two traits: a single value is ordered and unique, a sequence only ordered, a
// set only unique. makeCollection() reads them to choose its collection.
void instantiate(PropertyRow const& row, bool hidden, std::int32_t index) {
  auto const kind = row.kind.flags;
  // The row is const, but its member refers to a field outside it, so the assignment below fills
  // that field for all other rows that name it.
  auto& property = row.member;
  property = AbstractMetaPackage::createProperty(to_ustring(row.name), kind, row.containment == owning, row.id);
  property->setIsReadOnly(row.flags & readOnly);
  property->setIsYorbHidden(hidden);
  property->setIsOrdered(kind == ValueFlags::Single || kind == ValueFlags::Sequence);
  property->setIsUnique(kind == ValueFlags::Single || kind == ValueFlags::Set);
  property->setIsTransient(row.flags & transient);
  property->setIsPublicAccessor(!(row.flags & noPublicGet));
  property->setIsPublicMutator(!(row.flags & noPublicSet));
  if (row.defaultText) property->setDefaultValue(to_ustring(row.defaultText));
  AbstractMetaPackage::setPropertyIndex(property, index);
}

// Operations and arguments have no id in their rows. It is derived from the dotted name, such as
// qv.data.srccache.cachemgr.DataCacheManager.init, so a rename changes the id and reordering does
// not. Two operations of one class with the same name would get the same id.
void instantiate(OperationRow const& row, std::string_view owner) {
  auto const dottedName = dotted(owner, row.name);
  auto& operation = row.member;
  operation = AbstractMetaPackage::createOperation(to_ustring(row.name), foundation::nameBasedUuid(dottedName));
  operation->setIsAbstract(row.kind == abstract);
  operation->setIsStatic(row.kind == classLevel);
  operation->setIsPublic(row.kind != nonPublic);
  operation->setIsEvent(false);

  for (auto const& argument : row.arguments) {
    auto const id = foundation::nameBasedUuid(dotted(dottedName, argument.name));
    argument.member = AbstractMetaPackage::createArgument(to_ustring(argument.name), id);
    argument.member->setIsInput(argument.direction == in);
  }
}

void instantiate(ClassRow const& row, std::string_view package) {
  auto const dottedName = dotted(package, row.name);
  row.member = AbstractMetaPackage::createClass(to_ustring(row.name), dottedName, row.abstract, row.id);
  row.member->setIsYorbHidden(row.hidden);

  // Incremented before use, so the first property has index 1.
  std::int32_t index = 0;
  for (auto const& property : row.properties) instantiate(property, row.hidden, ++index);
  for (auto const& operation : row.operations) instantiate(operation, dottedName);
}

void instantiate(PrimitiveTypeRow const& row, meta::MetaRegistry const& registry) {
  auto const needed = to_ustring(row.prerequisite.name);
  // Checked before the new type is created, so a missing prerequisite is reported first.
  row.prerequisite.member = registry.getPrimitiveType(needed);
  if (!row.prerequisite.member) rk::zero::reportException(rk0::messages::NoSuchType(needed));

  row.member = meta::PrimitiveType::create(registry.getMetaModel(), foundation::parseUuid(row.id).value());
  row.member->setName(to_ustring(row.name));
}

void instantiate(EnumRow const& row) {
  row.member = AbstractMetaPackage::createEnum(to_ustring(row.name), row.id);
  row.member->setIsYorbHidden(true);

  // Counts from 0, unlike property indexes, and must agree with the values of the C++ enumeration.
  std::int32_t number = 0;
  for (auto const& literal : row.literals) {
    literal.member = AbstractMetaPackage::createEnumLiteral(to_ustring(literal.name), number++, literal.id);
  }
}

}  // namespace

void instantiate(PackageTable const& table, meta::Package const& root, meta::MetaRegistry& registry) {
  meta::MetaRegistry::Editing const editing(registry);
  auto const dottedName = to_ustring(table.dottedName);
  // In "qv.data.srccache.cachemgr" the last dot is at 16, so the name is "cachemgr". Without a
  // dot, npos + 1 wraps to 0 and the whole name is kept.
  auto const name = dottedName.substr(dottedName.rfind(u'.') + 1);
  table.member = AbstractMetaPackage::createPackage(name, root->getUri() + u'/' + dottedName);

  // Superclasses, property types and result types are not read in this pass, so the order of the
  // class rows is free.
  for (auto const& row : table.classes) instantiate(row, table.dottedName);
  for (auto const& row : table.primitiveTypes) instantiate(row, registry);
  for (auto const& row : table.enumerations) instantiate(row);
}

}  // namespace qv::data::metamodel
