#pragma once

// Host arrays: the values of the host language.
//
// An array is either owned or shared. An owned array has one owner, who may change it; it travels as a plain
// `nvArray_tag*` or in a `unique_nvarray_ptr`. A shared array is reference-counted and never changes again. The arrays
// inside a cell or structure array are always shared, so a copy of the outer array is independent of the original.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "platform/foundation/Api.hpp"

class nvArray_tag;

enum class nvClassID { Cell = 1, Structure = 2, Logical = 3, Character = 4, Object, Double, Int32 = 12, Int64, UInt64 };

namespace matrix {

using unique_nvarray_ptr = std::unique_ptr<nvArray_tag>;
using shared_const_nvarray_ptr = boost::intrusive_ptr<nvArray_tag const>;

/// An element of a logical array.
enum class Logical : std::uint8_t { False, True };

/// The elements of a cell array. One that was never set is null.
using Cells = std::vector<shared_const_nvarray_ptr>;

/// The content of a structure array: for each element in turn, one value per field. One that was never set is null.
struct Structure {
  std::vector<std::string> fieldNames;  ///< UTF-8
  Cells values;
};

/// An object of the class object system, which derives its own kinds from this.
class QV_API Object {
 public:
  virtual ~Object();
};

/// The content of an object array.
struct Objects {
  std::string className;
  std::vector<std::shared_ptr<Object>> elements;
};

}  // namespace matrix

/// A two-dimensional array, stored column by column.
class QV_API nvArray_tag {
 public:
  using Content = std::variant<matrix::Cells, matrix::Structure, std::vector<matrix::Logical>, std::u16string,
                               matrix::Objects, std::vector<double>, std::vector<std::int32_t>,
                               std::vector<std::int64_t>, std::vector<std::uint64_t>>;

  /// Raises `std::invalid_argument` unless the content has `rows` times `columns` elements.
  nvArray_tag(std::size_t rows, std::size_t columns, Content&& content);
  /// The copy is owned, also when the original is shared.
  nvArray_tag(nvArray_tag const& other);
  nvArray_tag& operator=(nvArray_tag const&) = delete;
  ~nvArray_tag();

  nvClassID classId() const;
  std::size_t rows() const { return rows_; }
  std::size_t columns() const { return columns_; }
  std::size_t size() const { return rows_ * columns_; }
  bool isShared() const { return references_ > 0; }

  Content const& content() const { return content_; }

  /// The content, or null when the array is of another class.
  template <class Kind>
  Kind const* as() const {
    return std::get_if<Kind>(&content_);
  }

  /// The elements of a numeric, logical or cell array. Raises `std::invalid_argument`, naming the class that the array
  /// is of and the one asked for, when they differ.
  template <class Element>
  std::span<Element const> elements() const {
    if (auto const* found = std::get_if<std::vector<Element>>(&content_)) return *found;
    refuseElementsOf(indexInContent<std::vector<Element>>());
  }

  /// For the owner, who must not change the number of elements. Raises `std::logic_error` for a shared array.
  Content& mutableContent();

  /// The same class, shape and elements. Doubles compare bit by bit, objects by identity.
  bool operator==(nvArray_tag const& other) const;

 private:
  friend void intrusive_ptr_add_ref(nvArray_tag const* array) noexcept { ++array->references_; }
  friend void intrusive_ptr_release(nvArray_tag const* array) noexcept {
    if (--array->references_ == 0) array->dispose();
  }
  void dispose() const noexcept;

  template <class Kind, std::size_t index = 0>
  static constexpr std::size_t indexInContent() {
    if constexpr (std::is_same_v<std::variant_alternative_t<index, Content>, Kind>) {
      return index;
    } else {
      return indexInContent<Kind, index + 1>();
    }
  }
  [[noreturn]] void refuseElementsOf(std::size_t askedIndex) const;

  mutable std::size_t references_ = 0;
  std::size_t rows_;
  std::size_t columns_;
  Content content_;
};

namespace matrix {

inline unique_nvarray_ptr create(std::size_t rows, std::size_t columns, nvArray_tag::Content content) {
  return std::make_unique<nvArray_tag>(rows, columns, std::move(content));
}

/// A row of numbers, logicals or cells.
template <class Element>
unique_nvarray_ptr create(std::vector<Element> row) {
  auto const columns = row.size();
  return create(1, columns, std::move(row));
}

/// A scalar.
template <class Number>
requires std::is_arithmetic_v<Number> unique_nvarray_ptr create(Number value) {
  if constexpr (std::is_same_v<Number, bool>) {
    return create(std::vector{value ? Logical::True : Logical::False});
  } else {
    return create(std::vector<Number>{value});
  }
}

/// A character row.
QV_API unique_nvarray_ptr create(std::u16string_view text);

/// A structure array none of whose fields is set yet.
QV_API unique_nvarray_ptr create_struct(std::size_t rows, std::size_t columns, std::vector<std::string> fieldNames);

/// The text of a character array. Raises `std::invalid_argument` for any other.
QV_API std::u16string const& get_ustring(nvArray_tag const* array);

/// Takes over an array that the host handed out.
inline unique_nvarray_ptr from_vorlax(nvArray_tag* array) { return unique_nvarray_ptr(array); }

/// Hands an array over to the host.
inline nvArray_tag* to_vorlax(unique_nvarray_ptr array) { return array.release(); }

/// Gives an owned array up for sharing, without a copy. Null stays null.
inline shared_const_nvarray_ptr share(unique_nvarray_ptr array) { return array.release(); }

/// The array itself when it is shared already, else a shared copy that its owner cannot change. Null stays null.
QV_API shared_const_nvarray_ptr share_or_copy(nvArray_tag const* array);

}  // namespace matrix

// The host's C-style interface. A returned array that is not const belongs to the caller.

/// An independent copy. Null gives null.
QV_API nvArray_tag* nvCreateDeepCopy(nvArray_tag const* array);
QV_API void nvDestroyArray(nvArray_tag* array) noexcept;

/// Takes over `value`. Raises `std::out_of_range` when there is no such element or field, and `std::invalid_argument`,
/// naming the array's class, when it is not a structure.
QV_API void nvSetField(nvArray_tag* structure, std::size_t index, std::string_view field, nvArray_tag* value);
/// The field's value, which stays the structure's; null when it was never set. Raises like `nvSetField`.
QV_API nvArray_tag const* nvGetField(nvArray_tag const* structure, std::size_t index, std::string_view field);
