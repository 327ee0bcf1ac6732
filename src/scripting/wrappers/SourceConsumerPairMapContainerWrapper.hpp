#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/cachemgr/SourceConsumerPairMapContainer.hpp"

namespace qv::data::srccache::cachemgr::vi {

struct SourceConsumerPairMapContainerWrapper final : rk::zero::vi::RK0WrapperInfo<SourceConsumerPairMapContainer> {
  using ConsumerMap = Property<"consumerMap", &Impl::getConsumerMap>;
  using CreateIntoConsumerMap = CreateInto<"createIntoConsumerMap", &Impl::getConsumerMapMutable>;
  using HasInfoForSource = Method<"hasInfoForSource", &Impl::hasInfoForSource, Hidden>;
  using RegisterConsumerPair = Method<"registerConsumerPair", &Impl::registerConsumerPair, Hidden, TakesEmpty>;
  using RemoveConsumerPairForSource = Method<"removeConsumerPairForSource", &Impl::removeConsumerPairForSource, Hidden>;
  using InsertConsumerForSource = Method<"insertConsumerForSource", &Impl::insertConsumerForSource, Hidden>;
  using RemoveConsumerForSource = Method<"removeConsumerForSource", &Impl::removeConsumerForSource, Hidden>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, ConsumerMap, CreateIntoConsumerMap, StaticMetaClass, HasInfoForSource, RegisterConsumerPair,
            RemoveConsumerPairForSource, InsertConsumerForSource, RemoveConsumerForSource>(builder);
  }
};

inline void registerSourceConsumerPairMapContainerClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<SourceConsumerPairMapContainerWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::vi
