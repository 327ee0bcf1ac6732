#include "platform/model/SaturatedBloomFilter.hpp"

#include <algorithm>

#include "platform/model/Hashers.hpp"

namespace rk::zero {
namespace {

constexpr auto saturated = std::numeric_limits<std::uint8_t>::max();

std::array<std::size_t, 3> slotsOf(Uuid const& uuid, std::size_t slots) {
  auto const hash = services::hashers::combine(0, services::hashers::RK0Hasher<Uuid>()(uuid));
  return {(hash >> 16U) % slots, (hash >> 32U) % slots, (hash >> 48U) % slots};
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

}  // namespace rk::zero
