#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace benchmarks {

/// One line of the table. It reaches its target when `figure` is at most `limit`.
struct Row {
  std::string work;
  std::string baseline;
  std::string measured;  ///< the absolute numbers behind the figure
  double figure;
  double limit;
  std::string unit = "x";
};

/// With `quick`, each does just enough to show that it runs, and its figures mean little. Only the rows whose work
/// holds `rowsWith` are measured, and nothing runs when there are none.
std::vector<Row> measureSpeed(bool quick, std::string_view rowsWith);
std::vector<Row> measureMemory(bool quick);

/// Tells on standard error that `done` of `total` steps of a long stage have been taken.
void showProgress(char const* stage, std::size_t done, std::size_t total);

}  // namespace benchmarks
