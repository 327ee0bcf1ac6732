#pragma once

// A native exception reaches a script as a table: `items`, each with `identifier`, `arguments` and `message`, and those
// three of the first item.

#include <concepts>
#include <exception>

#include <lua.hpp>

#include "platform/classes/Members.hpp"

namespace host {

/// Of an error that has no identifier of its own.
inline constexpr char plainIdentifier[] = "host:error";

/// `member`, which may be null, is put before each message that names nothing itself.
void pushError(lua_State* lua, std::exception const& error, yorb::COSMemberInfo const* member);

/// Runs the body of a Lua function, and raises what it raises as such a table. Lua's own errors pass.
int raisingTables(lua_State* lua, yorb::COSMemberInfo const* member, std::invocable auto const& body) {
  try {
    return body();
  } catch (std::exception const& error) {
    lua_settop(lua, 0);
    pushError(lua, error, member);
  }
  return lua_error(lua);
}

/// A Lua function that does so.
template <lua_CFunction Body>
int raisingTables(lua_State* lua) {
  return raisingTables(lua, nullptr, [&] { return Body(lua); });
}

/// A message handler. It gives the text for an error that nobody caught: the script line, identifier and message of
/// each item, and the calls that led there.
int reportUncaught(lua_State* lua);

}  // namespace host
