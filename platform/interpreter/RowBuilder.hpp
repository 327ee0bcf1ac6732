#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include <boost/container/small_vector.hpp>

#include "platform/array/Array.hpp"

namespace interpreter {

/// Makes the host array for a list: two or more numbers, all double or all int64, give a numeric row, and anything else
/// a cell row.
class RowBuilder {
 public:
  /// Called with a count before the builder itself makes that many cells of numbers. It may raise to stop the row.
  using CellsOfNumbers = std::function<void(std::size_t count)>;

  explicit RowBuilder(CellsOfNumbers beforeCellsOfNumbers = {})
      : beforeCellsOfNumbers_(std::move(beforeCellsOfNumbers)) {}

  void add(double number);
  void add(std::int64_t number);
  /// For an element that is neither.
  void add(matrix::unique_nvarray_ptr element);

  matrix::unique_nvarray_ptr finish() &&;

 private:
  void moveNumbersToCells();
  void announceCellsOfNumbers(std::size_t count) const;

  // At most one of the three holds anything.
  boost::container::small_vector<double, 16> doubles_;
  boost::container::small_vector<std::int64_t, 16> integers_;
  matrix::Cells cells_;
  CellsOfNumbers beforeCellsOfNumbers_;
};

}  // namespace interpreter
