#include "platform/interpreter/Evaluation.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <boost/uuid/uuid.hpp>
#include <lua.hpp>

#include "platform/foundation/Logger.hpp"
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

std::chrono::nanoseconds threadTime() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

interpreter::ProcessorClock processorTime = threadTime;

/// Why evaluations fail. Never released, since an evaluation may run while the process exits.
foundation::log::basic_diagnostic_logger<char>& failures() {
  static auto* const channel = new foundation::log::basic_diagnostic_logger<char>("platform::Interpreter");
  return *channel;
}

/// Why an evaluation failed, for the log.
struct Failure {
  std::string reason;
  /// Whether it may have come from writing a variable's name as it is, when it is not a Lua name.
  bool nearName = false;
};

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

  /// Null when it failed, and then `failure` tells why.
  matrix::unique_nvarray_ptr run() {
    std::unique_ptr<lua_State, decltype(&lua_close)> const lua(lua_newstate(allocate, this), lua_close);
    if (!lua) return failed(outOfMemory());
    lua_sethook(lua.get(), checkBounds, LUA_MASKCOUNT, instructionsPerCheck);
    lua_pushcfunction(lua.get(), protect<&Evaluation::evaluate>);
    auto const status = lua_pcall(lua.get(), 0, 0, 0);
    if (status == LUA_OK) return std::move(result_);
    // Lua runs out of memory only when it can collect nothing more, wherever that happened.
    if (status == LUA_ERRMEM) return failed(outOfMemory());
    if (failure_.reason.empty()) failure_.reason = "runtime error: " + std::string(messageAt(lua.get()));
    return nullptr;
  }

  Failure const& failure() const { return failure_; }

  /// When the processor time that the evaluation may take ends, counted from its first instruction; none before it.
  std::optional<std::chrono::nanoseconds> deadline() const { return deadline_; }

 private:
  static Failure outOfMemory() { return {"it ran past " + std::to_string(maxBytes >> 20) + " MB of memory"}; }

  static std::string_view messageAt(lua_State* lua) {
    auto const* message = lua_tostring(lua, -1);
    return message ? message : "an error without a message";
  }

  std::nullptr_t failed(Failure failure) {
    failure_ = std::move(failure);
    return nullptr;
  }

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
    self.instructions_ += instructionsPerCheck;
    if (self.instructions_ > maxInstructions) {
      stop(lua, {"it ran past " + std::to_string(maxInstructions) + " instructions"});
    } else {
      checkTime(lua);
    }
  }

  /// Counts from the first check, whether the expression's instructions or the conversion of its result make it.
  static void checkTime(lua_State* lua) {
    auto& self = of(lua);
    auto const now = processorTime();
    if (!self.deadline_) self.deadline_ = now + maxTime;
    if (now > *self.deadline_) {
      stop(lua, {"it ran past " + std::to_string(maxTime.count()) + " seconds of processor time"});
    }
  }

  /// Raises a Lua error, which unwinds to the end of the evaluation.
  static void stop(lua_State* lua, Failure failure) {
    of(lua).failed(std::move(failure));
    luaL_error(lua, "the expression takes too long");
  }

  int evaluate(lua_State* lua) {
    // Only a single expression compiles both ways: the first refuses "1) + (2", the second "1, 2".
    compile(lua, "return ", "");
    if (!compiles(lua, "return (", "\n)")) {
      // Blank text gets past the first as a return of nothing, and then Lua's words are about the parenthesis that
      // the second adds. After blank text, and only after it, a value can follow.
      if (isBlank(lua)) failed({expression_.empty() ? "it is empty" : "it holds only spaces or comments"});
      lua_error(lua);
    }
    // The first runs, so that an error names the line of the expression.
    lua_pop(lua, 1);
    pushEnvironment(lua);
    lua_setupvalue(lua, -2, 1);
    lua_call(lua, 0, 1);
    // The result is made within what is left of the evaluation's bounds, as if the expression made it.
    try {
      result_ = interpreter::toArray(lua, -1, {}, {.bytes = maxBytes - bytes_, .check = checkTime});
    } catch (interpreter::TooLarge const&) {
      failed(outOfMemory());
      throw;
    } catch (std::invalid_argument const& error) {
      failed({std::string("its result cannot be converted: ") + error.what()});
      throw;
    }
    return 0;
  }

  /// Leaves the function on the stack; or the error, and `failure` says why.
  bool compiles(lua_State* lua, std::string_view before, std::string_view after) {
    auto const status = load(lua, before, after);
    if (status == LUA_OK) return true;
    failed(status == LUA_ERRMEM ? outOfMemory() : Failure{"syntax error: " + std::string(messageAt(lua)), true});
    return false;
  }

  void compile(lua_State* lua, std::string_view before, std::string_view after) {
    if (!compiles(lua, before, after)) lua_error(lua);
  }

  int load(lua_State* lua, std::string_view before, std::string_view after) const {
    auto const code = std::string(before).append(expression_).append(after);
    return luaL_loadbufferx(lua, code.data(), code.size(), "=expression", "t");
  }

  /// Whether the expression, which Lua can return, holds nothing. Leaves one more value on the stack.
  bool isBlank(lua_State* lua) const { return load(lua, "return ", "\n0") == LUA_OK; }

  /// Unlike a table, a userdata can be neither assigned to nor returned as data.
  static void pushEnvironment(lua_State* lua) {
    lua_newuserdatauv(lua, 0, 0);
    lua_createtable(lua, 0, 2);
    lua_newtable(lua);
    lua_pushcclosure(lua, protect<&Evaluation::lookUp>, 1);
    lua_setfield(lua, -2, "__index");
    lua_pushcfunction(lua, protect<&Evaluation::refuseAssignment>);
    lua_setfield(lua, -2, "__newindex");
    lua_setmetatable(lua, -2);
  }

  /// A function inside the expression may assign to its locals, but not to a name of the workspace or a new one.
  int refuseAssignment(lua_State* lua) {
    std::size_t size = 0;
    auto const* characters = lua_type(lua, 2) == LUA_TSTRING ? lua_tolstring(lua, 2, &size) : nullptr;
    auto const target =
        characters ? "'" + std::string(characters, size) + "'" : std::string(luaL_tolstring(lua, 2, nullptr));
    failed({"it assigns to " + target + ", and an expression cannot assign"});
    return luaL_error(lua, "an expression cannot assign");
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
      failed({"unknown name '" + std::string(name) + "'", true});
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
  Failure failure_;
};

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view space = " \t\r\n";
  auto const first = text.find_first_not_of(space);
  return first == text.npos ? text : text.substr(first, text.find_last_not_of(space) + 1 - first);
}

