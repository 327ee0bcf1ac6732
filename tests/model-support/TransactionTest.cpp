/*
 * Checks that an abandoned transaction restores the model exactly, and that a transaction tells
 * which elements changed and what their values were. One that is not committed is abandoned at the
 * end of its scope, so the blocks set the moment of the rollback. A random test compares
 * descriptions of the whole model, while the others single out cases such as reused identifiers,
 * swapped containers and nested records. The records of an inner commit pass to the enclosing
 * transaction, which can still undo them.
 */
#include <functional>
#include <optional>
#include <random>
#include <set>

#include <gmock/gmock.h>

#include "tests/collections/CatalogueClass.hpp"
#include "tests/support/Raises.hpp"
#include "tests/support/Shelves.hpp"

namespace tests {
namespace {

using enum ModelElement::Impl::ReflectionPrivateTag;

/// Everything that can be observed of a model of books and shelves, which has to hold together.
std::string describe(Model const& model) {
  auto const name = [](ModelElement const& element) {
    // An empty handle and one to a destroyed element both read as '-'.
    return element ? foundation::toText(element->getUuid()).substr(0, 8) : "-";
  };
  std::string text;
  // The order of the elements is part of the text, so a rollback has to restore that as well.
  for (auto const& element : model->getElements()) {
    text += "\n" + name(element) + " in " + name(element->container());
    if (auto const book = element_cast<Book>(element)) {
      // The title is told by the code of its first character: 'b' gives 98, and an empty title
      // gives 0, its terminator.
      text += " " + std::to_string(book->getTitle()[0]) + " " + std::to_string(book->getPages());
      text += " " + name(book->getSequel());
    } else if (auto const shelf = element_cast<Shelf>(element)) {
      for (auto const& [key, held] : shelf->getBooks()) {
        text += " " + std::to_string(key[0]) + "=" + name(held);
        // Checked whenever a state is described, so a map at odds with its books is noticed even
        // if the texts before and after agree.
        EXPECT_EQ(held->container(), shelf);
        EXPECT_EQ(held->getTitle(), key);
      }
      // A hashed map, whose order means nothing.
      std::set<std::string> wanted;
      for (auto const& [key, held] : shelf->getWanted()) wanted.insert(std::to_string(key[0]) + "=" + name(held));
      for (auto const& entry : wanted) text += " wants " + entry;
      text += " " + name(shelf->getDisplay());
    }
  }
  return text;
}

// Applies random changes to a model of its own. run() and nest() call each other, one level less
// deep each time, and change() makes a single step. The same seed draws the same numbers, so a
// failing sequence can be repeated.
class RandomChanges {
 public:
  explicit RandomChanges(unsigned seed) : random_(seed) {}

  /// Makes changes, some in nested transactions, and checks that those that are abandoned leave no trace.
  void run(int depth) {
    for (int step = 0; step < 12; ++step) {
      // At depth 0 no number is drawn and no transaction opened, which ends the recursion. Above
      // that, about one step in four nests.
      if (depth > 0 && below(4) == 0) {
        nest(depth);
      } else {
        // Some changes are bound to be refused, such as a taken title or a destroyed book. The
        // sequence goes on after those.
        raisedKey([this] { change(); });
      }
    }
  }

 private:
  // The bound must not be 0, since it divides.
  std::size_t below(std::size_t bound) { return random_() % bound; }
  // Only the titles 'a' to 'd' occur, so that keys collide often.
  std::u16string title() { return {static_cast<char16_t>(u'a' + below(4))}; }

  void nest(int depth) {
    auto const before = describe(model_);
    {
      // Declared within the block, so that its rollback is over before the comparison below.
      auto transaction = model_->beginTransaction();
      run(depth - 1);
      // A commit leaves the method here and skips the comparison, as its changes are meant to
      // stay.
      if (below(2) == 0) return transaction.commit();
    }
    EXPECT_EQ(describe(model_), before);
  }

  /// One of the newest, which may be destroyed by now.
  template <class X>
  X pick(std::vector<X>& all) {
    // An element made here belongs to the transaction that is open. If that is abandoned, its
    // handle stays in the list, which is how later steps come to use dead ones.
    if (all.empty() || below(8) == 0) all.push_back(X::create(model_));
    // Reaches back at most five places: with 9 handles, the index lies between 4 and 8.
    return all[all.size() - 1 - below(std::min<std::size_t>(all.size(), 5))];
  }

