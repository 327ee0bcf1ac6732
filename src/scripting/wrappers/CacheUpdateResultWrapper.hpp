#pragma once

#include "platform/classes/glue/EnumInfo.hpp"
#include "qv/data/srccache/CacheUpdateResult.hpp"

namespace qv::data::srccache::vi {

struct CacheUpdateResultWrapper final : rk::zero::vi::RK0EnumInfo<CacheUpdateResult> {};

inline void registerCacheUpdateResultClass(yorb::COSPackage* package) {
  registerEnumClass(package, std::make_unique<CacheUpdateResultWrapper>());
}

}  // namespace qv::data::srccache::vi
