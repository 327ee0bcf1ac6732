// Random changes of connections and consumer registries, through their operations and behind their backs (reflection,
// setters, mutable maps, destruction), in nested transactions of which some are abandoned. After every step, what they
// derive from their sources is compared with what a full recomputation gives, and the consumers, counts and eviction
// candidates of the managers with a plain model of what each connection has registered.

#include <map>
#include <random>
#include <set>

#include "qv/data/srccache/cachemgr/eviction/DefaultEvictionPolicy.hpp"
#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using cachemgr::SourceConsumerPair;
using cachemgr::SourceConsumerPairMapContainer;
using rk::zero::ReflectionTag;
using Keys = std::set<std::u16string>;

constexpr std::size_t files = 4;
constexpr std::size_t connectionCount = 3;

Keys keysOf(CacheConnection::Impl::Sources const& sources) {
  Keys keys;
  for (auto const& [key, source] : sources) keys.insert(key);
  return keys;
}

/// What the test knows of a connection that the model does not record.
struct Tracked {
  CacheConnection conn;
  /// Whether the closure must be a copy of the sources: true after an operation of the connection that changed them,
  /// until they or the closure change otherwise.
  bool inLine = true;
  /// The closure at its last such operation, which the connection manager counts.
  Keys counted;
  /// What the connection takes itself to consume at the cache manager: the same closure. No transaction takes it back.
  Keys consumed;
  /// What the cache manager holds it to consume: the same, less what was taken from the registry behind its back.
  Keys consuming;
};

class RandomConnectionRun : public CacheTest, public testing::WithParamInterface<unsigned> {
 protected:
  RandomConnectionRun() {
    for (std::size_t file = 0; file < files; ++file) {
      auto const name = "f" + std::to_string(file) + ".json";
      directory.write(name, R"({"S": {"x": 1}, "P": {"x": 2}, "Q": {}})");
      for (auto const* section : {u"S", u"P", u"Q"}) candidates_.push_back(this->section(name, section));
    }
    for (auto& each : tracked_) open(each);
  }

  void run(int steps, int depth) {
    for (; steps > 0 && !HasFailure(); --steps) {
      if (depth < 3 && below(7) == 0) {
        auto const before = tracked_;
        bool const abandoned = below(2) == 0;
        {
          auto transaction = model->beginTransaction();
          run(5, depth + 1);
          if (!abandoned) transaction.commit();
        }
        // The maps come back as they were; the managers' counts stay as the connection's operations left them.
        for (std::size_t i = 0; abandoned && i < connectionCount; ++i) tracked_[i].inLine = before[i].inLine;
      } else {
        changeSomething(depth);
      }
      check();
    }
  }

 private:
  std::size_t below(std::size_t limit) { return random_() % limit; }
  DataSourceInfo const& candidate() { return candidates_[below(candidates_.size())]; }

  /// A source of the connection's own, or an empty handle.
  DataSourceInfo ownSource(CacheConnection const& conn) {
    auto const own = conn->getDataSrcs().values();
    return own.empty() ? DataSourceInfo() : own[below(own.size())];
  }

  /// Up to four distinct candidates.
  Sources someSources() {
    std::set<std::size_t> chosen;
    for (auto count = below(5); count > 0; --count) chosen.insert(below(candidates_.size()));
    Sources sources;
    for (auto const index : chosen) sources.push_back(candidates_[index]);
    return sources;
  }

  void open(Tracked& each) {
    each.conn = connect(someSources());
    followedAnOperation(each, true);
  }

  /// An operation registers what entered the closure since the last one, or with `whole` all of it, and takes back
  /// what left it.
  void followedAnOperation(Tracked& each, bool whole = false) {
    each.inLine = true;
    each.counted = keysOf(each.conn->getSrcClosure());
    for (auto const& key : each.consumed) {
      if (!each.counted.contains(key)) each.consuming.erase(key);
    }
    for (auto const& key : each.counted) {
      if (whole || !each.consumed.contains(key)) {
        each.consuming.insert(key);
        entries_.insert(key);
      }
    }
    each.consumed = each.counted;
  }

  /// Calls an operation of the connection, which refuses a source whose key a setter gave to another already.
  static bool attempt(auto const& operation) {
    auto const refused = raisedKey(operation);
    if (refused == "nothing") return true;
    EXPECT_EQ(refused, "UniquenessConstraint");
    return false;
  }

