#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qv/data/srccache/CacheUpdateResult.hpp"
#include "qv/data/srccache/DataDefinition.hpp"
#include "qv/data/srccache/DataSourceInfo.hpp"
#include "qv/data/srccache/cachemgr/CacheStatus.hpp"
#include "qv/data/srccache/cachemgr/DuplicateVariables.hpp"
#include "qv/data/srccache/cachemgr/SourceWorkspacePair.hpp"
#include "qv/data/srccache/cachemgr/eviction/IEvictionPolicy.hpp"

namespace qv::data::srccache::cachemgr {

/// Keeps one workspace for each data source, and knows which connections consume it.
///
/// - A cache is whole or missing: a load that fails leaves the one that was there, or none. A pair whose container is
///   gone or holds nothing is no cache, whatever else it says, and its variables do not count.
/// - A dirty cache is never reloaded or evicted. Only a save or `clearCacheContainers` ends that state.
/// - `currentCacheSize` is the sum of `wksSize` over the caches. It and the threshold count variables, not bytes. Each
///   cache moves it by what it adds, whenever that changes, as when its container is destroyed behind the manager's
///   back. An abandoned transaction takes back a change made through the setter, and none of these.
///
/// An operation with an `error` reports through it; see `CacheConnection`. An empty or destroyed source raises
/// "InvalidValue", and so does an operation that needs what `init` makes.
class QV_API DataCacheManager : public HandleOf<DataCacheManager, &Meta::DataCacheManagerClass> {
 public:
  class Impl;

  /// The process-wide manager, made and initialised on first use and again after it was destroyed.
  static DataCacheManager getInstance();
  /// The same if it exists, else an empty handle.
  static DataCacheManager findInstance();
  /// True from the `init` of any manager until the destruction of any.
  static bool isInstantiated();

  static auto const& wksMap() { return queryHandle<SourceWorkspacePair, &Meta::DataCacheManager_wksMap>(); }
  static auto const& consumerMap() {
    return queryHandle<SourceConsumerPairMapContainer, &Meta::DataCacheManager_consumerMap>();
  }
  static auto const& currentEvictionPolicy() {
    return queryHandle<eviction::IEvictionPolicy, &Meta::DataCacheManager_currentEvictionPolicy>();
  }
  static auto const& memoryUsageThreshold() {
    return queryHandle<std::uint64_t, &Meta::DataCacheManager_memoryUsageThreshold>();
  }
  static auto const& currentCacheSize() {
    return queryHandle<std::uint64_t, &Meta::DataCacheManager_currentCacheSize>();
  }
};

class QV_API DataCacheManager::Impl : public ElementOf<DataCacheManager> {
 public:
  class BuilderImpl;
  using Caches = rk::zero::UnorderedElementMap<std::u16string, SourceWorkspacePair>;
  using ElementOf::ElementOf;

  void aboutToDestroy() override;

  /// Sets the threshold to 2000, and makes a default eviction policy and an empty consumer registry. Caches stay.
  virtual void init();
  /// Loads a source that has no cache, and reloads a clean one that has changed on disk.
  virtual CacheUpdateResult updateCache(DataSourceInfo const& src, qvsvDiagnosticImpl** error);
  /// Empty for a source without a cache.
  virtual std::u16string getSavedSourceChecksum(DataSourceInfo const& src) const;

  /// Checks all sources first, and registers none unless all are readable. Then it registers them in order, up to the
  /// first that cannot be loaded. One that has a consumer entry and a cache is not refreshed. Making room for one of
  /// them evicts none of the others, nor takes their entries: the outcome does not depend on their order.
  virtual void registerConsumer(boost::uuids::uuid const& consumer, std::vector<DataSourceInfo> const& srcs,
                                qvsvDiagnosticImpl** error);
  /// Entries and caches stay.
  virtual void unregisterConsumer(boost::uuids::uuid const& consumer, std::vector<DataSourceInfo> const& srcs);
  /// The same by the sources' keys.
  void unregisterConsumerOf(boost::uuids::uuid const& consumer, std::vector<std::u16string> const& keys);
  /// Whether `consumer` is among the consumers of the source under `key`.
  bool isConsumedBy(std::u16string const& key, boost::uuids::uuid const& consumer) const;

