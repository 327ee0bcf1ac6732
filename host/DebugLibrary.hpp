#pragma once

struct lua_State;

namespace host {

/// Puts in the place of the debug library, as the global `debug` and for `require`, one that holds only what cannot
/// change the binding: `traceback` and `getinfo`. The rest would let a script replace the upvalue of a method, give an
/// object the metatable of a package, reach the registry or set the values on the stack of a native function, each of
/// which the binding trusts. Call it once the libraries are open.
void narrowDebugLibrary(lua_State* lua);

}  // namespace host
