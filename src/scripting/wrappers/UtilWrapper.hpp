#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/Util.hpp"

namespace qv::data::srccache::vi {

struct UtilWrapper final : rk::zero::vi::RK0WrapperInfo<Util> {
  using Exist = Method<"exist", &Util::exist>;
  using GetAdaptersForReadAndWrite = Method<"getAdaptersForReadAndWrite", &Util::getAdaptersForReadAndWrite>;
  using GetAdaptersForRead = Method<"getAdaptersForRead", &Util::getAdaptersForRead>;
  using GetAdaptersForWrite = Method<"getAdaptersForWrite", &Util::getAdaptersForWrite>;
  using GetNumOfAdaptersForRead = Method<"getNumOfAdaptersForRead", &Util::getNumOfAdaptersForRead>;
  using GetNumOfAdaptersForWrite = Method<"getNumOfAdaptersForWrite", &Util::getNumOfAdaptersForWrite>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, StaticMetaClass, Exist, GetAdaptersForReadAndWrite, GetAdaptersForRead, GetAdaptersForWrite,
            GetNumOfAdaptersForRead, GetNumOfAdaptersForWrite>(builder);
  }
};

inline void registerUtilClass(yorb::COSPackage* package) { package->registerClass(std::make_unique<UtilWrapper>()); }

}  // namespace qv::data::srccache::vi
