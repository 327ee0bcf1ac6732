/*
 * Exercises the process-wide cache manager with small JSON sources: eviction above a threshold,
 * the running count of cached variables, and what survives failed loads, failed saves and
 * abandoned transactions. The tests open connections, which load caches and register consumers,
 * then compare status, stored values and the count with worked-out numbers. Two models matter:
 * connections live in the test's `model`, while caches and their count live in
 * `caches()->getModel()`, so only a transaction on the latter can roll the manager back. Emptying
 * a cache is meant to be final, whereas moving or destroying its objects can be undone.
 */
#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using testing::ElementsAre;
using Call = TestAdapter::Call;
using Fault = TestAdapter::Fault;

struct CacheManager : CacheTest {
  /// Leaves a cache that nobody consumes.
  void use(DataSourceInfo const& source) const { connect({source})->closeConnection(); }

  TestAdapter adapter;
  // Two variables here against one each in `b` and `c`, so a total tells which caches are counted:
  // 3 is a and b, 2 is a alone, 1 is a single small one. The second variable also shows whether a
  // save wrote a complete cache.
  DataSourceInfo a = source("a.json", R"("x": 1, "y": 1)");
  DataSourceInfo b = source("b.json");
  DataSourceInfo c = source("c.json");
};

TEST_F(CacheManager, EvictsOnlyAboveTheThresholdAndInKeyOrder) {
  EXPECT_EQ(caches()->tmp_getMemoryUsageThreshold(), 2000);
  caches()->tmp_setMemoryUsageThreshold(2);
  // Setting 0 leaves the threshold at 2. Were it taken as 0, opening b with a's two variables
  // present would evict a, and the check below would not find it clean.
  caches()->tmp_setMemoryUsageThreshold(0);
  use(a);
  use(b);
  EXPECT_EQ(status(a), CacheStatus::Clean) << "a count at the threshold evicts nothing";
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 3);

  Trace trace;
  // The count is compared before the new source loads: 3 is above 2, so eviction runs. It takes
  // all unconsumed caches, not just enough of them: a's removal already brings the count to 1, yet
  // b goes too.
  use(c);
  std::erase_if(trace.records, [](auto const& record) { return record.find("---") == record.npos; });
  auto const key = [](auto const& each) { return utf8(each->getEncodedInfo()); };
  EXPECT_THAT(
      trace.records,
      ElementsAre("CacheMgr: --- cache status: MISSING | src: " + key(c),
                  "CacheMgr: --- cache status: CLEAN | src: " + key(a), "CacheMgr: --- Evicted cache: " + key(a),
                  "CacheMgr: --- cache status: CLEAN | src: " + key(b), "CacheMgr: --- Evicted cache: " + key(b),
                  "CacheMgr: --- cache created | src: " + key(c)));
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 1);
  EXPECT_EQ(consumers(a), -1);
}

TEST_F(CacheManager, KeepsWhatIsConsumedOrDirty) {
  caches()->tmp_setMemoryUsageThreshold(1);
  auto const editor = connect({a});
  // The handle is dropped but the connection is not closed, so b stays consumed. That is what
  // protects it from the eviction below, while a is protected only by its unsaved edit once its
  // editor has closed.
  connect({b});
  set(editor, a, 5);
  editor->closeConnection();
  use(c);

  EXPECT_EQ(status(b), CacheStatus::Clean);
  EXPECT_EQ(cached(a), 5);
  // The unsaved 5 has outlived its only consumer, and a new connection is refused rather than
  // given a reload that would lose it.
  EXPECT_RAISES("UpdateDirtyCache", connect({a}));
}

TEST_F(CacheManager, AFailedLoadAfterAnEvictionLeavesNoEmptiedCache) {
  caches()->tmp_setMemoryUsageThreshold(1);
  use(a);
  adapter.failNext(Call::Read, Fault::Error);
  // Opening b first evicts a, since 2 is above 1, and only then does the read fail. Neither source
  // may leave a cache or a consumer entry behind.
  EXPECT_RAISES("Injected", connect({b}));
  EXPECT_FALSE(caches()->hasWksMap() || caches()->getConsumerMap()->hasConsumerMap());
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 0);

  auto const conn = connect({a});
  set(conn, a, 5);
  conn->saveChanges();
  // Only x was edited, so y reaches the file again only if the cache was loaded anew. Saving from
  // an emptied leftover would have lost it.
  EXPECT_EQ(stored(a, "y"), 1);
}

