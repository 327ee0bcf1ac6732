#pragma once

#include <algorithm>
#include <iterator>
#include <optional>

#include "model-support/ReferenceCollectionWithProxies.hpp"
#include "model-support/TypedReferenceCollection.hpp"

namespace rk::zero {

/// The frame of the keyed maps and of the element set: a store without proxies, and the table of those beside it.
template <ElementHandle V, class Store>
class TypedReferenceCollectionWithProxies : public TypedReferenceCollection<V, Store, ReferenceCollectionWithProxies> {
  using Frame = TypedReferenceCollection<V, Store, ReferenceCollectionWithProxies>;

 public:
  using const_iterator = typename Store::const_iterator;

  const_iterator begin() const { return this->values_.begin(); }
  const_iterator end() const { return this->values_.end(); }

  /// The position of this very element, or the end.
  virtual const_iterator findElement(V const& element) const = 0;

  /// Returns the position that followed. Raises "InvalidValue" for the end, and for a position of another collection.
  const_iterator eraseAt(const_iterator position) {
    if (position == end()) reportInvalidValue();
    auto const next = std::next(position);
    eraseRange(position, next);
    return next;
  }

  /// Raises "InvalidValue" before any change unless both are positions of this collection, `last` no earlier than
  /// `first`.
  void eraseRange(const_iterator first, const_iterator last) {
    checkRange(first, last);
    this->bracketed([&] {
      for (auto entry = first; entry != last; ++entry) this->release(this->elementOf(*entry));
      eraseEntries(first, last);
    });
  }

  /// Erases all elements, with upkeep, and drops the proxies.
  void clear() {
    this->announcedOnce([&] {
      eraseRange(begin(), end());
      this->clearProxies();
    });
  }

  std::vector<ModelElement> getAllValues() const override {
    std::vector<ModelElement> all;
    all.reserve(this->size());
    for (auto const& entry : *this) all.push_back(this->elementOf(entry));
    return all;
  }

  /// Walks from the entry read last, unless the store has changed since: reading every entry in turn costs a step
  /// each, and backwards too where the store can walk back.
  std::size_t valueCount() const override { return this->size(); }
  ModelElement valueAt(std::size_t index) const override {
    this->checkValueIndex(index, this->size());
    bool const known = read_ && read_->changes == this->revision();
    if (!known || (read_->index > index && !std::bidirectional_iterator<const_iterator>)) {
      read_ = Read{this->revision(), 0, begin()};
    }
    std::advance(read_->position, static_cast<std::ptrdiff_t>(index) - static_cast<std::ptrdiff_t>(read_->index));
    read_->index = index;
    return this->elementOf(*read_->position);
  }

  void basicRemove(ModelElement const& element) override {
    auto const typed = element_cast<V>(element);
    this->bracketed([&] {
      if (auto const position = findElement(typed); position != end()) eraseEntries(position, std::next(position));
    });
  }

  void basicCopyValues(ReferenceCollection const& other) override {
    auto const& same = Frame::template asSame<TypedReferenceCollectionWithProxies>(other);
    this->announcedOnce([&] {
      Frame::basicCopyValues(same);
      this->copyProxies(same);
    });
  }

  /// An element of the store that has become a proxy joins the proxies. Kept for a transaction, though not announced:
  /// an abandon that brings back what went before it finds it a proxy still.
  void entryBecameProxy(ModelElement const& element, std::size_t) override {
    auto const typed = element_cast<V>(element);
    auto position = findElement(typed);
    // Only an element whose key was changed behind the map's back is not under its key.
    if (position == end()) {
      position = std::find_if(begin(), end(), [&](auto const& entry) { return this->elementOf(entry) == typed; });
    }
    if (position == end()) return;
    eraseEntries(position, std::next(position));
    this->keepAsProxy(element);
  }

 protected:
  using Frame::Frame;

  // The store changes through these two alone, and each change is kept for a transaction that may take it back.

  /// An entry that is not a proxy enters the store.
  void storeEntry(typename Store::value_type entry) {
    ModelElement const element = this->elementOf(entry);
    if (auto* const log = this->changeLog()) {
      log->template add<TypedReferenceCollectionWithProxies>(
          [key = entryKey(entry), element](auto& collection) { collection.takeBackEntry(key, element); });
    }
    this->entered(element);
    this->values_.insert(std::move(entry));
    this->changed();
  }

  void eraseEntries(const_iterator first, const_iterator last) {
    if (auto* const log = this->changeLog()) {
      log->template add<TypedReferenceCollectionWithProxies>(
          [entries = std::vector<typename Store::value_type>(first, last)](auto& collection) {
            collection.bringBackEntries(entries);
          });
    }
    for (auto entry = first; entry != last; ++entry) this->left(this->elementOf(*entry));
    this->values_.erase(first, last);
    this->changed();
  }

  void storeReplaced() override { takeOutProxies(); }

 private:
  /// Where `valueAt` stood, while the store has not changed.
  struct Read {
    std::uint64_t changes;
    std::size_t index;
    const_iterator position;
  };
  mutable std::optional<Read> read_;

  /// Takes back a `storeEntry`. An element that has become a proxy since waits among the proxies instead.
  void takeBackEntry(typename Store::key_type const& key, ModelElement const& element) {
    if (auto const position = this->values_.find(key);
        position != end() && this->elementOf(*position).get() == element.get()) {
      this->left(element);
      this->values_.erase(position);
    } else if (element->isProxy()) {
      this->dropProxy(element);
    }
  }

  /// Takes back an `eraseEntries`. An element that has become a proxy since comes back as one.
  void bringBackEntries(std::vector<typename Store::value_type> const& entries) {
    for (auto const& entry : entries) {
      if (this->elementOf(entry)->isProxy()) {
        this->keepAsProxy(this->elementOf(entry));
      } else {
        this->entered(this->elementOf(entry));
        this->values_.insert(entry);
      }
    }
  }

  void takeOutProxies() {
    for (auto entry = begin(); entry != end();) {
      auto const current = entry++;
      if (!this->elementOf(*current)->isProxy()) continue;
      ModelElement const proxy = this->elementOf(*current);
      eraseEntries(current, entry);
      this->keepAsProxy(proxy);
    }
  }

  // A position of another collection is not what this one finds under its key, and a walk from `first` that does not
  // meet `last` comes to the end.
  void checkRange(const_iterator first, const_iterator last) const {
    if (first != end() && this->values_.find(entryKey(*first)) != first) reportInvalidValue();
    for (auto entry = first; entry != last; ++entry) {
      if (entry == end()) reportInvalidValue();
    }
  }

  static V const& entryKey(V const& entry) { return entry; }
  /// The key under which the entry stands, which need not be its element's key of the moment.
  template <class Key>
  static Key const& entryKey(std::pair<Key const, V> const& entry) {
    return entry.first;
  }
};

}  // namespace rk::zero
