#include "model-support/ReferenceCollectionWithProxies.hpp"

#include <algorithm>

namespace rk::zero {

ReferenceCollectionWithProxies::ReferenceCollectionWithProxies(ModelElement::Impl* owner,
                                                               meta::Property const& property,
                                                               meta::Property const& opposite)
    : ReferenceCollection(owner, property, opposite) {}

ReferenceCollectionWithProxies::~ReferenceCollectionWithProxies() = default;

bool ReferenceCollectionWithProxies::prepareInsert(ModelElement const& element) {
  if (!element) return false;
  checkCompatibleModel(element);
  if (element->isProxy()) addProxy(element);
  return !element->isProxy();
}

void ReferenceCollectionWithProxies::basicAdd(ModelElement const& element) {
  if (!admits(element)) return;
  if (element->isProxy()) return addProxy(element);
  bracketed([&] { resolveAdd(element); });
}

void ReferenceCollectionWithProxies::addProxy(ModelElement const& proxy) {
  auto const id = admits(proxy) ? proxy->getProxyId() : std::nullopt;
  if (!id) reportInvalidValue();
  checkCompatibleModel(*id);
  bracketed([&] {
    if (!proxyMap_) proxyMap_ = std::make_unique<ProxyMap>();
    proxyMap_->try_emplace(*id, proxy);
  });
}

void ReferenceCollectionWithProxies::removeProxy(ModelElement const& proxy) {
  if (proxyMap_ && proxy.get() && proxy->isProxy()) bracketed([&] { proxyMap_->erase(*proxy->getProxyId()); });
}

void ReferenceCollectionWithProxies::clearProxies() {
  if (proxyMap_) proxyMap_->clear();
}

void ReferenceCollectionWithProxies::copyProxies(ReferenceCollectionWithProxies const& other) {
  proxyMap_ = other.proxyMap_ ? std::make_unique<ProxyMap>(*other.proxyMap_) : nullptr;
}

std::vector<ModelElement> ReferenceCollectionWithProxies::getAllValuesAndProxies() const {
  auto all = getAllValues();
  if (proxyMap_) {
    for (auto const& [id, proxy] : *proxyMap_) all.push_back(proxy);
  }
  return all;
}

void ReferenceCollectionWithProxies::replaceProxy(ModelElement const& element, std::size_t) {
  if (!proxyMap_ || !admits(element) || element->isProxy()) return;
  auto const entry =
      proxyMap_->find(element->getPersistentProxyId(!getOwner() || getOwner()->sharesModelWith(*element.get())));
  if (entry == proxyMap_->end()) return;
  checkContainable(element);
  if (!resolveAdd(element)) return;
  proxyMap_->erase(entry);
  link(element);
}

void ReferenceCollectionWithProxies::resolveProxies(bool localOnly) {
  if (!proxyMap_) return;
  std::erase_if(*proxyMap_, [&](auto const& entry) {
    if (localOnly && entry.first.isCrossModel()) return false;
    auto const element = resolveProxy(entry.second);
    return element && (localOnly || oppositeEndAgrees(element)) && resolveAdd(element);
  });
}

bool ReferenceCollectionWithProxies::basicContainsProxyTo(ModelElement const& element) {
  if (!proxyMap_ || !element) return false;
  auto const entry = std::find_if(proxyMap_->begin(), proxyMap_->end(), [&](auto const& candidate) {
    return peekResolveProxy(candidate.second) == element && resolveAdd(element);
  });
  if (entry == proxyMap_->end()) return false;
  proxyMap_->erase(entry);
  return true;
}

}  // namespace rk::zero
