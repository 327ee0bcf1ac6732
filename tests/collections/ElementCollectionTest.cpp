/*
 * Checks what sequences and sets of elements have in common, then what is particular to sets. Each
 * typed test runs once for Sequences and once for Sets; such a kind supplies the catalogue's
 * containing and referring collections, a way to read and count them, and a factory for
 * collections that are no member of the catalogue. The tests compare getAllValues, which leaves
 * proxies out, with getAllValuesAndProxies, which lists them too. A transaction that leaves its
 * scope without a commit is abandoned, and many expectations are about what that brings back.
 */
#include "tests/collections/Catalogue.hpp"
#include "tests/support/AbandonedReads.hpp"

namespace tests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

struct Sequences {
  static auto& owning(Catalogue const& catalogue) { return *catalogue->volumes; }
  static auto& referring(Catalogue const& catalogue) { return *catalogue->ranking; }
  /// A sequence resolves what it reads.
  static std::vector<ModelElement> read(ReferenceCollection const& books) { return books.getAllValues(); }
  /// Counting tries the proxies that may have found their elements since they were tried last.
  static std::size_t count(ReferenceCollection const& books) { return books.valueCount(); }
  template <class X>
  static ElementSequence<X> make(ModelElement const& owner, meta::Property const& property,
                                 meta::Property const& opposite = {}) {
    // The third argument asks for a unique sequence, as ranking is, so that a sequence made here
    // treats duplicates as a set does.
    return {owner.get(), property, true, opposite};
  }
};

struct Sets {
  static auto& owning(Catalogue const& catalogue) { return *catalogue->boxed; }
  static auto& referring(Catalogue const& catalogue) { return *catalogue->favourites; }
  /// A set resolves when its getter hands it out.
  static std::vector<ModelElement> read(ReferenceCollection& books) {
    // The kinds reach the set member directly, with no getter in between, so the resolving has to
    // be done here before the listing.
    books.resolveAll();
    return books.getAllValues();
  }
  static std::size_t count(ReferenceCollection& books) {
    books.resolveAll();
    return books.valueCount();
  }
  template <class X>
  static UnorderedElementSet<X> make(ModelElement const& owner, meta::Property const& property,
                                     meta::Property const& opposite = {}) {
    return {owner.get(), property, opposite};
  }
};

// Binds the two collections under test to members of the fixture's catalogue: owning contains its
// books, referring only points at them. The base class is constructed first, so the catalogue
// exists when the references are bound.
template <class Kind>
struct ElementCollection : CatalogueTest {
  ReferenceCollection& owning = Kind::owning(catalogue);
  ReferenceCollection& referring = Kind::referring(catalogue);
};

using Kinds = testing::Types<Sequences, Sets>;
TYPED_TEST_SUITE(ElementCollection, Kinds);

// An empty handle, a destroyed book, a book already held and a book not held each leave the
// catalogue without a record in the transaction, which is how announces detects a change.
TYPED_TEST(ElementCollection, AnnouncesNothingForWhatItIgnores) {
  auto& books = this->referring;
  books.genericAdd(this->a);
  EXPECT_FALSE(this->announces([&] {
    for (auto const& nothing : {Book(), this->destroyedBook()}) {
      books.genericAdd(nothing);
      books.genericRemove(nothing);
      books.basicAdd(nothing);
      books.basicAddWithProxy(nothing);
      // Position 0 holds a, which is no proxy, yet nothing is raised: an element that is empty or
      // destroyed is simply ignored.
      books.replaceProxy(nothing, 0);
      EXPECT_FALSE(books.basicContainsProxyTo(nothing));
      EXPECT_FALSE(books.getGenericInterface()->genericContains(nothing));
    }
    books.genericAdd(this->a);
    books.genericRemove(this->b);
    EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(this->a));
  }));
  // The owning collection is empty here, and clearing it is announced all the same. This also
  // shows that announces can answer true.
  EXPECT_TRUE(this->announces([&] { this->owning.getGenericInterface()->genericClear(); }));
}

