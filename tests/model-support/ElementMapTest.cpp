/*
 * Exercises maps that file books under their titles, both the containing one from getBooks and the
 * merely referring one from getWanted. A map holds entries, which have a key, and apart from them
 * proxies, which wait until their element is found and its key is free. Reading through the shelf
 * tries the waiting proxies, and one that resolves becomes an entry. Many tests make a change
 * inside a transaction that is then abandoned, and check that entries, proxies and containers
 * return to what they were. The fixture supplies the model, the shelf and two books with the same
 * title.
 */
#include <functional>
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>

#include "platform/foundation/Text.hpp"
#include "tests/support/AbandonedReads.hpp"
#include "tests/support/Raises.hpp"
#include "tests/support/Shelves.hpp"

namespace tests {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Both books are titled "a" so that they collide, and neither is in a map at first. Members are
// initialised in the order of their declaration, so the shelf has to stay above the references
// into it.
struct KeyedMap : testing::Test {
  Model model = Model::create();
  Shelf shelf = Shelf::create(model);
  Shelf::Impl::Books& books = shelf->getBooks();
  GenericMapInterface& generic = dynamic_cast<GenericMapInterface&>(*books.getGenericInterface());
  Book first = makeBook(model, u"a");
  Book second = makeBook(model, u"a");

  // Runs every read against a freshly filled map in which one of two entries has just turned into
  // a proxy. Each read has to see only the other book.
  template <class Map>
  void readsMeetAProxy(Map& map) {
    auto& generic = dynamic_cast<GenericMapInterface&>(*map.getGenericInterface());
    auto const other = makeBook(model, u"b");
    std::pair<char const*, std::function<void(Book const&)>> const reads[] = {
        {"operator[]", [&](auto const&) { EXPECT_FALSE(map[u"a"].get()); }},
        {"contains", [&](auto const&) { EXPECT_FALSE(map.contains(u"a")); }},
        {"size", [&](auto const&) { EXPECT_EQ(map.size(), 1); }},
        {"iteration",
         [&](auto const& turned) {
           for (auto const& [key, book] : map) EXPECT_NE(book, turned);
         }},
        {"genericSize", [&](auto const&) { EXPECT_EQ(generic.genericSize(), 1); }},
        {"genericGet", [&](auto const&) { EXPECT_FALSE(generic.genericGet(Value::create(u"a"s))); }},
        {"genericContains", [&](auto const& turned) { EXPECT_FALSE(generic.genericContains(turned)); }},
        {"valueCount", [&](auto const&) { EXPECT_EQ(map.valueCount(), 1); }},
        {"values", [&](auto const&) { EXPECT_THAT(map.values(), ElementsAre(other)); }},
    };
    for (auto const& [name, read] : reads) {
      SCOPED_TRACE(name);
      map.clear();
      auto const turned = makeBook(model, u"a");
      for (auto const& book : {turned, other}) map.insert(book);
      // The identifier of a destroyed element leads nowhere, so the converted book stays an
      // unresolved proxy.
      auto const gone = Book::create(model);
      gone->destroy();
      turned->convertToProxy(gone->getPersistentProxyId(true));
      // Nothing may touch the map between the conversion and this call, because the point is that
      // this read is the first to notice the proxy.
      read(turned);
      // Entries come first and proxies after them, so the book titled "a" now stands behind "b".
      EXPECT_THAT(map.getAllValuesAndProxies(), ElementsAre(other, turned));
    }
  }
};

TEST_F(KeyedMap, SettlesACollisionAsAsked) {
  books.insert(first);
  EXPECT_RAISES("UniquenessConstraint", books.insert(second));
  // A resolution outside the known ones is refused and changes nothing, as the next insertion
  // still finds the first book in place.
  EXPECT_RAISES("InvalidValue", books.insert(second, CollisionResolution{3}));
  books.insert(second, CollisionResolution::KeepExisting);
  EXPECT_EQ(books[u"a"], first);
  EXPECT_FALSE(second->container());

  books.insert(second, CollisionResolution::Replace);
  EXPECT_EQ(books[u"a"], second);
  EXPECT_EQ(second->container(), shelf);
  // The replaced book is only released from the shelf, not destroyed.
  EXPECT_TRUE(first && !first->container());
}

TEST_F(KeyedMap, AnnouncesNothingForWhatItIgnores) {
  books.insert(first);
  auto const dead = Book::create(model);
  dead->destroy();
  // Its key is taken, so it cannot resolve.
  books.insert(makeProxy(model, second));

  auto const transaction = model->beginTransaction();
  // An empty handle, a destroyed book and a book that is already an entry are all passed over.
  for (auto const& ignored : {Book(), dead, first}) books.insert(ignored);
  // The second book has the key of an entry but is not that entry, so the first one stays.
  generic.genericRemove(second);
  books.resolveAll();
  books.replaceProxy(second, 0);
  EXPECT_FALSE(books.basicContainsProxyTo(second));
  // No storage for the shelf means that the transaction recorded no change to it.
  EXPECT_EQ(transaction.getStorage(shelf), nullptr);
  EXPECT_EQ(books.getAllValuesAndProxies().size(), 2);
}

// An element that becomes a proxy where it is leaves its key to the element that it stands for.
TEST_F(KeyedMap, TakesAnElementThatBecomesAProxyForOne) {
  auto const other = makeBook(model, u"b");
  for (auto const& book : {first, other}) books.insert(book);
  auto const gone = Book::create(model);
  gone->destroy();
  first->convertToProxy(gone->getPersistentProxyId(true));
  EXPECT_EQ(books.valueCount(), 1);
  EXPECT_THAT(books.getAllValues(), ElementsAre(other));
  EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(other, first));

