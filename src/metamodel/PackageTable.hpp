#pragma once

// A package of the metamodel, as data. Each row starts with the member of the metamodel package that receives its
// element. A row may name members that are still empty: they are read only once every package is instantiated.

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/model/meta/AbstractMethodInvoker.hpp"
#include "platform/model/meta/MetaRegistry.hpp"
#include "platform/model/meta/Property.hpp"
#include "platform/model/meta/PropertySerializer.hpp"

namespace qv::data::metamodel {

namespace meta = rk::zero::meta;

/// One value, or a list, of a type that is a member of the metamodel package or is known to the registry by name.
struct TypeUse {
  constexpr TypeUse() = default;
  constexpr TypeUse(meta::Type const& member) : member(&member) {}
  constexpr TypeUse(char const* name) : name(name) {}

  meta::Type const* member = nullptr;
  char const* name = nullptr;
  bool list = false;
};

inline constexpr TypeUse noResult;

constexpr TypeUse listOf(TypeUse type) {
  type.list = true;
  return type;
}

struct ValueKind {
  rk::zero::ValueFlags flags;
  meta::Property const* key = nullptr;
};

inline constexpr ValueKind single{rk::zero::ValueFlags::Single};
inline constexpr ValueKind sequence{rk::zero::ValueFlags::Sequence};
inline constexpr ValueKind set{rk::zero::ValueFlags::Set};
constexpr ValueKind keyedBy(meta::Property const& key) { return {rk::zero::ValueFlags::Map, &key}; }

enum Containment { owning, reference, value };
enum PropertyFlag : unsigned { noFlags = 0, readOnly = 1, transient = 2, noPublicGet = 4, noPublicSet = 8 };

/// A property is hidden when its class is, and its index is its place among the rows of its class.
struct PropertyRow {
  meta::Property& member;
  std::string_view name;
  std::string_view id;
  TypeUse type;
  ValueKind kind;
  Containment containment;
  unsigned flags = noFlags;
  char const* defaultText = nullptr;
};

enum Direction { in, out };

struct ArgumentRow {
  meta::Argument& member;
  std::string_view name;
  TypeUse type;
  Direction direction = in;
};

enum OperationKind { plain, classLevel, nonPublic, abstract };

/// The identifiers of an operation and its arguments follow from their dotted names.
struct OperationRow {
  meta::Operation& member;
  std::string_view name;
  std::vector<ArgumentRow> arguments;
  TypeUse result;
  OperationKind kind = plain;
  /// None for an operation that is static, has an out-argument or takes a model. Every other has one.
  std::unique_ptr<meta::AbstractMethodInvoker> (*makeInvoker)(meta::Operation const&) = nullptr;
};

struct Factories {
  meta::CollectionFactory collection = nullptr;
  meta::BuilderFactory builder = nullptr;
};

struct ClassRow {
  meta::Class& member;
  std::string_view name;
  std::string_view id;
  bool abstract = false;
  bool hidden = false;
  meta::Class const& superclass = rk::zero::ModelElement::metaClass();
  Factories factories;
  std::vector<PropertyRow> properties = {};
  std::vector<OperationRow> operations = {};
};

using SerializerRegistration = void (*)(meta::PropertySerializerRegistry& registry, meta::Type const& type);

struct PrimitiveTypeRow {
  /// A standard type that must exist first, and the member that receives it.
  struct Prerequisite {
    meta::PrimitiveType& member;
    std::string_view name;
  };

  meta::PrimitiveType& member;
  std::string_view name;
  std::string_view id;
  Prerequisite prerequisite;
  std::string_view nativeName;
  std::type_info const& nativeType;
  SerializerRegistration registerSerializers = nullptr;
};

/// A literal's value is its place among the rows of its enumeration, from 0.
struct LiteralRow {
  meta::EnumLiteral& member;
  std::string_view name;
  std::string_view id;
};

/// Every enumeration is hidden.
struct EnumRow {
  meta::Enum& member;
  std::string_view name;
  std::string_view id;
  Factories factories;
  SerializerRegistration registerSerializers;
  std::vector<LiteralRow> literals;
};

struct PackageTable {
  meta::Package& member;
  std::string_view dottedName;
  meta::Package const& parent;
  std::vector<ClassRow> classes = {};
  std::vector<PrimitiveTypeRow> primitiveTypes = {};
  std::vector<EnumRow> enumerations = {};
};

/// Creates the table's elements into their members, each with its own flags and no link to another. Raises
/// "NoSuchType" when the prerequisite of a primitive type is missing.
void instantiate(PackageTable const& table, meta::Package const& root, meta::MetaRegistry& registry);

/// Links the table's elements and registers its types. The meta model must be thawed, and the parent package woven.
void weave(PackageTable const& table, meta::MetaRegistry& registry, meta::PropertySerializerRegistry& serializers);

}  // namespace qv::data::metamodel