TYPED_TEST(ElementCollection, TakesItsClassAndSubclassesOnly) {
  auto& books = this->referring;
  auto const shelf = Shelf::create(this->model);
  // Puts a proxy at position 0, so that replaceProxy below is refused for the class of the shelf
  // and not for want of a proxy. It is also the one entry counted afterwards.
  books.genericAdd(this->lostProxy());
  EXPECT_THAT(raisedItems([&] { books.genericAdd(shelf); }),
              ElementsAre(rk0::messages::CannotAddIncompatibleTypes(u"tests.Shelf", u"tests.Book")));
  EXPECT_RAISES("CannotAddIncompatibleTypes", books.genericRemove(shelf));
  EXPECT_RAISES("CannotAddIncompatibleTypes", books.basicAdd(shelf));
  EXPECT_RAISES("CannotAddIncompatibleTypes", books.replaceProxy(shelf, 0));
  // Taking out with basicRemove and asking for membership tolerate a foreign class, where
  // genericRemove raises.
  books.basicRemove(shelf);
  EXPECT_FALSE(books.getGenericInterface()->genericContains(shelf));
  EXPECT_EQ(books.getAllValuesAndProxies().size(), 1);

  // With ModelElement as its element class the same shelf is accepted, so the refusals above come
  // from the class of the collection.
  auto anything = TypeParam::template make<ModelElement>({}, {});
  anything.genericAdd(shelf);
  EXPECT_THAT(anything.getAllValues(), ElementsAre(shelf));
}

TYPED_TEST(ElementCollection, RefusesBeforeAnyChange) {
  EXPECT_RAISES("CannotCreateCrossModelAssociation", this->owning.genericAdd(this->farBook));
  // Starts only after the cross-model case, since a frozen model has a refusal of its own,
  // InvalidValue, even for a book that could otherwise be added.
  Model::Freezer const frozen(this->model);
  EXPECT_RAISES("InvalidValue", this->owning.genericAdd(this->a));
  EXPECT_TRUE(this->owning.empty());
}

TYPED_TEST(ElementCollection, BasicOperationsLeaveContainmentAlone) {
  auto& books = this->owning;
  books.genericAdd(this->a);
  books.genericAdd(this->b);
  books.basicAdd(this->c);
  EXPECT_FALSE(this->c->container());
  books.basicRemove(this->a);
  EXPECT_THAT(books.getAllValues(), UnorderedElementsAre(this->b, this->c));
  books.getGenericInterface()->genericBasicClear();
  EXPECT_TRUE(books.empty());
  // The catalogue still contains a and b although basicRemove and the basic clear took their
  // entries away, and it never contained c, which came in through basicAdd.
  EXPECT_THAT(this->catalogue->getContents(), ElementsAre(this->a, this->b));
}

TYPED_TEST(ElementCollection, DestroyingTheOwnerTakesOnlyWhatItContains) {
  this->owning.genericAdd(this->a);
  this->referring.genericAdd(this->b);
  auto const proxy = this->lostProxy();
  this->referring.genericAdd(proxy);
  this->catalogue->destroy();
  EXPECT_FALSE(this->a);
  EXPECT_TRUE(this->b);
  // The one handle left is the fixture's own, so the collection of the destroyed catalogue has let
  // go of b. The same holds for the proxy and its local handle.
  EXPECT_EQ(this->b->getHandleCount(), 1);
  EXPECT_EQ(proxy->getHandleCount(), 1);
}

TYPED_TEST(ElementCollection, CopiesOnlyItsOwnKindAndSurvivesACopyOntoItself) {
  auto& books = this->referring;
  auto const proxy = this->lostProxy();
  this->owning.genericAdd(this->a);
  this->owning.genericAdd(proxy);
  books.genericAdd(this->b);
  // Replaces the former content, so b is gone afterwards, and takes the proxy over as a proxy.
  books.copyContents(this->owning);
  // A copy that emptied its target before reading the source would lose both entries here.
  books.copyContents(books);

  // The three refusals have different grounds: another element class, values instead of elements,
  // and a set offered to a sequence.
  EXPECT_RAISES("CannotCastIncompatibleTypes", books.copyContents(TypeParam::template make<Shelf>({}, {})));
  EXPECT_RAISES("CannotCastIncompatibleTypes", books.copyContents(*this->catalogue->grades));
  EXPECT_RAISES("CannotCastIncompatibleTypes", this->catalogue->loans->copyContents(*this->catalogue->favourites));
  EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(this->a, proxy));
}

