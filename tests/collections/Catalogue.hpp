#pragma once

// The fixture of the tests of sequences and sets: a catalogue and three books in one model, one in another.

#include <gmock/gmock.h>

#include "tests/collections/CatalogueClass.hpp"
#include "tests/support/Raises.hpp"

namespace tests {

struct CatalogueTest : testing::Test {
  CatalogueTest() { catalogues(); }

  /// Whether the action tells the catalogue of a change. What it does is undone.
  bool announces(auto const& action) {
    auto const transaction = model->beginTransaction();
    action();
    return transaction.getStorage(catalogue) != nullptr;
  }

  Book destroyedBook() {
    auto book = Book::create(model);
    book->destroy();
    return book;
  }

  /// A proxy of a book that does not exist.
  Book lostProxy() { return makeProxy(model, destroyedBook()); }

  Model model = Model::create();
  Model far = Model::create(model->getModelConstellation());
  Catalogue catalogue = Catalogue::create(model);
  Book a = Book::create(model), b = Book::create(model), c = Book::create(model);
  Book farBook = Book::create(far);
};

inline GenericSequenceInterface& generic(ReferenceSequence const& sequence) {
  return dynamic_cast<GenericSequenceInterface&>(*sequence.getGenericInterface());
}

}  // namespace tests
