/*
 * Checks what is particular to sequences: exact order, indexes and positions, repeated entries,
 * and proxies that resolve in their place. The catalogue's volumes contain their books, while
 * loans and ranking refer to them, and ranking alone is unique. Calls by index go through
 * generic(), which exposes the interface that takes an index, and the other calls go to the
 * sequence itself. Tests of undoing make changes in a transaction, let it end without a commit and
 * compare the order afterwards.
 */
#include "tests/collections/Catalogue.hpp"

namespace tests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct BookSequence : CatalogueTest {
  ElementSequence<Book>& volumes = *catalogue->volumes;
  ElementSequence<Book>& loans = *catalogue->loans;
  ElementSequence<Book>& ranking = *catalogue->ranking;
};

TEST_F(BookSequence, AbandoningAfterChangesOfEachKindRestoresTheOrderExactly) {
  // Attached before any change, so that the genericContains calls at the end also ask whether the
  // filter still agrees with the restored entries.
  volumes.attachFilter();
  auto const d = Book::create(model), e = Book::create(model);
  for (auto const& book : {a, b, c, d}) volumes.push_back(book);
  auto& grades = *catalogue->grades;
  for (auto const grade : {Grade::Good, Grade::Poor, Grade::Fair}) grades.push_back(grade);
  auto& indexed = generic(volumes);
  auto& graded = *grades.getGenericInterface();
  {
    auto const abandoned = model->beginTransaction();
    // The books a b c d become a e b c d, then a e b d by the erasure at 3, then a a b d by the
    // replacement at 1, which volumes allows because it is not unique.
    volumes.insert(volumes.begin() + 1, e);
    volumes.erase(volumes.begin() + 3);
    indexed.genericReplace(a, 1);
    indexed.genericEnsureAt(e, 0);
    catalogue->boxed->insert(d);
    {
      auto inner = model->beginTransaction();
      volumes.clear(volumes.begin(), volumes.begin() + 1);
      // The inner commit does not save its change: the enclosing transaction is abandoned and
      // takes it back too.
      inner.commit();
    }
    loans.copyContents(volumes);
    volumes.clear();
    // Good Poor Fair becomes Fair Good Poor Fair, then Fair Good Good Fair by the replacement at
    // 2, then Fair Good Fair, and then nothing.
    grades.insert(grades.begin(), Grade::Fair);
    graded.genericReplace(Value::create(Grade::Good), 2);
    grades.erase(grades.begin() + 1);
    grades.clear();
    // Ends the transaction with d in first place, so that undoing has to bring it back to the
    // fourth.
    volumes.push_back(d);
  }
  EXPECT_THAT(volumes, ElementsAre(a, b, c, d));
  EXPECT_THAT(grades, ElementsAre(Grade::Good, Grade::Poor, Grade::Fair));
  EXPECT_THAT(loans, IsEmpty());
  EXPECT_THAT(*catalogue->boxed, IsEmpty());
  for (auto const& book : {a, b, c, d}) {
    EXPECT_EQ(book->container(), catalogue);
    EXPECT_TRUE(indexed.genericContains(book));
  }
  EXPECT_FALSE(e->container() || indexed.genericContains(e));
}

TEST_F(BookSequence, ReturnsThePositionsOfItsChanges) {
  ranking.push_back(a);
  EXPECT_EQ(ranking.insert(ranking.begin(), b), ranking.begin());
  EXPECT_EQ(ranking.insert(ranking.end(), c), ranking.begin() + 2);
  // The sequence is unique and already holds a, so nothing is inserted and the result is where a
  // stands, index 1 of b a c.
  EXPECT_EQ(ranking.insert(ranking.begin(), a), ranking.begin() + 1);
  EXPECT_EQ(ranking.insert(ranking.begin(), Book()), ranking.end());
  EXPECT_THAT(ranking, ElementsAre(b, a, c));
  EXPECT_EQ(*ranking.erase(ranking.begin()), a);
}

