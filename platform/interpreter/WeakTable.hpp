#pragma once

#include <lua.hpp>

namespace interpreter {

/// Pushes the table under `key` in Lua's registry, which is made on first use with weak keys ("k") or values ("v").
inline void pushWeakTable(lua_State* lua, char const* key, char const* mode) {
  if (luaL_getsubtable(lua, LUA_REGISTRYINDEX, key)) return;
  lua_createtable(lua, 0, 1);
  lua_pushstring(lua, mode);
  lua_setfield(lua, -2, "__mode");
  lua_setmetatable(lua, -2);
}

}  // namespace interpreter
