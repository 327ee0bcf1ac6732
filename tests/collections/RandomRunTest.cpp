// Random changes, in nested transactions of which some are abandoned, made both to a catalogue and to plain containers.

#include <algorithm>
#include <random>
#include <set>

#include "tests/collections/Catalogue.hpp"

namespace tests {
namespace {

/// Books are given by their place in the stock, so that this holds no handle.
struct Expected {
  std::vector<std::size_t> volumes, loans, ranking;
  std::set<std::size_t> boxed, favourites;
  std::vector<Grade> grades, scale;
  std::set<Grade> awarded;
  std::set<Uuid> readers;
};

template <class T>
std::int32_t indexOf(std::vector<T> const& list, T const& entry) {
  auto const found = std::find(list.begin(), list.end(), entry);
  return found == list.end() ? -1 : static_cast<std::int32_t>(found - list.begin());
}

class RandomRun : public CatalogueTest, public testing::WithParamInterface<unsigned> {
 protected:
  RandomRun() {
    for (auto& book : stock_) book = Book::create(model);
    catalogue->ranking->attachFilter();
    catalogue->volumes->attachFilter();
  }

  void run(int steps, int depth) {
    for (; steps > 0 && !HasFailure(); --steps) {
      if (depth < 3 && below(8) == 0) {
        auto const before = expected_;
        auto transaction = model->beginTransaction();
        run(6, depth + 1);
        if (below(2) == 0) {
          transaction.commit();
        } else {
          expected_ = before;
        }
      } else {
        changeSomething();
      }
      checkContent();
      // An open transaction holds handles of its own.
      if (depth == 0) checkCounts();
    }
  }

 private:
  std::size_t below(std::size_t limit) { return random_() % limit; }

  void changeSomething() {
    auto const book = below(stock_.size());
    auto const grade = static_cast<Grade>(below(3));
    auto& all = expected_;
    switch (below(10)) {
      case 0:
        changeBooks(*catalogue->volumes, all.volumes, book, false);
        if (indexOf(all.volumes, book) >= 0) all.boxed.erase(book);
        break;
      case 1:
        if (below(8) == 0 && !all.boxed.contains(book)) {
          // Resolved, it comes in as an insertion would, out of the sequence that contained it.
          addByProxy(*catalogue->boxed, book);
          all.boxed.insert(book);
        } else {
          changeSet(*catalogue->boxed, stock_[book], all.boxed, book);
        }
        if (all.boxed.contains(book)) std::erase(all.volumes, book);
        break;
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
      default:
        return replaceAll();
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
  void replaceAll() {
    auto& all = expected_;
    switch (below(6)) {
      case 0:
        catalogue->loans->copyContents(*catalogue->volumes);
        all.loans = all.volumes;
        break;
      case 1:
        // A unique sequence takes duplicates too.
        catalogue->ranking->copyContents(*catalogue->loans);
        all.ranking = all.loans;
        break;
      case 2:
        catalogue->ranking->copyContents(*catalogue->ranking);
        break;
      case 3:
        generic(*catalogue->ranking).genericBasicClear();
        all.ranking.clear();
        break;
      case 4:
        catalogue->favourites->copyContents(*catalogue->boxed);
        all.favourites = all.boxed;
        break;
      default:
        catalogue->scale->copyContents(*catalogue->grades);
        all.scale = all.grades;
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
    if (choice == 1) {
      // Uniqueness does not see the book behind a proxy. Resolved, the book comes in as an insertion would, out of the
      // set that contained it.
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

  template <class Plain>
  void checkBooks(auto const& actual, Plain const& plain) {
    Plain places;
    for (auto const& book : actual) places.insert(places.end(), indexOf(stock_, book));
    EXPECT_EQ(places, plain);
    for (std::size_t book = 0; book < stock_.size(); ++book) {
      EXPECT_EQ(actual.getGenericInterface()->genericContains(stock_[book]), count(plain, book) > 0);
    }
  }

  void checkContent() {
    checkBooks(*catalogue->volumes, expected_.volumes);
    checkBooks(*catalogue->loans, expected_.loans);
    checkBooks(*catalogue->ranking, expected_.ranking);
    checkBooks(*catalogue->boxed, expected_.boxed);
    checkBooks(*catalogue->favourites, expected_.favourites);
    EXPECT_EQ(std::vector(catalogue->grades->begin(), catalogue->grades->end()), expected_.grades);
    EXPECT_EQ(std::vector(catalogue->scale->begin(), catalogue->scale->end()), expected_.scale);
    EXPECT_EQ(std::set(catalogue->awarded->begin(), catalogue->awarded->end()), expected_.awarded);
    EXPECT_EQ(std::set(catalogue->readers->begin(), catalogue->readers->end()), expected_.readers);

    for (std::size_t book = 0; book < stock_.size(); ++book) {
      meta::Property holder;
      if (count(expected_.volumes, book) > 0) holder = catalogues().volumes;
      if (expected_.boxed.contains(book)) holder = catalogues().boxed;
      EXPECT_EQ(stock_[book]->containmentFeature(), holder);
      EXPECT_EQ(stock_[book]->container(), holder ? catalogue : Catalogue());
    }
  }

  void checkCounts() {
    auto const& all = expected_;
    for (std::size_t book = 0; book < stock_.size(); ++book) {
      auto const entries = [book](auto const&... plain) { return (count(plain, book) + ...); };
      EXPECT_EQ(stock_[book]->getHandleCount(),
                1 + entries(all.volumes, all.loans, all.ranking, all.boxed, all.favourites));
    }
    EXPECT_EQ(catalogue->getHandleCount(), 1);
  }

  static std::ptrdiff_t count(auto const& plain, std::size_t book) {
    return std::count(plain.begin(), plain.end(), book);
  }

  std::mt19937 random_{GetParam()};
  std::vector<Book> stock_{7};
  Expected expected_;
};

TEST_P(RandomRun, AgreesWithPlainContainers) { run(1500, 0); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, testing::Values(1, 2, 3));

}  // namespace
}  // namespace tests
