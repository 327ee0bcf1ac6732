#include "host/Script.hpp"

#include <cstdio>
#include <cstdlib>

#include "host/Binding.hpp"
#include "host/DebugLibrary.hpp"
#include "host/Errors.hpp"
#include "host/State.hpp"
#include "host/TextOnly.hpp"
#include "host/Texts.hpp"

namespace host {
namespace {

int exitScript(lua_State* lua) {
  auto const status = lua_isboolean(lua, 1) ? (lua_toboolean(lua, 1) ? Succeeded : Failed)
                                            : static_cast<int>(luaL_optinteger(lua, 1, Succeeded));
  State::of(lua).close();
  std::exit(status);
}

void openLibraries(lua_State* lua) {
  luaL_openlibs(lua);
  loadTextOnly(lua);
  narrowDebugLibrary(lua);
  lua_getglobal(lua, LUA_OSLIBNAME);
  lua_pushcfunction(lua, exitScript);
  lua_setfield(lua, -2, "exit");
  lua_pop(lua, 1);
  openBinding(lua);
}

/// As in Lua's own interpreter: the script at 0, its arguments from 1, and the program before it.
void setArguments(lua_State* lua, CommandLine const& line) {
  lua_newtable(lua);
  lua_Integer index = -1;
  auto const add = [&](std::string const& word) {
    pushText(lua, word);
    lua_rawseti(lua, -2, index++);
  };
  add(line.program);
  add(line.code ? "-e" : line.script);
  for (auto const& argument : line.arguments) add(argument);
  lua_setglobal(lua, "arg");
}

/// The command line is its upvalue, which it takes once: `debug.getinfo` can reach it at the bottom of the stack.
int run(lua_State* lua) {
  auto const* const given = static_cast<CommandLine const*>(lua_touserdata(lua, lua_upvalueindex(1)));
  if (!given) return luaL_error(lua, "The script is running already.");
  lua_pushnil(lua);
  lua_replace(lua, lua_upvalueindex(1));
  auto const& line = *given;
  openLibraries(lua);
  setArguments(lua, line);

  // Text only: Lua does not check compiled chunks.
  auto const status = line.code ? luaL_loadbufferx(lua, line.code->data(), line.code->size(), "=(command line)", "t")
                                : luaL_loadfilex(lua, line.script.c_str(), "t");
  if (status != LUA_OK) return lua_error(lua);

  auto const count = static_cast<int>(line.arguments.size());
  luaL_checkstack(lua, count, "too many arguments");
  for (auto const& argument : line.arguments) pushText(lua, argument);
  lua_call(lua, count, 0);
  return 0;
}

}  // namespace

ExitStatus runScript(CommandLine const& line) {
  State state;
  auto* const lua = state.lua();
  lua_pushcfunction(lua, reportUncaught);
  lua_pushlightuserdata(lua, const_cast<CommandLine*>(&line));
  lua_pushcclosure(lua, run, 1);
  auto const status = lua_pcall(lua, 0, 0, 1);
  if (status == LUA_OK) return Succeeded;

  // Only an ordinary error has been through the handler.
  auto const report = textAt(lua, -1);
  std::fflush(stdout);
  if (status != LUA_ERRRUN) std::fprintf(stderr, "%s: ", plainIdentifier);
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fputc('\n', stderr);
  return Failed;
}

}  // namespace host
