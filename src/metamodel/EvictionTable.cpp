/*
 * Describes the eviction package: an abstract policy class with the operation findVictims, and a
 * default policy derived from it that adds no members of its own. The table hangs below the
 * cachemgr package, whose DataCacheManager refers to the policy.
 */
#include "metamodel/Factories.hpp"
#include "metamodel/Invoker.hpp"
#include "metamodel/Tables.hpp"
#include "qv/data/srccache/cachemgr/eviction/DefaultEvictionPolicy.hpp"
#include "qv/data/srccache/cachemgr/eviction/IEvictionPolicy.hpp"

namespace qv::data::metamodel {
namespace {

using namespace srccache::cachemgr::eviction;
using meta::makeInvoker;

// clang-format off
ClassRow defaultEvictionPolicy(Meta& m) {
  return {
    .member = m.DefaultEvictionPolicyClass,
    .name = "DefaultEvictionPolicy",
    .id = "cd7f0802-aea8-3092-896d-ec5560cc0648",
    .hidden = true,
    .superclass = m.IEvictionPolicyClass,
    .factories = factoriesOf<DefaultEvictionPolicy>(),
  };
}

// The operation is abstract but still has an invoker, because a call through a pointer to a
// virtual member function reaches the override of the target. The class has no builder if its Impl
// is abstract in C++.
ClassRow evictionPolicy(Meta& m) {
  using Impl = IEvictionPolicy::Impl;
  return {
    .member = m.IEvictionPolicyClass,
    .name = "IEvictionPolicy",
    .id = "094c6637-2b22-3c10-be6a-943a610cfe9a",
    .abstract = true,
    .factories = factoriesOf<IEvictionPolicy>(),
    .operations = {
      {m.IEvictionPolicy_findVictims, "findVictims",
       {{m.IEvictionPolicy_findVictims_currentConsumerMap, "currentConsumerMap",
         m.SourceConsumerPairMapContainerClass}},
       listOf("String"), abstract, makeInvoker<&Impl::findVictims>},
    },
  };
}
// clang-format on

}  // namespace

PackageTable evictionTable(Meta& m) {
  return {
      .member = m.evictionPackage,
      .dottedName = "qv.data.srccache.cachemgr.eviction",
      .parent = m.cachemgrPackage,
      .classes = {defaultEvictionPolicy(m), evictionPolicy(m)},
  };
}

}  // namespace qv::data::metamodel
