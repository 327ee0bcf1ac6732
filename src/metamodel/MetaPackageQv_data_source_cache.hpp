#pragma once

#include "platform/model/meta/AbstractMetaPackage.hpp"
#include "platform/model/meta/Handles.hpp"

namespace rk::zero::meta {
class PropertySerializerRegistry;
}

/// The library's metamodel: a handle to the meta element of every package, class, property, operation, argument,
/// enumeration, literal and primitive type. Once built the handles never change, so reading them needs no lock.
class QV_API MetaPackageQv_data_source_cache : public rk::zero::meta::AbstractMetaPackage {
 public:
  using Argument = rk::zero::meta::Argument;
  using Class = rk::zero::meta::Class;
  using Enum = rk::zero::meta::Enum;
  using EnumLiteral = rk::zero::meta::EnumLiteral;
  using MetaRegistry = rk::zero::meta::MetaRegistry;
  using Operation = rk::zero::meta::Operation;
  using Package = rk::zero::meta::Package;
  using PrimitiveType = rk::zero::meta::PrimitiveType;
  using Property = rk::zero::meta::Property;
  using PropertySerializerRegistry = rk::zero::meta::PropertySerializerRegistry;

  /// Built by the first call and never destroyed. If the build fails, the next call tries again.
  static MetaPackageQv_data_source_cache* getInstance();

  /// Runs `initialize`.
  MetaPackageQv_data_source_cache();

  /// Builds and registers the whole metamodel, after destroying that of an earlier build. A build that fails leaves
  /// none of its elements behind. Raises "NoSuchType" when the registry lacks a standard type that is needed.
  void initialize();

  // The first pass of the build creates the elements of each package.
  void instantiate_qv(MetaRegistry* registry);
  void instantiate_qv_data(MetaRegistry* registry);
  void instantiate_qv_data_srccache(MetaRegistry* registry);
  void instantiate_qv_data_srccache_cachemgr(MetaRegistry* registry);
  void instantiate_qv_data_srccache_cachemgr_eviction(MetaRegistry* registry);
  void instantiate_qv_data_srcref(MetaRegistry* registry);

  // The second pass links them, across packages too, and registers the types.
  void weave_qv(MetaRegistry* registry, PropertySerializerRegistry* serializers);
  void weave_qv_data(MetaRegistry* registry, PropertySerializerRegistry* serializers);
  void weave_qv_data_srccache(MetaRegistry* registry, PropertySerializerRegistry* serializers);
  void weave_qv_data_srccache_cachemgr(MetaRegistry* registry, PropertySerializerRegistry* serializers);
  void weave_qv_data_srccache_cachemgr_eviction(MetaRegistry* registry, PropertySerializerRegistry* serializers);
  void weave_qv_data_srcref(MetaRegistry* registry, PropertySerializerRegistry* serializers);

  // In the order in which they are created.
  Package rootPackage;
  Package qvPackage;
  Package dataPackage;

  Package srccachePackage;

