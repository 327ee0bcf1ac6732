#include "platform/interpreter/Evaluation.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include <boost/uuid/uuid.hpp>
#include <lua.hpp>

#include "platform/foundation/Text.hpp"
#include "platform/foundation/Uuid.hpp"
#include "platform/interpreter/LuaValues.hpp"

namespace {

constexpr std::size_t maxLength = 1 << 16;  // Compiling counts no instructions, and can take quadratic time.
constexpr std::size_t maxBytes = 128 << 20;
constexpr int maxInstructions = 10'000'000;
// One instruction can copy or compare megabytes, so counting them is not enough.
constexpr std::chrono::seconds maxTime(2);
constexpr int instructionsPerCheck = 32;

std::chrono::nanoseconds processorTime() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

void pushMath(lua_State* lua) {
  luaL_requiref(lua, LUA_MATHLIBNAME, luaopen_math, false);
  // Lua seeds with the second and an address, so that one evaluation would draw the same numbers as the last.
  lua_getfield(lua, -1, "randomseed");
  lua_pushinteger(lua, static_cast<lua_Integer>(hash_value(foundation::randomUuid())));
  lua_call(lua, 1, 0);
}

/// One evaluation, in a Lua state of its own: whatever the expression changes there is gone afterwards. No library but
/// `math` is ever opened, so strings have no methods and an error cannot be caught.
class Evaluation {
 public:
  Evaluation(std::string_view expression, inWorkSpace_tag const& workspace)
      : expression_(expression), workspace_(workspace) {}

  /// Null when it failed.
  matrix::unique_nvarray_ptr run() && {
    std::unique_ptr<lua_State, decltype(&lua_close)> const lua(lua_newstate(allocate, this), lua_close);
    if (!lua) return nullptr;
    lua_sethook(lua.get(), checkBounds, LUA_MASKCOUNT, instructionsPerCheck);
    lua_pushcfunction(lua.get(), protect<&Evaluation::evaluate>);
    return lua_pcall(lua.get(), 0, 0, 0) == LUA_OK ? std::move(result_) : nullptr;
  }

 private:
  static Evaluation& of(lua_State* lua) {
    void* self = nullptr;
    lua_getallocf(lua, &self);
    return *static_cast<Evaluation*>(self);
  }

  /// A member function as Lua calls it, with exceptions turned into Lua's errors.
  template <int (Evaluation::*Function)(lua_State*)>
  static int protect(lua_State* lua) {
    try {
      return (of(lua).*Function)(lua);
    } catch (std::exception const& error) {
      return luaL_error(lua, "%s", error.what());
    }
  }

  static void* allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
    auto& bytes = static_cast<Evaluation*>(self)->bytes_;
    auto const others = bytes - (block ? oldSize : 0);
    if (newSize == 0) {
      std::free(block);
      bytes = others;
      return nullptr;
    }
    auto* const moved = newSize <= maxBytes - others ? std::realloc(block, newSize) : nullptr;
    if (moved) bytes = others + newSize;
    return moved;
  }

  static void checkBounds(lua_State* lua, lua_Debug*) {
    auto& self = of(lua);
    auto const now = processorTime();
    if (!self.deadline_) self.deadline_ = now + maxTime;
    self.instructions_ += instructionsPerCheck;
    if (self.instructions_ > maxInstructions || now > *self.deadline_) luaL_error(lua, "the expression takes too long");
  }

  int evaluate(lua_State* lua) {
    // Only a single expression compiles both ways: the first refuses "1) + (2", the second "1, 2".
    compile(lua, "return ", "");
    compile(lua, "return (", "\n)");
    pushEnvironment(lua);
    lua_setupvalue(lua, -2, 1);
    lua_call(lua, 0, 1);
    result_ = interpreter::toArray(lua, -1, {}, maxBytes);
    return 0;
  }

  void compile(lua_State* lua, std::string_view before, std::string_view after) const {
    auto const code = std::string(before).append(expression_).append(after);
    if (luaL_loadbufferx(lua, code.data(), code.size(), "=expression", "t") != LUA_OK) lua_error(lua);
  }

  /// Unlike a table, a userdata can be neither assigned to nor returned as data.
  static void pushEnvironment(lua_State* lua) {
    lua_newuserdatauv(lua, 0, 0);
    lua_createtable(lua, 0, 1);
    lua_newtable(lua);
    lua_pushcclosure(lua, protect<&Evaluation::lookUp>, 1);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
  }

  /// Converts a variable when it is first named, and keeps the result in the upvalue.
  int lookUp(lua_State* lua) {
    std::size_t size = 0;
    auto const* characters = luaL_checklstring(lua, 2, &size);
    lua_pushvalue(lua, 2);
    if (lua_rawget(lua, lua_upvalueindex(1)) != LUA_TNIL) return 1;

    std::string_view const name(characters, size);
    if (auto const* value = workspace_.find(name)) {
      interpreter::pushArray(lua, value);
    } else if (name == LUA_MATHLIBNAME) {
      pushMath(lua);
    } else {
      return luaL_error(lua, "unknown name");
    }
    lua_pushvalue(lua, 2);
    lua_pushvalue(lua, -2);
    lua_rawset(lua, lua_upvalueindex(1));
    return 1;
  }

  std::string_view expression_;
  inWorkSpace_tag const& workspace_;
  matrix::unique_nvarray_ptr result_;
  std::size_t bytes_ = 0;
  int instructions_ = 0;
  std::optional<std::chrono::nanoseconds> deadline_;
};

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view space = " \t\r\n";
  auto const first = text.find_first_not_of(space);
  return first == text.npos ? text : text.substr(first, text.find_last_not_of(space) + 1 - first);
}

matrix::unique_nvarray_ptr evaluate(std::string_view expression, inWorkSpace_tag const& workspace) {
  // Lua can neither spell every name nor hold every value.
  for (auto const name : {expression, trimmed(expression)}) {
    if (auto const* value = workspace.find(name)) return matrix::from_vorlax(nvCreateDeepCopy(value));
  }
  return expression.size() <= maxLength ? Evaluation(expression, workspace).run() : nullptr;
}

}  // namespace

int inEvalExpInDesiredWS(std::u16string_view expression, inWorkSpace_tag const& workspace, int outputs,
                         nvArray_tag** output, bool, Brevandel::qoa::EvalSource) {
  auto result = outputs == 1 ? evaluate(fl::i18n::to_string(expression), workspace) : nullptr;
  if (!result) return 1;
  *output = matrix::to_vorlax(std::move(result));
  return 0;
}
