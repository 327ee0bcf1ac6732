#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "platform/model/Element.hpp"

namespace rk::zero::services::hashers {

template <class T>
struct RK0Hasher : std::hash<T> {};

template <>
struct RK0Hasher<Uuid> {
  std::size_t operator()(Uuid const& uuid) const noexcept {
    std::uint64_t halves[2];
    std::memcpy(halves, uuid.data, sizeof halves);
    return halves[0] * 0x9E3779B97F4A7C15U ^ halves[1];
  }
};

/// An element hashes by its identifier, an empty handle to 0.
template <AnyHandle X>
struct RK0Hasher<X> {
  std::size_t operator()(Element const& element) const noexcept {
    return element.get() ? RK0Hasher<Uuid>()(element->getUuid()) : 0;
  }
};

/// The 64-bit step of Boost's `hash_combine` as it was before 1.81, so that hashes do not depend on the release.
constexpr std::uint64_t combine(std::uint64_t seed, std::uint64_t hash) {
  constexpr std::uint64_t multiplier = 0xC6A4A7935BD1E995U;
  hash *= multiplier;
  hash ^= hash >> 47U;
  hash *= multiplier;
  return (seed ^ hash) * multiplier + 0xE6546B64U;
}

}  // namespace rk::zero::services::hashers

template <rk::zero::AnyHandle X>
struct std::hash<X> : rk::zero::services::hashers::RK0Hasher<X> {};
