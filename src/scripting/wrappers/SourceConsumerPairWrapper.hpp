#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/cachemgr/SourceConsumerPair.hpp"

namespace qv::data::srccache::cachemgr::vi {

struct SourceConsumerPairWrapper final : rk::zero::vi::RK0WrapperInfo<SourceConsumerPair> {
  using Source = Property<"source", &Impl::getSource>;
  using Consumers = Property<"consumers", &Impl::getConsumers>;
  using InitSource = Method<"initSource", &Impl::initSource, Hidden>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, Source, Consumers, StaticMetaClass, InitSource>(builder);
  }
};

inline void registerSourceConsumerPairClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<SourceConsumerPairWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::vi
