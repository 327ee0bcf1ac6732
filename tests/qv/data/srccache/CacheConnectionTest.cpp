/*
 * Exercises a connection from the client's side: reading, evaluating, editing, saving and
 * refreshing variables that come from sections of JSON files. Edits go to a cache shared by the
 * connections and reach the file only on saveChanges, so the tests compare `cached` values with
 * `stored` ones. The later tests change the sources of a connection by every route, including
 * transactions, reflection and destruction, and check that its closure, the use counts and the
 * registered consumers still agree. The last two fix the log records and their order.
 */
#include <functional>
#include <set>

#include "model-support/Messages.hpp"
#include "platform/foundation/Uuid.hpp"
#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using namespace qv_data_source_cache::messages;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::UnorderedElementsAre;

struct Connection : CacheTest {
  // `y` exists in `a` alone, so a lookup of `x` gives two results, one of `y` gives one, and
  // reading everything gives three.
  DataSourceInfo a = source("a.json", R"("x": 1, "y": 10)");
  DataSourceInfo b = source("b.json", R"("x": 2)");
};

TEST_F(Connection, ReadsEditsSavesAndCloses) {
  auto const conn = connect({a, b});
  EXPECT_EQ(conn->getDataByName(u"x", model).size(), 2);
  EXPECT_EQ(conn->getAllData(model).size(), 3);
  EXPECT_THAT(conn->getDataByName(u"absent", model), IsEmpty());

  // The evaluated array is a temporary that lives until the end of the statement, which covers the
  // call that takes its raw pointer. The value is 10 * 2 = 20, computed before `y` is deleted.
  conn->assignInVariable(u"x", matrix::from_vorlax(conn->evalinExprInSource(a, u"y * 2")).get(), a);
  conn->deleteVariable(u"y", a);
  EXPECT_TRUE(conn->hasUnsavedChanges());
  // Until saveChanges the file keeps its old value; afterwards `x` is 20 and `y`, now absent,
  // reads as -1.
  EXPECT_EQ(stored(a), 1);

  conn->saveChanges();
  EXPECT_FALSE(conn->hasUnsavedChanges());
  EXPECT_EQ(stored(a), 20);
  EXPECT_EQ(stored(a, "y"), -1);

  conn->closeConnection();
  EXPECT_FALSE(conn);
  // The cache outlives the connection that loaded it.
  EXPECT_EQ(status(a), CacheStatus::Clean);
  // Neither the connection nor the results of the reads stay behind in the model.
  EXPECT_THAT(model->getElements(), ElementsAre(a, b));
}

TEST_F(Connection, SharesOneCacheAndItsArraysWithTheOthers) {
  auto const first = connect({a});
  // The file changes after the first connection has loaded it. The second must still see 1 from
  // the shared cache, not 99.
  write("a.json", R"("x": 99)");
  auto const second = connect({a});
  // Taken before the edit, this result has to keep its value 1, while a new lookup gives 5.
  auto const before = second->getDataByName(u"x", model).at(0);
  EXPECT_EQ(before->getValue(), first->getDataByName(u"x", model).at(0)->getValue());

  set(first, a, 5);
  EXPECT_TRUE(second->hasUnsavedChanges());
  EXPECT_TRUE(same(second->getDataByName(u"x", model).at(0)->getValue(), whole(5)));
  EXPECT_TRUE(same(before->getValue(), whole(1)));
  EXPECT_EQ(before->getSource(), a->getSrcName());
}

TEST_F(Connection, ServesOnlyItsClosure) {
  auto const conn = connect({a});
  auto const other = connect({b});
  // `b` is outside the closure and is passed over, while `a`, named twice, counts twice.
  EXPECT_EQ(conn->getDataByNameFromSources(u"x", {b, a, a}, model).size(), 2);
  EXPECT_THAT(conn->getAllDataFromSources({b}, model), IsEmpty());
  // Evaluation in a foreign source quietly gives null, whereas the calls below that edit it or ask
  // whether it is writable raise.
  EXPECT_EQ(conn->evalinExprInSource(b, u"x"), nullptr);
  EXPECT_THAT(raisedItems([&] { set(conn, b, 5); }), ElementsAre(DataSourceNotInClosure(b->getSrcName())));
  EXPECT_RAISES("DataSourceNotInClosure", conn->deleteVariable(u"x", b));
  EXPECT_RAISES("DataSourceNotInClosure", conn->isWritable(b));
  EXPECT_EQ(cached(b), 2);
}

TEST_F(Connection, AFailedEvaluationGivesNull) {
  auto const conn = connect({a, b});
  for (auto const* expression : {u"", u"x +", u"unknown"}) EXPECT_EQ(conn->evalinExprInSource(a, expression), nullptr);

  auto const results = conn->getDataByNameUsingEvalin(u"y + 1", model);
  ASSERT_EQ(results.size(), 2);
  for (auto const& result : results) {
    // `b` has no `y`, so its result is still listed but must not be 11; only the result from `a`
    // equals 10 + 1.
    EXPECT_EQ(same(result->getValue(), whole(11)), result->getSource() == a->getSrcName());
  }
}

TEST_F(Connection, CopiesAVariableWithItsSources) {
  auto const conn = connect({a, b});
  auto const hits = matrix::from_vorlax(conn->copyVariableToVORLAX(u"y"));
  EXPECT_EQ(*hits, *record({"Value", "Source"}, {whole(10), text(a->getSrcName())}));
  // No hit gives a 0 by 1 structure with the same two fields, not a null.
  EXPECT_EQ(*matrix::from_vorlax(conn->copyVariableToVORLAX(u"absent")),
            *matrix::create_struct(0, 1, {"Value", "Source"}));
}

