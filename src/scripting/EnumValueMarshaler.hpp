#pragma once

#include <set>
#include <vector>

#include "platform/classes/glue/ValueMarshaler.hpp"

namespace rk::zero::vi {

/// A value of an enumeration leaves as a literal of its scripting class, and comes in as one or as its name. A value
/// without content corresponds to an empty array. Text that names no literal raises "CannotCastIncompatibleTypes".
class EnumValueMarshaler : public ValueMarshaler {
 public:
  using ValueMarshaler::ValueMarshaler;

  matrix::unique_nvarray_ptr fromValueVector(std::vector<Value> const& values) const override;
  matrix::unique_nvarray_ptr valueToHost(Value const& value) const override;
  /// One element that is neither a literal nor text reads as the literal with the value 0.
  Value hostToValue(nvArray_tag const* array) const override;
  std::vector<Value> toValueVector(nvArray_tag const* array) const override;
  yorb::Name className() const override;
  bool isCorrectType(nvArray_tag const* array) const override;

 private:
  virtual Value toValue(std::int32_t number) const = 0;
  /// Raises for a value of another type or kind.
  virtual std::int32_t toNumber(Value const& value) const = 0;

  /// The numbers of an array of the correct type.
  std::vector<std::int32_t> read(nvArray_tag const& array) const;
};

template <ModelEnum E>
class PolicyBasedEnumValueMarshaler final : public EnumValueMarshaler {
 public:
  using EnumValueMarshaler::EnumValueMarshaler;

  Value toUnmanagedSequenceValue(nvArray_tag const* array) const override { return toList<std::vector<E>>(array); }
  Value toUnmanagedSetValue(nvArray_tag const* array) const override { return toList<std::set<E>>(array); }

 private:
  Value toValue(std::int32_t number) const override { return Value::create(getType(), static_cast<E>(number)); }
  std::int32_t toNumber(Value const& value) const override { return static_cast<std::int32_t>(value.getValue<E>()); }

  template <class List>
  Value toList(nvArray_tag const* array) const {
    List list;
    for (Value const& value : toValueVector(array)) list.insert(list.end(), value.getValue<E>());
    return Value::create(getType(), list);
  }
};

}  // namespace rk::zero::vi
