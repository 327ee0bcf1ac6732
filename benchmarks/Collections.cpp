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

/// Appending to a composite sequence of `Entries` books and erasing the last entry again.
template <std::size_t Entries>
void eraseLastOfComposite(State& state) {
  Catalogued const work(Entries);
  auto& volumes = *work.catalogue->volumes;
  for (auto const& book : work.shelved) volumes.push_back(book);
  for (auto _ : state) {
    volumes.push_back(work.extra);
    volumes.erase(volumes.begin() + (volumes.size() - 1));
  }
}

/// Appending a new book to a composite sequence of `Entries` books and destroying it.
template <std::size_t Entries>
void destroyLastOfComposite(State& state) {
  Catalogued const work(Entries);
  auto& volumes = *work.catalogue->volumes;
  for (auto const& book : work.shelved) volumes.push_back(book);
  for (auto _ : state) {
    auto const book = Book::create(work.model);
    volumes.push_back(book);
    book->destroy();
  }
}

/// Adding a book to a unique sequence of `Entries` books that has a filter, through `add`, and erasing it again.
template <std::size_t Entries>
void addToUniqueFiltered(State& state, auto const& add) {
  Catalogued const work(Entries);
  auto& ranking = *work.catalogue->ranking;
  ranking.attachFilter();
  for (auto const& book : work.shelved) ranking.push_back(book);
  for (auto _ : state) {
    add(ranking, work.extra);
    ranking.erase(ranking.begin() + (ranking.size() - 1));
  }
}

template <std::size_t Entries>
void pushBackUnique(State& state) {
  addToUniqueFiltered<Entries>(state, [](auto& ranking, Book const& book) { ranking.push_back(book); });
}

template <std::size_t Entries>
void insertUnique(State& state) {
  addToUniqueFiltered<Entries>(state, [](auto& ranking, Book const& book) { ranking.insert(ranking.end(), book); });
}

Comparisons const rows{
    {{"a map lookup among 16,000 unresolved proxies", mapLookupAmongProxies<1'000 * growth>},
     {"the same among 1,000", mapLookupAmongProxies<1'000>},
     2},
    {{"reading a proxy of a composite sequence of 16,000", readProxyOfComposite<1'000 * growth>},
     {"the same of 1,000", readProxyOfComposite<1'000>},
     2},
    {{"erasing the last of 100,000 entries of a composite sequence", eraseLastOfComposite<6'250 * growth>},
     {"the same of 6,250", eraseLastOfComposite<6'250>},
     2},
    {{"destroying the element of the last of 100,000 entries of a composite sequence",
      destroyLastOfComposite<6'250 * growth>},
     {"the same of 6,250 entries", destroyLastOfComposite<6'250>},
     2},
    {{"unique `push_back` to a filtered sequence of 100,000", pushBackUnique<6'250 * growth>},
     {"the same to 6,250", pushBackUnique<6'250>},
     2},
    {{"unique `insert` into a filtered sequence of 100,000", insertUnique<6'250 * growth>},
     {"the same into 6,250", insertUnique<6'250>},
     2},
};

}  // namespace
}  // namespace benchmarks
