#pragma once

#include <set>

#include "model-support/ElementMap.hpp"
#include "qv/data/srccache/DerivedIndex.hpp"
#include "qv/data/srccache/cachemgr/SourceConsumerPair.hpp"

namespace qv::data::srccache::cachemgr {

/// The consumer registry: who consumes which source, in ascending order of the sources' keys. An entry without
/// consumers marks its source for eviction.
///
/// The registry knows those entries without looking through all of them: its operations keep their keys. Any other
/// change of the map or of a pair in it (reflection, a mutable collection, an abandoned transaction) has them found
/// anew when next asked.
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

  /// The keys of the entries without consumers, in the order of the map.
  std::set<std::u16string> const& getUnconsumed() const;

  Pairs const& getConsumerMap() const { return read<&Impl::consumerMap_>(); }
  Pairs& getConsumerMapMutable() { return read<&Impl::consumerMap_>(); }
  bool hasConsumerMap() const { return has<&Impl::consumerMap_>(); }
  SourceConsumerPair createIntoConsumerMap(SourceConsumerPair::BuilderWrapper pair, boost::uuids::uuid const& id = {});

 private:
  std::unique_ptr<Pairs> consumerMap_;
  /// Makes a change of the map, or of the pair under `src`, and has the entries without consumers follow.
  void changeEntry(std::u16string const& src, auto const& change);
  /// Brings `keys` in line with the entry under `src` alone.
  void noteEntry(std::set<std::u16string>& keys, std::u16string const& src) const;

  DerivedIndex<std::set<std::u16string>> unconsumed_;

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