TYPED_TEST(ElementCollection, ResolvesLocalProxiesOrAllAndKeepsTheRest) {
  auto& books = this->referring;
  auto const farProxy = makeProxy(this->model, this->farBook);
  auto const lost = this->lostProxy();
  // Two proxies stand for books of the owner's model, one for a book of another model in the same
  // constellation, and one for a book that no longer exists.
  for (auto const& proxy : {makeProxy(this->model, this->a), makeProxy(this->model, this->b), farProxy, lost}) {
    books.genericAdd(proxy);
  }

  // Resolving is no change of the catalogue: nothing is announced although three of the four
  // proxies give way to their elements.
  EXPECT_FALSE(this->announces([&] {
    EXPECT_FALSE(books.basicContainsProxyTo(this->c));
    // Finding the proxy of b also puts b in its place, which the next line sees. Nobody has asked
    // for a yet, so it is still a proxy and does not count as contained.
    EXPECT_TRUE(books.basicContainsProxyTo(this->b));
    EXPECT_TRUE(books.getGenericInterface()->genericContains(this->b));
    EXPECT_FALSE(books.getGenericInterface()->genericContains(this->a));
    // Reaches only elements of the owner's own model, so the proxy of farBook waits for
    // resolveAll. The lost one outlasts both.
    books.resolveLocal();
    EXPECT_THAT(books.getAllValuesAndProxies(), UnorderedElementsAre(this->a, this->b, farProxy, lost));
    books.resolveAll();
    EXPECT_THAT(books.getAllValuesAndProxies(), UnorderedElementsAre(this->a, this->b, this->farBook, lost));
  }));
  EXPECT_FALSE(books.getGenericInterface()->genericContains(lost));
  books.genericRemove(lost);
  EXPECT_EQ(lost->getHandleCount(), 1);
}

// However deep the read that resolved it, a proxy is back in the place of an element that an abandoned transaction
// takes away, and it resolves again to the element that comes in its stead.
TYPED_TEST(ElementCollection, AProxyComesBackInThePlaceOfAnElementThatAnAbandonTakesAway) {
  auto& model = this->model;
  for (auto* const books : {&this->owning, &this->referring}) {
    auto const depths = abandonedReads(model, [&] { books->genericAdd(this->a); });
    for (auto const& depth : depths) {
      SCOPED_TRACE(&depth - depths.data());
      // Each depth starts from an empty collection, so that the proxy is the only entry when the
      // content is compared below.
      books->getGenericInterface()->genericClear();
      auto const gone = this->destroyedBook();
      auto const proxy = makeProxy(model, gone);
      books->genericAdd(proxy);
      Book arrived;
      // The first function makes a book with the uuid that the proxy stands for, and the second
      // reads the collection so that this book takes the proxy's place. The book is gone once the
      // call returns.
      depth([&] { arrived = Book::create(model, gone->getUuid()); },
            [&] { EXPECT_THAT(TypeParam::read(*books), testing::Contains(arrived)); });
      EXPECT_FALSE(arrived);
      EXPECT_THAT(books->getAllValuesAndProxies(), ElementsAre(proxy));
      // A second book with the same uuid shows that the proxy is not merely listed again but can
      // still resolve.
      auto const again = Book::create(model, gone->getUuid());
      EXPECT_THAT(TypeParam::read(*books), ElementsAre(again));
    }
  }
}

// An element that becomes a proxy where it is counts as a proxy, in a collection that held one before or none, and what
// it stands for takes its place once it arrives.
TYPED_TEST(ElementCollection, TakesAnElementThatBecomesAProxyForOne) {
  auto& model = this->model;
  for (auto* const books : {&this->owning, &this->referring}) {
    // Fresh books for each round, because convertToProxy changes them for good.
    auto const a = Book::create(model), b = Book::create(model);
    for (auto const& book : {a, b}) books->genericAdd(book);
    EXPECT_EQ(books->valueCount(), 2);
    auto const gone = this->destroyedBook();
    // The entry and the handle of b stay, but b now stands for the destroyed book, so the count
    // falls from 2 to 1 and only a is left as a value.
    b->convertToProxy(gone->getPersistentProxyId(true));
    EXPECT_EQ(books->valueCount(), 1);
    EXPECT_EQ(books->valueAt(0), a);
    EXPECT_THAT(books->getAllValues(), ElementsAre(a));
    EXPECT_THAT(books->getAllValuesAndProxies(), UnorderedElementsAre(a, b));

    auto const lost = this->lostProxy();
    // This time the collection already holds a proxy when an element turns into one: b and lost
    // are there before a follows, which brings the count from 1 to 0.
    books->genericAdd(lost);
    EXPECT_EQ(books->valueCount(), 1);
    a->convertToProxy(this->destroyedBook()->getPersistentProxyId(true));
    EXPECT_EQ(books->valueCount(), 0);
    EXPECT_THAT(books->getAllValuesAndProxies(), UnorderedElementsAre(a, b, lost));

    auto const arrived = Book::create(model, gone->getUuid());
    // Of the three proxies only b stands for the book that has just arrived, so a and lost remain
    // unresolved and one value comes out.
    EXPECT_THAT(TypeParam::read(*books), ElementsAre(arrived));
    EXPECT_EQ(books->valueAt(0), arrived);
    books->getGenericInterface()->genericClear();
  }

  // A copy takes as proxies the entries that have become proxies since the original was read.
  auto const kept = Book::create(model), turned = Book::create(model);
  for (auto const& book : {kept, turned}) this->owning.genericAdd(book);
  turned->convertToProxy(this->destroyedBook()->getPersistentProxyId(true));
  EXPECT_EQ(this->referring.valueCount(), 0);
  // The owning collection is not read between the conversion and this copy, so the copy itself has
  // to notice that turned is a proxy by now. Only kept counts as a value in the result.
  this->referring.copyContents(this->owning);
  EXPECT_EQ(this->referring.valueCount(), 1);
  EXPECT_THAT(this->referring.getAllValuesAndProxies(), UnorderedElementsAre(kept, turned));
}

