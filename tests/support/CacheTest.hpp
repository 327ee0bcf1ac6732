#pragma once

#include <gmock/gmock.h>

#include "platform/adapter/AdapterManagerV2.hpp"
#include "platform/foundation/Logger.hpp"
#include "qv/data/srccache/CacheConnectionManager.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/Raises.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/support/TestAdapter.hpp"

namespace tests {

using namespace qv::data::srccache;
using cachemgr::CacheStatus;
using cachemgr::DataCacheManager;
using qv::data::adapter::AdapterManagerV2;
using rk::zero::Model;
using Sources = std::vector<DataSourceInfo>;

/// Real files and a client's model, with process-wide managers that are made anew for it.
class CacheBench {
 public:
  CacheBench() { destroyManagers(); }
  ~CacheBench() {
    model = {};
    destroyManagers();
  }

  static void destroyManagers() {
    qv::data::srcref::ReferenceManager::getInstance()->getModel()->destroy();
    CacheConnectionManager::getInstance()->getModel()->destroy();
    DataCacheManager::getInstance()->getModel()->destroy();
  }

  static DataCacheManager caches() { return DataCacheManager::getInstance(); }
  static CacheConnectionManager connections() { return CacheConnectionManager::getInstance(); }

  /// Writes a file whose section "S" has the given members.
  void write(std::string const& file, std::string const& members) const {
    directory.write(file, "{\"S\": {" + members + "}}");
  }

  DataSourceInfo section(std::string const& file, std::u16string const& name) const {
    return DataSourceInfo::createObject(directory.name(file), name, model);
  }

  /// Section "S" of a new file.
  DataSourceInfo source(std::string const& file, std::string const& members = R"("x": 1)") const {
    write(file, members);
    return section(file, u"S");
  }

  CacheConnection connect(Sources const& sources) const { return CacheConnection::createConnection(sources, model); }

  /// A whole number in the cache; -1 when it is not there.
  static std::int64_t cached(DataSourceInfo const& source, std::u16string const& name = u"x") {
    auto const value = caches()->getVariableValue(name, source);
    return value ? value->elements<std::int64_t>()[0] : -1;
  }

  /// The same on disk.
  static std::int64_t stored(DataSourceInfo const& source, std::string const& name = "x") {
    inWorkSpace_tag workspace;
    AdapterManagerV2::jsonAdapter()->read({source->getSrcName(), source->getSectionName()}, workspace);
    auto const* value = workspace.find(name);
    return value ? value->elements<std::int64_t>()[0] : -1;
  }

  static void set(CacheConnection const& conn, DataSourceInfo const& source, std::int64_t x) {
    conn->assignInVariable(u"x", whole(x).get(), source);
  }

  static CacheStatus status(DataSourceInfo const& source) { return caches()->getCacheStatus(source->getEncodedInfo()); }

  static std::size_t opens(DataSourceInfo const& source) {
    return AdapterManagerV2::getOpenCount(source->getSrcName(), source->getSectionName());
  }

  static std::int64_t users(DataSourceInfo const& source) {
    auto const pair = connections()->getDataSrcRefCountMap()[source->getEncodedInfo()];
    return pair ? pair->getRefCount() : 0;
  }

  /// -1 when the source has no entry.
  static int consumers(DataSourceInfo const& source) {
    auto const entry = caches()->getConsumerMap()->getConsumerMap()[source->getEncodedInfo()];
    return entry ? static_cast<int>(entry->getConsumers().size()) : -1;
  }

  TemporaryDirectory directory;
  Model model = Model::create();
};

struct CacheTest : testing::Test, CacheBench {};

/// The log records that are written while it exists, each as "CHANNEL: TEXT" without the channels' common prefix.
struct Trace {
  std::vector<std::string> records;
  foundation::log::TraceSink sink{[this](std::string const& channel, std::string const& text) {
    records.push_back(channel.substr(std::string_view("qvdatasrccache::").size()) + ": " + text);
  }};
};

inline std::string utf8(std::u16string const& text) { return fl::i18n::to_string(text); }

}  // namespace tests
