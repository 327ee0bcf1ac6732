#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/array/Array.hpp"

namespace interpreter {

/// How many lists and records may lie inside each other, in a script and in a file alike. It bounds every recursion.
inline constexpr int maxNesting = 1000;

/// The depth of what lies in a list or record at `depth`. Raises `std::invalid_argument` beyond `maxNesting`.
inline int deeper(int depth) {
  if (depth >= maxNesting) throw std::invalid_argument("The value is nested too deep.");
  return depth + 1;
}

/// Presents a host array in the terms that JSON and Lua share, by one call on the receiver:
///
///     null()                    a 0-by-0 double, or a cell or field that was never set
///     scalar(value)             with a bool, double, int64 or uint64
///     text(characters)
///     record(names, field)      an element of a structure array; `field(i)` presents the value of field i
///     list(count, element)      `element(i)` presents element i
///     objects(array)
///
/// A row or column is one list, and a matrix a list of its rows.
template <class Receiver>
class ValueWalk {
 public:
  explicit ValueWalk(Receiver& receiver) : receiver_(receiver) {}

  void present(nvArray_tag const* array, int depth = 0) {
    if (!array || (array->rows() == 0 && array->columns() == 0 && array->as<std::vector<double>>())) {
      receiver_.null();
    } else {
      std::visit([&](auto const& content) { whole(*array, content, depth); }, array->content());
    }
  }

 private:
  /// Elements of an array that make one list.
  struct Run {
    std::size_t first;
    std::size_t stride;
    std::size_t count;
  };

  void whole(nvArray_tag const& array, matrix::Objects const&, int) { receiver_.objects(array); }

  template <class Content>
  void whole(nvArray_tag const& array, Content const& content, int depth) {
    if (array.rows() > 1 && array.columns() > 1) {
      receiver_.list(array.rows(), [&, inner = deeper(depth)](std::size_t row) {
        run(content, {row, array.rows(), array.columns()}, inner);
      });
    } else if constexpr (std::is_same_v<Content, std::u16string>) {
      receiver_.text(content);
    } else if (array.size() == 1 && !std::is_same_v<Content, matrix::Cells>) {
      element(content, 0, depth);
    } else {
      run(content, {0, 1, array.size()}, depth);
    }
  }

  void run(std::u16string const& characters, Run run, int) {
    std::u16string row;
    for (std::size_t i = 0; i < run.count; ++i) row += characters[run.first + i * run.stride];
    receiver_.text(row);
  }

  void run(auto const& content, Run run, int depth) {
    receiver_.list(run.count,
                   [&, inner = deeper(depth)](std::size_t i) { element(content, run.first + i * run.stride, inner); });
  }

  void element(matrix::Cells const& cells, std::size_t index, int depth) { present(cells[index].get(), depth); }

  void element(matrix::Structure const& structure, std::size_t index, int depth) {
    receiver_.record(structure.fieldNames, [&, inner = deeper(depth)](std::size_t field) {
      present(structure.values[index * structure.fieldNames.size() + field].get(), inner);
    });
  }

  void element(std::vector<matrix::Logical> const& flags, std::size_t index, int) {
    receiver_.scalar(flags[index] != matrix::Logical::False);
  }

  void element(std::vector<std::int32_t> const& numbers, std::size_t index, int) {
    receiver_.scalar(std::int64_t{numbers[index]});
  }

  template <class Number>
  void element(std::vector<Number> const& numbers, std::size_t index, int) {
    receiver_.scalar(numbers[index]);
  }

  Receiver& receiver_;
};

}  // namespace interpreter