  void change() {
    auto const book = pick(books_);
    auto const shelf = pick(shelves_);
    switch (below(12)) {
      case 0:
        return book->setTitle(title());
      case 1:
        return book->setPages(static_cast<std::int64_t>(below(1000)));
      case 2:
        return book->setSequel(pick(books_));
      case 3:
        // With Replace, a different book under the same title gives way; the plain insertion below
        // is refused in that case.
        return shelf->getBooks().insert(book, CollisionResolution::Replace);
      case 4:
        return shelf->getBooks().insert(book);
      case 5:
        return shelf->getBooks().erase(title());
      case 6:
        return shelf->setDisplay(book);
      case 7:
        return shelf->setAnnex(pick(shelves_));
      case 8:
        return shelf->getWanted().insert(book);
      case 9:
        return shelf->getWanted().erase(title());
      case 10:
        // The next read resolves it, which moves the book here as an insertion would. (A proxy that waited could
        // resolve while the model is described, and change it.)
        if (book && !shelf->getBooks().contains(book->getTitle())) shelf->getBooks().insert(makeProxy(model_, book));
        shelf->getBooks();
        return;
      default:
        return below(2) == 0 ? book->destroy() : shelf->destroy();
    }
  }

  std::mt19937 random_;
  Model model_ = Model::create();
  std::vector<Book> books_;
  std::vector<Shelf> shelves_;
};

TEST(Transaction, AnAbandonedOneLeavesNoTraceNestedOrNot) {
  // Ends with the first seed that fails, so the output is about one sequence only.
  for (unsigned seed = 0; seed < 30 && !HasFailure(); ++seed) RandomChanges(seed).run(3);
}

TEST(Transaction, BringsBackWhatOnlyItsContainerHeld) {
  auto const model = Model::create();
  auto const shelf = Shelf::create(model);
  // No handle is kept, so clearing the map below drops the only hold on this book, and the
  // rollback has to bring it back.
  shelf->getBooks().insert(makeBook(model, u"a"));
  auto const absent = Book::create(model);
  shelf->getWanted().insert(makeProxy(model, absent));
  // The proxy now stands for a book that is gone. The last check counts it through
  // getAllValuesAndProxies(), which includes proxies.
  absent->destroy();
  {
    auto const transaction = model->beginTransaction();
    shelf->getBooks().clear();
    shelf->getWanted().clear();
  }
  EXPECT_EQ(shelf->getBooks()[u"a"]->container(), shelf);
  EXPECT_EQ(shelf->getWanted().getAllValuesAndProxies().size(), 1);
}

TEST(Transaction, TellsWhatChangedAndWhatItWas) {
  auto const model = Model::create();
  auto const shelf = Shelf::create(model);
  auto const book = makeBook(model, u"a");
  shelf->getBooks().insert(book);

  auto transaction = model->beginTransaction();
  // 100 is the default, so nothing changes and no record is made.
  book->setPages(100);
  EXPECT_EQ(transaction.getStorage(book), nullptr);

  book->setPages(1);
  book->setPages(2);
  book->setTitle(u"b");
  // Back to the title from the beginning. The record compares with that, so index 1, the title,
  // counts as unchanged, while index 2, the pages, went from 100 to 2.
  book->setTitle(u"a");
  auto const changes = transaction.getChanges();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0]->getUuid(), book->getUuid());
  EXPECT_TRUE(changes[0]->isChanged(2) && !changes[0]->isChanged(1));

  auto const& storage = *transaction.getStorage(book);
  // The value before the transaction, not the 1 that was set in between.
  EXPECT_EQ(storage.getOldValue(shelves().Book_pages, PRIVATE_ACCESS).getValue<std::int64_t>(), 100);
  EXPECT_RAISES("InvalidValue", storage.getOldValue(shelves().Book_pages, PUBLIC_ACCESS));
}

TEST(Transaction, AnInnerCommitKeepsTheOuterOldValuesWhicheverHasMoreRecords) {
  // The fewer records go into the larger map; either way each element's earlier record is the one that stays.
  for (std::size_t const others : {0, 3}) {
    SCOPED_TRACE(others);
    auto const model = Model::create();
    auto const book = makeBook(model, u"a");
    std::vector<Book> inner, outer;
    for (std::size_t i = 0; i < others; ++i) inner.push_back(makeBook(model, u"i"));
    // With 0, the inner transaction records one element and the outer one four; with 3 it is the
    // other way round. Together they are the book and three others, hence four changes in both
    // rounds.
    for (std::size_t i = 0; i < 3 - others; ++i) outer.push_back(makeBook(model, u"o"));
    {
      auto transaction = model->beginTransaction();
      book->setTitle(u"b");
      for (auto const& other : outer) other->setPages(1);
      {
        auto nested = model->beginTransaction();
        book->setTitle(u"c");
        book->setPages(7);
        for (auto const& other : inner) other->setPages(2);
        nested.commit();
      }
      auto const& storage = *transaction.getStorage(book);
      // The title went from 'a' to 'b' outside and to 'c' inside, and the outer record wins. Only
      // the inner transaction touched the pages, so their old value comes from its record.
      EXPECT_EQ(storage.getOldValue(shelves().Book_title, PRIVATE_ACCESS).getValue<std::u16string>(), u"a");
      EXPECT_EQ(storage.getOldValue(shelves().Book_pages, PRIVATE_ACCESS).getValue<std::int64_t>(), 100);
      EXPECT_EQ(transaction.getChanges().size(), 4);
    }
    // The outer transaction was never committed, so what the inner one committed is undone too.
    EXPECT_EQ(book->getTitle(), u"a");
    EXPECT_EQ(book->getPages(), 100);
    for (auto const& other : inner) EXPECT_EQ(other->getPages(), 100);
    for (auto const& other : outer) EXPECT_EQ(other->getPages(), 100);
  }
}

