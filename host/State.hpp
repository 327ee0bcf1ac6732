#pragma once

#include <list>
#include <new>
#include <utility>

#include <lua.hpp>

#include "platform/array/Array.hpp"

namespace host {

/// A Lua state, and the object arrays that its values stand for.
///
/// The arrays are kept here and not inside the values, because Lua does not finalise what is made while it closes.
class State {
 public:
  using Holdings = std::list<matrix::shared_const_nvarray_ptr>;

  /// The one that a Lua thread belongs to.
  static State& of(lua_State* lua) { return **static_cast<State**>(lua_getextraspace(lua)); }

  State() : lua_(luaL_newstate()) {
    if (!lua_) throw std::bad_alloc();
    *static_cast<State**>(lua_getextraspace(lua_)) = this;
  }
  State(State const&) = delete;
  ~State() { close(); }

  lua_State* lua() const { return lua_; }

  Holdings::iterator hold(matrix::shared_const_nvarray_ptr objects) {
    return holdings_.insert(holdings_.end(), std::move(objects));
  }

  /// False, and the array stays, while the state closes: the script's last finalisers may still want it.
  bool release(Holdings::iterator holding) {
    if (!closing_) holdings_.erase(holding);
    return !closing_;
  }

  /// Runs the script's finalisers, and then lets go of every object. A finaliser may get here again through `os.exit`.
  void close() {
    if (!std::exchange(closing_, true)) lua_close(lua_);
    while (!holdings_.empty()) holdings_.pop_back();
  }

 private:
  lua_State* lua_;
  Holdings holdings_;
  bool closing_ = false;
};

}  // namespace host
