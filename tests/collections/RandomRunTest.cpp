// Random changes, in nested transactions of which some are abandoned, made both to a catalogue and a shelf and to plain
// containers. Now and then the record of every open transaction is read as well, which must give what was there when
// that transaction began, and must change nothing that a commit or an abandon does later.

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "tests/collections/Catalogue.hpp"

namespace tests {
namespace {

using enum ModelElement::Impl::ReflectionPrivateTag;

using Shelved = std::map<std::u16string, std::size_t>;

/// Books are given by their place in the stock, so that this holds no handle. The maps hold them under their titles.
struct Expected {
  std::vector<std::size_t> volumes, loans, ranking;
  std::set<std::size_t> boxed, favourites;
  std::vector<Grade> grades, scale;
  std::set<Grade> awarded;
  std::set<Uuid> readers;
  Shelved shelved, wanted;
};

template <class T>
std::int32_t indexOf(std::vector<T> const& list, T const& entry) {
  auto const found = std::find(list.begin(), list.end(), entry);
  return found == list.end() ? -1 : static_cast<std::int32_t>(found - list.begin());
}

/// Some books share a title, so that one may take another's place in a map.
std::u16string titleOf(std::size_t book) { return {static_cast<char16_t>(u'a' + book % 4)}; }

/// What a record marks as unchanged: nothing before and after, or the same single element under the same key.
template <class Plain>
bool looksUnchanged(Plain const& before, Plain const& now, bool ofValues) {
  if (before.empty() || ofValues) return before.empty() && now.empty();
  return before.size() == 1 && before == now;
}

class RandomRun : public CatalogueTest, public testing::WithParamInterface<unsigned> {
 protected:
  RandomRun() {
    for (std::size_t book = 0; book < stock_.size(); ++book) stock_[book] = makeBook(model, titleOf(book));
    catalogue->ranking->attachFilter();
    catalogue->volumes->attachFilter();
  }

  void run(int steps, int depth) {
    for (; steps > 0 && !HasFailure(); --steps) {
      if (depth < 4 && below(8) == 0) {
        auto transaction = model->beginTransaction();
        levels_.push_back({&transaction, expected_});
        run(6, depth + 1);
        if (below(2) == 0) {
          transaction.commit();
        } else {
          expected_ = levels_.back().before;
        }
        levels_.pop_back();
      } else {
        changeSomething();
      }
      checkContent();
      if (below(3) == 0) checkRecords();
      // An open transaction holds handles of its own.
      if (depth == 0) checkCounts();
    }
  }

 private:
  /// An open transaction, and what was there when it began.
  struct Level {
    Transaction* transaction;
    Expected before;
  };

  std::size_t below(std::size_t limit) { return random_() % limit; }

  void changeSomething() {
    auto const book = below(stock_.size());
    auto const grade = static_cast<Grade>(below(3));
    auto& all = expected_;
    switch (below(12)) {
      case 0:
        changeBooks(*catalogue->volumes, all.volumes, book, false);
        if (count(all.volumes, book) > 0) containedIn(book, Container::Volumes);
        return;
      case 1:
        if (below(8) == 0 && !all.boxed.contains(book)) {
          // Resolved, it comes in as an insertion would, out of the container that held it.
          addByProxy(*catalogue->boxed, book);
          all.boxed.insert(book);
        } else {
          changeSet(*catalogue->boxed, stock_[book], all.boxed, book);
        }
        if (all.boxed.contains(book)) containedIn(book, Container::Boxed);
        return;
      case 2:
        return changeBooks(*catalogue->loans, all.loans, book, false);
      case 3:
        return changeBooks(*catalogue->ranking, all.ranking, book, true);
      case 4:
        if (below(8) == 0 && !all.favourites.contains(book)) {
          addByProxy(*catalogue->favourites, book);
          all.favourites.insert(book);
          return;
        }
        return changeSet(*catalogue->favourites, stock_[book], all.favourites, book);
      case 5:
        return changeSequence(*catalogue->grades, *catalogue->grades->getGenericInterface(), Value::create(grade),
                              all.grades, grade, false);
      case 6:
        return changeSequence(*catalogue->scale, *catalogue->scale->getGenericInterface(), Value::create(grade),
                              all.scale, grade, true);
      case 7:
        return changeSet(*catalogue->awarded, Value::create(grade), all.awarded, grade);
      case 8:
        return changeSet(*catalogue->readers, Value::create(stock_[book]->getUuid()), all.readers,
                         stock_[book]->getUuid());
      case 9:
        changeMap(shelf->getBooks(), all.shelved, book, false);
        if (holds(all.shelved, book)) containedIn(book, Container::Shelved);
        return;
      case 10:
        return changeMap(shelf->getWanted(), all.wanted, book, true);
      default:
        return changeWithoutUpkeep(book);
    }
  }