// An abandon takes out what entered in the transaction, whatever the element has become since, and the proxy of one
// that was there before stays a proxy.
TYPED_TEST(ElementCollection, AnAbandonLeavesAnElementThatBecameAProxyInItsTransactionAProxy) {
  auto& model = this->model;
  for (auto* const books : {&this->owning, &this->referring}) {
    auto const before = Book::create(model), entering = Book::create(model);
    books->genericAdd(before);
    {
      auto const abandoned = model->beginTransaction();
      books->genericAdd(entering);
      for (auto const& book : {before, entering}) {
        book->convertToProxy(this->destroyedBook()->getPersistentProxyId(true));
      }
      // Both books are proxies at this point, so no value is left although two entries are.
      EXPECT_EQ(books->valueCount(), 0);
      EXPECT_THAT(books->getAllValuesAndProxies(), UnorderedElementsAre(before, entering));
    }
    EXPECT_EQ(books->valueCount(), 0);
    EXPECT_THAT(books->getAllValues(), IsEmpty());
    // The abandon undoes the addition of entering but not the conversions: before keeps its entry
    // and is still a proxy, which is why the count above stays 0.
    EXPECT_THAT(books->getAllValuesAndProxies(), ElementsAre(before));
    books->getGenericInterface()->genericClear();
  }
}

// Nothing could put the proxy back after the abandon of a transaction of another model, or of one that a freeze keeps
// the owner's record from following.
TYPED_TEST(ElementCollection, AProxyWaitsWhileAnOpenTransactionItCannotFollowMayTakeItsElementAway) {
  auto& books = this->referring;
  auto const gone = Book::create(this->far);
  gone->destroy();
  auto const proxy = makeProxy(this->model, gone);
  books.genericAdd(proxy);
  {
    // Opened on the other model, so it is not a transaction in which the catalogue could record
    // that the proxy gave way.
    auto const abandoned = this->far->beginTransaction();
    Book::create(this->far, gone->getUuid());
    // A book with the right uuid exists at this moment, and the proxy still does not resolve to
    // it.
    EXPECT_THAT(TypeParam::read(books), IsEmpty());
  }
  auto const lost = this->destroyedBook();
  auto const local = makeProxy(this->model, lost);
  books.genericAdd(local);
  Book arrived;
  {
    auto const abandoned = this->model->beginTransaction();
    arrived = Book::create(this->model, lost->getUuid());
    // Now the transaction belongs to the owner's own model, but the freeze keeps the owner from
    // recording the exchange, so the proxy has to wait as well.
    Model::Freezer const frozen(this->model);
    EXPECT_THAT(TypeParam::read(books), IsEmpty());
    // Suspends the freeze while it lives, and the same read then resolves the local proxy.
    auto const thawed = frozen.thaw();
    EXPECT_THAT(TypeParam::read(books), ElementsAre(arrived));
  }
  // The abandon has taken arrived away, so its proxy is back beside the one that never resolved.
  EXPECT_THAT(books.getAllValuesAndProxies(), testing::UnorderedElementsAre(proxy, local));
  auto const farBook = Book::create(this->far, gone->getUuid());
  // Only the far book was made again, so the local proxy stays unresolved and one value is read.
  EXPECT_THAT(TypeParam::read(books), ElementsAre(farBook));
}

