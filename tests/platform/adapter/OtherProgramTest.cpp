// Another program that changes a data file at the worst moment, simulated inside the file calls of the platform's
// library: this executable defines them, so the library's calls come here first, and go on to the C library.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/Arrays.hpp"
#include "tests/support/JsonAdapterFixture.hpp"

namespace {

using namespace std::chrono_literals;

/// What the other program does at a call. The calls that it makes itself go straight through.
struct FileCalls {
  std::function<void(off_t offset)> afterRead;
  std::function<void(int descriptor)> beforeSync;
  std::function<void(char const* from)> beforeRename;
  /// The step of the file system's time stamps; none when zero.
  std::chrono::nanoseconds stampStep{};
};

FileCalls calls;
thread_local bool inCall = false;

/// The next definition of the name: the C library's, or that of a sanitizer in between.
template <class Function>
Function* next(char const* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void seeing(auto const& hook, auto const&... arguments) {
  if (!hook || inCall) return;
  inCall = true;
  hook(arguments...);
  inCall = false;
}

void coarsen(timespec& time) {
  auto const step = calls.stampStep.count();
  if (step > 0) time.tv_nsec -= time.tv_nsec % step;
}

int withCoarseStamps(int result, struct stat* status) {
  if (result == 0) {
    coarsen(status->st_mtim);
    coarsen(status->st_ctim);
  }
  return result;
}

}  // namespace

// Seen by the library only when exported: this project hides what it does not mark.
extern "C" {

[[gnu::visibility("default")]] ssize_t pread(int descriptor, void* buffer, size_t size, off_t offset) {
  static auto* const real = next<decltype(::pread)>("pread");
  auto const result = real(descriptor, buffer, size, offset);
  seeing(calls.afterRead, offset);
  return result;
}

[[gnu::visibility("default")]] int fsync(int descriptor) {
  static auto* const real = next<decltype(::fsync)>("fsync");
  seeing(calls.beforeSync, descriptor);
  return real(descriptor);
}

[[gnu::visibility("default")]] int rename(char const* from, char const* to) {
  static auto* const real = next<decltype(::rename)>("rename");
  seeing(calls.beforeRename, from);
  return real(from, to);
}

[[gnu::visibility("default")]] int stat(char const* path, struct stat* status) {
  static auto* const real = next<decltype(::stat)>("stat");
  return withCoarseStamps(real(path, status), status);
}

[[gnu::visibility("default")]] int lstat(char const* path, struct stat* status) {
  static auto* const real = next<decltype(::lstat)>("lstat");
  return withCoarseStamps(real(path, status), status);
}

[[gnu::visibility("default")]] int fstat(int descriptor, struct stat* status) {
  static auto* const real = next<decltype(::fstat)>("fstat");
  return withCoarseStamps(real(descriptor, status), status);
}

}  // extern "C"

namespace tests {
namespace {

using namespace std::literals;
using testing::ElementsAre;

/// Runs once, at the first call.
auto once(auto work) {
  return [work = std::move(work), done = false](auto... arguments) mutable {
    if (!std::exchange(done, true)) work(arguments...);
  };
}

class OtherProgram : public JsonAdapter {
 protected:
  ~OtherProgram() override { calls = {}; }

  /// Writes over the file's bytes, which keeps its identity.
  void overwrite(std::string_view content) const {
    auto const descriptor = open(path.c_str(), O_WRONLY);
    ASSERT_EQ(pwrite(descriptor, content.data(), content.size(), 0), static_cast<ssize_t>(content.size()));
    close(descriptor);
  }

  /// Puts a new version in the file's place, as an editor does, without taking the lock.
  void renameIn(std::string_view content) const {
    directory.write("edited", content);
    ASSERT_EQ(std::rename((directory.path() / "edited").c_str(), path.c_str()), 0);
  }

