#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "Row.hpp"

namespace {

struct Options {
  bool quick = false;
  std::optional<std::string_view> rowsWith;
};

/// Null after saying on standard error what is wrong with the words, and how to use the program.
std::optional<Options> parse(std::vector<std::string_view> const& words, char const* program) {
  Options options;
  std::string fault;
  for (std::size_t i = 0; i < words.size() && fault.empty(); ++i) {
    auto const word = std::string(words[i]);
    if (word == "--quick" && !options.quick) {
      options.quick = true;
    } else if (word == "--rows" && !options.rowsWith && i + 1 < words.size() && !words[i + 1].empty()) {
      options.rowsWith = words[++i];
    } else if (word == "--quick" || word == "--rows") {
      fault = word + (word == "--rows" && !options.rowsWith ? " needs the TEXT of the rows" : " is given twice");
    } else {
      fault = "there is no option '" + word + "'";
    }
  }
  if (fault.empty()) return options;
  std::fprintf(stderr, "%s: %s.\nusage: %s [--quick] [--rows TEXT]\n", program, fault.c_str(), program);
  return std::nullopt;
}

void printTable(std::vector<benchmarks::Row> const& speed, std::vector<benchmarks::Row> const& memory, bool quick) {
  std::puts(quick ? "| work | baseline | measured |\n|---|---|---|"
                  : "| work | baseline | measured | figure | at most | |\n|---|---|---|---|---|---|");
  for (auto const* rows : {&speed, &memory}) {
    for (auto const& [work, baseline, measured, figure, limit, unit] : *rows) {
      if (quick) {
        std::printf("| %s | %s | %s |\n", work.c_str(), baseline.c_str(), measured.c_str());
      } else {
        std::printf("| %s | %s | %s | %.3g%s | %g%s | %s |\n", work.c_str(), baseline.c_str(), measured.c_str(), figure,
                    unit.c_str(), limit, unit.c_str(), figure <= limit ? "reached" : "MISSED");
      }
    }
  }
  if (quick) std::puts("\nA quick run only shows that every row runs: its times mean little, and no row is judged.");
}

}  // namespace

namespace benchmarks {

void showProgress(char const* stage, std::size_t done, std::size_t total) {
  // On a terminal one line is rewritten; elsewhere a line is added at each tenth.
  if (isatty(STDERR_FILENO)) {
    std::fprintf(stderr, "\r%s: %zu of %zu%s", stage, done, total, done == total ? "\n" : "");
  } else if (done == 0 || done * 10 / total != (done - 1) * 10 / total) {
    std::fprintf(stderr, "%s: %zu of %zu\n", stage, done, total);
  }
}

}  // namespace benchmarks

int main(int argc, char** argv) {
  auto const options = parse({argv + 1, argv + argc}, argv[0]);
  if (!options) return 2;

  // Memory first, while the process has not yet grown any table that would hide the growth of another. With --rows,
  // only the speed rows whose work holds the text.
  if (!options->rowsWith) std::fputs("Measuring the memory rows.\n", stderr);
  auto const memory = options->rowsWith ? std::vector<benchmarks::Row>() : benchmarks::measureMemory(options->quick);
  auto const speed = benchmarks::measureSpeed(options->quick, options->rowsWith.value_or(""));
  if (options->rowsWith && speed.empty()) {
    std::fprintf(stderr, "%s: the work of no row holds '%s'.\n", argv[0], std::string(*options->rowsWith).c_str());
    return 2;
  }
  printTable(speed, memory, options->quick);
}
