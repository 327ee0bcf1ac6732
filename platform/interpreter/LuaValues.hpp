#pragma once

// Host arrays as Lua values, and back.
//
//   double                      float
//   int32, int64, uint64        integer; a float above the range of int64
//   logical                     boolean
//   character row               string, UTF-8
//   0-by-0 double               the value of `pushNull`
//   any other row or column     list; a list comes back as `RowBuilder` says, so `{}` is an empty cell array
//   1-by-1 structure            table with string keys, which also acts as a list of one: `#s == 1`, `s[1] == s`
//
// A table that was made from a structure comes back as one, even without fields, and keeps the order of its fields.
// All other fields are sorted by name.
//
// What cannot be converted raises `std::invalid_argument`, and a value past its bound `TooLarge`. Lua raises an error
// of its own when it runs out of memory, so call these functions in protected mode. After either, the stack may hold
// leftovers above its old top.

#include <cstddef>
#include <limits>
#include <stdexcept>

#include "platform/array/Array.hpp"
#include "platform/foundation/Api.hpp"

struct lua_State;

namespace interpreter {

/// How a program that has objects represents them, wherever they occur in a value. Without one they are refused.
struct ObjectConversion {
  /// Pushes one value for an object array.
  void (*push)(lua_State* lua, nvArray_tag const& objects) = nullptr;
  /// The object array of the userdata at an absolute index; null when it is not an object.
  matrix::unique_nvarray_ptr (*toArray)(lua_State* lua, int index) = nullptr;
};

/// What the conversion of one value may take.
struct Bounds {
  /// About how many bytes the array may take, charged as it is made: a text at two bytes a character, every element and
  /// field at least the size of a number, and every cell the size of an array.
  std::size_t bytes = std::numeric_limits<std::size_t>::max();
  /// Called after every `stepsPerCheck` steps (a key, an element or a text), so that the caller can bound the time that
  /// the conversion takes as well. It may raise, and the conversion then stops there.
  void (*check)(lua_State* lua) = nullptr;
};

inline constexpr std::size_t stepsPerCheck = 1024;

/// A value that would take more than `Bounds::bytes`.
class TooLarge : public std::invalid_argument {
 public:
  TooLarge() : std::invalid_argument("The value is too large.") {}
};

/// Pushes the one value of this state that stands for null.
QV_API void pushNull(lua_State* lua);

/// Pushes a copy of the array. No array, like a cell or field that was never set, gives null.
QV_API void pushArray(lua_State* lua, nvArray_tag const* array, ObjectConversion const& objects = {});

/// The array for the value at `index`; never null. Runs no metamethod. Refuses nil, functions, coroutines, text that is
/// not UTF-8, and tables that are cyclic, nested too deep, or neither a list nor keyed by strings only.
///
/// A table that occurs twice is copied twice, so a small value can make a huge array: one that would take more than
/// its bound is refused too.
QV_API matrix::unique_nvarray_ptr toArray(lua_State* lua, int index, ObjectConversion const& objects = {},
                                          Bounds const& bounds = {});

}  // namespace interpreter
