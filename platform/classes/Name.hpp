#pragma once

#include <string_view>

#include "platform/foundation/Api.hpp"

namespace yorb {

/// The name of a package, class, member or type. One that is kept must be a literal, or be interned.
using Name = std::string_view;

/// The same text, valid until the process ends.
QV_API Name internName(std::string_view text);
QV_API Name internName(std::u16string_view text);

/// What follows the last dot of a dotted name; all of a name without one.
constexpr Name ownName(Name dotted) { return dotted.substr(dotted.rfind('.') + 1); }

/// What stands before the last dot; empty for a name without one.
constexpr Name parentName(Name dotted) {
  auto const dot = dotted.rfind('.');
  return dot == Name::npos ? Name() : dotted.substr(0, dot);
}

/// The types that a signature can name, besides classes.
namespace words {

inline constexpr Name none = "void";
inline constexpr Name any = "any";
inline constexpr Name logical = "logical scalar";
inline constexpr Name int32 = "int32 scalar";
inline constexpr Name int64 = "int64 scalar";
inline constexpr Name uint64 = "uint64 scalar";
inline constexpr Name text = "YorbFactoryString scalar";
inline constexpr Name texts = "YorbFactoryString vector";
/// A text that the method parses itself.
inline constexpr Name characters = "char";

}  // namespace words
}  // namespace yorb