TEST_F(Connection, OpeningReportsEveryUnreadableSourceInOrderAndLeavesNothing) {
  auto const noSection = section("b.json", u"Other");
  auto const removed = source("c.json");
  std::filesystem::remove(directory.path() / "c.json");

  EXPECT_THAT(raisedItems([&] {
                // The readable `a` stands between two bad sources, and both of those are reported,
                // in the order in which they were passed.
                connect({removed, a, noSection});
              }),
              ElementsAre(DataSourceNotFound(removed->getSrcName()), NoReadingAdaptersFound(b->getSrcName())));
  EXPECT_RAISES("UniquenessConstraint", connect({a, a}));
  EXPECT_RAISES("NoReadingAdaptersFound", connect({source("d.txt")}));
  // Once this second adapter exists two can read a.json, and the connection is refused rather than
  // one of them being chosen.
  TestAdapter const second(TestAdapter::Role::Double);
  EXPECT_RAISES("MultiReadingAdaptersFound", connect({a}));

  // Although `a` was readable in several of the attempts, none of them may leave a cache or an
  // open source behind.
  EXPECT_EQ(status(a), CacheStatus::Missing);
  EXPECT_EQ(opens(a), 0);
  EXPECT_EQ(connections()->getNumberOfConnections(), 0);
}

TEST_F(Connection, SavingGoesOnPastSourcesThatFail) {
  auto const c = source("c.json");
  auto const conn = connect({a, b, c});
  for (auto const& each : {a, b, c}) set(conn, each, 7);
  // The edit of `a` now conflicts with its file, and the next line makes b.json read-only, so two
  // saves fail for different reasons while `c` must still be written.
  write("a.json", R"("x": 99)");
  std::filesystem::permissions(directory.path() / "b.json", std::filesystem::perms::owner_read);

  EXPECT_TRUE(conn->hasUnwritableSources());
  EXPECT_THAT(raisedItems([&] { conn->saveChanges(); }),
              UnorderedElementsAre(DataSourceChangedOnDisk(a->getSrcName()), NoWritingAdaptersFound(b->getSrcName())));
  EXPECT_EQ(stored(a), 99);
  EXPECT_EQ(stored(c), 7);
  // A source that was not saved stays dirty, so its edit is not lost.
  EXPECT_TRUE(caches()->isCacheDirty(a) && caches()->isCacheDirty(b) && !caches()->isCacheDirty(c));
}

TEST_F(Connection, ASectionChangedOnDiskIsReportedAsThatSectionAlone) {
  directory.write("car.json", R"({"Controller": {"gain": 2.5}, "Plant": {"mass": 1200}})");
  auto const controller = section("car.json", u"Controller");
  auto const conn = connect({controller, section("car.json", u"Plant")});
  // The rewrite touches `Plant` alone, while the edit below goes to `Controller`. Comparing whole
  // files would refuse both sections.
  directory.write("car.json", R"({"Controller": {"gain": 2.5}, "Plant": {"mass": 1450}})");
  conn->assignInVariable(u"gain", whole(5).get(), controller);

  Trace trace;
  EXPECT_THAT(raisedItems([&] { conn->saveChanges(); }),
              ElementsAre(DataSourceChangedOnDisk(controller->getSrcName())));
  // Saving again raises again, since nothing has brought the cache of `Plant` in line with the
  // file. Both sections share one file name, so only the text can tell which is meant.
  EXPECT_THAT(raisedText([&] { conn->saveChanges(); }),
              AllOf(StartsWith("The section 'Plant' of '" + utf8(controller->getSrcName()) +
                               "' has changed on disk since it was loaded or last saved, so it was not saved."),
                    HasSubstr("updateCacheFromSources"), HasSubstr("assign them again")));
  // The edited section was written although its neighbour in the same file was refused.
  EXPECT_EQ(stored(controller, "gain"), 5);
  EXPECT_THAT(trace.records, testing::Contains("CacheMgr: --- not saved, changed on disk | section: Plant | src: " +
                                               utf8(controller->getSrcName())));
}

