#pragma once

#include <cstdint>
#include <vector>

#include "platform/model/Element.hpp"

namespace rk::zero {

/// A counting membership filter over identifiers. `contains` may answer true for one that is absent, but never false
/// for one that was added and not removed: a counter that has reached its limit stays there. It answers wrongly for few
/// absent ones while it holds no more identifiers than it was sized for; its owner sizes it again, from all that it
/// holds, once it is crowded.
class QV_API SaturatedBloomFilter {
 public:
  /// Sized for `identifiers`.
  explicit SaturatedBloomFilter(std::size_t identifiers = 0) { clear(identifiers); }

  void add(Uuid const& uuid);
  /// Only for an identifier that was added.
  void remove(Uuid const& uuid);
  bool contains(Uuid const& uuid) const;
  /// Never false while it holds the identifier twice.
  bool holdsAtMostOnce(Uuid const& uuid) const;

  /// Whether it holds more identifiers than it was sized for, once it holds `identifiers`.
  bool isCrowdedBy(std::size_t identifiers) const;
  /// Empties it, and sizes it for `identifiers`.
  void clear(std::size_t identifiers);

 private:
  std::vector<std::uint8_t> counters_;  ///< a power of two of them
};

}  // namespace rk::zero
