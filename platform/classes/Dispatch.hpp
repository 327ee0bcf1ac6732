#pragma once

// How a script uses a member. Number and types of the arguments are checked here, before the member runs, and every
// refusal names the member. What the member raises passes through unchanged.

#include <span>

#include "platform/classes/Class.hpp"
#include "platform/classes/TypeCheck.hpp"

namespace yorb {

/// Calls a method or a constructor. An argument may be null, and is then refused. The result is null for "void".
///
/// The first argument of an instance method or a constructor may be an object of any class: these answer a foreign
/// object with an error of their own. An instance method's object is checked before any other argument.
QV_API HostValue callMethod(COSMethodInfo const& method, std::span<HostValue const> arguments);

QV_API HostValue getProperty(COSPropInfo const& property, HostValue const& object);
QV_API void setProperty(COSPropInfo const& property, HostValue const& object, HostValue const& value);

// An object array is a list of its objects. A single object whose class has these two methods is a list of what it
// holds instead.
inline constexpr Name lengthMethod = "size";
inline constexpr Name entryMethod = "at";

QV_API std::uint64_t getLength(HostValue const& objects);
/// Counts from 0. Null beyond the end.
QV_API HostValue getEntry(HostValue const& objects, std::uint64_t index);

}  // namespace yorb
