#pragma once

#include <concepts>
#include <cstdint>
#include <optional>

#include "platform/model/AbstractOwnedCollection.hpp"

namespace qv::data::srccache {

/// What a collection held when something was derived from it: its revision, which every change of its store, of its
/// owner and of the elements in it moves, whatever made the change, since all of them pass through one path.
///
/// Given several collections, it stands for what was derived from all of them together.
class DerivedFrom {
 public:
  template <std::derived_from<rk::zero::AbstractOwnedCollection>... Sources>
  bool holds(Sources const&... sources) const {
    return version_ == (sources.revision() + ...);
  }
  template <std::derived_from<rk::zero::AbstractOwnedCollection>... Sources>
  void take(Sources const&... sources) {
    version_ = (sources.revision() + ...);
  }
  void forget() { version_.reset(); }

 private:
  std::optional<std::uint64_t> version_;
};

/// What an element derives from one of its collections, so as to find things in it without walking it. Whoever reads
/// it finds it anew, with one walk, once the collection has changed in any way since; the element's own changes it
/// follows instead, at no more cost than theirs.
///
/// It is no model data: no transaction records it, and it never is the only copy of anything.
template <class Index>
class DerivedIndex {
 public:
  /// `rebuild` fills an empty index from `source`.
  Index const& get(rk::zero::AbstractOwnedCollection const& source, auto const& rebuild) const {
    if (!from_.holds(source)) {
      index_ = Index();
      rebuild(index_);
      from_.take(source);
    }
    return index_;
  }

  /// Makes a change of `source` through `change`, and has the index follow it through `keepUp` if it held before.
  /// When either raises, the next reader finds the index anew.
  void follow(rk::zero::AbstractOwnedCollection const& source, auto const& change, auto const& keepUp) {
    bool const held = from_.holds(source);
    from_.forget();
    change();
    if (!held) return;
    keepUp(index_);
    from_.take(source);
  }

 private:
  mutable Index index_;
  mutable DerivedFrom from_;
};

}  // namespace qv::data::srccache
