/*
 * Indexes DuplicateVariableInfo records by variable name. The key is not given separately: the
 * References property names getVarName as its source, so an entry is found under the name that its
 * record carries. The builder gathers the references in a list first.
 */
#pragma once

#include "model-support/ElementMap.hpp"
#include "qv/data/srccache/cachemgr/DuplicateVariableInfo.hpp"

namespace qv::data::srccache::cachemgr {

/// The variables that occur in more than one source, by name. It refers to their records and does not own them.
class QV_API DuplicateVariables : public HandleOf<DuplicateVariables, &Meta::DuplicateVariablesClass> {
 public:
  class Impl;

  static auto const& dupVars() { return queryHandle<DuplicateVariableInfo, &Meta::DuplicateVariables_dupVars>(); }
};

class QV_API DuplicateVariables::Impl : public ElementOf<DuplicateVariables> {
 public:
  class BuilderImpl;
  using Variables = rk::zero::ElementMap<std::u16string, DuplicateVariableInfo>;
  using ElementOf::ElementOf;

  Variables const& getDupVars() const { return read<&Impl::dupVars_>(); }
  Variables& getDupVarsMutable() { return read<&Impl::dupVars_>(); }
  bool hasDupVars() const { return has<&Impl::dupVars_>(); }

 private:
  std::unique_ptr<Variables> dupVars_;

 public:
  using Properties = PropertyList<
      References<&Impl::dupVars_, &Meta::DuplicateVariables_dupVars, &DuplicateVariableInfo::Impl::getVarName>>;
};

class DuplicateVariables::Impl::BuilderImpl : public BuilderFields<DuplicateVariables> {
 public:
  using BuilderFields::BuilderFields;

  // Takes a handle to an existing record, not a ChildBuilder as doAddInfo does for occurrences,
  // because the record is only referred to and needs an owner elsewhere.
  void doAddDupVars(DuplicateVariableInfo const& variable) { give<&Impl::dupVars_>().push_back(variable); }
  void doClearDupVars() { give<&Impl::dupVars_>().clear(); }
};

}  // namespace qv::data::srccache::cachemgr
