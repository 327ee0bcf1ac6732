// How the collections of elements grow: each row compares a call on a collection with 16 times the entries with the
// same call on one with the entries.

#include <vector>

#include <benchmark/benchmark.h>

#include "Comparison.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "tests/collections/CatalogueClass.hpp"

namespace benchmarks {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;
using rk::zero::Model;
using rk::zero::ProxyId;
using tests::Book;
using tests::Catalogue;
using tests::Shelf;

constexpr std::size_t growth = 16;

struct Catalogued {
  explicit Catalogued(std::size_t books) {
    tests::catalogues();
    for (std::size_t i = 0; i < books; ++i) shelved.push_back(Book::create(model));
  }

  Model const model = Model::create();
  Catalogue const catalogue = Catalogue::create(model);
  std::vector<Book> shelved;
  Book const extra = Book::create(model);
};

/// A proxy of a book that no model has.
Book lostProxy(Model const& model) {
  auto proxy = Book::create(model);
  proxy->convertToProxy(ProxyId{Book::metaClass()->getQualifiedName(),
                                fl::i18n::to_ustring(foundation::toText(foundation::randomUuid())), std::nullopt});
  return proxy;
}

/// A lookup in a keyed map that also holds `Proxies` proxies that cannot be resolved.
template <std::size_t Proxies>
void mapLookupAmongProxies(State& state) {
  tests::shelves();
  Model const model = Model::create();
  auto const shelf = Shelf::create(model);
  auto& wanted = shelf->getWanted();
  wanted.insert(tests::makeBook(model, u"present"));
  for (std::size_t i = 0; i < Proxies; ++i) wanted.insert(lostProxy(model));
  for (auto _ : state) DoNotOptimize(shelf->getWanted().find(u"present"));
}

/// Reading one entry of a composite sequence of `Entries` proxies, which resolves it.
template <std::size_t Entries>
void readProxyOfComposite(State& state) {
  Catalogued const work(Entries);
  auto& volumes = *work.catalogue->volumes;
  auto next = Entries;
  for (auto _ : state) {
    if (next == Entries) {
      state.PauseTiming();
      volumes.clear();
      for (auto const& book : work.shelved) volumes.push_back(tests::makeProxy(work.model, book));
      next = 0;
      state.ResumeTiming();
    }
    DoNotOptimize(volumes.at(next++));
  }
}

/// Reading a set of `Entries` books right after a book of an unrelated model has become a proxy.
template <std::size_t Entries>
void readSetAfterAnUnrelatedConversion(State& state) {
  Catalogued const work(Entries);
  auto& favourites = *work.catalogue->favourites;
  for (auto const& book : work.shelved) favourites.insert(book);
  Model const unrelated = Model::create();
  auto const* const generic = favourites.getGenericInterface();
  for (auto _ : state) {
    lostProxy(unrelated);
    DoNotOptimize(favourites.valueCount());
    DoNotOptimize(generic->genericContains(work.extra));
  }
}

using Books = tests::ElementSequence<Book>;

Books& volumesOf(Catalogue const& catalogue) { return *catalogue->volumes; }

Books& filteredRankingOf(Catalogue const& catalogue) {
  catalogue->ranking->attachFilter();
  return *catalogue->ranking;
}

/// Runs `step` on the sequence that `sequenceOf` picks from a catalogue, filled with `Entries` books first.
template <std::size_t Entries, Books& (*sequenceOf)(Catalogue const&), void (*step)(Books&, Catalogued const&)>
void onFilledSequence(State& state) {
  Catalogued const work(Entries);
  auto& books = sequenceOf(work.catalogue);
  for (auto const& book : work.shelved) books.push_back(book);
  for (auto _ : state) step(books, work);
}

void eraseLast(Books& books) { books.erase(books.begin() + (books.size() - 1)); }

void appendAndEraseLast(Books& books, Catalogued const& work) {
  books.push_back(work.extra);
  eraseLast(books);
}

void insertAtEndAndEraseLast(Books& books, Catalogued const& work) {
  books.insert(books.end(), work.extra);
  eraseLast(books);
}

void appendNewAndDestroy(Books& books, Catalogued const& work) {
  auto const book = Book::create(work.model);
  books.push_back(book);
  book->destroy();
}

/// A row of growth: the work at 16 times the size over the same at the size.
Comparison grows(char const* work, void (*large)(State&), char const* baseline, void (*small)(State&)) {
  return {{work, large}, {baseline, small}, 2};
}

/// The same for a step on a filled sequence, at 100,000 entries over 6,250.
template <Books& (*sequenceOf)(Catalogue const&), void (*step)(Books&, Catalogued const&)>
Comparison growsFilled(char const* work, char const* baseline) {
  constexpr std::size_t entries = 6'250;
  return grows(work, onFilledSequence<entries * growth, sequenceOf, step>, baseline,
               onFilledSequence<entries, sequenceOf, step>);
}

Comparisons const rows{
    grows("a map lookup among 16,000 unresolved proxies", mapLookupAmongProxies<1'000 * growth>, "the same among 1,000",
          mapLookupAmongProxies<1'000>),
    {{"reading a set of 64,000 after a book of another model has become a proxy",
      readSetAfterAnUnrelatedConversion<64'000>},
     {"the same for a set of 1,000", readSetAfterAnUnrelatedConversion<1'000>},
     2},
    grows("reading a proxy of a composite sequence of 16,000", readProxyOfComposite<1'000 * growth>,
          "the same of 1,000", readProxyOfComposite<1'000>),
    growsFilled<volumesOf, appendAndEraseLast>("erasing the last of 100,000 entries of a composite sequence",
                                               "the same of 6,250"),
    growsFilled<volumesOf, appendNewAndDestroy>(
        "destroying the element of the last of 100,000 entries of a composite sequence", "the same of 6,250 entries"),
    growsFilled<filteredRankingOf, appendAndEraseLast>("unique `push_back` to a filtered sequence of 100,000",
                                                       "the same to 6,250"),
    growsFilled<filteredRankingOf, insertAtEndAndEraseLast>("unique `insert` into a filtered sequence of 100,000",
                                                            "the same into 6,250"),
};

}  // namespace
}  // namespace benchmarks