  /// The variable's value in a section, as a new adapter reads it.
  Array valueIn(std::u16string const& section, std::string_view name) {
    adapter = json::createAdapter();
    source.section = section;
    EXPECT_EQ(load(), "");
    return workspace.find(name);
  }
};

TEST_F(OtherProgram, ALoadTakesNoVariablesFromASectionSwappedInDuringIt) {
  put(R"({"A": {"x": 1}, "B": {"y": 2}})");
  calls.afterRead = once([&](off_t) { overwrite(R"({"B": {"y": 2}, "A": {"x": 1}})"); });
  auto const error = load();
  EXPECT_FALSE(workspace.find("y"));
  EXPECT_TRUE(!error.empty() || workspace.find("x")) << error;

  EXPECT_EQ(load(), "");
  EXPECT_TRUE(same(workspace.find("x"), whole(1)));
}

TEST_F(OtherProgram, AnEditRenamedInJustAfterALoadIsNotOverwritten) {
  put(R"({"A": {"x": 1}})");
  // The first read finds the sections, the second one reads the section.
  calls.afterRead = [&](off_t offset) {
    if (offset > 0) renameIn(R"({"A": {"x": 5}})");
  };
  ASSERT_EQ(load(), "");
  calls.afterRead = {};
  EXPECT_TRUE(same(workspace.find("x"), whole(1)));

  workspace.assign("z", whole(1));
  EXPECT_TRUE(adapter->write(source, workspace, checksum).error.isChangedOnDisk());
  EXPECT_TRUE(same(valueIn(u"A", "x"), whole(5)));
}

TEST_F(OtherProgram, AnEditRenamedInWhileTheDraftIsSyncedIsKept) {
  put(R"({"A": {"x": 1}, "B": {"y": 2}})");
  ASSERT_EQ(load(), "");
  workspace.assign("x", whole(10));
  calls.beforeSync = once([&](int) { renameIn(R"({"A": {"x": 1}, "B": {"y": 3}})"); });
  EXPECT_EQ(save(), "");

  EXPECT_TRUE(same(valueIn(u"A", "x"), whole(10)));
  EXPECT_TRUE(same(valueIn(u"B", "y"), whole(3)));
}

/// A program that writes through a shared map of the file, and ignores the lock. Its first write dirties the page and
/// stamps the file; those after it, until the system writes the page back, change neither the size nor the times.
class SharedMap {
 public:
  explicit SharedMap(std::filesystem::path const& path)
      : descriptor_(open(path.c_str(), O_RDWR)), size_(std::filesystem::file_size(path)) {
    bytes_ = static_cast<char*>(mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0));
    bytes_[0] = bytes_[0];
  }
  SharedMap(SharedMap const&) = delete;
  SharedMap& operator=(SharedMap const&) = delete;
  ~SharedMap() {
    munmap(bytes_, size_);
    close(descriptor_);
  }

  void write(std::size_t offset, std::string_view bytes) const { bytes.copy(bytes_ + offset, bytes.size()); }

