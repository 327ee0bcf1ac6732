#include "platform/classes/glue/ValueMarshaler.hpp"

#include "platform/classes/TypeCheck.hpp"
#include "platform/model/Messages.hpp"

namespace rk::zero::vi {

ValueMarshaler::~ValueMarshaler() = default;

matrix::unique_nvarray_ptr ValueMarshaler::fromCollection(AbstractPrimitiveCollection const& collection) const {
  return fromValueVector(collection.getAllValues());
}

matrix::unique_nvarray_ptr ValueMarshaler::fromValueVector(std::vector<Value> const& values) const {
  matrix::Cells cells;
  for (auto const& value : values) cells.push_back(matrix::share(valueToHost(value)));
  return matrix::create(std::move(cells));
}

std::vector<Value> ValueMarshaler::toValueVector(nvArray_tag const* array) const {
  auto const* cells = array ? array->as<matrix::Cells>() : nullptr;
  if (!cells) return {hostToValue(array)};
  std::vector<Value> values;
  for (auto const& cell : *cells) values.push_back(hostToValue(cell.get()));
  return values;
}

Value ValueMarshaler::toUnmanagedSequenceValue(nvArray_tag const*) const { reportIncompatible(); }

Value ValueMarshaler::toUnmanagedSetValue(nvArray_tag const*) const { reportIncompatible(); }

bool ValueMarshaler::isCorrectType(nvArray_tag const* array) const {
  return yorb::toSlot(className(), matrix::share_or_copy(array)).has_value();
}

void ValueMarshaler::reportIncompatible() const {
  reportException(rk0::messages::CannotCastIncompatibleTypes(std::string(className())));
}

}  // namespace rk::zero::vi
