#pragma once

#include <initializer_list>
#include <vector>

#include <benchmark/benchmark.h>

namespace benchmarks {

/// One thing to time. Those that time themselves run once in each repetition.
struct Work {
  char const* name;
  void (*run)(benchmark::State&);
  bool timesItself = false;
  double units = 1;  ///< the time is divided by this
};

/// A row of the table: the median time of `work` over that of `baseline`, at most `limit`.
struct Comparison {
  Work work;
  Work baseline;
  double limit;
};

/// Every comparison of the table, in the order in which the files that give them were initialised.
std::vector<Comparison>& allComparisons();

/// A file's rows, given once at namespace scope: `Comparisons const rows{{...}, {...}};`.
struct Comparisons {
  Comparisons(std::initializer_list<Comparison> rows) {
    allComparisons().insert(allComparisons().end(), rows.begin(), rows.end());
  }
};

}  // namespace benchmarks
