#pragma once

#include <string>
#include <vector>

#include "qv/data/srccache/cachemgr/SourceConsumerPairMapContainer.hpp"

namespace qv::data::srccache::cachemgr::eviction {

/// Decides which sources lose their caches when the cache manager needs room.
class QV_API IEvictionPolicy : public HandleOf<IEvictionPolicy, &Meta::IEvictionPolicyClass> {
 public:
  class Impl;
};

class QV_API IEvictionPolicy::Impl : public ElementOf<IEvictionPolicy> {
 public:
  using ElementOf::ElementOf;

  /// The keys of the victims, in the order in which they are to go. Each leaves the registry; a dirty one keeps its
  /// cache.
  virtual std::vector<std::u16string> findVictims(SourceConsumerPairMapContainer const& currentConsumerMap) const = 0;
};

}  // namespace qv::data::srccache::cachemgr::eviction
