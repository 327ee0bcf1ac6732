#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/cachemgr/eviction/DefaultEvictionPolicy.hpp"

namespace qv::data::srccache::cachemgr::eviction::vi {

struct DefaultEvictionPolicyWrapper final : rk::zero::vi::RK0WrapperInfo<DefaultEvictionPolicy> {
  using FindVictims = Method<"findVictims", &Impl::findVictims, Hidden, TakesEmpty>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, StaticMetaClass, FindVictims>(builder);
  }
};

inline void registerDefaultEvictionPolicyClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<DefaultEvictionPolicyWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::eviction::vi
