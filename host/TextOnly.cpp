#include "host/TextOnly.hpp"

#include <cstddef>
#include <cstring>

#include <lua.hpp>

namespace host {
namespace {

/// Where `load` keeps the last text that its reader function gave, so that the collector leaves it while Lua reads it.
constexpr int readerSlot = 5;

/// The mode to load with: "t" when the argument at `index` lets text in, as it does when it is not given. A mode that
/// asks for binary chunks only is refused, and one that lets neither in goes to Lua, which then loads nothing.
char const* textMode(lua_State* lua, int index) {
  auto const* mode = luaL_optstring(lua, index, "t");
  if (std::strchr(mode, 't')) return "t";
  if (std::strchr(mode, 'b')) {
    luaL_argerror(lua, index, "binary chunks are not loaded: this host takes Lua code as text only");
  }
  return mode;
}

/// The results of `load` and `loadfile`: the function, or nil and the message.
int loaded(lua_State* lua, int status, int environment) {
  if (status != LUA_OK) {
    luaL_pushfail(lua);
    lua_insert(lua, -2);
    return 2;
  }
  if (environment != 0) {
    lua_pushvalue(lua, environment);
    if (!lua_setupvalue(lua, -2, 1)) lua_pop(lua, 1);
  }
  return 1;
}

char const* readNext(lua_State* lua, void*, std::size_t* size) {
  luaL_checkstack(lua, 2, "too many nested functions");
  lua_pushvalue(lua, 1);
  lua_call(lua, 0, 1);
  if (lua_isnil(lua, -1)) {
    lua_pop(lua, 1);
    *size = 0;
    return nullptr;
  }
  if (!lua_isstring(lua, -1)) luaL_error(lua, "reader function must return a string");
  lua_replace(lua, readerSlot);
  return lua_tolstring(lua, readerSlot, size);
}

/// load(chunk [, chunkname [, mode [, env]]])
int load(lua_State* lua) {
  std::size_t size = 0;
  auto const* text = lua_tolstring(lua, 1, &size);
  auto const* mode = textMode(lua, 3);
  auto const environment = lua_isnone(lua, 4) ? 0 : 4;
  if (text) return loaded(lua, luaL_loadbufferx(lua, text, size, luaL_optstring(lua, 2, text), mode), environment);

  auto const* name = luaL_optstring(lua, 2, "=(load)");
  luaL_checktype(lua, 1, LUA_TFUNCTION);
  lua_settop(lua, readerSlot);
  return loaded(lua, lua_load(lua, readNext, nullptr, name, mode), environment);
}

/// loadfile([filename [, mode [, env]]])
int loadFile(lua_State* lua) {
  auto const* file = luaL_optstring(lua, 1, nullptr);
  auto const* mode = textMode(lua, 2);
  auto const environment = lua_isnone(lua, 3) ? 0 : 3;
  return loaded(lua, luaL_loadfilex(lua, file, mode), environment);
}

int resultsOfFile(lua_State* lua, int, lua_KContext) { return lua_gettop(lua) - 1; }

/// dofile([filename])
int doFile(lua_State* lua) {
  auto const* file = luaL_optstring(lua, 1, nullptr);
  lua_settop(lua, 1);
  if (luaL_loadfilex(lua, file, "t") != LUA_OK) return lua_error(lua);
  lua_callk(lua, 0, LUA_MULTRET, 0, resultsOfFile);
  return resultsOfFile(lua, LUA_OK, 0);
}

/// The second of `package.searchers`. Its upvalues are the package table and the library's own `searchpath`.
int searchLuaModule(lua_State* lua) {
  auto const* name = luaL_checkstring(lua, 1);
  lua_getfield(lua, lua_upvalueindex(1), "path");
  auto const* path = lua_tostring(lua, -1);
  if (!path) return luaL_error(lua, "'package.path' must be a string");

  lua_pushvalue(lua, lua_upvalueindex(2));
  lua_pushvalue(lua, 1);
  lua_pushvalue(lua, -3);
  lua_call(lua, 2, 2);
  auto const* file = lua_tostring(lua, -2);
  if (!file) return 1;  // the places that were tried

  if (luaL_loadfilex(lua, file, "t") != LUA_OK) {
    return luaL_error(lua, "error loading module '%s' from file '%s':\n\t%s", name, file, lua_tostring(lua, -1));
  }
  lua_pushstring(lua, file);
  return 2;
}

}  // namespace

void loadTextOnly(lua_State* lua) {
  constexpr luaL_Reg functions[] = {{"load", load}, {"loadfile", loadFile}, {"dofile", doFile}, {nullptr, nullptr}};
  lua_pushglobaltable(lua);
  luaL_setfuncs(lua, functions, 0);
  lua_pop(lua, 1);

  // Native code is not text, and the library's own searchers and `loadlib` would load it: no script gets them.
  lua_getglobal(lua, LUA_LOADLIBNAME);
  lua_pushnil(lua);
  lua_setfield(lua, -2, "loadlib");
  lua_getfield(lua, -1, "searchers");
  lua_pushvalue(lua, -2);
  lua_getfield(lua, -1, "searchpath");
  lua_pushcclosure(lua, searchLuaModule, 2);
  lua_rawseti(lua, -2, 2);
  for (auto searcher = static_cast<lua_Integer>(lua_rawlen(lua, -1)); searcher > 2; --searcher) {
    lua_pushnil(lua);
    lua_rawseti(lua, -2, searcher);
  }
  lua_pop(lua, 2);
}

}  // namespace host