  void changeSomething(int depth) {
    auto& each = tracked_[below(connectionCount)];
    auto const& conn = each.conn;
    auto const& offered = candidate();
    auto const& own = conn->getDataSrcs();
    auto const reflected = [&](rk::zero::meta::Property const& property) -> rk::zero::ReferenceCollection& {
      auto const value = conn->getPropertyValue(property, ReflectionTag::PRIVATE_ACCESS);
      return dynamic_cast<rk::zero::ReferenceCollection&>(*value.getCollection());
    };
    bool const free = !own.contains(offered->getEncodedInfo());

    switch (below(16)) {
      case 0:
      case 1:
        return addReference(each, offered);
      case 2:
      case 3:
        return removeReference(each, offered);
      case 4:
        if (depth > 0) return;
        each.conn->closeConnection();
        each.counted.clear();
        each.consumed.clear();
        each.consuming.clear();
        return open(each);
      case 13: {
        auto const sources = someSources();
        conn->updateReferences(sources);
        Keys expected;
        for (auto const& source : sources) expected.insert(source->getEncodedInfo());
        EXPECT_EQ(keysOf(own), expected);
        return followedAnOperation(each, true);
      }
      case 5:
        if (free) conn->getDataSrcsMutable().insert(offered->clone(model));
        break;
      case 6:
        if (free) reflected(CacheConnection::dataSrcs().getProperty()).genericAdd(offered->clone(model));
        break;
      case 7:
        if (auto const leaving = ownSource(conn)) {
          reflected(CacheConnection::dataSrcs().getProperty()).genericRemove(leaving);
        }
        break;
      case 8:
        if (auto const leaving = ownSource(conn)) leaving->destroy();
        break;
      case 9:
        if (auto const renamed = ownSource(conn))
          renamed->setEncodedInfo(u"renamed " + fl::i18n::to_ustring(std::to_string(++names_)));
        break;
      case 10:
        if (auto const moved = ownSource(conn)) moved->setSrcName(offered->getSrcName());
        break;
      case 11:
        if (free) {
          DataSourceInfo::Builder built(model);
          built.doSetSrcName(offered->getSrcName());
          built.doSetSectionName(offered->getSectionName());
          built.doSetEncodedInfo(offered->getEncodedInfo());
          conn->createIntoDataSrcs(built);
        }
        break;
      case 12:
        if (auto const served = conn->getSrcClosure().values(); !served.empty()) {
          conn->getSrcClosureMutable().erase(served[below(served.size())]->getEncodedInfo());
        }
        break;
      default:
        return changeARegistry();
    }
    each.inLine = false;
  }

  void addReference(Tracked& each, DataSourceInfo const& offered) {
    auto const before = keysOf(each.conn->getDataSrcs());
    bool fileUsed = false;
    for (auto const& source : each.conn->getDataSrcs().values())
      fileUsed |= source->getSrcName() == offered->getSrcName();
    if (!attempt([&] { each.conn->addReference(offered); })) return;
    if (fileUsed) {
      EXPECT_EQ(keysOf(each.conn->getDataSrcs()), before) << "a section of a file that is used already was added";
      return;
    }
    auto expected = before;
    expected.insert(offered->getEncodedInfo());
    EXPECT_EQ(keysOf(each.conn->getDataSrcs()), expected);
    followedAnOperation(each);
  }

