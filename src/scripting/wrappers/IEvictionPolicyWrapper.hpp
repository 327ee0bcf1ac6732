#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/cachemgr/eviction/IEvictionPolicy.hpp"

namespace qv::data::srccache::cachemgr::eviction::vi {

struct IEvictionPolicyWrapper final : rk::zero::vi::RK0WrapperInfo<IEvictionPolicy> {
  using FindVictims = Method<"findVictims", &Impl::findVictims, Visible, TakesEmpty>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<StaticMetaClass, FindVictims>(builder);
  }
};

inline void registerIEvictionPolicyClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<IEvictionPolicyWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::eviction::vi
