#include <cstdio>
#include <string_view>
#include <vector>

#include "Row.hpp"

int main(int argc, char** argv) {
  std::vector<std::string_view> const words(argv + 1, argv + argc);
  bool const quick = !words.empty() && words[0] == "--quick";
  auto const rest = words.size() - static_cast<std::size_t>(quick);
  bool const chosen = rest == 2 && words[quick] == "--rows";
  if (rest != 0 && !chosen) {
    std::fprintf(stderr, "usage: %s [--quick] [--rows TEXT]\n", argv[0]);
    return 2;
  }

  // Memory first, while the process has not yet grown any table that would hide the growth of another. With --rows,
  // only the speed rows whose work holds the text.
  auto const memory = chosen ? std::vector<benchmarks::Row>() : benchmarks::measureMemory(quick);
  auto const speed = benchmarks::measureSpeed(quick, chosen ? words.back() : std::string_view());

  std::puts("| work | baseline | measured | figure | at most | |\n|---|---|---|---|---|---|");
  for (auto const* rows : {&speed, &memory}) {
    for (auto const& [work, baseline, measured, figure, limit, unit] : *rows) {
      auto const* verdict = figure <= limit ? "reached" : "MISSED";
      std::printf("| %s | %s | %s | %.3g%s | %g%s | %s |\n", work.c_str(), baseline.c_str(), measured.c_str(), figure,
                  unit.c_str(), limit, unit.c_str(), quick ? "not judged" : verdict);
    }
  }
}