TEST_F(BookSequence, RefusesAWrongIndexOrPositionBeforeAnyChange) {
  ranking.push_back(a);
  auto& indexed = generic(ranking);
  // With a as the only entry, index 1 is out of range for a read and index 2 for an insertion.
  // SIZE_MAX would slip through a check that adds one to the index and wraps to 0. Replacing a
  // proxy at 0 fails because a is none.
  std::function<void()> const mistakes[] = {
      [&] { indexed.genericAt(1); },
      [&] { indexed.genericInsert(b, 2); },
      [&] { indexed.genericEnsureAt(b, 2); },
      [&] { indexed.genericEnsureAt(a, 1); },
      [&] { indexed.genericReplace(b, 1); },
      [&] { indexed.genericRemoveAt(1); },
      [&] { indexed.genericRemoveAt(SIZE_MAX); },
      [&] { ranking.replaceProxy(b, 1); },
      [&] { ranking.replaceProxy(b, 0); },
      [&] { *ranking.end(); },
      [&] { ranking.erase(ranking.end()); },
      [&] { ranking.erase(loans.begin()); },
      [&] { ranking.insert(loans.begin(), b); },
      [&] { ranking.clear(ranking.end(), ranking.begin()); },
      [&] { ranking.clear(ranking.begin(), ranking.end() + 1); },
  };
  for (auto const& mistake : mistakes) {
    SCOPED_TRACE(&mistake - mistakes);
    EXPECT_FALSE(announces([&] { EXPECT_RAISES("InvalidValue", mistake()); }));
  }
}

TEST_F(BookSequence, IndexedChangesTestTheElementFirst) {
  loans.push_back(a);
  using Indexed = GenericSequenceInterface;
  void (Indexed::*const changes[])(ModelElement const&, std::size_t) = {
      &Indexed::genericInsert, &Indexed::genericEnsureAt, &Indexed::genericReplace};
  // Index 7 is out of range, yet the destroyed book is ignored without a raise. Index 0 is valid,
  // yet the catalogue is refused for its class.
  for (auto const change : changes) {
    (generic(loans).*change)(destroyedBook(), 7);
    EXPECT_RAISES("CannotAddIncompatibleTypes", (generic(loans).*change)(catalogue, 0));
  }
  EXPECT_THAT(loans, ElementsAre(a));
}

TEST_F(BookSequence, ReplacementNeedsAnElementThatMayBeThere) {
  ranking.push_back(a);
  ranking.push_back(b);
  volumes.push_back(a);
  EXPECT_FALSE(announces([&] {
    // Assigns what is already there, which is no change and so is not announced.
    ranking[1] = b;
    // Index 1 already holds b, and a unique sequence cannot take it a second time.
    EXPECT_RAISES("CannotAddSecondObject", ranking[0] = b);
    EXPECT_RAISES("CannotAddNonExistentObject", ranking[0] = destroyedBook());
    EXPECT_RAISES("CannotCreateCrossModelAssociation", volumes[0] = farBook);
  }));
  ranking[0] = c;
  EXPECT_THAT(ranking, ElementsAre(c, b));
}

TEST_F(BookSequence, AChildHeldTwiceStaysContainedUntilItsLastEntryGoes) {
  for (auto const& book : {a, b, a, b, b}) volumes.push_back(book);
  // Takes away one entry only. The other entry of a keeps it contained until the second removal.
  volumes.genericRemove(a);
  EXPECT_EQ(a->container(), catalogue);
  volumes.genericRemove(a);
  EXPECT_FALSE(a->container());

  // Destroying the book removes all three of its entries at once.
  b->destroy();
  EXPECT_TRUE(volumes.empty());
}

TEST_F(BookSequence, AContainedProxyAndWhatItResolvesToLeaveWithTheirLastEntry) {
  auto const proxy = makeProxy(model, a);
  for (auto const& entry : {proxy, proxy, makeProxy(model, b)}) volumes.push_back(entry);
  // Resolves index 0 alone. The same proxy still stands at index 1 and so remains contained until
  // that entry is read as well.
  volumes.at(0);
  EXPECT_EQ(proxy->container(), catalogue);
  volumes.at(1);
  EXPECT_FALSE(proxy->container());
  // Erasing resolves the proxy first.
  volumes.clear(volumes.begin() + 2, volumes.end());
  EXPECT_FALSE(b->container());
  EXPECT_EQ(a->container(), catalogue);
}