  void removeReference(Tracked& each, DataSourceInfo const& offered) {
    auto const before = keysOf(each.conn->getDataSrcs());
    Keys ofFile;
    for (auto const& [key, source] : each.conn->getDataSrcs()) {
      if (source->getSrcName() == offered->getSrcName()) ofFile.insert(key);
    }
    each.conn->removeReference(offered);
    auto const after = keysOf(each.conn->getDataSrcs());
    if (before.contains(offered->getEncodedInfo())) {
      auto expected = before;
      expected.erase(offered->getEncodedInfo());
      EXPECT_EQ(after, expected);
    } else if (ofFile.empty()) {
      EXPECT_EQ(after, before) << "nothing of the file was there to remove";
      return;
    } else {
      ASSERT_EQ(after.size() + 1, before.size());
      Keys gone;
      std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::inserter(gone, gone.end()));
      EXPECT_TRUE(ofFile.contains(*gone.begin())) << "another section of the file was to go";
    }
    followedAnOperation(each);
  }

  /// The managers' registry changes behind its back through reflection; the one in the client's model also in every
  /// other way, inside the transactions.
  void changeARegistry() {
    auto const registry = below(3) == 0 ? caches()->getConsumerMap() : registry_;
    auto const pairs = registry->getConsumerMap().values();
    auto const pair = pairs.empty() ? SourceConsumerPair() : pairs[below(pairs.size())];
    std::u16string const key(1, static_cast<char16_t>(u'a' + below(5)));
    boost::uuids::uuid const consumer{{static_cast<std::uint8_t>(below(2) + 1)}};
    switch (registry == registry_ ? below(7) : 0) {
      case 0:
        if (pair) {
          auto const consumers = rk::zero::internal::metaElement<&qv::data::Meta::SourceConsumerPair_consumers>();
          auto const value = pair->getPropertyValue(consumers, ReflectionTag::PRIVATE_ACCESS);
          dynamic_cast<rk::zero::AbstractPrimitiveCollection&>(*value.getCollection()).clear();
          if (registry != registry_) {
            for (auto& each : tracked_) each.consuming.erase(pair->getSource());
          }
        }
        break;
      case 1:
        if (!registry->hasInfoForSource(key)) {
          auto const added = SourceConsumerPair::create(model);
          added->initSource(key);
          if (below(2) == 0) added->getConsumersMutable().insert(consumer);
          registry->registerConsumerPair(added);
        }
        break;
      case 2:
        return registry->removeConsumerPairForSource(key);
      case 3:
        return registry->insertConsumerForSource(consumer, key);
      case 4:
        return registry->removeConsumerForSource(consumer, key);
      case 5:
        if (pair) pair->getConsumersMutable().insert(consumer);
        break;
      default:
        if (pair) pair->destroy();
        break;
    }
  }

  void check() {
    std::map<std::u16string, std::int64_t> users;
    for (auto const& each : tracked_) {
      auto const& conn = each.conn;
      ASSERT_TRUE(conn);
      for (auto const& key : each.counted) ++users[key];
      if (each.inLine) {
        std::map<std::u16string, std::vector<std::u16string>> expected, served;
        for (auto const& [key, source] : conn->getDataSrcs()) expected[key] = valuesOf(source);
        for (auto const& [key, source] : conn->getSrcClosure()) served[key] = valuesOf(source);
        EXPECT_EQ(served, expected) << "the closure is no copy of the sources";
      }
      // Offering a section of a file that the connection uses changes nothing, when it knows that file.
      for (auto const& source : conn->getDataSrcs().values()) {
        auto const sections = conn->getDataSrcs().size();
        for (auto const& offered : candidates_) {
          if (offered->getSrcName() == source->getSrcName()) {
            conn->addReference(offered);
            break;
          }
        }
        ASSERT_EQ(conn->getDataSrcs().size(), sections) << "a section of a file that is used already was added";
      }
    }
    std::map<std::u16string, std::int64_t> counted;
    for (auto const& [key, pair] : connections()->getDataSrcRefCountMap()) counted[key] = pair->getRefCount();
    EXPECT_EQ(counted, users) << "the connection manager's counts";

    std::map<std::u16string, std::set<boost::uuids::uuid>> expected, consumers;
    for (auto const& key : entries_) expected[key];
    for (auto const& each : tracked_) {
      for (auto const& key : each.consuming) expected[key].insert(each.conn->getUuid());
    }
    for (auto const& [key, pair] : caches()->getConsumerMap()->getConsumerMap()) {
      consumers[key].insert(pair->getConsumers().begin(), pair->getConsumers().end());
    }
    EXPECT_EQ(consumers, expected) << "the cache manager's consumers";
    std::vector<std::u16string> candidates;
    for (auto const& [key, consumedBy] : expected) {
      if (consumedBy.empty()) candidates.push_back(key);
    }
    EXPECT_EQ(policy_->findVictims(caches()->getConsumerMap()), candidates) << "the eviction candidates";

    for (auto const& registry : {caches()->getConsumerMap(), registry_}) {
      Keys unconsumed;
      for (auto const& [key, pair] : registry->getConsumerMap()) {
        if (!pair->hasConsumers()) unconsumed.insert(key);
      }
      EXPECT_EQ(registry->getUnconsumed(), unconsumed);
      EXPECT_EQ(policy_->findVictims(registry), std::vector(unconsumed.begin(), unconsumed.end()));
    }
  }

  static std::vector<std::u16string> valuesOf(DataSourceInfo const& source) {
    return {source->getSrcName(), source->getSectionName(), source->getSrcFileExtension(), source->getEncodedInfo()};
  }

  std::minstd_rand random_{GetParam()};
  std::vector<DataSourceInfo> candidates_;
  std::array<Tracked, connectionCount> tracked_;
  SourceConsumerPairMapContainer const registry_ = SourceConsumerPairMapContainer::create(model);
  cachemgr::eviction::DefaultEvictionPolicy const policy_ = cachemgr::eviction::DefaultEvictionPolicy::create(model);
  int names_ = 0;
  /// The sources that have been registered, each of which has an entry, with or without consumers.
  Keys entries_;
};

TEST_P(RandomConnectionRun, WhatIsDerivedFromTheSourcesFollowsEveryChange) { run(200, 0); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomConnectionRun, testing::Range(1U, 9U));

}  // namespace
}  // namespace tests
