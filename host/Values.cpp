#include "host/Values.hpp"

#include <algorithm>
#include <optional>

#include "host/Remembered.hpp"
#include "host/State.hpp"
#include "platform/classes/Messages.hpp"
#include "platform/classes/ObjectManager.hpp"
#include "platform/interpreter/LuaValues.hpp"

namespace host {
namespace {

using yorb::HostValue;

/// The content of a userdata. Empty once it has been finalised.
using Holding = std::optional<State::Holdings::iterator>;

Holding* holdingAt(lua_State* lua, int index) { return static_cast<Holding*>(luaL_testudata(lua, index, objectType)); }

/// Lua sees a few bytes of each object, and would let the native ones pile up. A step counts in kilobytes.
void chargeCollector(lua_State* lua, std::size_t objects) {
  constexpr std::size_t largestStep = 1 << 20;
  if (lua_gc(lua, LUA_GCISRUNNING) != 1) return;
  lua_gc(lua, LUA_GCSTEP, static_cast<int>(std::clamp<std::size_t>(objects, 1, largestStep)));
}

void pushObjects(lua_State* lua, nvArray_tag const& objects) {
  auto const* single = objects.size() == 1 ? omGetArrayElement(&objects, 0).get() : nullptr;
  if (single && pushRemembered(lua, single)) return;

  auto* const holding = new (lua_newuserdatauv(lua, sizeof(Holding), 0)) Holding;
  luaL_setmetatable(lua, objectType);
  *holding = State::of(lua).hold(matrix::share_or_copy(&objects));
  if (single) remember(lua, single);
  chargeCollector(lua, objects.size());
}

matrix::unique_nvarray_ptr copyObjects(lua_State* lua, int index) {
  return matrix::from_vorlax(nvCreateDeepCopy(toObjects(lua, index).get()));
}

constexpr interpreter::ObjectConversion objectConversion{pushObjects, copyObjects};

/// A table that holds another twice, many levels deep, is small in Lua and endless as an array. The bound is of the
/// value alone, as it is converted, so that what else the script holds does not let a value grow further.
constexpr std::size_t largestValue = std::size_t{64} << 20;

}  // namespace

void pushValue(lua_State* lua, HostValue const& value) { interpreter::pushArray(lua, value.get(), objectConversion); }

HostValue toValue(lua_State* lua, int index) {
  if (lua_isnil(lua, index)) return nullptr;
  if (auto objects = toObjects(lua, index)) return objects;
  return matrix::share(interpreter::toArray(lua, index, objectConversion, {.bytes = largestValue}));
}

HostValue toObjects(lua_State* lua, int index) {
  auto const* holding = holdingAt(lua, index);
  if (!holding) return nullptr;
  if (!*holding) reportInvalidHandle();
  return ***holding;
}

int releaseObjects(lua_State* lua) {
  auto* const holding = holdingAt(lua, 1);
  if (holding && *holding && State::of(lua).release(**holding)) holding->reset();
  return 0;
}

}  // namespace host