// However it is asked to resolve, a proxy waits while a transaction of another model may still take away the element
// that arrived for it, so that an abandon leaves the proxy, and takes the element once that transaction has committed.
TYPED_TEST(ElementCollection, AProxyTakesAnElementOfAnotherModelOnceItsTransactionHasCommitted) {
  auto& books = this->referring;
  // Each way is handed the arrived book, which a read and a count do not need. While the
  // transaction is open, none of them may raise or change the collection.
  std::pair<char const*, std::function<void(Book const&)>> const waysToResolve[] = {
      {"a read", [&](auto const&) { TypeParam::read(books); }},
      {"a count", [&](auto const&) { TypeParam::count(books); }},
      {"looking for it", [&](auto const& arrived) { books.basicContainsProxyTo(arrived); }},
      {"replacing the proxy", [&](auto const& arrived) { books.replaceProxy(arrived, 0); }},
  };
  for (auto const& [name, resolve] : waysToResolve) {
    for (bool const commits : {false, true}) {
      SCOPED_TRACE(std::string(name) + (commits ? ", committed" : ", abandoned"));
      books.getGenericInterface()->genericClear();
      auto const gone = Book::create(this->far);
      gone->destroy();
      auto const proxy = makeProxy(this->model, gone);
      books.genericAdd(proxy);
      Book arrived;
      {
        auto transaction = this->far->beginTransaction();
        arrived = Book::create(this->far, gone->getUuid());
        // The transaction of the far model is still open, so this attempt must leave the proxy
        // where it is, whichever way it is made.
        resolve(arrived);
        EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(proxy));
        if (commits) transaction.commit();
      }
      // After an abandon the arrived book no longer exists, so there is nothing to resolve and the
      // round ends with the proxy.
      if (!commits) {
        EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(proxy));
        continue;
      }
      // The same call as before the commit, and this time it succeeds, since nothing can take the
      // book away again.
      resolve(arrived);
      EXPECT_EQ(TypeParam::count(books), 1);
      EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(arrived));
    }
  }
}

// The first call after an element has become a proxy where it stands finds the proxy there.
TYPED_TEST(ElementCollection, ReplacesOrFindsTheProxyThatAnElementHasBecome) {
  auto& books = this->referring;
  // In the sequence, position 1 is that of turned, which is added after kept.
  std::function<void(Book const&)> const waysToResolve[] = {
      [&](auto const& arrived) { books.replaceProxy(arrived, 1); },
      [&](auto const& arrived) { EXPECT_TRUE(books.basicContainsProxyTo(arrived)); },
  };
  for (auto const& resolve : waysToResolve) {
    SCOPED_TRACE(&resolve - waysToResolve);
    books.getGenericInterface()->genericClear();
    auto const kept = Book::create(this->model), turned = Book::create(this->model);
    for (auto const& book : {kept, turned}) books.genericAdd(book);
    auto const gone = this->destroyedBook();
    // No read may come between this and the call under test, or the collection could learn of the
    // new proxy early and the test would prove nothing.
    turned->convertToProxy(gone->getPersistentProxyId(true));
    auto const arrived = Book::create(this->model, gone->getUuid());
    resolve(arrived);
    EXPECT_THAT(books.getAllValuesAndProxies(), UnorderedElementsAre(kept, arrived));
  }
}

TYPED_TEST(ElementCollection, ReplacingAProxyContainsTheElement) {
  this->owning.genericAdd(makeProxy(this->model, this->a));
  // Position 0 holds the proxy of a. Replacing it sets the container too, as adding the book
  // would, and not just the entry.
  this->owning.replaceProxy(this->a, 0);
  EXPECT_THAT(this->owning.getAllValuesAndProxies(), ElementsAre(this->a));
  EXPECT_EQ(this->a->container(), this->catalogue);
}

