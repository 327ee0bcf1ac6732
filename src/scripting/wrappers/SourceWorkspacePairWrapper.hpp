#pragma once

#include "platform/classes/glue/WrapperInfo.hpp"
#include "qv/data/srccache/cachemgr/SourceWorkspacePair.hpp"

namespace qv::data::srccache::cachemgr::vi {

struct SourceWorkspacePairWrapper final : rk::zero::vi::RK0WrapperInfo<SourceWorkspacePair> {
  using Source = Property<"source", &Impl::getSource, &Impl::setSource>;
  using DataContainer = Property<"dataContainer", &Impl::getDataContainer, &Impl::setDataContainer>;
  using WksChecksum = Property<"wksChecksum", &Impl::getWksChecksum, &Impl::setWksChecksum>;
  using SavedSourceChecksum =
      Property<"savedSourceChecksum", &Impl::getSavedSourceChecksum, &Impl::setSavedSourceChecksum>;
  using IsWksDirty = Property<"isWksDirty", &Impl::getIsWksDirty, &Impl::setIsWksDirty>;
  using WksSize = Property<"wksSize", &Impl::getWksSize, &Impl::setWksSize>;
  using CreateIntoDataContainer = CreateInto<"createIntoDataContainer", &Impl::setDataContainer>;
  using ClearWks = Method<"clearWks", &Impl::clearWks, Hidden>;

  void initializeClass(yorb::COSClassBuilder& builder) const override {
    declare<Construct, Source, DataContainer, WksChecksum, SavedSourceChecksum, IsWksDirty, WksSize,
            CreateIntoDataContainer, StaticMetaClass, ClearWks>(builder);
  }
};

inline void registerSourceWorkspacePairClass(yorb::COSPackage* package) {
  package->registerClass(std::make_unique<SourceWorkspacePairWrapper>());
}

}  // namespace qv::data::srccache::cachemgr::vi