TEST_F(BookSequence, ResolvesAProxyInItsPlaceWhenItIsRead) {
  auto const lost = lostProxy();
  for (auto const& proxy : {makeProxy(model, a), lost, makeProxy(model, b), makeProxy(model, c)})
    loans.push_back(proxy);
  // Looking for an index does not resolve anything, so a is not found until the next line reads
  // the first entry.
  EXPECT_EQ(generic(loans).genericIndexOf(a), -1);
  EXPECT_EQ(*loans.begin(), a);
  EXPECT_EQ(generic(loans).genericIndexOf(a), 0);
  EXPECT_EQ(generic(loans).genericAt(1), lost);

  // Works on the entries as they are and finds only a proxy of b, so all four stay. The
  // genericRemove that follows does find the book behind the proxy.
  loans.basicRemove(b);
  EXPECT_EQ(loans.size(), 4);
  loans.genericRemove(b);
  EXPECT_THAT(loans.getAllValues(), ElementsAre(a, c));
  EXPECT_THAT(loans.getAllValuesAndProxies(), ElementsAre(a, lost, c));
}

// A unique sequence keeps no proxy of an element that it holds: whatever would resolve it takes its entry away, as a
// change that an abandon takes back, and the element that leaves later does not come back through it.
TEST_F(BookSequence, AUniqueSequenceDropsAProxyOfAnElementItHolds) {
  std::pair<char const*, std::function<void()>> const waysToResolve[] = {
      {"a read", [&] { EXPECT_THAT(ranking.getAllValues(), ElementsAre(b, c)); }},
      {"a count", [&] { EXPECT_EQ(ranking.valueCount(), 2); }},
      {"a read by position", [&] { EXPECT_EQ(ranking.valueAt(1), c); }},
      {"resolving all", [&] { ranking.resolveAll(); }},
      {"resolving the local ones", [&] { ranking.resolveLocal(); }},
      {"replacing the proxy", [&] { ranking.replaceProxy(b, 1); }},
      {"looking for it", [&] { EXPECT_TRUE(ranking.basicContainsProxyTo(b)); }},
  };
  for (auto const& [name, resolve] : waysToResolve) {
    SCOPED_TRACE(name);
    ranking.clear();
    auto const proxy = Book::create(model);
    proxy->convertToProxy(b->getPersistentProxyId(true));
    // The proxy stands between b, which it refers to, and c. Once its entry goes, c moves from
    // index 2 to 1, as the read by position expects.
    for (auto const& entry : {b, proxy, c}) ranking.push_back(entry);
    {
      auto const abandoned = model->beginTransaction();
      resolve();
      EXPECT_THAT(ranking.getAllValuesAndProxies(), ElementsAre(b, c));
      EXPECT_EQ(ranking.count(*b.get()), 1);
    }
    // The abandon brings the dropped entry back to its old place in the middle.
    EXPECT_THAT(ranking.getAllValuesAndProxies(), ElementsAre(b, proxy, c));
    ranking.genericRemove(b);
    EXPECT_THAT(ranking.getAllValues(), ElementsAre(c));
  }

  // An element that becomes a proxy of another that the sequence holds goes too.
  ranking.clear();
  for (auto const& book : {a, b, c}) ranking.push_back(book);
  c->convertToProxy(a->getPersistentProxyId(true));
  {
    auto const abandoned = model->beginTransaction();
    // The entry of c now stands for a, which is held at index 0, so it goes, and a and b are
    // counted.
    EXPECT_EQ(ranking.valueCount(), 2);
    EXPECT_THAT(ranking.getAllValuesAndProxies(), ElementsAre(a, b));
  }
  EXPECT_THAT(ranking.getAllValuesAndProxies(), ElementsAre(a, b, c));
  ranking.genericRemove(a);
  EXPECT_THAT(ranking.getAllValues(), ElementsAre(b));
}

