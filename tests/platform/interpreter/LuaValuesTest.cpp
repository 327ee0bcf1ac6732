/*
 * Converts values between Lua and arrays in both directions and compares the results. Most tests
 * run a small Lua program through `run`, which hands an array over as the global `x`, executes the
 * code and converts what it returns; `cost` instead searches for the smallest byte limit under
 * which a value still converts. Both use one Lua state and one `objects` conversion per test, so a
 * hook set in `objects` takes effect for the later calls of the same test.
 */
#include <gmock/gmock.h>
#include <lua.hpp>

#include "platform/interpreter/LuaValues.hpp"
#include "platform/interpreter/ValueWalk.hpp"
#include "tests/support/Arrays.hpp"

namespace tests {
namespace {

class LuaValues : public testing::Test {
 protected:
  LuaValues() {
    // A nil assigned to a table field removes it, so a null element needs a value of its own; the
    // Lua snippets below write it as `null`.
    luaL_openlibs(lua);
    interpreter::pushNull(lua);
    lua_setglobal(lua, "null");
  }
  ~LuaValues() override { lua_close(lua); }

  /// What the code returns when it has `x` as a global.
  Array run(std::string const& code, Array const& x = nullptr) {
    interpreter::pushArray(lua, x.get(), objects);
    lua_setglobal(lua, "x");
    if (luaL_dostring(lua, code.c_str())) throw std::runtime_error(lua_tostring(lua, -1));
    // The result stays on the stack, and comparing the height before and after catches a
    // conversion that leaves temporaries behind.
    auto const top = lua_gettop(lua);
    auto array = interpreter::toArray(lua, -1, objects);
    EXPECT_EQ(lua_gettop(lua), top);
    return matrix::share(std::move(array));
  }

  /// The fewest bytes within which the value that the code returns converts.
  std::size_t cost(std::string const& code) {
    // Takes an expression, not a whole chunk as `run` does, since "return " is put in front.
    if (luaL_dostring(lua, ("return " + code).c_str())) throw std::runtime_error(lua_tostring(lua, -1));
    auto const top = lua_gettop(lua);
    auto const converts = [&](std::size_t bytes) {
      try {
        interpreter::toArray(lua, top, objects, {.bytes = bytes});
        return true;
      } catch (interpreter::TooLarge const&) {
        // An exception can leave half-converted values on the stack, so each failed attempt is cut
        // back to the value itself before the next.
        lua_settop(lua, top);
        return false;
      }
    };
    std::size_t fewest = 0;
    // Bisects between 0 and 2^30 bytes, trying 2^29 first. This relies on a value that converts
    // within some limit also converting within any larger one; the upper end itself is never
    // tried.
    for (std::size_t most = std::size_t{1} << 30; fewest < most;) {
      auto const middle = fewest + (most - fewest) / 2;
      converts(middle) ? most = middle : fewest = middle + 1;
    }
    lua_settop(lua, top - 1);
    return fewest;
  }

