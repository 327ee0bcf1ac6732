#pragma once

#include <vector>

#include "platform/classes/Name.hpp"
#include "platform/model/AbstractPrimitiveCollection.hpp"

namespace rk::zero::vi {

/// Converts the values of one meta type that is not a class to host arrays and back. What does not fit raises
/// "CannotCastIncompatibleTypes". Unless a derived class says otherwise, a list is a cell row on the host's side.
class QV_API ValueMarshaler {
 public:
  explicit ValueMarshaler(meta::Type type) : type_(std::move(type)) {}
  ValueMarshaler(ValueMarshaler const&) = delete;
  ValueMarshaler& operator=(ValueMarshaler const&) = delete;
  virtual ~ValueMarshaler();

  virtual matrix::unique_nvarray_ptr fromCollection(AbstractPrimitiveCollection const& collection) const;
  virtual matrix::unique_nvarray_ptr fromValueVector(std::vector<Value> const& values) const;
  virtual matrix::unique_nvarray_ptr valueToHost(Value const& value) const = 0;
  virtual Value hostToValue(nvArray_tag const* array) const = 0;
  virtual std::vector<Value> toValueVector(nvArray_tag const* array) const;
  /// The value of a `std::vector` and of a `std::set`. By default the type has neither.
  virtual Value toUnmanagedSequenceValue(nvArray_tag const* array) const;
  virtual Value toUnmanagedSetValue(nvArray_tag const* array) const;
  /// The type word on the host's side.
  virtual yorb::Name className() const = 0;
  virtual bool isCorrectType(nvArray_tag const* array) const;

  meta::Type getType() const { return type_; }

 protected:
  [[noreturn]] void reportIncompatible() const;

 private:
  meta::Type type_;
};

}  // namespace rk::zero::vi