// Counted and read by position, a unique sequence gives its values as it lists them, with the entries that went left
// out, and no read takes an entry away where the owner cannot change.
TEST_F(BookSequence, AUniqueSequenceCountsAndReadsByPositionWhatItLists) {
  auto const proxyOf = [&](Book const& book) {
    auto const proxy = Book::create(model);
    proxy->convertToProxy(book->getPersistentProxyId(true));
    return proxy;
  };
  auto const lost = lostProxy(), d = Book::create(model);
  // Eight entries but three values: d through the first of its proxies, a and b themselves. The
  // other proxies of d, a and b repeat a held book, and lost has no element.
  for (auto const& entry : {proxyOf(d), a, proxyOf(a), proxyOf(a), lost, proxyOf(d), b, proxyOf(b)}) {
    ranking.push_back(entry);
  }
  Model::Freezer const frozen(model);
  EXPECT_EQ(ranking.valueCount(), 3);
  EXPECT_EQ(ranking.getAllValuesAndProxies().size(), 8);
  // From here on the catalogue can change, so the count on the next line may drop the four
  // repeated entries.
  auto const thawed = frozen.thaw();
  std::vector<ModelElement> read(ranking.valueCount());
  EXPECT_THAT(ranking.getAllValuesAndProxies(), ElementsAre(d, a, lost, b));
  for (auto index = read.size(); index-- > 0;) read[index] = ranking.valueAt(index);
  EXPECT_THAT(read, ElementsAre(d, a, b));
  EXPECT_EQ(ranking.getAllValues(), read);
  // The entry of lost has no position among the values, so 2 is the last valid one although four
  // entries are left.
  EXPECT_THROW(ranking.valueAt(3), std::out_of_range);
}

// Read by position, a sequence follows an exchange of an element with a proxy that stays one.
TEST_F(BookSequence, ReadsByPositionAfterAnExchangeWithAProxy) {
  auto const lost = lostProxy();
  for (auto const& entry : {a, lost, b}) ranking.push_back(entry);
  EXPECT_EQ(ranking.valueAt(1), b);
  // Moves b from entry index 2 to 1, with lost behind it. Among the values b keeps position 1,
  // since a proxy is not counted.
  generic(ranking).genericEnsureAt(b, 1);
  EXPECT_THAT(ranking.getAllValuesAndProxies(), ElementsAre(a, b, lost));
  EXPECT_EQ(ranking.valueCount(), 2);
  EXPECT_EQ(ranking.valueAt(1), b);
  EXPECT_EQ(ranking.valueAt(0), a);
}

TEST_F(BookSequence, AResolvedProxyIsContainedAsAnInsertedElementWouldBe) {
  std::function<void(ElementSequence<Book>&)> const waysToResolve[] = {
      [](auto& held) { held.at(0); },
      [](auto& held) { held.getAllValues(); },
      [](auto& held) { held.resolveAll(); },
      [](auto& held) { held.resolveLocal(); },
      [&](auto& held) { EXPECT_TRUE(held.basicContainsProxyTo(a)); },
      [&](auto& held) { held.replaceProxy(a, 0); },
  };
  auto const before = Catalogue::create(model);
  for (auto const& resolve : waysToResolve) {
    SCOPED_TRACE(&resolve - waysToResolve);
    // Gives a another container first, so that resolving has to move it from there and an abandon
    // has to bring it back.
    before->volumes->push_back(a);
    auto const owner = Catalogue::create(model);
    auto& held = *owner->volumes;
    auto const proxy = makeProxy(model, a);
    held.push_back(proxy);
    {
      auto const abandoned = model->beginTransaction();
      resolve(held);
      EXPECT_EQ(a->container(), owner);
      EXPECT_TRUE(before->volumes->empty());
      EXPECT_FALSE(proxy->container());
    }
    EXPECT_THAT(held.getAllValuesAndProxies(), ElementsAre(proxy));
    EXPECT_EQ(proxy->container(), owner);
    EXPECT_EQ(a->container(), before);
    EXPECT_THAT(*before->volumes, ElementsAre(a));

    // Without a transaction this time, so a stays with the new owner and is destroyed along with
    // it.
    resolve(held);
    owner->destroy();
    EXPECT_FALSE(a);
    // The next round needs a living book, and the functions above reach it through the fixture, so
    // they see the new one.
    a = Book::create(model);
  }
}

