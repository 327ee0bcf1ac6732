/*
 * Keeps an ordered vector of elements and proxies, and the counts that depend on it. Changes run
 * inside `bracketed`, where `link`, `release` and `detachRange` see to the other ends, while
 * `store`, `overwrite`, `drop` and `swap` alter the vector. Those four hand their inverse to the
 * change log where there is one, keep the counts in step and call `changed`. Reading can change
 * the sequence too: `fateOf` or `fateOnReadOf` decides what becomes of a resolved proxy, and
 * `meet` or `takePlaceOf` carries it out. Reads by value position share the place that `settle`
 * keeps current.
 */
#include "collections/ReferenceSequence.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "collections/SequencePosition.hpp"
#include "platform/model/Messages.hpp"
#include "platform/model/meta/Property.hpp"

namespace rk::zero {

using internal::checkIndex;

/// How many entries each element has. Entries hold their elements, so the pointers stay valid while they are counted.
class ReferenceSequence::Tally {
 public:
  void add(ModelElement const& entry) {
    ++counts_[entry.get()];
    ++entries_;
  }
  /// Ignores an entry that was not added.
  void remove(ModelElement const& entry) {
    auto const found = counts_.find(entry.get());
    if (found == counts_.end()) return;
    --entries_;
    // An element goes from the map with its last entry. The keys are raw pointers that `settle`
    // turns back into handles, so a key must not outlast the entries that hold its element.
    if (--found->second == 0) counts_.erase(found);
  }
  std::size_t count(ModelElement::Impl const& element) const {
    auto const found = counts_.find(&element);
    return found == counts_.end() ? 0 : found->second;
  }
  std::size_t entries() const { return entries_; }
  /// Each element once, with its count.
  auto const& elements() const { return counts_; }
  void clear() {
    counts_.clear();
    entries_ = 0;
  }

 private:
  std::unordered_map<ModelElement::Impl const*, std::size_t> counts_;
  std::size_t entries_ = 0;
};

/// Where reading by position stands. The place of the last value read holds while the entries have not changed.
struct ReferenceSequence::Reading {
  // The revision for which the place below was worked out. It is empty at first, so the first
  // `settle` always finds a difference.
  std::optional<std::uint64_t> changes;
  /// The stamp of the model before a try of the proxies at which none of them stood for an element that was found.
  std::optional<std::uint64_t> lostAt;
  // False until `valueAt` has walked to a value since the last change; `value` and `entry` mean
  // nothing before that.
  bool placed = false;
  // `value` counts only the entries that are not proxies, `entry` counts them all: in [A, proxy,
  // B], value 1 stands at entry 2.
  std::size_t value = 0;
  std::size_t entry = 0;
};

// Offers the sequence to callers that know only `ModelElement`. It asks `admits` before each call
// of `append`, `insertAt` and `replaceAt`, since those leave the check of the element's class to
// their caller.
class ReferenceSequence::GenericSequence final : public GenericSequenceInterface {
 public:
  explicit GenericSequence(ReferenceSequence& sequence) : sequence_(sequence) {}

  std::size_t genericSize() const override { return sequence_.size(); }
  ModelElement genericAt(std::size_t index) const override { return sequence_.read(index); }

  bool genericContains(ModelElement const& element) const override {
    return sequence_.canHold(element) && sequence_.contains(element);
  }

  std::int32_t genericIndexOf(ModelElement const& element) const override {
    return element ? internal::foundIndex(sequence_.indexOf(element), sequence_.size()) : -1;
  }

  void genericAdd(ModelElement const& element) override {
    if (sequence_.admits(element)) sequence_.append(element);
  }

  void genericInsert(ModelElement const& element, std::size_t index) override {
    if (sequence_.admits(element)) sequence_.insertAt(index, element);
  }

  /// An element that a unique sequence holds already changes places with the one at the index.
  void genericEnsureAt(ModelElement const& element, std::size_t index) override {
    if (!sequence_.admits(element)) return;
    // A new element comes back at `index` itself, so the swap below leaves the order alone. In a
    // unique [A, B, C], ensuring C at 0 returns 2, and the swap gives [C, B, A].
    auto const present = sequence_.insertAt(index, element);
    // `insertAt` accepts an index equal to the size. For an element that was already present
    // nothing was added, so that index has no entry to swap with and has to be turned down here.
    checkIndex(index, sequence_.size());
    sequence_.bracketed([&] { sequence_.swap(present, index); });
  }