/// Every failure about a source names its section as well as its file, and says why, or what to do; the identifier and
/// the one argument, the file, stay as they are.
TEST_F(Connection, AFailureNamesTheSectionAndSaysWhyOrWhatToDo) {
  directory.write("parts.json", R"({"Motor": {"rpm": 6000}, "Battery": {"capacity": 75.0}, "Thermal": {"limit": 90}})");
  auto const file = directory.name("parts.json");
  auto const sections = "Its sections are 'Motor', 'Battery', 'Thermal'.";
  auto const motor = section("parts.json", u"Motor");

  auto const missing = raisedItems([&] {
    connect({section("parts.json", u"Motr"), section("parts.json", u"Thermo")});
  });
  // The two items are equal because they carry only the file; the texts checked below differ in
  // the section.
  EXPECT_THAT(missing, ElementsAre(NoReadingAdaptersFound(file), NoReadingAdaptersFound(file)));
  ASSERT_EQ(missing.size(), 2);
  EXPECT_EQ(missing[0].text(), "No adapter can read the section 'Motr' of '" + utf8(file) +
                                   "'. The file has no section 'Motr'. " + sections);
  EXPECT_THAT(missing[1].text(), HasSubstr("The file has no section 'Thermo'. " + std::string(sections)));

  directory.write("broken.json", "{\"Motor\": {\"rpm\": 6000,\n}}");
  directory.write("parts.txt", "{}");
  directory.write("member.json", R"({"Motor": 1, "Battery": {}})");
  std::pair<char const*, char const*> const causes[] = {
      {"broken.json", "The file has no sections. It is not a valid JSON object: line 2, column 1: "},
      {"parts.txt", "No adapter knows the type of the file."},
      {"member.json", "The file has a member 'Motor', but it is not an object and so no section."},
  };
  for (auto const& [name, cause] : causes) {
    EXPECT_THAT(raisedText([&] { connect({section(name, u"Motor")}); }),
                AllOf(StartsWith("No adapter can read the section 'Motor' of '"), HasSubstr(cause)))
        << name;
  }

  auto const conn = connect({motor});
  conn->assignInVariable(u"rpm", whole(7000).get(), motor);
  // Refreshing would overwrite the assignment of 7000, so it is refused, and the refusal repeats
  // on the next call because the cache remains dirty.
  EXPECT_THAT(raisedItems([&] { conn->updateCacheFromSources(model); }), ElementsAre(UpdateDirtyCache(file)));
  EXPECT_THAT(raisedText([&] { conn->updateCacheFromSources(model); }),
              AllOf(StartsWith("The cache of the section 'Motor' of '" + utf8(file) + "' has unsaved changes"),
                    HasSubstr("Save them first")));

  auto const outside = section("parts.json", u"Battery");
  EXPECT_THAT(
      raisedText([&] { conn->assignInVariable(u"capacity", whole(1).get(), outside); }),
      StartsWith("The section 'Battery' of '" + utf8(file) + "' is not one of this connection's data sources."));
}

/// A source whose caches were cleared cannot be compared with its file, which nobody changed: the refusal stands, under
/// the same identifier, and its text says so.
TEST_F(Connection, SavingASourceWhoseCacheWasClearedSaysSoAndHowToReloadIt) {
  // Nothing was edited here, yet the save is refused: without a cache there is no loaded state to
  // compare the file with.
  auto const conn = connect({a});
  caches()->clearCacheContainers();

  EXPECT_THAT(raisedItems([&] { conn->saveChanges(); }), ElementsAre(DataSourceChangedOnDisk(a->getSrcName())));
  auto const text = raisedText([&] { conn->saveChanges(); });
  EXPECT_THAT(text,
              AllOf(StartsWith("The section 'S' of '" + utf8(a->getSrcName()) + "' was not saved: it has no cache"),
                    HasSubstr("updateCacheFromSources loads it again")));
  // The identifier is the same as for a real change on disk, so the text must not claim one.
  EXPECT_THAT(text, Not(HasSubstr("changed on disk")));

  // Reloading gives the source a cache again, after which an edit and a save go through as usual.
  conn->updateCacheFromSources(model);
  set(conn, a, 5);
  conn->saveChanges();
  EXPECT_EQ(stored(a), 5);
}

TEST_F(Connection, SavingNeedsExactlyOneWriter) {
  auto const conn = connect({a});
  set(conn, a, 7);
  TestAdapter second(TestAdapter::Role::Double);
  // The second adapter takes no part in reading, so only the choice of a writer becomes ambiguous.
  // isWritable answers false to that, while saveChanges raises and leaves the file alone.
  second.readable = false;
  EXPECT_FALSE(conn->isWritable(a));
  EXPECT_RAISES("MultiWritingAdaptersFound", conn->saveChanges());
  EXPECT_EQ(stored(a), 1);
}

TEST_F(Connection, RefreshingReloadsOnlyWhatIsCleanAndChanged) {
  auto const c = source("c.json");
  auto const conn = connect({a, b, c});
  set(conn, b, 7);
  write("a.json", R"("x": 3)");
  write("b.json", R"("x": 4)");
  // Both `a` and `b` differ from their files. `a` is reported although it has no edit, and the
  // failed save leaves both caches as they were for the refresh.
  EXPECT_EQ(raisedItems([&] { conn->saveChanges(); }).size(), 2);

  foundation::Diagnostic error;
  // This variant hands errors over through the diagnostic and still returns the report, so one
  // refused source does not hide the results of the others.
  auto const report = conn->updateCacheFromSourcesWithDiagnostic(error.out(), model);
  auto const resultOf = [&](auto const& each) {
    return report->getUpdateReport()[each->getSrcName()]->getUpdateResult();
  };
  EXPECT_THAT(error->items, ElementsAre(UpdateDirtyCache(b->getSrcName())));
  EXPECT_EQ(resultOf(a), CacheUpdateResult::Updated);
  EXPECT_EQ(resultOf(b), CacheUpdateResult::NotUpdated);
  // `b` was refused and `c` had nothing to load, yet both read NotUpdated; only the diagnostic
  // tells them apart.
  EXPECT_EQ(resultOf(c), CacheUpdateResult::NotUpdated);
  EXPECT_EQ(cached(a), 3);
  EXPECT_EQ(cached(b), 7);
}

