#pragma once

// Ways to let an element arrive and to read a collection at some depth of nested transactions, the outermost of which
// is abandoned: the inner ones commit into it.

#include <functional>
#include <vector>

#include "platform/model/ModelImpl.hpp"

namespace tests {

using Step = std::function<void()>;
using AbandonedRead = std::function<void(Step const& arrive, Step const& read)>;

/// `change` changes the collection in the outermost transaction before the inner ones begin, so that the outermost
/// one keeps a record of it.
inline std::vector<AbandonedRead> abandonedReads(rk::zero::Model const& model, Step const& change) {
  return {
      [=](auto const& arrive, auto const& read) {
        auto const abandoned = model->beginTransaction();
        arrive();
        read();
      },
      [=](auto const& arrive, auto const& read) {
        auto const abandoned = model->beginTransaction();
        arrive();
        auto inner = model->beginTransaction();
        read();
        inner.commit();
      },
      [=](auto const& arrive, auto const& read) {
        auto const abandoned = model->beginTransaction();
        auto inner = model->beginTransaction();
        arrive();
        read();
        inner.commit();
      },
      [=](auto const& arrive, auto const& read) {
        auto const abandoned = model->beginTransaction();
        change();
        auto inner = model->beginTransaction();
        arrive();
        {
          auto deeper = model->beginTransaction();
          read();
          deeper.commit();
        }
        inner.commit();
      },
  };
}

}  // namespace tests
