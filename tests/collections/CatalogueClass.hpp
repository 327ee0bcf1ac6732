/*
 * Builds a small metamodel at run time, with a Catalogue class and a Grade enum, and binds each
 * property to a collection member of Catalogue::Impl through its Properties list. The first call
 * of getInstance registers everything; later calls return the same package.
 */
#pragma once

// A model class with a property for each kind of sequence and set.

#include "collections/ElementSequence.hpp"
#include "collections/PrimitiveSequence.hpp"
#include "collections/PrimitiveSet.hpp"
#include "collections/UnorderedElementSet.hpp"
#include "collections/UnorderedPrimitiveSet.hpp"
#include "platform/model/meta/Enum.hpp"
#include "tests/support/Shelves.hpp"

namespace tests {

enum class Grade { Poor, Fair, Good };
constexpr std::u16string_view qualifiedName(Grade) { return u"grading.Grade"; }

struct CatalogueMeta : meta::AbstractMetaPackage {
  static CatalogueMeta* getInstance() {
    // Never deleted, so the handles in the package stay usable while other statics are being
    // destroyed.
    static auto* const instance = new CatalogueMeta;
    return instance;
  }

  meta::Class CatalogueClass;
  meta::Enum GradeEnum;
  meta::Property volumes, loans, ranking, boxed, favourites, grades, scale, awarded, readers;

 private:
  CatalogueMeta() {
    // Lives to the end of the constructor, so that every registration below falls within one
    // editing scope.
    meta::MetaRegistry::Editing const editing;
    auto const package = addPackage(addRootPackage(u"/catalogues"), u"grading");
    CatalogueClass = addClass(package, u"Catalogue", ModelElement::metaClass());
    // The id differs in each process, so nothing may depend on it beyond one run.
    GradeEnum = createEnum(u"Grade", foundation::toText(foundation::randomUuid()));
    GradeEnum->setOwningPackage(package);
    registry().registerType(GradeEnum, nullptr, nullptr);

    // Only volumes and boxed pass a trailing true, and they are the two bound as Containments
    // below.
    auto const add = [&](auto... facts) { return ShelvesMeta::addProperty(CatalogueClass, facts...); };
    volumes = add(u"volumes", Book::metaClass(), ValueFlags::Sequence, true);
    loans = add(u"loans", Book::metaClass(), ValueFlags::Sequence);
    ranking = add(u"ranking", Book::metaClass(), ValueFlags::Sequence);
    boxed = add(u"boxed", Book::metaClass(), ValueFlags::Set, true);
    favourites = add(u"favourites", Book::metaClass(), ValueFlags::Set);
    grades = add(u"grades", GradeEnum, ValueFlags::Sequence);
    scale = add(u"scale", GradeEnum, ValueFlags::Sequence);
    awarded = add(u"awarded", GradeEnum, ValueFlags::Set);
    readers = add(u"readers", meta::StandardTypes::uuidMeta(), ValueFlags::Set);
  }
};

inline CatalogueMeta const& catalogues() { return *CatalogueMeta::getInstance(); }

class Catalogue : public HandleOf<Catalogue, &CatalogueMeta::CatalogueClass> {
 public:
  class Impl;
};

class Catalogue::Impl : public ElementOf<Catalogue> {
 public:
  using ElementOf::ElementOf;

  // Does not call the base version: without a listener, the change ends here.
  void changeHeard(ModelElement::Impl& origin) override {
    if (changeListener) changeListener(*this, origin);
  }

  // Of these three, only ranking is unique, by the true in its Properties entry; volumes and loans
  // may hold a book twice.
  std::unique_ptr<ElementSequence<Book>> volumes, loans, ranking;
  std::unique_ptr<UnorderedElementSet<Book>> boxed, favourites;
  std::unique_ptr<PrimitiveSequence<Grade>> grades, scale;
  std::unique_ptr<PrimitiveSet<Grade>> awarded;
  std::unique_ptr<UnorderedPrimitiveSet<boost::uuids::uuid>> readers;

  using Properties = PropertyList<
      Containments<&Impl::volumes, &CatalogueMeta::volumes, false>,
      References<&Impl::loans, &CatalogueMeta::loans, false>, References<&Impl::ranking, &CatalogueMeta::ranking, true>,
      Containments<&Impl::boxed, &CatalogueMeta::boxed>, References<&Impl::favourites, &CatalogueMeta::favourites>,
      Values<&Impl::grades, &CatalogueMeta::grades, false>, Values<&Impl::scale, &CatalogueMeta::scale, true>,
      Values<&Impl::awarded, &CatalogueMeta::awarded>, Values<&Impl::readers, &CatalogueMeta::readers>>;
};

}  // namespace tests
