#include <chrono>
#include <thread>

#include "Comparison.hpp"
#include "Workload.hpp"

namespace benchmarks {
namespace {

using benchmark::State;

constexpr std::size_t manyOthers = 10'000;
constexpr std::size_t changed = 100;
constexpr std::size_t fewSources = 1'000;
constexpr std::size_t manySources = 16 * fewSources;

/// Files of one small section each, written once for the whole run and then left alone, so that a single wait makes
/// all their time stamps trusted.
std::vector<std::u16string> const& distinctFiles() {
  static tests::TemporaryDirectory const directory;
  static std::vector<std::u16string> const files = [] {
    std::vector<std::u16string> all;
    for (std::size_t i = 0; i < manySources + changed; ++i) {
      auto const name = "projects.vehicle-models.sedan.controller-parameters-" + std::to_string(i) + ".json";
      all.push_back(directory.write(name, R"({"S": {"x": 1}})"));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return all;
  }();
  return files;
}

std::vector<DataSourceInfo> distinctSources(Workload const& work, std::size_t first, std::size_t count) {
  std::vector<DataSourceInfo> sources;
  for (std::size_t i = first; i < first + count; ++i) {
    sources.push_back(DataSourceInfo::createObject(distinctFiles()[i], u"S", work.model));
  }
  return sources;
}

/// Opens a source that has no cache, with `Others` distinct sources open, each in a connection of its own.
template <std::size_t Others, std::uint64_t Threshold = 0>
void openOneMore(State& state) {
  Workload work;
  if (Threshold != 0) work.caches->tmp_setMemoryUsageThreshold(Threshold);
  for (auto const& other : distinctSources(work, 0, Others)) work.connect(other);
  auto const extra = distinctSources(work, manySources, 1).front();
  auto const key = extra->getEncodedInfo();
  for (auto _ : state) {
    auto const conn = work.connect(extra);
    state.PauseTiming();
    conn->closeConnection();
    work.caches->evictWorkspaceObjects({key});
    work.caches->getConsumerMap()->removeConsumerPairForSource(key);
    state.ResumeTiming();
  }
}

/// Adds 100 sources one at a time to a connection over `Sources` others, and then removes them. Another connection
/// holds them all, so that no call loads a file.
template <std::size_t Sources>
void addAndRemove(State& state) {
  Workload work;
  auto const all = distinctSources(work, 0, Sources + changed);
  work.caches->tmp_setMemoryUsageThreshold(2 * all.size());
  auto const holder = CacheConnection::createConnection(all, work.model);
  auto const conn = CacheConnection::createConnection({all.begin(), all.begin() + Sources}, work.model);
  for (auto _ : state) {
    for (auto i = Sources; i < all.size(); ++i) conn->addReference(all[i]);
    for (auto i = Sources; i < all.size(); ++i) conn->removeReference(all[i]);
  }
}

/// One file of one-variable sections, written once for the whole run and then left alone.
std::u16string const& fileOfSections() {
  static tests::TemporaryDirectory const directory;
  static std::u16string const file = [] {
    std::string content = "{";
    for (std::size_t i = 0; i < manySources; ++i) {
      content += (i == 0 ? "\"S" : ", \"S") + std::to_string(i) + R"(": {"x": 1})";
    }
    auto const written = directory.write("projects.vehicle-models.sedan.sections.json", content + "}");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return written;
  }();
  return file;
}

/// Offers every section again to a connection over `Sections` sections of one file, and then removes them one by one.
/// Another connection holds them all, so that no call loads or closes anything.
template <std::size_t Sections>
void sectionsOfOneFile(State& state) {
  Workload work;
  std::vector<DataSourceInfo> sections;
  for (std::size_t i = 0; i < Sections; ++i) {
    sections.push_back(
        DataSourceInfo::createObject(fileOfSections(), u"S" + fl::i18n::to_ustring(std::to_string(i)), work.model));
  }
  work.caches->tmp_setMemoryUsageThreshold(2 * Sections);
  auto const holder = CacheConnection::createConnection(sections, work.model);
  for (auto _ : state) {
    auto const conn = CacheConnection::createConnection(sections, work.model);
    conn->addReference(sections.back());  // the first call learns the sections by file, once for the connection
    auto const start = std::chrono::steady_clock::now();
    for (auto const& section : sections) conn->addReference(section);
    for (auto const& section : sections) conn->removeReference(section);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

Comparisons const rows{
    {{"opening one more distinct source with 10,000 distinct sources open", openOneMore<manyOthers>},
     {"opening one more distinct source with none open", openOneMore<0>},
     1.5},
    {{"opening one more distinct source with 10,000 open, the threshold at 10,000,000",
      openOneMore<manyOthers, 10'000'000>},
     {"the same with none open, the threshold at 10,000,000", openOneMore<0, 10'000'000>},
     1.5},
    {{"`addReference` and `removeReference` with 16,000 sources, per call", addAndRemove<manySources>, false,
      2 * changed},
     {"the same with 1,000", addAndRemove<fewSources>, false, 2 * changed},
     2},
    {{"`addReference` of a section already there and `removeReference`, 16,000 sections of one file, per call",
      sectionsOfOneFile<manySources>, true, 2 * manySources},
     {"the same with 1,000 sections of it", sectionsOfOneFile<fewSources>, true, 2 * fewSources},
     2},
};

}  // namespace
}  // namespace benchmarks
