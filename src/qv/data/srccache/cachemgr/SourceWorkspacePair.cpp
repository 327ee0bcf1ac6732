#include "qv/data/srccache/cachemgr/SourceWorkspacePair.hpp"

#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"

namespace qv::data::srccache::cachemgr {

void SourceWorkspacePair::Impl::clearWks() {
  if (auto const container = getDataContainer()) container->clearData();
}

void SourceWorkspacePair::Impl::setWksSize(std::uint64_t size) {
  assign<&Impl::wksSize_>(size);
  recount();
}

void SourceWorkspacePair::Impl::setDataContainer(adapter::DataContainer const& container) {
  assign<&Impl::dataContainer_>(container);
  recount();
}

adapter::DataContainer SourceWorkspacePair::Impl::createIntoDataContainer(
    rk::zero::BuilderWrapperOf<adapter::DataContainer> container, boost::uuids::uuid const& id) {
  auto created = createInto<&Impl::dataContainer_>(container, id);
  recount();
  return created;
}

void SourceWorkspacePair::Impl::setPropertyValue(rk::zero::meta::Property const& wanted, rk::zero::Value const& value,
                                                 rk::zero::ReflectionTag tag) {
  ElementOf::setPropertyValue(wanted, value, tag);
  recount();
}

void SourceWorkspacePair::Impl::inverseRemove(rk::zero::ModelElement const& element,
                                              rk::zero::meta::Property const& property) {
  ElementOf::inverseRemove(element, property);
  // The container is leaving: destroyed, or moved into another element.
  if (property == rk::zero::internal::metaElement<&Meta::SourceWorkspacePair_dataContainer>()) followLoss();
}

void SourceWorkspacePair::Impl::containerChanged() { recount(); }

void SourceWorkspacePair::Impl::contentChanged(rk::zero::ModelElement::Impl& child) {
  if (&child == dataContainer_.get()) followLoss();
}

void SourceWorkspacePair::Impl::invalidate() {
  ElementOf::invalidate();
  recount();
}

void SourceWorkspacePair::Impl::copyStateFromStorage(rk::zero::ModelElement::Impl::Storage& storage) {
  ElementOf::copyStateFromStorage(storage);
  // An abandoned transaction puts back the pair, but not the data of an emptied container. Nothing is recorded while
  // it restores.
  if (!getWorkspace() && DataCacheManager::Impl::holderOf(*this)) wksSize_ = 0;
  recount();
}

void SourceWorkspacePair::Impl::followLoss() {
  // What it added is what it counted with data in a manager's map.
  if (added_ != 0 && !getWorkspace()) {
    setWksSize(0);
  } else {
    recount();
  }
}

void SourceWorkspacePair::Impl::recount() {
  auto* const holder = getWorkspace() ? DataCacheManager::Impl::holderOf(*this) : nullptr;
  auto const adds = holder ? wksSize_ : 0;
  auto* const counted = static_cast<DataCacheManager::Impl*>(countedIn_.get());
  if (holder == counted && adds == added_) return;

  if (counted && counted != holder) counted->recount(added_, 0);
  if (holder) holder->recount(holder == counted ? added_ : 0, adds);
  countedIn_ = holder ? rk::zero::ModelElement::of(holder) : rk::zero::ModelElement();
  added_ = adds;
}

}  // namespace qv::data::srccache::cachemgr