TEST_F(CacheManager, AFailedOpenInTheManagersOwnModelLeavesNoEmptiedCache) {
  caches()->tmp_setMemoryUsageThreshold(1);
  use(a);
  adapter.failNext(Call::Read, Fault::Exception);
  // The connection is created in the model that also holds the caches, so undoing the failed open
  // there must not restore a's evicted cache as an empty shell that passes for a loaded one.
  EXPECT_THROW(CacheConnection::createConnection({b}, caches()->getModel()), TestAdapter::Injected);
  connect({a});
  EXPECT_EQ(cached(a), 1);
}

TEST_F(CacheManager, TheCountIsThatOfTheCachesPresent) {
  auto const conn = connect({a, b});
  write("a.json", R"("p": 1, "q": 1, "r": 1)");
  conn->updateCacheFromSources(model);
  // The reload replaces a's old size instead of adding to it: 3 for a and 1 for b, where adding
  // would give 6.
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 4);
  caches()->clearCacheContainers();
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 0);
}

TEST_F(CacheManager, ANewConsumerGetsACacheAfterAllWereCleared) {
  connect({a});
  caches()->clearCacheContainers();
  // Clearing the caches keeps the consumers, so a has a consumer but no cache. An assignment made
  // directly at the manager is then dropped and loads nothing; the next connection does load,
  // although a is registered already.
  caches()->assignInVariable(u"x", whole(5).get(), a);
  EXPECT_EQ(cached(a), -1);
  EXPECT_EQ(consumers(a), 1);

  connect({a});
  EXPECT_EQ(cached(a), 1);
}

TEST_F(CacheManager, ASourceThatIsItsOwnVictimIsStillRegistered) {
  use(b);
  caches()->clearCacheContainers();
  connect({a});
  caches()->tmp_setMemoryUsageThreshold(1);
  // Closing left b an entry without consumers, and clearing took its cache, so b is itself an
  // eviction candidate when a's 2 variables exceed the threshold of 1. Registration has to hold
  // although the eviction may remove that same entry.
  connect({b});
  EXPECT_EQ(consumers(b), 1);
}

TEST_F(CacheManager, ACacheWhoseContainerWasDestroyedIsLoadedAgain) {
  auto const conn = connect({a});
  caches()->getCacheContainer(a)->destroy();
  set(conn, a, 5);
  EXPECT_EQ(cached(a), 5);
  // The reload counts a's two variables once; had the lost ones stayed in the count, it would be
  // 4.
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 2);
}

TEST_F(CacheManager, ACacheWhoseContainerWasDestroyedIsNoCache) {
  caches()->tmp_setMemoryUsageThreshold(3);
  use(b);
  auto const conn = connect({a, c});
  set(conn, a, 5);
  set(conn, c, 5);
  // The count falls from 4 (a 2, b 1, c 1) to 2, and a's unsaved 5 is lost with the container.
  caches()->getCacheContainer(a)->destroy();
  EXPECT_EQ(status(a), CacheStatus::Missing);
  EXPECT_EQ(cached(a), -1);
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 2);

  // As a source without a cache is, once the others were saved.
  EXPECT_RAISES("DataSourceChangedOnDisk", conn->saveChanges());
  EXPECT_EQ(stored(c), 5);
  EXPECT_EQ(stored(a), 1);
  EXPECT_FALSE(conn->hasUnsavedChanges());

  // At 2 the count is below the threshold of 3, so b stays. With a's lost variables still counted
  // it would be 4, and b, which nobody consumes, would be evicted.
  use(source("d.json"));
  EXPECT_EQ(status(b), CacheStatus::Clean) << "variables that are lost made room";
  conn->updateCacheFromSources(model);
  EXPECT_EQ(cached(a), 1);
}

