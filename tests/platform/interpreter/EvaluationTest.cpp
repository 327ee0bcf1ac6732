#include <gtest/gtest.h>

#include "platform/foundation/Text.hpp"
#include "platform/interpreter/Evaluation.hpp"
#include "tests/support/Arrays.hpp"

namespace tests {
namespace {

class Evaluation : public testing::Test {
 protected:
  Evaluation() {
    workspace.assign("gain", real(2.5));
    workspace.assign("taps", row<double>({0.25, 0.5}));
    workspace.assign("limits", record({"low", "high"}, {whole(-10), whole(10)}));
    workspace.assign("größe", row<std::uint64_t>({UINT64_MAX}));
    workspace.assign("off", flag(false));
  }

  Array evaluate(std::string_view expression) const {
    nvArray_tag* output = nullptr;
    auto const status = inEvalExpInDesiredWS(fl::i18n::to_ustring(expression), workspace, 1, &output, true, {});
    EXPECT_EQ(status == 0, output != nullptr) << expression;
    return matrix::share(matrix::from_vorlax(output));
  }

  inWorkSpace_tag workspace;
};

TEST_F(Evaluation, ComputesOverVariablesAndMath) {
  std::pair<char const*, Array> const cases[] = {
      {"gain * 2 -- doubled", real(5)},
      {"limits.high // 3", whole(3)},
      {"taps[2]", real(0.5)},
      {"math.sqrt(gain * 10)", real(5)},
      {"not off and taps == taps", flag(true)},
      {"'é' .. #taps", text(u"é2")},
      {"{gain, limits}", cells({real(2.5), workspace.find("limits")})},
      {" größe\n", workspace.find("größe")},
      {"(function() local n = 0 for i = 1, 1000 do n = n + i end return n end)()", whole(500500)},
  };
  for (auto const& [expression, expected] : cases) EXPECT_TRUE(same(evaluate(expression), expected)) << expression;
  EXPECT_FALSE(same(evaluate("math.random(0)"), evaluate("math.random(0)")));
}

TEST_F(Evaluation, FailsForAnythingButOneExpressionThatGivesData) {
  for (auto const* expression : {"", "gain *", "1, 2", "1) + (2", "1;", "gain = 1", "nosuch", "nosuch == nil",
                                 "limits.nosuch", "math.sqrt", "'\\xff'", "1 // 0", "\x1bLua"}) {
    EXPECT_FALSE(evaluate(expression)) << expression;
  }
}

TEST_F(Evaluation, ReachesNothingElse) {
  for (auto const* name : {"os", "io", "load", "require", "_G", "string", "pcall", "getmetatable", "('x').rep"}) {
    EXPECT_FALSE(evaluate(std::string(name) + " ~= nil")) << name;
  }
  EXPECT_FALSE(evaluate("_ENV"));
}

TEST_F(Evaluation, ChangesNothingForTheWorkspaceOrTheNextExpression) {
  EXPECT_FALSE(evaluate("(function() gain = 1 return 1 end)()"));
  EXPECT_TRUE(evaluate("(function() taps[1] = 9 math.pi = 3 return 1 end)()"));
  EXPECT_TRUE(same(evaluate("gain + taps[1]"), real(2.75)));
  EXPECT_TRUE(same(evaluate("math.pi > 3"), flag(true)));
}

TEST_F(Evaluation, StopsAtItsBounds) {
  for (std::string const body : {
           "while true do end",
           "local function f() return 1 + f() end return f()",
           "local s = 'x' while true do s = s .. s end",
           // Few instructions, each of them slow.
           "local s = 'x' for i = 1, 24 do s = s .. s end local t = s .. 'y' for i = 1, 1e6 do _ = s < t end",
           // Small in Lua, and huge as an array.
           "local t = {'x'} for i = 1, 10 do t[1] = t[1] .. t[1] end for i = 1, 60 do t = {t, t} end return t",
       }) {
    EXPECT_FALSE(evaluate("(function() local _ " + body + " end)() or 1")) << body;
  }
  EXPECT_FALSE(evaluate("1" + std::string(1 << 16, ' ')));
}

}  // namespace
}  // namespace tests