TEST_F(Connection, RefreshingTwoSectionsOfOneFileGivesOneEntry) {
  using enum CacheUpdateResult;
  directory.write("two.json", R"({"P": {"x": 1}, "Q": {"x": 1}})");
  auto const conn = connect({section("two.json", u"P"), section("two.json", u"Q")});
  // Each step starts from the caches that the step before left. The second changes `P` alone,
  // which is enough for Updated; in the fourth `Q` is gone from the file, and in the fifth `P`, so
  // only one of the two can be read and the result is Incomplete.
  std::pair<char const*, CacheUpdateResult> const steps[] = {
      {R"({"P": {"x": 1}, "Q": {"x": 1}})", NotUpdated},
      {R"({"P": {"x": 2}, "Q": {"x": 1}})", Updated},
      {R"({"P": {"x": 2}, "Q": {"x": 2}})", Updated},
      {R"({"P": {"x": 3}})", Incomplete},
      {R"({"Q": {"x": 3}})", Incomplete},
  };
  for (auto const& [content, expected] : steps) {
    directory.write("two.json", content);
    foundation::Diagnostic error;
    auto const entries = conn->updateCacheFromSourcesWithDiagnostic(error.out(), model)->getUpdateReport().values();
    // The report is keyed by file name, so both sections fall into one entry.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->getUpdateResult(), expected) << content;
  }
}

TEST_F(Connection, AnEditLoadsASourceThatHasNoCache) {
  auto const conn = connect({a, b});
  // With the caches gone, each edit has to load its file first. An edit applied to an empty cache
  // would lose `y` on saving, which is why `y` is expected to be 10 still.
  caches()->clearCacheContainers();
  set(conn, a, 5);
  conn->deleteVariable(u"x", b);
  conn->saveChanges();
  EXPECT_EQ(stored(a), 5);
  EXPECT_EQ(stored(a, "y"), 10);
  EXPECT_EQ(stored(b), -1);

  caches()->clearCacheContainers();
  std::filesystem::remove(directory.path() / "a.json");
  // There is neither a cache nor a file to load, so the edit itself raises instead of leaving the
  // problem to a later save.
  EXPECT_RAISES("DataSourceNotFound", set(conn, a, 6));
}

TEST_F(Connection, AnAssignmentThatTheHostRefusesLeavesTheCacheClean) {
  auto const conn = connect({a});
  EXPECT_ANY_THROW(conn->assignInVariable(u"", whole(1).get(), a));
  // A lone surrogate is no valid UTF-16 text.
  EXPECT_ANY_THROW(conn->assignInVariable(u"\xD800", whole(1).get(), a));
  EXPECT_ANY_THROW(conn->assignInVariable(u"x", nullptr, a));
  // Deleting a variable that does not exist changes nothing and so must not mark the cache as
  // dirty.
  conn->deleteVariable(u"absent", a);
  EXPECT_FALSE(conn->hasUnsavedChanges());
  EXPECT_EQ(cached(a), 1);
}

TEST_F(Connection, AddsOneSectionOfAFileAndKeepsOneThatFails) {
  auto const conn = connect({a});
  // A file that already has a section among the sources is not added again with another one, so
  // the closure stays at one.
  conn->addReference(section("a.json", u"Other"));
  EXPECT_EQ(conn->getSrcClosure().size(), 1);

  auto const unreadable = section("b.json", u"Other");
  EXPECT_RAISES("NoReadingAdaptersFound", conn->addReference(unreadable));
  // Here the source stays although the call raised, in contrast to one whose adapter throws while
  // opening it, which is not added.
  EXPECT_TRUE(conn->isDataSourceInClosure(unreadable));
}

TEST_F(Connection, KnowsTheSectionsOfAFileHoweverItsSourcesChanged) {
  for (auto const* file : {"a.json", "b.json", "c.json", "d.json"}) {
    directory.write(file, R"({"S": {"x": 1}, "Other": {}})");
  }
  // addReference ignores a section when its file is already present, so the number of sources
  // shows whether the connection still knows its files. Each step below changes the sources by
  // another route and then adds or removes a section `Other`.
  auto const conn = connect({a});
  auto const sections = [&] { return conn->getDataSrcs().size(); };
  auto const other = [&](std::string const& file) { return section(file, u"Other"); };
  conn->addReference(other("a.json"));
  EXPECT_EQ(sections(), 1);

  conn->updateReferences({b});
  conn->addReference(other("a.json"));
  EXPECT_EQ(sections(), 2) << "a.json left with the replaced sources";
  conn->addReference(a);
  EXPECT_EQ(sections(), 2) << "a.json came back with the section added";
  {
    auto const abandoned = model->beginTransaction();
    conn->removeReference(b);
    EXPECT_EQ(sections(), 1);
  }
  conn->addReference(other("b.json"));
  EXPECT_EQ(sections(), 2) << "b.json came back with the abandoned transaction";

  // Destroying the source bypasses removeReference and leaves one source. Adding the other section
  // of b.json must then succeed and bring the number back to two.
  conn->getDataSrcs()[b->getEncodedInfo()]->destroy();
  conn->addReference(other("b.json"));
  EXPECT_EQ(sections(), 2) << "b.json left with its destroyed source";

  // The insertion into the map makes three sources, and the other section of d.json must be
  // ignored because of it.
  conn->getDataSrcsMutable().insert(section("d.json", u"S"));
  conn->addReference(other("d.json"));
  EXPECT_EQ(sections(), 3) << "d.json came with a source inserted into the map";

  DataSourceInfo::Builder built(model);
  built.doSetSrcName(directory.name("c.json"));
  built.doSetSectionName(u"S");
  built.doSetEncodedInfo(directory.name("c.json") + u"#S");
  conn->createIntoDataSrcs(built);
  // The builder has just made a fourth source. The section asked for is not among the sources, so
  // the one of the same file goes instead and three remain.
  conn->removeReference(other("c.json"));
  EXPECT_EQ(sections(), 3) << "the section of c.json was removed in the place of the one asked for";
}

