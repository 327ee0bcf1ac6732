// Whatever goes wrong, and whoever else is writing, no edit that was reported as saved is lost.

#include <atomic>
#include <csignal>
#include <random>
#include <thread>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using Call = TestAdapter::Call;
using Fault = TestAdapter::Fault;

/// A number that this process and its children share.
class SharedCounter {
 public:
  using Number = std::atomic<std::int64_t>;

  // A shared anonymous mapping stays common to parent and child after a fork, whereas ordinary
  // memory would be copied and the child's changes lost to the parent.
  SharedCounter()
      : number_(new (mmap(nullptr, sizeof(Number), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Number) {
  }
  ~SharedCounter() { munmap(number_, sizeof(Number)); }

  Number& operator*() const { return *number_; }

 private:
  Number* number_;
};

/// The child exits with 0 when `work` returns, and with 1 when it raises.
pid_t spawn(std::function<void()> const& work) {
  // The child leaves through _exit on both paths, so it never returns into the test framework or
  // runs the parent's exit handlers.
  pid_t const child = fork();
  if (child != 0) return child;
  try {
    work();
  } catch (std::exception const& exception) {
    std::fprintf(stderr, "%s\n", exception.what());
    _exit(1);
  }
  _exit(0);
}

int waitFor(pid_t child) {
  // Starting from -1 keeps a failed wait from looking like a clean exit, which is 0.
  int status = -1;
  waitpid(child, &status, 0);
  return status;
}

// The test with separate sections names them by one digit, "0" to "7", so its file has to change
// along with this number.
constexpr int processes = 8;
constexpr int savesEach = 25;

void runInProcesses(std::function<void(int)> const& work) {
  std::vector<pid_t> children;
  // Capturing `i` by reference is fine because each child has its own copy of it from the fork on.
  // All children are started before the first is waited for, so that they compete.
  for (int i = 0; i < processes; ++i) children.push_back(spawn([&] { work(i); }));
  for (auto const child : children) EXPECT_EQ(waitFor(child), 0);
}

using Faults = CacheTest;

TEST_F(Faults, AKilledSaveLeavesTheLastReportedOneOrTheOneUnderWay) {
  // The padding makes each save write some 20 kB, which gives the kill more time to land inside
  // one.
  auto const a = source("a.json", R"("x": 0, "padding": ")" + std::string(20'000, '.') + "\"");
  SharedCounter const reported;
  std::mt19937 random(1);

  for (int round = 0; round < 200; ++round) {
    auto const start = stored(a);
    *reported = start;
    auto const child = spawn([&] {
      auto const conn = connect({a});
      for (auto x = start + 1;; ++x) {
        set(conn, a, x);
        // The number is reported only after the save has returned. A child killed between the two,
        // say with 7 on disk and 6 reported, leaves the stored value one ahead.
        conn->saveChanges();
        *reported = x;
      }
    });
    // The child does nothing but save, so once it has begun, every moment is one within a save.
    while (*reported == start && waitpid(child, nullptr, WNOHANG) == 0) std::this_thread::yield();
    // The wait above also ends when the child dies early, and then this stops the test.
    ASSERT_GT(*reported, start);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
    kill(child, SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(waitFor(child)));

    ASSERT_THAT(stored(a), testing::AnyOf((*reported).load(), *reported + 1)) << "round " << round;
    // Besides a.json at most one other entry may remain, so leftovers of killed saves do not pile
    // up over the 200 rounds.
    ASSERT_LE(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 2);
  }
}

TEST_F(Faults, ProcessesThatShareASectionLoseNoReportedSave) {
  auto const a = source("a.json", R"("x": 0)");
  SharedCounter const reported;
  runInProcesses([&](int) {
    auto const conn = connect({a});
    for (int saved = 0; saved < savesEach;) {
      // The value must be fresh before one is added to it. If another process saves in between,
      // the save is refused, the cache with the outdated edit is dropped, and the round is
      // repeated without being counted.
      conn->updateCacheFromSources(model);
      set(conn, a, cached(a) + 1);
      auto const outcome = raisedKey([&] { conn->saveChanges(); });
      if (outcome == "nothing") {
        ++saved;
        ++*reported;
      } else if (outcome == "DataSourceChangedOnDisk") {
        caches()->clearCacheContainers();
      } else {
        throw std::runtime_error(outcome);
      }
    }
  });
  // Each process counts 25 saves that each add one, so 8 processes must bring both the counter and
  // the file to 200.
  EXPECT_EQ(*reported, processes * savesEach);
  EXPECT_EQ(stored(a), *reported);
}

TEST_F(Faults, ProcessesWithSectionsOfTheirOwnAreNeverRefused) {
  directory.write("all.json", R"({"0": {}, "1": {}, "2": {}, "3": {}, "4": {}, "5": {}, "6": {}, "7": {}})");
  auto const own = [&](int i) { return section("all.json", {static_cast<char16_t>(u'0' + i)}); };
  runInProcesses([&](int i) {
    auto const conn = connect({own(i)});
    for (int x = 1; x <= savesEach; ++x) {
      set(conn, own(i), x);
      // Nothing is caught here: a refusal caused by a neighbour's save to the same file ends the
      // child with 1 and fails the test.
      conn->saveChanges();
      if (stored(own(i)) != x) throw std::runtime_error("a save was lost");
    }
  });
  for (int i = 0; i < processes; ++i) EXPECT_EQ(stored(own(i)), savesEach);
}

/// A whole open, eviction, reload, save and close, in which one call of the adapter fails.
class FailingLife : CacheBench {
 public:
  /// False when the life has fewer calls than that.
  bool run(std::size_t nth, Fault fault) {
    // So low a threshold has the closed section evicted when the next one is opened, which the
    // check for Missing confirms.
    caches()->tmp_setMemoryUsageThreshold(1);
    adapter_.failNth(nth, fault);
    CacheConnection conn;

    attempt([&] { conn = connect({a_}); });
    attempt([&] { conn->closeConnection(); });
    attempt([&] { conn = connect({b_}); });
    EXPECT_EQ(status(a_), CacheStatus::Missing);

    // The file changes behind the open connection, so the update has to load it again. The later
    // save sets only `x`, and `y` must still be the 2 written here.
    write("b.json", R"("x": 2, "y": 2)");
    attempt([&] { conn->updateCacheFromSources(model); });
    EXPECT_EQ(cached(b_), 2);

    set(conn, b_, 3);
    attempt([&] { conn->saveChanges(); });
    attempt([&] { conn->closeConnection(); });
    EXPECT_EQ(stored(b_), 3);
    EXPECT_EQ(stored(b_, "y"), 2);
    EXPECT_EQ(opens(a_) + opens(b_), 0);

    // A checksum that cannot be had only makes a load happen; every other failure must be heard of.
    bool const harmless = adapter_.failed && adapter_.failed->call == Call::Checksum && fault == Fault::Error;
    EXPECT_TRUE(failures_ == (adapter_.failed ? 1 : 0) || (harmless && failures_ == 0));
    return adapter_.failed.has_value();
  }