  // Takes over the identifier of the destroyed book, which is the one the proxy refers to.
  auto const arrived = Book::create(model, gone->getUuid());
  // The title has to be set before resolving, since it is the key under which the book enters the
  // map. As "a" it then comes before "b", whereas its proxy stood at the end.
  arrived->setTitle(u"a");
  books.resolveAll();
  EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(arrived, other));
  EXPECT_EQ(books[u"a"], arrived);
}

TEST_F(KeyedMap, GenericInterfaceChecksClassesAndKeys) {
  for (auto const* title : {u"b", u"ab", u"B"}) generic.genericAdd(makeBook(model, title));
  // Keys are ordered by code unit: "B" comes before the lower case letters, and "ab" before "b".
  EXPECT_THAT(generic.genericKeys(), ElementsAre(Value::create(u"B"s), Value::create(u"ab"s), Value::create(u"b"s)));
  EXPECT_EQ(generic.getQualifierType(), meta::StandardTypes::stringMeta());
  EXPECT_RAISES("CannotCastIncompatibleTypes", generic.genericGet(Value::create(true)));
  EXPECT_THAT(raisedItems([&] { generic.genericAdd(shelf); }),
              ElementsAre(rk0::messages::CannotAddIncompatibleTypes(u"tests.Shelf", u"tests.Book")));
  EXPECT_FALSE(generic.genericContains(shelf));

  // Removal takes the element and not its key. The handle stays valid because the book merely
  // loses its container.
  auto const found = generic.genericGet(Value::create(u"ab"s));
  generic.genericRemove(found);
  EXPECT_TRUE(found && !found->container());
  EXPECT_EQ(generic.genericSize(), 2);
}

TEST_F(KeyedMap, KeepsProxiesApartUntilTheyResolve) {
  auto& wanted = shelf->getWanted();
  // A second model in the same constellation, so its book can be found from the shelf but belongs
  // elsewhere.
  auto const far = Model::create(model->getModelConstellation());
  auto const farBook = makeBook(far, u"far");
  for (auto const& book : {first, second, farBook}) wanted.insert(makeProxy(model, book));
  EXPECT_TRUE(wanted.empty());
  // The containing map refuses what the referring one accepts, a proxy for a book of another
  // model.
  EXPECT_RAISES("CannotCreateCrossModelAssociation", books.insert(makeProxy(model, farBook)));

  EXPECT_TRUE(wanted.basicContainsProxyTo(first));
  // Resolves only proxies for books of the shelf's own model. The far book waits for the general
  // read below, and the second is held back by its key.
  wanted.resolveLocal();
  EXPECT_THAT(wanted.values(), ElementsAre(first));

  // The proxy of the second stays, since the first holds its key.
  EXPECT_EQ(shelf->getWanted()[u"far"], farBook);
  // The entries "a" and "far" and the one proxy that is left.
  EXPECT_EQ(wanted.getAllValuesAndProxies().size(), 3);
  wanted.clear();
  EXPECT_TRUE(wanted.getAllValuesAndProxies().empty());
}

