/*
 * Takes back the kept steps of a collection from last to first, under a single announcement, and
 * joins two logs in order.
 */
#include "platform/model/CollectionLog.hpp"

#include <iterator>

namespace rk::zero {

void CollectionLog::undo(AbstractOwnedCollection& collection) const {
  collection.announcedOnce([&] {
    for (auto step = steps_.size(); step-- > 0;) steps_[step](collection);
  });
}

void CollectionLog::append(CollectionLog&& later) {
  steps_.insert(steps_.end(), std::make_move_iterator(later.steps_.begin()),
                std::make_move_iterator(later.steps_.end()));
  // Moved-from functions still count as entries, so they are removed here.
  later.steps_.clear();
}

}  // namespace rk::zero
