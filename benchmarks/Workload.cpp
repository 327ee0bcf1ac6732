/*
 * Generates the data files that the benchmarks read and hands out sources and timings for them.
 * The two generators keep each text by its size, so repeated calls return the same string without
 * building it again. `timeOnce` writes a text to a temporary file and lets a separate program
 * measure the work on it.
 */
#include "Workload.hpp"

#include <charconv>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include "Command.hpp"

namespace benchmarks {

std::string variableName(std::size_t number) { return "variable_" + std::to_string(number); }

std::string const& fileWith(std::size_t variables) {
  static std::map<std::size_t, std::string> files;
  // References into a `std::map` survive later insertions, so callers may keep the returned string
  // while other sizes are generated.
  auto& text = files[variables];
  if (!text.empty()) return text;

  // A fixed seed makes the file for a given size the same in each process.
  std::mt19937_64 random(1);
  auto const appendDouble = [&] {
    char digits[32];
    text.append(digits, std::to_chars(digits, std::end(digits), std::uniform_real_distribution(1.0, 1e3)(random)).ptr);
  };
  text = "{\"S\": {";
  for (std::size_t i = 0; i < variables; ++i) {
    text.append(i == 0 ? "\n" : ",\n").append("  \"").append(variableName(i)).append("\": ");
    if (i % 3 == 0) {
      appendDouble();
    } else if (i % 3 == 1) {
      text.append("\"text ").append(std::to_string(random() % 1'000'000)).append("\"");
    } else {
      for (int column = 0; column < 8; ++column) {
        text += column == 0 ? "[" : ", ";
        appendDouble();
      }
      text += ']';
    }
  }
  return text += "\n}}\n";
}

std::string const& fileOfSections(std::size_t sections) {
  static std::map<std::size_t, std::string> files;
  auto& text = files[sections];
  if (!text.empty()) return text;
  text = "{";
  char name[24];
  // Writing `i + 1 < sections` avoids the wrap-around of `sections - 1` at 0.
  for (std::size_t i = 0; i + 1 < sections; ++i) {
    std::snprintf(name, sizeof name, "S%07zu", i);
    text.append("\"").append(name).append("\": {\"v\": 0}, ");
  }
  return text += "\"S\": {\"a\": 1}}\n";
}

double timeOnce(std::string const& work, std::string const& heap, std::string const& content) {
  // This must outlive the command below, which reads the file in its directory.
  Workload files;
  auto const file = fl::i18n::to_string(files.newSource(content)->getSrcName());
  return numberFrom({QV_TIME_ONCE, work, heap, file});
}

Workload::~Workload() {
  model->destroy();
  caches->destroy();
}

DataSourceInfo Workload::newSource(std::string const& content) {
  // A read hashes the source's path, so this is as long as a real one: some 70 characters.
  auto const name = "projects.vehicle-models.sedan.controller-parameters-" + std::to_string(files_++) + ".json";
  auto const file = directory.write(name, content);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return DataSourceInfo::createObject(file, u"S", model);
}

}  // namespace benchmarks
