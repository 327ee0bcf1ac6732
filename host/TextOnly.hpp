#pragma once

struct lua_State;

namespace host {

/// Replaces every way of the standard libraries to load Lua code (`load`, `loadfile`, `dofile`, and the searcher of
/// Lua modules that `require` uses) with one that takes text only. Lua does not check a precompiled chunk, and a
/// damaged one can crash the process.
///
/// A mode that asks for binary chunks only raises an error that says so. Under any other mode, text loads as before and
/// a precompiled chunk fails as Lua reports a chunk of the wrong mode. Call it once the libraries are open.
void loadTextOnly(lua_State* lua);

}  // namespace host
