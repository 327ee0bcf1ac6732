#pragma once

// Host values in a script. An object array is a userdata, which holds the array until Lua collects it; all else is
// converted.

#include <lua.hpp>

#include "platform/classes/TypeCheck.hpp"

namespace host {

/// The name of the metatable of object arrays.
inline constexpr char objectType[] = "host.object";

/// A single object is the same Lua value for as long as the script has it, so it can be the key of a table.
void pushValue(lua_State* lua, yorb::HostValue const& value);

/// Null for nil. Raises `std::invalid_argument` for anything else that is not a host value.
yorb::HostValue toValue(lua_State* lua, int index);

/// Null unless the value is an object array. Raises "InvalidHandle" for one that a finaliser has brought back.
yorb::HostValue toObjects(lua_State* lua, int index);

/// The finaliser of an object array.
int releaseObjects(lua_State* lua);

}  // namespace host
