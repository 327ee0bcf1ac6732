#pragma once

#include <string>

#include "platform/array/Array.hpp"

namespace yorb {

/// For an error: what a value is, such as "the text 'gain'".
QV_API std::string describeValue(nvArray_tag const* value);

}  // namespace yorb
