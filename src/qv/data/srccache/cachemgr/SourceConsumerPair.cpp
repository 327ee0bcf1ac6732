#include "qv/data/srccache/cachemgr/SourceConsumerPair.hpp"

#include "qv/data/srccache/cachemgr/SourceConsumerPairMapContainer.hpp"

namespace qv::data::srccache::cachemgr {

void SourceConsumerPair::Impl::initSource(std::u16string const& src) {
  checkModifiable();
  source_ = src;
}

SourceConsumerPair::Impl::Consumers& SourceConsumerPair::Impl::getConsumersMutable() {
  if (auto* const registry = SourceConsumerPairMapContainer::Impl::holderOf(*this)) registry->forgetUnconsumed();
  return consumers();
}

void SourceConsumerPair::Impl::copyStateFromStorage(rk::zero::ModelElement::Impl::Storage& storage) {
  ElementOf::copyStateFromStorage(storage);
  if (auto* const registry = SourceConsumerPairMapContainer::Impl::holderOf(*this)) registry->forgetUnconsumed();
}

}  // namespace qv::data::srccache::cachemgr