  // A source without a cache has no variables to these, and is not changed by them. A plain array is the caller's.

  virtual SharedConstNvarrayPtr getVariableValue(std::u16string const& varName, DataSourceInfo const& src);
  /// Appends to `dataVec`.
  virtual void getAllVariablesInSource(DataSourceInfo const& src, std::vector<DataDefinition>& dataVec,
                                       rk::zero::Model const& mdl);
  /// Null when the evaluation fails.
  virtual nvArray_tag* evalInWorkspace(DataSourceInfo const& src, std::u16string const& exprToEval) const;
  virtual nvArray_tag* copyVariableToVORLAX(std::u16string const& varName, DataSourceInfo const& src);
  /// Always an empty handle: duplicates are not computed.
  virtual DuplicateVariables getDuplicateVariables(std::vector<DataSourceInfo> const& srcs);
  virtual adapter::DataContainer getCacheContainer(DataSourceInfo const& src) const;
  /// Raises, and leaves the cache as it was, when the host refuses the name or the value.
  virtual void assignInVariable(std::u16string const& varName, nvArray_tag const* val, DataSourceInfo const& src);
  virtual void deleteVariable(std::u16string const& varName, DataSourceInfo const& src);

  /// Drops every cache, unsaved changes included. Consumer entries stay.
  virtual void clearCacheContainers();
  /// Writes a dirty cache back. Reports "DataSourceChangedOnDisk" for a source that has changed, dirty or not.
  virtual void serialize(DataSourceInfo const& src, qvsvDiagnosticImpl** error);
  virtual bool isCacheDirty(DataSourceInfo const& src) const;
  bool isCached(DataSourceInfo const& src) const { return workspaceOf(src) != nullptr; }

  virtual std::uint64_t tmp_getTotalCacheSize() const;
  virtual std::uint64_t tmp_getMemoryUsageThreshold() const;
  /// Ignores 0.
  virtual void tmp_setMemoryUsageThreshold(std::uint64_t newSize);

  // For the manager's own use. Texts are the keys of sources.

  virtual CacheStatus getCacheStatus(std::u16string const& src) const;
  /// An empty cache. This is the one moment at which others are evicted.
  virtual void createCache(DataSourceInfo const& src);
  virtual void loadSourceIntoCache(DataSourceInfo const& src, qvsvDiagnosticImpl** error);
  virtual bool needToEvict() const;
  /// Only the clean ones.
  virtual void evictWorkspaceObjects(std::vector<std::u16string> const& sources);

  /// The live manager that contains `cache` through `wksMap`; null when none does.
  static Impl* holderOf(SourceWorkspacePair::Impl const& cache);
  /// Moves `currentCacheSize` from what one cache added to it to what it adds now. For `SourceWorkspacePair`, which
  /// knows when.
  void recount(std::uint64_t added, std::uint64_t adds);

  Caches const& getWksMap() const { return read<&Impl::wksMap_>(); }
  Caches& getWksMapMutable() { return read<&Impl::wksMap_>(); }
  bool hasWksMap() const { return has<&Impl::wksMap_>(); }
  SourceWorkspacePair createIntoWksMap(SourceWorkspacePair::BuilderWrapper pair, boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::wksMap_>(pair, id);
  }

  SourceConsumerPairMapContainer getConsumerMap() const { return read<&Impl::consumerMap_>(); }
  bool hasConsumerMap() const { return has<&Impl::consumerMap_>(); }
  void basicSetConsumerMap(SourceConsumerPairMapContainer const& registry) { consumerMap_ = registry; }
  void setConsumerMap(SourceConsumerPairMapContainer const& registry) { assign<&Impl::consumerMap_>(registry); }
  SourceConsumerPairMapContainer createIntoConsumerMap(SourceConsumerPairMapContainer::BuilderWrapper registry,
                                                       boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::consumerMap_>(registry, id);
  }

