#pragma once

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
/// holds `rowsWith` are measured.
std::vector<Row> measureSpeed(bool quick, std::string_view rowsWith);
std::vector<Row> measureMemory(bool quick);

}  // namespace benchmarks
