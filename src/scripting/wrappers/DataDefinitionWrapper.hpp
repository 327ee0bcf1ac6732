#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/DataDefinition.hpp"

namespace qv::data::srccache::vi {

struct DataDefinitionWrapper final : rk::zero::vi::RK0WrapperInfo<DataDefinition> {
  using Name = Property<"name", &Impl::getName, &Impl::setName>;
  using Source = Property<"source", &Impl::getSource, &Impl::setSource>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, Name, Source, StaticMetaClass>(builder);
  }
};

inline void registerDataDefinitionClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<DataDefinitionWrapper>());
}

}  // namespace qv::data::srccache::vi
