/*
 * Checks the record elements that the cache managers work with: reports of duplicate variables,
 * consumer pairs, and the container that maps source keys to such pairs. The tests build elements
 * in the fixture's model, through handles or builders, and then look at what ownership,
 * transactions and reflection leave behind. The eviction and revision tests change one container
 * by several routes and ask the policy or the revision counters after each step. A transaction is
 * abandoned by letting its variable go out of scope without a commit.
 */
#include "platform/foundation/Uuid.hpp"
#include "qv/data/srccache/cachemgr/eviction/DefaultEvictionPolicy.hpp"
#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using namespace cachemgr;
using Records = CacheTest;

TEST_F(Records, DuplicateVariablesReferToRecordsThatOwnTheirOccurrences) {
  auto source = std::make_unique<DataSourceInfo::Builder>();
  source->doSetSectionName(u"S");
  auto occurrence = std::make_unique<VariableInfo::Builder>();
  occurrence->doSetDataSrc(std::move(source));
  DuplicateVariableInfo::Builder builder(model);
  builder.doSetVarName(u"x");
  builder.doAddInfo(std::move(occurrence));
  auto const variable = builder.create();
  // Taken two levels down while the variable is alive, so that the last check can show that
  // destroying the variable also destroys the source inside its occurrence.
  auto const contained = variable->getInfo().at(0)->getDataSrc();
  EXPECT_EQ(contained->getSectionName(), u"S");

  DuplicateVariables::Builder all(model);
  all.doAddDupVars(variable);
  all.doAddDupVars(variable);
  // The same handle added twice is accepted, and destroying the result leaves `variable` alive:
  // the collection refers to its variables without owning them.
  all.create()->destroy();
  EXPECT_TRUE(variable);
  // A second `create` on the same builder gives a different element, again named "x". Two elements
  // under one name are refused, unlike one element given twice.
  all.doAddDupVars(builder.create());
  EXPECT_RAISES("UniquenessConstraint", all.create());

  variable->destroy();
  EXPECT_FALSE(contained);
}

TEST_F(Records, OneThatHoldsAnOccurrenceTwiceIsReclaimedWithTheLastHandleToThat) {
  auto occurrence = VariableInfo::create(model);
  {
    auto const variable = DuplicateVariableInfo::create(model);
    variable->getInfoMutable().push_back(occurrence);
    variable->getInfoMutable().push_back(occurrence);
  }
  // The only handle to the variable went with the scope, yet the occurrence still has its
  // container: a handle to a contained element keeps the owner alive too.
  EXPECT_TRUE(occurrence->container());

  // The double entry must not count as a hold of its own, or the pair would keep each other in the
  // model after this.
  occurrence = {};
  EXPECT_THAT(model->getElements(), testing::IsEmpty());
}

TEST_F(Records, AConsumerPairHoldsEachConsumerOnceUnderAReadOnlyKey) {
  auto const consumer = rk::zero::ElementImpl::generateNewUuid();
  SourceConsumerPair::Builder builder(model);
  builder.doAddConsumers({consumer, consumer});
  auto const pair = builder.create();
  EXPECT_EQ(pair->getConsumers().size(), 1);

  auto const set = [&] {
    // Private access does not get round the read-only rule: the key of a pair cannot be replaced
    // through reflection.
    pair->setPropertyValue(SourceConsumerPair::source().getProperty(), rk::zero::Value::create(std::u16string(u"k")),
                           rk::zero::ReflectionTag::PRIVATE_ACCESS);
  };
  EXPECT_THAT(raisedItems(set), testing::ElementsAre(rk0::messages::CannotSetReadOnlyProperty(
                                    u"qv.data.srccache.cachemgr.SourceConsumerPair.source")));
}

