/*
 * Describes the package qv.data.srccache.cachemgr as data: its classes, a primitive type and two
 * enumerations. Each function in the unnamed namespace builds one row, and cachemgrTable() gathers
 * the rows into the table that instantiate() walks. The member of a row names a field of Meta,
 * which instantiate() fills with the element it creates; other rows name the same fields as types,
 * keys or results. The rows hold no logic of their own, and calls reach the implementation classes
 * through the invokers from makeInvoker(). Order within a row matters, because property indexes
 * and literal numbers are counted from it.
 */
#include "metamodel/EnumPropertySerializer.hpp"
#include "metamodel/Factories.hpp"
#include "metamodel/Invoker.hpp"
#include "metamodel/Tables.hpp"
#include "platform/interpreter/Workspace.hpp"
#include "qv/data/srccache/cachemgr/CacheStatus.hpp"
#include "qv/data/srccache/cachemgr/DataCacheManager.hpp"
#include "qv/data/srccache/cachemgr/DuplicateVariableInfo.hpp"
#include "qv/data/srccache/cachemgr/DuplicateVariables.hpp"
#include "qv/data/srccache/cachemgr/SourceConsumerPair.hpp"
#include "qv/data/srccache/cachemgr/SourceConsumerPairMapContainer.hpp"
#include "qv/data/srccache/cachemgr/SourceFileStatus.hpp"
#include "qv/data/srccache/cachemgr/SourceWorkspacePair.hpp"
#include "qv/data/srccache/cachemgr/VariableInfo.hpp"