  void genericReplace(ModelElement const& element, std::size_t index) override {
    if (sequence_.admits(element)) sequence_.replaceAt(index, element);
  }

  /// Unlike the questions, this also finds the element behind a proxy. A unique sequence first lets go of the proxies
  /// of the elements it holds, so that none of them takes the place of the element that leaves.
  void genericRemove(ModelElement const& element) override {
    if (!sequence_.admits(element)) return;
    if (sequence_.isUnique_) sequence_.settleAll(false);
    for (std::size_t index = 0; index < sequence_.size(); ++index) {
      if (sequence_.read(index) == element) return sequence_.eraseAt(index);
    }
  }

  void genericRemoveAt(std::size_t index) override { sequence_.eraseAt(index); }
  void genericClear() override { sequence_.eraseRange(0, sequence_.size()); }
  void genericBasicClear() override { sequence_.basicClear(); }

 private:
  ReferenceSequence& sequence_;
};

ReferenceSequence::ReferenceSequence(ModelElement::Impl* owner, meta::Property const& property, bool unique,
                                     meta::Property const& opposite)
    : TypedReferenceCollection(owner, property, opposite), isUnique_(unique) {
  setGenericInterface(std::make_unique<GenericSequence>(*this));
  if (owner && isComposite() && !opposite) tally_ = std::make_unique<Tally>();
}

// Defaulted here, where `Tally` and `Reading` are complete, because the `unique_ptr` members need
// their full types to delete them.
ReferenceSequence::~ReferenceSequence() = default;

// Reading

ModelElement const& ReferenceSequence::read(std::size_t index) const {
  checkIndex(index, size());
  // Reading changes the sequence where a proxy resolves; it is never a sequence that was made constant.
  const_cast<ReferenceSequence*>(this)->resolveProxyAt(index);
  // This refers into the vector, so it holds only until entries are inserted or erased.
  return values_[index];
}

std::size_t ReferenceSequence::valueCount() const {
  // `proxies_` is made for the first proxy, so a sequence that never had one answers without
  // settling. Otherwise the size is read after `settle`, which may take entries away: 5 entries
  // with 2 lasting proxies give 3.
  if (!proxies_) return size();
  settle();
  return size() - proxies_->entries();
}

ModelElement ReferenceSequence::valueAt(std::size_t index) const {
  auto* const reading = proxies_ ? &settle() : nullptr;
  auto const proxies = proxies_ ? proxies_->entries() : 0;
  checkValueIndex(index, size() - proxies);
  // `reading` is null only where `proxies_` is, and then this returns before it is used. Without
  // proxies, value and entry positions are the same.
  if (proxies == 0) return values_[index];
  // An entry that has become a proxy since it was stored is passed over, and never one beyond the last.
  auto const step = [&](bool forward) {
    do {
      reading->entry = forward ? reading->entry + 1 : reading->entry - 1;
      // Stepping back from entry 0 wraps round to the largest index, so the one upper limit covers
      // both ends.
      checkValueIndex(reading->entry, size());
    } while (values_[reading->entry]->isProxy());
  };
  if (!reading->placed) {
    reading->placed = true;
    reading->value = 0;
    // Adding 1 wraps round to 0, so the first step starts its search at the first entry.
    reading->entry = SIZE_MAX;
    step(true);
  }
  // Walks from the last place instead of from the start. In [A, proxy, B, C], going from value 0
  // to value 2 moves the entry from 0 to 2 and then to 3; asking for value 1 next takes one step
  // back, to 2.
  for (; reading->value < index; ++reading->value) step(true);
  for (; reading->value > index; --reading->value) step(false);
  return values_[reading->entry];
}

void ReferenceSequence::entryBecameProxy(ModelElement const& element, std::size_t entries) {
  // These entries were no proxies when they were stored, so `addToCounts` left them out of
  // `proxies_`. The vector stays as it is and `changed` is not called, so the reading has to be
  // dropped for the next `settle` to try them.
  for (; entries > 0; --entries) addProxyEntry(element);
  reading_.reset();
}

ReferenceSequence::Reading& ReferenceSequence::settle() const {
  if (!reading_) reading_ = std::make_unique<Reading>();
  auto& reading = *reading_;
  if (proxies_ && proxies_->entries() > 0) {
    // Taken before the try, so that an element that enters during it is looked for again.
    auto const stamp = resolvableStamp();
    // The try is skipped only if the entries are unchanged and the last try, at this same stamp,
    // found nothing. Without a stamp it is made each time.
    if (reading.changes != revision() || !stamp || reading.lostAt != stamp) {
      auto found = false, resolvable = false;
      for (auto const& [proxy, entries] : proxies_->elements()) {
        auto const element = resolveProxy(ModelElement::of(proxy));
        found = found || element;
        resolvable = element && fateOnReadOf(element) != Fate::Waits;
        // One is enough, since `settleAll` goes through all entries itself. It also changes
        // `proxies_`, so it must not run while this loop goes over that map.
        if (resolvable) break;
      }
      // Reading changes the sequence where a proxy resolves; it is never a sequence that was made constant.
      if (resolvable) const_cast<ReferenceSequence*>(this)->settleAll(false);
      // An element that was found but has to wait depends on more than what can be found, such as
      // whether the owner can change. No stamp is kept then, and the next read tries again.
      reading.lostAt = found ? std::nullopt : stamp;
    }
  }
  // Compared after the try, because settling may have changed the entries and so shifted the
  // remembered place.
  if (reading.changes != revision()) {
    reading.changes = revision();
    reading.placed = false;
  }
  return reading;
}

std::vector<ModelElement> ReferenceSequence::getAllValues() const {
  // Reading changes the sequence where a proxy resolves; it is never a sequence that was made constant.
  const_cast<ReferenceSequence*>(this)->settleAll(false);
  std::vector<ModelElement> elements;
  elements.reserve(size());
  for (auto const& entry : values_) {
    if (!entry->isProxy()) elements.push_back(entry);
  }
  return elements;
}

std::size_t ReferenceSequence::indexOf(ModelElement const& element) const {
  if (!element) return size();
  // Without a tally, 2 only says that the number is unknown, which leads to the full scan unless
  // the filter knows better.
  auto const entries = tally_ ? tally_->count(*element.get()) : 2;
  if (entries == 0 || (filter_ && !filter_->contains(element->getUuid()))) return size();
  if (entries == 1 || (filter_ && filter_->holdsAtMostOnce(element->getUuid()))) {
    // Searching from both ends is right only for a single entry. In [X, A, A] it would meet the A
    // at 2 before the one at 1, while callers rely on the first.
    for (std::size_t front = 0, back = size(); front < back; ++front) {
      if (values_[front] == element) return front;
      if (values_[--back] == element) return back;
    }
    return size();
  }
  return static_cast<std::size_t>(std::find(values_.begin(), values_.end(), element) - values_.begin());
}

bool ReferenceSequence::contains(ModelElement const& element) const {
  if (!element || element->isProxy()) return false;
  // This costs one property read however long the sequence is, and goes by the element's own link
  // instead of its entries.
  if (auto const& opposite = getOppositeProperty(); getOwner() && opposite && opposite->getUpper() == 1) {
    auto const other = element->getPropertyValue(opposite, ModelElement::Impl::ReflectionPrivateTag::PUBLIC_ACCESS);
    return other.getValue<ModelElement>().get() == getOwner();
  }
  return indexOf(element) < size();
}

std::ptrdiff_t ReferenceSequence::count(ModelElement::Impl const& element) const {
  if (tally_) return static_cast<std::ptrdiff_t>(tally_->count(element));
  return std::count_if(values_.begin(), values_.end(), [&](auto const& entry) { return entry.get() == &element; });
}

// Changes with upkeep

void ReferenceSequence::append(ModelElement const& element) {
  if (!element) return;
  checkCompatibleModel(element);
  if (!isUnique_ || !contains(element)) enter(size(), element);
}

std::size_t ReferenceSequence::insertAt(std::size_t index, ModelElement const& element) {
  if (!element) return size();
  // The limit is one more than the size, so an index equal to the size appends.
  checkIndex(index, size() + 1);
  checkCompatibleModel(element);
  if (auto const present = isUnique_ ? indexOf(element) : size(); present < size()) return present;
  enter(index, element);
  return index;
}

void ReferenceSequence::enter(std::size_t index, ModelElement const& element) {
  bracketed([&] {
    store(index, element);
    link(element);
  });
}

void ReferenceSequence::replaceAt(std::size_t index, ModelElement const& element) {
  // Reading may put the element in the place of its proxy, so replacing a proxy by its own element
  // can end here, with the resolution as the only change.
  if (read(index) == element) return;
  if (!element) reportException(rk0::messages::CannotAddNonExistentObject());
  if (isUnique_ && contains(element)) reportException(rk0::messages::CannotAddSecondObject());
  checkCompatibleModel(element);

  auto const entering = element;  // NOLINT(performance-unnecessary-copy-initialization): it may be the slot it leaves
  // With an opposite end, a proxy is neither linked nor detached. Without one, it takes upkeep as
  // any element does.
  auto const takesUpkeep = [this](ModelElement const& entry) { return !getOppositeProperty() || !entry->isProxy(); };
  bracketed([&] {
    if (takesUpkeep(entering)) link(entering);
    // This has to come before `overwrite`, because `detachRange` compares against a tally that
    // still counts the leaving entry.
    if (takesUpkeep(values_[index])) detachRange(index, index + 1);
    overwrite(index, entering);
  });
}

void ReferenceSequence::eraseAt(std::size_t index) {
  checkIndex(index, size());
  eraseRange(index, index + 1);
}

void ReferenceSequence::eraseRange(std::size_t first, std::size_t last) {
  if (first > last || last > size()) reportInvalidValue();
  // An empty range gets here too: nothing is released or logged, but the bracket opens and
  // `changed` is called.
  bracketed([&] {
    detachRange(first, last);
    drop(first, last);
  });
}

void ReferenceSequence::detachRange(std::size_t first, std::size_t last) {
  // A sequence with neither an opposite end nor a tally has no links to undo, and passes both
  // branches.
  if (getOppositeProperty()) {
    // An opposite end has been told of every entry.
    for (auto index = first; index < last; ++index) release(read(index));
  } else if (tally_) {
    // There is only one link to a container, which goes with the element's last entry. Reading resolves a proxy here.
    Tally leaving;
    for (auto index = first; index < last; ++index) leaving.add(values_[index]);
    for (auto index = first; index < last; ++index) {
      auto const entry = values_[index];
      auto const& element = read(index);
      if (element != entry) {
        // Resolving moved one entry in `tally_` from the proxy to the element. `leaving` has to
        // follow, or the comparison below would use counts from before the move.
        leaving.remove(entry);
        leaving.add(element);
      }
      // Equal counts mean that no entry stays behind. For [A, A, B], erasing only the first entry
      // compares 2 with 1 and keeps A contained; erasing the first two compares 2 with 2 and
      // releases it.
      if (tally_->count(*element.get()) == leaving.count(*element.get())) release(element);
    }
  }
}

// Changes without upkeep

void ReferenceSequence::basicAdd(ModelElement const& element) {
  if (admits(element)) bracketed([&] { store(size(), element); });
}

void ReferenceSequence::basicRemove(ModelElement const& element) {
  if (auto const index = indexOf(element); index < size()) bracketed([&] { drop(index, index + 1); });
}

void ReferenceSequence::basicClear() {
  bracketed([&] { drop(0, size()); });
}

void ReferenceSequence::basicCopyValues(ReferenceCollection const& other) {
  auto copy = asSame<ReferenceSequence>(other).values_;
  bracketed([&] { replaceValues(std::move(copy)); });
}

// Proxies

void ReferenceSequence::resolveProxyAt(std::size_t index) {
  if (!values_[index]->isProxy()) return;
  // `Goes` is passed over here like `Waits`: in a unique [A, proxy of A, B], dropping the proxy
  // would move B from 2 to 1 while a caller goes by positions.
  if (auto const element = resolveProxy(values_[index]); element && fateOnReadOf(element) == Fate::TakesItsPlace) {
    takePlaceOf(index, element);
  }
}

bool ReferenceSequence::settleProxyAt(std::size_t index) {
  if (!values_[index]->isProxy()) return true;
  auto const element = resolveProxy(values_[index]);
  return !element || meet(index, element, fateOnReadOf(element));
}

void ReferenceSequence::settleAll(bool localOnly) {
  // The index moves on only if the entry stayed. When one goes, the next slides into its place and
  // is looked at in the same position, and the size is read afresh each time.
  for (std::size_t index = 0; index < size();) {
    auto const id = localOnly ? values_[index]->getProxyId() : std::nullopt;
    if ((localOnly && (!id || id->isCrossModel())) || settleProxyAt(index)) ++index;
  }
}

bool ReferenceSequence::meet(std::size_t index, ModelElement const& element, Fate fate) {
  if (fate == Fate::Goes) {
    // A handle of its own, because `drop` removes the slot while `releaseLastEntryOf` still needs
    // the proxy.
    auto const proxy = values_[index];
    bracketed([&] {
      drop(index, index + 1);
      releaseLastEntryOf(proxy);
    });
    return false;
  }
  if (fate == Fate::TakesItsPlace) takePlaceOf(index, element);
  return true;
}

ReferenceSequence::Fate ReferenceSequence::fateOf(ModelElement const& element) const {
  if (!mayResolveTo(element)) return Fate::Waits;
  if (!isUnique_ || indexOf(element) == size()) return Fate::TakesItsPlace;
  // Its entry goes as a change that an abandon takes back, which an owner that cannot change cannot keep.
  return !getOwner() || getOwner()->isModifiable() ? Fate::Goes : Fate::Waits;
}

ReferenceSequence::Fate ReferenceSequence::fateOnReadOf(ModelElement const& element) const {
  auto const fate = fateOf(element);
  // Only taking a place brings an element into the owner, so the further questions concern no
  // other fate.
  if (fate != Fate::TakesItsPlace) return fate;
  return mayContain(element) && (isComposite() || oppositeEndAgrees(element)) ? fate : Fate::Waits;
}

void ReferenceSequence::resolveAll() { settleAll(false); }

void ReferenceSequence::resolveLocal() { settleAll(true); }

void ReferenceSequence::replaceProxy(ModelElement const& element, std::size_t index) {
  if (!admits(element)) return;
  checkIndex(index, size());
  // The entry that is there would stay linked to the owner.
  if (!values_[index]->isProxy()) reportInvalidValue();
  checkContainable(element);
  // Goes by `fateOf`, not `fateOnReadOf`: the caller has named the element, so `oppositeEndAgrees`
  // is not asked.
  meet(index, element, fateOf(element));
}

// Asking changes the sequence. True means that a proxy of the element was found and has gone,
// either replaced by the element or dropped; false also covers proxies that have to wait.
bool ReferenceSequence::basicContainsProxyTo(ModelElement const& element) {
  if (!getOwner() || !element || !mayContain(element)) return false;
  for (std::size_t index = 0; index < size(); ++index) {
    if (!values_[index]->isProxy() || peekResolveProxy(values_[index]) != element) continue;
    if (auto const fate = fateOf(element); fate != Fate::Waits) {
      meet(index, element, fate);
      return true;
    }
  }
  return false;
}

void ReferenceSequence::takePlaceOf(std::size_t index, ModelElement const& element) {
  auto const proxy = values_[index];
  takePlaceOfProxy(element, [&] {
    overwrite(index, element);
    releaseLastEntryOf(proxy);
  });
}

// Call this after the entry was dropped or overwritten, since only then can the count reach 0. If
// the proxy has a second entry, the count is still 1 and it stays contained.
void ReferenceSequence::releaseLastEntryOf(ModelElement const& proxy) {
  // Where no opposite end is told of it, a proxy is contained as an element is, and leaves with its last entry.
  if (tally_ && tally_->count(*proxy.get()) == 0) release(proxy);
}

// The entries, the tally and the filter

void ReferenceSequence::store(std::size_t index, ModelElement const& element) {
  if (auto* const log = changeLog()) {
    log->add<ReferenceSequence>([index](auto& sequence) { sequence.drop(index, index + 1); });
  }
  addToCounts(*values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), element));
  // The new entry is in the vector by now, so a refill counts it as well.
  if (filter_ && filter_->isCrowdedBy(size())) refillFilter();
  changed();
}

