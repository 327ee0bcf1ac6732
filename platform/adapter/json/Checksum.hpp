#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::data::adapter::json {

/// A 128-bit hash of some bytes, kept in a few words until someone reads it.
struct Digest {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  bool operator==(Digest const&) const = default;
};

Digest digestOf(std::string_view bytes);

/// As hexadecimal digits.
std::u16string textOf(Digest digest);

inline std::u16string checksumOf(std::string_view bytes) { return textOf(digestOf(bytes)); }

}  // namespace qv::data::adapter::json
