#pragma once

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
      for (auto entry = first; entry != last; ++entry) this->release(elementOf(*entry));
      keepLeaving(first, last);
      this->values_.erase(first, last);
    });
  }

  /// Erases all elements, with upkeep, and drops the proxies.
  void clear() {
    eraseRange(begin(), end());
    this->clearProxies();
  }

  std::vector<ModelElement> getAllValues() const override {
    this->followConversions();
    std::vector<ModelElement> all;
    all.reserve(this->size());
    for (auto const& entry : *this) all.push_back(elementOf(entry));
    return all;
  }

  /// Walks from the entry read last, unless the store has changed since: reading every entry in turn costs a step
  /// each, and backwards too where the store can walk back.
  std::size_t valueCount() const override {
    this->followConversions();
    return this->size();
  }
  ModelElement valueAt(std::size_t index) const override {
    this->followConversions();
    this->checkValueIndex(index, this->size());
    bool const known = read_ && read_->changes == this->revision();
    if (!known || (read_->index > index && !std::bidirectional_iterator<const_iterator>)) {
      read_ = Read{this->revision(), 0, begin()};
    }
    std::advance(read_->position, static_cast<std::ptrdiff_t>(index) - static_cast<std::ptrdiff_t>(read_->index));
    read_->index = index;
    return elementOf(*read_->position);
  }

  void basicRemove(ModelElement const& element) override {
    auto const typed = element_cast<V>(element);
    this->bracketed([&] {
      if (auto const position = findElement(typed); position != end()) {
        keepLeaving(position, std::next(position));
        this->values_.erase(position);
      }
    });
  }

  void basicCopyValues(ReferenceCollection const& other) override {
    auto const& same = Frame::template asSame<TypedReferenceCollectionWithProxies>(other);
    Frame::basicCopyValues(same);
    this->copyProxies(same);
    // The copy may hold entries that have become proxies, which the next read takes out.
    this->forgetConversions();
  }

 protected:
  using Frame::Frame;

  // Every change of the store is kept before it is made, for a transaction that may take it back, and counted.

  /// Keeps for a transaction that these entries are about to leave the store, so that it can take that back.
  void keepLeaving(const_iterator first, const_iterator last) {
    this->changed();
    if (auto* const log = this->changeLog()) {
      log->template add<TypedReferenceCollectionWithProxies>(
          [entries = std::vector<typename Store::value_type>(first, last)](auto& collection) {
            collection.values_.insert(entries.begin(), entries.end());
          });
    }
  }
  /// The same for the entry under this key, which is about to enter it.
  void keepEntering(typename Store::key_type const& key) {
    this->changed();
    if (auto* const log = this->changeLog()) {
      log->template add<TypedReferenceCollectionWithProxies>(
          [key](auto& collection) { collection.values_.erase(key); });
    }
  }

  void takeOutProxies() override {
    for (auto entry = begin(); entry != end();) {
      auto const current = entry++;
      if (!elementOf(*current)->isProxy()) continue;
      ModelElement const proxy = elementOf(*current);
      keepLeaving(current, entry);
      this->values_.erase(current);
      this->keepAsProxy(proxy);
    }
  }

 private:
  /// Where `valueAt` stood, while the store has not changed.
  struct Read {
    std::uint64_t changes;
    std::size_t index;
    const_iterator position;
  };
  mutable std::optional<Read> read_;

  // A position of another collection is not what this one finds under its key, and a walk from `first` that does not
  // meet `last` comes to the end.
  void checkRange(const_iterator first, const_iterator last) const {
    if (first != end() && this->values_.find(entryKey(*first)) != first) reportInvalidValue();
    for (auto entry = first; entry != last; ++entry) {
      if (entry == end()) reportInvalidValue();
    }
  }

  static V const& elementOf(V const& entry) { return entry; }
  template <class Key>
  static V const& elementOf(std::pair<Key const, V> const& entry) {
    return entry.second;
  }
  static V const& entryKey(V const& entry) { return entry; }
  /// The key under which the entry stands, which need not be its element's key of the moment.
  template <class Key>
  static Key const& entryKey(std::pair<Key const, V> const& entry) {
    return entry.first;
  }
};

}  // namespace rk::zero
