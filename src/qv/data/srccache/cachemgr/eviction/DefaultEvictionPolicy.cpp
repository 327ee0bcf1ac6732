/*
 * Turns the registry's set of unconsumed sources into a list of victims.
 */
#include "qv/data/srccache/cachemgr/eviction/DefaultEvictionPolicy.hpp"

namespace qv::data::srccache::cachemgr::eviction {

std::vector<std::u16string> DefaultEvictionPolicy::Impl::findVictims(
    SourceConsumerPairMapContainer const& currentConsumerMap) const {
  std::vector<std::u16string> victims;
  if (!currentConsumerMap) return victims;
  auto const& unconsumed = currentConsumerMap->getUnconsumed();
  // Copied because victims leave the registry, which changes the set that this reference names.
  victims.assign(unconsumed.begin(), unconsumed.end());
  return victims;
}

}  // namespace qv::data::srccache::cachemgr::eviction