  lua_State* lua = luaL_newstate();
  interpreter::ObjectConversion objects;
};

TEST_F(LuaValues, ValuesMatchTheirLiteralsAndComeBackUnchanged) {
  // Each array is checked as the result of its literal and then after a trip through `x`. Whole
  // numbers and reals stay apart: `{1, 2}` gives a row, but `{1, 2, 3.0}` gives cells. The text
  // has length 4 because the emoji takes two UTF-16 units beside é and the null character.
  std::pair<char const*, Array> const cases[] = {
      {"2.0", real(2)},
      {"math.mininteger", whole(INT64_MIN)},
      {"false", flag(false)},
      {"'é\\0😀'", text({u"é\0😀", 4})},
      {"null", null()},
      {"{}", cells({})},
      {"{1}", cells({whole(1)})},
      {"{1, 2}", row<std::int64_t>({1, 2})},
      {"{1.0, -0.0}", row<double>({1, -0.0})},
      {"{1, 2, 3.0}", cells({whole(1), whole(2), real(3)})},
      {"{1.0, null, {true, true}}", cells({real(1), null(), cells({flag(true), flag(true)})})},
      {"{b = 1, a = {{['1'] = 2}}}", record({"a", "b"}, {cells({record({"1"}, {whole(2)})}), whole(1)})},
  };
  for (auto const& [literal, array] : cases) {
    EXPECT_TRUE(same(run(std::string("return ") + literal), array)) << literal;
    EXPECT_TRUE(same(run("return x", array), array)) << literal;
  }
  EXPECT_TRUE(same(run("return x", nested(interpreter::maxNesting)), nested(interpreter::maxNesting)));
}

TEST_F(LuaValues, ArraysThatLuaLacksKeepTheirElements) {
  auto const grid = [](auto content) { return matrix::share(matrix::create(2, 2, std::move(content))); };
  std::pair<Array, Array> const cases[] = {
      {row<std::uint64_t>({7, UINT64_MAX}), cells({whole(7), real(0x1p64)})},
      {grid(std::vector<std::int32_t>{1, 2, 3, 4}), cells({row<std::int64_t>({1, 3}), row<std::int64_t>({2, 4})})},
      {grid(std::u16string(u"acbd")), cells({text(u"ab"), text(u"cd")})},
      {matrix::share(matrix::create(2, 1, matrix::Structure{{"a"}, {whole(1), nullptr}})),
       cells({record({"a"}, {whole(1)}), record({"a"}, {null()})})},
  };
  for (auto const& [array, expected] : cases) EXPECT_TRUE(same(run("return x", array), expected));
}

TEST_F(LuaValues, AStructureActsAsAListOfOneAndKeepsItsOrder) {
  auto const structure = record({"z", "m", "b"}, {whole(1), whole(2), record({}, {})});
  EXPECT_TRUE(same(run("return #x == 1 and x[1] == x and x[2] == nil and x['1'] == nil", structure), flag(true)));
  // Kept fields hold their order and new ones follow by name, so `a` precedes `c` although `c` was
  // assigned first. The collection checks that the order outlives it.
  EXPECT_TRUE(same(run("x.m = nil x.c = 4 x.a = 3 collectgarbage() return x", structure),
                   record({"z", "b", "a", "c"}, {whole(1), record({}, {}), whole(3), whole(4)})));
}

TEST_F(LuaValues, RefusesWhatIsNotData) {
  std::pair<char const*, char const*> const cases[] = {
      {"return nil", "nil"},
      {"return {print}", "function"},
      {"return io.stdout", "userdata"},
      {"return '\\xff'", "UTF-8"},
      {"return {['\\xff'] = 1}", "UTF-8"},
      {"return {1, a = 2}", "mixed"},
      {"return {1, nil, 3}", "mixed"},
      {"return {[0] = 1, [2] = 2}", "mixed"},
      {"return {[true] = 1}", "mixed"},
      {"local t = {} t.a = {t} return t", "cyclic"},
      {"local t = {} for i = 1, 1000 do t = {t} end return t", "too deep"},
  };
  for (auto const& [code, complaint] : cases) {
    auto const convert = [&, code = code] { run(code); };
    EXPECT_THAT(convert, testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(complaint)));
  }
}

TEST_F(LuaValues, AValueIsChargedWhatItsArrayTakes) {
  // Subtracting the cost of the empty string removes the fixed part and leaves two bytes for each
  // character, 2000 in all.
  EXPECT_EQ(cost("'" + std::string(1000, 'x') + "'") - cost("''"), 1000 * sizeof(char16_t));

  // A number in a cell row takes a cell, as any other element does, wherever it stands.
  auto const times = [](std::string const& element) {
    std::string elements;
    for (int i = 0; i < 1000; ++i) elements += element + ", ";
    return elements;
  };
  // The string 'a' prevents a plain row. When it comes last, a thousand numbers have already been
  // read before the list turns out to need cells. Lua accepts the trailing comma that `times`
  // leaves.
  auto const ofFlags = cost("{" + times("true") + "'a'}");
  for (auto const* number : {"1", "1.5"}) {
    for (auto const& list : {"{" + times(number) + "'a'}", "{'a', " + times(number) + "}"}) {
      EXPECT_EQ(cost(list), ofFlags) << list;
    }
  }
}

TEST_F(LuaValues, ObjectsGoThroughTheConversionAtAnyDepth) {
  // Being static, the array can be used in the hook below without a capture.
  static auto const object = matrix::share(matrix::create(1, 1, matrix::Objects{"File", {nullptr}}));
  auto const holder = record({"file"}, {cells({object})});
  EXPECT_THROW(run("return x", holder), std::invalid_argument);

  // The registry entry is the io library's default output, which is what lets the Lua code compare
  // the element with `io.stdout`.
  objects.push = [](lua_State* lua, nvArray_tag const&) { lua_getfield(lua, LUA_REGISTRYINDEX, "_IO_output"); };
  objects.toArray = [](lua_State* lua, int index) {
    return matrix::from_vorlax(luaL_testudata(lua, index, LUA_FILEHANDLE) ? nvCreateDeepCopy(object.get()) : nullptr);
  };
  EXPECT_TRUE(same(run("assert(x.file[1] == io.stdout) return x", holder), holder));
}

}  // namespace
}  // namespace tests
