#include "model-support/ReferenceCollectionWithProxies.hpp"

#include "platform/model/CollectionLog.hpp"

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
    if (proxyMap_->contains(*id)) return;
    keepEntering(*id);
    proxyMap_->try_emplace(*id, proxy);
  });
}

void ReferenceCollectionWithProxies::removeProxy(ModelElement const& proxy) {
  if (!proxyMap_ || !proxy.get() || !proxy->isProxy()) return;
  bracketed([&] {
    if (auto const entry = proxyMap_->find(*proxy->getProxyId()); entry != proxyMap_->end()) {
      keepLeaving(entry);
      proxyMap_->erase(entry);
    }
  });
}

void ReferenceCollectionWithProxies::clearProxies() {
  if (!proxyMap_ || proxyMap_->empty()) return;
  keepProxies();
  proxyMap_->clear();
}

void ReferenceCollectionWithProxies::copyProxies(ReferenceCollectionWithProxies const& other) {
  keepProxies();
  proxyMap_ = other.proxyMap_ ? std::make_unique<ProxyMap>(*other.proxyMap_) : nullptr;
}

void ReferenceCollectionWithProxies::keepProxies() {
  if (auto* const log = changeLog()) {
    auto former = proxyMap_ ? std::optional(*proxyMap_) : std::nullopt;
    log->add<ReferenceCollectionWithProxies>([former = std::move(former)](auto& collection) {
      collection.proxyMap_ = former ? std::make_unique<ProxyMap>(*former) : nullptr;
    });
  }
}

void ReferenceCollectionWithProxies::keepLeaving(ProxyMap::const_iterator entry) {
  if (auto* const log = changeLog()) {
    log->add<ReferenceCollectionWithProxies>([entry = *entry](auto& collection) {
      if (!collection.proxyMap_) collection.proxyMap_ = std::make_unique<ProxyMap>();
      collection.proxyMap_->insert(entry);
    });
  }
}

void ReferenceCollectionWithProxies::keepEntering(ProxyId const& id) {
  if (auto* const log = changeLog()) {
    log->add<ReferenceCollectionWithProxies>([id](auto& collection) { collection.proxyMap_->erase(id); });
  }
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
  takePlaceOf(entry, element);
}

void ReferenceCollectionWithProxies::resolveProxies(bool localOnly) {
  if (!proxyMap_) return;
  for (auto entry = proxyMap_->begin(); entry != proxyMap_->end();) {
    auto const current = entry++;
    if (localOnly && current->first.isCrossModel()) continue;
    auto const element = resolveProxy(current->second);
    if (element && (localOnly || oppositeEndAgrees(element)) && mayContain(element)) takePlaceOf(current, element);
  }
}

bool ReferenceCollectionWithProxies::basicContainsProxyTo(ModelElement const& element) {
  if (!proxyMap_ || !element || !mayContain(element)) return false;
  for (auto entry = proxyMap_->begin(); entry != proxyMap_->end(); ++entry) {
    if (peekResolveProxy(entry->second) == element && takePlaceOf(entry, element)) return true;
  }
  return false;
}

bool ReferenceCollectionWithProxies::takePlaceOf(ProxyMap::iterator entry, ModelElement const& element) {
  if (!hasPlaceFor(element)) return false;
  takePlaceOfProxy(element, [&] {
    resolveAdd(element);
    keepLeaving(entry);
    proxyMap_->erase(entry);
  });
  return true;
}

}  // namespace rk::zero
