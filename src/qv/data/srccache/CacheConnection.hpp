#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qv/data/srccache/CacheUpdateReport.hpp"
#include "qv/data/srccache/DataDefinition.hpp"
#include "qv/data/srccache/DataSourceInfo.hpp"
#include "qv/data/srccache/DerivedIndex.hpp"
#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"
#include "source-references/ReferenceManager.hpp"

namespace qv::data::srccache {

class CacheConnectionManager;

/// A client's handle on a set of data sources. It holds no data: every connection to a source works on the one cache
/// that the cache manager keeps for it, and sees the others' edits at once.
///
/// A connection stays open until it is closed or its model is destroyed. Closing does not save; unsaved changes stay
/// in the cache.
///
/// An operation named `...WithDiagnostic` reports through `error`, which points to null on entry, and the caller owns
/// what it finds there. Its plain form raises that diagnostic. Both raise "InvalidValue", before any change, for an
/// empty or destroyed source, on a connection that is closed, and on one without a cache manager once a source would
/// reach it; and "CannotCreateWithoutModel" for an empty or destroyed model. A bare connection, as `create` makes it,
/// has neither: it reads and saves nothing, without complaint.
class QV_API CacheConnection : public HandleOf<CacheConnection, &Meta::CacheConnectionClass> {
 public:
  class Impl;

  /// Opens a connection in `mdl`, and loads the sources that have no cache. A failure leaves no connection behind.
  /// Raises "UniquenessConstraint" for a source that is listed twice.
  static CacheConnection createConnectionWithDiagnostic(std::vector<DataSourceInfo> const& dataSrcs,
                                                        rk::zero::Model const& mdl, qvsvDiagnosticImpl** error);
  static CacheConnection createConnection(std::vector<DataSourceInfo> const& dataSrcs, rk::zero::Model const& mdl);

  static auto const& cacheMgr() { return queryHandle<cachemgr::DataCacheManager, &Meta::CacheConnection_cacheMgr>(); }
  static auto const& referenceMgr() {
    return queryHandle<srcref::ReferenceManager, &Meta::CacheConnection_referenceMgr>();
  }
  static auto const& dataSrcs() { return queryHandle<DataSourceInfo, &Meta::CacheConnection_dataSrcs>(); }
  static auto const& srcClosure() { return queryHandle<DataSourceInfo, &Meta::CacheConnection_srcClosure>(); }
};

class QV_API CacheConnection::Impl : public ElementOf<CacheConnection> {
 public:
  class BuilderImpl;
  using Sources = rk::zero::UnorderedElementMap<std::u16string, DataSourceInfo>;
  using ElementOf::ElementOf;

  void aboutToDestroy() override;

  /// Replaces the sources. One that cannot be loaded is reported, but stays in the closure.
  ///
  /// An abandoned transaction puts the sources back, but not the counts and consumers that followed them: those stay
  /// until the next change of sources brings them in line with the closure again, or a close takes them back.
  virtual void updateReferencesWithDiagnostic(std::vector<DataSourceInfo> const& dataSrcs, qvsvDiagnosticImpl** error);
  virtual void updateReferences(std::vector<DataSourceInfo> const& dataSrcs);
  /// Adds a source likewise, unless the connection has a section of that file already.
  virtual void addReferenceWithDiagnostic(DataSourceInfo const& dataSrc, qvsvDiagnosticImpl** error);
  virtual void addReference(DataSourceInfo const& dataSrc);
  /// Removes the source, or else another section of the same file.
  virtual void removeReference(DataSourceInfo const& dataSrc);
  /// Copies in `mdl` of the sources that the connection serves. Here and below they come in no fixed order.
  virtual std::vector<DataSourceInfo> getDataSourceClosure(rk::zero::Model const& mdl) const;

  /// Writes every dirty source back. One that fails, or has changed on disk, keeps its changes in the cache.
  virtual void saveChanges() const;
  virtual void saveChangesWithDiagnostic(qvsvDiagnosticImpl** error) const;

  /// An n-by-1 structure array with the fields "Value" and "Source", which the caller owns.
  virtual nvArray_tag* copyVariableToVORLAX(std::u16string const& varName) const;
  /// One definition in `mdl` for each source that has the variable. The values are shared with the cache, not copied.
  /// Given sources that are not in the closure are passed over.
  virtual std::vector<DataDefinition> getDataByName(std::u16string const& varName, rk::zero::Model const& mdl) const;
  virtual std::vector<DataDefinition> getDataByNameFromSources(std::u16string const& varName,
                                                               std::vector<DataSourceInfo> const& inSources,
                                                               rk::zero::Model const& mdl) const;
  virtual std::vector<DataDefinition> getAllData(rk::zero::Model const& mdl) const;
  virtual std::vector<DataDefinition> getAllDataFromSources(std::vector<DataSourceInfo> const& inSources,
                                                            rk::zero::Model const& mdl) const;
  /// The caller owns the result. Null when the evaluation fails or the source is not in the closure.
  virtual nvArray_tag* evalinExprInSource(DataSourceInfo const& inSource, std::u16string const& expression) const;
  /// One definition for every source; its value is null where the evaluation fails.
  virtual std::vector<DataDefinition> getDataByNameUsingEvalin(std::u16string const& varName,
                                                               rk::zero::Model const& mdl) const;

