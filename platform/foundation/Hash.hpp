#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/foundation/Api.hpp"

namespace foundation {

/// For hash tables on the way of a read. On a text as long as a path it is much faster than `std::hash`.
QV_API std::uint64_t hashBytes(void const* bytes, std::size_t size) noexcept;

}  // namespace foundation