TEST_F(CacheManager, TheCountFollowsACacheLostBehindTheManagersBack) {
  connect({a, b});
  {
    auto const abandoned = caches()->getModel()->beginTransaction();
    // Destroying the container differs from clearing it: the abandon restores the object with its
    // data, so the count goes from 3 to 1 and back to 3.
    caches()->getCacheContainer(a)->destroy();
    EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 1);
  }
  EXPECT_EQ(cached(a), 1) << "the container is back, and holds its data";
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 3);

  caches()->getWksMap()[a->getEncodedInfo()]->destroy();
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 1);
  caches()->getWksMap()[b->getEncodedInfo()]->clearWks();
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 0);

  connect({c});
  // A cache belongs to one manager's map at a time, so inserting it elsewhere takes it out of this
  // one, along with its share of the count.
  DataCacheManager::create(caches()->getModel())->getWksMapMutable().insert(caches()->getWksMap()[c->getEncodedInfo()]);
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 0) << "one that moves to another manager";
}

TEST_F(CacheManager, TheCountFollowsACacheEmptiedInANestedTransaction) {
  connect({a});
  {
    auto const outer = caches()->getModel()->beginTransaction();
    connect({b});
    {
      auto const inner = caches()->getModel()->beginTransaction();
      caches()->getWksMap()[a->getEncodedInfo()]->clearWks();
    }
    EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 1);
  }
  // The abandon undoes b's load but not a's clearing. The count before the outer transaction was
  // 2, and a's two variables come off that old value as well, which leaves 0.
  EXPECT_EQ(status(a), CacheStatus::Missing);
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 0);
}

TEST_F(CacheManager, AnAbandonedChangeOfTheCountKeepsWhatCachesLostMeanwhile) {
  connect({a, b});
  {
    auto const abandoned = caches()->getModel()->beginTransaction();
    caches()->setCurrentCacheSize(10);
    caches()->getWksMap()[a->getEncodedInfo()]->clearWks();
    EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 8);
  }
  // The restored value is not the plain old 3 but 3 less the two variables a lost while the
  // transaction was open.
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 1);
}

TEST_F(CacheManager, AnAbandonedCountTakesNoVariablesBackThatNoWorkspaceHolds) {
  // Asking for the changes compares the count with its old value, which it has again: the old value still moves.
  for (bool const asked : {false, true}) {
    SCOPED_TRACE(asked ? "with getChanges" : "without");
    connect({a, b});
    {
      auto abandoned = caches()->getModel()->beginTransaction();
      caches()->setCurrentCacheSize(7);
      caches()->setCurrentCacheSize(3);
      if (asked) {
        EXPECT_TRUE(abandoned.getChanges().empty());
      }
      caches()->getCacheContainer(a)->clearData();
      caches()->getCacheContainer(b)->clearData();
    }
    EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 0);
    // Empties the maps so that the second pass loads both files again and starts from a count of
    // 3.
    caches()->clearCacheContainers();
  }
}

TEST_F(CacheManager, TheCountMovesInEveryOpenRecordOfIt) {
  connect({a, b});
  {
    auto const outer = caches()->getModel()->beginTransaction();
    caches()->setCurrentCacheSize(5);
    {
      auto inner = caches()->getModel()->beginTransaction();
      caches()->setCurrentCacheSize(4);
      {
        auto const innermost = caches()->getModel()->beginTransaction();
        // Takes 2 from the current count, 4 to 2, and also from the old values the open
        // transactions hold: 5 becomes 3 in the inner one and 3 becomes 1 in the outer. Only the
        // outer one is restored in the end.
        caches()->getCacheContainer(a)->clearData();
        EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 2);
      }
      EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 2);
      inner.commit();
    }
  }
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 1) << "the count from before the outer one, less a's two";
}

