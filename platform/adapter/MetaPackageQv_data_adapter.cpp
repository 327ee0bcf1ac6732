#include "platform/adapter/MetaPackageQv_data_adapter.hpp"

#include "platform/adapter/AdapterConfig.hpp"
#include "platform/adapter/ChangeReport.hpp"
#include "platform/adapter/DataContainer.hpp"
#include "platform/model/meta/MetaPackageMeta.hpp"
#include "platform/model/meta/MetaRegistry.hpp"
#include "platform/model/meta/Package.hpp"

namespace qv::data::adapter {

using namespace rk::zero;

MetaPackageQv_data_adapter* MetaPackageQv_data_adapter::getInstance() {
  static auto* const instance = new MetaPackageQv_data_adapter;
  return instance;
}

MetaPackageQv_data_adapter::MetaPackageQv_data_adapter() {
  meta::MetaRegistry::Editing const editing;
  rootPackage = addRootPackage(uriPath);
  rootPackage->getImportedPackageURIsMutable().push_back(schemaUri(meta::MetaPackageMeta::uriPath));

  auto const package = addPackage(addPackage(addPackage(rootPackage, u"qv"), u"data"), u"adapter");
  auto const& base = ModelElement::metaClass();
  AdapterClass = addClass(package, u"Adapter", base);
  AdapterConfigClass = addClass(package, u"AdapterConfig", base, makeBuilder<AdapterConfig>);
  ChangeReportClass = addClass(package, u"ChangeReport", base, makeBuilder<ChangeReport>);
  DataContainerClass = addClass(package, u"DataContainer", base, makeBuilder<DataContainer>);
}

}  // namespace qv::data::adapter
