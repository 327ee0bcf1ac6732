/*
 * Describes one occurrence of a variable as a source and a value. The source is a contained
 * DataSourceInfo, which can be set, or created in place from a builder; the value is a shared
 * pointer to a constant array. DuplicateVariableInfo strings such records together for one name.
 */
#pragma once

#include "qv/data/srccache/DataDefinition.hpp"
#include "qv/data/srccache/DataSourceInfo.hpp"

namespace qv::data::srccache::cachemgr {

/// One occurrence of a variable: where it was found, and its value there.
class QV_API VariableInfo : public HandleOf<VariableInfo, &Meta::VariableInfoClass> {
 public:
  class Impl;

  static auto const& dataSrc() { return queryHandle<DataSourceInfo, &Meta::VariableInfo_dataSrc>(); }
};

class QV_API VariableInfo::Impl : public ElementOf<VariableInfo> {
 public:
  class BuilderImpl;
  using ElementOf::ElementOf;

  DataSourceInfo getDataSrc() const { return read<&Impl::dataSrc_>(); }
  bool hasDataSrc() const { return has<&Impl::dataSrc_>(); }
  // Writes the field directly, whereas setDataSrc goes through assign.
  void basicSetDataSrc(DataSourceInfo const& source) { dataSrc_ = source; }
  void setDataSrc(DataSourceInfo const& source) { assign<&Impl::dataSrc_>(source); }
  DataSourceInfo createIntoDataSrc(DataSourceInfo::BuilderWrapper source, boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::dataSrc_>(source, id);
  }

  SharedConstNvarrayPtr const& getValue() const { return value_; }
  // Takes the pointer by value and moves it on, so a caller that moves its own pointer in adds no
  // reference count.
  void setValue(SharedConstNvarrayPtr value) { assign<&Impl::value_>(std::move(value)); }

 private:
  // The array is shared, not copied, and is constant through this pointer: a different value means
  // setting another array.
  SharedConstNvarrayPtr value_;
  DataSourceInfo dataSrc_;

 public:
  using Properties = PropertyList<Containment<&Impl::dataSrc_, &Meta::VariableInfo_dataSrc>,
                                  Attribute<&Impl::value_, &Meta::VariableInfo_value>>;
};

class VariableInfo::Impl::BuilderImpl : public BuilderFields<VariableInfo> {
 public:
  using BuilderFields::BuilderFields;

  DataSourceInfo getDataSrc() const { return givenChild<&Impl::dataSrc_>(); }
  // The source is given as a builder, while getDataSrc above returns a handle to the child that
  // was given.
  void doSetDataSrc(ChildBuilder source) { giveChild<&Impl::dataSrc_>(std::move(source)); }
  SharedConstNvarrayPtr getValue() const { return given<&Impl::value_>(); }
  void doSetValue(SharedConstNvarrayPtr const& value) { give<&Impl::value_>() = value; }
};

}  // namespace qv::data::srccache::cachemgr
