/*
 * Keeps every data source that a registered connection counts open through its adapter. Two
 * records move together: the model's map holds one number for each open source, and counted_
 * holds, for each connection, the sources it has added to those numbers. Registering a connection
 * or entering sources goes through count, which opens a source at its first use; unregistering or
 * leaving goes through release, which closes it at the last.
 */
#include "qv/data/srccache/CacheConnectionManager.hpp"

#include "model-support/LoadOrder.hpp"
#include "model-support/LogChannels.hpp"
#include "model-support/Singleton.hpp"
#include "platform/adapter/AdapterManagerV2.hpp"

namespace qv::data::srccache {
namespace {

using adapter::AdapterManagerV2;
using boost::uuids::uuid;
using foundation::FirstFailure;
using rk::zero::Model;

[[gnu::init_priority(load_order::connectionManager)]] Singleton<CacheConnectionManager> singleton;

Model makeModel() {
  auto model = Model::create();
  // Asks for the data cache manager first, so making this manager also makes sure that one is
  // there, and puts both models in one constellation.
  model->migrateToConstellation(cachemgr::DataCacheManager::getInstance()->getModel()->getModelConstellation());
  return model;
}

}  // namespace

CacheConnectionManager CacheConnectionManager::getInstance() {
  auto instance = Singleton<CacheConnectionManager>::get(
      makeModel, [](CacheConnectionManager const&) { log::connMgr("*** ConnMgr created"); });
  log::connMgr("*** ConnMgr instance obtained");
  return instance;
}

CacheConnectionManager CacheConnectionManager::findInstance() { return Singleton<CacheConnectionManager>::find(); }

bool CacheConnectionManager::Impl::isConnectionValid(uuid const& uuid) const {
  return static_cast<bool>(getConnection(uuid));
}

CacheConnection CacheConnectionManager::Impl::getConnection(uuid const& uuid) const {
  auto const pair = getUuidConnMap()[uuid];
  return pair ? pair->getConn() : CacheConnection();
}

std::uint64_t CacheConnectionManager::Impl::getNumberOfConnections() const { return getUuidConnMap().size(); }

void CacheConnectionManager::Impl::registerConnection(CacheConnection const& conn) {
  auto const id = live(conn)->getUuid();
  log::connMgr("*** Register uuid:   ", id);

  auto const pair = UUIDConnPair::create(getModel());
  pair->setConnUuid(id);
  pair->setConn(conn);
  // Stands before the try on purpose: a duplicate uuid raises here, and the handler below must not
  // erase the entry of the connection that already holds it.
  getUuidConnMapMutable().insert(pair);
  try {
    auto const transient = Model::createTransientModel();
    count(counted_[id], conn->getDataSourceClosure(transient));
  } catch (...) {
    counted_.erase(id);
    getUuidConnMapMutable().erase(id);
    throw;
  }
}

void CacheConnectionManager::Impl::unregisterConnection(uuid const& uuid) {
  log::connMgr("*** Unregister uuid: ", uuid);
  auto const conn = getConnection(uuid);
  // Taking the node out keeps the counted sources at hand for the release below, while counted_ no
  // longer knows the connection.
  auto entry = counted_.extract(uuid);
  getUuidConnMapMutable().erase(uuid);  // `uuid` may be the entry's own key, and go with it
  if (entry.empty()) return;

  // In the order of the closure, and then whatever else is counted.
  std::vector<std::u16string> keys;
  if (conn) {
    auto const transient = Model::createTransientModel();
    for (auto const& source : conn->getDataSourceClosure(transient)) keys.push_back(source->getEncodedInfo());
  }
  // Keys may now occur twice, which release tolerates. With a closure of B, A and counted sources
  // A, B, C, the list is B, A, A, B, C, and the sources are released as B, A, C.
  for (auto const& [key, source] : entry.mapped()) keys.push_back(key);
  release(entry.mapped(), keys);
}

void CacheConnectionManager::Impl::countEnteredSources(CacheConnection const& conn,
                                                       std::vector<DataSourceInfo> const& entered) {
  // The comparison also turns away another connection under the same uuid, and keeps counted_[]
  // from making an entry for an unregistered one.
  if (getConnection(conn->getUuid()) == conn) count(counted_[conn->getUuid()], entered);
}

void CacheConnectionManager::Impl::releaseLeftSources(CacheConnection const& conn) {
  if (getConnection(conn->getUuid()) != conn) return;
  std::vector<std::u16string> counted;
  for (auto const& [key, source] : counted_[conn->getUuid()]) counted.push_back(key);
  releaseLeftSources(conn, counted);
}

void CacheConnectionManager::Impl::releaseLeftSources(CacheConnection const& conn,
                                                      std::vector<std::u16string> const& keys) {
  if (getConnection(conn->getUuid()) != conn) return;
  auto left = keys;
  // Drops the keys that the closure still holds, so only those that left remain to be released.
  std::erase_if(left, [&](auto const& key) { return conn->getSrcClosure().contains(key); });
  release(counted_[conn->getUuid()], left);
}

void CacheConnectionManager::Impl::count(Counted& counted, std::vector<DataSourceInfo> const& sources) {
  std::vector<std::u16string> done;
  try {
    for (auto const& source : sources) {
      auto const& key = source->getEncodedInfo();
      // One connection adds at most one to a source's number, however often the source is listed.
      if (counted.contains(key)) continue;

      auto pair = getDataSrcRefCountMap()[key];
      if (!pair) {
        // Opening comes before the pair is made, so a source that fails to open leaves no pair
        // behind.
        AdapterManagerV2::openSource(source->getSrcName(), source->getSectionName(), {});
        pair = DataSourceReferencePair::create(getModel());
        pair->setDataSrc(key);
        getDataSrcRefCountMapMutable().insert(pair);
      }
      pair->setRefCount(pair->getRefCount() + 1);
      counted.emplace(key, adapter::Source{source->getSrcName(), source->getSectionName()});
      done.push_back(key);
    }
  } catch (...) {
    // Takes back only what this call added; sources counted earlier stay. The attempt lets the
    // error that stopped the counting be the one passed on.
    FirstFailure().attempt([&] { release(counted, done); });
    throw;
  }
}

void CacheConnectionManager::Impl::release(Counted& counted, std::vector<std::u16string> const& keys) {
  FirstFailure failure;
  for (auto const& key : keys) {
    auto const entry = counted.extract(key);
    auto const pair = getDataSrcRefCountMap()[key];
    // A key that this connection does not count, or that was released earlier in the list, must
    // not lower the number again.
    if (entry.empty() || !pair) continue;

    pair->setRefCount(pair->getRefCount() - 1);
    if (pair->getRefCount() > 0) continue;
    // Going from 2 to 1 ends above; going from 1 to 0 gets here. The pair goes before the close,
    // so even if closing raises, a later count opens the source anew.
    getDataSrcRefCountMapMutable().erase(key);
    failure.attempt([&] { AdapterManagerV2::closeSource(entry.mapped().file, entry.mapped().section, {}); });
  }
  failure.rethrow();
}

}  // namespace qv::data::srccache
