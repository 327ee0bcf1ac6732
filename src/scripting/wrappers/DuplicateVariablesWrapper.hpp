#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/cachemgr/DuplicateVariables.hpp"

namespace qv::data::srccache::cachemgr::vi {

struct DuplicateVariablesWrapper final : rk::zero::vi::RK0WrapperInfo<DuplicateVariables> {
  using DupVars = Property<"dupVars", &Impl::getDupVars>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, DupVars, StaticMetaClass>(builder);
  }
};

inline void registerDuplicateVariablesClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<DuplicateVariablesWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::vi