TEST_F(Records, ThePolicyNamesTheEntriesWithoutConsumersHoweverTheyChanged) {
  auto const registry = SourceConsumerPairMapContainer::create(model);
  auto const policy = eviction::DefaultEvictionPolicy::create(model);
  auto const victims = [&] { return policy->findVictims(registry); };
  auto const add = [&](std::u16string const& key) {
    auto const pair = SourceConsumerPair::create(model);
    // The key is set before the pair is registered, because the container finds its pairs by
    // source.
    pair->initSource(key);
    registry->registerConsumerPair(pair);
    return pair;
  };
  boost::uuids::uuid const consumer{{1}};
  using Keys = std::vector<std::u16string>;

  EXPECT_EQ(victims(), Keys{});
  auto const b = add(u"b");
  // The returned handle is dropped here; the registry alone keeps this pair and the next one.
  add(u"a");
  add(u"c");
  registry->insertConsumerForSource(consumer, u"b");
  registry->insertConsumerForSource(consumer, u"c");
  // Of the three entries, "b" and "c" have a consumer by now, which leaves "a".
  EXPECT_EQ(victims(), Keys{u"a"});
  registry->removeConsumerForSource(consumer, u"c");
  registry->removeConsumerPairForSource(u"a");
  EXPECT_EQ(victims(), Keys{u"c"});

  // Goes straight to the pair and past the registry's own methods; the policy has to notice this
  // as well.
  b->getConsumersMutable().clear();
  EXPECT_EQ(victims(), (Keys{u"b", u"c"}));
  registry->insertConsumerForSource(consumer, u"b");
  EXPECT_EQ(victims(), Keys{u"c"});
  auto const consumers = rk::zero::internal::metaElement<&qv::data::Meta::SourceConsumerPair_consumers>();
  auto const reflected = b->getPropertyValue(consumers, rk::zero::ReflectionTag::PRIVATE_ACCESS);
  // The cast to a reference throws when the collection is of another kind, so a mismatch cannot
  // pass unnoticed.
  dynamic_cast<rk::zero::AbstractPrimitiveCollection&>(*reflected.getCollection()).clear();
  EXPECT_EQ(victims(), (Keys{u"b", u"c"})) << "emptied through reflection";
  {
    auto const abandoned = model->beginTransaction();
    add(u"d");
  }
  EXPECT_EQ(victims(), (Keys{u"b", u"c"}));
  {
    auto const abandoned = model->beginTransaction();
    registry->insertConsumerForSource(consumer, u"b");
    registry->removeConsumerPairForSource(u"c");
    add(u"d");
  }
  EXPECT_EQ(victims(), (Keys{u"b", u"c"}));
  {
    auto const abandoned = model->beginTransaction();
    registry->insertConsumerForSource(consumer, u"c");
    // Read inside the transaction, "c" is in use and only "b" is named. The check after the scope
    // shows that this answer does not outlive the rollback.
    EXPECT_EQ(victims(), Keys{u"b"});
  }
  EXPECT_EQ(victims(), (Keys{u"b", u"c"}));
  b->destroy();
  EXPECT_EQ(victims(), Keys{u"c"});
  SourceConsumerPair::Builder built(model);
  built.doSetSource(u"a");
  registry->createIntoConsumerMap(built);
  // "a" was added after "c" but is named first, so the result follows the order of the keys and
  // not that of insertion.
  EXPECT_EQ(victims(), (Keys{u"a", u"c"}));
}

TEST_F(Records, TheRevisionOfACollectionMovesWithEveryChangeOfWhatItsOwnerHolds) {
  auto const registry = SourceConsumerPairMapContainer::create(model);
  SourceConsumerPair::Builder builder(model);
  builder.doSetSource(u"s");
  auto const pair = builder.create();
  // Once the pair is in the registry, a change to its consumers has to move the revision of the
  // registry's map too.
  registry->getConsumerMapMutable().insert(pair);
  auto const& consumers = pair->getConsumers();
  auto const& pairs = registry->getConsumerMap();
  auto const uuid = foundation::randomUuid();
  // Run in this order on one pair: the erasure needs the value that the first step inserted.
  std::vector<std::pair<char const*, std::function<void()>>> const changes{
      {"a value inserted", [&] { pair->getConsumersMutable().insert(uuid); }},
      {"a value erased", [&] { pair->getConsumersMutable().erase(uuid); }},
      {"an insertion abandoned",
       [&] {
         auto const abandoned = model->beginTransaction();
         pair->getConsumersMutable().insert(uuid);
       }},
      {"a value added through the generic interface",
       [&] { pair->getConsumersMutable().genericAdd(rk::zero::Value::create(foundation::randomUuid())); }},
  };
  for (auto const& [change, make] : changes) {
    // Copies of the numbers, while `consumers` and `pairs` are references that show the later
    // state.
    auto const before = std::pair(consumers.revision(), pairs.revision());
    make();
    // Only growth is asked for, not a step of one. It holds for the abandoned insertion as well,
    // although the contents end up as they were.
    EXPECT_GT(consumers.revision(), before.first) << change;
    EXPECT_GT(pairs.revision(), before.second) << change << ", seen from the container";
  }
}

}  // namespace
}  // namespace tests
