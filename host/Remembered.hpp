#pragma once

// Lets one native thing be the same Lua value each time that a script meets it.

#include <lua.hpp>

namespace host {

/// Pushes the value that was last remembered under `key`, unless it has been collected.
bool pushRemembered(lua_State* lua, void const* key);
/// Remembers the value on top of the stack, without keeping it alive.
void remember(lua_State* lua, void const* key);

}  // namespace host
