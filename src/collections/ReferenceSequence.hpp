#pragma once

// What all element sequences do, whatever their class.
//
// - Every entry is an element of the sequence's class or a proxy of one. A proxy keeps its place, and is resolved there
//   when it is read. For an element that takes upkeep, that is a change like an insertion, however the proxy is
//   resolved: it is announced, and the element leaves any other container. A proxy of an element that the owner may not
//   contain stays.
// - A unique sequence never holds an element twice, and keeps no proxy of an element that it holds: whatever would
//   resolve such a proxy, save a read of one position, takes its entry away instead. That is a change of the store like
//   an erasure, which an abandon takes back, so that the proxy returns to its place; where the owner cannot change, the
//   proxy waits.
// - An element that a composite sequence holds more than once stays contained until its last entry goes.
// - An attached filter has counted the identifier of every entry, so it never denies one. Where only an element's last
//   entry releases it, a tally counts the entries of each element.
// - An index beyond the limits raises "InvalidValue" before any change, and so does one of an entry that is no proxy
//   where a proxy is to be replaced.
// - Its values are the entries that are not proxies once each proxy has been tried. Read by their position, they are
//   counted and found again only when the entries, what the proxies may find, or which elements are proxies have
//   changed since the last read.

#include <memory>
#include <vector>

#include "model-support/TypedReferenceCollection.hpp"
#include "platform/model/SaturatedBloomFilter.hpp"

namespace rk::zero {

class QV_API ReferenceSequence : public TypedReferenceCollection<ModelElement, std::vector<ModelElement>> {
 public:
  ~ReferenceSequence() override;

  /// Resolves what it can, and leaves out the proxies that remain.
  std::vector<ModelElement> getAllValues() const override;
  /// Resolves nothing.
  std::vector<ModelElement> getAllValuesAndProxies() const override { return values_; }
  /// Both answer as `getAllValues` does. Reading one value after another costs a step each.
  std::size_t valueCount() const override;
  ModelElement valueAt(std::size_t index) const override;

  void replaceProxy(ModelElement const& element, std::size_t index) override;
  void resolveAll() override;
  void resolveLocal() override;

  /// Appends, also to a unique sequence that holds the element.
  void basicAdd(ModelElement const& element) override;
  /// Removes the element's first entry.
  void basicRemove(ModelElement const& element) override;
  void basicClear() override;
  void basicCopyValues(ReferenceCollection const& other) override;
  bool basicContainsProxyTo(ModelElement const& element) override;
  void entryBecameProxy(ModelElement const& element, std::size_t entries) override;

  /// False for a proxy, and for an element whose proxy is not resolved yet. A single-valued opposite end answers in the
  /// place of the entries.
  bool contains(ModelElement const& element) const;
  /// The number of entries that are this very element.
  std::ptrdiff_t count(ModelElement::Impl const& element) const;

  /// From now on `contains` and a unique insertion answer for most absent elements without a scan.
  void attachFilter();

 protected:
  ReferenceSequence(ModelElement::Impl* owner, meta::Property const& property, bool unique,
                    meta::Property const& opposite);

  // The caller of these three answers for the element's class.
  void append(ModelElement const& element);
  /// Returns the index at which the element stands; the size for an empty handle or a destroyed element.
  std::size_t insertAt(std::size_t index, ModelElement const& element);
  void replaceAt(std::size_t index, ModelElement const& element);

  void eraseAt(std::size_t index);
  void eraseRange(std::size_t first, std::size_t last);
  /// The entry, which is still a proxy when that cannot be resolved. It never takes an entry away, so that positions
  /// hold while they are read.
  ModelElement const& read(std::size_t index) const;

 private:
  class GenericSequence;
  class Tally;
  struct Reading;

  /// The first entry that is this very element, or the size. The tally or the filter rules most absent elements out,
  /// and where they know of one entry at most, it is sought from both ends.
  std::size_t indexOf(ModelElement const& element) const;
  /// What becomes of a proxy once the element that it stands for is found.
  enum class Fate { Waits, TakesItsPlace, Goes };
  /// A proxy waits while the element may be taken away. Where a unique sequence holds the element already, its entry
  /// goes instead.
  Fate fateOf(ModelElement const& element) const;
  /// The same for a read, which also leaves it waiting where the owner may not hold the element this way.
  Fate fateOnReadOf(ModelElement const& element) const;
  /// Resolves the proxy at the index where it can, and never takes its entry away: for the steps that go by positions.
  void resolveProxyAt(std::size_t index);
  /// Resolves the proxy at the index, or lets its entry go. False when it went.
  bool settleProxyAt(std::size_t index);
  /// Settles every proxy, or those of elements of the owner's own model.
  void settleAll(bool localOnly);
  /// Gives the proxy at the index the fate that it meets with the element. False when its entry went.
  bool meet(std::size_t index, ModelElement const& element, Fate fate);
  /// Tries the proxies, unless nothing has changed since they were tried last. Then the entries that are proxies are
  /// those that stay so.
  Reading& settle() const;
  /// Puts the element in the place of the proxy at the index.
  void takePlaceOf(std::size_t index, ModelElement const& element);
  void releaseLastEntryOf(ModelElement const& proxy);
  /// Stores and links, in one bracket.
  void enter(std::size_t index, ModelElement const& element);
  /// The upkeep for the entries that are about to leave.
  void detachRange(std::size_t first, std::size_t last);

  // These change the entries and what counts them together (the tally, the filter, the proxies and the changes of the
  // store), and nothing else. Each keeps the step that takes it back.
  void store(std::size_t index, ModelElement const& element);
  void overwrite(std::size_t index, ModelElement const& element);
  void drop(std::size_t first, std::size_t last);
  void swap(std::size_t first, std::size_t second);
  void addToCounts(ModelElement const& entry);
  void removeFromCounts(ModelElement const& entry);
  void addProxyEntry(ModelElement const& entry);
  void recount();
  void storeReplaced() override { recount(); }
  /// Counts the entries that are proxies, as they are now.
  void countProxies();
  void refillFilter();

  bool isUnique_;
  std::unique_ptr<Tally> tally_;  ///< only where an owner contains each element, with no opposite end
  std::unique_ptr<SaturatedBloomFilter> filter_;
  std::unique_ptr<Tally> proxies_;  ///< the entries that are proxies; made for the first
  mutable std::unique_ptr<Reading> reading_;
};

}  // namespace rk::zero
