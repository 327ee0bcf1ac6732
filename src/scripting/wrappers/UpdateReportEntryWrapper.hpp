#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/UpdateReportEntry.hpp"

namespace qv::data::srccache::vi {

struct UpdateReportEntryWrapper final : rk::zero::vi::RK0WrapperInfo<UpdateReportEntry> {
  using Source = Property<"source", &Impl::getSource, &Impl::setSource>;
  using UpdateResult = Property<"updateResult", &Impl::getUpdateResult, &Impl::setUpdateResult>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, Source, UpdateResult, StaticMetaClass>(builder);
  }
};

inline void registerUpdateReportEntryClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<UpdateReportEntryWrapper>());
}

}  // namespace qv::data::srccache::vi
