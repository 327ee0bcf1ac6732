/*
 * Turns a package or class of the object system into nested arrays that a script can read. `text`
 * and `scalar` make the leaves, `list` makes a cell array by applying a function to each entry,
 * and `record` joins named values into one structure. The two `describe` overloads build their
 * results from these, and a class passes its methods and properties through a describer of their
 * own.
 */
#include "host/Description.hpp"

#include <initializer_list>
#include <utility>

#include "platform/foundation/Text.hpp"

namespace host {
namespace {

using yorb::HostValue;

HostValue text(yorb::Name name) { return matrix::share(matrix::create(fl::i18n::to_ustring(name))); }

HostValue scalar(auto value) { return matrix::share(matrix::create(value)); }

// The two vectors run in parallel: the name at a position belongs to the value at the same
// position, in the order the caller wrote them. The result is a 1 by 1 structure.
HostValue record(std::initializer_list<std::pair<char const*, HostValue>> fields) {
  matrix::Structure structure;
  for (auto const& [name, value] : fields) {
    structure.fieldNames.emplace_back(name);
    structure.values.push_back(value);
  }
  return matrix::share(matrix::create(1, 1, std::move(structure)));
}

// With no entries the cell array has no cells, but the field is still present in the record.
HostValue list(auto const& entries, auto const& describeEntry) {
  matrix::Cells cells;
  for (auto const& entry : entries) cells.push_back(describeEntry(entry));
  return matrix::share(matrix::create(std::move(cells)));
}

// The constructor test comes first, so a method that is also static is reported as "constructor".
// `hidden` is the reverse of `isVisible`.
HostValue describeMethod(std::unique_ptr<yorb::COSMethodInfo> const& method) {
  auto const& signature = method->getMethodSignature();
  return record({{"name", text(method->getName())},
                 {"kind", text(method->isConstructor() ? "constructor"
                               : method->isStatic()    ? "static"
                                                       : "instance")},
                 {"hidden", scalar(!method->isVisible())},
                 {"attributes", scalar(std::uint64_t{method->getAttributes()})},
                 {"result", text(signature.result)},
                 {"arguments", list(signature.arguments, text)},
                 {"argumentNames", text(signature.argumentNames)},
                 {"optional", scalar(signature.optionalArguments)}});
}

HostValue describeProperty(std::unique_ptr<yorb::COSPropInfo> const& property) {
  return record({{"name", text(property->getName())},
                 {"hidden", scalar(!property->isVisible())},
                 {"attributes", scalar(std::uint64_t{property->getAttributes()})},
                 {"type", text(property->getType())},
                 {"readOnly", scalar(property->isReadOnly())}});
}

}  // namespace

// Goes one level deep: inner packages and classes appear by name only, so a deeper view needs a
// call for each of them.
HostValue describe(yorb::COSPackage& package) {
  return record(
      {{"name", text(package.getName())},
       {"packages", list(package.getSubPackages(), [](auto* inner) { return text(yorb::ownName(inner->getName())); })},
       {"classes", list(package.getClasses(), [](auto const& type) { return text(type.getInfo().getName()); })}});
}

// Members come from the class's declaration, while `hidden` and `abstract` come from its info.
// Literals give their names without their values.
HostValue describe(yorb::COSClass const& type) {
  auto const& declared = type.getDeclaration();
  return record({{"name", text(type.getName())},
                 {"superclass", text(declared.superclass())},
                 {"hidden", scalar(type.getInfo().isHidden())},
                 {"abstract", scalar(type.getInfo().isAbstract())},
                 {"methods", list(declared.methods(), describeMethod)},
                 {"properties", list(declared.properties(), describeProperty)},
                 {"literals", list(declared.literals(), [](auto const& literal) { return text(literal.name); })}});
}

}  // namespace host
