/*
 * Converts enumeration values between the model's Value and host arrays of the enumeration's
 * class. On the way out, values become 32-bit numbers and then an array of that class. On the way
 * in, isCorrectType filters by type, read converts the array to numbers, and toValue makes a Value
 * of each.
 */
#include "scripting/EnumValueMarshaler.hpp"

#include "platform/classes/TypeRepository.hpp"
#include "platform/classes/glue/ElementObjects.hpp"
#include "platform/model/meta/Type.hpp"

namespace rk::zero::vi {

matrix::unique_nvarray_ptr EnumValueMarshaler::fromValueVector(std::vector<Value> const& values) const {
  std::vector<std::int32_t> numbers;
  numbers.reserve(values.size());
  for (auto const& value : values) numbers.push_back(toNumber(value));
  return omCreateBuiltinBasedArrayFromUnderlyingArray(className(), numbers);
}

matrix::unique_nvarray_ptr EnumValueMarshaler::valueToHost(Value const& value) const {
  // Only an absent value of this very type becomes an empty array; anything else goes out as an
  // array of one element.
  bool const isAbsent = value.getMeta().kind == Value::Kind::None && value.getMeta().type == getType();
  return isAbsent ? omCreateYORBEmpty(className()) : fromValueVector({value});
}

Value EnumValueMarshaler::hostToValue(nvArray_tag const* array) const {
  if (!array) reportIncompatible();
  // An array of another type is not converted, and only its size is used: an empty one still means
  // an absent value, while one with three elements is refused below.
  auto const numbers = isCorrectType(array) ? read(*array) : std::vector<std::int32_t>(array->size());
  if (numbers.size() > 1) reportIncompatible();
  return numbers.empty() ? Value({getType(), Value::Kind::None}) : toValue(numbers.front());
}

std::vector<Value> EnumValueMarshaler::toValueVector(nvArray_tag const* array) const {
  // Stricter than hostToValue: even an empty array must have a fitting type. A null array fails
  // this test too, so it is not dereferenced below.
  if (!isCorrectType(array)) reportIncompatible();
  std::vector<Value> values;
  for (auto const number : read(*array)) values.push_back(toValue(number));
  return values;
}

yorb::Name EnumValueMarshaler::className() const { return nameOf(getType()); }

bool EnumValueMarshaler::isCorrectType(nvArray_tag const* array) const {
  if (!array) return false;
  auto const* type = omGetClass(array);
  // Text and cells have no class here but may name literals, so they pass by their class
  // identifier alone; whether their content fits is settled by the conversion in read.
  return type ? type->isA(className())
              : array->classId() == nvClassID::Character || array->classId() == nvClassID::Cell;
}

std::vector<std::int32_t> EnumValueMarshaler::read(nvArray_tag const& array) const {
  // The conversion is installed when the class is first asked for.
  auto const name = className();
  auto const* conversion =
      yorb::COSClass::getClass(name) ? yorb::COSTypeRepository::getConversion(yorb::words::any, name) : nullptr;
  auto const literals = conversion ? conversion->convert(array) : nullptr;
  // Covers both a class without a conversion and a conversion that gave nothing.
  if (!literals) reportIncompatible();
  return omGetUnderlyingArray(literals.get(), name);
}

}  // namespace rk::zero::vi
