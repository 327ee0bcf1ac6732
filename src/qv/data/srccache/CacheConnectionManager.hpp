#pragma once

#include <map>

#include "platform/adapter/Adapter.hpp"
#include "qv/data/srccache/DataSourceReferencePair.hpp"
#include "qv/data/srccache/UUIDConnPair.hpp"

namespace qv::data::srccache {

/// Knows every open connection, and counts for each data source the connections whose closure holds it. A source is
/// opened through its adapter when it is first counted, and closed when its count falls to zero.
class QV_API CacheConnectionManager : public HandleOf<CacheConnectionManager, &Meta::CacheConnectionManagerClass> {
 public:
  class Impl;

  /// The process-wide manager, made on first use and again after it was destroyed.
  static CacheConnectionManager getInstance();
  /// The same if it exists, else an empty handle.
  static CacheConnectionManager findInstance();

  static auto const& uuidConnMap() { return queryHandle<UUIDConnPair, &Meta::CacheConnectionManager_uuidConnMap>(); }
  static auto const& dataSrcRefCountMap() {
    return queryHandle<DataSourceReferencePair, &Meta::CacheConnectionManager_dataSrcRefCountMap>();
  }
};

class QV_API CacheConnectionManager::Impl : public ElementOf<CacheConnectionManager> {
 public:
  class BuilderImpl;
  using Connections = rk::zero::ElementMap<boost::uuids::uuid, UUIDConnPair>;
  using Counts = rk::zero::ElementMap<std::u16string, DataSourceReferencePair>;
  using ElementOf::ElementOf;

  virtual bool isConnectionValid(boost::uuids::uuid const& uuid) const;
  /// Empty when no such connection is registered.
  virtual CacheConnection getConnection(boost::uuids::uuid const& uuid) const;
  virtual std::uint64_t getNumberOfConnections() const;

  // For the connection's own use.

  /// All or nothing. Raises "UniquenessConstraint" for an identifier that is registered already.
  virtual void registerConnection(CacheConnection const& conn);
  /// Releases every source, also when closing one raises.
  virtual void unregisterConnection(boost::uuids::uuid const& uuid);
  /// After the closure of a registered connection has changed: counts those of `entered` that it does not count yet,
  /// all or nothing.
  void countEnteredSources(CacheConnection const& conn, std::vector<DataSourceInfo> const& entered);
  /// Releases every counted source that has left, all of them, also when closing one raises. The second looks only
  /// at the keys given.
  void releaseLeftSources(CacheConnection const& conn);
  void releaseLeftSources(CacheConnection const& conn, std::vector<std::u16string> const& keys);

  Connections const& getUuidConnMap() const { return read<&Impl::uuidConnMap_>(); }
  Connections& getUuidConnMapMutable() { return read<&Impl::uuidConnMap_>(); }
  bool hasUuidConnMap() const { return has<&Impl::uuidConnMap_>(); }
  UUIDConnPair createIntoUuidConnMap(UUIDConnPair::BuilderWrapper pair, boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::uuidConnMap_>(pair, id);
  }

  Counts const& getDataSrcRefCountMap() const { return read<&Impl::dataSrcRefCountMap_>(); }
  Counts& getDataSrcRefCountMapMutable() { return read<&Impl::dataSrcRefCountMap_>(); }
  bool hasDataSrcRefCountMap() const { return has<&Impl::dataSrcRefCountMap_>(); }
  DataSourceReferencePair createIntoDataSrcRefCountMap(DataSourceReferencePair::BuilderWrapper pair,
                                                       boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::dataSrcRefCountMap_>(pair, id);
  }

 private:
  /// The sources that are counted for one connection, by key.
  using Counted = std::map<std::u16string, adapter::Source>;

  void count(Counted& counted, std::vector<DataSourceInfo> const& sources);
  void release(Counted& counted, std::vector<std::u16string> const& keys);

  std::unique_ptr<Connections> uuidConnMap_;
  std::unique_ptr<Counts> dataSrcRefCountMap_;
  /// A client's abandoned transaction can put an earlier closure back, so the closure alone does not tell what to
  /// release.
  std::map<boost::uuids::uuid, Counted> counted_;

 public:
  using Properties = PropertyList<
      Containments<&Impl::uuidConnMap_, &Meta::CacheConnectionManager_uuidConnMap, &UUIDConnPair::Impl::getConnUuid>,
      Containments<&Impl::dataSrcRefCountMap_, &Meta::CacheConnectionManager_dataSrcRefCountMap,
                   &DataSourceReferencePair::Impl::getDataSrc>>;
};

class CacheConnectionManager::Impl::BuilderImpl : public BuilderFields<CacheConnectionManager> {
 public:
  using BuilderFields::BuilderFields;

  void doAddUuidConnMap(ChildBuilder pair) { giveChild<&Impl::uuidConnMap_>(std::move(pair)); }
  void doClearUuidConnMap() { give<&Impl::uuidConnMap_>().clear(); }
  void doAddDataSrcRefCountMap(ChildBuilder pair) { giveChild<&Impl::dataSrcRefCountMap_>(std::move(pair)); }
  void doClearDataSrcRefCountMap() { give<&Impl::dataSrcRefCountMap_>().clear(); }
};

}  // namespace qv::data::srccache
