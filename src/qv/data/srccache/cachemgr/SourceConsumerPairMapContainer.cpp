#include "qv/data/srccache/cachemgr/SourceConsumerPairMapContainer.hpp"

namespace qv::data::srccache::cachemgr {

using boost::uuids::uuid;

bool SourceConsumerPairMapContainer::Impl::hasInfoForSource(std::u16string const& src) const {
  return getConsumerMap().contains(src);
}

// These change the map as `read` gives it, and have `unconsumed_` follow.

void SourceConsumerPairMapContainer::Impl::registerConsumerPair(SourceConsumerPair const& pair) {
  read<&Impl::consumerMap_>().insert(pair);
  if (pair && !pair->hasConsumers()) noteUnconsumed(pair->getSource(), true);
}

void SourceConsumerPairMapContainer::Impl::removeConsumerPairForSource(std::u16string const& src) {
  read<&Impl::consumerMap_>().erase(src);
  noteUnconsumed(src, false);
}

void SourceConsumerPairMapContainer::Impl::insertConsumerForSource(uuid const& uuid, std::u16string const& src) {
  if (auto const pair = getConsumerMap()[src]) {
    pair->consumers().insert(uuid);
    noteUnconsumed(src, false);
  }
}

void SourceConsumerPairMapContainer::Impl::removeConsumerForSource(uuid const& uuid, std::u16string const& src) {
  if (auto const pair = getConsumerMap()[src]) {
    pair->consumers().erase(uuid);
    if (!pair->hasConsumers()) noteUnconsumed(src, true);
  }
}

std::set<std::u16string> const& SourceConsumerPairMapContainer::Impl::getUnconsumed() const {
  return unconsumed_.get([this](auto& keys) {
    for (auto const& [key, pair] : getConsumerMap()) {
      if (!pair->hasConsumers()) keys.insert(keys.end(), key);
    }
  });
}

void SourceConsumerPairMapContainer::Impl::noteUnconsumed(std::u16string const& src, bool unconsumed) {
  unconsumed_.follow([&](auto& keys) {
    if (unconsumed) {
      keys.insert(src);
    } else {
      keys.erase(src);
    }
  });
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
