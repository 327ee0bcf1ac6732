/*
 * Creates and hands out the process's one reference manager, in a model of its own that belongs to
 * the same constellation as the data cache manager's model, and gives the fixed answers of its
 * implementation.
 */
#include "source-references/ReferenceManager.hpp"

#include "model-support/LoadOrder.hpp"
#include "model-support/LogChannels.hpp"
#include "model-support/Singleton.hpp"
#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"

namespace qv::data::srcref {
namespace {

// GCC constructs namespace-scope objects with a lower priority number first, across translation
// units, so the number decides which other such objects exist before this one.
[[gnu::init_priority(load_order::referenceManager)]] Singleton<ReferenceManager> singleton;

rk::zero::Model makeModel() {
  return rk::zero::Model::create(
      srccache::cachemgr::DataCacheManager::getInstance()->getModel()->getModelConstellation());
}

}  // namespace

ReferenceManager ReferenceManager::getInstance() {
  auto instance = Singleton<ReferenceManager>::get(
      makeModel, [](ReferenceManager const&) { log::referMgr("... refmgr singleton instance created"); });
  log::referMgr("+++ refmgr instance created");
  return instance;
}

std::vector<std::u16string> ReferenceManager::Impl::getAllReferences(std::vector<std::u16string> const&) const {
  return {};
}

bool ReferenceManager::Impl::isClosureUpToDate(std::u16string const&) const { return false; }

void ReferenceManager::Impl::computeClosure(std::u16string const&) const {}

}  // namespace qv::data::srcref
