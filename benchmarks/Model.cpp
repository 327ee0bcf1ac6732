// What one change costs in a big collection or model, at two sizes: transactions and the lifetime of elements.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Comparison.hpp"
#include "tests/support/Shelves.hpp"

namespace benchmarks {
namespace {

using benchmark::DoNotOptimize;
using benchmark::State;
using tests::Book;
using tests::Shelf;

constexpr std::size_t small = 6'250;
constexpr std::size_t large = 16 * small;

/// In the order of the numbers, so that a map holds its books in the order in which they came.
std::u16string title(std::size_t number) {
  auto const digits = std::to_string(number);
  return u"book_" + std::u16string(6 - digits.size(), u'0') + std::u16string(digits.begin(), digits.end());
}

/// A shelf whose map contains `books` books, and another one that is empty.
struct Stocked {
  explicit Stocked(std::size_t books) {
    for (std::size_t i = 0; i < books; ++i) shelf->getBooks().insert(tests::makeBook(model, title(i)));
  }

  rk::zero::Model const model = rk::zero::Model::create();
  Shelf const shelf = Shelf::create(model);
  Shelf const other = Shelf::create(model);
};

/// The setter moves the entry, in a transaction of its own.
template <std::size_t Books>
void rekey(State& state) {
  Stocked const work(Books);
  auto const book = work.shelf->getBooks()[title(Books / 2)];
  bool renamed = false;
  for (auto _ : state) book->setTitle((renamed = !renamed) ? u"renamed" : title(Books / 2));
}

/// Taken out again with no transaction open, which saves nothing.
template <std::size_t Books>
void insertInTransaction(State& state) {
  Stocked const work(Books);
  auto const book = tests::makeBook(work.model, u"inserted");
  for (auto _ : state) {
    auto transaction = work.model->beginTransaction();
    work.shelf->getBooks().insert(book);
    transaction.commit();
    work.shelf->getBooks().erase(u"inserted");
  }
}

/// The changes of a transaction that has inserted one book, asked again and again while it is open.
template <std::size_t Books>
void changesAfterAnInsertion(State& state) {
  Stocked const work(Books);
  auto transaction = work.model->beginTransaction();
  work.shelf->getBooks().insert(tests::makeBook(work.model, u"inserted"));
  for (auto _ : state) DoNotOptimize(transaction.getChanges());
}

/// A book made into the map in a transaction of its own, and taken out again with no transaction open.
template <std::size_t Books>
void createInto(State& state) {
  Stocked const work(Books);
  tests::Book::Builder builder;
  builder.setOrAdd(tests::shelves().Book_title, rk::zero::Value::create(std::u16string(u"created")));
  for (auto _ : state) {
    work.shelf->createIntoBooks(builder);
    work.shelf->getBooks().erase(u"created");
  }
}

/// The book leaves the map for the other shelf's single containment, and is put back with no transaction open.
template <std::size_t Books>
void moveIntoSingle(State& state) {
  Stocked const work(Books);
  auto const book = work.shelf->getBooks()[title(Books / 2)];
  for (auto _ : state) {
    work.other->setDisplay(book);
    work.shelf->getBooks().insert(book);
  }
}

/// Nobody holds the shelf, which waits for the handles to its books; they go in the order in which they came.
template <std::size_t Books>
void releaseValues(State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    rk::zero::Model model;
    std::vector<Book> values;
    {
      Stocked const work(Books);
      model = work.model;
      values = work.shelf->getBooks().values();
    }
    state.ResumeTiming();
    for (auto& value : values) value = {};
  }
}

/// The index of identifiers that the search uses has to know the book again.
template <std::size_t Books>
void abandonDestruction(State& state) {
  auto const model = rk::zero::Model::create();
  std::vector<Book> books;
  for (std::size_t i = 0; i < Books; ++i) books.push_back(Book::create(model));
  auto const& victim = books[Books / 2];
  auto const uuid = books[Books / 3]->getUuid();
  for (auto _ : state) {
    {
      auto const abandoned = model->beginTransaction();
      victim->destroy();
    }
    DoNotOptimize(model->findElement(uuid));
  }
}

/// Each level opens a transaction inside the last and changes a book of its own; then each commits into the next.
void nestAndCommit(std::vector<Book> const& books, std::size_t level, std::int64_t pages) {
  if (level == books.size()) return;
  auto transaction = books[level]->getModel()->beginTransaction();
  books[level]->setPages(pages);
  nestAndCommit(books, level + 1, pages);
  transaction.commit();
}

template <std::size_t Depth>
void nestedCommits(State& state) {
  auto const model = rk::zero::Model::create();
  std::vector<Book> books;
  for (std::size_t i = 0; i < Depth; ++i) books.push_back(Book::create(model));
  std::int64_t pages = 0;
  for (auto _ : state) nestAndCommit(books, 0, ++pages);
}

Comparisons const rows{
    {{"re-keying an entry of a map of 100,000", rekey<large>}, {"the same in a map of 6,250", rekey<small>}, 2},
    {{"an insertion into a map of 100,000, in a transaction", insertInTransaction<large>},
     {"the same into a map of 6,250", insertInTransaction<small>},
     2},
    {{"`getChanges` after one change to a map of 100,000", changesAfterAnInsertion<large>},
     {"the same after one change to a map of 6,250", changesAfterAnInsertion<small>},
     2},
    {{"`createInto` a map of 100,000", createInto<large>}, {"`createInto` a map of 6,250", createInto<small>}, 2},
    {{"moving an element of a map of 100,000 into a single containment", moveIntoSingle<large>},
     {"the same out of a map of 6,250", moveIntoSingle<small>},
     2},
    {{"releasing a value of a map of 16,000 that nobody holds", releaseValues<16'000>, false, 16'000},
     {"the same in a map of 1,000", releaseValues<1'000>, false, 1'000},
     2},
    {{"a destruction abandoned, and a search, in a model of 100,000", abandonDestruction<large>},
     {"the same in a model of 6,250", abandonDestruction<small>},
     2},
    {{"a level of 6,400 nested transactions that each change an element and commit, per level", nestedCommits<6'400>,
      false, 6'400},
     {"the same with 100 levels", nestedCommits<100>, false, 100},
     2},
};

}  // namespace
}  // namespace benchmarks
