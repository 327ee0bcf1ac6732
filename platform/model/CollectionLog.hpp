#pragma once

#include <concepts>
#include <functional>
#include <vector>

#include "platform/model/AbstractOwnedCollection.hpp"

namespace rk::zero {

/// The changes of one collection in one transaction, each kept as the step that takes it back. A step changes only the
/// store, without upkeep, and so applies as well to a detached copy of the collection.
///
/// Every change of the store is kept from the collection's first announced change on, so that taking back all steps,
/// newest first, gives the content as it was then.
class QV_API CollectionLog {
 public:
  /// `undo` takes back a change just made to a collection of class `Same`, or of one derived from it.
  template <std::derived_from<AbstractOwnedCollection> Same>
  void add(std::invocable<Same&> auto undo) {
    steps_.emplace_back(
        [undo = std::move(undo)](AbstractOwnedCollection& collection) { undo(static_cast<Same&>(collection)); });
  }

  /// Takes back every step, newest first.
  void undo(AbstractOwnedCollection& collection) const;
  /// Takes over the steps of a later log of the same collection.
  void append(CollectionLog&& later);

 private:
  std::vector<std::function<void(AbstractOwnedCollection&)>> steps_;
};

}  // namespace rk::zero
