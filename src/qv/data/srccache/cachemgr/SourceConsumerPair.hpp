/*
 * Records which connections consume one source, under that source's key. Impl holds the key and a
 * set of connection identifiers, and BuilderImpl collects both beforehand.
 * SourceConsumerPairMapContainer keys its map by getSource and reads hasConsumers to tell which
 * sources may be evicted.
 */
#pragma once

#include <initializer_list>
#include <string>

#include "collections/UnorderedPrimitiveSet.hpp"
#include "model-support/ModelClass.hpp"

namespace qv::data::srccache::cachemgr {

/// The identifiers of the connections that consume one data source.
class QV_API SourceConsumerPair : public HandleOf<SourceConsumerPair, &Meta::SourceConsumerPairClass> {
 public:
  class Impl;

  static auto const& source() { return queryHandle<std::u16string, &Meta::SourceConsumerPair_source>(); }
};

class QV_API SourceConsumerPair::Impl : public ElementOf<SourceConsumerPair> {
 public:
  class BuilderImpl;
  using Consumers = rk::zero::UnorderedPrimitiveSet<boost::uuids::uuid>;
  using ElementOf::ElementOf;

  /// Gives a new pair its key, before it enters a map. No transaction records this, and no map follows it.
  virtual void initSource(std::u16string const& src);

  /// The source's `encodedInfo`.
  std::u16string const& getSource() const { return source_; }

  Consumers const& getConsumers() const { return read<&Impl::consumers_>(); }
  // The registry changes the set through this within its own operations, which keep its list of
  // unconsumed sources in step.
  Consumers& getConsumersMutable() { return read<&Impl::consumers_>(); }
  bool hasConsumers() const { return has<&Impl::consumers_>(); }

  std::u16string source_;
  // A set, so a connection counts once however often it is inserted: after two inserts of the same
  // identifier, one erase leaves no trace of it.
  std::unique_ptr<Consumers> consumers_;

 public:
  using Properties = PropertyList<Attribute<&Impl::source_, &Meta::SourceConsumerPair_source>,
                                  Values<&Impl::consumers_, &Meta::SourceConsumerPair_consumers>>;
};

class SourceConsumerPair::Impl::BuilderImpl : public BuilderFields<SourceConsumerPair> {
 public:
  using BuilderFields::BuilderFields;

  std::u16string getSource() const { return given<&Impl::source_>(); }
  void doSetSource(std::u16string const& key) { give<&Impl::source_>() = key; }
  void doAddConsumers(boost::uuids::uuid const& consumer) { give<&Impl::consumers_>().push_back(consumer); }
  // Appends the identifiers in the given order to those already collected; it does not replace
  // them or look for duplicates.
  void doAddConsumers(std::initializer_list<boost::uuids::uuid> consumers) {
    auto& all = give<&Impl::consumers_>();
    all.insert(all.end(), consumers);
  }
  void doClearConsumers() { give<&Impl::consumers_>().clear(); }
};

}  // namespace qv::data::srccache::cachemgr
