/*
 * Hashes a byte range with XXH3, whose code is inlined here.
 */
#include "platform/foundation/Hash.hpp"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace foundation {

std::uint64_t hashBytes(void const* bytes, std::size_t size) noexcept { return XXH3_64bits(bytes, size); }

}  // namespace foundation