  Class CacheConnectionClass;
  Property CacheConnection_cacheMgr;
  Property CacheConnection_referenceMgr;
  Property CacheConnection_dataSrcs;
  Property CacheConnection_srcClosure;
  Operation CacheConnection_createConnectionWithDiagnostic;
  Argument CacheConnection_createConnectionWithDiagnostic_dataSrcs;
  Argument CacheConnection_createConnectionWithDiagnostic_mdl;
  Argument CacheConnection_createConnectionWithDiagnostic_error;
  Operation CacheConnection_createConnection;
  Argument CacheConnection_createConnection_dataSrcs;
  Argument CacheConnection_createConnection_mdl;
  Operation CacheConnection_computeClosure;
  Operation CacheConnection_isDataSourceInClosure;
  Argument CacheConnection_isDataSourceInClosure_src;
  Operation CacheConnection_updateReferencesWithDiagnostic;
  Argument CacheConnection_updateReferencesWithDiagnostic_dataSrcs;
  Argument CacheConnection_updateReferencesWithDiagnostic_error;
  Operation CacheConnection_updateReferences;
  Argument CacheConnection_updateReferences_dataSrcs;
  Operation CacheConnection_addReferenceWithDiagnostic;
  Argument CacheConnection_addReferenceWithDiagnostic_dataSrc;
  Argument CacheConnection_addReferenceWithDiagnostic_error;
  Operation CacheConnection_addReference;
  Argument CacheConnection_addReference_dataSrc;
  Operation CacheConnection_removeReference;
  Argument CacheConnection_removeReference_dataSrc;
  Operation CacheConnection_getDataSourceClosure;
  Argument CacheConnection_getDataSourceClosure_mdl;
  Operation CacheConnection_saveChanges;
  Operation CacheConnection_saveChangesWithDiagnostic;
  Argument CacheConnection_saveChangesWithDiagnostic_error;
  Operation CacheConnection_copyVariableToVORLAX;
  Argument CacheConnection_copyVariableToVORLAX_varName;
  Operation CacheConnection_getDataByName;
  Argument CacheConnection_getDataByName_varName;
  Argument CacheConnection_getDataByName_mdl;
  Operation CacheConnection_getDataByNameFromSources;
  Argument CacheConnection_getDataByNameFromSources_varName;
  Argument CacheConnection_getDataByNameFromSources_inSources;
  Argument CacheConnection_getDataByNameFromSources_mdl;
  Operation CacheConnection_getAllData;
  Argument CacheConnection_getAllData_mdl;
  Operation CacheConnection_getAllDataFromSources;
  Argument CacheConnection_getAllDataFromSources_inSources;
  Argument CacheConnection_getAllDataFromSources_mdl;
  Operation CacheConnection_evalinExprInSource;
  Argument CacheConnection_evalinExprInSource_inSource;
  Argument CacheConnection_evalinExprInSource_expression;
  Operation CacheConnection_getDataWithEvalinFromSource;
  Argument CacheConnection_getDataWithEvalinFromSource_inSource;
  Argument CacheConnection_getDataWithEvalinFromSource_expression;
  Operation CacheConnection_getDataByNameUsingEvalin;
  Argument CacheConnection_getDataByNameUsingEvalin_varName;
  Argument CacheConnection_getDataByNameUsingEvalin_mdl;
  Operation CacheConnection_assignInVariable;
  Argument CacheConnection_assignInVariable_varName;
  Argument CacheConnection_assignInVariable_val;
  Argument CacheConnection_assignInVariable_src;
  Operation CacheConnection_assignInVariableWithDiagnostic;
  Argument CacheConnection_assignInVariableWithDiagnostic_varName;
  Argument CacheConnection_assignInVariableWithDiagnostic_val;
  Argument CacheConnection_assignInVariableWithDiagnostic_src;
  Argument CacheConnection_assignInVariableWithDiagnostic_error;
  Operation CacheConnection_deleteVariable;
  Argument CacheConnection_deleteVariable_varName;
  Argument CacheConnection_deleteVariable_src;
  Operation CacheConnection_deleteVariableWithDiagnostic;
  Argument CacheConnection_deleteVariableWithDiagnostic_varName;
  Argument CacheConnection_deleteVariableWithDiagnostic_src;
  Argument CacheConnection_deleteVariableWithDiagnostic_error;
  Operation CacheConnection_updateCacheFromSources;
  Argument CacheConnection_updateCacheFromSources_mdl;
  Operation CacheConnection_updateCacheFromSourcesWithDiagnostic;
  Argument CacheConnection_updateCacheFromSourcesWithDiagnostic_error;
  Argument CacheConnection_updateCacheFromSourcesWithDiagnostic_mdl;
  Operation CacheConnection_hasUnsavedChanges;
  Operation CacheConnection_isWritable;
  Argument CacheConnection_isWritable_src;
  Operation CacheConnection_isWritableWithDiagnostic;
  Argument CacheConnection_isWritableWithDiagnostic_src;
  Argument CacheConnection_isWritableWithDiagnostic_error;
  Operation CacheConnection_hasUnwritableSources;
  Operation CacheConnection_closeConnection;

  Class CacheConnectionManagerClass;
  Property CacheConnectionManager_uuidConnMap;
  Property CacheConnectionManager_dataSrcRefCountMap;
  Operation CacheConnectionManager_getInstance;
  Operation CacheConnectionManager_registerConnection;
  Argument CacheConnectionManager_registerConnection_conn;
  Operation CacheConnectionManager_unregisterConnection;
  Argument CacheConnectionManager_unregisterConnection_uuid;
  Operation CacheConnectionManager_isConnectionValid;
  Argument CacheConnectionManager_isConnectionValid_uuid;
  Operation CacheConnectionManager_getConnection;
  Argument CacheConnectionManager_getConnection_uuid;
  Operation CacheConnectionManager_getNumberOfConnections;

  Class CacheUpdateReportClass;
  Property CacheUpdateReport_updateReport;

  Class DataDefinitionClass;
  Property DataDefinition_name;
  Property DataDefinition_source;
  Property DataDefinition_value;