TEST_F(Connection, KnowsTheSectionsOfAFileAfterChangesThroughReflectionAndSetters) {
  for (auto const* file : {"a.json", "b.json", "c.json"}) directory.write(file, R"({"S": {"x": 1}, "Other": {}})");
  auto const other = [&](std::string const& file) { return section(file, u"Other"); };
  auto const sources = CacheConnection::dataSrcs().getProperty();
  struct Case {
    char const* change;
    std::function<void(CacheConnection const&)> make;
    char const* file;  ///< whose other section is then added
    std::size_t sections;
  };
  Case const cases[] = {
      {"an insertion through reflection",
       [&](auto const& conn) {
         auto const value = conn->getPropertyValue(sources, rk::zero::ReflectionTag::PRIVATE_ACCESS);
         // The generic collection interface adds the source without passing through any method of
         // the connection.
         dynamic_cast<rk::zero::ReferenceCollection&>(*value.getCollection()).genericAdd(section("b.json", u"S"));
       },
       "b.json", 2},
      {"a new key", [&](auto const& conn) { conn->getDataSrcs().values()[0]->setEncodedInfo(u"renamed"); }, "a.json",
       1},
      {"a new file", [&](auto const& conn) { conn->getDataSrcs().values()[0]->setSrcName(directory.name("c.json")); },
       "c.json", 1},
  };
  for (auto const& [change, make, file, sections] : cases) {
    auto const conn = connect({a});
    // Adding and removing once makes the connection look at its files before the change, so that
    // anything it remembers from then is out of date when `make` runs.
    conn->addReference(other("b.json"));
    conn->removeReference(other("b.json"));
    make(conn);
    conn->addReference(other(file));
    // After the insertion, `a` and the section `S` of b.json make two and `Other` is ignored.
    // After a new key the source still belongs to a.json; after a new file it belongs to c.json,
    // so in both cases one remains.
    EXPECT_EQ(conn->getDataSrcs().size(), sections) << "after " << change;
    conn->removeReference(other(file));
    EXPECT_EQ(conn->getDataSrcs().size(), sections - 1) << "after " << change;
  }
}

TEST_F(Connection, ChangingOneSourceBringsTheClosureAndTheCountsInLineWithTheSources) {
  // Closure and own sources are compared by their keys, as sets, so neither order nor element
  // identity matters.
  auto const closureKeys = [](CacheConnection const& conn) {
    std::set<std::u16string> keys;
    for (auto const& source : conn->getSrcClosure().values()) keys.insert(source->getEncodedInfo());
    return keys;
  };
  auto const ownKeys = [](CacheConnection const& conn) {
    std::set<std::u16string> keys;
    for (auto const& source : conn->getDataSrcs().values()) keys.insert(source->getEncodedInfo());
    return keys;
  };
  auto const c = source("c.json");

  auto conn = connect({a, c});
  // The source vanishes without removeReference, so its use, its open and its consumer are still
  // registered. The next change, here adding `b`, has to release them as well.
  conn->getDataSrcs()[a->getEncodedInfo()]->destroy();
  conn->addReference(b);
  EXPECT_EQ(closureKeys(conn), ownKeys(conn));
  EXPECT_FALSE(conn->isDataSourceInClosure(a));
  EXPECT_EQ(users(a), 0);
  EXPECT_EQ(opens(a), 0);
  EXPECT_EQ(consumers(a), 0);
  EXPECT_EQ(users(b), 1);
  conn->closeConnection();

  conn = connect({a, c});
  // A clone inserted straight into the map is not registered by that. Removing `a` must bring it
  // into the closure and count it, or the close below would release something never taken.
  conn->getDataSrcsMutable().insert(b->clone(model));
  conn->removeReference(a);
  EXPECT_EQ(closureKeys(conn), ownKeys(conn));
  EXPECT_TRUE(conn->isDataSourceInClosure(b));
  EXPECT_EQ(users(b), 1);
  conn->closeConnection();
  EXPECT_EQ(users(b), 0);
  EXPECT_EQ(opens(b), 0);
}

TEST_F(Connection, KnowsASectionOfAFileWhoseOtherSectionWasDestroyed) {
  directory.write("three.json", R"({"P": {}, "Q": {}, "R": {}})");
  // Either section may be the one by which the connection knows the file, so each is destroyed in
  // turn. The one that survives must still keep `R` from being added.
  for (auto const* const destroyed : {u"P", u"Q"}) {
    auto const conn = connect({section("three.json", u"P"), section("three.json", u"Q")});
    conn->addReference(section("three.json", u"R"));
    conn->getDataSrcs()[directory.name("three.json") + u"#" + destroyed]->destroy();
    conn->addReference(section("three.json", u"R"));
    EXPECT_EQ(conn->getDataSrcs().size(), 1);
  }
}

