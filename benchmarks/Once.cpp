// Times one piece of work on one file, and prints the seconds. It is a program of its own because a load depends on
// what the allocator has been through, by a factor of two or more.
//
// usage: qv_time_once parse|walk|connect|save cold|warm FILE

#include <chrono>
#include <cstdio>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>

#include "platform/foundation/Text.hpp"
#include "qv/data/srccache/CacheConnection.hpp"

namespace {

/// Gives the allocator pages that it keeps, so that the work need not ask the system for any.
void warmHeap() {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  benchmark::DoNotOptimize(std::vector<char>(256 << 20, 1).data());
}

void printTime(auto const& work) {
  auto const start = std::chrono::steady_clock::now();
  work();
  std::printf("%.9f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qv::data::srccache;
  if (argc != 4) return 2;
  std::string_view const work = argv[1];
  std::string const file = argv[3];
  if (argv[2] == std::string_view("warm")) warmHeap();

  auto const model = rk::zero::Model::create();
  auto const source = DataSourceInfo::createObject(fl::i18n::to_ustring(file), u"S", model);
  if (work == "parse") {
    simdjson::dom::parser parser;
    printTime([&] { benchmark::DoNotOptimize(parser.load(file).value()); });
  } else if (work == "walk") {
    // What finding the sections asks of a parser at the least.
    simdjson::dom::parser parser;
    printTime([&] {
      simdjson::dom::object const object = parser.load(file).get_object().value();
      std::size_t members = 0;
      for ([[maybe_unused]] auto const member : object) ++members;
      benchmark::DoNotOptimize(members);
    });
  } else if (work == "connect") {
    printTime([&] { CacheConnection::createConnection({source}, model); });
  } else {
    auto const conn = CacheConnection::createConnection({source}, model);
    conn->assignInVariable(u"variable_0", matrix::create(2.5).get(), source);
    printTime([&] { conn->saveChanges(); });
  }
}
