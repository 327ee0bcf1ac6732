#pragma once

struct lua_State;

namespace host {

/// Replaces every way of the standard libraries to load Lua code (`load`, `loadfile`, `dofile`, and the searcher of
/// Lua modules that `require` uses) with one that takes text only, and takes away every way to load native code
/// (`package.loadlib` and the searchers of native modules). Lua does not check a precompiled chunk, and a damaged one
/// can crash the process; native code can do anything.
///
/// A mode that asks for binary chunks only raises an error that says so. Under a mode that lets text in, text loads as
/// before and a precompiled chunk fails as Lua reports a chunk of the wrong mode; under one that lets neither in, both
/// fail so. Call it once the libraries are open.
void loadTextOnly(lua_State* lua);

}  // namespace host