  enum class Container { Volumes, Boxed, Shelved };

  /// A book that has entered one container has left the others.
  void containedIn(std::size_t book, Container where) {
    auto& all = expected_;
    if (where != Container::Volumes) std::erase(all.volumes, book);
    if (where != Container::Boxed) all.boxed.erase(book);
    if (where != Container::Shelved) {
      std::erase_if(all.shelved, [book](auto const& entry) { return entry.second == book; });
    }
  }

  /// The proxy waits until it is resolved, in any of the ways there are. A sequence may also leave it to be resolved
  /// when it is read next, and takes it at the index.
  void addByProxy(ReferenceCollection& books, std::size_t book, std::size_t index = 0) {
    auto* const asked = books.getGenericInterface();
    auto* const sequence = dynamic_cast<GenericSequenceInterface*>(asked);
    bool const held = asked->genericContains(stock_[book]);
    if (sequence) {
      sequence->genericInsert(makeProxy(model, stock_[book]), index);
    } else {
      books.genericAdd(makeProxy(model, stock_[book]));
    }
    EXPECT_EQ(asked->genericContains(stock_[book]), held);
    switch (below(sequence ? 5 : 4)) {
      case 0:
        return books.resolveAll();
      case 1:
        return books.resolveLocal();
      case 2:
        EXPECT_TRUE(books.basicContainsProxyTo(stock_[book]));
        return;
      case 3:
        return books.replaceProxy(stock_[book], index);
      default:
        return;
    }
  }

  /// These make no upkeep, so only what refers may take the content of what contains.
  void changeWithoutUpkeep(std::size_t book) {
    auto& all = expected_;
    switch (below(10)) {
      case 0:
        catalogue->loans->copyContents(*catalogue->volumes);
        all.loans = all.volumes;
        return;
      case 1:
        // A unique sequence takes duplicates too.
        catalogue->ranking->copyContents(*catalogue->loans);
        all.ranking = all.loans;
        return;
      case 2:
        return catalogue->ranking->copyContents(*catalogue->ranking);
      case 3:
        generic(*catalogue->ranking).genericBasicClear();
        all.ranking.clear();
        return;
      case 4:
        catalogue->favourites->copyContents(*catalogue->boxed);
        all.favourites = all.boxed;
        return;
      case 5:
        catalogue->scale->copyContents(*catalogue->grades);
        all.scale = all.grades;
        return;
      case 6:
        catalogue->loans->basicAdd(stock_[book]);
        all.loans.push_back(book);
        return;
      case 7:
        catalogue->loans->basicRemove(stock_[book]);
        if (auto const held = indexOf(all.loans, book); held >= 0) all.loans.erase(all.loans.begin() + held);
        return;
      case 8:
        // Nothing comes in under a title that is taken.
        shelf->getWanted().basicAdd(stock_[book]);
        all.wanted.try_emplace(titleOf(book), book);
        return;
      default:
        shelf->getWanted().getGenericInterface()->genericBasicClear();
        all.wanted.clear();
    }
  }

