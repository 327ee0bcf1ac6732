/*
 * Checks when elements go away: when nothing can reach them, through destroy(), or together with
 * their model. A handle to a destroyed element tests false and refuses changes, and getElements()
 * tells what is left. The inner blocks set the moment at which handles are released or an
 * uncommitted transaction is abandoned.
 */
#include <gmock/gmock.h>

#include "tests/support/Raises.hpp"
#include "tests/support/Shelves.hpp"

namespace tests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A shelf with room for one book, and a destruction hook.
struct Watched : HandleOf<Watched, &ShelvesMeta::ShelfClass> {
  struct Impl;
};

struct Watched::Impl : ElementOf<Watched> {
  using ElementOf::ElementOf;

  void aboutToDestroy() override { hook(*this); }
  // The field is named by the same member pointer as in the property list, which ties it to
  // Shelf_display as a containment.
  void setDisplay(Book const& book) { assign<&Impl::display>(book); }

  // Does nothing by default, so that aboutToDestroy() can call it untested; an empty std::function
  // would throw.
  std::function<void(Impl&)> hook = [](Impl&) {};
  Book display;

  using Properties = PropertyList<Containment<&Impl::display, &ShelvesMeta::Shelf_display>>;
};

struct Lifetime : testing::Test {
  Model model = Model::create();
};

TEST_F(Lifetime, WhatNobodyCanReachIsReclaimed) {
  auto const shelf = Shelf::create(model);
  shelf->getBooks().insert(makeBook(model, u"erased"));
  shelf->setDisplay(makeBook(model, u"replaced"));
  // The shelf and its two books, which live without handles because the shelf contains them.
  EXPECT_EQ(model->getElements().size(), 3);

  shelf->getBooks().erase(u"erased");
  shelf->setDisplay({});
  auto const transaction = model->beginTransaction();
  // The returned handle dies at the end of this statement, and the open transaction does not keep
  // the book listed.
  makeBook(model, u"temporary");
  EXPECT_THAT(model->getElements(), ElementsAre(shelf));
}

TEST_F(Lifetime, AContainerWaitsForHandlesToItsContents) {
  auto book = makeBook(model, u"a");
  {
    auto const inner = Shelf::create(model);
    inner->getBooks().insert(book);
    // Neither shelf has a handle after this block. The book's handle alone keeps both, through its
    // container and the container of that one.
    Shelf::create(model)->setAnnex(inner);
  }
  EXPECT_TRUE(book->container()->container());

  book = {};
  EXPECT_THAT(model->getElements(), IsEmpty());
}

TEST_F(Lifetime, AContainerWaitsForTheLastReferredContentWhateverTheOrder) {
  std::vector<Book> held;
  for (auto const* title : {u"a", u"b", u"c", u"d"}) held.push_back(makeBook(model, title));
  {
    auto const shelf = Shelf::create(model);
    for (auto const& book : held) shelf->getBooks().insert(book);
  }
  // Released from the back, then from the front; the first is referred again, and is found behind the last release.
  held[3] = {};
  held[2] = {};
  held[0] = {};
  held[0] = element_cast<Book>(model->getElements()[0]);
  held[1] = {};
  ASSERT_TRUE(held[0]->container());
  EXPECT_EQ(element_cast<Shelf>(held[0]->container())->getBooks().size(), 4);

  // It leaves, and the container goes with the contents that nobody refers to.
  auto const other = Shelf::create(model);
  // Four books were in the old shelf. Once this one moves out, no handle leads to the shelf or to
  // the other three.
  other->getBooks().insert(held[0]);
  EXPECT_THAT(model->getElements(), ElementsAre(held[0], other));
}

TEST_F(Lifetime, DestroyingTakesContentsAlongAndLeavesReferencesAlone) {
  auto const shelf = Shelf::create(model);
  auto const held = makeBook(model, u"held");
  auto const wanted = makeBook(model, u"wanted");
  auto const early = makeBook(model, u"early");
  shelf->getBooks().insert(held);
  shelf->getBooks().insert(early);
  shelf->getWanted().insert(wanted);

  early->destroy();
  EXPECT_THAT(shelf->getBooks().values(), ElementsAre(held));
  // The contained book goes despite its handle, while the wanted one, which is only referred to,
  // stays.
  shelf->destroy();
  EXPECT_THAT(model->getElements(), ElementsAre(wanted));
  EXPECT_RAISES("InvalidValue", held->setPages(1));
  EXPECT_RAISES("InvalidValue", shelf->getBooks().insert(wanted));
}

TEST_F(Lifetime, TheLastHandleDestroysTheModelAfterTheHooks) {
  auto const book = makeBook(model, u"a");
  book->setSequel(book);
  bool sawWhole = false;
  {
    auto const watched = Watched::create(model);
    watched->setDisplay(book);
    watched->hook = [&](auto& self) { sawWhole = self.display && self.getModel(); };
  }
  // The shelf has lost its own handle, but the book's handle still holds its container, so the
  // hook has not run.
  EXPECT_FALSE(sawWhole);

  // A handle to the book does not keep the model. The hook runs while the display and the model
  // can still be reached.
  model = {};
  EXPECT_TRUE(sawWhole);
  EXPECT_FALSE(book || book->getModel());
  EXPECT_RAISES("InvalidValue", book->setPages(1));
}

TEST_F(Lifetime, AHookThatRaisesDoesNotStopTheDestruction) {
  auto const watched = Watched::create(model);
  watched->hook = [](auto&) { throw std::runtime_error("hook"); };
  EXPECT_THROW(watched->destroy(), std::runtime_error);
  // The exception reaches the caller, yet the element is gone.
  EXPECT_FALSE(watched);
}

TEST_F(Lifetime, AnAbandonedTransactionRunsHooksButDoesNotUndoThem) {
  int calls = 0;
  auto const earlier = Watched::create(model);
  earlier->hook = [&](auto&) { ++calls; };
  {
    auto const transaction = model->beginTransaction();
    Watched::create(model)->hook = earlier->hook;
    earlier->destroy();
  }
  EXPECT_EQ(calls, 2);
  EXPECT_THAT(model->getElements(), IsEmpty());
}

TEST_F(Lifetime, AHookCanDestroyTheModelWhileTransactionsAreAbandoned) {
  // Held by pointer so that the outer transaction can be abandoned before the inner one, against
  // the order of scopes.
  std::unique_ptr<Transaction> outer(new Transaction(model->beginTransaction()));
  auto const inner = model->beginTransaction();
  // Runs during the reset below, so the inner transaction ends later, when its model is already
  // gone.
  Watched::create(model)->hook = [](auto& self) { self.getModel()->destroy(); };
  outer.reset();
  EXPECT_FALSE(model);
}

TEST_F(Lifetime, AModelCanBeDestroyedUnderAnOpenTransaction) {
  auto const book = Book::create(model);
  auto transaction = model->beginTransaction();
  book->setPages(1);
  model->destroy();
  EXPECT_RAISES("InvalidValue", transaction.commit());
  // A handle to a destroyed model counts as no model at all.
  EXPECT_RAISES("CannotCreateWithoutModel", Book::create(model));
}

}  // namespace
}  // namespace tests