TEST_F(BookSequence, LeavesAProxyWhoseElementItMayNotContain) {
  ElementSequence<Book> inItself(a.get(), catalogues().volumes, false);
  inItself.push_back(makeProxy(model, a));
  loans.push_back(makeProxy(model, farBook));
  volumes.copyContents(loans);
  // Two grounds for refusal: volumes may not contain a book of another model, and inItself may not
  // contain the book that owns it.
  for (auto* const books : {&volumes, &inItself}) {
    books->resolveAll();
    books->resolveLocal();
    EXPECT_FALSE(books->basicContainsProxyTo(a) || books->basicContainsProxyTo(farBook));
    EXPECT_THAT(books->getAllValues(), IsEmpty());
    EXPECT_EQ(books->getAllValuesAndProxies().size(), 1);
  }
  EXPECT_FALSE(a->container() || farBook->container());
}

TEST_F(BookSequence, TheFilterNeverDeniesAStoredElement) {
  std::function<void(ElementSequence<Book>&)> const waysIn[] = {
      [&](auto& books) { books.at(0); },
      [&](auto& books) { books.resolveLocal(); },
      [&](auto& books) { books.basicContainsProxyTo(a); },
      [&](auto& books) { books.replaceProxy(a, 0); },
      [&](auto& books) { books.copyContents(ranking); },
      [&](auto& books) { books.basicClear(), books.basicAdd(a); },
      [&](auto& books) { books.push_back(a), books.attachFilter(); },
  };
  ranking.push_back(a);
  for (auto const& wayIn : waysIn) {
    ElementSequence<Book> books(catalogue.get(), {}, false);
    // The filter starts on an empty sequence, and what enters next is a proxy. So each way in has
    // to make a known to it, or contains would wrongly answer false.
    books.attachFilter();
    books.push_back(makeProxy(model, a));
    wayIn(books);
    EXPECT_TRUE(books.contains(a)) << &wayIn - waysIn;
  }
}

TEST_F(BookSequence, ASingleOppositeEndFollowsReplacementAndAnswersForMembership) {
  ElementSequence<Book> prequels(a.get(), {}, false, shelves().Book_sequel);
  prequels.push_back(b);
  EXPECT_EQ(b->getSequel(), a);
  // Replacing an entry updates both books: b loses its sequel and c gains a as its own.
  prequels[0] = c;
  EXPECT_FALSE(b->getSequel());
  EXPECT_EQ(c->getSequel(), a);

  // Membership follows the sequel of the book that is asked about: b now names a, while c, put
  // into prequels above, names b.
  b->setSequel(a);
  c->setSequel(b);
  EXPECT_TRUE(prequels.contains(b));
  EXPECT_FALSE(prequels.contains(c));
}

TEST_F(BookSequence, KeepsAnElementWhoseOppositeEndRefusesToLetGo) {
  ElementSequence<Book> prequels(a.get(), {}, false, shelves().Book_sequel);
  prequels.push_back(farBook);
  // Freezes only the model of farBook, so its sequel cannot be unset although the owner of
  // prequels could still change. The entry must not be gone by the time this is refused.
  Model::Freezer const frozen(far);
  EXPECT_RAISES("InvalidValue", prequels.clear());
  EXPECT_RAISES("InvalidValue", prequels[0] = b);
  EXPECT_THAT(prequels, ElementsAre(farBook));
}

}  // namespace
}  // namespace tests