namespace qv::data::metamodel {
namespace {

using namespace srccache::cachemgr;
using meta::makeInvoker;

// clang-format off
ClassRow dataCacheManager(Meta& m) {
  using Impl = DataCacheManager::Impl;
  // Properties are numbered from 1 in the order listed, so wksMap gets 1 and currentCacheSize 5,
  // and a row put in between shifts those after it. The operations without makeInvoker are
  // classLevel or have an out argument: InvokerImpl needs a target object and passes its arguments
  // from a const tuple, so it hands nothing back through them. An invoker converts arguments by
  // position, so argument rows must follow the order of the C++ parameters: assignInVariable takes
  // varName, val and src as arguments 0, 1 and 2.
  return {
    .member = m.DataCacheManagerClass,
    .name = "DataCacheManager",
    .id = "ec1d7514-5db9-37cd-ab2d-0c06af1a53d2",
    .hidden = true,
    .factories = factoriesOf<DataCacheManager>(),
    .properties = {
      {m.DataCacheManager_wksMap, "wksMap", "fbd7b63d-2b9f-3a86-9cd2-7378e70d5fce",
       m.SourceWorkspacePairClass, keyedBy(m.SourceWorkspacePair_source), owning, noPublicGet | noPublicSet},
      {m.DataCacheManager_consumerMap, "consumerMap", "dad7e506-5e7c-3f8f-82e9-0dc31367e793",
       m.SourceConsumerPairMapContainerClass, single, owning, noPublicGet | noPublicSet},
      {m.DataCacheManager_currentEvictionPolicy, "currentEvictionPolicy", "c2bb13d0-aa1b-3e59-bc05-24a317a6d890",
       m.IEvictionPolicyClass, single, reference, noPublicGet | noPublicSet},
      {m.DataCacheManager_memoryUsageThreshold, "memoryUsageThreshold", "9bbaffe5-3144-36b3-baf9-215908b71748",
       "UInteger64", single, value, noPublicGet | noPublicSet, "4"},
      {m.DataCacheManager_currentCacheSize, "currentCacheSize", "12768236-961c-3946-9dc1-50a4288533a2",
       "UInteger64", single, value, noPublicGet | noPublicSet, "0"},
    },
    .operations = {
      {m.DataCacheManager_getInstance, "getInstance", {},
       m.DataCacheManagerClass, classLevel},
      {m.DataCacheManager_isInstantiated, "isInstantiated", {},
       "Boolean", classLevel},
      {m.DataCacheManager_init, "init", {},
       noResult, plain, makeInvoker<&Impl::init>},
      {m.DataCacheManager_getCacheStatus, "getCacheStatus",
       {{m.DataCacheManager_getCacheStatus_src, "src", "String"}},
       m.CacheStatusEnum, nonPublic, makeInvoker<&Impl::getCacheStatus>},
      {m.DataCacheManager_createCache, "createCache",
       {{m.DataCacheManager_createCache_src, "src", m.DataSourceInfoClass}},
       noResult, nonPublic, makeInvoker<&Impl::createCache>},
      {m.DataCacheManager_loadSourceIntoCache, "loadSourceIntoCache",
       {{m.DataCacheManager_loadSourceIntoCache_src, "src", m.DataSourceInfoClass},
        {m.DataCacheManager_loadSourceIntoCache_error, "error", m.qvsvDiagnosticType, out}},
       noResult, nonPublic},
      {m.DataCacheManager_updateCache, "updateCache",
       {{m.DataCacheManager_updateCache_src, "src", m.DataSourceInfoClass},
        {m.DataCacheManager_updateCache_error, "error", m.qvsvDiagnosticType, out}},
       m.CacheUpdateResultEnum},
      {m.DataCacheManager_needToEvict, "needToEvict", {},
       "Boolean", nonPublic, makeInvoker<&Impl::needToEvict>},
      {m.DataCacheManager_evictWorkspaceObjects, "evictWorkspaceObjects",
       {{m.DataCacheManager_evictWorkspaceObjects_sources, "sources", listOf("String")}},
       noResult, nonPublic, makeInvoker<&Impl::evictWorkspaceObjects>},
      {m.DataCacheManager_getSavedSourceChecksum, "getSavedSourceChecksum",
       {{m.DataCacheManager_getSavedSourceChecksum_src, "src", m.DataSourceInfoClass}},
       "String", plain, makeInvoker<&Impl::getSavedSourceChecksum>},
      {m.DataCacheManager_registerConsumer, "registerConsumer",
       {{m.DataCacheManager_registerConsumer_consumer, "consumer", "UUID"},
        {m.DataCacheManager_registerConsumer_srcs, "srcs", listOf(m.DataSourceInfoClass)},
        {m.DataCacheManager_registerConsumer_error, "error", m.qvsvDiagnosticType, out}},
       noResult},
      {m.DataCacheManager_unregisterConsumer, "unregisterConsumer",
       {{m.DataCacheManager_unregisterConsumer_consumer, "consumer", "UUID"},
        {m.DataCacheManager_unregisterConsumer_srcs, "srcs", listOf(m.DataSourceInfoClass)}},
       noResult, plain, makeInvoker<&Impl::unregisterConsumer>},
      {m.DataCacheManager_getVariableValue, "getVariableValue",
       {{m.DataCacheManager_getVariableValue_varName, "varName", "String"},
        {m.DataCacheManager_getVariableValue_src, "src", m.DataSourceInfoClass}},
       m.SharedConstNvarrayPtrType, plain, makeInvoker<&Impl::getVariableValue>},
      {m.DataCacheManager_getAllVariablesInSource, "getAllVariablesInSource",
       {{m.DataCacheManager_getAllVariablesInSource_src, "src", m.DataSourceInfoClass},
        {m.DataCacheManager_getAllVariablesInSource_dataVec, "dataVec", listOf(m.DataDefinitionClass), out},
        {m.DataCacheManager_getAllVariablesInSource_mdl, "mdl", "Model"}},
       noResult},
      {m.DataCacheManager_evalInWorkspace, "evalInWorkspace",
       {{m.DataCacheManager_evalInWorkspace_src, "src", m.DataSourceInfoClass},
        {m.DataCacheManager_evalInWorkspace_exprToEval, "exprToEval", "String"}},
       "NvArray", plain, makeInvoker<&Impl::evalInWorkspace>},
      {m.DataCacheManager_copyVariableToVORLAX, "copyVariableToVORLAX",
       {{m.DataCacheManager_copyVariableToVORLAX_varName, "varName", "String"},
        {m.DataCacheManager_copyVariableToVORLAX_src, "src", m.DataSourceInfoClass}},
       "NvArray", plain, makeInvoker<&Impl::copyVariableToVORLAX>},
      {m.DataCacheManager_getDuplicateVariables, "getDuplicateVariables",
       {{m.DataCacheManager_getDuplicateVariables_srcs, "srcs", listOf(m.DataSourceInfoClass)}},
       m.DuplicateVariablesClass, plain, makeInvoker<&Impl::getDuplicateVariables>},
      {m.DataCacheManager_getCacheContainer, "getCacheContainer",
       {{m.DataCacheManager_getCacheContainer_src, "src", m.DataSourceInfoClass}},
       "qv.data.adapter.DataContainer", plain, makeInvoker<&Impl::getCacheContainer>},
      {m.DataCacheManager_assignInVariable, "assignInVariable",
       {{m.DataCacheManager_assignInVariable_varName, "varName", "String"},
        {m.DataCacheManager_assignInVariable_val, "val", "NvArray"},
        {m.DataCacheManager_assignInVariable_src, "src", m.DataSourceInfoClass}},
       noResult, plain, makeInvoker<&Impl::assignInVariable>},
      {m.DataCacheManager_deleteVariable, "deleteVariable",
       {{m.DataCacheManager_deleteVariable_varName, "varName", "String"},
        {m.DataCacheManager_deleteVariable_src, "src", m.DataSourceInfoClass}},
       noResult, plain, makeInvoker<&Impl::deleteVariable>},
      {m.DataCacheManager_clearCacheContainers, "clearCacheContainers", {},
       noResult, plain, makeInvoker<&Impl::clearCacheContainers>},
      {m.DataCacheManager_serialize, "serialize",
       {{m.DataCacheManager_serialize_src, "src", m.DataSourceInfoClass},
        {m.DataCacheManager_serialize_error, "error", m.qvsvDiagnosticType, out}},
       noResult},
      {m.DataCacheManager_isCacheDirty, "isCacheDirty",
       {{m.DataCacheManager_isCacheDirty_src, "src", m.DataSourceInfoClass}},
       "Boolean", plain, makeInvoker<&Impl::isCacheDirty>},
      {m.DataCacheManager_tmp_getTotalCacheSize, "tmp_getTotalCacheSize", {},
       "UInteger64", plain, makeInvoker<&Impl::tmp_getTotalCacheSize>},
      {m.DataCacheManager_tmp_getMemoryUsageThreshold, "tmp_getMemoryUsageThreshold", {},
       "UInteger64", plain, makeInvoker<&Impl::tmp_getMemoryUsageThreshold>},
      {m.DataCacheManager_tmp_setMemoryUsageThreshold, "tmp_setMemoryUsageThreshold",
       {{m.DataCacheManager_tmp_setMemoryUsageThreshold_newSize, "newSize", "UInteger64"}},
       noResult, plain, makeInvoker<&Impl::tmp_setMemoryUsageThreshold>},
    },
  };
}

// Ties one variable name to a sequence of VariableInfo elements. A sequence is marked ordered but
// not unique, so the position of an entry counts and equal entries may stand side by side. The
// property is owning, which makes the entries contained in this element.
ClassRow duplicateVariableInfo(Meta& m) {
  // The varName property is the key by which dupVars in DuplicateVariables files this element. The
  // readOnly flag does not touch the public mutator flag, which only noPublicSet clears.
  return {
    .member = m.DuplicateVariableInfoClass,
    .name = "DuplicateVariableInfo",
    .id = "1b1933ec-67fe-32ab-8b49-5fc80de52605",
    .hidden = true,
    .factories = factoriesOf<DuplicateVariableInfo>(),
    .properties = {
      {m.DuplicateVariableInfo_varName, "varName", "0f1078f4-f2a9-3305-9d96-ebf1845c147c",
       "String", single, value, readOnly | transient},
      {m.DuplicateVariableInfo_info, "info", "73b3f54e-d48d-39f3-b1d9-d3e226267908",
       m.VariableInfoClass, sequence, owning},
    },
  };
}

// The result type of DataCacheManager's getDuplicateVariables. Its map is keyed by the varName of
// each entry, so there is at most one DuplicateVariableInfo for a name, and that one lists the
// sources.
ClassRow duplicateVariables(Meta& m) {
  // The map is a reference and not owning, so instantiate() creates the property without
  // containment. Changing it to owning would make this element the container of its entries,
  // unlike now.
  return {
    .member = m.DuplicateVariablesClass,
    .name = "DuplicateVariables",
    .id = "dfcd4d21-b7ac-3da7-9838-7c00ba6fa9c9",
    .hidden = true,
    .factories = factoriesOf<DuplicateVariables>(),
    .properties = {
      {m.DuplicateVariables_dupVars, "dupVars", "d7683c0e-1b2c-31a5-a43c-63ff25af5727",
       m.DuplicateVariableInfoClass, keyedBy(m.DuplicateVariableInfo_varName), reference},
    },
  };
}

// Ties one source to the UUIDs of its consumers. These form a set, which is marked unique and
// unordered, so a consumer counts once however often it is added, and no code may rely on their
// order.
ClassRow sourceConsumerPair(Meta& m) {
  using Impl = SourceConsumerPair::Impl;
  // The source property is the key of consumerMap in SourceConsumerPairMapContainer, so both rows
  // must go on naming the same Meta field. The initSource invoker expects exactly one String;
  // another number of arguments raises "InvalidValue" before the member function is reached.
  return {
    .member = m.SourceConsumerPairClass,
    .name = "SourceConsumerPair",
    .id = "e3412eeb-94e9-32e6-9eda-812c49d14fe6",
    .hidden = true,
    .factories = factoriesOf<SourceConsumerPair>(),
    .properties = {
      {m.SourceConsumerPair_source, "source", "90a80397-ac4c-30fe-9c06-569c9e78cf05",
       "String", single, value, readOnly | transient},
      {m.SourceConsumerPair_consumers, "consumers", "20a5605a-5adb-30ae-b7c0-db2ea1bd1621",
       "UUID", set, value},
    },
    .operations = {
      {m.SourceConsumerPair_initSource, "initSource",
       {{m.SourceConsumerPair_initSource_src, "src", "String"}},
       noResult, plain, makeInvoker<&Impl::initSource>},
    },
  };
}

// Wraps the map from a source to its SourceConsumerPair in an element of its own. DataCacheManager
// owns one such container, and the findVictims operation of the eviction policy takes one as its
// argument, so a policy can be given the whole map as a single value.
ClassRow sourceConsumerPairMapContainer(Meta& m) {
  using Impl = SourceConsumerPairMapContainer::Impl;
  // Containment runs from the manager to this container and on to the pairs, as both properties
  // are owning. The two operations on a single consumer take uuid first and src second. Since the
  // invoker converts by position, swapped arguments raise "CannotCastIncompatibleTypes", and the
  // UUID in position 0 is the one reported.
  return {
    .member = m.SourceConsumerPairMapContainerClass,
    .name = "SourceConsumerPairMapContainer",
    .id = "af1b7997-fcf5-3bcf-8939-462e2f0db54b",
    .hidden = true,
    .factories = factoriesOf<SourceConsumerPairMapContainer>(),
    .properties = {
      {m.SourceConsumerPairMapContainer_consumerMap, "consumerMap", "bde93677-4ee6-36cc-add6-ae83bf0af4f2",
       m.SourceConsumerPairClass, keyedBy(m.SourceConsumerPair_source), owning},
    },
    .operations = {
      {m.SourceConsumerPairMapContainer_hasInfoForSource, "hasInfoForSource",
       {{m.SourceConsumerPairMapContainer_hasInfoForSource_src, "src", "String"}},
       "Boolean", plain, makeInvoker<&Impl::hasInfoForSource>},
      {m.SourceConsumerPairMapContainer_registerConsumerPair, "registerConsumerPair",
       {{m.SourceConsumerPairMapContainer_registerConsumerPair_pair, "pair", m.SourceConsumerPairClass}},
       noResult, plain, makeInvoker<&Impl::registerConsumerPair>},
      {m.SourceConsumerPairMapContainer_removeConsumerPairForSource, "removeConsumerPairForSource",
       {{m.SourceConsumerPairMapContainer_removeConsumerPairForSource_src, "src", "String"}},
       noResult, plain, makeInvoker<&Impl::removeConsumerPairForSource>},
      {m.SourceConsumerPairMapContainer_insertConsumerForSource, "insertConsumerForSource",
       {{m.SourceConsumerPairMapContainer_insertConsumerForSource_uuid, "uuid", "UUID"},
        {m.SourceConsumerPairMapContainer_insertConsumerForSource_src, "src", "String"}},
       noResult, plain, makeInvoker<&Impl::insertConsumerForSource>},
      {m.SourceConsumerPairMapContainer_removeConsumerForSource, "removeConsumerForSource",
       {{m.SourceConsumerPairMapContainer_removeConsumerForSource_uuid, "uuid", "UUID"},
        {m.SourceConsumerPairMapContainer_removeConsumerForSource_src, "src", "String"}},
       noResult, plain, makeInvoker<&Impl::removeConsumerForSource>},
    },
  };
}

// The entry type of wksMap in DataCacheManager, keyed by source. It owns the data container of
// that source and keeps two separate checksums, a dirty flag and a size beside it.
ClassRow sourceWorkspacePair(Meta& m) {
  using Impl = SourceWorkspacePair::Impl;
  // The container type is given by its dotted name, while types with a field in Meta are given by
  // that field. In the isWksDirty row, noFlags only fills the place before the default text
  // "false"; no other property here has a default in its row. The source property is the map key,
  // yet it has neither readOnly nor transient, in contrast to the key of SourceConsumerPair.
  return {
    .member = m.SourceWorkspacePairClass,
    .name = "SourceWorkspacePair",
    .id = "b033d66b-d7d9-346f-b724-e04a9061eb54",
    .hidden = true,
    .factories = factoriesOf<SourceWorkspacePair>(),
    .properties = {
      {m.SourceWorkspacePair_source, "source", "d87e2bcc-686a-3632-a5dc-e0eb1bf90899",
       "String", single, value},
      {m.SourceWorkspacePair_dataContainer, "dataContainer", "d815b2e4-93ee-3abb-ba84-cc1d6d653c89",
       "qv.data.adapter.DataContainer", single, owning},
      {m.SourceWorkspacePair_wksChecksum, "wksChecksum", "1291044b-b7f4-356b-a45a-075e89437ae2",
       "String", single, value},
      {m.SourceWorkspacePair_savedSourceChecksum, "savedSourceChecksum", "590152c7-1b66-3012-9a3e-0650ddc8e2d2",
       "String", single, value},
      {m.SourceWorkspacePair_isWksDirty, "isWksDirty", "7aee607c-da2d-3832-b971-9ab305132789",
       "Boolean", single, value, noFlags, "false"},
      {m.SourceWorkspacePair_wksSize, "wksSize", "d346c5d1-1dbc-3d47-b53f-306505650fc5",
       "UInteger64", single, value},
    },
    .operations = {
      {m.SourceWorkspacePair_clearWks, "clearWks", {},
       noResult, plain, makeInvoker<&Impl::clearWks>},
    },
  };
}

// Pairs a data source with a value found there; DuplicateVariableInfo holds a sequence of these,
// one variable name for several sources.
ClassRow variableInfo(Meta& m) {
  // The two properties differ in containment: dataSrc is an element that this one owns, while
  // value has a primitive type and is stored as a plain value. It uses the same type that
  // getVariableValue returns.
  return {
    .member = m.VariableInfoClass,
    .name = "VariableInfo",
    .id = "09ff9398-51e7-3f96-a6d6-b3357c22ac06",
    .hidden = true,
    .factories = factoriesOf<VariableInfo>(),
    .properties = {
      {m.VariableInfo_dataSrc, "dataSrc", "ac94c712-52a1-3fca-a7fd-5dbffa0c3497",
       m.DataSourceInfoClass, single, owning},
      {m.VariableInfo_value, "value", "f92bed72-8326-3322-9c57-f7c4aaf68434",
       m.SharedConstNvarrayPtrType, single, value},
    },
  };
}

// Makes the native type inWorkSpacePointer known to the model under the name WorkspacePtr. The
// model name and the native name are separate fields, so one can change without the other.
PrimitiveTypeRow workspace(Meta& m) {
  // The prerequisite is looked up and not created: instantiate() asks the registry for
  // "UInteger64", stores the answer in m.cachemgr_UInteger64 and reports NoSuchType if there is
  // none. That type must therefore be registered before this table is processed.
  return {
    .member = m.WorkspacePtrType,
    .name = "WorkspacePtr",
    .id = "a48e5e76-7d86-3b8b-b17f-165fb20c2bca",
    .prerequisite = {m.cachemgr_UInteger64, "UInteger64"},
    .nativeName = "inWorkSpacePointer",
    .nativeType = typeid(inWorkSpacePointer),
  };
}

// The result type of getCacheStatus. Its three serializers write a literal as its name, its number
// or its public identifier, and are registered under "", "ID" and "PublicID".
EnumRow cacheStatus(Meta& m) {
  // Literals are numbered from 0 in the order listed: Missing is 0, Clean 1 and Dirty 2. The
  // serializers cast between these numbers and the C++ enumeration, so the order must match its
  // values. If Clean and Dirty were swapped here alone, the C++ value 1 would be written as
  // "Dirty".
  return {
    .member = m.CacheStatusEnum,
    .name = "CacheStatus",
    .id = "151be5c4-7b3f-3be5-9f57-6cf291e4ecb4",
    .factories = factoriesOf<CacheStatus>(),
    .registerSerializers = meta::registerEnumSerializers<CacheStatus>,
    .literals = {
      {m.CacheStatus_Missing, "Missing", "46b04147-b8df-3ef0-82b9-78798a852a5e"},
      {m.CacheStatus_Clean, "Clean", "d9d51596-2a5d-3d56-95b4-1cefb44ad99c"},
      {m.CacheStatus_Dirty, "Dirty", "baf41ea0-0066-3f88-8a23-1ebffc7edae8"},
    },
  };
}

// Shares the literal name Missing with CacheStatus, but the two are separate literals with their
// own ids. A text is resolved within one enumeration, so the shared name causes no clash.
EnumRow sourceFileStatus(Meta& m) {
  // The numbers are Missing 0, Changed 1 and UnChanged 2. The name is also the text form under the
  // "" serializer, so respelling "UnChanged" would make texts written earlier fail to parse.
  return {
    .member = m.SourceFileStatusEnum,
    .name = "SourceFileStatus",
    .id = "6a1cb384-93b4-30a3-a507-f024608860f4",
    .factories = factoriesOf<SourceFileStatus>(),
    .registerSerializers = meta::registerEnumSerializers<SourceFileStatus>,
    .literals = {
      {m.SourceFileStatus_Missing, "Missing", "2d5ace6d-0bae-3f04-9c5c-be8c75a078e2"},
      {m.SourceFileStatus_Changed, "Changed", "39b70b6e-e4aa-3a00-b711-2de17d1dff6d"},
      {m.SourceFileStatus_UnChanged, "UnChanged", "77ec9b4d-81c7-3885-8aca-d2f19446b40c"},
    },
  };
}
// clang-format on

}  // namespace

// Calls each row function once and places the package under srccache. A new class, type or
// enumeration needs its row function called here, or instantiate() does not see it and its Meta
// field stays unfilled by this table.
PackageTable cachemgrTable(Meta& m) {
  // Rows may name elements that come later in the table. For example, dataCacheManager() uses
  // m.CacheStatusEnum as a result type although enumerations are instantiated after classes; that
  // works because instantiate() creates classes and operations without reading their types.
  return {
      .member = m.cachemgrPackage,
      .dottedName = "qv.data.srccache.cachemgr",
      .parent = m.srccachePackage,
      .classes = {dataCacheManager(m), duplicateVariableInfo(m), duplicateVariables(m), sourceConsumerPair(m),
                  sourceConsumerPairMapContainer(m), sourceWorkspacePair(m), variableInfo(m)},
      .primitiveTypes = {workspace(m)},
      .enumerations = {cacheStatus(m), sourceFileStatus(m)},
  };
}

}  // namespace qv::data::metamodel
