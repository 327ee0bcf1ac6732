#pragma once

#include "platform/classes/glue/EmptyParentPackage.hpp"

/// The four scripting packages. Each registers its classes when the class system first asks for one.
namespace vi {

struct qv_data_srccachePackage final : rk::zero::vi::EmptyParentPackage {
  qv_data_srccachePackage() : EmptyParentPackage("qv.data.srccache") {}
  void initializePackage(yorb::COSPackage* package) override;
};

struct qv_data_srccache_cachemgrPackage final : rk::zero::vi::EmptyParentPackage {
  qv_data_srccache_cachemgrPackage() : EmptyParentPackage("qv.data.srccache.cachemgr") {}
  void initializePackage(yorb::COSPackage* package) override;
};

struct qv_data_srccache_cachemgr_evictionPackage final : rk::zero::vi::EmptyParentPackage {
  qv_data_srccache_cachemgr_evictionPackage() : EmptyParentPackage("qv.data.srccache.cachemgr.eviction") {}
  void initializePackage(yorb::COSPackage* package) override;
};

struct qv_data_srcrefPackage final : rk::zero::vi::EmptyParentPackage {
  qv_data_srcrefPackage() : EmptyParentPackage("qv.data.srcref") {}
  void initializePackage(yorb::COSPackage* package) override;
};

}  // namespace vi
