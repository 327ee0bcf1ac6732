#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/CacheUpdateReport.hpp"

namespace qv::data::srccache::vi {

struct CacheUpdateReportWrapper final : rk::zero::vi::RK0WrapperInfo<CacheUpdateReport> {
  using UpdateReport = Property<"updateReport", &Impl::getUpdateReport>;
  using CreateIntoUpdateReport = CreateInto<"createIntoUpdateReport", &Impl::getUpdateReportMutable>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, UpdateReport, CreateIntoUpdateReport, StaticMetaClass>(builder);
  }
};

inline void registerCacheUpdateReportClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<CacheUpdateReportWrapper>());
}

}  // namespace qv::data::srccache::vi
