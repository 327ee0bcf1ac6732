#include <cstdio>
#include <string_view>

#include "Row.hpp"

int main(int argc, char** argv) {
  bool const quick = argc == 2 && argv[1] == std::string_view("--quick");
  if (argc > 1 && !quick) {
    std::fprintf(stderr, "usage: %s [--quick]\n", argv[0]);
    return 2;
  }

  // Memory first, while the process has not yet grown any table that would hide the growth of another.
  auto const memory = benchmarks::measureMemory(quick);
  auto const speed = benchmarks::measureSpeed(quick);

  std::puts("| work | baseline | measured | figure | at most | |\n|---|---|---|---|---|---|");
  for (auto const* rows : {&speed, &memory}) {
    for (auto const& [work, baseline, measured, figure, limit, unit] : *rows) {
      auto const* verdict = figure <= limit ? "reached" : "MISSED";
      std::printf("| %s | %s | %s | %.3g%s | %g%s | %s |\n", work.c_str(), baseline.c_str(), measured.c_str(), figure,
                  unit.c_str(), limit, unit.c_str(), quick ? "not judged" : verdict);
    }
  }
}
