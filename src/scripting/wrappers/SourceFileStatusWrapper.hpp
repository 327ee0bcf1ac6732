#pragma once

#include "platform/classes/glue/EnumInfo.hpp"
#include "qv/data/srccache/cachemgr/SourceFileStatus.hpp"

namespace qv::data::srccache::cachemgr::vi {

struct SourceFileStatusWrapper final : rk::zero::vi::RK0EnumInfo<SourceFileStatus> {};

inline void registerSourceFileStatusClass(yorb::COSPackage* package) {
  registerEnumClass(package, std::make_unique<SourceFileStatusWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::vi