  Class DataSourceInfoClass;
  Property DataSourceInfo_srcName;
  Property DataSourceInfo_sectionName;
  Property DataSourceInfo_srcFileExtension;
  Property DataSourceInfo_encodedInfo;
  Operation DataSourceInfo_createObject;
  Argument DataSourceInfo_createObject_srcName;
  Argument DataSourceInfo_createObject_sectionName;
  Argument DataSourceInfo_createObject_mdl;
  Operation DataSourceInfo_createObjectAndGetDiagnostic;
  Argument DataSourceInfo_createObjectAndGetDiagnostic_srcName;
  Argument DataSourceInfo_createObjectAndGetDiagnostic_sectionName;
  Argument DataSourceInfo_createObjectAndGetDiagnostic_mdl;
  Argument DataSourceInfo_createObjectAndGetDiagnostic_error;
  Operation DataSourceInfo_clone;
  Argument DataSourceInfo_clone_mdl;

  Class DataSourceReferencePairClass;
  Property DataSourceReferencePair_dataSrc;
  Property DataSourceReferencePair_refCount;

  Class UUIDConnPairClass;
  Property UUIDConnPair_connUuid;
  Property UUIDConnPair_conn;

  Class UpdateReportEntryClass;
  Property UpdateReportEntry_source;
  Property UpdateReportEntry_updateResult;

  Class UtilClass;
  Operation Util_exist;
  Argument Util_exist_fullPath;
  Operation Util_getAdaptersForReadAndWrite;
  Argument Util_getAdaptersForReadAndWrite_fullPath;
  Operation Util_getAdaptersForRead;
  Argument Util_getAdaptersForRead_fullPath;
  Operation Util_getAdaptersForWrite;
  Argument Util_getAdaptersForWrite_fullPath;
  Operation Util_getNumOfAdaptersForRead;
  Argument Util_getNumOfAdaptersForRead_fullPath;
  Argument Util_getNumOfAdaptersForRead_sectionName;
  Operation Util_getNumOfAdaptersForWrite;
  Argument Util_getNumOfAdaptersForWrite_fullPath;
  Argument Util_getNumOfAdaptersForWrite_sectionName;

  PrimitiveType srccache_Integer64;
  PrimitiveType SharedConstNvarrayPtrType;
  PrimitiveType srccache_UInteger64;
  PrimitiveType qvsvDiagnosticType;

  Enum CacheUpdateResultEnum;
  EnumLiteral CacheUpdateResult_Updated;
  EnumLiteral CacheUpdateResult_NotUpdated;
  EnumLiteral CacheUpdateResult_Incomplete;

  Package cachemgrPackage;

  Class DataCacheManagerClass;
  Property DataCacheManager_wksMap;
  Property DataCacheManager_consumerMap;
  Property DataCacheManager_currentEvictionPolicy;
  Property DataCacheManager_memoryUsageThreshold;
  Property DataCacheManager_currentCacheSize;
  Operation DataCacheManager_getInstance;
  Operation DataCacheManager_isInstantiated;
  Operation DataCacheManager_init;
  Operation DataCacheManager_getCacheStatus;
  Argument DataCacheManager_getCacheStatus_src;
  Operation DataCacheManager_createCache;
  Argument DataCacheManager_createCache_src;
  Operation DataCacheManager_loadSourceIntoCache;
  Argument DataCacheManager_loadSourceIntoCache_src;
  Argument DataCacheManager_loadSourceIntoCache_error;
  Operation DataCacheManager_updateCache;
  Argument DataCacheManager_updateCache_src;
  Argument DataCacheManager_updateCache_error;
  Operation DataCacheManager_needToEvict;
  Operation DataCacheManager_evictWorkspaceObjects;
  Argument DataCacheManager_evictWorkspaceObjects_sources;
  Operation DataCacheManager_getSavedSourceChecksum;
  Argument DataCacheManager_getSavedSourceChecksum_src;
  Operation DataCacheManager_registerConsumer;
  Argument DataCacheManager_registerConsumer_consumer;
  Argument DataCacheManager_registerConsumer_srcs;
  Argument DataCacheManager_registerConsumer_error;
  Operation DataCacheManager_unregisterConsumer;
  Argument DataCacheManager_unregisterConsumer_consumer;
  Argument DataCacheManager_unregisterConsumer_srcs;
  Operation DataCacheManager_getVariableValue;
  Argument DataCacheManager_getVariableValue_varName;
  Argument DataCacheManager_getVariableValue_src;
  Operation DataCacheManager_getAllVariablesInSource;
  Argument DataCacheManager_getAllVariablesInSource_src;
  Argument DataCacheManager_getAllVariablesInSource_dataVec;
  Argument DataCacheManager_getAllVariablesInSource_mdl;
  Operation DataCacheManager_evalInWorkspace;
  Argument DataCacheManager_evalInWorkspace_src;
  Argument DataCacheManager_evalInWorkspace_exprToEval;
  Operation DataCacheManager_copyVariableToVORLAX;
  Argument DataCacheManager_copyVariableToVORLAX_varName;
  Argument DataCacheManager_copyVariableToVORLAX_src;
  Operation DataCacheManager_getDuplicateVariables;
  Argument DataCacheManager_getDuplicateVariables_srcs;
  Operation DataCacheManager_getCacheContainer;
  Argument DataCacheManager_getCacheContainer_src;
  Operation DataCacheManager_assignInVariable;
  Argument DataCacheManager_assignInVariable_varName;
  Argument DataCacheManager_assignInVariable_val;
  Argument DataCacheManager_assignInVariable_src;
  Operation DataCacheManager_deleteVariable;
  Argument DataCacheManager_deleteVariable_varName;
  Argument DataCacheManager_deleteVariable_src;
  Operation DataCacheManager_clearCacheContainers;
  Operation DataCacheManager_serialize;
  Argument DataCacheManager_serialize_src;
  Argument DataCacheManager_serialize_error;
  Operation DataCacheManager_isCacheDirty;
  Argument DataCacheManager_isCacheDirty_src;
  Operation DataCacheManager_tmp_getTotalCacheSize;
  Operation DataCacheManager_tmp_getMemoryUsageThreshold;
  Operation DataCacheManager_tmp_setMemoryUsageThreshold;
  Argument DataCacheManager_tmp_setMemoryUsageThreshold_newSize;

