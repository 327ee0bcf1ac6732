#pragma once

#include "platform/classes/glue/EnumInfo.hpp"
#include "qv/data/srccache/cachemgr/CacheStatus.hpp"

namespace qv::data::srccache::cachemgr::vi {

struct CacheStatusWrapper final : rk::zero::vi::RK0EnumInfo<CacheStatus> {};

inline void registerCacheStatusClass(yorb::COSPackage* package) {
  registerEnumClass(package, std::make_unique<CacheStatusWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::vi