TEST_F(KeyedMap, TriesAProxyAgainOnceItsElementMayBeFound) {
  // Asking the shelf for the map tries its proxies. Each case below has such a try fail or pass
  // the proxy by, and then makes the book reachable, so the final read must not trust the earlier
  // result.
  auto const tryAll = [&] { shelf->getWanted(); };
  // Created without a constellation to share, so its books cannot be found until it migrates.
  auto const far = Model::create();
  std::function<Book(Shelf::Impl::Wanted&)> const lateComers[] = {
      [&](auto& wanted) {
        auto const uuid = foundation::randomUuid();
        auto const proxy = Book::create(model);
        proxy->convertToProxy(
            {Book::metaClass()->getQualifiedName(), fl::i18n::to_ustring(foundation::toText(uuid)), std::nullopt});
        wanted.insert(proxy);
        tryAll();
        auto const book = Book::create(model, uuid);
        book->setTitle(u"late");
        return book;
      },
      [&](auto& wanted) {
        wanted.insert(makeProxy(model, first));
        // Abandoned when the lambda returns, which brings the destroyed book back after the failed
        // try.
        auto const abandoned = model->beginTransaction();
        first->destroy();
        tryAll();
        return first;
      },
      [&](auto& wanted) {
        auto const farBook = makeBook(far, u"far");
        // Searched in its own constellation, it has nothing to index when it joins.
        far->findElement(farBook->getUuid());
        wanted.insert(makeProxy(model, farBook));
        tryAll();
        far->migrateToConstellation(model->getModelConstellation());
        return farBook;
      },
      // A proxy that comes after a try has not been tried, though it may be older.
      [&](auto& wanted) {
        auto const older = makeProxy(model, first);
        wanted.insert(makeProxy(model, makeBook(Model::create(), u"nowhere")));
        tryAll();
        wanted.insert(older);
        return first;
      },
      // Nor has one that an abandoned transaction brings back.
      [&](auto& wanted) {
        auto const proxy = makeProxy(model, first);
        wanted.insert(proxy);
        auto const abandoned = model->beginTransaction();
        // The try happens while the proxy is out of the map. The abandon at the end of the lambda
        // puts it back untried.
        wanted.removeProxy(proxy);
        tryAll();
        return first;
      },
      // One that is found may have to wait for its place, which no new element gives.
      [&](auto& wanted) {
        // The second book occupies "a", so the proxy finds its element but has no place until the
        // key is erased.
        wanted.insert(second);
        wanted.insert(makeProxy(model, first));
        tryAll();
        wanted.erase(u"a");
        return first;
      },
  };
  for (auto const& lateComer : lateComers) {
    SCOPED_TRACE(&lateComer - lateComers);
    auto& wanted = shelf->getWanted();
    // Some cases leave proxies or entries behind, which would disturb the next one.
    wanted.clear();
    auto const book = lateComer(wanted);
    EXPECT_THAT(shelf->getWanted().values(), ElementsAre(book));
  }
}

// Whichever read comes first after an element has become a proxy where it stands, it meets a proxy, never an entry.
TEST_F(KeyedMap, EveryReadMeetsAnElementThatHasBecomeAProxyAsAProxy) {
  // Once for the map that contains its books and once for the one that only refers to them.
  readsMeetAProxy(books);
  readsMeetAProxy(shelf->getWanted());
}

TEST_F(KeyedMap, ReplacingAProxyLinksTheElement) {
  books.insert(makeProxy(model, first));
  books.replaceProxy(first, 0);
  EXPECT_THAT(books.getAllValuesAndProxies(), ElementsAre(first));
  EXPECT_EQ(first->container(), shelf);
}

