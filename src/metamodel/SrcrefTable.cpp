/*
 * Describes the package qv.data.srcref as a table of rows: one hidden class, ReferenceManager,
 * nested in the row of its package. The rows only name members of `m`; owners, types and invokers
 * are linked when the table goes through weave.
 */
#include "metamodel/Factories.hpp"
#include "metamodel/Invoker.hpp"
#include "metamodel/Tables.hpp"
#include "source-references/ReferenceManager.hpp"

namespace qv::data::metamodel {
namespace {

using namespace srcref;
using meta::makeInvoker;

// clang-format off
ClassRow referenceManager(Meta& m) {
  using Impl = ReferenceManager::Impl;
  // getInstance gives no invoker, and weave sets one only where a row has it. Types given as text,
  // such as "String", are looked up in the registry during weaving, so they must be registered by
  // then.
  return {
    .member = m.ReferenceManagerClass,
    .name = "ReferenceManager",
    .id = "f1d5bef0-ba85-3135-a787-1509e9dc48c1",
    .hidden = true,
    .factories = factoriesOf<ReferenceManager>(),
    .operations = {
      {m.ReferenceManager_getInstance, "getInstance", {},
       m.ReferenceManagerClass, classLevel},
      {m.ReferenceManager_isClosureUpToDate, "isClosureUpToDate",
       {{m.ReferenceManager_isClosureUpToDate_dataSrc, "dataSrc", "String"}},
       "Boolean", nonPublic, makeInvoker<&Impl::isClosureUpToDate>},
      {m.ReferenceManager_computeClosure, "computeClosure",
       {{m.ReferenceManager_computeClosure_dataSrc, "dataSrc", "String"}},
       noResult, nonPublic, makeInvoker<&Impl::computeClosure>},
      {m.ReferenceManager_getAllReferences, "getAllReferences",
       {{m.ReferenceManager_getAllReferences_dataSrcs, "dataSrcs", listOf("String")}},
       listOf("String"), plain, makeInvoker<&Impl::getAllReferences>},
    },
  };
}
// clang-format on

}  // namespace

PackageTable srcrefTable(Meta& m) {
  return {
      .member = m.srcrefPackage,
      .dottedName = "qv.data.srcref",
      .parent = m.dataPackage,
      .classes = {referenceManager(m)},
  };
}

}  // namespace qv::data::metamodel
