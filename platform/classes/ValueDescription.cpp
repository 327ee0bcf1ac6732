/*
 * Turns a host value into a short phrase for an error message. The type tests run in a fixed
 * order, and text, objects and cell arrays go to helpers of their own. A list calls back into the
 * general function for its entries.
 */
#include "platform/classes/ValueDescription.hpp"

#include <algorithm>
#include <charconv>

#include "platform/classes/Scalars.hpp"
#include "platform/foundation/Text.hpp"

namespace yorb {
namespace {

using matrix::Cells;
using matrix::Logical;

std::string describeText(std::u16string_view text) {
  constexpr std::size_t longestShown = 60;
  // Over 60 units, or with a unit below the space such as a line break, only "a text" is said.
  bool const isPlain = std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit >= u' '; });
  return isPlain && text.size() <= longestShown ? "the text '" + fl::i18n::to_string(text) + "'" : "a text";
}

std::string describeObjects(matrix::Objects const& objects) {
  auto const count = objects.elements.size();
  auto const what = count == 0 ? "an empty handle" : count == 1 ? "an object" : std::to_string(count) + " objects";
  return what + " of class '" + objects.className + "'";
}

/// Names the first few entries, since one of them is usually what is wrong.
std::string describeList(Cells const& cells) {
  constexpr std::size_t mostShown = 3;
  if (cells.empty()) return "an empty list";
  std::string entries;
  for (std::size_t i = 0; i < std::min(cells.size(), mostShown); ++i) {
    // A nested list is not opened, so the recursion ends after one level.
    entries.append(i > 0 ? ", " : "") += cells[i] && cells[i]->as<Cells>() ? "a list" : describeValue(cells[i].get());
  }
  // The numbers 1 to 4 give "a list (the number 1, the number 2, the number 3, ...)".
  return "a list (" + entries + (cells.size() > mostShown ? ", ...)" : ")");
}

}  // namespace

std::string describeValue(nvArray_tag const* value) {
  if (!value) return "nil";
  if (auto const* text = value->as<std::u16string>()) return describeText(*text);
  if (auto const* objects = value->as<matrix::Objects>()) return describeObjects(*objects);
  if (auto const* cells = value->as<Cells>()) return describeList(*cells);
  if (value->as<matrix::Structure>()) return "a structure";
  if (auto const* flag = scalar<Logical>(*value)) return *flag == Logical::False ? "false" : "true";
  if (value->size() != 1) return value->size() == 0 ? "null" : "a list of numbers";
  return withNumber<std::string>(*value, [](auto number) {
    // 32 characters are enough: the shortest form of a double takes at most 24, a 64-bit integer
    // 20. to_chars writes no terminator, so its end pointer bounds the text.
    char digits[32];
    return "the number " + std::string(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
  });
}

}  // namespace yorb
