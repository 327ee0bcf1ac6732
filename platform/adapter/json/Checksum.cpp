/*
 * Hashes bytes with XXH3 and spells the 128-bit result as 32 lowercase hexadecimal digits, high
 * half first.
 */
#include "platform/adapter/json/Checksum.hpp"

#include <xxhash.h>

namespace qv::data::adapter::json {

Digest digestOf(std::string_view bytes) {
  auto const hash = XXH3_128bits(bytes.data(), bytes.size());
  return {hash.high64, hash.low64};
}

std::u16string textOf(Digest digest) {
  std::u16string digits;
  digits.reserve(32);
  for (auto const half : {digest.high, digest.low}) {
    // Leading zeros stay: a half of 0x1f gives fourteen zeros, then "1f".
    for (int shift = 60; shift >= 0; shift -= 4) digits += u"0123456789abcdef"[(half >> shift) & 15];
  }
  return digits;
}

}  // namespace qv::data::adapter::json
