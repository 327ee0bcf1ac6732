#include "platform/classes/TypeCheck.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/classes/Messages.hpp"
#include "platform/classes/ObjectManager.hpp"
#include "platform/classes/Scalars.hpp"
#include "platform/classes/TypeRepository.hpp"
#include "platform/classes/ValueDescription.hpp"

namespace yorb {
namespace {

using matrix::Cells;
using matrix::Logical;

template <class Integer>
bool isExactly(std::integral auto number) {
  return std::in_range<Integer>(number);
}

template <class Integer>
bool isExactly(double number) {
  using Limits = std::numeric_limits<Integer>;
  return number == std::trunc(number) && number >= static_cast<double>(Limits::min()) &&
         number < std::ldexp(1.0, Limits::digits);
}

std::optional<Slot> asArrayIf(bool fits, HostValue const& value) {
  return fits ? std::optional(Slot{.array = value}) : std::nullopt;
}

bool isText(HostValue const& value) { return value && value->classId() == nvClassID::Character; }

std::optional<Slot> anyToSlot(HostValue const& value) { return Slot{.array = value}; }

std::optional<Slot> textToSlot(HostValue const& value) { return asArrayIf(isText(value), value); }

bool isStringVector(HostValue const& value) {
  auto const* cells = value->as<Cells>();
  return cells && std::all_of(cells->begin(), cells->end(), isText);
}

std::optional<Slot> textsToSlot(HostValue const& value) { return asArrayIf(isStringVector(value), value); }

std::optional<Slot> logicalToSlot(HostValue const& value) {
  auto const* flag = scalar<Logical>(*value);
  return flag ? std::optional(Slot{.word = *flag == Logical::False ? 0U : 1U}) : std::nullopt;
}

template <class Integer>
std::optional<Slot> integerToSlot(HostValue const& value) {
  return withNumber<std::optional<Slot>>(*value, [](auto number) -> std::optional<Slot> {
    if (!isExactly<Integer>(number)) return std::nullopt;
    return Slot{.word = static_cast<std::uint64_t>(static_cast<Integer>(number))};
  });
}

template <class Scalar>
HostValue fromWord(std::uint64_t word) {
  return matrix::share(matrix::create(static_cast<Scalar>(word)));
}

struct BuiltinType {
  Name word;
  std::string_view description;
  std::optional<Slot> (*toSlot)(HostValue const& value);
  HostValue (*fromWord)(std::uint64_t word) = nullptr;
};

constexpr BuiltinType builtinTypes[] = {
    {words::text, "a text", textToSlot},
    {words::any, "a value", anyToSlot},
    {words::characters, "a text", textToSlot},
    {words::texts, "a list of texts", textsToSlot},
    {words::logical, "true or false", logicalToSlot, fromWord<bool>},
    {words::int32, "a whole number of 32 bits", integerToSlot<std::int32_t>, fromWord<std::int32_t>},
    {words::int64, "a whole number of 64 bits", integerToSlot<std::int64_t>, fromWord<std::int64_t>},
    {words::uint64, "a whole number of 64 bits that is not negative", integerToSlot<std::uint64_t>,
     fromWord<std::uint64_t>},
};

BuiltinType const* findBuiltin(Name type) {
  for (auto const& builtin : builtinTypes) {
    if (builtin.word == type) return &builtin;
  }
  return nullptr;
}

bool isArrayOf(Name className, HostValue const& value) {
  if (!omIsYORB(value.get())) return false;
  for (std::size_t i = 0; i < value->size(); ++i) {
    if (!omGetNativeObject(value.get(), i, className)) return false;
  }
  return true;
}

std::optional<Slot> objectsToSlot(Name className, HostValue const& value) {
  auto const* cells = value->as<Cells>();
  if (!cells) return asArrayIf(isArrayOf(className, value), value);

  std::vector<COSInterfacePtr> objects;
  for (auto const& cell : *cells) {
    if (!isArrayOf(className, cell) || cell->size() == 0) return std::nullopt;
    for (std::size_t i = 0; i < cell->size(); ++i) objects.push_back(omGetArrayElement(cell.get(), i));
  }
  return Slot{.array = matrix::share(omCreateYORBMatrix(className, objects))};
}

std::string describeType(Name type) {
  if (auto const* builtin = findBuiltin(type)) return std::string(builtin->description);
  auto const* found = COSClass::getClass(type);
  if (!found || !found->getInfo().isEnumeration()) return "an object of class '" + std::string(type) + "'";

  std::string names;
  for (auto const& literal : found->getDeclaration().literals())
    names.append(names.empty() ? "" : ", ") += literal.name;
  return "a literal of '" + std::string(type) + "' (" + names + ")";
}

}  // namespace

std::optional<Slot> toSlot(Name type, HostValue const& value) {
  if (!value) return std::nullopt;
  if (auto const* builtin = findBuiltin(type)) return builtin->toSlot(value);
  auto const* converter = COSTypeRepository::getConversion(words::any, type);
  if (!converter) return objectsToSlot(type, value);
  auto const converted = matrix::share(converter->convert(*value));
  return asArrayIf(converted && converted->size() == 1, converted);
}

HostValue fromSlot(Name type, Slot slot) {
  auto const* builtin = findBuiltin(type);
  return builtin && builtin->fromWord ? builtin->fromWord(slot.word) : std::move(slot.array);
}

void reportWrongType(std::string const& member, std::string const& place, Name type, nvArray_tag const* value) {
  nvErrMsgId(component_VORLAX::catalog_class::key_WrongType(member, place, describeType(type), describeValue(value)));
}

}  // namespace yorb
