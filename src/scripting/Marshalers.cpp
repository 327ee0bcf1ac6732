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
class MarshalerRegistration {
 public:
  explicit MarshalerRegistration(rk::zero::meta::Enum type) : type_(std::move(type)) {
    MetaMarshalerRegistry::getInstance().registerTypeMarshaler(
        std::make_unique<rk::zero::vi::PolicyBasedEnumValueMarshaler<E>>(type_));
  }
  MarshalerRegistration(MarshalerRegistration const&) = delete;
  ~MarshalerRegistration() { MetaMarshalerRegistry::getInstance().unregisterTypeMarshaler(type_); }

 private:
  rk::zero::meta::Enum type_;
};

MarshalerRegistration<CacheUpdateResult> const updateResult(Meta::getInstance()->CacheUpdateResultEnum);
MarshalerRegistration<cachemgr::CacheStatus> const cacheStatus(Meta::getInstance()->CacheStatusEnum);
MarshalerRegistration<cachemgr::SourceFileStatus> const fileStatus(Meta::getInstance()->SourceFileStatusEnum);

}  // namespace
}  // namespace qv::data::srccache
