#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/CacheConnectionManager.hpp"

namespace qv::data::srccache::vi {

struct CacheConnectionManagerWrapper final : rk::zero::vi::RK0WrapperInfo<CacheConnectionManager> {
  using GetInstance = Method<"getInstance", &CacheConnectionManager::getInstance, Hidden>;
  using IsConnectionValid = Method<"isConnectionValid", &Impl::isConnectionValid, Hidden>;
  using GetConnection = Method<"getConnection", &Impl::getConnection, Hidden>;
  using GetNumberOfConnections = Method<"getNumberOfConnections", &Impl::getNumberOfConnections, Hidden>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, StaticMetaClass, GetInstance, IsConnectionValid, GetConnection, GetNumberOfConnections>(builder);
  }
};

inline void registerCacheConnectionManagerClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<CacheConnectionManagerWrapper>());
}

}  // namespace qv::data::srccache::vi