TYPED_TEST(ElementCollection, ReplacingAProxyNeverContainsTheOwnerOrAnElementOfAnotherModel) {
  auto const ownProxy = makeProxy(this->model, this->a);
  // The collection belongs to a and contains its elements, so putting a in place of its own proxy
  // would make a its own container. The refusal leaves the proxy as it was.
  auto inItself = TypeParam::template make<Book>(this->a, catalogues().boxed);
  inItself.genericAdd(ownProxy);
  EXPECT_RAISES("InvalidValue", inItself.replaceProxy(this->a, 0));
  EXPECT_THAT(inItself.getAllValuesAndProxies(), ElementsAre(ownProxy));

  this->referring.genericAdd(makeProxy(this->model, this->farBook));
  // A copy takes the proxy of the far book as it is, whereas inserting such a proxy into boxed
  // raises at once.
  this->owning.copyContents(this->referring);
  EXPECT_RAISES("CannotCreateCrossModelAssociation", this->owning.replaceProxy(this->farBook, 0));
  // The replacement that was just refused goes through here, because a plain reference may cross
  // models.
  this->referring.replaceProxy(this->farBook, 0);
  EXPECT_THAT(this->referring.getAllValuesAndProxies(), ElementsAre(this->farBook));
}

TYPED_TEST(ElementCollection, LinksNothingWithoutAnOwner) {
  for (auto const& opposite : {meta::Property(), shelves().Book_sequel}) {
    // Has a containment property and, in the second round, an opposite end, but no owner that
    // either could link a book to.
    auto detached = TypeParam::template make<Book>({}, catalogues().boxed, opposite);
    detached.genericAdd(makeProxy(this->model, this->a));
    detached.replaceProxy(this->a, 0);
    detached.genericAdd(this->b);
    EXPECT_THAT(this->b->container(), ModelElement());
    detached.genericRemove(this->b);
    detached.genericAdd(makeProxy(this->model, this->c));
    detached.resolveLocal();
    // Of the three books, a came by replacing its proxy, c by resolving, and b was removed again.
    EXPECT_THAT(detached.getAllValuesAndProxies(), UnorderedElementsAre(this->a, this->c));
  }
}

TYPED_TEST(ElementCollection, KeepsTheOppositeEndInStepInsteadOfContaining) {
  // Given both a containment property and an opposite end, the collection follows the opposite
  // end: the catalogue gets a among its favourites and no container.
  auto listedIn = TypeParam::template make<Catalogue>(this->a, catalogues().boxed, catalogues().favourites);
  listedIn.genericAdd(this->catalogue);
  EXPECT_THAT(*this->catalogue->favourites, ElementsAre(this->a));
  EXPECT_FALSE(this->catalogue->container());
  listedIn.getGenericInterface()->genericClear();
  EXPECT_THAT(*this->catalogue->favourites, IsEmpty());
}

TYPED_TEST(ElementCollection, ResolvesAProxyOnlyWhenTheOppositeEndAgrees) {
  auto prequels = TypeParam::template make<Book>(this->a, {}, shelves().Book_sequel);
  // Added by a basic operation, so the sequel of b is not set along with it.
  prequels.basicAddWithProxy(makeProxy(this->model, this->b));
  // The book b exists, but its sequel is not a, so the proxy stays. Once setSequel makes the two
  // ends agree, the same call resolves it.
  prequels.resolveAll();
  EXPECT_THAT(prequels.getAllValues(), IsEmpty());
  this->b->setSequel(this->a);
  prequels.resolveAll();
  EXPECT_THAT(prequels.getAllValues(), ElementsAre(this->b));
}

using ElementSet = CatalogueTest;

TEST_F(ElementSet, TellsElementsApartByIdentityAndReportsWhatItStored) {
  auto& books = *catalogue->favourites;
  // Shares its uuid with a but lives in another model, and the set keeps it as a second entry.
  auto const twin = Book::create(far, a->getUuid());
  EXPECT_TRUE(books.insert(a).second);
  // A repeated insertion stores nothing and gives back the position of the entry that is already
  // there.
  EXPECT_EQ(books.insert(a), std::pair(books.begin(), false));
  auto const [position, stored] = books.insert(twin);
  EXPECT_TRUE(stored && *position == twin);
  EXPECT_RAISES("InvalidValue", books.erase(books.end()));
  EXPECT_EQ(books.size(), 2);
}

// A set, which cannot walk back, starts again from its first entry when asked for an earlier one.
TEST_F(ElementSet, ReadsByPositionAsItsListOfAllInEitherDirection) {
  auto& books = *catalogue->favourites;
  for (auto const& book : {a, b, c}) books.insert(book);
  auto const all = books.getAllValues();
  for (std::size_t at = 0; at < all.size(); ++at) EXPECT_EQ(books.valueAt(at), all[at]) << at;
  // The condition compares before it decrements, so with three entries the body sees 2, 1 and 0.
  for (auto at = all.size(); at-- > 0;) EXPECT_EQ(books.valueAt(at), all[at]) << at;
  books.erase(books.findElement(b));
  // The reads above ended at position 0 of three entries. After the erasure, position 1 has to
  // mean the second of the two that are left.
  EXPECT_EQ(books.valueAt(1), books.getAllValues().at(1));
}