 private:
  // Runs a step and, if it raises, checks the counts and tries once more. The second try is not
  // guarded, so a step that fails twice ends the test. Steps must therefore be repeatable.
  void attempt(std::function<void()> const& step) {
    try {
      step();
    } catch (std::exception const&) {
      ++failures_;
      checkCounts();
      step();
    }
    checkCounts();
  }

  // Holds the books against each other, after a failure as well as after a success: the adapter's
  // open sources against the users, and the total size against the sum over the cached sections.
  void checkCounts() const {
    std::uint64_t variables = 0;
    std::uint64_t used = 0;
    for (auto const& each : {a_, b_}) {
      if (status(each) != CacheStatus::Missing) variables += caches()->getCacheContainer(each)->getDataCache()->size();
      EXPECT_EQ(opens(each), users(each));
      // A negative number of consumers counts as none.
      EXPECT_EQ(std::max(consumers(each), 0), users(each));
      used += users(each);
    }
    EXPECT_EQ(caches()->tmp_getTotalCacheSize(), variables);
    // Each connection here has a single source, so connections and users must be equal in number.
    EXPECT_EQ(connections()->getNumberOfConnections(), used);
  }

  TestAdapter adapter_;
  DataSourceInfo a_ = source("a.json", R"("x": 1, "y": 1)");
  DataSourceInfo b_ = source("b.json");
  int failures_ = 0;
};

TEST(AdapterFaults, EachCallFailsInTurnAndTheNextTryWorks) {
  for (auto const fault : {Fault::Error, Fault::Exception}) {
    std::size_t nth = 1;
    // Each turn starts a new life and fails its first call, then its second, and so on until a
    // life ends before its turn comes. A failed check stops the loop too, so one fault is not
    // reported again for every later call.
    for (; !HasFailure(); ++nth) {
      SCOPED_TRACE(testing::Message() << "call " << nth << (fault == Fault::Error ? " by error" : " by exception"));
      if (!FailingLife().run(nth, fault)) break;
    }
    // Guards against a loop that ended too soon: at least 15 calls must have failed in turn.
    EXPECT_GT(nth, 15);
  }
}

}  // namespace
}  // namespace tests
