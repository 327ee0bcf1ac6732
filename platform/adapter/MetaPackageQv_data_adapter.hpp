#pragma once

#include <string_view>

#include "platform/model/meta/AbstractMetaPackage.hpp"

namespace qv::data::adapter {

/// The metamodel of the package "qv.data.adapter". Its classes have no properties and no operations.
class QV_API MetaPackageQv_data_adapter : public rk::zero::meta::AbstractMetaPackage {
 public:
  static constexpr std::u16string_view uriPath = u"/rk0/qv_data_adapter/K7741p";

  /// Built and registered by the first call, and never destroyed.
  static MetaPackageQv_data_adapter* getInstance();

  rk::zero::meta::Package rootPackage;
  rk::zero::meta::Class AdapterClass;
  rk::zero::meta::Class AdapterConfigClass;
  rk::zero::meta::Class ChangeReportClass;
  rk::zero::meta::Class DataContainerClass;

 private:
  MetaPackageQv_data_adapter();
};

}  // namespace qv::data::adapter