  void changeSet(auto& actual, auto const& offered, auto& plain, auto const& entry) {
    if (auto const choice = below(20); choice < 12) {
      actual.genericAdd(offered);
      plain.insert(entry);
    } else if (choice < 19) {
      actual.genericRemove(offered);
      plain.erase(entry);
    } else {
      actual.clear();
      plain.clear();
    }
  }

  /// The changes that sequences of elements and of values have in common.
  void changeSequence(auto& actual, auto& indexed, auto const& offered, auto& plain, auto const& entry, bool unique) {
    auto const index = below(plain.size() + 1);
    auto const held = indexOf(plain, entry);
    bool const refused = unique && held >= 0;
    EXPECT_EQ(indexed.genericIndexOf(offered), held);

    if (auto const choice = below(30); choice < 8) {
      actual.genericAdd(offered);
      if (!refused) plain.push_back(entry);
    } else if (choice < 16 || index == plain.size()) {
      indexed.genericInsert(offered, index);
      if (!refused) plain.insert(plain.begin() + index, entry);
    } else if (choice < 21 && !refused) {
      indexed.genericReplace(offered, index);
      plain[index] = entry;
    } else if (choice < 25) {
      actual.genericRemove(offered);
      if (held >= 0) plain.erase(plain.begin() + held);
    } else if (choice < 29) {
      indexed.genericRemoveAt(index);
      plain.erase(plain.begin() + index);
    } else {
      actual.clear();
      plain.clear();
    }
  }

  void changeBooks(ElementSequence<Book>& actual, std::vector<std::size_t>& plain, std::size_t book, bool unique) {
    if (plain.empty() || below(5) > 0)
      return changeSequence(actual, generic(actual), stock_[book], plain, book, unique);

    auto const index = below(plain.size());
    auto const choice = below(3);
    if (choice == 0) {
      auto const last = index + below(plain.size() - index + 1);
      actual.clear(actual.begin() + index, actual.begin() + last);
      plain.erase(plain.begin() + index, plain.begin() + last);
      return;
    }
    if (choice == 1 && (!unique || indexOf(plain, book) < 0)) {
      // Uniqueness does not see the book behind a proxy, which a unique sequence that holds the book never resolves.
      // Resolved, the book comes in as an insertion would, out of the container that held it.
      addByProxy(actual, book, index);
      plain.insert(plain.begin() + index, book);
      return;
    }
    generic(actual).genericEnsureAt(stock_[book], index);
    if (auto const held = indexOf(plain, book); unique && held >= 0) {
      std::swap(plain[held], plain[index]);
    } else {
      plain.insert(plain.begin() + index, book);
    }
  }

  /// The changes of a keyed map, by the book's title or by the book itself.
  template <class Map>
  void changeMap(Map& actual, Shelved& plain, std::size_t book, bool refers) {
    auto const title = titleOf(book);
    auto const holder = plain.find(title);
    bool const taken = holder != plain.end() && holder->second != book;
    switch (below(9)) {
      case 0:
      case 1: {
        auto const resolution = static_cast<CollisionResolution>(below(3));
        if (taken && resolution == CollisionResolution::Raise) {
          EXPECT_RAISES("UniquenessConstraint", actual.insert(stock_[book], resolution));
          return;
        }
        actual.insert(stock_[book], resolution);
        if (!taken || resolution == CollisionResolution::Replace) plain[title] = book;
        return;
      }
      case 2:
        if (taken) {
          EXPECT_RAISES("UniquenessConstraint", actual.genericAdd(stock_[book]));
        } else {
          actual.genericAdd(stock_[book]);
          plain[title] = book;
        }
        return;
      case 3:
        actual.genericRemove(stock_[book]);
        if (holder != plain.end() && !taken) plain.erase(holder);
        return;
      case 4:
        actual.erase(title);
        plain.erase(title);
        return;
      case 5: {
        auto const first = std::next(actual.begin(), static_cast<std::ptrdiff_t>(below(actual.size() + 1)));
        auto const left = static_cast<std::size_t>(std::distance(first, actual.end()));
        auto const last = std::next(first, static_cast<std::ptrdiff_t>(below(left + 1)));
        for (auto entry = first; entry != last; ++entry) plain.erase(entry->first);
        actual.eraseRange(first, last);
        return;
      }
      case 6:
        if (holder == plain.end()) {
          // Resolved only where its title is free, as it is here.
          addByProxy(actual, book);
          plain[title] = book;
        } else {
          actual.eraseAt(actual.find(title));
          plain.erase(holder);
        }
        return;
      case 7:
        if (refers) {
          actual.basicRemove(stock_[book]);
          if (holder != plain.end() && !taken) plain.erase(holder);
          return;
        }
        [[fallthrough]];
      default:
        actual.clear();
        plain.clear();
    }
  }

