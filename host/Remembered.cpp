/*
 * Keeps values in a weak table under the address of the native thing.
 */
#include "host/Remembered.hpp"

#include "platform/interpreter/WeakTable.hpp"

namespace host {
namespace {

void pushMemory(lua_State* lua) { interpreter::pushWeakTable(lua, "host.remembered", "v"); }

}  // namespace

bool pushRemembered(lua_State* lua, void const* key) {
  pushMemory(lua);
  bool const found = lua_rawgetp(lua, -1, key) != LUA_TNIL;
  lua_remove(lua, -2);
  // A miss takes the nil off too, leaving the stack as it was.
  if (!found) lua_pop(lua, 1);
  return found;
}

void remember(lua_State* lua, void const* key) {
  pushMemory(lua);
  // The store pops this copy, so the caller keeps its value.
  lua_pushvalue(lua, -2);
  lua_rawsetp(lua, -2, key);
  lua_pop(lua, 1);
}

}  // namespace host