TEST_F(Connection, RemovesAndUnregistersTheSameSection) {
  directory.write("two.json", R"({"P": {}, "Q": {}})");
  Sources const both{section("two.json", u"P"), section("two.json", u"Q")};
  for (int const first : {0, 1}) {
    auto const conn = connect(both);
    // The section named is present, so exactly that one must lose its consumer while its neighbour
    // keeps its own.
    conn->removeReference(both[first]);
    EXPECT_FALSE(conn->isDataSourceInClosure(both[first]));
    EXPECT_EQ(consumers(both[first]), 0);
    EXPECT_EQ(consumers(both[1 - first]), 1);

    // The same section is no longer there, so the call takes the remaining one of the file, which
    // empties the closure.
    conn->removeReference(both[first]);
    EXPECT_FALSE(conn->hasSrcClosure());
    EXPECT_EQ(consumers(both[1 - first]), 0);
  }
}

// When a section is lacking, the one removed must be the first of its file in the order in which
// the map is walked. The test finds that key by walking the map itself just before each removal.
TEST_F(Connection, RemovesTheFirstSectionOfAFileThatItWalksInPlaceOfOneItLacks) {
  constexpr int fileCount = 12;
  std::u16string const names[] = {u"P", u"Q", u"R", u"T"};
  Sources all;
  for (int file = 0; file < fileCount; ++file) {
    auto const name = "f" + std::to_string(file) + ".json";
    directory.write(name, R"({"P": {}, "Q": {}, "R": {}, "T": {}, "Other": {}})");
    // The loop variable hides the fixture's method of the same name, hence `this->`.
    for (auto const& section : names) all.push_back(this->section(name, section));
  }
  for (bool const reversed : {false, true}) {
    auto order = all;
    // Building the connection from the reversed list checks that the rule follows the map's own
    // walk and not one particular order of insertion.
    if (reversed) std::reverse(order.begin(), order.end());
    auto const conn = connect(order);
    for (int round = 0; round < 4; ++round) {
      for (int file = 0; file < fileCount; ++file) {
        auto const lacking = section("f" + std::to_string(file) + ".json", u"Other");
        std::u16string first;
        for (auto const& [key, source] : conn->getDataSrcs()) {
          if (source->getSrcName() == lacking->getSrcName()) {
            first = key;
            break;
          }
        }
        conn->removeReference(lacking);
        EXPECT_FALSE(conn->getDataSrcs().contains(first))
            << "file " << file << ", round " << round << ", reversed " << reversed;
        // There are 12 * 4 = 48 sources. The first removal leaves 48 - 0 - 0 - 1 = 47, and the
        // last, in round 3 for file 11, leaves 48 - 36 - 11 - 1 = 0.
        EXPECT_EQ(conn->getDataSrcs().size(), all.size() - round * fileCount - file - 1);
      }
    }
    conn->closeConnection();
  }
}

TEST_F(Connection, ReplacingTheSourcesIsAllOrNothingAndLetsGoOfThoseDropped) {
  auto const conn = connect({a});
  // A duplicate and an empty handle are both refused before anything changes: `a` stays, and the
  // valid `b` at the front of the list is not taken over.
  EXPECT_RAISES("UniquenessConstraint", conn->updateReferences({b, b}));
  EXPECT_RAISES("InvalidValue", conn->updateReferences({b, {}}));
  EXPECT_TRUE(conn->getDataSrcs().contains(a->getEncodedInfo()) && conn->isDataSourceInClosure(a));
  EXPECT_EQ(conn->getDataSrcs().size(), 1);

  conn->updateReferences({b});
  // Besides changing the sources, a successful replacement moves the consumer registration from
  // the old source to the new one.
  EXPECT_EQ(consumers(a), 0);
  EXPECT_EQ(consumers(b), 1);
}

TEST_F(Connection, ClosingTakesBackWhatItRegisteredWhateverTransactionsPutBack) {
  struct Case {
    char const* change;
    std::function<void(CacheConnection const&, DataSourceInfo const&)> make;
  };
  Case const changes[] = {
      {"addReference", [](auto const& conn, auto const& added) { conn->addReference(added); }},
      {"updateReferences",
       [&](auto const& conn, auto const& added) {
         conn->updateReferences({a, added});
       }},
  };
  // Whether the inner and the outer transaction are committed; an outer one of -1 is none.
  std::pair<int, int> const outcomes[] = {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {1, 1}};
  int file = 0;
  for (auto const& [change, make] : changes) {
    for (auto const& [inner, outer] : outcomes) {
      // Every case gets a file of its own, so counts and caches from an earlier case cannot make a
      // later one pass.
      auto const added = source("added-" + std::to_string(++file) + ".json");
      auto const conn = connect({a});
      auto const inside = [&] {
        auto transaction = model->beginTransaction();
        make(conn, added);
        // Without the commit the transaction is undone when the lambda returns, while the outer
        // one, if there is one, is still open.
        if (inner == 1) transaction.commit();
      };
      if (outer < 0) {
        inside();
      } else {
        auto around = model->beginTransaction();
        inside();
        if (outer == 1) around.commit();
      }
      // A change lasts only if the inner transaction commits and no outer one undoes it: {1, -1}
      // and {1, 1} keep the source, {1, 0} and {0, 1} do not.
      bool const kept = inner == 1 && outer != 0;
      EXPECT_EQ(conn->isDataSourceInClosure(added), kept) << change << " " << inner << outer;
      // Another change of the sources makes the connection compare its registrations with its
      // present closure. A source that a rollback took away loses its consumer here, before the
      // close.
      conn->removeReference(a);
      EXPECT_EQ(consumers(added), kept ? 1 : 0) << change << " " << inner << outer;
      conn->closeConnection();
      EXPECT_EQ(consumers(a), 0) << change << " " << inner << outer;
      EXPECT_EQ(consumers(added), 0) << change << " " << inner << outer;
      EXPECT_EQ(users(added), 0) << change << " " << inner << outer;
      // The cache loaded inside the transaction still exists after the close and must be listed as
      // one that nobody uses.
      EXPECT_TRUE(caches()->getConsumerMap()->getUnconsumed().contains(added->getEncodedInfo()))
          << change << " " << inner << outer;
    }
  }
}