TEST_F(KeyedMap, AResolvedProxyIsContainedAsAnInsertedElementWouldBe) {
  std::function<void(Shelf::Impl::Books&)> const waysToResolve[] = {
      [](auto& held) { held.resolveAll(); },
      [](auto& held) { held.resolveLocal(); },
      [&](auto& held) { EXPECT_TRUE(held.basicContainsProxyTo(first)); },
      [&](auto& held) { held.replaceProxy(first, 0); },
  };
  auto const before = Shelf::create(model);
  // The book starts out in another shelf, so resolving the proxy has to move it, as inserting it
  // would.
  before->getBooks().insert(first);
  for (auto const& resolve : waysToResolve) {
    SCOPED_TRACE(&resolve - waysToResolve);
    auto const owner = Shelf::create(model);
    auto& held = owner->getBooks();
    auto const proxy = makeProxy(model, first);
    held.insert(proxy);
    {
      // The first pass is abandoned: the proxy returns to its map and the book to its former
      // shelf, under its old key. The second pass below is kept.
      auto const abandoned = model->beginTransaction();
      resolve(held);
      EXPECT_EQ(first->container(), owner);
      EXPECT_TRUE(before->getBooks().empty());
    }
    EXPECT_THAT(held.getAllValuesAndProxies(), ElementsAre(proxy));
    EXPECT_EQ(first->container(), before);
    EXPECT_EQ(before->getBooks()[u"a"], first);

    resolve(held);
    // Renaming after the resolution shows that the map follows the title of a resolved book, as it
    // does for an inserted one.
    first->setTitle(u"b");
    EXPECT_THAT(held.getAllKeys(), ElementsAre(Value::create(u"b"s)));
    EXPECT_EQ(held[u"b"], first);
    // Destroying the owner destroys the book it contains, so a new one is put into the former
    // shelf for the next way.
    owner->destroy();
    EXPECT_FALSE(first);
    first = makeBook(model, u"a");
    before->getBooks().insert(first);
  }
}

// However deep the read that resolved it, a proxy is back in the place of an element that an abandoned transaction
// takes away, and it resolves again to the element that comes in its stead.
TEST_F(KeyedMap, AProxyComesBackInThePlaceOfAnElementThatAnAbandonTakesAway) {
  using Read = std::function<std::vector<Book>()>;
  std::pair<ReferenceCollectionWithProxies*, Read> const maps[] = {
      {&books, [&] { return shelf->getBooks().values(); }},
      {&shelf->getWanted(), [&] { return shelf->getWanted().values(); }},
  };
  for (auto const& [map, read] : maps) {
    // The callback lets the helper change the map as well, by adding the second book between
    // reads.
    auto const depths = abandonedReads(model, [&] { map->genericAdd(second); });
    for (auto const& depth : depths) {
      SCOPED_TRACE(&depth - depths.data());
      map->getGenericInterface()->genericClear();
      auto const gone = Book::create(model);
      gone->destroy();
      auto const proxy = makeProxy(model, gone);
      map->genericAdd(proxy);
      auto const arrive = [&] {
        auto book = Book::create(model, gone->getUuid());
        book->setTitle(u"late");
        return book;
      };
      Book arrived;
      // Contains and not ElementsAre, because the second book may be in the map at this moment
      // too.
      depth([&] { arrived = arrive(); }, [&] { EXPECT_THAT(read(), testing::Contains(arrived)); });
      // The book was created inside what has been abandoned, so it is gone and its handle is
      // empty.
      EXPECT_FALSE(arrived);
      EXPECT_THAT(map->getAllValuesAndProxies(), ElementsAre(proxy));
      // Carries the same identifier once more, so the restored proxy has to be tried again and
      // resolve to it.
      auto const again = arrive();
      EXPECT_THAT(read(), ElementsAre(again));
    }
  }
}

