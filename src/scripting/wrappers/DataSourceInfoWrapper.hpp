#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/DataSourceInfo.hpp"

namespace qv::data::srccache::vi {

struct DataSourceInfoWrapper final : rk::zero::vi::RK0WrapperInfo<DataSourceInfo> {
  using SrcName = Property<"srcName", &Impl::getSrcName>;
  using SectionName = Property<"sectionName", &Impl::getSectionName>;
  using SrcFileExtension = Property<"srcFileExtension", &Impl::getSrcFileExtension>;
  using EncodedInfo = Property<"encodedInfo", &Impl::getEncodedInfo>;
  using CreateObject = Method<"createObject", &DataSourceInfo::createObject, Hidden>;
  using Clone = Method<"clone", &Impl::clone, Hidden>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, SrcName, SectionName, SrcFileExtension, EncodedInfo, StaticMetaClass, CreateObject, Clone>(
        builder);
  }
};

inline void registerDataSourceInfoClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<DataSourceInfoWrapper>());
}

}  // namespace qv::data::srccache::vi
