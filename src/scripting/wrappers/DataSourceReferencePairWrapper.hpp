#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/DataSourceReferencePair.hpp"

namespace qv::data::srccache::vi {

struct DataSourceReferencePairWrapper final : rk::zero::vi::RK0WrapperInfo<DataSourceReferencePair> {
  using DataSrc = Property<"dataSrc", &Impl::getDataSrc, &Impl::setDataSrc>;
  using RefCount = Property<"refCount", &Impl::getRefCount, &Impl::setRefCount>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, DataSrc, RefCount, StaticMetaClass>(builder);
  }
};

inline void registerDataSourceReferencePairClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<DataSourceReferencePairWrapper>());
}

}  // namespace qv::data::srccache::vi
