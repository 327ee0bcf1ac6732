#pragma once

#include <string>

#include "qv/data/srccache/CacheConnection.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace benchmarks {

using namespace qv::data::srccache;

constexpr std::size_t smallSection = 2'000;
constexpr std::size_t largeSection = 100'000;
constexpr std::size_t hugeSection = 1'000'000;

std::string variableName(std::size_t number);

/// The seconds that one work of Once.cpp takes in a new process, on a new file of `content`, on a heap that is "cold"
/// or "warm".
double timeOnce(std::string const& work, std::string const& heap, std::string const& content);

/// A file with one section, "S". A third of its variables are doubles, a third short texts, a third rows of 8 doubles.
std::string const& fileWith(std::size_t variables);

/// `sections - 1` sections of one variable each, all of the same length, then the section "S" of one variable "a".
std::string const& fileOfSections(std::size_t sections);

/// Files, a model and connections, of which nothing is left in the cache afterwards.
class Workload {
 public:
  Workload() = default;
  ~Workload();

  /// A file that the process has never seen, and old enough for its time stamp to be trusted.
  DataSourceInfo newSource(std::string const& content);
  CacheConnection connect(DataSourceInfo const& source) const {
    return CacheConnection::createConnection({source}, model);
  }

  tests::TemporaryDirectory const directory;
  rk::zero::Model const model = rk::zero::Model::create();
  cachemgr::DataCacheManager const caches = cachemgr::DataCacheManager::getInstance();

 private:
  int files_ = 0;
};

}  // namespace benchmarks
