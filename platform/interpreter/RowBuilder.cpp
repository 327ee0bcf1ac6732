/*
 * Gathers the elements of a list and picks its host array at the end. Numbers wait in a plain
 * buffer while all have one type; the first element that breaks this moves them into cells in
 * their order, and everything later joins them there.
 */
#include "platform/interpreter/RowBuilder.hpp"

namespace interpreter {

void RowBuilder::add(double number) {
  if (integers_.empty() && cells_.empty()) {
    doubles_.push_back(number);
  } else {
    // For the list 1, 2.5 this announces the 2.5, and the add below then announces the buffered 1.
    announceCellsOfNumbers(1);
    add(matrix::create(number));
  }
}

void RowBuilder::add(std::int64_t number) {
  if (doubles_.empty() && cells_.empty()) {
    integers_.push_back(number);
  } else {
    announceCellsOfNumbers(1);
    add(matrix::create(number));
  }
}

void RowBuilder::add(matrix::unique_nvarray_ptr element) {
  moveNumbersToCells();
  cells_.push_back(matrix::share(std::move(element)));
}

matrix::unique_nvarray_ptr RowBuilder::finish() && {
  if (doubles_.size() >= 2) return matrix::create(std::vector(doubles_.data(), doubles_.data() + doubles_.size()));
  if (integers_.size() >= 2) return matrix::create(std::vector(integers_.data(), integers_.data() + integers_.size()));
  // A single number also ends up here, so {5} gives one cell.
  moveNumbersToCells();
  return matrix::create(std::move(cells_));
}

void RowBuilder::announceCellsOfNumbers(std::size_t count) const {
  if (count > 0 && beforeCellsOfNumbers_) beforeCellsOfNumbers_(count);
}

void RowBuilder::moveNumbersToCells() {
  announceCellsOfNumbers(doubles_.size() + integers_.size());
  for (auto const number : doubles_) cells_.push_back(matrix::share(matrix::create(number)));
  for (auto const number : integers_) cells_.push_back(matrix::share(matrix::create(number)));
  doubles_.clear();
  integers_.clear();
}

}  // namespace interpreter
