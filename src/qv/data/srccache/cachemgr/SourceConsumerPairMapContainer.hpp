#pragma once

#include "model-support/ElementMap.hpp"
#include "qv/data/srccache/cachemgr/SourceConsumerPair.hpp"

namespace qv::data::srccache::cachemgr {

/// The consumer registry: who consumes which source, in ascending order of the sources' keys. An entry without
/// consumers marks its source for eviction.
class QV_API SourceConsumerPairMapContainer
    : public HandleOf<SourceConsumerPairMapContainer, &Meta::SourceConsumerPairMapContainerClass> {
 public:
  class Impl;

  static auto const& consumerMap() {
    return queryHandle<SourceConsumerPair, &Meta::SourceConsumerPairMapContainer_consumerMap>();
  }
};

class QV_API SourceConsumerPairMapContainer::Impl : public ElementOf<SourceConsumerPairMapContainer> {
 public:
  class BuilderImpl;
  using Pairs = rk::zero::ElementMap<std::u16string, SourceConsumerPair>;
  using ElementOf::ElementOf;

  virtual bool hasInfoForSource(std::u16string const& src) const;
  /// Ignores an empty handle. Raises "UniquenessConstraint" when another pair has the same source.
  virtual void registerConsumerPair(SourceConsumerPair const& pair);
  /// These three do nothing for a source without an entry.
  virtual void removeConsumerPairForSource(std::u16string const& src);
  virtual void insertConsumerForSource(boost::uuids::uuid const& uuid, std::u16string const& src);
  virtual void removeConsumerForSource(boost::uuids::uuid const& uuid, std::u16string const& src);

  Pairs const& getConsumerMap() const { return read<&Impl::consumerMap_>(); }
  Pairs& getConsumerMapMutable() { return read<&Impl::consumerMap_>(); }
  bool hasConsumerMap() const { return has<&Impl::consumerMap_>(); }
  SourceConsumerPair createIntoConsumerMap(SourceConsumerPair::BuilderWrapper pair, boost::uuids::uuid const& id = {}) {
    return createInto<&Impl::consumerMap_>(pair, id);
  }

 private:
  std::unique_ptr<Pairs> consumerMap_;

 public:
  using Properties = PropertyList<Containments<&Impl::consumerMap_, &Meta::SourceConsumerPairMapContainer_consumerMap,
                                               &SourceConsumerPair::Impl::getSource>>;
};

class SourceConsumerPairMapContainer::Impl::BuilderImpl : public BuilderFields<SourceConsumerPairMapContainer> {
 public:
  using BuilderFields::BuilderFields;

  void doAddConsumerMap(ChildBuilder pair) { giveChild<&Impl::consumerMap_>(std::move(pair)); }
  void doClearConsumerMap() { give<&Impl::consumerMap_>().clear(); }
};

}  // namespace qv::data::srccache::cachemgr
