#pragma once

// Which host values fit which type word.
//
//   "any"                       every value
//   "logical scalar"            one logical
//   the integer scalars         one whole number in range, of any numeric class
//   the text words              a character array; for the vector, a cell array of them
//   a type with a conversion    what converts to exactly one element
//   any other class             an array of objects of that class, or a cell array of such that are not empty

#include <optional>
#include <string>

#include "platform/classes/Members.hpp"

namespace yorb {

using HostValue = matrix::shared_const_nvarray_ptr;

/// Nothing when the value is null or does not fit.
QV_API std::optional<Slot> toSlot(Name type, HostValue const& value);

/// Null for "void".
QV_API HostValue fromSlot(Name type, Slot slot);

/// Raises "WrongType". `place` is where the value stood, such as "argument 2".
[[noreturn]] QV_API void reportWrongType(std::string const& member, std::string const& place, Name type,
                                         nvArray_tag const* value);

}  // namespace yorb
