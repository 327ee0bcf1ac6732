/*
 * Gives tests a small model to work on: books, and shelves that contain or merely refer to them. A
 * singleton builds the metamodel on first use, and the handle classes name its members as template
 * arguments. Each `Impl` ties its fields to those properties in its `Properties` list, through
 * which `read`, `assign` and `createInto` work on a field. Changes that reach an element end in
 * `changeHeard`, which passes them to one listener shared by all tests.
 */
#pragma once

// Two small model classes, declared the way the real ones are, with a metamodel of their own.

#include <functional>

#include "model-support/ElementMap.hpp"
#include "model-support/ElementOf.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/model/meta/AbstractMetaPackage.hpp"
#include "platform/model/meta/MetaRegistry.hpp"
#include "platform/model/meta/Package.hpp"

namespace tests {

using namespace rk::zero;

struct ShelvesMeta : meta::AbstractMetaPackage {
  static ShelvesMeta* getInstance() {
    // Built once, at the first call, and deliberately not deleted, so references to it stay valid
    // until the process ends.
    static auto* const instance = new ShelvesMeta;
    return instance;
  }

  /// The next property of `owner`. The meta model must be thawed.
  static meta::Property addProperty(meta::Class const& owner, std::u16string const& name, meta::Type const& type,
                                    ValueFlags kind = ValueFlags::Single, bool composite = false) {
    // The identifier is random, so it differs from run to run and cannot be used as a fixed
    // expectation.
    auto property = createProperty(name, kind, composite, foundation::toText(foundation::randomUuid()));
    property->setOwningType(owner);
    property->setType(type);
    // The index comes from the owner's property count, which makes the order of the calls in the
    // constructor decide the indexes.
    setPropertyIndex(property, static_cast<std::int32_t>(owner->getProperties().size()));
    return property;
  }

  meta::Class BookClass, ShelfClass;
  meta::Property Book_title, Book_pages, Book_sequel;
  meta::Property Shelf_books, Shelf_wanted, Shelf_display, Shelf_annex;

 private:
  ShelvesMeta() {
    // Has to live until the constructor ends, since `addProperty` needs the meta model thawed
    // throughout.
    meta::MetaRegistry::Editing const editing;
    auto const package = addPackage(addRootPackage(u"/shelves"), u"tests");
    // Both classes come before any property, because properties use them as types: a book's sequel
    // is itself a book.
    BookClass = addClass(package, u"Book", ModelElement::metaClass());
    ShelfClass = addClass(package, u"Shelf", ModelElement::metaClass());

    Book_title = addProperty(BookClass, u"title", meta::StandardTypes::stringMeta());
    Book_pages = addProperty(BookClass, u"pages", meta::StandardTypes::integer64Meta());
    // With accessor and mutator both closed to the public, this is the property for trying out
    // access that needs a private tag.
    Book_pages->setIsPublicAccessor(false);
    Book_pages->setIsPublicMutator(false);
    Book_sequel = addProperty(BookClass, u"sequel", BookClass);

    // Composite, so a shelf owns these books, whereas `wanted` below holds the same type without
    // owning it. Both are keyed by title, which is why `Book_title` has to exist by now.
    Shelf_books = addProperty(ShelfClass, u"books", BookClass, ValueFlags::Map, true);
    Shelf_books->setQualifiedBy(Book_title);
    Shelf_wanted = addProperty(ShelfClass, u"wanted", BookClass, ValueFlags::Map);
    Shelf_wanted->setQualifiedBy(Book_title);
    Shelf_display = addProperty(ShelfClass, u"display", BookClass, ValueFlags::Single, true);
    // A shelf inside a shelf, which lets tests build containment several levels deep.
    Shelf_annex = addProperty(ShelfClass, u"annex", ShelfClass, ValueFlags::Single, true);
  }
};

inline ShelvesMeta const& shelves() { return *ShelvesMeta::getInstance(); }

/// While a test sets it, hears each change that reaches an element of the fixture's classes through the one path:
/// `hearer` is the element that hears, `origin` the one that changed. It runs inside `changeHeard`, so must not raise.
inline std::function<void(ModelElement::Impl const& hearer, ModelElement::Impl const& origin)> changeListener;

class Book : public HandleOf<Book, &ShelvesMeta::BookClass> {
 public:
  class Impl;
  static auto const& title() { return queryHandle<std::u16string, &ShelvesMeta::Book_title>(); }
};

class Book::Impl : public ElementOf<Book> {
 public:
  using ElementOf::ElementOf;

