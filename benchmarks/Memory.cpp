/*
 * Produces the memory rows of the table: what the heap holds after loads, evictions and layouts,
 * and how much it grows over long loops. `measureMemory` gathers them, the held section first,
 * then the three loops, then the layouts. Figures from this process are differences between two
 * `heapInUse` readings, so whatever is set up before the first reading is left out of them. Each
 * loop is also run by a script in a separate process, which prints its own growth.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "Command.hpp"
#include "Heap.hpp"
#include "Row.hpp"
#include "Workload.hpp"
#include "platform/adapter/AdapterManagerV2.hpp"

namespace benchmarks {
namespace {

constexpr double megabyte = 1e6;

std::string bytes(double count) { return std::to_string(static_cast<long long>(count)) + " B"; }

// The bytes are both shown and judged: growth of 2,500,000 reads `2500000 B` and gives a figure of
// 2.5 against the limit of 1 MB.
Row growthRow(std::string const& work, double grown) {
  return {work, "after a warm-up", bytes(grown), grown / megabyte, 1, " MB"};
}

/// The same three in memory.lua.
struct Loop {
  // The script gets this word as an argument, so a change here needs the same change there.
  char const* name;
  char const* description;
  std::size_t count;
};
constexpr Loop reads{"reads", "1,000,000 `getDataByName` calls", 1'000'000};
constexpr Loop opens{"opens", "100,000 opens and closes", 100'000};
constexpr Loop evictions{"evictions", "10,000 evictions", 10'000};

// A tenth as many steps run unmeasured first, so that what is allocated once does not count as
// growth: 1,000 come before 10,000 evictions. The index then starts again at 0. The result is
// negative if the heap shrinks.
double growthOver(std::size_t count, std::function<void(std::size_t)> const& step) {
  for (std::size_t i = 0; i < count / 10; ++i) step(i);
  auto const before = heapInUse();
  for (std::size_t i = 0; i < count; ++i) step(i);
  return heapInUse() - before;
}

double growthInScript(Loop const& loop, std::size_t count, std::vector<DataSourceInfo> const& sources) {
  return numberFrom({QV_HOST, QV_MEMORY_SCRIPT, loop.name, std::to_string(count),
                     fl::i18n::to_string(sources[0]->getSrcName()), fl::i18n::to_string(sources[1]->getSrcName())});
}

std::vector<Row> holdAndEvict() {
  Workload work;
  auto const fileSize = static_cast<double>(fileWith(largeSection).size());
  auto const large = work.newSource(fileWith(largeSection));
  auto const tiny = work.newSource(fileWith(2));

  auto const before = heapInUse();
  work.connect(large)->closeConnection();
  auto const held = heapInUse() - before;
  work.connect(tiny);
  // Compared with the same start as `held`, so this also counts what loading the tiny source keeps
  // on the heap.
  auto const left = heapInUse() - before;
  return {{"heap held for the large section", "the size of its file", bytes(held) + " / " + bytes(fileSize),
           held / fileSize, 5},
          {"of that, left after its eviction", "before it was loaded", bytes(left), left / megabyte, 1, " MB"}};
}

/// What the layout of the first file holds on the heap while a connection to it is open, and what is left of all of
/// them once their connections are closed and the caches cleared.
struct LayoutHeap {
  double inUse;
  double spare;
};

/// Connects to "S" of `files` names of one file of `sections` sections, one after the other.
LayoutHeap layoutHeap(std::size_t sections, std::size_t files) {
  Workload work;
  std::vector sources{work.newSource(fileOfSections(sections))};
  auto const original = std::filesystem::path(fl::i18n::to_string(sources[0]->getSrcName()));
  for (std::size_t i = 1; i < files; ++i) {
    // A hard link gives the same bytes another path, so 16 names take one written file and 15
    // links.
    auto const link = work.directory.path() / ("link-" + std::to_string(i) + ".json");
    std::filesystem::create_hard_link(original, link);
    sources.push_back(DataSourceInfo::createObject(fl::i18n::to_ustring(link.native()), u"S", work.model));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // for the time stamps to be trusted again

  // Lets go of what earlier work left, so that no eviction of it hides what these hold.
  auto const& adapter = qv::data::adapter::AdapterManagerV2::jsonAdapter();
  auto const capacity = adapter->spareCapacity();
  adapter->setSpareCapacity(0);
  adapter->setSpareCapacity(capacity);

  auto const before = heapInUse();
  double inUse = 0;
  for (auto const& source : sources) {
    auto const conn = work.connect(source);
    // Read before the close, and kept from the first connection that shows a change.
    if (inUse == 0) inUse = heapInUse() - before;
    conn->closeConnection();
  }
  work.caches->clearCacheContainers();
  return {inUse, heapInUse() - before};
}

std::vector<Row> layoutRows(bool quick) {
  auto const capacity = static_cast<double>(qv::data::adapter::AdapterManagerV2::jsonAdapter()->spareCapacity());
  auto const ofCapacity = [&](std::string const& work, double held) {
    return Row{work, "their capacity", bytes(held) + " / " + bytes(capacity), held / capacity, 1};
  };
  // Keeps one decimal, which `bytes` would cut off and which matters for a few bytes per section.
  auto const perSection = [](double count) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f B", count);
    return std::string(text);
  };

  auto const sections = quick ? std::size_t{10'000} : hugeSection;
  auto const files = quick ? 2 : 16;
  auto const huge = layoutHeap(sections, files);
  auto const layout = huge.inUse / static_cast<double>(sections);
  auto const text = static_cast<double>(fileOfSections(sections).size()) / static_cast<double>(sections);
  return {{"heap held by the layout of a file of 1,000,000 one-variable sections, per section",
           "the file's bytes per section", perSection(layout) + " / " + perSection(text), layout / text, 3.2},
          ofCapacity("heap held for the spare layouts of 16 such files, each opened and closed", huge.spare),
          ofCapacity("the same for 16 files of 100,000 sections, of which some fit",
                     layoutHeap(quick ? 1'000 : 100'000, files).spare)};
}

}  // namespace

std::vector<Row> measureMemory(bool quick) {
  auto rows = holdAndEvict();

  Workload work;
  work.caches->tmp_setMemoryUsageThreshold(1);
  std::vector const sources{work.newSource(fileWith(3)), work.newSource(fileWith(3))};
  // Adds two rows for a loop, one from this process and one from the script, both with the same
  // count and the same two files.
  auto const measure = [&](Loop const& loop, std::function<void(std::size_t)> const& step) {
    auto const count = quick ? loop.count / 100 : loop.count;
    rows.push_back(growthRow(std::string("heap growth over ") + loop.description, growthOver(count, step)));
    rows.push_back(growthRow("resident growth over the same from a script", growthInScript(loop, count, sources)));
  };

  auto const conn = work.connect(sources[0]);
  measure(reads, [&](std::size_t) { conn->getDataByName(u"variable_1", work.model); });
  // Closed before the next loop, which would otherwise open a source that still has a connection.
  conn->closeConnection();
  measure(opens, [&](std::size_t) { work.connect(sources[0])->closeConnection(); });
  // Alternates the sources, 0, 1, 0, 1, so that each open asks for the one not just closed; with a
  // single source this would repeat the loop above.
  measure(evictions, [&](std::size_t i) { work.connect(sources[i % 2])->closeConnection(); });

  auto layouts = layoutRows(quick);
  rows.insert(rows.end(), layouts.begin(), layouts.end());
  return rows;
}

}  // namespace benchmarks
