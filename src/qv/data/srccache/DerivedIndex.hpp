#pragma once

namespace qv::data::srccache {

/// What an element derives from one of its collections, so as to find things in it without walking it. The element
/// keeps it up to date through its own changes. After any other change (a mutable collection handed out, an abandoned
/// transaction) it forgets it, and the next reader finds it anew with one walk.
///
/// It is no model data: no transaction records it, and it never is the only copy of anything.
template <class Index>
class DerivedIndex {
 public:
  /// `rebuild` fills an empty index from the collection.
  Index const& get(auto const& rebuild) const {
    if (!known_) {
      index_ = Index();
      rebuild(index_);
      known_ = true;
    }
    return index_;
  }

  /// Follows a change that the element itself makes. Nothing to do while the index is forgotten.
  void follow(auto const& change) {
    if (known_) change(index_);
  }

  void forget() { known_ = false; }

 private:
  mutable Index index_;
  mutable bool known_ = false;
};

}  // namespace qv::data::srccache