void ReferenceSequence::overwrite(std::size_t index, ModelElement const& element) {
  if (auto* const log = changeLog()) {
    log->add<ReferenceSequence>(
        [index, former = values_[index]](auto& sequence) { sequence.overwrite(index, former); });
  }
  // The former entry leaves the counts while the slot still names it. The number of entries stays
  // the same, so the filter needs no check for crowding here.
  removeFromCounts(values_[index]);
  addToCounts(element);
  values_[index] = element;
  changed();
}

void ReferenceSequence::drop(std::size_t first, std::size_t last) {
  auto const front = values_.begin();
  auto const from = front + static_cast<std::ptrdiff_t>(first), to = front + static_cast<std::ptrdiff_t>(last);
  if (auto* const log = changeLog(); log && first < last) {
    // The log gets its own copy of the entries before they are erased. Dropping 1 to 3 from [A, B,
    // C, D] keeps B and C with the index 1, and taking it back inserts them before D and counts
    // each again.
    log->add<ReferenceSequence>([first, entries = std::vector(from, to)](auto& sequence) {
      sequence.values_.insert(sequence.values_.begin() + static_cast<std::ptrdiff_t>(first), entries.begin(),
                              entries.end());
      for (auto const& entry : entries) sequence.addToCounts(entry);
      if (sequence.filter_ && sequence.filter_->isCrowdedBy(sequence.size())) sequence.refillFilter();
    });
  }
  for (auto index = first; index < last; ++index) removeFromCounts(values_[index]);
  values_.erase(from, to);
  changed();
}