TEST(Transaction, AbandoningUndoesAnExchangeOfContainerAndContent) {
  auto const model = Model::create();
  auto const inner = Shelf::create(model);
  auto const outer = Shelf::create(model);
  outer->setAnnex(inner);
  {
    auto const abandoned = model->beginTransaction();
    // Has to come first: while the outer shelf contains the inner one, the next step would close a
    // cycle and be refused.
    outer->setAnnex({});
    inner->setAnnex(outer);
    // Restoring a collection takes a handle to its owner, whose release walks up the containers.
    outer->getBooks().insert(makeBook(model, u"a"));
  }
  EXPECT_EQ(inner->container(), outer);
  EXPECT_FALSE(outer->container());
}

TEST(Transaction, AbandoningKeepsFindingTheElementsThatItBringsBack) {
  auto const model = Model::create();
  auto const book = makeBook(model, u"a");
  auto const other = makeBook(model, u"b");
  EXPECT_EQ(model->findElement(book->getUuid()), book);
  // Declared outside the block, so that the handle outlives the transaction and can be seen to be
  // dead.
  Book again;
  {
    auto const abandoned = model->beginTransaction();
    book->destroy();
    other->destroy();
    // The identifier of a destroyed element is free, until the transaction is abandoned.
    again = Book::create(model, book->getUuid());
    EXPECT_EQ(model->findElement(book->getUuid()), again);
  }
  // Created in the abandoned transaction, so it goes, and its identifier leads to the first book
  // again.
  EXPECT_FALSE(again);
  EXPECT_EQ(model->findElement(book->getUuid()), book);
  EXPECT_EQ(model->findElement(other->getUuid()), other);
}

TEST(Transaction, AbandoningAfterChangesOfEachKindRestoresAMapExactly) {
  auto const model = Model::create();
  auto const shelf = Shelf::create(model);
  auto const other = Shelf::create(model);
  auto& books = shelf->getBooks();
  for (auto const* title : {u"a", u"b", u"c", u"d", u"e"}) books.insert(makeBook(model, title));
  // Kept to tell these very books from later ones with the same titles.
  auto const b = books[u"b"], d = books[u"d"];
  shelf->getWanted().insert(b);
  auto const before = describe(model);

  // Each kind of change, some more than once and some in a nested transaction, ending with a map that holds the
  // same keys as before, for other books.
  auto const steps = std::vector<std::function<void()>>{
      [&] { books.insert(makeBook(model, u"f")); },
      [&] { books.erase(u"a"); },
      [&] { b->setTitle(u"a"); },
      [&] { other->setDisplay(d); },
      [&] { books.insert(makeBook(model, u"d"), CollisionResolution::Replace); },
      [&] {
        // The map now holds 'a' (the renamed b), 'c', 'e', 'f' and a new 'd'. The inner commit
        // passes the clearing on to the outer transaction.
        auto inner = model->beginTransaction();
        books.clear();
        shelf->getWanted().erase(u"b");
        inner.commit();
      },
      [&] {
        for (auto const* title : {u"a", u"b", u"c", u"d", u"e"}) books.insert(makeBook(model, title));
      },
  };
  {
    auto const abandoned = model->beginTransaction();
    for (auto const& step : steps) step();
    ASSERT_EQ(books.size(), 5);
    auto const old = abandoned.getStorage(shelf)->getOldValue(shelves().Shelf_books, PRIVATE_ACCESS);
    auto const& was = dynamic_cast<Shelf::Impl::Books const&>(*old.getCollection());
    // The old map has b under 'b', although its title is 'a' by now, and d under 'd', although the
    // other shelf displays it.
    EXPECT_EQ(was[u"b"], b);
    EXPECT_EQ(was[u"d"], d);
  }
  EXPECT_EQ(describe(model), before);
  EXPECT_EQ(books[u"b"], b);
  EXPECT_EQ(shelf->getWanted()[u"b"], b);
  // Back from the other shelf's display.
  EXPECT_EQ(d->container(), shelf);
}

/// What the transaction tells of the property: whether it changed, in the record of all changes, and its old value.
struct Told {
  bool changed = false;
  // Empty if the transaction has no record of the element, or if reading the old value raises.
  std::optional<Value> old;
};

