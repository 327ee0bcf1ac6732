#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "source-references/ReferenceManager.hpp"

namespace qv::data::srcref::vi {

struct ReferenceManagerWrapper final : rk::zero::vi::RK0WrapperInfo<ReferenceManager> {
  using GetInstance = Method<"getInstance", &ReferenceManager::getInstance, Hidden>;
  using GetAllReferences = Method<"getAllReferences", &Impl::getAllReferences, Hidden>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, StaticMetaClass, GetInstance, GetAllReferences>(builder);
  }
};

inline void registerReferenceManagerClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<ReferenceManagerWrapper>());
}

}  // namespace qv::data::srcref::vi
