// Random work on the caches, in nested transactions of the manager's model of which some are abandoned, with the count
// of cached variables checked after every step against the sum over the caches that hold data.

#include <random>

#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using Tag = rk::zero::ReflectionTag;
constexpr std::size_t files = 6;

class CountRandomRun : public CacheTest, public testing::WithParamInterface<unsigned> {
 protected:
  CountRandomRun() {
    for (std::size_t i = 0; i < files; ++i) sources_.push_back(source(fileName(i), members(1 + i % 3)));
  }

  void run(int steps, int depth) {
    for (; steps > 0 && !HasFailure(); --steps) {
      ++step_;
      if (depth < 4 && below(6) == 0) {
        auto transaction = caches()->getModel()->beginTransaction();
        if (below(2) == 0) {
          // The count written and put back, by the setter or by reflection, so that a record keeps it; the changes
          // asked for or not.
          auto const count = caches()->tmp_getTotalCacheSize();
          writeCount(count + 1 + below(5));
          writeCount(count);
          if (below(2) == 0) transaction.getChanges();
        }
        run(5, depth + 1);
        if (below(2) == 0) transaction.commit();
      } else {
        try {
          changeSomething();
        } catch (std::exception const&) {
          // A dirty cache, a file changed on disk, a key that is taken: what is checked is the count after it.
        }
      }
      for (auto const& manager : {caches(), other_}) {
        EXPECT_EQ(manager->tmp_getTotalCacheSize(), sumOverCaches(manager)) << "step " << step_ << ", depth " << depth;
      }
    }
  }

 private:
  static std::string fileName(std::size_t i) { return "f" + std::to_string(i) + ".json"; }

  static std::string members(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? ", \"v" : "\"v") + std::to_string(i) + "\": 1";
    return text;
  }

  static std::uint64_t sumOverCaches(DataCacheManager const& manager) {
    std::uint64_t sum = 0;
    for (auto const& [key, cache] : manager->getWksMap()) {
      if (cache->getWorkspace()) sum += cache->getWksSize();
    }
    return sum;
  }

  std::size_t below(std::size_t limit) { return random_() % limit; }

  void writeCount(std::uint64_t count) {
    if (below(2) == 0) {
      caches()->setCurrentCacheSize(count);
    } else {
      caches()->setPropertyValue(DataCacheManager::currentCacheSize().getProperty(), rk::zero::Value::create(count),
                                 Tag::PRIVATE_ACCESS);
    }
  }
  static cachemgr::SourceWorkspacePair cacheOf(DataSourceInfo const& src) {
    return caches()->getWksMap()[src->getEncodedInfo()];
  }

  CacheConnection anyConnection() {
    std::erase_if(connections_, [](auto const& conn) { return !conn; });
    return connections_.empty() ? CacheConnection() : connections_[below(connections_.size())];
  }

  void changeSomething() {
    auto const i = below(files);
    auto const& src = sources_[i];
    auto const conn = anyConnection();
    switch (below(14)) {
      case 0:
      case 1:
        connections_.push_back(connect(below(2) ? Sources{src} : Sources{src, sources_[(i + 1) % files]}));
        break;
      case 2:
        if (conn) conn->closeConnection();
        break;
      case 3:
        if (auto const cache = cacheOf(src)) cache->clearWks();
        break;
      case 4:
        caches()->evictWorkspaceObjects({src->getEncodedInfo()});
        break;
      case 5:
        // Most opens then evict what nobody consumes.
        caches()->tmp_setMemoryUsageThreshold(1 + below(8));
        break;
      case 6:
        write(fileName(below(files)), members(1 + below(4)));
        if (conn) conn->updateCacheFromSources(model);
        break;
      case 7:
        if (!conn) break;
        set(conn, conn->getSrcClosure().values().front(), static_cast<std::int64_t>(below(9)));
        if (below(6) == 0) conn->saveChanges();
        break;
      case 8:
        if (auto const container = caches()->getCacheContainer(src); container && below(3) == 0) container->destroy();
        break;
      case 9:
        if (auto const cache = cacheOf(src); cache && below(2) == 0) {
          if (below(2)) {
            cache->setWksSize(below(5));
          } else {
            cache->setPropertyValue(cachemgr::SourceWorkspacePair::wksSize().getProperty(),
                                    rk::zero::Value::create(std::uint64_t{below(5)}), Tag::PUBLIC_ACCESS);
          }
        }
        break;
      case 10:
        if (below(4) == 0) caches()->clearCacheContainers();
        break;
      case 11:
        // A cache that leaves otherwise than through the manager, or moves to another key.
        if (auto const cache = cacheOf(src); cache && below(2) == 0) {
          if (below(2)) {
            cache->destroy();
          } else {
            cache->setSource(src->getEncodedInfo() + u"~" + std::u16string(1, static_cast<char16_t>(u'a' + below(3))));
          }
        }
        break;
      case 12:
        if (auto const container = caches()->getCacheContainer(src); container && below(2) == 0) container->clearData();
        break;
      case 13: {
        // A cache that moves straight into the other manager's map, or back.
        auto const [from, to] = below(2) ? std::pair(caches(), other_) : std::pair(other_, caches());
        if (auto const cache = from->getWksMap()[src->getEncodedInfo()]) to->getWksMapMutable().insert(cache);
        break;
      }
    }
  }

  std::mt19937 random_{GetParam()};
  std::vector<DataSourceInfo> sources_;
  std::vector<CacheConnection> connections_;
  DataCacheManager other_ = DataCacheManager::create(caches()->getModel());
  int step_ = 0;
};

TEST_P(CountRandomRun, TheCountIsTheSumOverTheCaches) { run(400, 0); }

INSTANTIATE_TEST_SUITE_P(Seeds, CountRandomRun, testing::Range(1U, 8U));

}  // namespace
}  // namespace tests
