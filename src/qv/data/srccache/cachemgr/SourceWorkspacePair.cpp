#include "qv/data/srccache/cachemgr/SourceWorkspacePair.hpp"

#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"

namespace qv::data::srccache::cachemgr {

void SourceWorkspacePair::Impl::clearWks() {
  if (auto const container = getDataContainer()) container->clearData();
}

void SourceWorkspacePair::Impl::changeHeard(rk::zero::ModelElement::Impl&) {
  // What it added is what it counted with data in a manager's map. Its own change comes back here.
  if (added_ != 0 && wksSize_ != 0 && !getWorkspace() && isModifiable() && !isProxy()) return setWksSize(0);
  recount();
}

void SourceWorkspacePair::Impl::copyStateFromStorage(rk::zero::ModelElement::Impl::Storage& storage) {
  ElementOf::copyStateFromStorage(storage);
  // An abandoned transaction puts back the pair, but not the data of an emptied container. Nothing is recorded while
  // it restores.
  if (!getWorkspace() && DataCacheManager::Impl::holderOf(*this)) wksSize_ = 0;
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
