// Files of many small sections: what a connection to one of them, and a question about one, cost as the file grows.

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "Comparison.hpp"
#include "Workload.hpp"
#include "qv/data/srccache/Util.hpp"

namespace benchmarks {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// `sections - 1` sections of one variable each, all of the same length, then the section "S" of one variable "a".
std::string const& fileOfSections(std::size_t sections) {
  static std::map<std::size_t, std::string> files;
  auto& text = files[sections];
  if (!text.empty()) return text;
  text = "{";
  char name[24];
  for (std::size_t i = 0; i + 1 < sections; ++i) {
    std::snprintf(name, sizeof name, "S%07zu", i);
    text.append("\"").append(name).append("\": {\"v\": 0}, ");
  }
  return text += "\"S\": {\"a\": 1}}\n";
}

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

Comparisons const rows{
    {{"connecting to one of 100,000 sections, assigning and saving it, per byte", connectAssignSave<100'000>, true},
     {"the same for one of 1,000, per byte", connectAssignSave<1'000>, true},
     2},
    {{"`getNumOfAdaptersForRead` of one of 16,000 sections", countReadingAdapters<16'000>},
     {"the same in a file of 1,000", countReadingAdapters<1'000>},
     2},
};

}  // namespace
}  // namespace benchmarks
