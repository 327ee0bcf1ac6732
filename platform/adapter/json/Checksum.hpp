#pragma once

#include <string>
#include <string_view>

namespace qv::data::adapter::json {

/// A 128-bit hash of the bytes, as hexadecimal digits.
std::u16string checksumOf(std::string_view bytes);

}  // namespace qv::data::adapter::json
