#pragma once

#include <memory>

#include "platform/array/Array.hpp"
#include "platform/classes/Name.hpp"

namespace yorb {

class QV_API COSTypeConverter {
 public:
  virtual ~COSTypeConverter();

  /// Null when the value has no counterpart in the other type.
  virtual matrix::unique_nvarray_ptr convert(nvArray_tag const& value) const = 0;
};

/// The conversions between type words. One from "any" serves wherever its type is expected.
class QV_API COSTypeRepository {
 public:
  /// Null when there is none.
  static COSTypeConverter const* getConversion(Name from, Name to);
  /// Replaces an earlier one.
  static void addConversion(Name from, Name to, std::unique_ptr<COSTypeConverter> converter);
};

}  // namespace yorb