 private:
  int descriptor_;
  std::size_t size_;
  char* bytes_ = nullptr;
};

TEST_F(OtherProgram, AnEditThroughASharedMapWhileASaveRunsIsNotOverwritten) {
  auto const file = R"({"A": {"x": 1}, "B": {"y": 2}})"s;
  struct Case {
    std::string edit;  ///< of the digit, to the same number of bytes
    bool isRefused;
    std::string saved;
  };
  Case const cases[] = {
      {"5", true, R"({"A": {"x": 5}, "B": {"y": 2}})"},
      {"7", false, R"({"A": {"x": 10}, "B": {"y": 7}})"},
  };
  for (auto const& [edit, isRefused, saved] : cases) {
    SCOPED_TRACE(edit);
    put(file);
    SharedMap const map(path);
    ASSERT_EQ(load(), "");
    workspace.assign("x", whole(10));
    auto const stamp = [&] {
      struct stat status {};
      stat(path.c_str(), &status);
      return std::tuple(status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec,
                        status.st_ctim.tv_sec, status.st_ctim.tv_nsec);
    };
    calls.beforeSync = once([&](int) {
      auto const before = stamp();
      map.write(file.find(isRefused ? '1' : '2'), edit);
      EXPECT_EQ(stamp(), before) << "the edit changed the file's stamp";
    });
    auto const error = adapter->write(source, workspace, checksum).error;
    EXPECT_EQ(error.isChangedOnDisk(), isRefused);
    EXPECT_FALSE(error.hasErrors() && !isRefused) << textOf(error);
    EXPECT_EQ(content(), saved);
  }
}

TEST_F(OtherProgram, ASaveSyncsTheNewFileBeforeTheRenameAndTheFolderAfterIt) {
  put(R"({"A": {"x": 1}})");
  ASSERT_EQ(load(), "");
  workspace.assign("x", whole(2));

  enum class Step { Sync, Rename };
  std::vector<std::pair<Step, ino_t>> steps;
  calls.beforeSync = [&](int descriptor) {
    struct stat status {};
    fstat(descriptor, &status);
    steps.emplace_back(Step::Sync, status.st_ino);
  };
  calls.beforeRename = [&](char const* from) {
    struct stat status {};
    lstat(from, &status);
    steps.emplace_back(Step::Rename, status.st_ino);
  };
  EXPECT_EQ(save(), "");

  auto const inode = [](std::filesystem::path const& file) {
    struct stat status {};
    stat(file.c_str(), &status);
    return status.st_ino;
  };
  EXPECT_THAT(steps, ElementsAre(std::pair(Step::Sync, inode(path)), std::pair(Step::Rename, inode(path)),
                                 std::pair(Step::Sync, inode(directory.path()))));
}

TEST_F(OtherProgram, AFileInUseIsNotReadAgainWhileUnchangedAndOfTheOthersWhatFitsTheCapacityIsKept) {
  // More than a bound by count would keep, and one of 100,000 sections, whose layout takes some 7 MB.
  std::string large = "{";
  for (int i = 0; i < 100'000; ++i) large += "\"S" + std::to_string(i) + "\": {\"v\": 0}, ";
  large += R"("A": {"x": 0}})";
  std::vector<Source> sources;
  for (std::size_t i = 0; i < 40; ++i) {
    auto const name = "f" + std::to_string(i) + ".json";
    directory.write(name, i == 0 ? large : R"({"A": {"x": )" + std::to_string(i) + "}}");
    sources.push_back({directory.name(name), u"A"});
  }
  std::this_thread::sleep_for(50ms);  // for the time stamps to be trusted
  std::vector<std::u16string> checksums;
  for (auto const& other : sources) checksums.push_back(json::createAdapter()->checksum(other));
  int reads = 0;
  calls.afterRead = [&](off_t) { ++reads; };
  auto const readsFor = [&](std::size_t i) {
    reads = 0;
    EXPECT_EQ(adapter->checksum(sources[i]), checksums[i]) << i;
    return reads;
  };
  auto const readsForAll = [&](std::size_t from) {
    std::vector<int> all;
    for (auto i = from; i < sources.size(); ++i) all.push_back(readsFor(i));
    return all;
  };
  std::vector<int> const none(sources.size() - 1, 0);

  readsForAll(0);
  EXPECT_EQ(readsForAll(0), std::vector<int>(sources.size(), 0));
  auto const bytes = adapter->spareBytes();
  EXPECT_EQ(adapter->spareCapacity(), std::size_t{16} << 20);
  EXPECT_GT(bytes, 100'000u);
  EXPECT_LT(bytes, 16u << 20);

  // Just enough for them all, and one byte less, which the oldest no longer fits in.
  adapter->setSpareCapacity(bytes);
  EXPECT_EQ(readsForAll(0), std::vector<int>(sources.size(), 0));
  adapter->setSpareCapacity(bytes - 1);
  EXPECT_EQ(readsForAll(1), none);
  EXPECT_GT(readsFor(0), 0);

  // A layout larger than the capacity is not kept, and makes no room for itself.
  adapter->setSpareCapacity(1'000'000);
  readsForAll(1);
  EXPECT_GT(readsFor(0), 0);
  EXPECT_EQ(readsForAll(1), none);
  EXPECT_GT(readsFor(0), 0);
  EXPECT_LE(adapter->spareBytes(), 1'000'000u);

  // A file in use stays, whatever the capacity and its size.
  adapter->open(sources.front());
  adapter->setSpareCapacity(0);
  EXPECT_EQ(adapter->spareBytes(), 0u);
  EXPECT_EQ(readsFor(0), 0);
  EXPECT_GT(readsFor(1), 0);
  EXPECT_GT(readsFor(1), 0);
  EXPECT_EQ(readsFor(0), 0);

  adapter->close(sources.front());
  EXPECT_EQ(adapter->spareBytes(), 0u);
  EXPECT_GT(readsFor(0), 0);
}

TEST_F(OtherProgram, ACloseOfAFileThatIsNotOpenLeavesALaterOpenInUse) {
  put(R"({"A": {"x": 1}})");
  std::this_thread::sleep_for(50ms);  // for the time stamp to be trusted
  auto const before = adapter->checksum(source);
  adapter->close(source);
  adapter->open(source);
  adapter->setSpareCapacity(0);
  int reads = 0;
  calls.afterRead = [&](off_t) { ++reads; };
  EXPECT_EQ(adapter->checksum(source), before);
  EXPECT_EQ(reads, 0);
}

TEST_F(OtherProgram, ARewriteRightAfterALoadIsNoticedWhereTimeStampsAreCoarse) {
  calls.stampStep = 10ms;
  for (char digit = '1'; digit <= '5'; ++digit) {
    // The first tick of the kernel's clock in a new step, so that the writes and the load fall into one step.
    auto const stepOf = [] {
      timespec now{};
      clock_gettime(CLOCK_REALTIME_COARSE, &now);
      return now.tv_nsec / 10'000'000;
    };
    for (auto const start = stepOf(); stepOf() == start;) {
    }

    put(R"({"A": {"x": 0}})");
    ASSERT_EQ(load(), "");
    put(R"({"A": {"x": )"s + digit + "}}");
    EXPECT_NE(adapter->checksum(source), checksum);
  }
}

TEST_F(OtherProgram, ARewriteInTheSecondOfALoadIsNoticedWhereTimeStampsCountWholeSeconds) {
  calls.stampStep = 1s;
  auto const now = [](clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return time;
  };
  // Late in a second, so that a margin for such stamps shorter than this would take the loaded file as settled.
  constexpr auto late = 700ms;
  for (int attempt = 0;; ++attempt) {
    ASSERT_LT(attempt, 5) << "The writes never fell into one second.";
    std::this_thread::sleep_for(1s - std::chrono::nanoseconds(now(CLOCK_REALTIME).tv_nsec) + late + 100ms);
    // The kernel stamps files by its coarse clock, which lags the exact one: the two readings bound both writes.
    auto const before = now(CLOCK_REALTIME_COARSE);
    put(R"({"A": {"x": 0}})");
    ASSERT_EQ(load(), "");
    put(R"({"A": {"x": 1}})");
    if (std::chrono::nanoseconds(before.tv_nsec) < late || now(CLOCK_REALTIME).tv_sec != before.tv_sec) continue;

    EXPECT_NE(adapter->checksum(source), checksum);
    return;
  }
}

}  // namespace
}  // namespace tests