  template <class Plain>
  Plain plainOf(auto const& actual) const {
    Plain plain;
    for (auto const& entry : actual) {
      if constexpr (std::is_same_v<Plain, Shelved>) {
        EXPECT_EQ(entry.second->getTitle(), entry.first);
        plain.emplace(entry.first, indexOf(stock_, entry.second));
      } else if constexpr (std::is_same_v<typename Plain::value_type, std::size_t>) {
        plain.insert(plain.end(), indexOf(stock_, entry));
      } else {
        plain.insert(plain.end(), entry);
      }
    }
    return plain;
  }

  template <class Plain>
  void checkBooks(ReferenceCollection const& actual, Plain const& plain, auto const& typed) {
    EXPECT_EQ(plainOf<Plain>(typed), plain);
    for (std::size_t book = 0; book < stock_.size(); ++book) {
      EXPECT_EQ(actual.getGenericInterface()->genericContains(stock_[book]), count(plain, book) > 0);
    }
  }

  void checkContent() {
    auto const& all = expected_;
    checkBooks(*catalogue->volumes, all.volumes, *catalogue->volumes);
    checkBooks(*catalogue->loans, all.loans, *catalogue->loans);
    checkBooks(*catalogue->ranking, all.ranking, *catalogue->ranking);
    checkBooks(*catalogue->boxed, all.boxed, *catalogue->boxed);
    checkBooks(*catalogue->favourites, all.favourites, *catalogue->favourites);
    checkBooks(shelf->getBooks(), all.shelved, shelf->getBooks());
    checkBooks(shelf->getWanted(), all.wanted, shelf->getWanted());
    EXPECT_EQ(plainOf<std::vector<Grade>>(*catalogue->grades), all.grades);
    EXPECT_EQ(plainOf<std::vector<Grade>>(*catalogue->scale), all.scale);
    EXPECT_EQ(plainOf<std::set<Grade>>(*catalogue->awarded), all.awarded);
    EXPECT_EQ(plainOf<std::set<Uuid>>(*catalogue->readers), all.readers);

    for (std::size_t book = 0; book < stock_.size(); ++book) {
      meta::Property holder;
      ModelElement container;
      if (count(all.volumes, book) > 0) std::tie(holder, container) = std::pair(catalogues().volumes, catalogue);
      if (all.boxed.contains(book)) std::tie(holder, container) = std::pair(catalogues().boxed, catalogue);
      if (holds(all.shelved, book)) std::tie(holder, container) = std::pair(shelves().Shelf_books, shelf);
      EXPECT_EQ(stock_[book]->containmentFeature(), holder);
      EXPECT_EQ(stock_[book]->container(), container);
    }
  }

