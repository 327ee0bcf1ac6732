#include "platform/classes/glue/FromAnyAsStringTypeConverter.hpp"

#include "platform/classes/ObjectManager.hpp"
#include "platform/foundation/Text.hpp"

namespace rk::zero::vi {

matrix::unique_nvarray_ptr FromAnyAsStringTypeConverter::convert(nvArray_tag const& value) const {
  std::vector<std::int32_t> values;
  if (auto const* cells = value.as<matrix::Cells>()) {
    for (auto const& cell : *cells) {
      if (!cell || !append(*cell, values)) return nullptr;
    }
  } else if (!append(value, values)) {
    return nullptr;
  }
  return omCreateBuiltinBasedArrayFromUnderlyingArray(type_.getName(), values);
}

bool FromAnyAsStringTypeConverter::append(nvArray_tag const& value, std::vector<std::int32_t>& values) const {
  if (auto const* name = value.as<std::u16string>()) {
    auto const* literal = type_.findLiteral(fl::i18n::to_string(*name));
    if (literal) values.push_back(literal->value);
    return literal != nullptr;
  }
  for (auto const each : omGetUnderlyingArray(&value, type_.getName())) values.push_back(each);
  return omGetClass(&value) == &type_;
}

}  // namespace rk::zero::vi