  /// These change the cache only, after loading it if it is missing. `val` stays the caller's. They report
  /// "DataSourceNotInClosure" for a source that the connection does not serve.
  virtual void assignInVariable(std::u16string const& varName, nvArray_tag const* val, DataSourceInfo const& src) const;
  virtual void assignInVariableWithDiagnostic(std::u16string const& varName, nvArray_tag const* val,
                                              DataSourceInfo const& src, qvsvDiagnosticImpl** error) const;
  virtual void deleteVariable(std::u16string const& varName, DataSourceInfo const& src) const;
  virtual void deleteVariableWithDiagnostic(std::u16string const& varName, DataSourceInfo const& src,
                                            qvsvDiagnosticImpl** error) const;

  /// Reloads every source that has changed on disk; a dirty one is reported as "UpdateDirtyCache". A file's entry is
  /// `Incomplete` if any of its sections was, else `Updated` if any was.
  virtual CacheUpdateReport updateCacheFromSources(rk::zero::Model const& mdl) const;
  virtual CacheUpdateReport updateCacheFromSourcesWithDiagnostic(qvsvDiagnosticImpl** error,
                                                                 rk::zero::Model const& mdl) const;

  /// Whoever made them.
  virtual bool hasUnsavedChanges() const;
  virtual bool isWritable(DataSourceInfo const& src) const;
  virtual bool isWritableWithDiagnostic(DataSourceInfo const& src, qvsvDiagnosticImpl** error) const;
  virtual bool hasUnwritableSources() const;
  /// Destroys the connection.
  virtual void closeConnection();

  // For the connection's own use.

  virtual void computeClosure();
  virtual bool isDataSourceInClosure(DataSourceInfo const& src) const;
  virtual nvArray_tag* getDataWithEvalinFromSource(DataSourceInfo const& inSource,
                                                   std::u16string const& expression) const;

  cachemgr::DataCacheManager getCacheMgr() const { return read<&Impl::cacheMgr_>(); }
  bool hasCacheMgr() const { return has<&Impl::cacheMgr_>(); }
  void basicSetCacheMgr(cachemgr::DataCacheManager const& manager) { cacheMgr_ = manager; }
  void setCacheMgr(cachemgr::DataCacheManager const& manager) { assign<&Impl::cacheMgr_>(manager); }

  srcref::ReferenceManager getReferenceMgr() const { return read<&Impl::referenceMgr_>(); }
  bool hasReferenceMgr() const { return has<&Impl::referenceMgr_>(); }
  void basicSetReferenceMgr(srcref::ReferenceManager const& manager) { referenceMgr_ = manager; }
  void setReferenceMgr(srcref::ReferenceManager const& manager) { assign<&Impl::referenceMgr_>(manager); }

  /// The connection's own copies of the sources that the client asked for.
  Sources const& getDataSrcs() const { return read<&Impl::dataSrcs_>(); }
  Sources& getDataSrcsMutable() { return read<&Impl::dataSrcs_>(); }
  bool hasDataSrcs() const { return has<&Impl::dataSrcs_>(); }
  DataSourceInfo createIntoDataSrcs(DataSourceInfo::BuilderWrapper source, boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::dataSrcs_>(source, id);
  }

  /// The sources that it serves. No source refers to another, so these are the same.
  Sources const& getSrcClosure() const { return read<&Impl::srcClosure_>(); }
  Sources& getSrcClosureMutable() { return read<&Impl::srcClosure_>(); }
  bool hasSrcClosure() const { return has<&Impl::srcClosure_>(); }
  DataSourceInfo createIntoSrcClosure(DataSourceInfo::BuilderWrapper source, boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::srcClosure_>(source, id);
  }

 private:
  friend class CacheConnection;

  /// These two raise "InvalidValue" rather than let an operation pass for done with nothing to work on. That of a
  /// closed connection names the function `call`.
  cachemgr::DataCacheManager const& cacheManager(char const* call = __builtin_FUNCTION()) const;
  Sources const& closure(char const* call = __builtin_FUNCTION()) const;
  /// Runs the diagnostic form of `call`, a raising form, and raises what it reports. On a closed connection it raises
  /// first, naming the call that the caller made.
  template <std::invocable<qvsvDiagnosticImpl**> Form>
  auto raisingFrom(Form const& form, char const* call = __builtin_FUNCTION()) const;

