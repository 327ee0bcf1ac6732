/*
 * Carries out the manager's work on caches: loading, saving, reading, changing and evicting them,
 * and recording their consumers. A source's encoded info is the key to its pair in wksMap, and
 * lookups by source or key go through cacheAt, which decides whether a pair counts as a cache.
 * Assigning or deleting a variable marks the cache dirty, and a successful save makes it clean
 * again. The pairs keep currentCacheSize up to date through recount, and createCache compares it
 * with the threshold before it adds a pair. init has to run before consumers are registered or
 * room is made.
 */
#include <unordered_set>
#include <utility>

#include "model-support/Diagnostics.hpp"
#include "model-support/LoadOrder.hpp"
#include "model-support/LogChannels.hpp"
#include "model-support/Singleton.hpp"
#include "platform/adapter/AdapterManagerV2.hpp"
#include "platform/foundation/Feature.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/interpreter/Evaluation.hpp"
#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"
#include "qv/data/srccache/cachemgr/SourceChecks.hpp"
#include "qv/data/srccache/cachemgr/eviction/DefaultEvictionPolicy.hpp"

namespace qv::data::srccache::cachemgr {
namespace {

using adapter::AdapterError;
using adapter::AdapterManagerV2;
using boost::uuids::uuid;
using rk::zero::Model;

// Counted in variables: a total of 2000 is still within the threshold, and 2001 is the first that
// asks for eviction.
constexpr std::uint64_t initialThreshold = 2000;
constexpr std::size_t initialWorkspaceCapacity = 100;

[[maybe_unused]] constexpr QvFeature feature("DataSourceCache");
// The priority fixes when this object is built relative to static objects in other source files,
// and in reverse when it is destroyed; without it that order is unspecified.
[[gnu::init_priority(load_order::cacheManager)]] Singleton<DataCacheManager> singleton;
bool instantiated = false;

}  // namespace

// The process-wide manager

DataCacheManager DataCacheManager::getInstance() {
  auto instance = Singleton<DataCacheManager>::get([] { return Model::create(); },
                                                   [](DataCacheManager const& created) {
                                                     // This makes the registry and the eviction policy
                                                     // that later calls demand through live(), so it is
                                                     // part of creation and not left to callers.
                                                     created->init();
                                                     log::cacheMgr("... cachemgr singleton instance created");
                                                   });
  log::cacheMgr("+++ cachemgr instance obtained");
  return instance;
}

DataCacheManager DataCacheManager::findInstance() { return Singleton<DataCacheManager>::find(); }

bool DataCacheManager::isInstantiated() { return instantiated; }

// Running it again on a manager in use keeps the caches and their total, but replaces the registry
// and with it forgets all consumers.
void DataCacheManager::Impl::init() {
  setMemoryUsageThreshold(initialThreshold);
  instantiated = true;
  setCurrentEvictionPolicy(eviction::DefaultEvictionPolicy::create(getModel()));
  setConsumerMap(SourceConsumerPairMapContainer::create(getModel()));
}

void DataCacheManager::Impl::aboutToDestroy() {
  log::cacheMgr("--- aboutToDestroy");
  instantiated = false;
}

std::uint64_t DataCacheManager::Impl::tmp_getTotalCacheSize() const { return currentCacheSize_; }

std::uint64_t DataCacheManager::Impl::tmp_getMemoryUsageThreshold() const { return memoryUsageThreshold_; }

// Lowering the threshold evicts nothing by itself; the next createCache is the first to act on it.
void DataCacheManager::Impl::tmp_setMemoryUsageThreshold(std::uint64_t newSize) {
  if (newSize != 0) setMemoryUsageThreshold(newSize);
}

// The state of a cache

SourceWorkspacePair::Impl* DataCacheManager::Impl::cacheAt(std::u16string const& key) const {
  auto const* recent = recent_.get();
  // The remembered pair is used only while it is still contained in this manager and has the same
  // key. The container test rejects a pair that has left the manager, so the code that drops pairs
  // need not reset recent_.
  if (!recent || recent->basicContainer() != this || !rk::zero::SameKey()(recent->getSource(), key))
    recent_ = getWksMap()[key];
  auto* const cache = recent_.get();
  // A pair without a workspace is answered like no pair at all, so callers need only test for
  // null. The pair itself stays in the map until it is dropped.
  return cache && cache->getWorkspace() ? cache : nullptr;
}

SourceWorkspacePair::Impl* DataCacheManager::Impl::cacheOf(DataSourceInfo const& src) const {
  return cacheAt(live(src)->getEncodedInfo());
}

inWorkSpace_tag* DataCacheManager::Impl::workspaceOf(DataSourceInfo const& src) const {
  auto const* cache = cacheOf(src);
  return cache ? cache->getWorkspace() : nullptr;
}

CacheStatus DataCacheManager::Impl::getCacheStatus(std::u16string const& src) const {
  auto const* cache = cacheAt(src);
  // The dirty flag counts only for a pair that still has its workspace; for any other, cacheAt
  // gives null and the status is Missing.
  if (cache && cache->getIsWksDirty()) return CacheStatus::Dirty;
  log::cacheMgr(cache ? "--- cache status: CLEAN | src: " : "--- cache status: MISSING | src: ", src);
  return cache ? CacheStatus::Clean : CacheStatus::Missing;
}

bool DataCacheManager::Impl::isCacheDirty(DataSourceInfo const& src) const {
  auto const* cache = cacheOf(src);
  return cache && cache->getIsWksDirty();
}

std::u16string DataCacheManager::Impl::getSavedSourceChecksum(DataSourceInfo const& src) const {
  auto const* cache = cacheOf(src);
  return cache ? cache->getSavedSourceChecksum() : std::u16string();
}

adapter::DataContainer DataCacheManager::Impl::getCacheContainer(DataSourceInfo const& src) const {
  auto const* cache = cacheOf(src);
  return cache ? cache->getDataContainer() : adapter::DataContainer();
}

// Loading

CacheUpdateResult DataCacheManager::Impl::updateCache(DataSourceInfo const& src, qvsvDiagnosticImpl** error) {
  auto const fileStatus = getSourceFileStatus(src, error);
  // Without a file status nothing is touched, so a cache loaded earlier stays as it is.
  if (!fileStatus) return CacheUpdateResult::Incomplete;

  // A pair that is no cache would stand in the way of a new one.
  if (!isCached(src)) dropCache(src->getEncodedInfo());

  switch (getCacheStatus(src->getEncodedInfo())) {
    // Refused whatever the file status: a dirty cache is reported even when the file has not
    // changed and there would be nothing to reload.
    case CacheStatus::Dirty:
      report(error, messages::about<messages::UpdateDirtyCache>(src));
      return CacheUpdateResult::NotUpdated;
    case CacheStatus::Clean:
      if (fileStatus == SourceFileStatus::UnChanged) return CacheUpdateResult::NotUpdated;
      // The reload fills the pair that is already in the map, so no room is made and no other
      // cache is evicted for it.
      loadSourceIntoCache(src, error);
      break;
    case CacheStatus::Missing:
      createAndLoad(src, error);
      break;
  }
  // The pointer behind error must be null on entry. A diagnostic left over from an earlier call
  // would pass for a failure of this one, and createAndLoad would drop the cache it has just
  // filled.
  return *error ? CacheUpdateResult::Incomplete : CacheUpdateResult::Updated;
}

// Not in a transaction: abandoning one would bring back the caches that were evicted, with their workspaces emptied.
void DataCacheManager::Impl::createAndLoad(DataSourceInfo const& src, qvsvDiagnosticImpl** error) {
  // Room is made here, before the load is known to succeed, so a load that fails may still have
  // cost other caches their place.
  createCache(src);
  try {
    loadSourceIntoCache(src, error);
  } catch (...) {
    dropCache(src->getEncodedInfo());
    throw;
  }
  // A load can fail by raising or by reporting. Both ways drop the new pair, so the source is left
  // without a cache and not with an empty one.
  if (*error) dropCache(src->getEncodedInfo());
}

void DataCacheManager::Impl::createCache(DataSourceInfo const& src) {
  auto const& key = live(src)->getEncodedInfo();
  // Done before the new pair exists, so its size is not yet part of the total. With 1990 variables
  // cached and a threshold of 2000, a source of 50 evicts nothing and brings the total to 2040; it
  // is the next new cache that makes room.
  makeRoom();

  auto const container = adapter::DataContainer::create(getModel());
  container->setDataCache(inCreateWorkspace(initialWorkspaceCapacity));
  container->setDataModel(Model::create());
  auto const cache = SourceWorkspacePair::create(getModel());
  // The map takes its key from the pair's source, so this must be set before the insert.
  cache->setSource(key);
  cache->setDataContainer(container);
  getWksMapMutable().insert(cache);
  log::cacheMgr("--- cache created | src: ", key);
}

void DataCacheManager::Impl::loadSourceIntoCache(DataSourceInfo const& src, qvsvDiagnosticImpl** error) {
  // The pair as it is: a new one holds nothing yet, and so is no cache until this has filled it.
  auto const cache = getWksMap()[live(src)->getEncodedInfo()];
  auto const container = cache ? cache->getDataContainer() : adapter::DataContainer();
  // Returns without an error, so a caller must have made the pair with createCache or found it in
  // the map first.
  if (!container) return;

  auto const outcome = AdapterManagerV2::getData(src->getSrcName(), src->getSectionName(), container,
                                                 cache->getSavedSourceChecksum(), Model::createTransientModel());
  // On failure the pair keeps the checksums and the size it had before.
  if (outcome.hasErrors()) {
    *error = AdapterError::convertAdapterErrorsToDiagnostic({outcome});
    return;
  }

  // The checksum of what was read. That of the file as it is now may cover an edit that the cache has not seen.
  auto const checksum = container->getChecksum();
  cache->setWksChecksum(checksum);
  cache->setSavedSourceChecksum(checksum);
  cache->setWksSize(container->getDataCache()->size());
}

// Saving

namespace {

// A source without a cache has no saved checksum, and so is refused too; its message says why, since its file may be as
// it was. Other sections of the file may have been saved.
void reportChangedOnDisk(DataSourceInfo const& src, bool cached, qvsvDiagnosticImpl** error) {
  log::cacheMgr("--- not saved, changed on disk | section: ", src->getSectionName(), " | src: ", src->getSrcName());
  report(error, messages::about<messages::DataSourceChangedOnDisk>(src, cached ? "Section" : "Uncached"));
}

}  // namespace

void DataCacheManager::Impl::serialize(DataSourceInfo const& src, qvsvDiagnosticImpl** error) {
  auto const fileStatus = getSourceFileStatus(src, error);
  if (fileStatus == SourceFileStatus::Changed) reportChangedOnDisk(src, cacheOf(src) != nullptr, error);
  // The writing adapters are checked last, so a clean cache returns without a complaint even if no
  // adapter could write its source.
  if (fileStatus != SourceFileStatus::UnChanged || !isCacheDirty(src) || !checkWritingAdapters(src, error)) return;

  // A handle in place of the borrowed pointer, since the pair is still needed after the adapters
  // have run.
  auto const cache = SourceWorkspacePair::of(cacheOf(src));
  auto const transient = Model::createTransientModel();
  auto const written = adapter::ChangeReport::create(transient);
  auto const outcome = AdapterManagerV2::writeData(src->getSrcName(), src->getSectionName(), cache->getDataContainer(),
                                                   written, transient);

  // The checksum of what was written, as in a load. A write can reach the file and still fail, as when it is not
  // synced.
  if (!written->getChecksum().empty()) cache->setSavedSourceChecksum(written->getChecksum());
  // The file can change between the status check above and the write. The adapter's finding then
  // gets the same message as the earlier check.
  if (outcome.isChangedOnDisk()) {
    reportChangedOnDisk(src, true, error);
  } else if (outcome.hasErrors()) {
    *error = AdapterError::convertAdapterErrorsToDiagnostic({outcome});
  } else {
    // Reached only after a write without errors. Otherwise the cache stays dirty, and a later save
    // can try again.
    cache->setIsWksDirty(false);
  }
}

// Consumers

void DataCacheManager::Impl::registerConsumer(uuid const& consumer, std::vector<DataSourceInfo> const& srcs,
                                              qvsvDiagnosticImpl** error) {
  log::cacheMgr("+++ register consumer: ", consumer);
  auto const registry = live(getConsumerMap());
  for (auto const& src : srcs) {
    collecting(error, [&](auto local) { checkReadable(src, local); });
  }
  // Tested after the loop and not inside it, so the sources behind a failing one are checked too.
  // Nothing has been registered at this point.
  if (*error) return;

  // The list belongs to the caller, so the pointer must not outlast this call; Restore resets it
  // on return and on an exception alike. Putting back the outer value, not null, keeps the list of
  // an enclosing registration in force.
  auto const* const outer = std::exchange(serving_, &srcs);
  struct Restore {
    std::vector<DataSourceInfo> const*& serving;
    std::vector<DataSourceInfo> const* outer;
    ~Restore() { serving = outer; }
  } const restore{serving_, outer};
  for (auto const& src : srcs) {
    auto const& key = src->getEncodedInfo();
    // A source listed twice is loaded once, as it has an entry and a cache the second time. One
    // that is cached but has no entry still goes through updateCache, and an error from there ends
    // the registration.
    if (!registry->hasInfoForSource(key) || !isCached(src)) updateCache(src, error);
    if (*error) return;

    // Asked again and not remembered from above, because updateCache can change the registry when
    // it makes room.
    if (!registry->hasInfoForSource(key)) {
      auto const entry = SourceConsumerPair::create(getModel());
      entry->initSource(key);
      registry->registerConsumerPair(entry);
    }
    registry->insertConsumerForSource(consumer, key);
    log::cacheMgr("      + source: ", key);
  }
}

void DataCacheManager::Impl::unregisterConsumer(uuid const& consumer, std::vector<DataSourceInfo> const& srcs) {
  // Called for its check alone: without a registry this raises before any source is looked at.
  live(getConsumerMap());
  std::vector<std::u16string> keys;
  keys.reserve(srcs.size());
  // All keys are gathered before the first removal, so an invalid source raises while the registry
  // is still unchanged.
  for (auto const& src : srcs) keys.push_back(live(src)->getEncodedInfo());
  unregisterConsumerOf(consumer, keys);
}

void DataCacheManager::Impl::unregisterConsumerOf(uuid const& consumer, std::vector<std::u16string> const& keys) {
  log::cacheMgr("+++ unregister consumer: ", consumer);
  auto const registry = live(getConsumerMap());
  for (auto const& key : keys) {
    // A source that was never registered, or whose entry went when room was made, is passed over
    // without an error.
    if (!registry->hasInfoForSource(key)) continue;
    registry->removeConsumerForSource(consumer, key);
    log::cacheMgr("      - source: ", key);
  }
}

bool DataCacheManager::Impl::isConsumedBy(std::u16string const& key, uuid const& consumer) const {
  // No live() here: before init the answer is simply false.
  auto const registry = getConsumerMap();
  auto const entry = registry ? registry->getConsumerMap()[key] : SourceConsumerPair();
  return entry && entry->getConsumers().contains(consumer);
}

// Variables

SharedConstNvarrayPtr DataCacheManager::Impl::getVariableValue(std::u16string const& varName,
                                                               DataSourceInfo const& src) {
  log::cacheMgr("+++ Look for value: ", varName, " | src: ", src->getSrcName());
  auto const* workspace = workspaceOf(src);
  return workspace ? inGetValueFromWorkspace(*workspace, fl::i18n::to_string(varName)) : nullptr;
}

nvArray_tag* DataCacheManager::Impl::copyVariableToVORLAX(std::u16string const& varName, DataSourceInfo const& src) {
  log::cacheMgr("+++ Copy variable: ", varName, " | src: ", src->getSrcName());
  // The shared value is held until the end of this expression, long enough to be copied. Changing
  // the copy does not touch the cache.
  return nvCreateDeepCopy(getVariableValue(varName, src).get());
}

void DataCacheManager::Impl::getAllVariablesInSource(DataSourceInfo const& src, std::vector<DataDefinition>& dataVec,
                                                     Model const& mdl) {
  log::cacheMgr("+++ Get all variables | src: ", src->getSrcName());
  // Comes before the lookup, so an unsuitable model is refused even for a source without a cache,
  // and before anything is appended.
  rk::zero::checkCanCreateIn(mdl);
  auto const* workspace = workspaceOf(src);
  if (!workspace) return;

  WorkSpaceIterator variables(*workspace, false, false, true);
  SharedConstNvarrayPtr value;
  std::string name;
  for (variables.reset(); variables.get_next_variable(value, name);) {
    dataVec.push_back(makeDataDefinition(fl::i18n::to_ustring(name), src->getSrcName(), value, mdl));
  }
}

nvArray_tag* DataCacheManager::Impl::evalInWorkspace(DataSourceInfo const& src,
                                                     std::u16string const& exprToEval) const {
  log::cacheMgr("+++ evalin expression | src: ", src->getSrcName());
  auto const* workspace = workspaceOf(src);
  if (!workspace) return nullptr;

  nvArray_tag* output = nullptr;
  auto const status =
      inEvalExpInDesiredWS(exprToEval, *workspace, 1, &output, true, Brevandel::qoa::EvalSource::Unspecified);
  // Wrapped before the status is tested, so that an array delivered by a failed evaluation is
  // released and not leaked.
  auto result = matrix::from_vorlax(output);
  return status == 0 ? matrix::to_vorlax(std::move(result)) : nullptr;
}

DuplicateVariables DataCacheManager::Impl::getDuplicateVariables(std::vector<DataSourceInfo> const&) { return {}; }

void DataCacheManager::Impl::assignInVariable(std::u16string const& varName, nvArray_tag const* val,
                                              DataSourceInfo const& src) {
  auto* const cache = cacheOf(src);
  if (!cache || !cache->getWorkspace()) return;
  inAssignInDesiredWS(val, fl::i18n::to_string(varName), *cache->getWorkspace());
  // Set after the assignment, so that one which raises leaves a clean cache clean.
  cache->setIsWksDirty(true);
}

void DataCacheManager::Impl::deleteVariable(std::u16string const& varName, DataSourceInfo const& src) {
  auto* const workspace = workspaceOf(src);
  // Only a deletion that the host confirms makes the cache dirty.
  if (workspace && inClearArrayInDesiredWS(*workspace, fl::i18n::to_string(varName))) cacheOf(src)->setIsWksDirty(true);
}

// Dropping caches

bool DataCacheManager::Impl::needToEvict() const { return currentCacheSize_ > memoryUsageThreshold_; }

DataCacheManager::Impl* DataCacheManager::Impl::holderOf(SourceWorkspacePair::Impl const& cache) {
  // The link, not the entry: a restore puts back each link and each map in its own step, in no order that helps, and
  // where the two differ for a moment a change of the link follows at once.
  auto* const manager = dynamic_cast<Impl*>(cache.basicContainer());
  return manager && manager->isLive() &&
                 cache.containmentFeature() == rk::zero::internal::metaElement<&Meta::DataCacheManager_wksMap>()
             ? manager
             : nullptr;
}

// Without a record, and in every earlier count that an abandon would put back: no abandon brings back the variables
// of an emptied workspace, nor the ones that it ends. This may run while a pair is reclaimed, and must not raise.
void DataCacheManager::Impl::recount(std::uint64_t added, std::uint64_t adds) {
  // Takes out the old share and adds the new one: a total of 100 with a share going from 30 to 50
  // becomes 120. The minimum keeps the unsigned count from wrapping: a total of 20 with an old
  // share of 30 drops to 0 before the new share is added.
  auto const move = [&](std::uint64_t& count) { count = count - std::min(count, added) + adds; };
  move(currentCacheSize_);
  forEachOpenRecord([&](rk::zero::ModelElement::Impl::Storage& record) {
    // A record that has not kept the size would put none back, so it has nothing to correct.
    if (record.isKept(Properties::Of<&Impl::currentCacheSize_>::index)) {
      move(static_cast<Storage&>(record).savedValueOf<&Impl::currentCacheSize_>());
    }
  });
}

void DataCacheManager::Impl::makeRoom() {
  // Returning before the live() calls lets caches be created without a registry or a policy while
  // the total is within the threshold.
  if (!needToEvict()) return;
  auto const registry = live(getConsumerMap());
  auto victims = live(getCurrentEvictionPolicy())->findVictims(registry);
  if (serving_ && !victims.empty()) {
    std::unordered_set<std::u16string> requested;
    for (auto const& src : *serving_) requested.insert(src->getEncodedInfo());
    // Sparing the requested sources comes before the threshold: if the policy names only those,
    // nothing is evicted and the total stays above it.
    std::erase_if(victims, [&](auto const& key) { return requested.contains(key); });
  }
  evictWorkspaceObjects(victims);
  for (auto const& victim : victims) registry->removeConsumerPairForSource(victim);
}

void DataCacheManager::Impl::evictWorkspaceObjects(std::vector<std::u16string> const& sources) {
  for (auto const& key : sources) {
    // Tested for each key and not left to the policy, so a policy that names a dirty source cannot
    // discard its changes.
    if (getCacheStatus(key) != CacheStatus::Clean) continue;
    dropCache(key);
    log::cacheMgr("--- Evicted cache: ", key);
  }
}

void DataCacheManager::Impl::clearCacheContainers() {
  if (!hasWksMap()) return;
  log::cacheMgr("--- clearCacheContainers");
  for (auto const& [key, cache] : getWksMap()) {
    log::cacheMgr("      -", key);
    // Emptied before the map lets go of it, since a pair still held elsewhere would otherwise keep
    // its variables.
    cache->clearWks();
  }
  getWksMapMutable().clear();
}

void DataCacheManager::Impl::dropCache(std::u16string const& key) {
  auto const cache = getWksMap()[key];
  // A key without a pair is no error, which lets updateCache call this for any source that is not
  // cached.
  if (!cache) return;
  // The pair is emptied while it is still in the map, where holderOf can find this manager to
  // lower the total.
  cache->clearWks();
  getWksMapMutable().erase(key);
}

}  // namespace qv::data::srccache::cachemgr