TEST_F(ElementSet, RefusesAPositionOfAnotherSetBeforeAnyChange) {
  auto& boxed = *catalogue->boxed;
  auto& favourites = *catalogue->favourites;
  boxed.insert(a);
  boxed.insert(b);
  favourites.insert(c);
  auto const second = std::next(boxed.begin());
  // In turn: a position of another set, a range of another set, a range that begins here and ends
  // in another set, and two ranges whose end comes before their beginning.
  std::function<void()> const mistakes[] = {
      [&] { boxed.erase(favourites.begin()); },
      [&] { boxed.clear(favourites.begin(), favourites.end()); },
      [&] { boxed.clear(boxed.begin(), favourites.begin()); },
      [&] { boxed.clear(second, boxed.begin()); },
      [&] { boxed.clear(boxed.end(), second); },
  };
  for (auto const& mistake : mistakes) {
    SCOPED_TRACE(&mistake - mistakes);
    // Raising is not enough: the catalogue must not have entered the transaction by then, or part
    // of the work was done before the check.
    EXPECT_FALSE(announces([&] { EXPECT_RAISES("InvalidValue", mistake()); }));
  }
  EXPECT_THAT(boxed, UnorderedElementsAre(a, b));
  EXPECT_THAT(favourites, ElementsAre(c));
  EXPECT_EQ(a->container(), catalogue);

  // The position taken before the mistakes is still good, since none of them changed the set. It
  // takes out the second entry, and the next line the first.
  boxed.clear(second, boxed.end());
  boxed.erase(boxed.begin());
  EXPECT_TRUE(boxed.empty());
  EXPECT_FALSE(a->container() || b->container());
}

TEST_F(ElementSet, LeavesAProxyWhoseElementItMayNotContain) {
  UnorderedElementSet<Book> inItself(a.get(), catalogues().boxed);
  inItself.insert(makeProxy(model, a));
  catalogue->favourites->insert(makeProxy(model, farBook));
  // Brings a proxy of a far book into a set that contains its elements, where an insertion would
  // be refused.
  catalogue->boxed->copyContents(*catalogue->favourites);
  for (auto* const books : {&inItself, catalogue->boxed.get()}) {
    books->resolveAll();
    books->resolveLocal();
    // Asking for the proxy also tries to resolve it. Neither book may be contained here, a because
    // it owns the first set and farBook because of its model, so the answer is false.
    EXPECT_FALSE(books->basicContainsProxyTo(a) || books->basicContainsProxyTo(farBook));
    EXPECT_TRUE(books->empty());
    EXPECT_EQ(books->getAllValuesAndProxies().size(), 1);
  }
  EXPECT_FALSE(a->container() || farBook->container());
}

TEST_F(ElementSet, AnAbandonedTransactionTakesBackTheProxiesAddedInIt) {
  auto& books = *catalogue->favourites;
  auto const waiting = lostProxy();
  // The set starts empty, then with an entry, then with a proxy, so that the abandon has to
  // restore each of these states without touching what was there.
  std::function<void()> const startingPoints[] = {[] {}, [&] { books.insert(a); }, [&] { books.insert(waiting); }};
  for (auto const& start : startingPoints) {
    SCOPED_TRACE(&start - startingPoints);
    books.clear();
    start();
    auto const before = books.getAllValuesAndProxies();
    {
      auto const abandoned = model->beginTransaction();
      books.insert(lostProxy());
      books.insert(makeProxy(model, b));
    }
    EXPECT_THAT(books.getAllValuesAndProxies(), testing::UnorderedElementsAreArray(before));
  }
}

