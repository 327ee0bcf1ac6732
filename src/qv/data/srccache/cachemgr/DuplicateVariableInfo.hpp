/*
 * Holds one variable's name together with the sequence of its occurrences, each a VariableInfo
 * that pairs a source with the value found there. Impl keeps the data of the finished record,
 * while BuilderImpl collects the name and the occurrences beforehand. The Properties list ties
 * both fields to their metadata.
 */
#pragma once

#include "collections/ElementSequence.hpp"
#include "qv/data/srccache/cachemgr/VariableInfo.hpp"

namespace qv::data::srccache::cachemgr {

/// A variable's name, which only its builder can give, and its occurrences in order.
class QV_API DuplicateVariableInfo : public HandleOf<DuplicateVariableInfo, &Meta::DuplicateVariableInfoClass> {
 public:
  class Impl;

  static auto const& varName() { return queryHandle<std::u16string, &Meta::DuplicateVariableInfo_varName>(); }
  static auto const& info() { return queryHandle<VariableInfo, &Meta::DuplicateVariableInfo_info>(); }
};

class QV_API DuplicateVariableInfo::Impl : public ElementOf<DuplicateVariableInfo> {
 public:
  class BuilderImpl;
  using Occurrences = rk::zero::ElementSequence<VariableInfo>;
  using ElementOf::ElementOf;

  // DuplicateVariables takes its map key from this method, so records with equal names have the
  // same key there.
  std::u16string const& getVarName() const { return varName_; }

  Occurrences const& getInfo() const { return read<&Impl::info_>(); }
  Occurrences& getInfoMutable() { return read<&Impl::info_>(); }
  bool hasInfo() const { return has<&Impl::info_>(); }
  VariableInfo createIntoInfo(VariableInfo::BuilderWrapper occurrence, boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::info_>(occurrence, id);
  }

 private:
  std::u16string varName_;
  // The occurrences are contained and so belong to this record, whereas DuplicateVariables only
  // refers to the record itself.
  std::unique_ptr<Occurrences> info_;

 public:
  using Properties = PropertyList<Attribute<&Impl::varName_, &Meta::DuplicateVariableInfo_varName>,
                                  Containments<&Impl::info_, &Meta::DuplicateVariableInfo_info, /*unique=*/false>>;
};

class DuplicateVariableInfo::Impl::BuilderImpl : public BuilderFields<DuplicateVariableInfo> {
 public:
  using BuilderFields::BuilderFields;

  std::u16string getVarName() const { return given<&Impl::varName_>(); }
  void doSetVarName(std::u16string const& name) { give<&Impl::varName_>() = name; }
  // Adds to what was given before, so doClearInfo has to come first when a builder's occurrences
  // are to be replaced.
  void doAddInfo(ChildBuilder occurrence) { giveChild<&Impl::info_>(std::move(occurrence)); }
  void doClearInfo() { give<&Impl::info_>().clear(); }
};

}  // namespace qv::data::srccache::cachemgr
