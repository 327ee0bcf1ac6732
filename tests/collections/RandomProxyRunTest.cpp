// Random changes to two sequences, one of them unique, and a set of books, among which are entries that are proxies or
// become proxies where they stand, and elements that arrive for them, in this model or in another one's transaction,
// in nested transactions of which some are abandoned. After each step what a reader counts, reads by position and lists
// is checked against plain containers.

#include <algorithm>
#include <random>
#include <set>
#include <variant>

#include "tests/collections/Catalogue.hpp"

namespace tests {
namespace {

/// What an entry stands for: a book of the stock, one of the elements that may arrive, or one that never comes.
struct Stocked {
  std::size_t book;
  auto operator<=>(Stocked const&) const = default;
};
struct Awaited {
  std::size_t slot;
  auto operator<=>(Awaited const&) const = default;
};
/// An entry of the unique sequence that was a proxy and now holds the element that arrived for it.
struct Arrived {
  std::size_t slot;
  auto operator<=>(Arrived const&) const = default;
};
struct Lost {
  std::size_t serial;
  auto operator<=>(Lost const&) const = default;
};
using Entry = std::variant<Stocked, Awaited, Arrived, Lost>;

struct Plain {
  std::vector<Entry> loans, ranking;
  std::set<Entry> favourites;
};

class RandomProxyRun : public CatalogueTest, public testing::WithParamInterface<unsigned> {
 protected:
  RandomProxyRun() {
    for (auto& book : stock_) book = Book::create(model);
    for (auto& slot : slots_) {
      auto const home = &slot - slots_.data() < localSlots ? model : far;
      auto const gone = Book::create(home);
      gone->destroy();
      slot = {gone->getUuid(), gone->getPersistentProxyId(home == model), {}};
    }
  }

  void run(int steps, int depth) {
    for (; steps > 0 && !HasFailure(); --steps) {
      if (depth < 3 && below(8) == 0) {
        auto const before = plain_;
        auto transaction = model->beginTransaction();
        run(5, depth + 1);
        if (below(2) == 0) {
          transaction.commit();
        } else {
          // Becoming a proxy is not taken back.
          plain_ = before;
        }
      } else {
        changeSomething();
      }
      follow(plain_);
      check();
    }
  }

 private:
  struct Slot {
    Uuid uuid;
    ProxyId id;
    Book arrived;
  };
  /// The slots of this model; those after them are of the other.
  static constexpr std::ptrdiff_t localSlots = 5;

  std::size_t below(std::size_t limit) { return random_() % limit; }

  /// The entries of the stock that have become proxies stand for their slots.
  void follow(Plain& plain) const {
    auto const now = [&](Entry const& entry) -> Entry {
      if (auto const* stocked = std::get_if<Stocked>(&entry); stocked && becameProxyOf_[stocked->book]) {
        return Awaited{*becameProxyOf_[stocked->book]};
      }
      return entry;
    };
    std::transform(plain.loans.begin(), plain.loans.end(), plain.loans.begin(), now);
    std::transform(plain.ranking.begin(), plain.ranking.end(), plain.ranking.begin(), now);
    std::set<Entry> favourites;
    for (auto const& entry : plain.favourites) favourites.insert(now(entry));
    plain.favourites = std::move(favourites);
  }

  /// A book of the stock that is no proxy, or none.
  std::optional<std::size_t> liveBook() {
    auto const book = below(stock_.size());
    return becameProxyOf_[book] ? std::nullopt : std::optional(book);
  }

  /// An element of the stock or a new proxy, and what it stands for. Proxies of the other model's slots only where
  /// asked.
  std::pair<Book, Entry> offer(std::size_t slots = localSlots) {
    if (auto const book = liveBook(); book && below(3) > 0) return {stock_[*book], Stocked{*book}};
    if (below(2) == 0) {
      auto const slot = below(slots);
      return {proxyOf(slots_[slot]), Awaited{slot}};
    }
    return {lostProxy(), Lost{lost_++}};
  }