TEST_F(Connection, OpensTheSameWhateverTheOrderOfItsSources) {
  // With so low a threshold, a cache that nobody uses is under pressure whenever another is
  // loaded.
  caches()->tmp_setMemoryUsageThreshold(1);
  for (bool const dirtyFirst : {false, true}) {
    auto const tag = std::to_string(dirtyFirst);
    auto const dirty = source("dirty-" + tag + ".json", R"("x": 1, "y": 2)");
    auto const missing = source("missing-" + tag + ".json");
    auto const editor = connect({dirty});
    set(editor, dirty, 5);
    // The edit was not saved, so after this close the value 5 exists only in the cache, and the
    // file still has 1.
    editor->closeConnection();

    auto const conn = connect(dirtyFirst ? Sources{dirty, missing} : Sources{missing, dirty});
    EXPECT_EQ(consumers(dirty), 1) << tag;
    EXPECT_EQ(consumers(missing), 1) << tag;
    // Loading the other source first must not cost the dirty cache its edit: reading the file
    // again would give 1.
    EXPECT_EQ(cached(dirty), 5) << tag;
    conn->closeConnection();
  }
}

TEST_F(Connection, RefusesWhatIsEmptyOrDestroyed) {
  auto const conn = connect({a});
  // The clone is an element of its own, so destroying it leaves `a` usable for the rest of the
  // test.
  auto const dead = a->clone(model);
  dead->destroy();
  for (auto const& bad : {DataSourceInfo(), dead}) {
    // The valid `b` comes first, and the refused call must still leave no connection behind, as
    // the count of one below confirms.
    EXPECT_RAISES("InvalidValue", connect({b, bad}));
    EXPECT_RAISES("InvalidValue", conn->addReference(bad));
    EXPECT_RAISES("InvalidValue", conn->removeReference(bad));
    EXPECT_RAISES("InvalidValue", conn->getAllDataFromSources({bad}, model));
    EXPECT_RAISES("InvalidValue", conn->evalinExprInSource(bad, u"x"));
    EXPECT_RAISES("InvalidValue", set(conn, bad, 1));
    EXPECT_RAISES("InvalidValue", caches()->getVariableValue(u"x", bad));
  }
  EXPECT_RAISES("CannotCreateWithoutModel", CacheConnection::createConnection({a}, {}));
  // The variable is absent, so no result would have to be created, and the missing model is
  // refused all the same.
  EXPECT_RAISES("CannotCreateWithoutModel", conn->getDataByName(u"absent", {}));
  EXPECT_EQ(connections()->getNumberOfConnections(), 1);

  conn->closeConnection();
  EXPECT_RAISES("InvalidValue", conn->saveChanges());
  EXPECT_RAISES("InvalidValue", conn->removeReference(a));
}

/// From C++, a call on a closed connection says so, and which call it was, rather than that some value does not fit.
TEST_F(Connection, ACallOnAClosedConnectionSaysItIsClosedAndNamesTheCall) {
  // Each call runs twice on the closed connection, once for the identifier and once for the text,
  // and has to raise both times. `set` appears as assignInVariable, the call it makes.
  auto const conn = connect({a});
  conn->closeConnection();
  std::pair<char const*, std::function<void()>> const calls[] = {
      {"getDataByName", [&] { conn->getDataByName(u"x", model); }},
      {"getAllData", [&] { conn->getAllData(model); }},
      {"copyVariableToVORLAX", [&] { conn->copyVariableToVORLAX(u"x"); }},
      {"evalinExprInSource", [&] { conn->evalinExprInSource(a, u"x"); }},
      {"assignInVariable", [&] { set(conn, a, 1); }},
      {"saveChanges", [&] { conn->saveChanges(); }},
      {"updateCacheFromSources", [&] { conn->updateCacheFromSources(model); }},
      {"hasUnsavedChanges", [&] { conn->hasUnsavedChanges(); }},
      {"isWritable", [&] { conn->isWritable(a); }},
      {"removeReference", [&] { conn->removeReference(a); }},
      {"addReference", [&] { conn->addReference(b); }},
      {"updateReferences", [&] { conn->updateReferences({b}); }},
  };
  for (auto const& [call, run] : calls) {
    EXPECT_EQ(raisedKey(run), "InvalidValue") << call;
    EXPECT_THAT(raisedText(run),
                StartsWith("'" + std::string(call) + "' was called on a CacheConnection that is closed or destroyed."))
        << call;
  }
  // The same wording applies to a destroyed data source, with its own type and call named.
  auto const dead = a->clone(model);
  dead->destroy();
  EXPECT_THAT(raisedText([&] { dead->clone(model); }),
              HasSubstr("'clone' was called on a DataSourceInfo that is closed"));
}

