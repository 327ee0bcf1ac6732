#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"

namespace qv::data::srccache::cachemgr::vi {

struct DataCacheManagerWrapper final : rk::zero::vi::RK0WrapperInfo<DataCacheManager> {
  using GetInstance = Method<"getInstance", &DataCacheManager::getInstance, Hidden>;
  using IsInstantiated = Method<"isInstantiated", &DataCacheManager::isInstantiated, Hidden>;
  using Init = Method<"init", &Impl::init, Hidden>;
  using GetSavedSourceChecksum = Method<"getSavedSourceChecksum", &Impl::getSavedSourceChecksum, Hidden>;
  using UnregisterConsumer = Method<"unregisterConsumer", &Impl::unregisterConsumer, Hidden>;
  using EvalInWorkspace = Method<"evalInWorkspace", &Impl::evalInWorkspace, Hidden>;
  using CopyVariableToVORLAX = Method<"copyVariableToVORLAX", &Impl::copyVariableToVORLAX, Hidden>;
  using GetDuplicateVariables = Method<"getDuplicateVariables", &Impl::getDuplicateVariables, Hidden>;
  using GetCacheContainer = Method<"getCacheContainer", &Impl::getCacheContainer, Hidden>;
  using AssignInVariable = Method<"assignInVariable", &Impl::assignInVariable, Hidden>;
  using DeleteVariable = Method<"deleteVariable", &Impl::deleteVariable, Hidden>;
  using ClearCacheContainers = Method<"clearCacheContainers", &Impl::clearCacheContainers, Hidden>;
  using IsCacheDirty = Method<"isCacheDirty", &Impl::isCacheDirty, Hidden>;
  using Tmp_getTotalCacheSize = Method<"tmp_getTotalCacheSize", &Impl::tmp_getTotalCacheSize, Hidden>;
  using Tmp_getMemoryUsageThreshold = Method<"tmp_getMemoryUsageThreshold", &Impl::tmp_getMemoryUsageThreshold, Hidden>;
  using Tmp_setMemoryUsageThreshold = Method<"tmp_setMemoryUsageThreshold", &Impl::tmp_setMemoryUsageThreshold, Hidden>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, StaticMetaClass, GetInstance, IsInstantiated, Init, GetSavedSourceChecksum, UnregisterConsumer,
            EvalInWorkspace, CopyVariableToVORLAX, GetDuplicateVariables, GetCacheContainer, AssignInVariable,
            DeleteVariable, ClearCacheContainers, IsCacheDirty, Tmp_getTotalCacheSize, Tmp_getMemoryUsageThreshold,
            Tmp_setMemoryUsageThreshold>(builder);
  }
};

inline void registerDataCacheManagerClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<DataCacheManagerWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::vi