TEST_F(KeyedMap, ARenamedElementKeepsItsEntryWhereADeadElementHoldsTheNewKey) {
  // An entry made this way is not taken out when its book is destroyed, so the key "a" stays
  // occupied by a dead element.
  books.basicAdd(first);
  first->destroy();
  auto const renamed = makeBook(model, u"b");
  books.insert(renamed);
  EXPECT_RAISES("UniquenessConstraint", books.insert(second));
  // The refused key leaves everything as it was: the title, the entry under "b" and the container.
  EXPECT_RAISES("UniquenessConstraint", renamed->setTitle(u"a"));
  EXPECT_EQ(renamed->getTitle(), u"b");
  EXPECT_EQ(books[u"b"], renamed);
  EXPECT_EQ(renamed->container(), shelf);
}

TEST_F(KeyedMap, CopiesOnlyItsOwnKindAndSurvivesACopyOntoItself) {
  books.insert(first);
  books.insert(makeProxy(model, second));
  // Source and target are the same map, so clearing the target before reading the source would
  // lose both the entry and the proxy.
  books.copyContents(books);
  EXPECT_EQ(books.getAllValuesAndProxies().size(), 2);
  // The two maps hold the same class of element but are of different kinds, and that is what
  // counts.
  EXPECT_RAISES("CannotCastIncompatibleTypes", books.copyContents(shelf->getWanted()));
}

// Read by position, one entry after another, a map answers as its list of all entries does, however it changed
// between two reads, and whether or not that change was taken back.
TEST_F(KeyedMap, ReadsByPositionAsItsListOfAllWhateverChangedBetweenTwoReads) {
  for (auto const* title : {u"b", u"d", u"f", u"h"}) books.insert(makeBook(model, title));
  // Reads forward from the index, once past the end, and then backward to the index again, so that
  // both directions of stepping are covered.
  auto const readOnFrom = [&](std::size_t index) {
    auto const all = books.getAllValues();
    for (auto at = index; at < all.size(); ++at) EXPECT_EQ(books.valueAt(at), all[at]) << at;
    EXPECT_THROW(books.valueAt(all.size()), std::out_of_range);
    // The comparison comes before the decrement takes effect in the body: with three entries and
    // index 0 it visits 2, 1 and 0, and the unsigned counter is not used below the index.
    for (auto at = all.size(); at-- > index;) EXPECT_EQ(books.valueAt(at), all[at]) << at;
  };
  // Lets a transaction outlive the function that began it. Resetting the pointer destroys it
  // uncommitted, which takes its changes back.
  struct Open {
    Transaction transaction;
  };
  std::unique_ptr<Open> open;
  // The order matters, as each change starts from what the one before left. The keys go from b d f
  // h to a b d f h, back to b d f h, then d f g h, c d f g h, d f g h, f g h, d f g h and at last
  // x y z.
  std::pair<char const*, std::function<void()>> const changes[] = {
      {"an insertion before", [&] { books.insert(makeBook(model, u"a")); }},
      {"an erasure before", [&] { books.erase(u"a"); }},
      {"a new key", [&] { books[u"b"]->setTitle(u"g"); }},
      {"an insertion in a transaction",
       [&] {
         open.reset(new Open{model->beginTransaction()});
         books.insert(makeBook(model, u"c"));
       }},
      {"that insertion taken back", [&] { open.reset(); }},
      {"an erasure in a transaction",
       [&] {
         open.reset(new Open{model->beginTransaction()});
         books.erase(u"d");
       }},
      {"that erasure taken back", [&] { open.reset(); }},
      {"a copy",
       [&] {
         auto const other = Shelf::create(model);
         for (auto const* title : {u"x", u"y", u"z"}) other->getBooks().insert(makeBook(model, title));
         books.copyContents(other->getBooks());
       }},
  };
  for (auto const& [name, change] : changes) {
    SCOPED_TRACE(name);
    readOnFrom(0);
    // Leaves position 1 as the last one read, so that reading on at 2 after the change is the step
    // to the next entry. A position remembered from before the change would give the wrong book
    // there.
    EXPECT_EQ(books.valueAt(1), books.getAllValues().at(1));
    change();
    readOnFrom(books.size() > 2 ? 2 : 0);
  }
}

}  // namespace
}  // namespace tests
