#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/cachemgr/VariableInfo.hpp"

namespace qv::data::srccache::cachemgr::vi {

struct VariableInfoWrapper final : rk::zero::vi::RK0WrapperInfo<VariableInfo> {
  using DataSrc = Property<"dataSrc", &Impl::getDataSrc, &Impl::setDataSrc>;
  using CreateIntoDataSrc = CreateInto<"createIntoDataSrc", &Impl::setDataSrc>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, DataSrc, CreateIntoDataSrc, StaticMetaClass>(builder);
  }
};

inline void registerVariableInfoClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<VariableInfoWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::vi