bool isLuaName(std::string_view name) {
  static constexpr std::string_view reserved[] = {
      "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
      "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while"};
  auto const letter = [](char unit) { return unit == '_' || std::isalpha(static_cast<unsigned char>(unit)); };
  auto const letterOrDigit = [&](char unit) { return letter(unit) || std::isdigit(static_cast<unsigned char>(unit)); };
  return !name.empty() && letter(name.front()) && std::ranges::all_of(name, letterOrDigit) &&
         std::ranges::find(reserved, name) == std::end(reserved);
}

bool partOfName(char unit) {
  return unit == '_' || std::isalnum(static_cast<unsigned char>(unit)) || static_cast<unsigned char>(unit) >= 0x80;
}

/// Whether a name written as it is may begin here: neither glued to other letters nor right after a quote.
bool mayStartBare(std::string_view expression, std::size_t at) {
  if (at == 0) return true;
  auto const before = expression[at - 1];
  return !partOfName(before) && before != '"' && before != '\'';
}

bool mayEndBare(std::string_view expression, std::size_t end) {
  return end == expression.size() || !partOfName(expression[end]);
}

/// The name as a Lua string.
std::string quoted(std::string_view name) {
  std::string text = "\"";
  for (char const unit : name) {
    if (unit == '"' || unit == '\\') {
      text.append(1, '\\').append(1, unit);
    } else if (static_cast<unsigned char>(unit) < 0x20) {
      auto const digits = std::to_string(static_cast<unsigned char>(unit));
      text.append(1, '\\').append(3 - digits.size(), '0').append(digits);
    } else {
      text += unit;
    }
  }
  return text + '"';
}

