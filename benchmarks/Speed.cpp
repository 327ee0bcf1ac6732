/*
 * Compares the time of each work with that of a baseline and reports the ratio of their medians
 * beside a limit. `speed` pairs the works, and `measureSpeed` takes the chosen pairs from
 * `allComparisons`, runs every distinct work once per round and has `Times` collect the results.
 * The name of a work is the key that ties its registration, its stored times and its iteration
 * count together. The first round must come before the others, because they reuse the iteration
 * counts that it finds.
 */
#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>

#include "Comparison.hpp"
#include "Row.hpp"
#include "Workload.hpp"

namespace benchmarks {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// Calls `visit` once for each iteration, with the names of the small section in random order.
template <class Text>
void forRandomNames(State& state, auto const& visit) {
  // The names are built before the timed loop, so neither their making nor their conversion to
  // `Text` counts.
  std::vector<Text> names;
  for (std::size_t i = 0; i < smallSection; ++i) {
    auto const name = variableName(i);
    names.emplace_back(name.begin(), name.end());
  }
  // The fixed seed gives every run the same order.
  std::shuffle(names.begin(), names.end(), std::mt19937(1));
  std::size_t next = 0;
  for (auto _ : state) {
    visit(names[next]);
    if (++next == names.size()) next = 0;
  }
}

// A workload with one open connection to a generated file. The base class comes first, as
// `newSource` and `connect` need its directory and model, and `source` must stay declared before
// `conn`, whose initialiser reads it.
struct Connected : Workload {
  explicit Connected(std::size_t variables) : source(newSource(fileWith(variables))), conn(connect(source)) {}

