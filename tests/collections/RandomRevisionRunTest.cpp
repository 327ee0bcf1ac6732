// Random changes of every kind, in nested transactions of which some are abandoned: setters and reflection, each kind
// of collection with and without upkeep, containment moves, destruction, proxies converted and resolved. After each
// step, whatever a caller can see of an element that differs from before must have moved its revision and those of its
// containers, and what was cached against a revision that has not moved must still be what a fresh look gives. Each
// element also looks at itself and at the origin whenever it hears a change: what it saw last must be what it is once
// the step is over, since an observer that hears before a change is made is left with what went before.

#include <array>
#include <map>
#include <optional>
#include <random>

#include "tests/collections/Catalogue.hpp"

namespace tests {
namespace {

using enum ModelElement::Impl::ReflectionPrivateTag;

/// What a caller can see of one element, read through reflection without resolving anything.
struct Seen {
  bool live = false;
  bool proxy = false;
  ElementImpl const* container = nullptr;
  std::vector<ElementImpl const*> contents;
  std::vector<Value> values;
  std::vector<std::vector<ElementImpl const*>> elements;
  std::vector<std::vector<Value>> plain;
  bool operator==(Seen const&) const = default;
};

/// Makes no handle to the element, which may be on its way out when it hears.
Seen look(ModelElement::Impl const& element) {
  Seen seen;
  seen.live = element.isLive();
  seen.proxy = element.isProxy();
  seen.container = element.basicContainer();
  if (!seen.live || seen.proxy) return seen;
  for (auto const& child : element.getContents()) seen.contents.push_back(child.get());
  for (std::size_t index = 1;; ++index) {
    auto const property = element.getPropertyByIndex(index);
    if (!property) break;
    auto const value = element.getPropertyValue(property, IN_MEMORY_ONLY);
    if (auto const* elements = dynamic_cast<ReferenceCollection const*>(value.getCollection())) {
      // Without proxies, and then with them. A sequence resolves a proxy that it reads, so here its entries are sorted.
      auto const all = elements->getAllValuesAndProxies();
      auto values = all;
      if (dynamic_cast<ReferenceSequence const*>(elements)) {
        std::erase_if(values, [](auto const& entry) { return entry->isProxy(); });
      } else {
        values = elements->getAllValues();
      }
      for (auto const& entries : {values, all}) {
        auto& pointers = seen.elements.emplace_back();
        for (auto const& entry : entries) pointers.push_back(entry.get());
      }
    } else if (auto const* plain = dynamic_cast<AbstractPrimitiveCollection const*>(value.getCollection())) {
      seen.plain.push_back(plain->getAllValues());
    } else {
      seen.values.push_back(value);
    }
  }
  return seen;
}

class RandomRevisionRun : public CatalogueTest, public testing::WithParamInterface<unsigned> {
 protected:
  RandomRevisionRun() {
    watched_ = {catalogue, reader_, shelf_, annex_};
    for (auto& book : stock_) book = freshBook();
    for (auto const& element : watched_) heard_[element.get()] = look(*element.get());
    changeListener = [this](ModelElement::Impl const& hearer, ModelElement::Impl const& origin) {
      for (auto const* element : {&hearer, &origin}) {
        if (auto const found = heard_.find(element); found != heard_.end()) found->second = look(*element);
      }
    };
  }
  ~RandomRevisionRun() override { changeListener = nullptr; }

  void run(int steps, int depth) {
    for (; steps > 0 && !HasFailure(); --steps) {
      auto const before = revisions();
      if (depth < 3 && below(7) == 0) {
        auto transaction = model->beginTransaction();
        run(5, depth + 1);
        if (below(2) == 0) transaction.commit();
      } else {
        try {
          changeSomething();
        } catch (std::exception const&) {
          // A refused change may have made part of itself; it is judged like any other.
        }
      }
      if (below(2) == 0) settle();
      check(before);
    }
  }

 private:
  struct Cached {
    std::uint64_t revision;
    Seen seen;
  };

  std::size_t below(std::size_t limit) { return random_() % limit; }

  Book freshBook() {
    auto book = makeBook(model, {static_cast<char16_t>(u'a' + below(5))});
    watched_.push_back(book);
    heard_[book.get()] = look(*book.get());
    return book;
  }
  Book& anyBook() { return stock_[below(stock_.size())]; }

  std::map<ElementImpl const*, std::uint64_t> revisions() const {
    std::map<ElementImpl const*, std::uint64_t> all;
    for (auto const& element : watched_) all[element.get()] = element->revision();
    return all;
  }

  /// Reads that resolve proxies are changes too, and belong to the step.
  void settle() {
    for (auto const& element : watched_) {
      if (!element->isLive() || element->isProxy()) continue;
      for (std::size_t index = 1; auto const property = element->getPropertyByIndex(index); ++index) {
        auto* const collection = element->getElementCollection(property);
        if (!collection) continue;
        // A sequence resolves what it reads, one entry at a time.
        if (below(2) == 0) {
          collection->resolveAll();
        } else {
          static_cast<void>(collection->getAllValues());
        }
      }
    }
  }

