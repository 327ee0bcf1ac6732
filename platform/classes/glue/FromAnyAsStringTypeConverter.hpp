#pragma once

#include <vector>

#include "platform/classes/Class.hpp"
#include "platform/classes/TypeRepository.hpp"

namespace rk::zero::vi {

/// Converts to an enumeration. It takes the literals, their names, and cell arrays of either.
class FromAnyAsStringTypeConverter final : public yorb::COSTypeConverter {
 public:
  explicit FromAnyAsStringTypeConverter(yorb::COSClass const& type) : type_(type) {}

  matrix::unique_nvarray_ptr convert(nvArray_tag const& value) const override;

 private:
  bool append(nvArray_tag const& value, std::vector<std::int32_t>& values) const;

  yorb::COSClass const& type_;
};

}  // namespace rk::zero::vi
