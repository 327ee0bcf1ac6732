/*
 * Copies the kept functions into a fresh table and leaves the library's own table unchanged.
 */
#include "host/DebugLibrary.hpp"

#include <iterator>

#include <lua.hpp>

namespace host {

void narrowDebugLibrary(lua_State* lua) {
  constexpr char const* kept[] = {"getinfo", "traceback"};
  luaL_getsubtable(lua, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
  lua_getfield(lua, -1, LUA_DBLIBNAME);
  lua_createtable(lua, 0, static_cast<int>(std::size(kept)));
  for (auto const* name : kept) {
    lua_getfield(lua, -2, name);
    lua_setfield(lua, -2, name);
  }
  // Both stores below pop the table, so a second reference is needed.
  lua_pushvalue(lua, -1);
  lua_setglobal(lua, LUA_DBLIBNAME);
  lua_setfield(lua, -3, LUA_DBLIBNAME);
  lua_pop(lua, 2);
}

}  // namespace host
