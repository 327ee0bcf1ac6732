// What a script pays for the platform's glue: an expression that fails under tracing, and collections read by index.

#include <array>
#include <string>

#include <benchmark/benchmark.h>

#include "Comparison.hpp"
#include "platform/classes/Dispatch.hpp"
#include "platform/classes/glue/Conversion.hpp"
#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/interpreter/Evaluation.hpp"
#include "qv/data/srccache/CacheUpdateReport.hpp"
#include "qv/data/srccache/cachemgr/DuplicateVariableInfo.hpp"
#include "scripting/ModuleEntry.hpp"

namespace benchmarks {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;

/// A failed evaluation with the log on, in a workspace of variables `v-1` to `v-N`, whose names Lua cannot read. The
/// expression names none of them, and is long.
template <std::size_t Variables>
void tracedFailure(State& state) {
  inWorkSpace_tag workspace(Variables);
  auto const value = matrix::share(matrix::create(1.0));
  for (std::size_t i = 1; i <= Variables; ++i) workspace.assign("v-" + std::to_string(i), value);
  std::u16string expression;
  for (int i = 0; i < 30'000; ++i) expression += u"v ";
  expression += u"+";
  std::size_t records = 0;
  foundation::log::TraceSink const sink([&](auto const&, auto const&) { ++records; });
  for (auto _ : state) {
    nvArray_tag* output = nullptr;
    DoNotOptimize(inEvalExpInDesiredWS(expression, workspace, 1, &output, true, {}));
  }
  if (records == 0) state.SkipWithError("the failure was not traced");
}

/// `c[i]` for every entry of a sequence of elements, as a script's loop over `#c` makes it; the time is per entry. With
/// `ProxyEvery`, that entry of each so many is a proxy of an element that is not there, which the script does not see.
template <std::size_t Entries, std::size_t ProxyEvery = 0>
void indexSequence(State& state) {
  using namespace qv::data::srccache::cachemgr;
  KTInitialize_qv_data_source_cache();
  auto const model = rk::zero::Model::create();
  auto const owner = DuplicateVariableInfo::create(model);
  auto const gone = VariableInfo::create(model);
  gone->destroy();
  for (std::size_t i = 0; i < Entries; ++i) {
    auto entry = VariableInfo::create(model);
    if (ProxyEvery > 0 && i % ProxyEvery == 0) entry->convertToProxy(gone->getPersistentProxyId(true));
    owner->getInfoMutable().push_back(entry);
  }
  auto const self = rk::zero::vi::Conversion<DuplicateVariableInfo>::toHost(owner).array;
  auto const& property =
      *yorb::COSClass::getClass("qv.data.srccache.cachemgr.DuplicateVariableInfo")->findProperty("info");
  auto const collection = yorb::getProperty(property, self);
  auto const values = yorb::getLength(collection);
  for (auto _ : state) {
    for (std::size_t i = 0; i < values; ++i) DoNotOptimize(yorb::getEntry(collection, i));
  }
  if (values != Entries - (ProxyEvery > 0 ? (Entries + ProxyEvery - 1) / ProxyEvery : 0)) {
    state.SkipWithError("the proxies were counted");
  }
}

/// `c[i]` for every entry of a keyed map, the kind of most of the library's collections, likewise.
template <std::size_t Entries>
void indexMap(State& state) {
  using namespace qv::data::srccache;
  KTInitialize_qv_data_source_cache();
  auto const model = rk::zero::Model::create();
  auto const owner = CacheUpdateReport::create(model);
  for (std::size_t i = 0; i < Entries; ++i) {
    auto const entry = UpdateReportEntry::create(model);
    entry->setSource(u"file-" + fl::i18n::to_ustring(std::to_string(i)) + u".json");
    owner->getUpdateReportMutable().insert(entry);
  }
  auto const self = rk::zero::vi::Conversion<CacheUpdateReport>::toHost(owner).array;
  auto const& property = *yorb::COSClass::getClass("qv.data.srccache.CacheUpdateReport")->findProperty("updateReport");
  auto const collection = yorb::getProperty(property, self);
  for (auto _ : state) {
    for (std::size_t i = 0; i < Entries; ++i) DoNotOptimize(yorb::getEntry(collection, i));
  }
}

Comparisons const scripting{
    {{"a traced failure near no name, over 160,000 variables", tracedFailure<160'000>},
     {"the same over 10,000", tracedFailure<10'000>},
     2},
    {{"`c[i]` of a sequence of 16,000 elements, per entry", indexSequence<16'000>, false, 16'000},
     {"the same of 1,000 elements", indexSequence<1'000>, false, 1'000},
     2},
    {{"`c[i]` of a sequence of 16,000 entries, every tenth a proxy that stays one, per value",
      indexSequence<16'000, 10>, false, 14'400},
     {"the same of 1,000 entries, every tenth a proxy", indexSequence<1'000, 10>, false, 900},
     2},
    {{"`c[i]` of a map of 16,000 entries, per entry", indexMap<16'000>, false, 16'000},
     {"the same of 1,000 entries", indexMap<1'000>, false, 1'000},
     2},
};

}  // namespace
}  // namespace benchmarks
