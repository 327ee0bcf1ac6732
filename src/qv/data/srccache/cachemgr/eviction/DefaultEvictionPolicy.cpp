#include "qv/data/srccache/cachemgr/eviction/DefaultEvictionPolicy.hpp"

namespace qv::data::srccache::cachemgr::eviction {

std::vector<std::u16string> DefaultEvictionPolicy::Impl::findVictims(
    SourceConsumerPairMapContainer const& currentConsumerMap) const {
  std::vector<std::u16string> victims;
  if (!currentConsumerMap) return victims;
  for (auto const& [key, pair] : currentConsumerMap->getConsumerMap()) {
    if (!pair->hasConsumers()) victims.push_back(key);
  }
  return victims;
}

}  // namespace qv::data::srccache::cachemgr::eviction
