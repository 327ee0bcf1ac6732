#include "platform/model/SaturatedBloomFilter.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "platform/model/Hashers.hpp"

namespace rk::zero {
namespace {

constexpr auto saturated = std::numeric_limits<std::uint8_t>::max();

// With four counters to an identifier and at least 16 to each one held, an absent one is taken for present about once
// in 400 times or less.
constexpr std::size_t countersPerIdentifier = 16;
constexpr std::size_t fewestCounters = 64;

/// Four counters from one hash, each step of them odd so that they meet only when the table is small.
std::array<std::size_t, 4> slotsOf(Uuid const& uuid, std::size_t counters) {
  auto const hash = services::hashers::combine(0, services::hashers::RK0Hasher<Uuid>()(uuid));
  auto const first = static_cast<std::size_t>(hash);
  auto const step = static_cast<std::size_t>(hash >> 32U) | 1U;
  auto const mask = counters - 1;
  return {first & mask, (first + step) & mask, (first + 2 * step) & mask, (first + 3 * step) & mask};
}

}  // namespace

void SaturatedBloomFilter::add(Uuid const& uuid) {
  for (auto const slot : slotsOf(uuid, counters_.size())) {
    if (counters_[slot] != saturated) ++counters_[slot];
  }
}

void SaturatedBloomFilter::remove(Uuid const& uuid) {
  for (auto const slot : slotsOf(uuid, counters_.size())) {
    if (counters_[slot] != saturated && counters_[slot] != 0) --counters_[slot];
  }
}

bool SaturatedBloomFilter::contains(Uuid const& uuid) const {
  auto const slots = slotsOf(uuid, counters_.size());
  return std::all_of(slots.begin(), slots.end(), [this](auto slot) { return counters_[slot] != 0; });
}

// Below its limit a counter is exact, and each time an identifier is held adds at least one to each of its counters.
bool SaturatedBloomFilter::holdsAtMostOnce(Uuid const& uuid) const {
  auto const slots = slotsOf(uuid, counters_.size());
  return std::any_of(slots.begin(), slots.end(), [this](auto slot) { return counters_[slot] <= 1; });
}

bool SaturatedBloomFilter::isCrowdedBy(std::size_t identifiers) const {
  return identifiers * countersPerIdentifier > counters_.size();
}

void SaturatedBloomFilter::clear(std::size_t identifiers) {
  // Room for half as many again, so that one that grows by one at a time is sized again only after that.
  auto const room = identifiers + identifiers / 2 + 1;
  counters_.assign(std::bit_ceil(std::max(fewestCounters, countersPerIdentifier * room)), 0);
}

}  // namespace rk::zero
