#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include "Row.hpp"
#include "Workload.hpp"

namespace benchmarks {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// Calls `visit` once for each iteration, with the names of the small section in random order.
template <class Text>
void forRandomNames(State& state, auto const& visit) {
  std::vector<Text> names;
  for (std::size_t i = 0; i < smallSection; ++i) {
    auto const name = variableName(i);
    names.emplace_back(name.begin(), name.end());
  }
  std::shuffle(names.begin(), names.end(), std::mt19937(1));
  std::size_t next = 0;
  for (auto _ : state) {
    visit(names[next]);
    if (++next == names.size()) next = 0;
  }
}

/// Whether the allocator has pages in hand. Where page faults are dear this changes a load several times over, so work
/// and baseline must meet the same.
enum class Heap { Cold, Warm };

void prepare(Heap heap) {
  mallopt(M_MMAP_MAX, heap == Heap::Warm ? 0 : 65536);
  mallopt(M_TRIM_THRESHOLD, heap == Heap::Warm ? -1 : 128 << 10);
  if (heap == Heap::Warm) {
    DoNotOptimize(std::vector<char>(256 << 20, 1).data());
  } else {
    malloc_trim(0);
  }
}

void timeOnce(State& state, Heap heap, auto const& work) {
  prepare(heap);
  auto const start = std::chrono::steady_clock::now();
  work();
  state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

struct Connected : Workload {
  explicit Connected(std::size_t variables) : source(newSource(fileWith(variables))), conn(connect(source)) {}

  DataSourceInfo const source;
  CacheConnection const conn;
};

void mapLookup(State& state) {
  std::unordered_map<std::string, std::shared_ptr<double>> map;
  for (std::size_t i = 0; i < smallSection; ++i) map.emplace(variableName(i), std::make_shared<double>());
  forRandomNames<std::string>(state, [&](auto const& name) { DoNotOptimize(std::shared_ptr(map.find(name)->second)); });
}

void getVariableValue(State& state) {
  Connected const work(smallSection);
  forRandomNames<std::u16string>(
      state, [&](auto const& name) { DoNotOptimize(work.caches->getVariableValue(name, work.source)); });
}

void getDataByName(State& state) {
  Connected const work(smallSection);
  forRandomNames<std::u16string>(state,
                                 [&](auto const& name) { DoNotOptimize(work.conn->getDataByName(name, work.model)); });
}

template <std::size_t Doubles>
void getRowByName(State& state) {
  Connected const work(smallSection);
  std::u16string const name = u"variable_0";
  work.conn->assignInVariable(name, matrix::create(std::vector<double>(Doubles)).get(), work.source);
  for (auto _ : state) DoNotOptimize(work.conn->getDataByName(name, work.model));
}

void assignScalar(State& state) {
  Connected const work(smallSection);
  auto const value = matrix::create(2.5);
  forRandomNames<std::u16string>(
      state, [&](auto const& name) { work.conn->assignInVariable(name, value.get(), work.source); });
}

template <std::size_t Variables>
void evaluate(State& state) {
  Connected const work(Variables);
  std::u16string const expression = u"variable_3 * 2";
  for (auto _ : state) {
    if (!matrix::from_vorlax(work.conn->evalinExprInSource(work.source, expression))) state.SkipWithError("no result");
  }
}

template <Heap heap>
void parseWithSimdjson(State& state) {
  Workload work;
  auto const file = fl::i18n::to_string(work.newSource(fileWith(largeSection))->getSrcName());
  for (auto _ : state) {
    simdjson::dom::parser parser;
    timeOnce(state, heap, [&] { DoNotOptimize(parser.load(file).value()); });
  }
}

template <std::size_t Variables, Heap heap = Heap::Cold>
void firstConnection(State& state) {
  for (auto _ : state) {
    Workload work;
    auto const source = work.newSource(fileWith(Variables));
    timeOnce(state, heap, [&] { work.connect(source); });
  }
}

void saveAfterAssignment(State& state) {
  Connected const work(largeSection);
  for (auto _ : state) {
    work.conn->assignInVariable(u"variable_0", matrix::create(2.5).get(), work.source);
    timeOnce(state, Heap::Cold, [&] { work.conn->saveChanges(); });
  }
}

void refreshUnchanged(State& state) {
  Connected const work(largeSection);
  for (auto _ : state) DoNotOptimize(work.conn->updateCacheFromSources(work.model));
}

template <std::size_t Variables, int Others>
void openAndClose(State& state) {
  Workload work;
  auto const source = work.newSource(fileWith(Variables));
  work.connect(source)->closeConnection();
  for (int i = 0; i < Others; ++i) work.connect(source);
  for (auto _ : state) work.connect(source)->closeConnection();
}

/// One thing to time. Those that time themselves run once in each repetition.
struct Work {
  char const* name;
  void (*run)(State&);
  bool timesItself = false;
  double units = 1;  ///< the time is divided by this
};

struct Comparison {
  Work work;
  Work baseline;
  double limit;
};

constexpr Work lookup{"a lookup in `std::unordered_map`", mapLookup};
constexpr Work first{"first connection to the large section", firstConnection<largeSection>, true};

constexpr Comparison comparisons[] = {
    {{"`getVariableValue`", getVariableValue}, lookup, 4},
    {{"`getDataByName`", getDataByName}, lookup, 20},
    {{"`getDataByName` of an 8 MB array", getRowByName<1'000'000>}, {"the same for a scalar", getRowByName<1>}, 1.2},
    {{"`assignInVariable` of a scalar", assignScalar}, lookup, 12},
    {{"`evalinExprInSource` on the large section", evaluate<largeSection>},
     {"the same on 2,000 variables", evaluate<smallSection>},
     1.5},
    {first, {"reading and parsing it with simdjson", parseWithSimdjson<Heap::Cold>, true}, 5},
    {{"the same on a warm heap", firstConnection<largeSection, Heap::Warm>, true},
     {"simdjson on a warm heap", parseWithSimdjson<Heap::Warm>, true},
     5},
    {{"a further connection to it, and its close", openAndClose<largeSection, 1>}, first, 0.05},
    {{"a refresh when nothing changed", refreshUnchanged}, first, 0.05},
    {{"saving it after one assignment", saveAfterAssignment, true}, first, 1.5},
    {{"first connection to 1,000,000 variables, per variable", firstConnection<hugeSection>, true, hugeSection},
     {"the same with 100,000", firstConnection<largeSection>, true, largeSection},
     1.5},
    {{"opening and closing with 10,000 others open", openAndClose<smallSection, 10'000>},
     {"with none open", openAndClose<smallSection, 0>},
     2},
};

/// Keeps the seconds per iteration of every repetition, and prints nothing.
class Times : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(Context const&) override { return true; }

  void ReportRuns(std::vector<Run> const& runs) override {
    for (auto const& run : runs) {
      if (run.error_occurred) throw std::runtime_error(run.benchmark_name() + ": " + run.error_message);
      if (run.run_type != Run::RT_Iteration) continue;
      seconds_[run.run_name.function_name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
    }
  }

  double median(Work const& work) {
    auto& all = seconds_.at(work.name);
    std::sort(all.begin(), all.end());
    return all[all.size() / 2] / work.units;
  }

 private:
  std::map<std::string, std::vector<double>> seconds_;
};

std::string duration(double seconds) {
  auto const [scale, unit] = seconds < 1e-6   ? std::pair(1e9, "ns")
                             : seconds < 1e-3 ? std::pair(1e6, "µs")
                                              : std::pair(1e3, "ms");
  char text[32];
  std::snprintf(text, sizeof text, "%.3g %s", seconds * scale, unit);
  return text;
}

}  // namespace

std::vector<Row> measureSpeed(bool quick) {
  std::set<std::string_view> registered;
  for (auto const& comparison : comparisons) {
    for (auto const& work : {comparison.work, comparison.baseline}) {
      if (!registered.insert(work.name).second) continue;
      auto* const added = benchmark::RegisterBenchmark(work.name, work.run)->Repetitions(quick ? 1 : 9);
      work.timesItself ? added->UseManualTime()->Iterations(1) : added->MinTime(quick ? 1e-5 : 0.1);
    }
  }

  // Interleaved, so that a slow spell of the machine falls on work and baseline alike.
  char program[] = "qv_benchmark";
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char* arguments[] = {program, interleave};
  int count = 2;
  benchmark::Initialize(&count, arguments);
  Times times;
  benchmark::RunSpecifiedBenchmarks(&times);

  std::vector<Row> rows;
  for (auto const& [work, baseline, limit] : comparisons) {
    auto const own = times.median(work);
    auto const base = times.median(baseline);
    rows.push_back({work.name, baseline.name, duration(own) + " / " + duration(base), own / base, limit});
  }
  return rows;
}

}  // namespace benchmarks