TEST_F(CacheManager, TheCountFollowsEveryWayInWhichAPairGainsOrLosesData) {
  connect({a, b});
  auto const pair = caches()->getWksMap()[a->getEncodedInfo()];
  auto const container = pair->getDataContainer();
  auto const count = [] { return caches()->tmp_getTotalCacheSize(); };

  pair->setDataContainer({});
  EXPECT_EQ(count(), 1) << "a pair without its container";
  pair->setDataContainer(container);
  // Detaching the container reset the pair's size to 0, so attaching it again adds nothing until a
  // size is set.
  EXPECT_EQ(count(), 1) << "its size went with its data";
  pair->setWksSize(2);
  EXPECT_EQ(count(), 3);

  container->setDataCache(inCreateWorkspace(0));
  EXPECT_EQ(count(), 1) << "a workspace that has read nothing";
  pair->setWksSize(2);
  EXPECT_EQ(count(), 1) << "a size without data adds nothing";
  EXPECT_FALSE(
      AdapterManagerV2::getData(a->getSrcName(), a->getSectionName(), container, u"", Model::create()).hasErrors());
  EXPECT_EQ(count(), 3) << "a load straight into the container";

  caches()->setCurrentCacheSize(0);
  container->clearData();
  // The count is unsigned, so taking a's 2 from 0 without a floor would wrap round to a huge
  // number.
  EXPECT_EQ(count(), 0) << "a count below what the cache added stops at 0";
}

TEST_F(CacheManager, TheCountFollowsAContainerEmptiedDirectly) {
  connect({a, b});
  {
    auto const abandoned = caches()->getModel()->beginTransaction();
    caches()->getCacheContainer(a)->clearData();
    EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 1);
  }
  EXPECT_EQ(cached(a), -1) << "no abandon brings the data back";
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 1);
  EXPECT_EQ(caches()->getWksMap()[a->getEncodedInfo()]->getWksSize(), 0);
}

TEST_F(CacheManager, TheCountFollowsACacheIntoAnotherManagerAndBack) {
  connect({a, b});
  auto const other = DataCacheManager::create(caches()->getModel());
  auto const moving = caches()->getWksMap()[a->getEncodedInfo()];
  auto const counts = [&] { return std::pair(caches()->tmp_getTotalCacheSize(), other->tmp_getTotalCacheSize()); };
  {
    auto const abandoned = caches()->getModel()->beginTransaction();
    other->getWksMapMutable().insert(moving);
    EXPECT_EQ(counts(), std::pair(1UL, 2UL));
  }
  // The restore must adjust both managers: the two variables return here and leave the other one.
  EXPECT_EQ(counts(), std::pair(3UL, 0UL));

  // A restore puts the cache back into a manager that is newer than the cache.
  other->getWksMapMutable().insert(moving);
  {
    auto const abandoned = caches()->getModel()->beginTransaction();
    caches()->getWksMapMutable().insert(moving);
    EXPECT_EQ(counts(), std::pair(3UL, 0UL));
  }
  EXPECT_EQ(counts(), std::pair(1UL, 2UL));
  other->getWksMapMutable().erase(a->getEncodedInfo());
  EXPECT_EQ(counts(), std::pair(1UL, 0UL));
}

TEST_F(CacheManager, AnAbandonedTransactionDoesNotBringBackADestroyedManager) {
  // Its destruction hook has run, so it goes for good, with its caches.
  connect({a});
  // Keeps a handle to this very manager, because `caches()` answers with a fresh one after the
  // destruction.
  auto const manager = caches();
  {
    auto const abandoned = manager->getModel()->beginTransaction();
    manager->destroy();
  }
  EXPECT_FALSE(manager);
  EXPECT_FALSE(DataCacheManager::isInstantiated());
  EXPECT_EQ(status(a), CacheStatus::Missing);
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 0);
}

TEST_F(CacheManager, ASaveThatRaisesKeepsNoOtherSourceFromBeingSaved) {
  auto const conn = connect({a, b});
  set(conn, a, 5);
  set(conn, b, 5);
  adapter.failNext(Call::Write, Fault::Exception);
  EXPECT_THROW(conn->saveChanges(), TestAdapter::Injected);
  EXPECT_EQ(adapter.count(Call::Write), 2);
  // Which source is written first is left open, so the sum is checked: one file keeps its 1 and
  // the other gets 5.
  EXPECT_EQ(stored(a) + stored(b), 1 + 5);
}

