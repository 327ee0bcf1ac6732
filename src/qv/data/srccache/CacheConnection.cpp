/*
 * Opens, changes, queries and closes a client's view of a set of data sources, and hands the work
 * on cached data to the process-wide cache manager. The sources live in two maps keyed by encoded
 * info: the client's own list, and a closure cloned from it, which reads and edits check. Each
 * change of the sources brings four other records along: the closure, the index of sections by
 * file, the counts in the connection manager, and the consumer registrations noted in `consumed_`.
 * Changes to the maps come before registrations, because registering can load data, and what has
 * been loaded is not rolled back. Destroying the connection gives back its registrations through
 * `aboutToDestroy`.
 */
#include "qv/data/srccache/CacheConnection.hpp"

#include <algorithm>

#include "model-support/Diagnostics.hpp"
#include "model-support/LogChannels.hpp"
#include "qv/data/srccache/CacheConnectionManager.hpp"
#include "qv/data/srccache/Util.hpp"

namespace qv::data::srccache {
namespace {

using cachemgr::DataCacheManager;
using foundation::FirstFailure;
using rk::zero::checkCanCreateIn;
using rk::zero::Model;

/// The result for a file, from those of two of its sections.
CacheUpdateResult combined(CacheUpdateResult first, CacheUpdateResult second) {
  // `NotUpdated` gives way to whatever follows, and `Incomplete` beats everything. Sections that
  // yield Updated, NotUpdated, Incomplete, Updated take the file through Updated, Updated,
  // Incomplete and stay at Incomplete, so the order of the sections does not matter.
  return first == CacheUpdateResult::NotUpdated || second == CacheUpdateResult::Incomplete ? second : first;
}

}  // namespace

// Opening and closing

CacheConnection CacheConnection::createConnectionWithDiagnostic(std::vector<DataSourceInfo> const& dataSrcs,
                                                                Model const& mdl, qvsvDiagnosticImpl** error) {
  log::conn("*** Create Conn");
  // Must come before `beginTransaction`, which already goes through `mdl`.
  checkCanCreateIn(mdl);

  // An exception abandons this, which destroys the connection, whose hook takes its registrations back.
  auto transaction = mdl->beginTransaction();
  auto conn = create(mdl);
  // Both managers are set before anything is consumed, since `consume` reaches the cache manager
  // through this reference.
  conn->setCacheMgr(DataCacheManager::getInstance());
  conn->setReferenceMgr(srcref::ReferenceManager::getInstance());
  conn->addCopies(conn->getDataSrcsMutable(), dataSrcs);
  // Needs the sources from the line before: the closure is cloned from them, and it is the closure
  // that gets loaded below.
  conn->computeClosure();
  CacheConnectionManager::getInstance()->registerConnection(conn);

  // No loading is ever abandoned: `mdl` may be the cache manager's own, where evicted caches would come back emptied.
  FirstFailure failure;
  failure.attempt([&] { conn->consume(conn->getDataSourceClosure(mdl), error); });
  // A reported diagnostic counts as a failure just as an exception does, so `*error` has to be
  // null on entry, or a good connection would be destroyed here. After a diagnostic nothing is
  // rethrown, and the handle returned is that of the destroyed connection.
  if (failure || *error) failure.attempt([&] { conn->destroy(); });
  transaction.commit();
  // Comes after the commit, because an exception that left with the transaction still open would
  // abandon it and undo the loading.
  failure.rethrow();
  return conn;
}

CacheConnection CacheConnection::createConnection(std::vector<DataSourceInfo> const& dataSrcs, Model const& mdl) {
  return raising([&](auto error) { return createConnectionWithDiagnostic(dataSrcs, mdl, error); });
}

// Leaves the cleanup to `aboutToDestroy`, so that a close and the destruction of the model give
// the registrations back in the same way.
void CacheConnection::Impl::closeConnection() { destroy(); }

void CacheConnection::Impl::aboutToDestroy() {
  // A manager that is gone, as at process exit, has nothing left to be told and must not be made anew.
  auto const connections = CacheConnectionManager::findInstance();
  auto const caches = DataCacheManager::findInstance();

  // An element of another model may have been given the identifier of an open connection.
  if (connections && connections->isConnectionValid(getUuid()) && connections->getConnection(getUuid()) != This())
    return;

  // Copied before the set is cleared, and cleared before the manager is called, so a second pass
  // through this hook would find nothing left to give back. A connection abandoned while being
  // opened arrives here with an empty set.
  std::vector<std::u16string> const consumed(consumed_.begin(), consumed_.end());
  consumed_.clear();
  if (caches && caches->hasConsumerMap()) DataCacheManager::getInstance()->unregisterConsumerOf(getUuid(), consumed);
  if (connections) CacheConnectionManager::getInstance()->unregisterConnection(getUuid());
}

DataCacheManager const& CacheConnection::Impl::cacheManager(char const* call) const {
  // `call` is filled in at the call site by the default argument in the declaration, so the error
  // for a closed connection names the operation rather than this helper.
  checkLive(call);
  // Reading a destroyed manager, which lives in a model of its own, empties the reference; so look before reading.
  if (cacheMgr_.get() && !cacheMgr_) {
    rk::zero::reportException(rk0::messages::InvalidValue(),
                              "The process-wide cache manager that this connection used has been destroyed. Open a new "
                              "connection, which gets a new one.");
  }
  // Past the check above, an empty reference means that no manager was set, or that it went away
  // in the meantime.
  auto const& manager = read<&Impl::cacheMgr_>();
  if (!manager) {
    rk::zero::reportException(rk0::messages::InvalidValue(),
                              "The connection has no cache manager: it was not opened with createConnection, or its "
                              "cache manager has been destroyed.");
  }
  return manager;
}

CacheConnection::Impl::Sources const& CacheConnection::Impl::closure(char const* call) const {
  // Raising here keeps a closed connection from passing for one with no sources.
  checkLive(call);
  return getSrcClosure();
}

// The sources

void CacheConnection::Impl::addCopies(Sources& target, std::vector<DataSourceInfo> const& sources) {
  // The target map contains its elements, so each source is cloned into this connection's model
  // and the caller's own stays untouched. A key that is already there makes the insert raise.
  for (auto const& source : sources) target.insert(source->clone(getModel()));
}

void CacheConnection::Impl::computeClosure() {
  log::conn("*** Compute closure");
  // Forgotten first and taken again at the end. If a clone raises in between, no match is on
  // record, and the next change of sources takes the full path through `changeSources`.
  closureFrom_.forget();
  getSrcClosureMutable().clear();
  addCopies(getSrcClosureMutable(), getDataSrcs().values());
  closureFrom_.take(getDataSrcs(), getSrcClosure());
}

std::vector<DataSourceInfo> CacheConnection::Impl::getDataSourceClosure(Model const& mdl) const {
  log::conn("*** Get Source Closure");
  checkCanCreateIn(mdl);
  std::vector<DataSourceInfo> copies;
  // The clones belong to `mdl`, so the caller can change or destroy them without touching the
  // connection's own.
  for (auto const& [key, source] : closure()) copies.push_back(source->clone(mdl));
  return copies;
}

bool CacheConnection::Impl::isDataSourceInClosure(DataSourceInfo const& src) const {
  // Compares keys, not elements: a copy from another model matches if its encoded info is the
  // same.
  return closure().contains(live(src)->getEncodedInfo());
}

std::vector<DataSourceInfo> CacheConnection::Impl::inClosure(std::vector<DataSourceInfo> const& sources) const {
  // Keeps the order and the duplicates of the given list. With A served and X not, the list A, X,
  // A becomes A, A, and a read then returns A's data twice.
  auto served = sources;
  std::erase_if(served, [this](auto const& source) { return !isDataSourceInClosure(source); });
  return served;
}

bool CacheConnection::Impl::checkInClosure(DataSourceInfo const& src, qvsvDiagnosticImpl** error,
                                           char const* call) const {
  // A closed connection or a dead source raises here, while a live source outside the closure is
  // merely reported.
  if (closure(call).contains(live(src)->getEncodedInfo())) return true;
  report(error, messages::about<messages::DataSourceNotInClosure>(src));
  return false;
}

std::unordered_set<std::u16string> const* CacheConnection::Impl::sectionsOf(std::u16string const& srcName) const {
  auto const& own = getDataSrcs();
  // The function fills the index from scratch, grouping the keys under their file: sections k1 and
  // k2 of one file give a single entry {k1, k2}.
  auto const& byFile = sectionsByFile_.get(own, [&](auto& index) {
    for (auto const& [key, source] : own) index[source->getSrcName()].insert(key);
  });
  auto const file = byFile.find(srcName);
  // The pointer leads into the index, so use it before the sources change again. The set is not
  // empty, since `removeFromBoth` drops an entry with its last key; `addReferenceWithDiagnostic`
  // relies on this when it tests for null alone.
  return file == byFile.end() ? nullptr : &file->second;
}

DataSourceInfo CacheConnection::Impl::findSectionOf(std::u16string const& srcName) const {
  auto const* const sections = sectionsOf(srcName);
  auto const& own = getDataSrcs();
  if (!sections) return {};
  // With a single section there is nothing to choose between, so the walk is spared.
  if (sections->size() == 1) return own[*sections->begin()];

  // The first that a walk of the sources meets, so that the one taken is the one walked first. The walk ends at the
  // first of them: the more sections of the file, the sooner.
  for (auto const& [key, source] : own) {
    if (sections->contains(key)) return source;
  }
  return {};
}

CacheConnectionManager CacheConnection::Impl::managersToFollow() const {
  // Callers ask for the managers before they touch a map, so a missing consumer map raises while
  // the sources are still unchanged. The returned handle may be empty, and the callers then skip
  // the counting.
  if (!cacheManager()->hasConsumerMap()) rk::zero::reportInvalidValue();
  return CacheConnectionManager::findInstance();
}

void CacheConnection::Impl::changeSources(std::function<void(Sources&)> const& change, bool wholeClosure,
                                          qvsvDiagnosticImpl** error, FirstFailure& failure) {
  auto const connections = managersToFollow();

  // A source that is listed twice, or cannot be opened, leaves the connection as it was.
  auto transaction = getModel()->beginTransaction();
  change(getDataSrcsMutable());
  computeClosure();
  // Still inside the transaction, so that a failure to count puts both maps back. Sources that
  // left are released after the commit, once the change is certain.
  if (connections) connections->countEnteredSources(This(), getSrcClosure().values());
  transaction.commit();

  // Worked out from what is registered, not from the previous sources. With A and B consumed and a
  // new closure of B and C, A is left. The keys are gathered first because `stopConsuming` erases
  // from the set walked here.
  std::vector<std::u16string> left;
  for (auto const& key : consumed_) {
    if (!getSrcClosure().contains(key)) left.push_back(key);
  }
  // The change is already committed, so a failure is noted for the caller to rethrow, and the
  // remaining steps still run.
  if (!left.empty()) failure.attempt([&] { stopConsuming(left); });
  if (connections) failure.attempt([&] { connections->releaseLeftSources(This()); });

  if (wholeClosure) return consume(getDataSourceClosure(getModel()), error);
  auto entered = getSrcClosure().values();
  // In the example above B is consumed already, so C alone is registered; with `wholeClosure` both
  // B and C would be.
  std::erase_if(entered, [this](auto const& source) { return consumed_.contains(source->getEncodedInfo()); });
  if (!entered.empty()) consume(entered, error);
}

void CacheConnection::Impl::consume(std::vector<DataSourceInfo> const& sources, qvsvDiagnosticImpl** error) const {
  auto const& caches = cacheManager();
  // What was registered before a failure stays registered, and so is kept too.
  auto const keep = [&] {
    for (auto const& source : sources) {
      // Asks the manager instead of assuming success. If registering A, B and C raises at C, with
      // A and B already in, `consumed_` gains A and B, and a close can take those two back.
      if (caches->isConsumedBy(source->getEncodedInfo(), getUuid())) consumed_.insert(source->getEncodedInfo());
    }
  };
  try {
    caches->registerConsumer(getUuid(), sources, error);
  } catch (...) {
    keep();
    throw;
  }
  keep();
}

void CacheConnection::Impl::stopConsuming(std::vector<std::u16string> const& keys) {
  // Erasing a key that is not in the set does nothing, so `keys` may name sources that were not
  // consumed.
  for (auto const& key : keys) consumed_.erase(key);
  cacheManager()->unregisterConsumerOf(getUuid(), keys);
}

// One source is undone by hand where it fails, rather than by a transaction, which would keep a copy of both maps.
// Both maps share the connection's revision, so the index of sections by file follows a change of the two together.
void CacheConnection::Impl::addSource(DataSourceInfo const& src) {
  auto const connections = managersToFollow();
  auto const& key = src->getEncodedInfo();
  // Stays forgotten if anything below raises, which sends the next change through `changeSources`
  // to rebuild the closure.
  closureFrom_.forget();
  auto& own = read<&Impl::dataSrcs_>();
  // The first function changes the maps and the second makes the same change to the index, which
  // spares filling it again from all the sources.
  sectionsByFile_.follow(
      own,
      [&] {
        own.insert(src->clone(getModel()));
        log::conn("*** Compute closure");
        // The source is in the first map by now. If the closure cannot take it, it has to come out
        // again, or the two maps would differ.
        try {
          getSrcClosureMutable().insert(src->clone(getModel()));
        } catch (...) {
          own.erase(key);
          throw;
        }
      },
      [&](auto& index) { index[src->getSrcName()].insert(key); });
  try {
    if (connections) connections->countEnteredSources(This(), {src});
  } catch (...) {
    // Undoes both inserts and the index entry, since the source cannot stay without being counted.
    removeFromBoth(key);
    throw;
  }
  closureFrom_.take(getDataSrcs(), getSrcClosure());
}

void CacheConnection::Impl::removeSource(DataSourceInfo const& own, FirstFailure& failure) {
  auto const connections = managersToFollow();
  // A copy, because `own` is an element of the map it is about to leave, and the key is still
  // needed afterwards.
  auto const key = own->getEncodedInfo();
  closureFrom_.forget();
  removeFromBoth(key);
  closureFrom_.take(getDataSrcs(), getSrcClosure());

  // A source whose registration failed is not in `consumed_` and has nothing to take back. The two
  // attempts are separate, so a failure of the first does not stop the second.
  if (consumed_.contains(key)) failure.attempt([&] { stopConsuming({key}); });
  if (connections) failure.attempt([&] { connections->releaseLeftSources(This(), {key}); });
}

void CacheConnection::Impl::removeFromBoth(std::u16string const& key) {
  auto& own = read<&Impl::dataSrcs_>();
  // Fetched before the erase, since the index step needs its file name to find the entry. It is
  // empty if the key is not among the sources, and then just the closure is cleared of it.
  auto const leaving = own[key];
  sectionsByFile_.follow(
      own,
      [&] {
        if (leaving) own.erase(key);
        log::conn("*** Compute closure");
        getSrcClosureMutable().erase(key);
      },
      [&](auto& index) {
        if (!leaving) return;
        auto const file = index.find(leaving->getSrcName());
        if (file == index.end()) return;
        file->second.erase(key);
        // From {k1, k2}, removing k1 leaves {k2}, and removing k2 drops the file. An empty set
        // left behind would make `addReferenceWithDiagnostic` take the file for one that is still
        // present.
        if (file->second.empty()) index.erase(file);
      });
}

// The return type is deduced from the body, so this definition has to stand ahead of its first use
// below.
template <std::invocable<qvsvDiagnosticImpl**> Form>
auto CacheConnection::Impl::raisingFrom(Form const& form, char const* call) const {
  checkLive(call);
  return raising(form);
}

void CacheConnection::Impl::updateReferencesWithDiagnostic(std::vector<DataSourceInfo> const& dataSrcs,
                                                           qvsvDiagnosticImpl** error) {
  log::conn("*** Update reference");
  FirstFailure failure;
  // Clearing and refilling form one change inside the transaction of `changeSources`, so a list
  // that names a source twice brings the old sources back. Passing true registers sources that
  // were kept as well as new ones.
  changeSources(
      [&](Sources& own) {
        own.clear();
        addCopies(own, dataSrcs);
      },
      true, error, failure);
  failure.rethrow();
}

void CacheConnection::Impl::updateReferences(std::vector<DataSourceInfo> const& dataSrcs) {
  raisingFrom([&](auto error) { updateReferencesWithDiagnostic(dataSrcs, error); });
}

void CacheConnection::Impl::addReferenceWithDiagnostic(DataSourceInfo const& dataSrc, qvsvDiagnosticImpl** error) {
  log::conn("*** Add reference");
  // Goes by file, not by key: if the connection has one section of a file, adding another section
  // of it does nothing and reports nothing.
  if (sectionsOf(live(dataSrc)->getSrcName())) return;
  FirstFailure failure;
  // The short path edits single entries, which is correct only if the closure still matches the
  // sources. After an abandoned transaction, say, the closure is rebuilt instead.
  if (closureFollowsSources()) {
    addSource(dataSrc);
    consume({dataSrc}, error);
  } else {
    changeSources([&](Sources& own) { own.insert(dataSrc->clone(getModel())); }, false, error, failure);
  }
  failure.rethrow();
}

void CacheConnection::Impl::addReference(DataSourceInfo const& dataSrc) {
  raisingFrom([&](auto error) { addReferenceWithDiagnostic(dataSrc, error); });
}

void CacheConnection::Impl::removeReference(DataSourceInfo const& dataSrc) {
  log::conn("*** Remove reference");
  checkModifiable();
  // An exact key wins. With sections s1 and s2 of a file, asking for s2 removes s2, while asking
  // for s3 removes whichever of the two the walk meets first. If the file has no section here,
  // nothing happens.
  auto const same = getDataSrcs()[live(dataSrc)->getEncodedInfo()];
  auto const leaving = same ? same : findSectionOf(dataSrc->getSrcName());
  if (!leaving) return;
  FirstFailure failure;
  if (closureFollowsSources()) {
    removeSource(leaving, failure);
  } else {
    auto const key = leaving->getEncodedInfo();
    // The full path may also register other sources that were not consumed yet. What that reports
    // ends here, as this operation has no `error` to pass it on; exceptions are still rethrown
    // below.
    foundation::Diagnostic error;
    changeSources([&](Sources& own) { own.erase(key); }, false, error.out(), failure);
  }
  failure.rethrow();
}

// Reading

void CacheConnection::Impl::appendHit(std::vector<DataDefinition>& hits, std::u16string const& varName,
                                      DataSourceInfo const& source, Model const& mdl) const {
  // A source without the variable adds no entry, unlike in `getDataByNameUsingEvalin`, which adds
  // one with a null value.
  if (auto value = cacheManager()->getVariableValue(varName, source)) {
    hits.push_back(makeDataDefinition(varName, source->getSrcName(), std::move(value), mdl));
  }
}

std::vector<DataDefinition> CacheConnection::Impl::getDataByName(std::u16string const& varName,
                                                                 Model const& mdl) const {
  checkCanCreateIn(mdl);
  std::vector<DataDefinition> hits;
  // The cache manager is asked for once per source, inside the loop, so a bare connection with no
  // sources returns an empty list instead of raising.
  for (auto const& [key, source] : closure()) appendHit(hits, varName, source, mdl);
  return hits;
}

std::vector<DataDefinition> CacheConnection::Impl::getDataByNameFromSources(
    std::u16string const& varName, std::vector<DataSourceInfo> const& inSources, Model const& mdl) const {
  checkCanCreateIn(mdl);
  std::vector<DataDefinition> hits;
  for (auto const& source : inClosure(inSources)) appendHit(hits, varName, source, mdl);
  return hits;
}

std::vector<DataDefinition> CacheConnection::Impl::getAllData(Model const& mdl) const {
  // The closure passes its own filter unchanged, so both forms share one path.
  return getAllDataFromSources(closure().values(), mdl);
}

std::vector<DataDefinition> CacheConnection::Impl::getAllDataFromSources(std::vector<DataSourceInfo> const& inSources,
                                                                         Model const& mdl) const {
  checkCanCreateIn(mdl);
  std::vector<DataDefinition> all;
  for (auto const& source : inClosure(inSources)) cacheManager()->getAllVariablesInSource(source, all, mdl);
  return all;
}

nvArray_tag* CacheConnection::Impl::getDataWithEvalinFromSource(DataSourceInfo const& inSource,
                                                                std::u16string const& expression) const {
  // Looks up the connection's own copy by key and evaluates against that, not against the caller's
  // element. An empty expression yields null without reaching the cache manager.
  auto const source = closure()[live(inSource)->getEncodedInfo()];
  return source && !expression.empty() ? cacheManager()->evalInWorkspace(source, expression) : nullptr;
}

nvArray_tag* CacheConnection::Impl::evalinExprInSource(DataSourceInfo const& inSource,
                                                       std::u16string const& expression) const {
  // Checked here so that the error names this function; the check inside the next call would name
  // `getDataWithEvalinFromSource`.
  checkLive();
  // The result of an evaluation is a new array already, so there is nothing to copy.
  return getDataWithEvalinFromSource(inSource, expression);
}

std::vector<DataDefinition> CacheConnection::Impl::getDataByNameUsingEvalin(std::u16string const& varName,
                                                                            Model const& mdl) const {
  checkCanCreateIn(mdl);
  std::vector<DataDefinition> results;
  for (auto const& [key, source] : closure()) {
    // The evaluation hands over a new array, which is wrapped at once so that it is freed even if
    // making the definition raises. `varName` is evaluated as an expression, not looked up as a
    // name.
    auto value = matrix::share(matrix::from_vorlax(getDataWithEvalinFromSource(source, varName)));
    results.push_back(makeDataDefinition(varName, source->getSrcName(), std::move(value), mdl));
  }
  return results;
}

nvArray_tag* CacheConnection::Impl::copyVariableToVORLAX(std::u16string const& varName) const {
  log::conn("*** Copy Variables");
  // Collected first because the structure needs its row count when it is created. The shared
  // pointers keep the values alive until they are copied.
  std::vector<std::pair<SharedConstNvarrayPtr, DataSourceInfo>> hits;
  for (auto const& [key, source] : closure()) {
    if (auto value = cacheManager()->getVariableValue(varName, source)) {
      log::conn("  + copy from: ", source->getSrcName());
      hits.emplace_back(std::move(value), source);
    }
  }

  // Three sources of which two have the variable give a 2-by-1 structure; no hits give a 0-by-1
  // one that still has both fields.
  auto result = matrix::create_struct(hits.size(), 1, {"Value", "Source"});
  for (std::size_t row = 0; row < hits.size(); ++row) {
    // The structure takes ownership of its field values, while the cached value is shared with
    // others, so it gets a deep copy.
    nvSetField(result.get(), row, "Value", nvCreateDeepCopy(hits[row].first.get()));
    nvSetField(result.get(), row, "Source", matrix::to_vorlax(matrix::create(hits[row].second->getSrcName())));
  }
  return matrix::to_vorlax(std::move(result));
}

// Editing

bool CacheConnection::Impl::prepareEdit(DataSourceInfo const& src, qvsvDiagnosticImpl** error, char const* call) const {
  // Passes `call` on, so that a closed connection names the edit that was asked for.
  if (!checkInClosure(src, error, call)) return false;
  // The cache manager would pass over an edit of a source that has no cache.
  if (!cacheManager()->isCached(src)) consume({src}, error);
  // A load that failed has put its diagnostic here, and the edit is then skipped. A diagnostic
  // left over from an earlier call would block the edit too, hence the rule that `error` points to
  // null on entry.
  return *error == nullptr;
}

void CacheConnection::Impl::assignInVariableWithDiagnostic(std::u16string const& varName, nvArray_tag const* val,
                                                           DataSourceInfo const& src,
                                                           qvsvDiagnosticImpl** error) const {
  if (prepareEdit(src, error)) cacheManager()->assignInVariable(varName, val, src);
}

void CacheConnection::Impl::assignInVariable(std::u16string const& varName, nvArray_tag const* val,
                                             DataSourceInfo const& src) const {
  raisingFrom([&](auto error) { assignInVariableWithDiagnostic(varName, val, src, error); });
}

void CacheConnection::Impl::deleteVariableWithDiagnostic(std::u16string const& varName, DataSourceInfo const& src,
                                                         qvsvDiagnosticImpl** error) const {
  // Goes through the same gate as an assignment, so a source without a cache is loaded before the
  // variable is deleted from it.
  if (prepareEdit(src, error)) cacheManager()->deleteVariable(varName, src);
}

void CacheConnection::Impl::deleteVariable(std::u16string const& varName, DataSourceInfo const& src) const {
  raisingFrom([&](auto error) { deleteVariableWithDiagnostic(varName, src, error); });
}

// Saving and refreshing

void CacheConnection::Impl::saveChangesWithDiagnostic(qvsvDiagnosticImpl** error) const {
  // One source that cannot be saved must not keep the others from it, not even by raising.
  FirstFailure failure;
  for (auto const& source : closure().values()) {
    // Each source reports into a `local` of its own. If B of A, B and C raises, C is still
    // written, and B's exception leaves after the loop.
    failure.attempt([&] { collecting(error, [&](auto local) { cacheManager()->serialize(source, local); }); });
  }
  failure.rethrow();
}

void CacheConnection::Impl::saveChanges() const {
  raisingFrom([&](auto error) { saveChangesWithDiagnostic(error); });
}

CacheUpdateReport CacheConnection::Impl::updateCacheFromSourcesWithDiagnostic(qvsvDiagnosticImpl** error,
                                                                              Model const& mdl) const {
  auto report = CacheUpdateReport::create(mdl);
  for (auto const& source : closure().values()) {
    // Entries are kept by file name while the closure is kept by section, so the second section of
    // a file finds the entry that the first one made.
    auto entry = report->getUpdateReport()[source->getSrcName()];
    if (!entry) {
      entry = UpdateReportEntry::create(mdl);
      entry->setSource(source->getSrcName());
      // The neutral starting value for `combined`: the first section's result replaces it whatever
      // that is.
      entry->setUpdateResult(CacheUpdateResult::NotUpdated);
      report->getUpdateReportMutable().insert(entry);
    }
    collecting(error, [&](auto local) {
      entry->setUpdateResult(combined(entry->getUpdateResult(), cacheManager()->updateCache(source, local)));
    });
  }
  return report;
}

CacheUpdateReport CacheConnection::Impl::updateCacheFromSources(Model const& mdl) const {
  // When a source reports a problem, this form raises it and the caller gets no report; the
  // diagnostic form gives both.
  return raisingFrom([&](auto error) { return updateCacheFromSourcesWithDiagnostic(error, mdl); });
}

bool CacheConnection::Impl::hasUnsavedChanges() const {
  // Stops at the first dirty cache, and is false for a connection without sources.
  return std::any_of(closure().begin(), closure().end(),
                     [this](auto const& entry) { return cacheManager()->isCacheDirty(entry.second); });
}

bool CacheConnection::Impl::isWritableWithDiagnostic(DataSourceInfo const& src, qvsvDiagnosticImpl** error) const {
  // Exactly one adapter has to fit: with none nothing can write the file, and with two the choice
  // is open, so both give false. A source outside the closure gives false as well, along with a
  // diagnostic.
  return checkInClosure(src, error) && Util::getNumOfAdaptersForWrite(src->getSrcName(), src->getSectionName()) == 1;
}

bool CacheConnection::Impl::isWritable(DataSourceInfo const& src) const {
  return raisingFrom([&](auto error) { return isWritableWithDiagnostic(src, error); });
}

bool CacheConnection::Impl::hasUnwritableSources() const {
  auto const sources = closure().values();
  // Each source comes from the closure itself, so the closure check in `isWritable` finds it.
  // Without sources `all_of` is true and the answer is false.
  return !std::all_of(sources.begin(), sources.end(), [this](auto const& source) { return isWritable(source); });
}

}  // namespace qv::data::srccache
