#include "qv/data/srccache/cachemgr/SourceWorkspacePair.hpp"

#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"

namespace qv::data::srccache::cachemgr {

void SourceWorkspacePair::Impl::clearWks() {
  stopCounting();
  if (auto const container = getDataContainer()) container->clearData();
}

void SourceWorkspacePair::Impl::inverseRemove(rk::zero::ModelElement const& element,
                                              rk::zero::meta::Property const& property) {
  // The container is leaving: destroyed, or moved into another element.
  if (property == rk::zero::internal::metaElement<&Meta::SourceWorkspacePair_dataContainer>()) stopCounting();
  ElementOf::inverseRemove(element, property);
}

void SourceWorkspacePair::Impl::copyStateFromStorage(rk::zero::ModelElement::Impl::Storage& storage) {
  ElementOf::copyStateFromStorage(storage);
  // An abandoned transaction puts back the pair and the manager's count, which it restores first, but not the data
  // of an emptied container. Nothing is recorded while it restores.
  auto* const manager = DataCacheManager::Impl::holderOf(*this);
  if (manager && !getWorkspace() && wksSize_ != 0) {
    manager->uncount(wksSize_);
    wksSize_ = 0;
  }
}

void SourceWorkspacePair::Impl::stopCounting() {
  auto* const manager = DataCacheManager::Impl::holderOf(*this);
  if (!manager || !getWorkspace()) return;
  manager->uncount(wksSize_);
  setWksSize(0);
}

}  // namespace qv::data::srccache::cachemgr