void ReferenceSequence::swap(std::size_t first, std::size_t second) {
  if (auto* const log = changeLog()) {
    // A swap is its own inverse. The counts do not depend on the order and stay as they are, but
    // `changed` is still due, because a remembered reading place does depend on it.
    log->add<ReferenceSequence>([first, second](auto& sequence) { sequence.swap(first, second); });
  }
  std::swap(values_[first], values_[second]);
  changed();
}

void ReferenceSequence::addToCounts(ModelElement const& entry) {
  entered(entry);
  if (tally_) tally_->add(entry);
  if (filter_) filter_->add(entry->getUuid());
  // Goes by what the entry is at this moment; one that turns into a proxy later is counted through
  // `entryBecameProxy`.
  if (entry->isProxy()) addProxyEntry(entry);
}

void ReferenceSequence::addProxyEntry(ModelElement const& entry) {
  if (!proxies_) proxies_ = std::make_unique<Tally>();
  proxies_->add(entry);
}

void ReferenceSequence::removeFromCounts(ModelElement const& entry) {
  left(entry);
  if (tally_) tally_->remove(entry);
  if (filter_) filter_->remove(entry->getUuid());
  if (proxies_ && entry->isProxy()) proxies_->remove(entry);
}

// Builds the counts anew from the vector after its entries were replaced as a whole. Unlike the
// single steps, it calls neither `entered` nor `left`.
void ReferenceSequence::recount() {
  if (tally_) {
    tally_->clear();
    for (auto const& entry : values_) tally_->add(entry);
  }
  countProxies();
  refillFilter();
}

void ReferenceSequence::countProxies() {
  if (proxies_) proxies_->clear();
  for (auto const& entry : values_) {
    if (entry->isProxy()) addProxyEntry(entry);
  }
}

void ReferenceSequence::attachFilter() {
  filter_ = std::make_unique<SaturatedBloomFilter>();
  // Filled at once, because `indexOf` takes a denial by the filter as final and would miss the
  // entries already stored.
  refillFilter();
}

void ReferenceSequence::refillFilter() {
  if (!filter_) return;
  filter_->clear(size());
  for (auto const& entry : values_) filter_->add(entry->getUuid());
}

}  // namespace rk::zero