  /// What a unique sequence does where it tries its proxies: in order, each whose element has arrived takes its
  /// place, or goes where an entry before or after holds that element already.
  void settle(std::vector<Entry>& ranking) const {
    for (std::size_t index = 0; index < ranking.size();) {
      auto const* awaited = std::get_if<Awaited>(&ranking[index]);
      if (!awaited || !slots_[awaited->slot].arrived) {
        ++index;
      } else if (std::ranges::find(ranking, Entry(Arrived{awaited->slot})) != ranking.end()) {
        ranking.erase(ranking.begin() + static_cast<std::ptrdiff_t>(index));
      } else {
        ranking[index++] = Arrived{awaited->slot};
      }
    }
  }

  void changeRanking() {
    auto& ranking = *catalogue->ranking;
    auto& plain = plain_.ranking;
    switch (below(5)) {
      case 0:
      case 1: {
        auto const index = below(plain.size() + 1);
        auto const [element, entry] = offer(slots_.size());
        generic(ranking).genericInsert(element, index);
        if (std::ranges::find(plain, entry) == plain.end() || !std::holds_alternative<Stocked>(entry)) {
          plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(index), entry);
        }
        return;
      }
      case 2:
        if (!plain.empty()) {
          auto const index = below(plain.size());
          generic(ranking).genericRemoveAt(index);
          plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return;
      case 3:
        // Removing an element lets go of the proxies that stand for what the sequence holds, and of none other.
        if (auto const book = liveBook()) {
          ranking.genericRemove(stock_[*book]);
          settle(plain);
          std::erase(plain, Entry(Stocked{*book}));
        }
        return;
      default:
        ranking.resolveAll();
        settle(plain);
    }
  }

  /// The element of a slot of the other model arrives in a transaction there. While it is open a proxy of it waits,
  /// however it is asked to take its place; an abandon takes the element away again.
  void arriveElsewhere() {
    auto& slot = slots_[localSlots + below(slots_.size() - localSlots)];
    if (slot.arrived) return;
    auto& entries = plain_.ranking;
    Entry const awaited = Awaited{static_cast<std::size_t>(&slot - slots_.data())};
    auto waiting = std::ranges::find(entries, awaited);
    if (waiting == entries.end()) {
      catalogue->ranking->push_back(proxyOf(slot));
      waiting = entries.insert(entries.end(), awaited);
    }
    auto const index = static_cast<std::size_t>(waiting - entries.begin());
    auto transaction = far->beginTransaction();
    auto const arrived = Book::create(far, slot.uuid);
    catalogue->ranking->replaceProxy(arrived, index);
    EXPECT_TRUE(catalogue->ranking->getAllValuesAndProxies()[index]->isProxy());
    EXPECT_EQ(catalogue->ranking->getAllValuesAndProxies().size(), entries.size());
    if (below(2) == 0) {
      transaction.commit();
      slot.arrived = arrived;
    }
  }

  Book proxyOf(Slot const& slot) {
    auto proxy = Book::create(model);
    proxy->convertToProxy(slot.id);
    return proxy;
  }

