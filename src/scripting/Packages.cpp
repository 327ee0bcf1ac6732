#include "scripting/Packages.hpp"

#include "scripting/wrappers/CacheConnectionManagerWrapper.hpp"
#include "scripting/wrappers/CacheConnectionWrapper.hpp"
#include "scripting/wrappers/CacheStatusWrapper.hpp"
#include "scripting/wrappers/CacheUpdateReportWrapper.hpp"
#include "scripting/wrappers/CacheUpdateResultWrapper.hpp"
#include "scripting/wrappers/DataCacheManagerWrapper.hpp"
#include "scripting/wrappers/DataDefinitionWrapper.hpp"
#include "scripting/wrappers/DataSourceInfoWrapper.hpp"
#include "scripting/wrappers/DataSourceReferencePairWrapper.hpp"
#include "scripting/wrappers/DefaultEvictionPolicyWrapper.hpp"
#include "scripting/wrappers/DuplicateVariableInfoWrapper.hpp"
#include "scripting/wrappers/DuplicateVariablesWrapper.hpp"
#include "scripting/wrappers/IEvictionPolicyWrapper.hpp"
#include "scripting/wrappers/ReferenceManagerWrapper.hpp"
#include "scripting/wrappers/SourceConsumerPairMapContainerWrapper.hpp"
#include "scripting/wrappers/SourceConsumerPairWrapper.hpp"
#include "scripting/wrappers/SourceFileStatusWrapper.hpp"
#include "scripting/wrappers/SourceWorkspacePairWrapper.hpp"
#include "scripting/wrappers/UUIDConnPairWrapper.hpp"
#include "scripting/wrappers/UpdateReportEntryWrapper.hpp"
#include "scripting/wrappers/UtilWrapper.hpp"
#include "scripting/wrappers/VariableInfoWrapper.hpp"

namespace vi {

void qv_data_srccachePackage::initializePackage(yorb::COSPackage* package) {
  using namespace qv::data::srccache::vi;
  registerCacheConnectionClass(package);
  registerCacheConnectionManagerClass(package);
  registerCacheUpdateReportClass(package);
  registerDataDefinitionClass(package);
  registerDataSourceInfoClass(package);
  registerDataSourceReferencePairClass(package);
  registerUUIDConnPairClass(package);
  registerUpdateReportEntryClass(package);
  registerUtilClass(package);
  registerCacheUpdateResultClass(package);
}

void qv_data_srccache_cachemgrPackage::initializePackage(yorb::COSPackage* package) {
  using namespace qv::data::srccache::cachemgr::vi;
  registerDataCacheManagerClass(package);
  registerDuplicateVariableInfoClass(package);
  registerDuplicateVariablesClass(package);
  registerSourceConsumerPairClass(package);
  registerSourceConsumerPairMapContainerClass(package);
  registerSourceWorkspacePairClass(package);
  registerVariableInfoClass(package);
  registerCacheStatusClass(package);
  registerSourceFileStatusClass(package);
}

void qv_data_srccache_cachemgr_evictionPackage::initializePackage(yorb::COSPackage* package) {
  using namespace qv::data::srccache::cachemgr::eviction::vi;
  registerDefaultEvictionPolicyClass(package);
  registerIEvictionPolicyClass(package);
}

void qv_data_srcrefPackage::initializePackage(yorb::COSPackage* package) {
  using namespace qv::data::srcref::vi;
  registerReferenceManagerClass(package);
}

}  // namespace vi
