/*
 * Lets a Lua script read its own process's heap use.
 */
#include <lua.hpp>

#include "Heap.hpp"

extern "C" __attribute__((visibility("default"))) int heapInUse(lua_State* lua) {
  lua_pushnumber(lua, benchmarks::heapInUse());
  return 1;
}