  void check(std::map<ElementImpl const*, std::uint64_t> const& before) {
    for (auto const& element : watched_) {
      auto const now = look(*element.get());
      auto& cached = cache_[element.get()];
      auto const moved = !before.contains(element.get()) || before.at(element.get()) != element->revision();
      if (cached && cached->revision == element->revision()) {
        EXPECT_TRUE(cached->seen == now) << "what was cached at revision " << cached->revision << " no longer holds";
      }
      if (moved) {
        EXPECT_TRUE(heard_.at(element.get()) == now) << "an element heard of a change before it was made";
      }
      if (cached && !(cached->seen == now)) {
        EXPECT_TRUE(moved) << "an element changed and kept its revision";
        for (auto const* container = element->basicContainer(); container; container = container->basicContainer()) {
          EXPECT_NE(before.at(container), container->revision()) << "a container kept its revision";
        }
      }
      cached = Cached{element->revision(), now};
    }
  }

  void changeSomething() {
    auto& book = anyBook();
    switch (below(12)) {
      case 0:
        return book->setTitle({static_cast<char16_t>(u'a' + below(5))});
      case 1:
        return book->setPropertyValue(shelves().Book_pages, Value::create(std::int64_t(below(4))), PRIVATE_ACCESS);
      case 2:
        return book->setSequel(below(3) == 0 ? Book() : anyBook());
      case 3:
        return below(2) == 0 ? shelf_->setDisplay(book) : annex_->setDisplay(book);
      case 4:
        return shelf_->setAnnex(below(2) == 0 ? annex_ : Shelf());
      case 5:
        return changePlain(below(2) == 0 ? static_cast<AbstractPrimitiveCollection&>(*catalogue->grades)
                                         : *catalogue->awarded);
      case 6:
      case 7:
      case 8:
        return changeElements(book);
      case 9: {
        // The book comes to stand for another where it is held, or for one that is gone.
        auto const other = below(2) == 0 ? destroyedBook() : anyBook();
        if (other == book) return;
        book->convertToProxy(other->getPersistentProxyId(true));
        book = freshBook();
        return;
      }
      case 10:
        if (below(3) > 0) return;
        book->destroy();
        book = freshBook();
        return;
      default:
        return changeWithoutUpkeep(book);
    }
  }

  ReferenceCollection& anyCollection() {
    switch (below(9)) {
      case 7:
        return *reader_->loans;
      case 8:
        return *reader_->favourites;
      case 0:
        return *catalogue->volumes;
      case 1:
        return *catalogue->loans;
      case 2:
        return *catalogue->ranking;
      case 3:
        return *catalogue->boxed;
      case 4:
        return *catalogue->favourites;
      case 5:
        return shelf_->getBooks();
      default:
        return shelf_->getWanted();
    }
  }

  void changeElements(Book const& book) {
    auto& collection = anyCollection();
    auto* const sequence = dynamic_cast<GenericSequenceInterface*>(collection.getGenericInterface());
    auto const index = below(collection.getGenericInterface()->genericSize() + 1);
    switch (below(sequence ? 9 : 6)) {
      case 0:
        return collection.genericAdd(book);
      case 1:
        return collection.genericRemove(book);
      case 2:
        return below(4) == 0 ? collection.getGenericInterface()->genericClear() : collection.genericAdd(anyBook());
      case 3:
        return collection.genericAdd(makeProxy(model, book));
      case 4:
        return collection.replaceProxy(book, index);
      case 5:
        return static_cast<void>(collection.basicContainsProxyTo(book));
      case 6:
        return sequence->genericInsert(book, index);
      case 7:
        return sequence->genericReplace(book, index);
      default:
        return sequence->genericEnsureAt(book, index);
    }
  }

  /// Only what refers, and holds no container's content, is changed without upkeep.
  void changeWithoutUpkeep(Book const& book) {
    switch (below(9)) {
      case 7:
        return below(2) == 0 ? reader_->favourites->copyContents(*catalogue->favourites)
                             : catalogue->favourites->copyContents(*reader_->favourites);
      case 8:
        return below(2) == 0 ? annex_->getWanted().copyContents(shelf_->getWanted())
                             : shelf_->getWanted().copyContents(annex_->getWanted());
      case 0:
        return catalogue->loans->copyContents(*catalogue->ranking);
      case 1:
        return catalogue->ranking->copyContents(*catalogue->loans);
      case 2:
        return catalogue->loans->basicAdd(book);
      case 3:
        return catalogue->loans->basicRemove(book);
      case 4:
        return shelf_->getWanted().basicAdd(book);
      case 5:
        return catalogue->favourites->copyContents(*catalogue->favourites);
      default:
        return below(2) == 0 ? catalogue->loans->basicClear() : shelf_->getWanted().basicClear();
    }
  }

  void changePlain(AbstractPrimitiveCollection& values) {
    auto const grade = Value::create(static_cast<Grade>(below(3)));
    switch (below(4)) {
      case 0:
      case 1:
        return values.genericAdd(grade);
      case 2:
        return values.genericRemove(grade);
      default:
        return below(2) == 0 ? values.clear() : values.copyContents(values);
    }
  }

  std::mt19937 random_{GetParam()};
  /// Refers to books, and contains none.
  Catalogue reader_ = Catalogue::create(model);
  Shelf shelf_ = Shelf::create(model);
  Shelf annex_ = Shelf::create(model);
  std::array<Book, 6> stock_;
  std::vector<ModelElement> watched_;
  std::map<ElementImpl const*, std::optional<Cached>> cache_;
  /// What each watched element saw of itself when it last heard of a change, or when it was made.
  std::map<ElementImpl const*, Seen> heard_;
};

TEST_P(RandomRevisionRun, MovesRevisionsAndLetsObserversHearTheStateAfterEachChange) { run(400, 0); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRevisionRun, testing::Values(1U, 2U, 3U, 4U, 5U, 6U, 7U, 8U));

}  // namespace
}  // namespace tests