  void addCopies(Sources& target, std::vector<DataSourceInfo> const& sources);
  /// The keys of the file's own sources; null when it has none.
  std::unordered_set<std::u16string> const* sectionsOf(std::u16string const& srcName) const;
  /// The first source of the file that `getDataSrcs` walks, or an empty handle.
  DataSourceInfo findSectionOf(std::u16string const& srcName) const;
  /// The connection manager, if there is one, once both managers are there to follow a change of the sources.
  CacheConnectionManager managersToFollow() const;
  /// The one path of a change of `dataSrcs` by other means than one source: the closure, the counts and what the
  /// connection consumes follow, also where an abandoned transaction had put earlier sources back. It registers the
  /// sources that it does not consume yet, or with `wholeClosure` all of them.
  void changeSources(std::function<void(Sources&)> const& change, bool wholeClosure, qvsvDiagnosticImpl** error,
                     foundation::FirstFailure& failure);
  bool closureFollowsSources() const { return closureFrom_.holds(getDataSrcs(), getSrcClosure()); }
  /// These add or remove one entry of both maps, and change nothing else, which holds only while the closure is as the
  /// connection left it.
  void addSource(DataSourceInfo const& src);
  void removeSource(DataSourceInfo const& own, foundation::FirstFailure& failure);
  /// Erases the key from `dataSrcs` and from the closure, and has the index follow.
  void removeFromBoth(std::u16string const& key);
  /// Registers the connection as a consumer of `sources`, and keeps those that it then consumes.
  void consume(std::vector<DataSourceInfo> const& sources, qvsvDiagnosticImpl** error) const;
  /// Takes back what it consumes of `keys`.
  void stopConsuming(std::vector<std::u16string> const& keys);
  std::vector<DataSourceInfo> inClosure(std::vector<DataSourceInfo> const& sources) const;
  bool checkInClosure(DataSourceInfo const& src, qvsvDiagnosticImpl** error,
                      char const* call = __builtin_FUNCTION()) const;
  bool prepareEdit(DataSourceInfo const& src, qvsvDiagnosticImpl** error,
                   char const* call = __builtin_FUNCTION()) const;
  void appendHit(std::vector<DataDefinition>& hits, std::u16string const& varName, DataSourceInfo const& source,
                 rk::zero::Model const& mdl) const;

  cachemgr::DataCacheManager cacheMgr_;
  srcref::ReferenceManager referenceMgr_;
  std::unique_ptr<Sources> dataSrcs_;
  std::unique_ptr<Sources> srcClosure_;
  /// The keys of `dataSrcs` by the file of each.
  DerivedIndex<std::unordered_map<std::u16string, std::unordered_set<std::u16string>>> sectionsByFile_;
  /// Both maps as they were when the connection last brought the closure in line with its sources.
  DerivedFrom closureFrom_;
  /// The keys of the sources that it is registered for as a consumer with the cache manager. No model data, which no
  /// transaction takes back: it stays what was registered whatever an abandon puts back, and a close takes back
  /// exactly that. It grows on an edit too, which changes nothing else of the connection.
  mutable std::unordered_set<std::u16string> consumed_;

 public:
  using Properties = PropertyList<
      Reference<&Impl::cacheMgr_, &Meta::CacheConnection_cacheMgr>,
      Reference<&Impl::referenceMgr_, &Meta::CacheConnection_referenceMgr>,
      Containments<&Impl::dataSrcs_, &Meta::CacheConnection_dataSrcs, &DataSourceInfo::Impl::getEncodedInfo>,
      Containments<&Impl::srcClosure_, &Meta::CacheConnection_srcClosure, &DataSourceInfo::Impl::getEncodedInfo>>;
};

class CacheConnection::Impl::BuilderImpl : public BuilderFields<CacheConnection> {
 public:
  using BuilderFields::BuilderFields;

  void doSetCacheMgr(cachemgr::DataCacheManager const& manager) { give<&Impl::cacheMgr_>() = manager; }
  void doSetReferenceMgr(srcref::ReferenceManager const& manager) { give<&Impl::referenceMgr_>() = manager; }
  void doAddDataSrcs(ChildBuilder source) { giveChild<&Impl::dataSrcs_>(std::move(source)); }
  void doClearDataSrcs() { give<&Impl::dataSrcs_>().clear(); }
  void doAddSrcClosure(ChildBuilder source) { giveChild<&Impl::srcClosure_>(std::move(source)); }
  void doClearSrcClosure() { give<&Impl::srcClosure_>().clear(); }
};

}  // namespace qv::data::srccache
