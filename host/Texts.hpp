#pragma once

#include <string_view>

#include <lua.hpp>

namespace host {

inline void pushText(lua_State* lua, std::string_view text) { lua_pushlstring(lua, text.data(), text.size()); }

/// Valid while the value is. Empty when it is not a string.
inline std::string_view textAt(lua_State* lua, int index) {
  std::size_t size = 0;
  auto const* characters = lua_type(lua, index) == LUA_TSTRING ? lua_tolstring(lua, index, &size) : "";
  return {characters, size};
}

}  // namespace host
