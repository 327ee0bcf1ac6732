/*
 * Gives host arrays their behaviour: checking content against dimensions, comparing, copying, and
 * reaching structure fields. Construction visits the content variant and lets a `holds` overload
 * check the number of elements; equality visits it with the `same` overloads, which come back to
 * `operator==` for nested arrays. The reference count tells owned from shared: it is zero until
 * `share` takes the array, and while it is above zero `mutableContent` refuses access. Field
 * access goes through `slotOf`, which turns an element and a field name into one position in a
 * flat list.
 */
#include "platform/array/Array.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

using matrix::Cells;
using matrix::Objects;
using matrix::Structure;

// The values lie in one flat list, so a 2 by 3 array with two fields needs 12 of them, and one
// without fields needs none.
bool holds(Structure const& structure, std::size_t count) {
  return structure.values.size() == count * structure.fieldNames.size();
}
bool holds(Objects const& objects, std::size_t count) { return objects.elements.size() == count; }
bool holds(auto const& elements, std::size_t count) { return elements.size() == count; }

// Comparing bits lets a NaN equal an identical NaN, so that a copy equals its original, and keeps
// 0.0 apart from -0.0.
bool same(std::vector<double> const& left, std::vector<double> const& right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  });
}
// The pointer test settles two nulls, and an array that both sides share, without a deep
// comparison. A null equals only another null.
bool same(Cells const& left, Cells const& right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](auto const& a, auto const& b) { return a == b || (a && b && *a == *b); });
}
bool same(Structure const& left, Structure const& right) {
  return left.fieldNames == right.fieldNames && same(left.values, right.values);
}
bool same(Objects const& left, Objects const& right) {
  return left.className == right.className && left.elements == right.elements;
}
bool same(auto const& left, auto const& right) { return left == right; }

/// The name of each class, in the order of the content's alternatives.
constexpr std::string_view classNames[] = {"cell",   "structure", "logical", "character", "object",
                                           "double", "int32",     "int64",   "uint64"};
// This checks the count alone; the order of the names must be kept in step with `Content` by hand.
static_assert(std::size(classNames) == std::variant_size_v<nvArray_tag::Content>);

std::string classNameOf(std::size_t contentIndex) { return std::string(classNames[contentIndex]); }

std::size_t slotOf(nvArray_tag const& array, std::size_t index, std::string_view field) {
  auto const* structure = array.as<Structure>();
  if (!structure) {
    throw std::invalid_argument("The field '" + std::string(field) + "' of an array of class " +
                                classNameOf(array.content().index()) +
                                " was asked for, and only a structure has fields.");
  }
  auto const& names = structure->fieldNames;
  auto const found = std::find(names.begin(), names.end(), field);
  if (found == names.end() || index >= array.size()) {
    throw std::out_of_range("The structure array has no such element, or no field '" + std::string(field) + "'.");
  }
  // Elements count from zero: with three fields, the second field of element 2 is at 2 * 3 + 1 =
  // 7.
  return index * names.size() + static_cast<std::size_t>(found - names.begin());
}

}  // namespace

nvArray_tag::nvArray_tag(std::size_t rows, std::size_t columns, Content&& content)
    : rows_(rows), columns_(columns), content_(std::move(content)) {
  if (!std::visit([this](auto const& kind) { return holds(kind, size()); }, content_)) {
    throw std::invalid_argument("The content of an array does not match its dimensions.");
  }
}

// `references_` is left at its initial zero, which makes the copy owned. Nested arrays are not
// copied but gain a reference, which is enough because a shared array never changes.
nvArray_tag::nvArray_tag(nvArray_tag const& other)
    : rows_(other.rows_), columns_(other.columns_), content_(other.content_) {}

nvArray_tag::~nvArray_tag() = default;

// Reached when the last reference goes, so an array that is to be shared must have been made with
// `new`.
void nvArray_tag::dispose() const noexcept { delete this; }

nvClassID nvArray_tag::classId() const {
  using enum nvClassID;
  // A cast would not do, since the enumeration has gaps: int32 is alternative 6 of the content,
  // but `Int32` is 12.
  static constexpr nvClassID inContentOrder[] = {Cell,   Structure, Logical, Character, Object,
                                                 Double, Int32,     Int64,   UInt64};
  return inContentOrder[content_.index()];
}

void nvArray_tag::refuseElementsOf(std::size_t askedIndex) const {
  throw std::invalid_argument("The elements of an array of class " + classNameOf(content_.index()) +
                              " were asked for as " + classNameOf(askedIndex) + ".");
}

nvArray_tag::Content& nvArray_tag::mutableContent() {
  if (isShared()) throw std::logic_error("A shared array cannot be changed.");
  return content_;
}

bool nvArray_tag::operator==(nvArray_tag const& other) const {
  auto const sameContent = [&]<class Kind>(Kind const& mine) {
    // Null when the other array is of another class, which makes the two unequal.
    auto const* theirs = other.as<Kind>();
    return theirs && same(mine, *theirs);
  };
  return rows_ == other.rows_ && columns_ == other.columns_ && std::visit(sameContent, content_);
}

namespace matrix {

Object::~Object() = default;

unique_nvarray_ptr create(std::u16string_view text) { return create(1, text.size(), std::u16string(text)); }

unique_nvarray_ptr create_struct(std::size_t rows, std::size_t columns, std::vector<std::string> fieldNames) {
  // Sized before the names are moved away. Every pointer starts out null, which marks a field as
  // never set.
  Cells values(rows * columns * fieldNames.size());
  return create(rows, columns, Structure{std::move(fieldNames), std::move(values)});
}

std::u16string const& get_ustring(nvArray_tag const* array) {
  auto const* text = array ? array->as<std::u16string>() : nullptr;
  if (!text) throw std::invalid_argument("The array is not text.");
  return *text;
}

shared_const_nvarray_ptr share_or_copy(nvArray_tag const* array) {
  if (array && array->isShared()) return array;
  return share(from_vorlax(nvCreateDeepCopy(array)));
}

}  // namespace matrix

nvArray_tag* nvCreateDeepCopy(nvArray_tag const* array) { return array ? new nvArray_tag(*array) : nullptr; }

void nvDestroyArray(nvArray_tag* array) noexcept { delete array; }

void nvSetField(nvArray_tag* structure, std::size_t index, std::string_view field, nvArray_tag* value) {
  // Ownership is taken first, so that `value` is released if a later step throws. A null value
  // clears the field.
  auto shared = matrix::share(matrix::from_vorlax(value));
  auto const slot = slotOf(*structure, index, field);
  std::get<Structure>(structure->mutableContent()).values[slot] = std::move(shared);
}

nvArray_tag const* nvGetField(nvArray_tag const* structure, std::size_t index, std::string_view field) {
  auto const slot = slotOf(*structure, index, field);
  return std::get<Structure>(structure->content()).values[slot].get();
}