/// How to write a variable of the expression whose name Lua cannot read, or nothing. Of several, the one that comes
/// first in the workspace. Each place where a name may begin is tried with each length that names have: the cost grows
/// with the expression, and not with the number of variables. It grows with the lengths, though, and many of them
/// make a long expression take minutes: past `deadline` the search gives up and finds nothing.
std::string hintAboutNames(std::string_view expression, inWorkSpace_tag const& workspace,
                           std::chrono::nanoseconds deadline) {
  // Reading the clock costs as much as hashing a kilobyte, so it is read after each so many bytes' worth of tries.
  constexpr std::size_t costOfTry = 64;
  constexpr std::size_t costPerCheck = 1 << 20;
  std::size_t costToCheck = costPerCheck;
  auto first = std::string_view::npos;
  std::string_view name;
  for (std::size_t start = 0; start < expression.size(); ++start) {
    if (!mayStartBare(expression, start)) continue;
    for (auto const length : workspace.nameLengths()) {
      if (length > expression.size() - start) break;
      if (auto const cost = costOfTry + length; cost < costToCheck) {
        costToCheck -= cost;
      } else if (processorTime() > deadline) {
        return {};
      } else {
        costToCheck = costPerCheck;
      }
      if (!mayEndBare(expression, start + length)) continue;
      auto const candidate = expression.substr(start, length);
      if (auto const rank = workspace.rankOf(candidate); rank < first && !isLuaName(candidate)) {
        first = rank;
        name = candidate;
      }
    }
  }
  if (name.empty()) return {};
  return ". '" + std::string(name) + "' is not a Lua name: write it as _ENV[" + quoted(name) + "]";
}

/// With tracing off this costs nothing; with it on, a failure near a name looks for names in the expression, within
/// the evaluation's bound on processor time: until its deadline, or for as long from now when it has none.
void explain(std::string_view expression, inWorkSpace_tag const& workspace, Failure const& failure,
             std::optional<std::chrono::nanoseconds> deadline = {}) {
  auto& log = failures();
  if (!log.enabled(foundation::log::traceLevel)) return;
  log.trace("The expression ", fl::i18n::excerpt(expression), " failed: ", failure.reason,
            failure.nearName ? hintAboutNames(expression, workspace, deadline.value_or(processorTime() + maxTime))
                             : std::string());
}

matrix::unique_nvarray_ptr evaluate(std::string_view expression, inWorkSpace_tag const& workspace) {
  // Lua can neither spell every name nor hold every value.
  for (auto const name : {expression, trimmed(expression)}) {
    if (auto const* value = workspace.find(name)) return matrix::from_vorlax(nvCreateDeepCopy(value));
  }
  if (expression.size() > maxLength) {
    explain(expression, workspace,
            {"it is " + std::to_string(expression.size()) + " bytes long, past " + std::to_string(maxLength)});
    return nullptr;
  }
  Evaluation evaluation(expression, workspace);
  auto result = evaluation.run();
  if (!result) explain(expression, workspace, evaluation.failure(), evaluation.deadline());
  return result;
}

}  // namespace

interpreter::ProcessorClock interpreter::measureEvaluationsBy(ProcessorClock clock) {
  return std::exchange(processorTime, clock);
}

int inEvalExpInDesiredWS(std::u16string_view expression, inWorkSpace_tag const& workspace, int outputs,
                         nvArray_tag** output, bool, Brevandel::qoa::EvalSource) {
  auto const text = fl::i18n::to_string(expression);
  if (outputs != 1) {
    explain(text, workspace, {std::to_string(outputs) + " results were asked for, and an expression gives 1"});
    return 1;
  }
  auto result = evaluate(text, workspace);
  if (!result) return 1;
  *output = matrix::to_vorlax(std::move(result));
  return 0;
}
