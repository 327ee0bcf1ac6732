#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/model/ReferenceCollection.hpp"

namespace rk::zero {

/// A collection that keeps its unresolved proxies apart from its store, at most one for each identity. The table is
/// made for the first proxy. A proxy leaves it when the element that it stands for has entered the store, which for an
/// element that takes upkeep is a change like an insertion, however the proxy is resolved. Once none of them stands for
/// an element that can be found, they are tried again only when the model may have gained one. An element of the store
/// that becomes a proxy where it is joins them at once, so the store never holds a proxy.
class QV_API ReferenceCollectionWithProxies : public ReferenceCollection {
 public:
  ~ReferenceCollectionWithProxies() override;

  std::vector<ModelElement> getAllValuesAndProxies() const override;
  void replaceProxy(ModelElement const& element, std::size_t index) override;
  void resolveAll() final {
    if (proxies_ && getOwner()) resolveProxies(false);
  }
  void resolveLocal() final { resolveProxies(true); }
  void basicAdd(ModelElement const& element) override;
  bool basicContainsProxyTo(ModelElement const& element) override;

  /// Stores an element of the collection's class, with no bracket and no upkeep. False when its place is taken.
  virtual bool resolveAdd(ModelElement const& element) = 0;
  /// Whether `resolveAdd` would store the element.
  virtual bool hasPlaceFor(ModelElement const& element) const = 0;

  /// Raises "CannotCreateCrossModelAssociation" for a proxy into another model where the property keeps to one, and
  /// "InvalidValue" for anything but a proxy.
  void addProxy(ModelElement const& proxy);
  void removeProxy(ModelElement const& proxy);
  /// Announces nothing, so it belongs with a change that does.
  void clearProxies();

 protected:
  ReferenceCollectionWithProxies(ModelElement::Impl* owner, meta::Property const& property,
                                 meta::Property const& opposite);

  /// What precedes every insertion: the model test, and the way of a proxy. True when the element is for the store.
  bool prepareInsert(ModelElement const& element);
  void copyProxies(ReferenceCollectionWithProxies const& other);
  /// Keeps a proxy in the table, unless one of the same identity is there. Neither announced nor bracketed.
  void keepAsProxy(ModelElement const& proxy);
  /// Takes this very proxy out of the table, if it is there, and keeps nothing for a transaction: for a step that
  /// takes a change back.
  void dropProxy(ModelElement const& proxy);

 private:
  using ProxyMap = std::unordered_map<ProxyId, ModelElement>;
  struct Proxies;

  void resolveProxies(bool localOnly);
  /// Keep for a transaction how the table was before a change that is about to be made, so that it can take that back:
  /// all of it, the entry that leaves, or the identity of one that enters.
  void keepProxies();
  void keepLeaving(ProxyMap::const_iterator entry);
  void keepEntering(ProxyId const& id);
  /// Puts the element in the place of the proxy under `entry`. False, and no change, when its place is taken.
  bool takePlaceOf(ProxyMap::iterator entry, ModelElement const& element);

  std::unique_ptr<Proxies> proxies_;
};

}  // namespace rk::zero
