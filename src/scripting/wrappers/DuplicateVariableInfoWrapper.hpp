#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/cachemgr/DuplicateVariableInfo.hpp"

namespace qv::data::srccache::cachemgr::vi {

struct DuplicateVariableInfoWrapper final : rk::zero::vi::RK0WrapperInfo<DuplicateVariableInfo> {
  using VarName = Property<"varName", &Impl::getVarName>;
  using Info = Property<"info", &Impl::getInfo>;
  using CreateIntoInfo = CreateInto<"createIntoInfo", &Impl::getInfoMutable>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, VarName, Info, CreateIntoInfo, StaticMetaClass>(builder);
  }
};

inline void registerDuplicateVariableInfoClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<DuplicateVariableInfoWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::vi