  eviction::IEvictionPolicy getCurrentEvictionPolicy() const { return read<&Impl::currentEvictionPolicy_>(); }
  bool hasCurrentEvictionPolicy() const { return has<&Impl::currentEvictionPolicy_>(); }
  void basicSetCurrentEvictionPolicy(eviction::IEvictionPolicy const& policy) { currentEvictionPolicy_ = policy; }
  void setCurrentEvictionPolicy(eviction::IEvictionPolicy const& policy) {
    assign<&Impl::currentEvictionPolicy_>(policy);
  }

  std::uint64_t getMemoryUsageThreshold() const { return memoryUsageThreshold_; }
  void setMemoryUsageThreshold(std::uint64_t threshold) { assign<&Impl::memoryUsageThreshold_>(threshold); }
  std::uint64_t getCurrentCacheSize() const { return currentCacheSize_; }
  void setCurrentCacheSize(std::uint64_t size) { assign<&Impl::currentCacheSize_>(size); }

 private:
  /// These are null when there is none, and are only borrowed: they are on the way of every read.
  SourceWorkspacePair::Impl* cacheAt(std::u16string const& key) const;
  SourceWorkspacePair::Impl* cacheOf(DataSourceInfo const& src) const;
  inWorkSpace_tag* workspaceOf(DataSourceInfo const& src) const;

  void makeRoom();
  void createAndLoad(DataSourceInfo const& src, qvsvDiagnosticImpl** error);
  void dropCache(std::u16string const& key);

  std::uint64_t memoryUsageThreshold_;
  std::uint64_t currentCacheSize_;
  SourceConsumerPairMapContainer consumerMap_;
  eviction::IEvictionPolicy currentEvictionPolicy_;
  std::unique_ptr<Caches> wksMap_;
  /// The sources of the registration being served, which making room for one of them spares. No model data.
  std::vector<DataSourceInfo> const* serving_ = nullptr;
  /// The cache that was asked for last. Reads come in runs, and comparing a path is much cheaper than hashing it.
  mutable SourceWorkspacePair recent_;

 public:
  using Properties =
      PropertyList<Containments<&Impl::wksMap_, &Meta::DataCacheManager_wksMap, &SourceWorkspacePair::Impl::getSource>,
                   Containment<&Impl::consumerMap_, &Meta::DataCacheManager_consumerMap>,
                   Reference<&Impl::currentEvictionPolicy_, &Meta::DataCacheManager_currentEvictionPolicy>,
                   Attribute<&Impl::memoryUsageThreshold_, &Meta::DataCacheManager_memoryUsageThreshold, 4U>,
                   Attribute<&Impl::currentCacheSize_, &Meta::DataCacheManager_currentCacheSize>>;
};

class DataCacheManager::Impl::BuilderImpl : public BuilderFields<DataCacheManager> {
 public:
  using BuilderFields::BuilderFields;

  void doAddWksMap(ChildBuilder pair) { giveChild<&Impl::wksMap_>(std::move(pair)); }
  void doClearWksMap() { give<&Impl::wksMap_>().clear(); }
  SourceConsumerPairMapContainer getConsumerMap() const { return givenChild<&Impl::consumerMap_>(); }
  void doSetConsumerMap(ChildBuilder registry) { giveChild<&Impl::consumerMap_>(std::move(registry)); }
  eviction::IEvictionPolicy getCurrentEvictionPolicy() const { return given<&Impl::currentEvictionPolicy_>(); }
  void doSetCurrentEvictionPolicy(eviction::IEvictionPolicy const& policy) {
    give<&Impl::currentEvictionPolicy_>() = policy;
  }
  std::uint64_t getMemoryUsageThreshold() const { return given<&Impl::memoryUsageThreshold_>(); }
  void doSetMemoryUsageThreshold(std::uint64_t threshold) { give<&Impl::memoryUsageThreshold_>() = threshold; }
  std::uint64_t getCurrentCacheSize() const { return given<&Impl::currentCacheSize_>(); }
  void doSetCurrentCacheSize(std::uint64_t size) { give<&Impl::currentCacheSize_>() = size; }
};

}  // namespace qv::data::srccache::cachemgr
