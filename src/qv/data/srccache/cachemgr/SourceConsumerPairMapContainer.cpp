/*
 * Maintains the consumer registry and, beside it, the set of keys whose entries have no consumers.
 * Each operation that changes the registry passes its change to unconsumed_ along with a small
 * update for the one key concerned, so the set need not be rebuilt. getUnconsumed supplies the
 * full scan for when the set has to be found anew.
 */
#include "qv/data/srccache/cachemgr/SourceConsumerPairMapContainer.hpp"

namespace qv::data::srccache::cachemgr {

using boost::uuids::uuid;

bool SourceConsumerPairMapContainer::Impl::hasInfoForSource(std::u16string const& src) const {
  return getConsumerMap().contains(src);
}

// These change the map as `read` gives it, and have `unconsumed_` follow.

void SourceConsumerPairMapContainer::Impl::changeEntry(std::u16string const& src, auto const& change) {
  unconsumed_.follow(getConsumerMap(), change, [&](auto& keys) { noteEntry(keys, src); });
}

// Looks at the entry as it is after the change, and reads consumerMap_ directly, so the map must
// have been obtained through getConsumerMap before, as both callers do. Example: when the last
// consumer of "a" is removed, "a" is inserted; when one is added again, "a" is erased. A removed
// entry gives an empty pair, and its key is erased too.
void SourceConsumerPairMapContainer::Impl::noteEntry(std::set<std::u16string>& keys, std::u16string const& src) const {
  auto const pair = (*consumerMap_)[src];
  if (pair && !pair->hasConsumers()) {
    keys.insert(src);
  } else {
    keys.erase(src);
  }
}

void SourceConsumerPairMapContainer::Impl::registerConsumerPair(SourceConsumerPair const& pair) {
  if (!pair) return;
  changeEntry(pair->getSource(), [&] { read<&Impl::consumerMap_>().insert(pair); });
}

SourceConsumerPair SourceConsumerPairMapContainer::Impl::createIntoConsumerMap(SourceConsumerPair::BuilderWrapper pair,
                                                                               uuid const& id) {
  // Declared outside the two lambdas because the key is known only once the pair exists: the first
  // fills it, the second reads its source.
  SourceConsumerPair created;
  unconsumed_.follow(
      getConsumerMap(), [&] { created = createInto<&Impl::consumerMap_>(pair, id); },
      [&](auto& keys) {
        if (created) noteEntry(keys, created->getSource());
      });
  return created;
}

void SourceConsumerPairMapContainer::Impl::removeConsumerPairForSource(std::u16string const& src) {
  changeEntry(src, [&] { read<&Impl::consumerMap_>().erase(src); });
}

void SourceConsumerPairMapContainer::Impl::insertConsumerForSource(uuid const& uuid, std::u16string const& src) {
  if (auto const pair = getConsumerMap()[src]) changeEntry(src, [&] { pair->getConsumersMutable().insert(uuid); });
}

void SourceConsumerPairMapContainer::Impl::removeConsumerForSource(uuid const& uuid, std::u16string const& src) {
  if (auto const pair = getConsumerMap()[src]) changeEntry(src, [&] { pair->getConsumersMutable().erase(uuid); });
}

std::set<std::u16string> const& SourceConsumerPairMapContainer::Impl::getUnconsumed() const {
  auto const& pairs = getConsumerMap();
  return unconsumed_.get(pairs, [&](auto& keys) {
    for (auto const& [key, pair] : pairs) {
      // The map runs in ascending order of keys, so each key belongs at the end of the set and the
      // hint spares a search.
      if (!pair->hasConsumers()) keys.insert(keys.end(), key);
    }
  });
}

}  // namespace qv::data::srccache::cachemgr