TEST_F(ElementSet, AnAbandonedTransactionBringsBackTheProxiesRemovedInIt) {
  auto const shelf = Shelf::create(model);
  ReferenceCollectionWithProxies* const holders[] = {catalogue->favourites.get(), &shelf->getWanted()};
  std::function<void(ReferenceCollectionWithProxies&, Book const&)> const waysOut[] = {
      [](auto& books, auto const& proxy) { books.removeProxy(proxy); },
      [](auto& books, auto const& proxy) { books.getGenericInterface()->genericRemove(proxy); },
      [](auto& books, auto const&) { books.getGenericInterface()->genericClear(); },
  };
  for (auto* const books : holders) {
    for (auto const& wayOut : waysOut) {
      SCOPED_TRACE(&wayOut - waysOut);
      auto const proxy = lostProxy();
      books->genericAdd(proxy);
      {
        auto const abandoned = model->beginTransaction();
        wayOut(*books, proxy);
        EXPECT_THAT(books->getAllValuesAndProxies(), IsEmpty());
      }
      EXPECT_THAT(books->getAllValuesAndProxies(), ElementsAre(proxy));
      // Outside the transaction, so this removal lasts, and the next way out starts with an empty
      // collection.
      books->removeProxy(proxy);
    }
  }
}

// Whichever read comes first after an element has become a proxy where it stands, it meets a proxy, never an entry.
TEST_F(ElementSet, EveryReadMeetsAnElementThatHasBecomeAProxyAsAProxy) {
  auto& books = *catalogue->favourites;
  // Every read gets a newly filled set of its own, because an earlier read could already have
  // moved the turned book among the proxies.
  std::pair<char const*, std::function<void(Book const&)>> const reads[] = {
      {"size", [&](auto const&) { EXPECT_EQ(books.size(), 1); }},
      {"genericSize", [&](auto const&) { EXPECT_EQ(books.getGenericInterface()->genericSize(), 1); }},
      {"genericContains",
       [&](auto const& turned) { EXPECT_FALSE(books.getGenericInterface()->genericContains(turned)); }},
      {"findElement", [&](auto const& turned) { EXPECT_EQ(books.findElement(turned), books.end()); }},
      {"iteration", [&](auto const&) { EXPECT_THAT(books, ElementsAre(a)); }},
      {"valueCount", [&](auto const&) { EXPECT_EQ(books.valueCount(), 1); }},
      {"getAllValues", [&](auto const&) { EXPECT_THAT(books.getAllValues(), ElementsAre(a)); }},
  };
  for (auto const& [name, read] : reads) {
    SCOPED_TRACE(name);
    books.clear();
    auto const turned = Book::create(model);
    for (auto const& book : {a, turned}) books.insert(book);
    turned->convertToProxy(destroyedBook()->getPersistentProxyId(true));
    read(turned);
    EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(a, turned));
  }
}

// An abandon that brings back the whole store brings back an element that has become a proxy meanwhile as a proxy.
TEST_F(ElementSet, AnAbandonedCopyBringsBackAnElementThatHasBecomeAProxyAsAProxy) {
  auto& books = *catalogue->favourites;
  for (auto const& book : {a, b}) books.insert(book);
  {
    auto const abandoned = model->beginTransaction();
    // The boxed set is empty, so this copy empties favourites, and a turns into a proxy while it
    // is not in the set.
    books.copyContents(*catalogue->boxed);
    a->convertToProxy(destroyedBook()->getPersistentProxyId(true));
  }
  EXPECT_THAT(books, ElementsAre(b));
  EXPECT_EQ(books.getGenericInterface()->genericSize(), 1);
  // Proxies are listed after the entries, so a follows b although it was inserted first.
  EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(b, a));
}

TEST_F(ElementSet, KeepsOneProxyForEachIdentityApart) {
  auto& books = *catalogue->boxed;
  auto const first = makeProxy(model, a);
  // A proxy is stored but is no entry of the set, hence the end position and false, both for the
  // first proxy and for the repeated one.
  for (auto const& proxy : {first, makeProxy(model, a)}) EXPECT_EQ(books.insert(proxy), std::pair(books.end(), false));
  EXPECT_RAISES("CannotCreateCrossModelAssociation", books.insert(makeProxy(model, farBook)));
  EXPECT_RAISES("InvalidValue", books.addProxy(b));
  EXPECT_TRUE(books.empty());
  books.basicClear();
  // The basic clear leaves proxies alone. Only the first is here, so the second one for the same
  // book was not kept.
  EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(first));

  // Given yet another proxy of a, the removal takes out the stored one: what counts is the book
  // that a proxy stands for, not which proxy object it is.
  books.genericRemove(makeProxy(model, a));
  EXPECT_THAT(books.getAllValuesAndProxies(), IsEmpty());
}

}  // namespace
}  // namespace tests
