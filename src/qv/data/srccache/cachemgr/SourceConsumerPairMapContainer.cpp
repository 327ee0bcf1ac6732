#include "qv/data/srccache/cachemgr/SourceConsumerPairMapContainer.hpp"

namespace qv::data::srccache::cachemgr {

using boost::uuids::uuid;

bool SourceConsumerPairMapContainer::Impl::hasInfoForSource(std::u16string const& src) const {
  return getConsumerMap().contains(src);
}

// These change the map as `read` gives it, and keep `unconsumed_` themselves.

void SourceConsumerPairMapContainer::Impl::registerConsumerPair(SourceConsumerPair const& pair) {
  read<&Impl::consumerMap_>().insert(pair);
  if (pair && !pair->hasConsumers()) unconsumed_.insert(pair->getSource());
}

void SourceConsumerPairMapContainer::Impl::removeConsumerPairForSource(std::u16string const& src) {
  read<&Impl::consumerMap_>().erase(src);
  unconsumed_.erase(src);
}

void SourceConsumerPairMapContainer::Impl::insertConsumerForSource(uuid const& uuid, std::u16string const& src) {
  if (auto const pair = getConsumerMap()[src]) {
    pair->consumers().insert(uuid);
    unconsumed_.erase(src);
  }
}

void SourceConsumerPairMapContainer::Impl::removeConsumerForSource(uuid const& uuid, std::u16string const& src) {
  if (auto const pair = getConsumerMap()[src]) {
    pair->consumers().erase(uuid);
    if (!pair->hasConsumers()) unconsumed_.insert(src);
  }
}

std::set<std::u16string> const& SourceConsumerPairMapContainer::Impl::getUnconsumed() const {
  if (!unconsumedKnown_) {
    unconsumed_.clear();
    for (auto const& [key, pair] : getConsumerMap()) {
      if (!pair->hasConsumers()) unconsumed_.insert(unconsumed_.end(), key);
    }
    unconsumedKnown_ = true;
  }
  return unconsumed_;
}

SourceConsumerPairMapContainer::Impl* SourceConsumerPairMapContainer::Impl::holderOf(
    SourceConsumerPair::Impl const& pair) {
  auto* const registry = dynamic_cast<Impl*>(pair.basicContainer());
  return registry && pair.containmentFeature() ==
                         rk::zero::internal::metaElement<&Meta::SourceConsumerPairMapContainer_consumerMap>()
             ? registry
             : nullptr;
}

void SourceConsumerPairMapContainer::Impl::inverseRemove(rk::zero::ModelElement const& element,
                                                         rk::zero::meta::Property const& property) {
  ElementOf::inverseRemove(element, property);
  forgetUnconsumed();
}

void SourceConsumerPairMapContainer::Impl::copyStateFromStorage(rk::zero::ModelElement::Impl::Storage& storage) {
  ElementOf::copyStateFromStorage(storage);
  forgetUnconsumed();
}

}  // namespace qv::data::srccache::cachemgr
