#pragma once

#include <array>
#include <cstdint>

#include "platform/model/Element.hpp"

namespace rk::zero {

/// A counting membership filter over identifiers. `contains` may answer true for one that is absent, but never false
/// for one that was added and not removed: a counter that has reached its limit stays there.
class QV_API SaturatedBloomFilter {
 public:
  void add(Uuid const& uuid);
  /// Only for an identifier that was added.
  void remove(Uuid const& uuid);
  bool contains(Uuid const& uuid) const;
  void clear() { counters_ = {}; }

 private:
  std::array<std::uint8_t, 1024> counters_{};
};

}  // namespace rk::zero
