#include <functional>

#include "Command.hpp"
#include "Heap.hpp"
#include "Row.hpp"
#include "Workload.hpp"

namespace benchmarks {
namespace {

constexpr double megabyte = 1e6;

std::string bytes(double count) { return std::to_string(static_cast<long long>(count)) + " B"; }

Row growthRow(std::string const& work, double grown) {
  return {work, "after a warm-up", bytes(grown), grown / megabyte, 1, " MB"};
}

/// The same three in memory.lua.
struct Loop {
  char const* name;
  char const* description;
  std::size_t count;
};
constexpr Loop reads{"reads", "1,000,000 `getDataByName` calls", 1'000'000};
constexpr Loop opens{"opens", "100,000 opens and closes", 100'000};
constexpr Loop evictions{"evictions", "10,000 evictions", 10'000};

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
  auto const left = heapInUse() - before;
  return {{"heap held for the large section", "the size of its file", bytes(held) + " / " + bytes(fileSize),
           held / fileSize, 5},
          {"of that, left after its eviction", "before it was loaded", bytes(left), left / megabyte, 1, " MB"}};
}

}  // namespace

std::vector<Row> measureMemory(bool quick) {
  auto rows = holdAndEvict();

  Workload work;
  work.caches->tmp_setMemoryUsageThreshold(1);
  std::vector const sources{work.newSource(fileWith(3)), work.newSource(fileWith(3))};
  auto const measure = [&](Loop const& loop, std::function<void(std::size_t)> const& step) {
    auto const count = quick ? loop.count / 100 : loop.count;
    rows.push_back(growthRow(std::string("heap growth over ") + loop.description, growthOver(count, step)));
    rows.push_back(growthRow("resident growth over the same from a script", growthInScript(loop, count, sources)));
  };

  auto const conn = work.connect(sources[0]);
  measure(reads, [&](std::size_t) { conn->getDataByName(u"variable_1", work.model); });
  conn->closeConnection();
  measure(opens, [&](std::size_t) { work.connect(sources[0])->closeConnection(); });
  measure(evictions, [&](std::size_t i) { work.connect(sources[i % 2])->closeConnection(); });
  return rows;
}

}  // namespace benchmarks
