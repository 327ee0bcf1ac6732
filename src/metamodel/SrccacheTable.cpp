#include "metamodel/EnumPropertySerializer.hpp"
#include "metamodel/Factories.hpp"
#include "metamodel/Invoker.hpp"
#include "metamodel/Tables.hpp"
#include "metamodel/TransientOnlyPropertySerializer.hpp"
#include "platform/foundation/Diagnostic.hpp"
#include "qv/data/srccache/CacheConnection.hpp"
#include "qv/data/srccache/CacheConnectionManager.hpp"
#include "qv/data/srccache/CacheUpdateReport.hpp"
#include "qv/data/srccache/CacheUpdateResult.hpp"
#include "qv/data/srccache/DataDefinition.hpp"
#include "qv/data/srccache/DataSourceInfo.hpp"
#include "qv/data/srccache/DataSourceReferencePair.hpp"
#include "qv/data/srccache/UUIDConnPair.hpp"
#include "qv/data/srccache/UpdateReportEntry.hpp"
#include "qv/data/srccache/Util.hpp"

namespace qv::data::metamodel {
namespace {

using namespace srccache;
using meta::makeInvoker;

// clang-format off
ClassRow cacheConnection(Meta& m) {
  using Impl = CacheConnection::Impl;
  return {
    .member = m.CacheConnectionClass,
    .name = "CacheConnection",
    .id = "aedaa7a4-de57-31da-891d-a4c8dba49981",
    .factories = factoriesOf<CacheConnection>(),
    .properties = {
      {m.CacheConnection_cacheMgr, "cacheMgr", "76a415db-cb8c-353c-b200-8a3329de1cc3",
       m.DataCacheManagerClass, single, reference, noPublicGet | noPublicSet},
      {m.CacheConnection_referenceMgr, "referenceMgr", "ca84c9b7-9eea-3a41-95f8-0218ccd273fc",
       m.ReferenceManagerClass, single, reference, noPublicGet | noPublicSet},
      {m.CacheConnection_dataSrcs, "dataSrcs", "d6956ada-3c48-3410-8dbe-7d19af308569",
       m.DataSourceInfoClass, keyedBy(m.DataSourceInfo_encodedInfo), owning, noPublicGet | noPublicSet},
      {m.CacheConnection_srcClosure, "srcClosure", "400ba547-0de8-3106-9441-e941bd21719f",
       m.DataSourceInfoClass, keyedBy(m.DataSourceInfo_encodedInfo), owning, noPublicGet | noPublicSet},
    },
    .operations = {
      {m.CacheConnection_createConnectionWithDiagnostic, "createConnectionWithDiagnostic",
       {{m.CacheConnection_createConnectionWithDiagnostic_dataSrcs, "dataSrcs", listOf(m.DataSourceInfoClass)},
        {m.CacheConnection_createConnectionWithDiagnostic_mdl, "mdl", "Model"},
        {m.CacheConnection_createConnectionWithDiagnostic_error, "error", m.qvsvDiagnosticType, out}},
       m.CacheConnectionClass, classLevel},
      {m.CacheConnection_createConnection, "createConnection",
       {{m.CacheConnection_createConnection_dataSrcs, "dataSrcs", listOf(m.DataSourceInfoClass)},
        {m.CacheConnection_createConnection_mdl, "mdl", "Model"}},
       m.CacheConnectionClass, classLevel},
      {m.CacheConnection_computeClosure, "computeClosure", {},
       noResult, nonPublic, makeInvoker<&Impl::computeClosure>},
      {m.CacheConnection_isDataSourceInClosure, "isDataSourceInClosure",
       {{m.CacheConnection_isDataSourceInClosure_src, "src", m.DataSourceInfoClass}},
       "Boolean", nonPublic, makeInvoker<&Impl::isDataSourceInClosure>},
      {m.CacheConnection_updateReferencesWithDiagnostic, "updateReferencesWithDiagnostic",
       {{m.CacheConnection_updateReferencesWithDiagnostic_dataSrcs, "dataSrcs", listOf(m.DataSourceInfoClass)},
        {m.CacheConnection_updateReferencesWithDiagnostic_error, "error", m.qvsvDiagnosticType, out}},
       noResult},
      {m.CacheConnection_updateReferences, "updateReferences",
       {{m.CacheConnection_updateReferences_dataSrcs, "dataSrcs", listOf(m.DataSourceInfoClass)}},
       noResult, plain, makeInvoker<&Impl::updateReferences>},
      {m.CacheConnection_addReferenceWithDiagnostic, "addReferenceWithDiagnostic",
       {{m.CacheConnection_addReferenceWithDiagnostic_dataSrc, "dataSrc", m.DataSourceInfoClass},
        {m.CacheConnection_addReferenceWithDiagnostic_error, "error", m.qvsvDiagnosticType, out}},
       noResult},
      {m.CacheConnection_addReference, "addReference",
       {{m.CacheConnection_addReference_dataSrc, "dataSrc", m.DataSourceInfoClass}},
       noResult, plain, makeInvoker<&Impl::addReference>},
      {m.CacheConnection_removeReference, "removeReference",
       {{m.CacheConnection_removeReference_dataSrc, "dataSrc", m.DataSourceInfoClass}},
       noResult, plain, makeInvoker<&Impl::removeReference>},
      {m.CacheConnection_getDataSourceClosure, "getDataSourceClosure",
       {{m.CacheConnection_getDataSourceClosure_mdl, "mdl", "Model"}},
       listOf(m.DataSourceInfoClass)},
      {m.CacheConnection_saveChanges, "saveChanges", {},
       noResult, plain, makeInvoker<&Impl::saveChanges>},
      {m.CacheConnection_saveChangesWithDiagnostic, "saveChangesWithDiagnostic",
       {{m.CacheConnection_saveChangesWithDiagnostic_error, "error", m.qvsvDiagnosticType, out}},
       noResult},
      {m.CacheConnection_copyVariableToVORLAX, "copyVariableToVORLAX",
       {{m.CacheConnection_copyVariableToVORLAX_varName, "varName", "String"}},
       "NvArray", plain, makeInvoker<&Impl::copyVariableToVORLAX>},
      {m.CacheConnection_getDataByName, "getDataByName",
       {{m.CacheConnection_getDataByName_varName, "varName", "String"},
        {m.CacheConnection_getDataByName_mdl, "mdl", "Model"}},
       listOf(m.DataDefinitionClass)},
      {m.CacheConnection_getDataByNameFromSources, "getDataByNameFromSources",
       {{m.CacheConnection_getDataByNameFromSources_varName, "varName", "String"},
        {m.CacheConnection_getDataByNameFromSources_inSources, "inSources", listOf(m.DataSourceInfoClass)},
        {m.CacheConnection_getDataByNameFromSources_mdl, "mdl", "Model"}},
       listOf(m.DataDefinitionClass)},
      {m.CacheConnection_getAllData, "getAllData",
       {{m.CacheConnection_getAllData_mdl, "mdl", "Model"}},
       listOf(m.DataDefinitionClass)},
      {m.CacheConnection_getAllDataFromSources, "getAllDataFromSources",
       {{m.CacheConnection_getAllDataFromSources_inSources, "inSources", listOf(m.DataSourceInfoClass)},
        {m.CacheConnection_getAllDataFromSources_mdl, "mdl", "Model"}},
       listOf(m.DataDefinitionClass)},
      {m.CacheConnection_evalinExprInSource, "evalinExprInSource",
       {{m.CacheConnection_evalinExprInSource_inSource, "inSource", m.DataSourceInfoClass},
        {m.CacheConnection_evalinExprInSource_expression, "expression", "String"}},
       "NvArray", plain, makeInvoker<&Impl::evalinExprInSource>},
      {m.CacheConnection_getDataWithEvalinFromSource, "getDataWithEvalinFromSource",
       {{m.CacheConnection_getDataWithEvalinFromSource_inSource, "inSource", m.DataSourceInfoClass},
        {m.CacheConnection_getDataWithEvalinFromSource_expression, "expression", "String"}},
       "NvArray", nonPublic, makeInvoker<&Impl::getDataWithEvalinFromSource>},
      {m.CacheConnection_getDataByNameUsingEvalin, "getDataByNameUsingEvalin",
       {{m.CacheConnection_getDataByNameUsingEvalin_varName, "varName", "String"},
        {m.CacheConnection_getDataByNameUsingEvalin_mdl, "mdl", "Model"}},
       listOf(m.DataDefinitionClass)},
      {m.CacheConnection_assignInVariable, "assignInVariable",
       {{m.CacheConnection_assignInVariable_varName, "varName", "String"},
        {m.CacheConnection_assignInVariable_val, "val", "NvArray"},
        {m.CacheConnection_assignInVariable_src, "src", m.DataSourceInfoClass}},
       noResult, plain, makeInvoker<&Impl::assignInVariable>},
      {m.CacheConnection_assignInVariableWithDiagnostic, "assignInVariableWithDiagnostic",
       {{m.CacheConnection_assignInVariableWithDiagnostic_varName, "varName", "String"},
        {m.CacheConnection_assignInVariableWithDiagnostic_val, "val", "NvArray"},
        {m.CacheConnection_assignInVariableWithDiagnostic_src, "src", m.DataSourceInfoClass},
        {m.CacheConnection_assignInVariableWithDiagnostic_error, "error", m.qvsvDiagnosticType, out}},
       noResult},
      {m.CacheConnection_deleteVariable, "deleteVariable",
       {{m.CacheConnection_deleteVariable_varName, "varName", "String"},
        {m.CacheConnection_deleteVariable_src, "src", m.DataSourceInfoClass}},
       noResult, plain, makeInvoker<&Impl::deleteVariable>},
      {m.CacheConnection_deleteVariableWithDiagnostic, "deleteVariableWithDiagnostic",
       {{m.CacheConnection_deleteVariableWithDiagnostic_varName, "varName", "String"},
        {m.CacheConnection_deleteVariableWithDiagnostic_src, "src", m.DataSourceInfoClass},
        {m.CacheConnection_deleteVariableWithDiagnostic_error, "error", m.qvsvDiagnosticType, out}},
       noResult},
      {m.CacheConnection_updateCacheFromSources, "updateCacheFromSources",
       {{m.CacheConnection_updateCacheFromSources_mdl, "mdl", "Model"}},
       m.CacheUpdateReportClass},
      {m.CacheConnection_updateCacheFromSourcesWithDiagnostic, "updateCacheFromSourcesWithDiagnostic",
       {{m.CacheConnection_updateCacheFromSourcesWithDiagnostic_error, "error", m.qvsvDiagnosticType, out},
        {m.CacheConnection_updateCacheFromSourcesWithDiagnostic_mdl, "mdl", "Model"}},
       m.CacheUpdateReportClass},
      {m.CacheConnection_hasUnsavedChanges, "hasUnsavedChanges", {},
       "Boolean", plain, makeInvoker<&Impl::hasUnsavedChanges>},
      {m.CacheConnection_isWritable, "isWritable",
       {{m.CacheConnection_isWritable_src, "src", m.DataSourceInfoClass}},
       "Boolean", plain, makeInvoker<&Impl::isWritable>},
      {m.CacheConnection_isWritableWithDiagnostic, "isWritableWithDiagnostic",
       {{m.CacheConnection_isWritableWithDiagnostic_src, "src", m.DataSourceInfoClass},
        {m.CacheConnection_isWritableWithDiagnostic_error, "error", m.qvsvDiagnosticType, out}},
       "Boolean"},
      {m.CacheConnection_hasUnwritableSources, "hasUnwritableSources", {},
       "Boolean", plain, makeInvoker<&Impl::hasUnwritableSources>},
      {m.CacheConnection_closeConnection, "closeConnection", {},
       noResult, plain, makeInvoker<&Impl::closeConnection>},
    },
  };
}

ClassRow cacheConnectionManager(Meta& m) {
  using Impl = CacheConnectionManager::Impl;
  return {
    .member = m.CacheConnectionManagerClass,
    .name = "CacheConnectionManager",
    .id = "c15fd0cb-ea04-36de-ad81-f9d2bc0f3bde",
    .hidden = true,
    .factories = factoriesOf<CacheConnectionManager>(),
    .properties = {
      {m.CacheConnectionManager_uuidConnMap, "uuidConnMap", "447d90f5-c32e-388c-9649-b3ced32793c8",
       m.UUIDConnPairClass, keyedBy(m.UUIDConnPair_connUuid), owning, noPublicGet | noPublicSet},
      {m.CacheConnectionManager_dataSrcRefCountMap, "dataSrcRefCountMap", "8ac5583c-05a1-3746-ad49-488d8dbdf765",
       m.DataSourceReferencePairClass, keyedBy(m.DataSourceReferencePair_dataSrc), owning, noPublicGet | noPublicSet},
    },
    .operations = {
      {m.CacheConnectionManager_getInstance, "getInstance", {},
       m.CacheConnectionManagerClass, classLevel},
      {m.CacheConnectionManager_registerConnection, "registerConnection",
       {{m.CacheConnectionManager_registerConnection_conn, "conn", m.CacheConnectionClass}},
       noResult, nonPublic, makeInvoker<&Impl::registerConnection>},
      {m.CacheConnectionManager_unregisterConnection, "unregisterConnection",
       {{m.CacheConnectionManager_unregisterConnection_uuid, "uuid", "UUID"}},
       noResult, nonPublic, makeInvoker<&Impl::unregisterConnection>},
      {m.CacheConnectionManager_isConnectionValid, "isConnectionValid",
       {{m.CacheConnectionManager_isConnectionValid_uuid, "uuid", "UUID"}},
       "Boolean", plain, makeInvoker<&Impl::isConnectionValid>},
      {m.CacheConnectionManager_getConnection, "getConnection",
       {{m.CacheConnectionManager_getConnection_uuid, "uuid", "UUID"}},
       m.CacheConnectionClass, plain, makeInvoker<&Impl::getConnection>},
      {m.CacheConnectionManager_getNumberOfConnections, "getNumberOfConnections", {},
       "UInteger64", plain, makeInvoker<&Impl::getNumberOfConnections>},
    },
  };
}

ClassRow cacheUpdateReport(Meta& m) {
  return {
    .member = m.CacheUpdateReportClass,
    .name = "CacheUpdateReport",
    .id = "3ad004d5-f874-366c-bbbc-db40aadc882f",
    .hidden = true,
    .factories = factoriesOf<CacheUpdateReport>(),
    .properties = {
      {m.CacheUpdateReport_updateReport, "updateReport", "7e6996b7-7313-3adf-8508-fe5c878b7e1a",
       m.UpdateReportEntryClass, keyedBy(m.UpdateReportEntry_source), owning},
    },
  };
}

ClassRow dataDefinition(Meta& m) {
  return {
    .member = m.DataDefinitionClass,
    .name = "DataDefinition",
    .id = "f591d508-4c1d-375e-b60a-8d46cfc6a577",
    .factories = factoriesOf<DataDefinition>(),
    .properties = {
      {m.DataDefinition_name, "name", "a7d70501-76fe-31d9-b140-4d32eef61a95",
       "String", single, value},
      {m.DataDefinition_source, "source", "fd21ff35-07fd-341c-af93-92472a55f350",
       "String", single, value},
      {m.DataDefinition_value, "value", "e367610c-5787-3059-ba3e-f34e4d30ce16",
       m.SharedConstNvarrayPtrType, single, value},
    },
  };
}

ClassRow dataSourceInfo(Meta& m) {
  return {
    .member = m.DataSourceInfoClass,
    .name = "DataSourceInfo",
    .id = "2300ae22-9926-3f54-9e40-42444647a457",
    .hidden = true,
    .factories = factoriesOf<DataSourceInfo>(),
    .properties = {
      {m.DataSourceInfo_srcName, "srcName", "4dd3d9c1-db35-3bcf-9700-a0a7fd6cb3dc",
       "String", single, value, noPublicSet},
      {m.DataSourceInfo_sectionName, "sectionName", "70282676-0cf5-3c35-9d20-48de334d4af9",
       "String", single, value, noPublicSet},
      {m.DataSourceInfo_srcFileExtension, "srcFileExtension", "dea6ef7e-909f-3328-bbe4-147651d43285",
       "String", single, value, noPublicSet},
      {m.DataSourceInfo_encodedInfo, "encodedInfo", "eefb636c-d842-33ce-8792-1a13e3cd7586",
       "String", single, value, noPublicSet},
    },
    .operations = {
      {m.DataSourceInfo_createObject, "createObject",
       {{m.DataSourceInfo_createObject_srcName, "srcName", "String"},
        {m.DataSourceInfo_createObject_sectionName, "sectionName", "String"},
        {m.DataSourceInfo_createObject_mdl, "mdl", "Model"}},
       m.DataSourceInfoClass, classLevel},
      {m.DataSourceInfo_createObjectAndGetDiagnostic, "createObjectAndGetDiagnostic",
       {{m.DataSourceInfo_createObjectAndGetDiagnostic_srcName, "srcName", "String"},
        {m.DataSourceInfo_createObjectAndGetDiagnostic_sectionName, "sectionName", "String"},
        {m.DataSourceInfo_createObjectAndGetDiagnostic_mdl, "mdl", "Model"},
        {m.DataSourceInfo_createObjectAndGetDiagnostic_error, "error", m.qvsvDiagnosticType, out}},
       m.DataSourceInfoClass, classLevel},
      {m.DataSourceInfo_clone, "clone",
       {{m.DataSourceInfo_clone_mdl, "mdl", "Model"}},
       m.DataSourceInfoClass},
    },
  };
}

ClassRow dataSourceReferencePair(Meta& m) {
  return {
    .member = m.DataSourceReferencePairClass,
    .name = "DataSourceReferencePair",
    .id = "8dcf1d80-059f-3888-a278-1f92842e4070",
    .hidden = true,
    .factories = factoriesOf<DataSourceReferencePair>(),
    .properties = {
      {m.DataSourceReferencePair_dataSrc, "dataSrc", "01e3ad63-1d95-39c2-8972-c2da5cce3575",
       "String", single, value},
      {m.DataSourceReferencePair_refCount, "refCount", "7a60fdb5-3a1b-30ed-8b7e-cfd393683b48",
       "Integer64", single, value, noFlags, "0"},
    },
  };
}

ClassRow uuidConnPair(Meta& m) {
  return {
    .member = m.UUIDConnPairClass,
    .name = "UUIDConnPair",
    .id = "3a9a64f7-90ee-3200-8406-493fa5fd241a",
    .hidden = true,
    .factories = factoriesOf<UUIDConnPair>(),
    .properties = {
      {m.UUIDConnPair_connUuid, "connUuid", "5afd4828-07a0-35ee-bca9-2a8be9d27077",
       "UUID", single, value},
      {m.UUIDConnPair_conn, "conn", "f44dea33-f873-3389-b26e-56990b321448",
       m.CacheConnectionClass, single, reference},
    },
  };
}

ClassRow updateReportEntry(Meta& m) {
  return {
    .member = m.UpdateReportEntryClass,
    .name = "UpdateReportEntry",
    .id = "974a05ac-fbff-3c81-8895-e7d0ed94abe2",
    .hidden = true,
    .factories = factoriesOf<UpdateReportEntry>(),
    .properties = {
      {m.UpdateReportEntry_source, "source", "f5c0dabc-07ef-3021-90b2-5f7bf4340323",
       "String", single, value},
      {m.UpdateReportEntry_updateResult, "updateResult", "5022d0c4-1ad5-3ffe-aeb9-7665d4a34b53",
       m.CacheUpdateResultEnum, single, value, noFlags, "Updated"},
    },
  };
}

ClassRow util(Meta& m) {
  return {
    .member = m.UtilClass,
    .name = "Util",
    .id = "62983b89-1f8b-3e5c-96df-2f89adc2342f",
    .factories = factoriesOf<Util>(),
    .operations = {
      {m.Util_exist, "exist",
       {{m.Util_exist_fullPath, "fullPath", "String"}},
       "Boolean", classLevel},
      {m.Util_getAdaptersForReadAndWrite, "getAdaptersForReadAndWrite",
       {{m.Util_getAdaptersForReadAndWrite_fullPath, "fullPath", "String"}},
       listOf("String"), classLevel},
      {m.Util_getAdaptersForRead, "getAdaptersForRead",
       {{m.Util_getAdaptersForRead_fullPath, "fullPath", "String"}},
       listOf("String"), classLevel},
      {m.Util_getAdaptersForWrite, "getAdaptersForWrite",
       {{m.Util_getAdaptersForWrite_fullPath, "fullPath", "String"}},
       listOf("String"), classLevel},
      {m.Util_getNumOfAdaptersForRead, "getNumOfAdaptersForRead",
       {{m.Util_getNumOfAdaptersForRead_fullPath, "fullPath", "String"},
        {m.Util_getNumOfAdaptersForRead_sectionName, "sectionName", "String"}},
       "UInteger64", classLevel},
      {m.Util_getNumOfAdaptersForWrite, "getNumOfAdaptersForWrite",
       {{m.Util_getNumOfAdaptersForWrite_fullPath, "fullPath", "String"},
        {m.Util_getNumOfAdaptersForWrite_sectionName, "sectionName", "String"}},
       "UInteger64", classLevel},
    },
  };
}

PrimitiveTypeRow sharedArray(Meta& m) {
  return {
    .member = m.SharedConstNvarrayPtrType,
    .name = "SharedConstNvarrayPtr",
    .id = "e5251bed-4a93-379c-95d2-5b404cc8df11",
    .prerequisite = {m.srccache_Integer64, "Integer64"},
    .nativeName = "matrix::shared_const_nvarray_ptr",
    .nativeType = typeid(matrix::shared_const_nvarray_ptr),
    .registerSerializers = meta::registerTransientOnlySerializer<matrix::shared_const_nvarray_ptr>,
  };
}

PrimitiveTypeRow diagnostic(Meta& m) {
  return {
    .member = m.qvsvDiagnosticType,
    .name = "qvsvDiagnostic",
    .id = "a554638d-0122-3bce-98e4-2b1465b20b8b",
    .prerequisite = {m.srccache_UInteger64, "UInteger64"},
    .nativeName = "qvsvDiagnostic",
    .nativeType = typeid(qvsvDiagnosticImpl*),
  };
}

EnumRow cacheUpdateResult(Meta& m) {
  return {
    .member = m.CacheUpdateResultEnum,
    .name = "CacheUpdateResult",
    .id = "c584c65f-2fd1-3563-9dc4-6ca536ca384d",
    .factories = factoriesOf<CacheUpdateResult>(),
    .registerSerializers = meta::registerEnumSerializers<CacheUpdateResult>,
    .literals = {
      {m.CacheUpdateResult_Updated, "Updated", "5c252bef-9f1b-3832-a196-9c0e6c7265e6"},
      {m.CacheUpdateResult_NotUpdated, "NotUpdated", "113ec530-e30c-36c2-b0d4-936f56d44020"},
      {m.CacheUpdateResult_Incomplete, "Incomplete", "08f947c1-a40a-3db3-9a59-1312a770dbe1"},
    },
  };
}
// clang-format on

}  // namespace

PackageTable srccacheTable(Meta& m) {
  return {
      .member = m.srccachePackage,
      .dottedName = "qv.data.srccache",
      .parent = m.dataPackage,
      .classes = {cacheConnection(m), cacheConnectionManager(m), cacheUpdateReport(m), dataDefinition(m),
                  dataSourceInfo(m), dataSourceReferencePair(m), uuidConnPair(m), updateReportEntry(m), util(m)},
      .primitiveTypes = {sharedArray(m), diagnostic(m)},
      .enumerations = {cacheUpdateResult(m)},
  };
}

}  // namespace qv::data::metamodel
