/*
 * Keeps, beside the elements a collection holds, proxies for elements not yet found, filed by
 * proxy id. resolveProxies, replaceProxy and basicContainsProxyTo each match a proxy with its
 * element and leave the swap to takePlaceOf. The keep functions for leaving, entering and
 * whole-map changes put an undo step in the change log, when there is one, before the change
 * itself. A null proxies_ stands for no proxies.
 */
#include "model-support/ReferenceCollectionWithProxies.hpp"

#include "platform/model/CollectionLog.hpp"
#include "platform/model/ModelImpl.hpp"

namespace rk::zero {

struct ReferenceCollectionWithProxies::Proxies {
  ProxyMap byId;
  /// The stamp of the model before a try at which none of them could be found.
  std::optional<std::uint64_t> lostAt;
};

ReferenceCollectionWithProxies::ReferenceCollectionWithProxies(ModelElement::Impl* owner,
                                                               meta::Property const& property,
                                                               meta::Property const& opposite)
    : ReferenceCollection(owner, property, opposite) {}

ReferenceCollectionWithProxies::~ReferenceCollectionWithProxies() = default;

// True tells the caller to store the element itself; a proxy has been filed here by then.
bool ReferenceCollectionWithProxies::prepareInsert(ModelElement const& element) {
  if (!element) return false;
  checkCompatibleModel(element);
  if (element->isProxy()) addProxy(element);
  return !element->isProxy();
}

void ReferenceCollectionWithProxies::basicAdd(ModelElement const& element) {
  if (!admits(element)) return;
  if (element->isProxy()) return addProxy(element);
  // The result is dropped, so a keyed map passes over an element whose key is taken, without
  // raising.
  bracketed([&] { resolveAdd(element); });
}

void ReferenceCollectionWithProxies::addProxy(ModelElement const& proxy) {
  auto const id = admits(proxy) ? proxy->getProxyId() : std::nullopt;
  if (!id) reportInvalidValue();
  checkCompatibleModel(*id);
  bracketed([&] { keepAsProxy(proxy); });
}

void ReferenceCollectionWithProxies::keepAsProxy(ModelElement const& proxy) {
  auto const id = *proxy->getProxyId();
  if (!proxies_) proxies_ = std::make_unique<Proxies>();
  if (proxies_->byId.contains(id)) return;
  // Comes after the duplicate test, since undoing an entry that was already there would erase the
  // earlier proxy.
  keepEntering(id);
  proxies_->byId.try_emplace(id, proxy);
  proxies_->lostAt.reset();
}

// Unlike removeProxy, compares the handle as well as the id, so another proxy under the same id
// stays, and records no undo step.
void ReferenceCollectionWithProxies::dropProxy(ModelElement const& proxy) {
  if (!proxies_) return;
  if (auto const entry = proxies_->byId.find(*proxy->getProxyId());
      entry != proxies_->byId.end() && entry->second == proxy) {
    proxies_->byId.erase(entry);
  }
}

void ReferenceCollectionWithProxies::removeProxy(ModelElement const& proxy) {
  if (!proxies_ || !proxy.get() || !proxy->isProxy()) return;
  bracketed([&] {
    if (auto const entry = proxies_->byId.find(*proxy->getProxyId()); entry != proxies_->byId.end()) {
      keepLeaving(entry);
      proxies_->byId.erase(entry);
    }
  });
}

void ReferenceCollectionWithProxies::clearProxies() {
  if (!proxies_ || proxies_->byId.empty()) return;
  keepProxies();
  proxies_->byId.clear();
}

void ReferenceCollectionWithProxies::copyProxies(ReferenceCollectionWithProxies const& other) {
  keepProxies();
  // The stamp is not copied, so this collection makes a try of its own.
  proxies_ = other.proxies_ ? std::make_unique<Proxies>(Proxies{other.proxies_->byId, {}}) : nullptr;
}

void ReferenceCollectionWithProxies::keepProxies() {
  if (auto* const log = changeLog()) {
    auto former = proxies_ ? std::optional(proxies_->byId) : std::nullopt;
    log->add<ReferenceCollectionWithProxies>([former = std::move(former)](auto& collection) {
      collection.proxies_ = former ? std::make_unique<Proxies>(Proxies{*former, {}}) : nullptr;
    });
  }
}

void ReferenceCollectionWithProxies::keepLeaving(ProxyMap::const_iterator entry) {
  if (auto* const log = changeLog()) {
    log->add<ReferenceCollectionWithProxies>([entry = *entry](auto& collection) {
      if (!collection.proxies_) collection.proxies_ = std::make_unique<Proxies>();
      collection.proxies_->byId.insert(entry);
      collection.proxies_->lostAt.reset();
    });
  }
}

void ReferenceCollectionWithProxies::keepEntering(ProxyId const& id) {
  if (auto* const log = changeLog()) {
    log->add<ReferenceCollectionWithProxies>([id](auto& collection) { collection.proxies_->byId.erase(id); });
  }
}

std::vector<ModelElement> ReferenceCollectionWithProxies::getAllValuesAndProxies() const {
  auto all = getAllValues();
  if (proxies_) {
    for (auto const& [id, proxy] : proxies_->byId) all.push_back(proxy);
  }
  return all;
}

void ReferenceCollectionWithProxies::replaceProxy(ModelElement const& element, std::size_t) {
  if (!proxies_ || !admits(element) || element->isProxy()) return;
  // The id depends on whether owner and element share a model; a collection without an owner
  // counts as sharing it.
  auto const entry =
      proxies_->byId.find(element->getPersistentProxyId(!getOwner() || getOwner()->sharesModelWith(*element.get())));
  if (entry == proxies_->byId.end()) return;
  checkContainable(element);
  if (mayResolveTo(element)) takePlaceOf(entry, element);
}

void ReferenceCollectionWithProxies::resolveProxies(bool localOnly) {
  if (!proxies_) return;
  // Taken before the try, so that an element that enters during it is looked for again.
  auto const stamp = resolvableStamp();
  // If all were lost at stamp 7, further calls return here until the stamp differs or a new proxy
  // clears lostAt. Without a stamp, each call tries again.
  if (stamp && proxies_->lostAt == stamp) return;
  auto allLost = true;
  for (auto entry = proxies_->byId.begin(); entry != proxies_->byId.end();) {
    // Steps on first, because takePlaceOf erases the current entry and would invalidate the loop's
    // iterator.
    auto const current = entry++;
    if (localOnly && current->first.isCrossModel()) {
      // A skipped proxy was not tried, so a later full call at the same stamp must still reach it.
      allLost = false;
      continue;
    }
    auto const element = resolveProxy(current->second);
    if (!element) continue;
    // takePlaceOf comes last because it alone changes the collection. A proxy that is replaced
    // leaves allLost as it was, being no longer in the map.
    auto const entered = (localOnly || oppositeEndAgrees(element)) && mayContain(element) && mayResolveTo(element) &&
                         takePlaceOf(current, element);
    // One that is found but may not enter yet can be let in by a change that adds no element.
    allLost = allLost && entered;
  }
  if (allLost) proxies_->lostAt = stamp;
}

bool ReferenceCollectionWithProxies::basicContainsProxyTo(ModelElement const& element) {
  if (!proxies_ || !element || !mayContain(element)) return false;
  for (auto entry = proxies_->byId.begin(); entry != proxies_->byId.end(); ++entry) {
    // A match also puts the element in the proxy's place; returning at once keeps the erased
    // iterator from being advanced.
    if (peekResolveProxy(entry->second) == element && mayResolveTo(element) && takePlaceOf(entry, element)) return true;
  }
  return false;
}

bool ReferenceCollectionWithProxies::takePlaceOf(ProxyMap::iterator entry, ModelElement const& element) {
  // The proxy stays when the store cannot take the element, as when another holds its key in a
  // keyed map.
  if (!hasPlaceFor(element)) return false;
  takePlaceOfProxy(element, [&] {
    resolveAdd(element);
    keepLeaving(entry);
    proxies_->byId.erase(entry);
  });
  return true;
}

}  // namespace rk::zero
