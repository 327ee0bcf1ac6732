#include "scripting/ModuleEntry.hpp"

#include "scripting/Packages.hpp"

namespace {

void registerScriptingPackages() {
  // The host's classes that the signatures name are loaded along with these two.
  yorb::COSClass::getClass("qv.data.adapter.Adapter");
  yorb::COSClass::getClass("rk.zero.meta.Argument");

  using rk::zero::vi::EmptyParentPackage;
  EmptyParentPackage::registerPackage(std::make_unique<vi::qv_data_srccachePackage>());
  EmptyParentPackage::registerPackage(std::make_unique<vi::qv_data_srccache_cachemgrPackage>());
  EmptyParentPackage::registerPackage(std::make_unique<vi::qv_data_srccache_cachemgr_evictionPackage>());
  EmptyParentPackage::registerPackage(std::make_unique<vi::qv_data_srcrefPackage>());
}

}  // namespace

void KTInitialize_qv_data_source_cache() { registerScriptingPackages(); }

void KTTerminate_qv_data_source_cache() {}