Told tell(Transaction& transaction, ModelElement const& element, meta::Property const& property) {
  Told told;
  for (auto const& changes : transaction.getChanges()) {
    // Elements are matched by identifier, and an element without an entry counts as unchanged.
    if (changes->getUuid() == element->getUuid()) told.changed = changes->isChanged(property->getIndex());
  }
  if (auto const* storage = transaction.getStorage(element)) {
    try {
      told.old = storage->getOldValue(property, PRIVATE_ACCESS);
    } catch (std::exception const&) {
      // Kept nothing of it.
    }
  }
  return told;
}

std::vector<Book> booksIn(Value const& value) {
  auto const& books = dynamic_cast<ElementSequence<Book> const&>(*value.getCollection());
  // Copies the handles, so the result does not depend on the value.
  return {books.begin(), books.end()};
}

TEST(Transaction, AnOuterRecordGivesTheContentFromItsBeginningWhileAnInnerOneIsOpen) {
  // Called for its effect alone, before the first catalogue is created.
  catalogues();
  auto const model = Model::create();
  auto const catalogue = Catalogue::create(model);
  auto const a = Book::create(model), b = Book::create(model);
  auto& loans = *catalogue->loans;
  // The inner one appends, or clears what the outer one appended.
  for (bool const clears : {false, true}) {
    SCOPED_TRACE(clears ? "cleared" : "appended");
    auto outer = model->beginTransaction();
    loans.push_back(a);
    {
      auto inner = model->beginTransaction();
      clears ? loans.clear() : loans.push_back(b);
      auto const told = tell(outer, catalogue, catalogues().loans);
      ASSERT_TRUE(told.old);
      EXPECT_THAT(booksIn(*told.old), testing::IsEmpty());
      // Appending leaves two books where there were none, which is a change. Clearing leads back
      // to the empty start, so the outer transaction tells of none although it made one before.
      EXPECT_EQ(told.changed, !clears);
      inner.commit();
    }
    // The same old content is expected once the inner records have been merged into the outer
    // ones. The outer transaction is then abandoned, so the next round starts empty again.
    auto const told = tell(outer, catalogue, catalogues().loans);
    ASSERT_TRUE(told.old);
    EXPECT_THAT(booksIn(*told.old), testing::IsEmpty());
  }
  EXPECT_THAT(std::vector(loans.begin(), loans.end()), testing::IsEmpty());
}

TEST(Transaction, ReadingAnOuterRecordChangesNothingThatACommitOrAnAbandonDoes) {
  auto const model = Model::create();
  auto const shelf = Shelf::create(model);
  auto const a = makeBook(model, u"a"), b = makeBook(model, u"b");
  auto& wanted = shelf->getWanted();
  {
    auto outer = model->beginTransaction();
    wanted.insert(a);
    auto inner = model->beginTransaction();
    wanted.erase(u"a");
    wanted.insert(b);
    // Reads the outer record while the inner one is open. The commit and the rollback that follow
    // must still undo all three changes to the map.
    EXPECT_TRUE(tell(outer, shelf, shelves().Shelf_wanted).changed);
    inner.commit();
  }
  EXPECT_EQ(wanted.size(), 0);

  // Told unchanged while the inner one is open, and changed again when it is abandoned.
  {
    auto outer = model->beginTransaction();
    a->setPages(1);
    wanted.insert(a);
    {
      auto inner = model->beginTransaction();
      a->setPages(100);
      wanted.erase(u"a");
      // The outer transaction set 1 and the inner one went back to the initial 100, so nothing
      // differs from the outer beginning. The same holds for the map, which is empty again.
      EXPECT_FALSE(tell(outer, a, shelves().Book_pages).changed);
      EXPECT_FALSE(tell(outer, shelf, shelves().Shelf_wanted).changed);
    }
    // The old value is still the one from when the outer one began.
    a->setPages(2);
    // The abandoned inner transaction has put the book back into the map.
    EXPECT_TRUE(tell(outer, shelf, shelves().Shelf_wanted).changed);
    {
      auto inner = model->beginTransaction();
      a->setPages(100);
      wanted.erase(u"a");
      EXPECT_FALSE(tell(outer, a, shelves().Book_pages).changed);
      // Committed this time, so the rollback of the outer transaction works on merged records and
      // has to end at 100 pages and an empty map.
      inner.commit();
    }
  }
  EXPECT_EQ(a->getPages(), 100);
  EXPECT_EQ(wanted.size(), 0);
}

TEST(Transaction, OnlyTheInnermostCanCommit) {
  auto const model = Model::create();
  auto outer = model->beginTransaction();
  // Still open at the commit below, which is refused for that reason.
  auto const inner = model->beginTransaction();
  EXPECT_RAISES("InvalidValue", outer.commit());
}

}  // namespace
}  // namespace tests
