#pragma once

#include "qv/data/srccache/cachemgr/eviction/IEvictionPolicy.hpp"

namespace qv::data::srccache::cachemgr::eviction {

/// Names every source that no connection consumes, in ascending order of their keys.
class QV_API DefaultEvictionPolicy
    : public HandleOf<DefaultEvictionPolicy, &Meta::DefaultEvictionPolicyClass, IEvictionPolicy> {
 public:
  class Impl;
};

class QV_API DefaultEvictionPolicy::Impl : public ElementOf<DefaultEvictionPolicy, IEvictionPolicy::Impl> {
 public:
  using ElementOf::ElementOf;

  /// An empty handle has no victims.
  std::vector<std::u16string> findVictims(SourceConsumerPairMapContainer const& currentConsumerMap) const override;
};

}  // namespace qv::data::srccache::cachemgr::eviction
