/*
 * Checks how book and shelf elements behave through their handles, builders and reflection:
 * creation, access rights, containment, keyed maps, proxies and the frozen meta model. The fixture
 * gives each test a fresh model with one book titled 'a' and one empty shelf, so expected keys and
 * identifiers follow from that start. Several tests try a refused change through EXPECT_RAISES and
 * then read the state again, to show that the refusal left it as it was.
 */
#include <gmock/gmock.h>

#include "platform/foundation/Uuid.hpp"
#include "tests/support/Raises.hpp"
#include "tests/support/Shelves.hpp"

namespace tests {
namespace {

using namespace std::string_literals;
using enum ModelElement::Impl::ReflectionPrivateTag;

// The title is stored as a Value under its meta property. No element exists until the builder is
// run, so the result can be nested in a shelf's builder or handed to createIntoBooks.
std::unique_ptr<Book::Builder> bookBuilder(std::u16string const& title) {
  auto builder = std::make_unique<Book::Builder>();
  builder->setOrAdd(shelves().Book_title, Value::create(title));
  return builder;
}

struct ElementPattern : testing::Test {
  // Has to stay the first member: the book and the shelf below are created in it, and members are
  // initialised in the order of declaration.
  Model model = Model::create();
  Book book = makeBook(model, u"a");
  Shelf shelf = Shelf::create(model);
};

TEST_F(ElementPattern, CreatesWithDefaultsAndAnIdentifierOfItsOwn) {
  EXPECT_EQ(book->getPages(), 100);
  EXPECT_NE(book->getUuid(), shelf->getUuid());
  EXPECT_EQ(model->findElement(book->getUuid()), book);
  EXPECT_RAISES("UniquenessConstraint", Book::create(model, book->getUuid()));
  EXPECT_EQ(raisedText([&] { Book::create(model, book->getUuid()); }),
            "Another element of the model already has the identifier '" + foundation::toText(book->getUuid()) + "'.");
  // Model() is an empty handle, unlike Model::create(). A builder without a model can be
  // constructed; only its create() raises.
  EXPECT_RAISES("CannotCreateWithoutModel", Book::create(Model()));
  EXPECT_RAISES("CannotCreateWithoutModel", Book::Builder().create());
}

TEST_F(ElementPattern, ReflectionRespectsTypesAndAccess) {
  auto const& pages = shelves().Book_pages;
  book->setPropertyValue(pages, Value::create(std::int64_t{7}), PRIVATE_ACCESS);
  EXPECT_EQ(book->getPropertyValue(pages, PRIVATE_ACCESS).getValue<std::int64_t>(), 7);
  EXPECT_EQ(book->getPropertyByIndex(2), pages);
  // An index past the last property gives an empty property instead of raising.
  EXPECT_FALSE(book->getPropertyByIndex(4));

  // Without private access the property looks absent: the query answers false, while reading and
  // writing raise. The plain getter at the end still gives 7, so neither the 8 nor the text got
  // in.
  EXPECT_FALSE(book->hasPropertyValue(pages, PUBLIC_ACCESS));
  EXPECT_RAISES("InvalidValue", book->getPropertyValue(pages, PUBLIC_ACCESS));
  EXPECT_RAISES("InvalidValue", book->setPropertyValue(pages, Value::create(std::int64_t{8}), PUBLIC_ACCESS));
  EXPECT_RAISES("CannotCastIncompatibleTypes", book->setPropertyValue(pages, Value::create(u"8"s), PRIVATE_ACCESS));
  // The property belongs to the class of shelves, so even private access to a book does not reach
  // it.
  EXPECT_RAISES("InvalidValue", book->getPropertyValue(shelves().Shelf_books, PRIVATE_ACCESS));
  EXPECT_EQ(book->getPages(), 7);

  // The value refers to the shelf's own map and not to a copy, hence the comparison of addresses.
  EXPECT_EQ(shelf->getPropertyValue(shelves().Shelf_books, PUBLIC_ACCESS).getCollection(), &shelf->getBooks());
}

TEST_F(ElementPattern, BuilderCreatesContentsAndReferences) {
  Shelf::Builder builder(model);
  builder.setOrAdd(shelves().Shelf_books, bookBuilder(u"b"));
  builder.setOrAdd(shelves().Shelf_display, bookBuilder(u"c"));
  builder.setOrAdd(shelves().Shelf_wanted, Value::create(book));
  // A containment takes a nested builder of the right class, but neither a shelf's builder nor an
  // existing element. Both refusals leave the builder usable, as create() shows below.
  EXPECT_RAISES("InvalidValue", builder.setOrAdd(shelves().Shelf_books, std::make_unique<Shelf::Builder>()));
  EXPECT_RAISES("InvalidValue", builder.setOrAdd(shelves().Shelf_books, Value::create(book)));

  auto const built = builder.create();
  EXPECT_EQ(built->getBooks()[u"b"]->container(), built);
  EXPECT_EQ(built->getBooks()[u"b"]->getPages(), 100);
  EXPECT_EQ(built->getDisplay()->getTitle(), u"c");
  EXPECT_EQ(built->getWanted()[u"a"], book);
  // Being wanted is a plain reference, so it gives the book no container.
  EXPECT_FALSE(book->container());
}

TEST_F(ElementPattern, AFailedCreationLeavesNothing) {
  shelf->createIntoBooks(*bookBuilder(u"b"));
  auto const before = model->getElements();

  Shelf::Builder builder(model);
  builder.setOrAdd(shelves().Shelf_books, bookBuilder(u"twice"));
  builder.setOrAdd(shelves().Shelf_books, bookBuilder(u"twice"));
  // The builder accepts both equal titles; they collide only in create(). Neither the new shelf
  // nor a first 'twice' may then remain among the elements.
  EXPECT_RAISES("UniquenessConstraint", builder.create());
  EXPECT_RAISES("UniquenessConstraint", shelf->createIntoBooks(*bookBuilder(u"b")));
  EXPECT_EQ(model->getElements(), before);
}

TEST_F(ElementPattern, AKeyMovesItsElementWithinTheMap) {
  shelf->getBooks().insert(book);
  shelf->getBooks().insert(makeBook(model, u"b"));

  EXPECT_RAISES("UniquenessConstraint", book->setTitle(u"b"));
  EXPECT_EQ(raisedText([&] { book->setTitle(u"b"); }),
            "Another element already has the key 'b' in the map 'books' of class 'tests.Shelf'.");
  EXPECT_EQ(shelf->getBooks()[u"a"], book);

  // A free key moves the entry: 'a' finds nothing, 'c' finds the same book, and the container
  // stays.
  book->setTitle(u"c");
  EXPECT_FALSE(shelf->getBooks()[u"a"]);
  EXPECT_EQ(shelf->getBooks()[u"c"], book);
  EXPECT_EQ(book->container(), shelf);
}

TEST_F(ElementPattern, AnElementHasOneContainerInItsOwnModel) {
  shelf->getBooks().insert(book);
  auto const other = Shelf::create(model);
  // No erase is needed: entering a second container takes the book out of the first.
  other->setDisplay(book);
  EXPECT_TRUE(shelf->getBooks().empty());
  EXPECT_EQ(book->container(), other);

  other->setDisplay(makeBook(model, u"b"));
  // Replacing the display releases the book, but the fixture's handle keeps it alive without a
  // container.
  EXPECT_TRUE(book && !book->container());

  shelf->setAnnex(other);
  // The shelf already contains the other one, so this would close a cycle.
  EXPECT_RAISES("InvalidValue", other->setAnnex(shelf));
  auto const elsewhere = Model::create();
  EXPECT_RAISES("CannotCreateCrossModelAssociation", shelf->setDisplay(Book::create(elsewhere)));
}

TEST_F(ElementPattern, ADeadReferenceIsKeptOnlyWithinItsModel) {
  auto const elsewhere = Model::create();
  for (auto const& sequel : {Book::create(model), Book::create(elsewhere)}) {
    book->setSequel(sequel);
    sequel->destroy();
    // Taken after the destruction, so that only the read below can account for a higher revision.
    auto const revision = book->revision();
    EXPECT_EQ(book->getSequel(), sequel->getModel() == model ? sequel : Book());
    // A read that lets go of the dead element changes the slot, as a setter would.
    EXPECT_EQ(book->revision() > revision, sequel->getModel() != model);
  }
}

TEST_F(ElementPattern, AProxyRefusesChangesAndResolvesWithinTheConstellation) {
  auto const elsewhere = Model::create();
  auto const target = makeBook(elsewhere, u"far");
  auto const proxy = makeProxy(model, target);
  EXPECT_RAISES("CannotModifyProxy", proxy->setTitle(u""));

  book->setSequel(proxy);
  EXPECT_EQ(book->getSequel(), proxy);
  elsewhere->migrateToConstellation(model->getModelConstellation());
  // This read leaves the proxy in the slot although its target is now reachable. It has to come
  // before getSequel(), which puts the target in its place.
  EXPECT_EQ(book->getPropertyValue(shelves().Book_sequel, NO_PROXY_RESOLVE).getValue<Book>(), proxy);
  auto const revision = book->revision();
  EXPECT_EQ(book->getSequel(), target);
  // What is derived from the book follows a proxy resolved in place.
  EXPECT_GT(book->revision(), revision);
}

TEST_F(ElementPattern, QueryHandlesNameTheirProperties) {
  query::AbstractQuery query;
  Book::Constrainables const constrainables({query, query::SearchClassMatchMode::Exact});
  EXPECT_EQ(constrainables.getMetaClass(), Book::metaClass());
  EXPECT_EQ(constrainables.get<&ShelvesMeta::Book_sequel>().getProperty(), shelves().Book_sequel);
  EXPECT_EQ(Book::title().getProperty(), shelves().Book_title);
}

TEST_F(ElementPattern, TheMetaModelIsFrozen) {
  EXPECT_RAISES("InvalidValue", Book::metaClass()->destroy());
  EXPECT_RAISES("InvalidValue", Book::metaClass()->setName(u"Scroll"));
  EXPECT_RAISES("InvalidValue", Book::metaClass()->getModel()->destroy());
}

}  // namespace
}  // namespace tests