  /// For every open transaction: a property that its record keeps has the content from when it began, and is marked
  /// unless that content is plainly the same as now; one that it does not keep has not changed until the next one
  /// inside began.
  void checkRecords() {
    for (std::size_t depth = 0; depth < levels_.size() && !HasFailure(); ++depth) {
      auto& level = levels_[depth];
      auto const& next = depth + 1 < levels_.size() ? levels_[depth + 1].before : expected_;
      auto const changes = level.transaction->getChanges();
      auto const check = [&]<class Collection>(ModelElement const& owner, meta::Property const& property, auto part,
                                               Collection const*) {
        SCOPED_TRACE(testing::Message() << "depth " << depth << ", property " << property->getIndex());
        bool marked = false;
        for (auto const& changed : changes) {
          if (changed->getUuid() == owner->getUuid()) marked = changed->isChanged(property->getIndex());
        }
        auto const& before = level.before.*part;
        auto const old = oldValue(*level.transaction, owner, property);
        if (!old) {
          EXPECT_EQ(before, next.*part);
          EXPECT_FALSE(marked);
          return;
        }
        using Plain = std::remove_cvref_t<decltype(before)>;
        EXPECT_EQ(plainOf<Plain>(dynamic_cast<Collection const&>(*old->getCollection())), before);
        bool const ofValues = std::derived_from<Collection, AbstractPrimitiveCollection>;
        EXPECT_EQ(marked, !looksUnchanged(before, expected_.*part, ofValues));
      };
      auto const& of = catalogues();
      check(catalogue, of.volumes, &Expected::volumes, catalogue->volumes.get());
      check(catalogue, of.loans, &Expected::loans, catalogue->loans.get());
      check(catalogue, of.ranking, &Expected::ranking, catalogue->ranking.get());
      check(catalogue, of.boxed, &Expected::boxed, catalogue->boxed.get());
      check(catalogue, of.favourites, &Expected::favourites, catalogue->favourites.get());
      check(catalogue, of.grades, &Expected::grades, catalogue->grades.get());
      check(catalogue, of.scale, &Expected::scale, catalogue->scale.get());
      check(catalogue, of.awarded, &Expected::awarded, catalogue->awarded.get());
      check(catalogue, of.readers, &Expected::readers, catalogue->readers.get());
      check(shelf, shelves().Shelf_books, &Expected::shelved, static_cast<Shelf::Impl::Books const*>(nullptr));
      check(shelf, shelves().Shelf_wanted, &Expected::wanted, static_cast<Shelf::Impl::Wanted const*>(nullptr));
    }
  }

  /// None where the record keeps nothing of the property.
  static std::optional<Value> oldValue(Transaction const& transaction, ModelElement const& owner,
                                       meta::Property const& property) {
    auto const* storage = transaction.getStorage(owner);
    if (!storage || raisedKey([&] { storage->getOldValue(property, PRIVATE_ACCESS); }) != "nothing") return {};
    return storage->getOldValue(property, PRIVATE_ACCESS);
  }

  void checkCounts() {
    auto const& all = expected_;
    for (std::size_t book = 0; book < stock_.size(); ++book) {
      auto const entries = [book](auto const&... plain) { return (count(plain, book) + ...); };
      EXPECT_EQ(stock_[book]->getHandleCount(),
                1 + entries(all.volumes, all.loans, all.ranking, all.boxed, all.favourites, all.shelved, all.wanted));
    }
    EXPECT_EQ(catalogue->getHandleCount(), 1);
    EXPECT_EQ(shelf->getHandleCount(), 1);
  }

  static std::ptrdiff_t count(auto const& plain, std::size_t book) {
    return std::count(plain.begin(), plain.end(), book);
  }
  static std::ptrdiff_t count(Shelved const& plain, std::size_t book) {
    return std::count_if(plain.begin(), plain.end(), [book](auto const& entry) { return entry.second == book; });
  }
  static bool holds(Shelved const& plain, std::size_t book) { return count(plain, book) > 0; }

  std::mt19937 random_{GetParam()};
  Shelf const shelf = Shelf::create(model);
  std::vector<Book> stock_{7};
  Expected expected_;
  std::vector<Level> levels_;
};

TEST_P(RandomRun, AgreesWithPlainContainers) { run(1500, 0); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, testing::Values(1, 2, 3));

}  // namespace
}  // namespace tests
