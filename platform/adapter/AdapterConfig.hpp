#pragma once

#include <string>

#include "platform/adapter/Adapter.hpp"
#include "platform/adapter/MetaPackageQv_data_adapter.hpp"
#include "platform/model/Builder.hpp"

namespace qv::data::adapter {

/// What one adapter could do with one section of a file when it was asked.
class QV_API AdapterConfig : public rk::zero::Handle<AdapterConfig, rk::zero::ModelElement> {
 public:
  class Impl;
  using Builder = rk::zero::PlainBuilder<AdapterConfig>;

  static rk::zero::meta::Class const& metaClass() {
    return MetaPackageQv_data_adapter::getInstance()->AdapterConfigClass;
  }
};

class QV_API AdapterConfig::Impl : public rk::zero::ImplOf<AdapterConfig> {
 public:
  using ImplOf::ImplOf;

  std::u16string const& getSection() const { return access_.section; }
  bool canRead() const { return access_.canRead; }
  bool canWrite() const { return access_.canWrite; }

 private:
  friend class AdapterManagerV2;

  SectionAccess access_;
};

}  // namespace qv::data::adapter
