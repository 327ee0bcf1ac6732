// Registers the marshalers of the three enumerations while the library is loaded, which builds the metamodel, and
// withdraws them when it is unloaded.

#include "metamodel/MetaPackageQv_data_source_cache.hpp"
#include "platform/classes/glue/MetaMarshalerRegistry.hpp"
#include "qv/data/srccache/CacheUpdateResult.hpp"
#include "qv/data/srccache/cachemgr/CacheStatus.hpp"
#include "qv/data/srccache/cachemgr/SourceFileStatus.hpp"
#include "scripting/EnumValueMarshaler.hpp"

namespace qv::data::srccache {
namespace {

using rk::zero::vi::MetaMarshalerRegistry;

template <rk::zero::ModelEnum E>
void registerMarshaler(rk::zero::meta::Enum const& type) {
  MetaMarshalerRegistry::getInstance().registerTypeMarshaler(
      std::make_unique<rk::zero::vi::PolicyBasedEnumValueMarshaler<E>>(type));
}

void registerCacheUpdateResultMarshaler() {
  registerMarshaler<CacheUpdateResult>(Meta::getInstance()->CacheUpdateResultEnum);
}

void registerCacheManagerEnumMarshalers() {
  registerMarshaler<cachemgr::CacheStatus>(Meta::getInstance()->CacheStatusEnum);
  registerMarshaler<cachemgr::SourceFileStatus>(Meta::getInstance()->SourceFileStatusEnum);
}

void unregisterCacheUpdateResultMarshaler() {
  MetaMarshalerRegistry::getInstance().unregisterTypeMarshaler(Meta::getInstance()->CacheUpdateResultEnum);
}

void unregisterCacheManagerEnumMarshalers() {
  MetaMarshalerRegistry::getInstance().unregisterTypeMarshaler(Meta::getInstance()->CacheStatusEnum);
  MetaMarshalerRegistry::getInstance().unregisterTypeMarshaler(Meta::getInstance()->SourceFileStatusEnum);
}

template <void (*atLoad)(), void (*atUnload)()>
struct Registrar {
  Registrar() { atLoad(); }
  ~Registrar() { atUnload(); }
};

Registrar<registerCacheUpdateResultMarshaler, unregisterCacheUpdateResultMarshaler> const srccacheRegistrar;
Registrar<registerCacheManagerEnumMarshalers, unregisterCacheManagerEnumMarshalers> const cachemgrRegistrar;

}  // namespace
}  // namespace qv::data::srccache