TEST_F(Connection, WithoutACacheManagerRefusesWorkButCloses) {
  auto const orphaned = connect({a});
  caches()->destroy();
  // One connection was registered while the manager existed, the other was created bare and has no
  // sources. Both must refuse a new source, keep it out of their closure and still close.
  for (auto const& conn : {orphaned, CacheConnection::create(model)}) {
    EXPECT_RAISES("InvalidValue", conn->addReference(b));
    EXPECT_FALSE(conn->isDataSourceInClosure(b));
    conn->closeConnection();
    EXPECT_FALSE(conn);
  }
  // The source of the orphaned connection has to be released although the cache manager is gone.
  EXPECT_EQ(opens(a), 0);
  // Closing must not bring a new cache manager into being.
  EXPECT_FALSE(DataCacheManager::isInstantiated());
}

TEST_F(Connection, LogsItsWholeLife) {
  // Tracing starts before the first connection, because the records of the managers being created
  // belong to the expected list.
  Trace trace;
  auto const conn = connect({a});
  // The identifier is known only once the connection exists, which is why the records are
  // collected first and compared at the end.
  auto const id = foundation::toText(conn->getUuid());
  matrix::from_vorlax(conn->copyVariableToVORLAX(u"x"));
  set(conn, a, 2);
  conn->saveChanges();
  conn->closeConnection();

  auto const file = utf8(a->getSrcName());
  auto const key = file + "#S";
  std::string const obtained = "CacheMgr: +++ cachemgr instance obtained";
  // The whole list is compared in order, so one additional, missing or moved record fails the
  // test, even a repeated one such as that for obtaining the manager.
  EXPECT_EQ(trace.records, (std::vector<std::string>{
                               "Conn: *** Create Conn",
                               "CacheMgr: ... cachemgr singleton instance created",
                               obtained,
                               obtained,
                               "ReferMgr: ... refmgr singleton instance created",
                               "ReferMgr: +++ refmgr instance created",
                               "Conn: *** Compute closure",
                               obtained,
                               "ConnMgr: *** ConnMgr created",
                               "ConnMgr: *** ConnMgr instance obtained",
                               "ConnMgr: *** Register uuid:   " + id,
                               "Conn: *** Get Source Closure",
                               "Conn: *** Get Source Closure",
                               "CacheMgr: +++ register consumer: " + id,
                               obtained,
                               "CacheMgr: --- cache status: MISSING | src: " + key,
                               "CacheMgr: --- cache created | src: " + key,
                               "CacheMgr:       + source: " + key,
                               "Conn: *** Copy Variables",
                               "CacheMgr: +++ Look for value: x | src: " + file,
                               "Conn:   + copy from: " + file,
                               obtained,
                               obtained,
                               "CacheMgr: +++ unregister consumer: " + id,
                               "CacheMgr:       - source: " + key,
                               "ConnMgr: *** ConnMgr instance obtained",
                               "ConnMgr: *** Unregister uuid: " + id,
                               "Conn: *** Get Source Closure",
                           }));
}

TEST_F(Connection, LogsChangesOfItsSourcesAndTheClearingOfCaches) {
  // Opening and closing once creates the managers and both caches beforehand, so their records do
  // not show up in the steps below.
  connect({a, b})->closeConnection();
  auto const conn = connect({a});
  auto const id = foundation::toText(conn->getUuid());
  auto const keyA = utf8(a->getEncodedInfo());
  auto const keyB = utf8(b->getEncodedInfo());

  Trace trace;
  auto const logOf = [&](auto const& step) {
    step();
    // Taking the records out leaves the list empty, so each expectation sees those of its own step
    // only.
    return std::exchange(trace.records, {});
  };
  EXPECT_THAT(logOf([&] { conn->addReference(b); }),
              ElementsAre("Conn: *** Add reference", "Conn: *** Compute closure",
                          "CacheMgr: +++ register consumer: " + id, "CacheMgr:       + source: " + keyB));
  EXPECT_THAT(logOf([&] { conn->removeReference(a); }),
              ElementsAre("Conn: *** Remove reference", "Conn: *** Compute closure",
                          "CacheMgr: +++ unregister consumer: " + id, "CacheMgr:       - source: " + keyA));
  // `a` is already gone, so the call is logged but no closure is computed and nobody is
  // unregistered.
  EXPECT_THAT(logOf([&] { conn->removeReference(a); }), ElementsAre("Conn: *** Remove reference"));
  // Replacing `b` by itself still computes the closure anew and registers the consumer again, with
  // no record of an unregistration.
  EXPECT_THAT(logOf([&] { conn->updateReferences({b}); }),
              ElementsAre("Conn: *** Update reference", "Conn: *** Compute closure", "Conn: *** Get Source Closure",
                          "CacheMgr: +++ register consumer: " + id, "CacheMgr:       + source: " + keyB));

  auto const clear = [&] { conn->getCacheMgr()->clearCacheContainers(); };
  // The cache of `a` is listed too, although no connection uses it any more. Nothing is promised
  // about the order in which the caches are cleared.
  EXPECT_THAT(logOf(clear), UnorderedElementsAre("CacheMgr: --- clearCacheContainers", "CacheMgr:       -" + keyA,
                                                 "CacheMgr:       -" + keyB));
  // With no cache left, clearing again logs nothing, not even its first line.
  EXPECT_THAT(logOf(clear), IsEmpty());
}

}  // namespace
}  // namespace tests