  std::u16string const& getTitle() const { return title_; }
  // The member pointer picks the entry in `Properties`, so a field that is missing there cannot be
  // assigned this way.
  void setTitle(std::u16string const& title) { assign<&Impl::title_>(title); }
  std::int64_t getPages() const { return pages_; }
  void setPages(std::int64_t pages) { assign<&Impl::pages_>(pages); }
  Book getSequel() const { return read<&Impl::sequel_>(); }
  void setSequel(Book const& sequel) { assign<&Impl::sequel_>(sequel); }
  void changeHeard(ModelElement::Impl& origin) override {
    // Without a listener a change passes silently.
    if (changeListener) changeListener(*this, origin);
  }

 private:
  std::u16string title_;
  std::int64_t pages_;
  Book sequel_;

 public:
  using Properties = PropertyList<Attribute<&Impl::title_, &ShelvesMeta::Book_title>,
                                  Attribute<&Impl::pages_, &ShelvesMeta::Book_pages, 100>,
                                  Reference<&Impl::sequel_, &ShelvesMeta::Book_sequel>>;
};

class Shelf : public HandleOf<Shelf, &ShelvesMeta::ShelfClass> {
 public:
  class Impl;
};

class Shelf::Impl : public ElementOf<Shelf> {
 public:
  using Books = ElementMap<std::u16string, Book>;
  using Wanted = UnorderedElementMap<std::u16string, Book>;
  using ElementOf::ElementOf;

  // Returns the collection for changing although the method is const, so callers insert and erase
  // through this reference.
  Books& getBooks() const { return read<&Impl::books_>(); }
  // Builds the book straight into the owned map, so no separate insertion follows.
  Book createIntoBooks(Book::BuilderWrapper book) { return createInto<&Impl::books_>(book, {}); }
  Wanted& getWanted() const { return read<&Impl::wanted_>(); }
  Book getDisplay() const { return read<&Impl::display_>(); }
  // `display_` is a containment, so the shelf becomes the owner of the book and does not just
  // point to it.
  void setDisplay(Book const& book) { assign<&Impl::display_>(book); }
  void setAnnex(Shelf const& shelf) { assign<&Impl::annex_>(shelf); }
  void changeHeard(ModelElement::Impl& origin) override {
    if (changeListener) changeListener(*this, origin);
  }

 private:
  std::unique_ptr<Books> books_;
  std::unique_ptr<Wanted> wanted_;
  Book display_;
  Shelf annex_;

 public:
  using Properties = PropertyList<Containments<&Impl::books_, &ShelvesMeta::Shelf_books, &Book::Impl::getTitle>,
                                  References<&Impl::wanted_, &ShelvesMeta::Shelf_wanted, &Book::Impl::getTitle>,
                                  Containment<&Impl::display_, &ShelvesMeta::Shelf_display>,
                                  Containment<&Impl::annex_, &ShelvesMeta::Shelf_annex>>;
};

// The title is set before the book is returned because shelves take it as the key when a book is
// inserted.
inline Book makeBook(Model const& model, std::u16string const& title) {
  auto book = Book::create(model);
  book->setTitle(title);
  return book;
}

/// A proxy in `model` that stands for `book`.
inline Book makeProxy(Model const& model, Book const& book) {
  auto proxy = Book::create(model);
  // The flag is true when the book lives in the proxy's own model and false when it belongs to
  // another one.
  proxy->convertToProxy(book->getPersistentProxyId(book->getModel() == model));
  return proxy;
}

}  // namespace tests
