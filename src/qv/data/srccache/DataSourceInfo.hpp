#pragma once

#include <string>

#include "model-support/ModelClass.hpp"
#include "platform/foundation/Diagnostic.hpp"

namespace qv::data::srccache {

/// Names a data source: one section of one file. Two records name the same source when their `encodedInfo` is equal.
class QV_API DataSourceInfo : public HandleOf<DataSourceInfo, &Meta::DataSourceInfoClass> {
 public:
  class Impl;

  /// A record in `mdl` with the file's canonical path. Reports "DataSourceNotFound", and gives an empty handle, when
  /// there is no such file, when it cannot be reached, and when its canonical path is not UTF-8, which no UTF-16 name
  /// can hold. The section is not looked for. Raises "InvalidValue" for a section whose name holds the
  /// key's separator "#": it would share its key with a section of another file.
  static DataSourceInfo createObjectAndGetDiagnostic(std::u16string const& srcName, std::u16string const& sectionName,
                                                     rk::zero::Model const& mdl, qvsvDiagnosticImpl** error);
  static DataSourceInfo createObject(std::u16string const& srcName, std::u16string const& sectionName,
                                     rk::zero::Model const& mdl);

  static auto const& srcName() { return queryHandle<std::u16string, &Meta::DataSourceInfo_srcName>(); }
  static auto const& sectionName() { return queryHandle<std::u16string, &Meta::DataSourceInfo_sectionName>(); }
  static auto const& srcFileExtension() {
    return queryHandle<std::u16string, &Meta::DataSourceInfo_srcFileExtension>();
  }
  static auto const& encodedInfo() { return queryHandle<std::u16string, &Meta::DataSourceInfo_encodedInfo>(); }
};

class QV_API DataSourceInfo::Impl : public ElementOf<DataSourceInfo> {
 public:
  class BuilderImpl;
  using ElementOf::ElementOf;

  virtual DataSourceInfo clone(rk::zero::Model const& mdl) const;

  std::u16string const& getSrcName() const { return srcName_; }
  void setSrcName(std::u16string const& name) { assign<&Impl::srcName_>(name); }
  std::u16string const& getSectionName() const { return sectionName_; }
  void setSectionName(std::u16string const& name) { assign<&Impl::sectionName_>(name); }
  /// Of the name that the creator gave, which may be that of a link.
  std::u16string const& getSrcFileExtension() const { return srcFileExtension_; }
  void setSrcFileExtension(std::u16string const& extension) { assign<&Impl::srcFileExtension_>(extension); }
  /// The key of every per-source map: the path, "#" and the section. Only `createObject` computes it.
  std::u16string const& getEncodedInfo() const { return encodedInfo_; }
  void setEncodedInfo(std::u16string const& key) { assign<&Impl::encodedInfo_>(key); }

 private:
  std::u16string srcName_;
  std::u16string sectionName_;
  std::u16string srcFileExtension_;
  std::u16string encodedInfo_;

 public:
  using Properties = PropertyList<Attribute<&Impl::srcName_, &Meta::DataSourceInfo_srcName>,
                                  Attribute<&Impl::sectionName_, &Meta::DataSourceInfo_sectionName>,
                                  Attribute<&Impl::srcFileExtension_, &Meta::DataSourceInfo_srcFileExtension>,
                                  Attribute<&Impl::encodedInfo_, &Meta::DataSourceInfo_encodedInfo>>;
};

class DataSourceInfo::Impl::BuilderImpl : public BuilderFields<DataSourceInfo> {
 public:
  using BuilderFields::BuilderFields;

  std::u16string getSrcName() const { return given<&Impl::srcName_>(); }
  void doSetSrcName(std::u16string const& name) { give<&Impl::srcName_>() = name; }
  std::u16string getSectionName() const { return given<&Impl::sectionName_>(); }
  void doSetSectionName(std::u16string const& name) { give<&Impl::sectionName_>() = name; }
  std::u16string getSrcFileExtension() const { return given<&Impl::srcFileExtension_>(); }
  void doSetSrcFileExtension(std::u16string const& extension) { give<&Impl::srcFileExtension_>() = extension; }
  std::u16string getEncodedInfo() const { return given<&Impl::encodedInfo_>(); }
  void doSetEncodedInfo(std::u16string const& key) { give<&Impl::encodedInfo_>() = key; }
};

}  // namespace qv::data::srccache
