// Files of many small sections: what a connection to one of them, and a question about one, cost as the file grows.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "Comparison.hpp"
#include "Workload.hpp"
#include "platform/foundation/FixedString.hpp"
#include "platform/foundation/Text.hpp"
#include "qv/data/srccache/Util.hpp"

namespace benchmarks {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// Connects to "S", assigns it, saves it and lets go of it, in seconds per byte of the file.
template <std::size_t Sections>
void connectAssignSave(State& state) {
  auto const& content = fileOfSections(Sections);
  auto const value = matrix::create(2.0);
  for (auto _ : state) {
    Workload work;
    auto const source = work.newSource(content);
    auto const start = std::chrono::steady_clock::now();
    auto const conn = work.connect(source);
    conn->assignInVariable(u"a", value.get(), source);
    conn->saveChanges();
    conn->closeConnection();
    auto const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds / static_cast<double>(content.size()));
  }
}

/// What the cache manager asks before each load and save.
template <std::size_t Sections>
void countReadingAdapters(State& state) {
  Workload work;
  auto const source = work.newSource(fileOfSections(Sections));
  auto const& file = source->getSrcName();
  for (auto _ : state) DoNotOptimize(Util::getNumOfAdaptersForRead(file, u"S"));
}

/// Asks for a section that the file lacks, by a name not asked for before, as a script that tries names would.
template <std::size_t Sections>
void askForMissing(State& state) {
  Workload work;
  auto const source = work.newSource(fileOfSections(Sections));
  auto const& file = source->getSrcName();
  std::size_t next = 0;
  for (auto _ : state) {
    DoNotOptimize(Util::getNumOfAdaptersForRead(file, u"missing-" + fl::i18n::to_ustring(std::to_string(next++))));
  }
}

/// A first connection to "S", in a new process, in seconds per byte of the file.
template <foundation::FixedString Work, std::size_t Sections>
void onceOnSections(State& state) {
  auto const& content = fileOfSections(Sections);
  for (auto _ : state) {
    state.SetIterationTime(timeOnce(Work.text, "cold", content) / static_cast<double>(content.size()));
  }
}

/// Refreshes one connection to "S" of each of `Files` files of 2,000 sections, none of which changes.
template <std::size_t Files>
void refreshFiles(State& state) {
  Workload work;
  std::vector<std::u16string> files;
  for (std::size_t i = 0; i < Files; ++i) {
    files.push_back(work.directory.write("sections-" + std::to_string(i) + ".json", fileOfSections(2'000)));
  }
  // Old enough for their time stamps to be trusted.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::vector<DataSourceInfo> sources;
  for (auto const& file : files) sources.push_back(DataSourceInfo::createObject(file, u"S", work.model));
  auto const conn = CacheConnection::createConnection(sources, work.model);
  for (auto _ : state) DoNotOptimize(conn->updateCacheFromSources(work.model));
}

constexpr Work firstOfMany{"first connection to one of 320,000 sections, per byte", onceOnSections<"connect", 320'000>,
                           true};

Comparisons const rows{
    {{"connecting to one of 100,000 sections, assigning and saving it, per byte", connectAssignSave<100'000>, true},
     {"the same for one of 1,000, per byte", connectAssignSave<1'000>, true},
     2},
    {{"`getNumOfAdaptersForRead` of one of 16,000 sections", countReadingAdapters<16'000>},
     {"the same in a file of 1,000", countReadingAdapters<1'000>},
     2},
    {{"a new name that none of 16,000 sections has", askForMissing<16'000>},
     {"the same in one of 1,000 sections", askForMissing<1'000>},
     2},
    {firstOfMany, {"simdjson reading it and walking its members, per byte", onceOnSections<"walk", 320'000>, true}, 10},
    {firstOfMany, {"the same for one of 20,000, per byte", onceOnSections<"connect", 20'000>, true}, 1.5},
    {{"a refresh of 1,000 unchanged files of 2,000 sections, per file", refreshFiles<1'000>, false, 1'000},
     {"the same of 100 files", refreshFiles<100>, false, 100},
     1.5},
};

}  // namespace
}  // namespace benchmarks