TEST_F(CacheManager, AnAbandonedTransactionBringsNoEmptiedCacheBack) {
  caches()->tmp_setMemoryUsageThreshold(1);
  use(a);
  {
    auto const evicting = caches()->getModel()->beginTransaction();
    connect({b});
  }
  EXPECT_EQ(status(a), CacheStatus::Missing);
  EXPECT_EQ(caches()->tmp_getTotalCacheSize(), 0);

  auto const conn = connect({a});
  // A cache restored without its data would lack y, and the save below would then drop it from the
  // file.
  EXPECT_EQ(cached(a, u"y"), 1);
  set(conn, a, 5);
  conn->saveChanges();
  EXPECT_EQ(stored(a, "y"), 1);

  // Dirty ones too.
  set(conn, a, 6);
  {
    auto const clearing = caches()->getModel()->beginTransaction();
    caches()->clearCacheContainers();
  }
  EXPECT_EQ(status(a), CacheStatus::Missing);
  EXPECT_FALSE(conn->hasUnsavedChanges());
}

TEST_F(CacheManager, AnEditRightAfterALoadOrASaveIsNotTakenAsSeen) {
  for (auto const call : {Call::Read, Call::Write}) {
    // Each pass takes a source not loaded before, so that connecting really reads the file.
    auto const own = call == Call::Read ? b : c;
    adapter.after = [&](TestAdapter::Record const& record) {
      // Edits the file directly after the adapter's call. If the file's state were noted only now,
      // the edit would pass for the version already cached, and the refresh below would skip it.
      if (record.call == call) write(call == Call::Read ? "b.json" : "c.json", R"("x": 99)");
    };
    auto const conn = connect({own});
    if (call == Call::Write) {
      set(conn, own, 5);
      conn->saveChanges();
    }
    // The hook must go before the refresh: it would write on a further read, and it holds
    // references to variables of this loop pass.
    adapter.after = {};
    conn->updateCacheFromSources(model);
    EXPECT_EQ(cached(own), 99);
  }
}

TEST_F(CacheManager, AnEditJustBeforeTheWriteRefusesTheSave) {
  auto const conn = connect({a});
  set(conn, a, 5);
  // Changes the file at the last moment, as the adapter is about to write. The save must still
  // notice, leaving 99 on disk and the unsaved 5 in the cache.
  adapter.before = [&](TestAdapter::Record const& record) {
    if (record.call == Call::Write) write("a.json", R"("x": 99)");
  };
  EXPECT_RAISES("DataSourceChangedOnDisk", conn->saveChanges());
  EXPECT_EQ(stored(a), 99);
  EXPECT_EQ(cached(a), 5);
}

TEST_F(CacheManager, OneThatIsNotInitialisedTakesNoConsumer) {
  auto const bare = DataCacheManager::create(model);
  foundation::Diagnostic error;
  EXPECT_EQ(bare->tmp_getMemoryUsageThreshold(), 4);
  EXPECT_RAISES("InvalidValue", bare->registerConsumer({}, {a}, error.out()));
  EXPECT_RAISES("InvalidValue", bare->unregisterConsumer({}, {a}));
  EXPECT_FALSE(bare->hasWksMap());

  auto const conn = connect({b});
  conn->setCacheMgr(bare);
  EXPECT_RAISES("InvalidValue", conn->updateReferences({c}));
  // The refused update leaves the connection with its earlier source b.
  EXPECT_TRUE(conn->isDataSourceInClosure(b));

  // Its files are judged by the process-wide manager, which has not loaded this one.
  bare->updateCache(a, error.out());
  EXPECT_EQ(bare->updateCache(a, error.out()), CacheUpdateResult::Updated);
}

TEST_F(CacheManager, ASecondInitForgetsTheConsumersAndKeepsTheCaches) {
  connect({a});
  caches()->init();
  // -1 stands for no entry at all, whereas the cache is still there with its value.
  EXPECT_EQ(consumers(a), -1);
  EXPECT_EQ(cached(a), 1);
}

}  // namespace
}  // namespace tests
