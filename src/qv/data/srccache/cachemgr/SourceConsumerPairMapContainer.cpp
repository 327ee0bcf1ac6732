#include "qv/data/srccache/cachemgr/SourceConsumerPairMapContainer.hpp"

namespace qv::data::srccache::cachemgr {

using boost::uuids::uuid;

bool SourceConsumerPairMapContainer::Impl::hasInfoForSource(std::u16string const& src) const {
  return getConsumerMap().contains(src);
}

void SourceConsumerPairMapContainer::Impl::registerConsumerPair(SourceConsumerPair const& pair) {
  getConsumerMapMutable().insert(pair);
}

void SourceConsumerPairMapContainer::Impl::removeConsumerPairForSource(std::u16string const& src) {
  getConsumerMapMutable().erase(src);
}

void SourceConsumerPairMapContainer::Impl::insertConsumerForSource(uuid const& uuid, std::u16string const& src) {
  if (auto const pair = getConsumerMap()[src]) pair->getConsumersMutable().insert(uuid);
}

void SourceConsumerPairMapContainer::Impl::removeConsumerForSource(uuid const& uuid, std::u16string const& src) {
  if (auto const pair = getConsumerMap()[src]) pair->getConsumersMutable().erase(uuid);
}

}  // namespace qv::data::srccache::cachemgr