  DataSourceInfo const source;
  CacheConnection const conn;
};

void mapLookup(State& state) {
  std::unordered_map<std::string, std::shared_ptr<double>> map;
  for (std::size_t i = 0; i < smallSection; ++i) map.emplace(variableName(i), std::make_shared<double>());
  // Copying the shared pointer puts a reference count update into the baseline as well. The result
  // of `find` needs no check, because the map and the random names are both made from
  // `variableName` of 0 to `smallSection - 1`.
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
  // With 1,000,000 doubles the value takes 8 MB, with one it takes 8 bytes. A lookup that copied
  // the elements would show up as a large ratio between the two.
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
  // `fileWith` makes every variable whose number is divisible by 3 a double, so `variable_3` can
  // be multiplied in a section of either size.
  std::u16string const expression = u"variable_3 * 2";
  for (auto _ : state) {
    if (!matrix::from_vorlax(work.conn->evalinExprInSource(work.source, expression))) state.SkipWithError("no result");
  }
}

/// One of the works of Once.cpp, in a new process.
template <foundation::FixedString Work, std::size_t Variables = largeSection, foundation::FixedString Heap = "cold">
void once(State& state) {
  // The time comes from `timeOnce` and not from the library's clock, so a work that uses this must
  // be listed with `timesItself` set.
  for (auto _ : state) state.SetIterationTime(timeOnce(Work.text, Heap.text, fileWith(Variables)));
}

void refreshUnchanged(State& state) {
  Connected const work(largeSection);
  for (auto _ : state) DoNotOptimize(work.conn->updateCacheFromSources(work.model));
}

template <std::size_t Variables, int Others>
void openAndClose(State& state) {
  Workload work;
  auto const source = work.newSource(fileWith(Variables));
  // This first connection stays outside the timed loop, so the cost of loading the file for it is
  // not counted.
  work.connect(source)->closeConnection();
  // These connections are not closed here, so they are still open while the loop runs. With
  // `Others` at 1, the loop measures a further connection next to an open one.
  for (int i = 0; i < Others; ++i) work.connect(source);
  for (auto _ : state) work.connect(source)->closeConnection();
}

// Comparisons that share a constant share its measurements too: the work runs once per round,
// however many rows use it.
constexpr Work lookup{"a lookup in `std::unordered_map`", mapLookup};
constexpr Work first{"first connection to the large section", once<"connect">, true};

// Each entry holds a work, its baseline and the limit for their ratio. A number after the
// `timesItself` flag is the units that the median is divided by: 1,000,000 variables read in 2 s
// would count as 2 µs per variable.
Comparisons const speed{
    {{"`getVariableValue`", getVariableValue}, lookup, 4},
    {{"`getDataByName`", getDataByName}, lookup, 20},
    {{"`getDataByName` of an 8 MB array", getRowByName<1'000'000>}, {"the same for a scalar", getRowByName<1>}, 1.2},
    {{"`assignInVariable` of a scalar", assignScalar}, lookup, 12},
    {{"`evalinExprInSource` on the large section", evaluate<largeSection>},
     {"the same on 2,000 variables", evaluate<smallSection>},
     1.5},
    {first, {"reading and parsing it with simdjson", once<"parse">, true}, 5},
    {{"the same on a warm heap", once<"connect", largeSection, "warm">, true},
     {"simdjson on a warm heap", once<"parse", largeSection, "warm">, true},
     5},
    {{"a further connection to it, and its close", openAndClose<largeSection, 1>}, first, 0.05},
    {{"a refresh when nothing changed", refreshUnchanged}, first, 0.05},
    {{"saving it after one assignment", once<"save">, true}, first, 1.5},
    {{"first connection to 1,000,000 variables, per variable", once<"connect", hugeSection>, true, hugeSection},
     {"the same with 100,000", once<"connect">, true, largeSection},
     1.5},
    {{"opening and closing with 10,000 others open", openAndClose<smallSection, 10'000>},
     {"with none open", openAndClose<smallSection, 0>},
     2},
};

/// Keeps the seconds per iteration of every run, and the iterations of each work's first, and shows how many of the
/// `total` runs are done.
class Times : public benchmark::BenchmarkReporter {
 public:
  explicit Times(std::size_t total) : total_(total) { showProgress(stage, 0, total_); }

  // Returning false would make the library run nothing.
  bool ReportContext(Context const&) override { return true; }

  void ReportRuns(std::vector<Run> const& runs) override {
    for (auto const& run : runs) {
      if (run.error_occurred) throw std::runtime_error(run.benchmark_name() + ": " + run.error_message);
      // Aggregates such as means are skipped, since the median is taken here from the single runs.
      if (run.run_type != Run::RT_Iteration) continue;
      // The accumulated time covers all iterations of the run, hence the division. `function_name`
      // lacks the suffixes that the library adds for settings such as a fixed iteration count, so
      // the rounds of a work share one key although their settings differ.
      seconds_[run.run_name.function_name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
      // `try_emplace` leaves an existing entry alone, so the count of the first round stands.
      iterations_.try_emplace(run.run_name.function_name, run.iterations);
      showProgress(stage, ++done_, total_);
    }
  }

  benchmark::IterationCount iterations(Work const& work) const { return iterations_.at(work.name); }

  // Sorts the stored times in place, which is harmless as nothing depends on their order. The
  // number of rounds is odd, so the middle element is the median: index 4 of 9, or index 0 of 1.
  // `at` throws for a work that has not run.
  double median(Work const& work) {
    auto& all = seconds_.at(work.name);
    std::sort(all.begin(), all.end());
    return all[all.size() / 2] / work.units;
  }

 private:
  static constexpr auto const* stage = "runs of the speed rows";
  std::size_t const total_;
  std::size_t done_ = 0;
  std::map<std::string, std::vector<double>> seconds_;
  std::map<std::string, benchmark::IterationCount> iterations_;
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

std::vector<Comparison>& allComparisons() {
  // The list is constructed on the first call, so static initialisers can use it whatever order
  // the files are initialised in.
  static std::vector<Comparison> all;
  return all;
}

std::vector<Row> measureSpeed(bool quick, std::string_view rowsWith) {
  std::vector<Comparison> chosen;
  for (auto const& comparison : allComparisons()) {
    // Only the name of the work is searched, not that of the baseline. An empty `rowsWith` is
    // found in every name and so chooses all comparisons.
    if (std::string_view(comparison.work.name).find(rowsWith) != std::string_view::npos) chosen.push_back(comparison);
  }
  if (chosen.empty()) return {};
  // A name stands for one work: the times are kept by name.
  std::map<std::string_view, Work> works;
  for (auto const& comparison : chosen) {
    for (auto const& work : {comparison.work, comparison.baseline}) {
      auto const [named, added] = works.try_emplace(work.name, work);
      if (!added && named->second.run != work.run) {
        throw std::logic_error(std::string("Two works are named ") + work.name + ".");
      }
    }
  }

  // Every round runs each work once, in an order of its own, so that a slow spell of the machine falls on work and
  // baseline alike. The first round finds how many iterations each work needs, and the others run as many. The library
  // could shuffle repetitions itself, but it reports a work only once all of its repetitions are done, which with
  // shuffling is near the end.
  char program[] = "qv_benchmark";
  // This makes the library shuffle the registered works within each call of
  // `RunSpecifiedBenchmarks`.
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  char* arguments[] = {program, interleave};
  int count = 2;
  benchmark::Initialize(&count, arguments);
  std::size_t const rounds = quick ? 1 : 9;
  Times times(works.size() * rounds);
  for (std::size_t round = 0; round < rounds; ++round) {
    // Without this, the works of the previous round would run again beside the new registrations.
    benchmark::ClearRegisteredBenchmarks();
    for (auto const& [name, work] : works) {
      auto* const added = benchmark::RegisterBenchmark(work.name, work.run);
      if (work.timesItself) {
        // One iteration per round gives such a work one sample per round.
        added->UseManualTime()->Iterations(1);
      } else if (round == 0) {
        added->MinTime(quick ? 1e-5 : 0.1);
      } else {
        added->Iterations(times.iterations(work));
      }
    }
    benchmark::RunSpecifiedBenchmarks(&times);
  }

  std::vector<Row> rows;
  for (auto const& [work, baseline, limit] : chosen) {
    auto const own = times.median(work);
    auto const base = times.median(baseline);
    // Both medians are per unit, so the ratio has no dimension: 400 ns against 100 ns gives 4, to
    // be held against `limit`.
    rows.push_back({work.name, baseline.name, duration(own) + " / " + duration(base), own / base, limit});
  }
  return rows;
}

}  // namespace benchmarks