  Class DuplicateVariableInfoClass;
  Property DuplicateVariableInfo_varName;
  Property DuplicateVariableInfo_info;

  Class DuplicateVariablesClass;
  Property DuplicateVariables_dupVars;

  Class SourceConsumerPairClass;
  Property SourceConsumerPair_source;
  Property SourceConsumerPair_consumers;
  Operation SourceConsumerPair_initSource;
  Argument SourceConsumerPair_initSource_src;

  Class SourceConsumerPairMapContainerClass;
  Property SourceConsumerPairMapContainer_consumerMap;
  Operation SourceConsumerPairMapContainer_hasInfoForSource;
  Argument SourceConsumerPairMapContainer_hasInfoForSource_src;
  Operation SourceConsumerPairMapContainer_registerConsumerPair;
  Argument SourceConsumerPairMapContainer_registerConsumerPair_pair;
  Operation SourceConsumerPairMapContainer_removeConsumerPairForSource;
  Argument SourceConsumerPairMapContainer_removeConsumerPairForSource_src;
  Operation SourceConsumerPairMapContainer_insertConsumerForSource;
  Argument SourceConsumerPairMapContainer_insertConsumerForSource_uuid;
  Argument SourceConsumerPairMapContainer_insertConsumerForSource_src;
  Operation SourceConsumerPairMapContainer_removeConsumerForSource;
  Argument SourceConsumerPairMapContainer_removeConsumerForSource_uuid;
  Argument SourceConsumerPairMapContainer_removeConsumerForSource_src;

  Class SourceWorkspacePairClass;
  Property SourceWorkspacePair_source;
  Property SourceWorkspacePair_dataContainer;
  Property SourceWorkspacePair_wksChecksum;
  Property SourceWorkspacePair_savedSourceChecksum;
  Property SourceWorkspacePair_isWksDirty;
  Property SourceWorkspacePair_wksSize;
  Operation SourceWorkspacePair_clearWks;

  Class VariableInfoClass;
  Property VariableInfo_dataSrc;
  Property VariableInfo_value;

  PrimitiveType cachemgr_UInteger64;
  PrimitiveType WorkspacePtrType;

  Enum CacheStatusEnum;
  EnumLiteral CacheStatus_Missing;
  EnumLiteral CacheStatus_Clean;
  EnumLiteral CacheStatus_Dirty;

  Enum SourceFileStatusEnum;
  EnumLiteral SourceFileStatus_Missing;
  EnumLiteral SourceFileStatus_Changed;
  EnumLiteral SourceFileStatus_UnChanged;

  Package evictionPackage;

  Class DefaultEvictionPolicyClass;

  Class IEvictionPolicyClass;
  Operation IEvictionPolicy_findVictims;
  Argument IEvictionPolicy_findVictims_currentConsumerMap;

  Package srcrefPackage;

  Class ReferenceManagerClass;
  Operation ReferenceManager_getInstance;
  Operation ReferenceManager_isClosureUpToDate;
  Argument ReferenceManager_isClosureUpToDate_dataSrc;
  Operation ReferenceManager_computeClosure;
  Argument ReferenceManager_computeClosure_dataSrc;
  Operation ReferenceManager_getAllReferences;
  Argument ReferenceManager_getAllReferences_dataSrcs;
};

namespace qv::data {
using Meta = ::MetaPackageQv_data_source_cache;
}
