#pragma once

#include <string>

#include "platform/adapter/MetaPackageQv_data_adapter.hpp"
#include "platform/model/Builder.hpp"

namespace qv::data::adapter {

/// What a write did.
class QV_API ChangeReport : public rk::zero::Handle<ChangeReport, rk::zero::ModelElement> {
 public:
  class Impl;
  using Builder = rk::zero::PlainBuilder<ChangeReport>;

  static rk::zero::meta::Class const& metaClass() {
    return MetaPackageQv_data_adapter::getInstance()->ChangeReportClass;
  }
};

class QV_API ChangeReport::Impl : public rk::zero::ImplOf<ChangeReport> {
 public:
  using ImplOf::ImplOf;

  /// Of exactly what was written, whatever has happened to the file since. Empty when nothing was.
  std::u16string const& getChecksum() const { return checksum_; }

 private:
  friend class AdapterManagerV2;

  std::u16string checksum_;
};

}  // namespace qv::data::adapter