  void changeSomething() {
    auto& loans = *catalogue->loans;
    auto& favourites = *catalogue->favourites;
    switch (below(12)) {
      case 9:
      case 10:
        return changeRanking();
      case 11:
        return arriveElsewhere();
      case 0:
      case 1: {
        auto const index = below(plain_.loans.size() + 1);
        auto const [element, entry] = offer();
        generic(loans).genericInsert(element, index);
        plain_.loans.insert(plain_.loans.begin() + static_cast<std::ptrdiff_t>(index), entry);
        return;
      }
      case 2:
        if (plain_.loans.empty()) return;
        if (auto const index = below(plain_.loans.size()); below(8) > 0) {
          generic(loans).genericRemoveAt(index);
          plain_.loans.erase(plain_.loans.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
          loans.clear();
          plain_.loans.clear();
        }
        return;
      case 3:
      case 4: {
        auto const [element, entry] = offer();
        favourites.genericAdd(element);
        // One proxy for each identity.
        if (!std::holds_alternative<Awaited>(entry) || !plain_.favourites.contains(entry)) {
          plain_.favourites.insert(entry);
        }
        return;
      }
      case 5:
        if (auto const book = liveBook(); book && below(6) > 0) {
          favourites.genericRemove(stock_[*book]);
          plain_.favourites.erase(Stocked{*book});
        } else if (!book) {
          favourites.clear();
          plain_.favourites.clear();
        }
        return;
      case 6:
        // Wherever it stands, a book of the stock becomes a proxy of a slot, which may have arrived already.
        if (auto const book = liveBook()) {
          auto const slot = below(localSlots);
          stock_[*book]->convertToProxy(slots_[slot].id);
          becameProxyOf_[*book] = slot;
        }
        return;
      case 7:
        if (auto& slot = slots_[below(localSlots)]; !slot.arrived) slot.arrived = Book::create(model, slot.uuid);
        return;
      default:
        // The getter of a set resolves; a sequence resolves where it is read.
        if (below(2) == 0) return favourites.resolveAll();
        return loans.resolveAll();
    }
  }

  /// The element that a reader sees for an entry, or none.
  Book seen(Entry const& entry) const {
    if (auto const* stocked = std::get_if<Stocked>(&entry)) return stock_[stocked->book];
    if (auto const* awaited = std::get_if<Awaited>(&entry)) return slots_[awaited->slot].arrived;
    if (auto const* arrived = std::get_if<Arrived>(&entry)) return slots_[arrived->slot].arrived;
    return {};
  }

  std::vector<ModelElement> seenIn(auto const& entries) const {
    std::vector<ModelElement> values;
    for (auto const& entry : entries) {
      if (auto const book = seen(entry)) values.push_back(book);
    }
    return values;
  }

  /// `#c`, `c[i]` forwards or backwards, and `values()` agree with one another and with the plain containers.
  void checkReads(ReferenceCollection const& actual, std::vector<ModelElement> expected, bool ordered) {
    std::vector<ModelElement> read(actual.valueCount());
    bool const backwards = below(2) == 0;
    for (std::size_t step = 0; step < read.size(); ++step) {
      auto const index = backwards ? read.size() - 1 - step : step;
      read[index] = actual.valueAt(index);
    }
    EXPECT_THROW(actual.valueAt(read.size()), std::out_of_range);
    auto listed = actual.getAllValues();
    EXPECT_EQ(read, listed);
    if (!ordered) {
      // A set holds an element once, for however many of its proxies it had.
      auto const byImpl = [](ModelElement const& left, ModelElement const& right) { return left.get() < right.get(); };
      std::sort(listed.begin(), listed.end(), byImpl);
      std::sort(expected.begin(), expected.end(), byImpl);
      expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    }
    EXPECT_EQ(listed, expected);
  }

  void check() {
    // Whatever has become a proxy since, the set counts and finds only what it holds as elements, before any read.
    auto const& favourites = *catalogue->favourites;
    for (std::size_t book = 0; book < stock_.size(); ++book) {
      EXPECT_EQ(favourites.getGenericInterface()->genericContains(stock_[book]),
                plain_.favourites.contains(Stocked{book}));
    }
    EXPECT_EQ(favourites.getGenericInterface()->genericSize(), favourites.getAllValues().size());
    checkReads(*catalogue->loans, seenIn(plain_.loans), true);
    EXPECT_EQ(catalogue->loans->getAllValuesAndProxies().size(), plain_.loans.size());
    // Left unread at times, so that a change or a removal meets proxies that no read has tried since their elements
    // arrived.
    if (below(2) == 0) {
      settle(plain_.ranking);
      checkReads(*catalogue->ranking, seenIn(plain_.ranking), true);
    }
    EXPECT_EQ(catalogue->ranking->getAllValuesAndProxies().size(), plain_.ranking.size());
    // The getter of a set resolves what it can.
    catalogue->favourites->resolveAll();
    checkReads(*catalogue->favourites, seenIn(plain_.favourites), false);
  }

  std::mt19937 random_{GetParam()};
  std::vector<Book> stock_{40};
  std::vector<std::optional<std::size_t>> becameProxyOf_ = std::vector<std::optional<std::size_t>>(stock_.size());
  std::vector<Slot> slots_{localSlots + 4};
  std::size_t lost_ = 0;
  Plain plain_;
};

TEST_P(RandomProxyRun, ReadsAsPlainContainersDo) { run(400, 0); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomProxyRun, testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace tests
