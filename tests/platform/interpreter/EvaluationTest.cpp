/*
 * Evaluates Lua expressions against a workspace through inEvalExpInDesiredWS() and checks the
 * values, the isolation from the system and from other evaluations, the bounds on work, and the
 * reason logged for a failure. The fixture fills the workspace, and evaluate() turns the status
 * and output of a call into an Array that is empty on failure. As that does not tell why, the
 * tests that need the reason collect log records with a TraceSink. One test also swaps the
 * processor clock, so that a time limit is reached by counting readings and not by waiting.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/Logger.hpp"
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
    // The largest unsigned value fits neither a signed 64-bit integer nor, exactly, a double, so a
    // detour through a Lua number would show.
    workspace.assign("größe", row<std::uint64_t>({UINT64_MAX}));
    workspace.assign("off", flag(false));
  }

  Array evaluate(std::string_view expression) const {
    nvArray_tag* output = nullptr;
    auto const status = inEvalExpInDesiredWS(fl::i18n::to_ustring(expression), workspace, 1, &output, true, {});
    // Status zero and an output go together: neither may come without the other.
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
  // Note that "größe" with blanks around it gives the variable, although Lua cannot read it as a
  // name and "größe * 2" is a syntax error.
  for (auto const& [expression, expected] : cases) EXPECT_TRUE(same(evaluate(expression), expected)) << expression;
  // math.random(0) gives an integer of random bits, so two evaluations that started from the same
  // seed would agree here.
  EXPECT_FALSE(same(evaluate("math.random(0)"), evaluate("math.random(0)")));
}

TEST_F(Evaluation, FailsForAnythingButOneExpressionThatGivesData) {
  // "1) + (2" would become valid if the text were merely put in parentheses. "nosuch == nil" fails
  // because an unknown name raises an error and does not read as nil. '\xff' is a string that is
  // not UTF-8, and "\x1bLua" is how a precompiled chunk begins.
  for (auto const* expression : {"", "gain *", "1, 2", "1) + (2", "1;", "gain = 1", "nosuch", "nosuch == nil",
                                 "limits.nosuch", "math.sqrt", "'\\xff'", "1 // 0", "\x1bLua"}) {
    EXPECT_FALSE(evaluate(expression)) << expression;
  }
}

TEST_F(Evaluation, ReachesNothingElse) {
  for (auto const* name : {"os", "io", "load", "require", "_G", "string", "pcall", "getmetatable", "('x').rep"}) {
    // Were the name known, the comparison would give true and the evaluation succeed.
    EXPECT_FALSE(evaluate(std::string(name) + " ~= nil")) << name;
  }
  // An expression may index _ENV, yet cannot give it as its result.
  EXPECT_FALSE(evaluate("_ENV"));
}

TEST_F(Evaluation, ChangesNothingForTheWorkspaceOrTheNextExpression) {
  EXPECT_FALSE(evaluate("(function() gain = 1 return 1 end)()"));
  // Writing into a table is allowed, and lasts for that evaluation alone: the next one sees 2.5 +
  // 0.25 = 2.75 again, and a pi still greater than 3.
  EXPECT_TRUE(evaluate("(function() taps[1] = 9 math.pi = 3 return 1 end)()"));
  EXPECT_TRUE(same(evaluate("gain + taps[1]"), real(2.75)));
  EXPECT_TRUE(same(evaluate("math.pi > 3"), flag(true)));
}

TEST_F(Evaluation, StopsAtItsBounds) {
  // Each body meets a bound in its own way: endless instructions, recursion that is no tail call,
  // a string that doubles, comparisons of 16 MB strings, and a result with 2^60 leaves of 1,024
  // bytes.
  for (std::string const body : {
           "while true do end",
           "local function f() return 1 + f() end return f()",
           "local s = 'x' while true do s = s .. s end",
           // Few instructions, each of them slow.
           "local s = 'x' for i = 1, 24 do s = s .. s end local t = s .. 'y' for i = 1, 1e6 do _ = s < t end",
           // Small in Lua, and huge as an array.
           "local t = {'x'} for i = 1, 10 do t[1] = t[1] .. t[1] end for i = 1, 60 do t = {t, t} end return t",
       }) {
    // The "or 1" gives a body that ends with nil a valid result, so a failure here comes from the
    // bound.
    EXPECT_FALSE(evaluate("(function() local _ " + body + " end)() or 1")) << body;
  }
  // 65,537 bytes, one past the limit on an expression's length.
  EXPECT_FALSE(evaluate("1" + std::string(1 << 16, ' ')));
}

/// Goes on by a tenth of a second at each reading, so that an evaluation reaches its two seconds by the work it does.
class ClockOfReadings {
 public:
  // Installs read() and keeps the clock it replaces, which the destructor puts back. Copies are
  // ruled out because each would restore it again.
  ClockOfReadings() : previous_(interpreter::measureEvaluationsBy(read)) {}
  ~ClockOfReadings() { interpreter::measureEvaluationsBy(previous_); }
  ClockOfReadings(ClockOfReadings const&) = delete;
  ClockOfReadings& operator=(ClockOfReadings const&) = delete;

 private:
  static std::chrono::nanoseconds read() {
    // Static, so it runs on from one ClockOfReadings to the next: what counts is the difference
    // between readings, and twenty of them make two seconds.
    static std::chrono::nanoseconds time{};
    return time += std::chrono::milliseconds(100);
  }

  interpreter::ProcessorClock previous_;
};

TEST_F(Evaluation, ConvertsItsResultWithinItsBoundOnTime) {
  workspace.assign("flags", cells(matrix::Cells(20'000, flag(true))));
  std::vector<std::string> names;
  for (int i = 0; i < 20'000; ++i) names.push_back("k" + std::to_string(i));
  workspace.assign("keyed", record(names, matrix::Cells(names.size(), whole(1))));
  std::vector<std::string> records;
  foundation::log::TraceSink const sink([&](auto&, auto& text) { records.push_back(text); });

  // Each takes a few instructions, and then much work to convert; the last is refused at its end.
  std::pair<std::string, bool> const cases[] = {
      {"{flags}", true},
      {"(function() local t = {1} for i = 1, 14 do t = {t, t} end return t end)()", true},
      {"{keyed, math.abs}", false},
  };
  for (auto const& [expression, converts] : cases) {
    // First with the usual clock, to show how the expression ends when time does not run out.
    EXPECT_EQ(static_cast<bool>(evaluate(expression)), converts) << expression;
    ClockOfReadings const clock;
    // Drops the record that the refused case has just left.
    records.clear();
    EXPECT_FALSE(evaluate(expression)) << expression;
    // "{keyed, math.abs}" now fails for time and not for the function in it, so the clock is read
    // while the conversion is still under way.
    EXPECT_THAT(records, testing::ElementsAre(testing::HasSubstr("failed: it ran past 2 seconds of processor time")))
        << expression;
  }

  // A small result must get by with few readings, or it would run out of time here as well.
  ClockOfReadings const clock;
  EXPECT_TRUE(
      same(evaluate("{gain, taps, limits}"), cells({real(2.5), workspace.find("taps"), workspace.find("limits")})));
}

TEST_F(Evaluation, SaysInTheLogWhyItFailed) {
  workspace.assign("max-speed", whole(50));
  workspace.assign("end", whole(1));
  workspace.assign("say \"hi\"", whole(2));
  std::vector<std::string> records;
  foundation::log::TraceSink const sink([&](auto& channel, auto& text) { records.push_back(channel + ": " + text); });

  std::pair<std::string, std::string> const cases[] = {
      {"gain *", "syntax error: expression:1: unexpected symbol near <eof>"},
      {"1, 2", "syntax error: expression:1: ')' expected near ','"},
      // Nothing that the user wrote is a ')' on a second line.
      {"", "it is empty"},
      {"  -- c", "it holds only spaces or comments"},
      {"1;", "syntax error: expression:1: ')' expected near ';'"},
      {"nosuch + 1", "unknown name 'nosuch'"},
      // A name that Lua cannot read, wherever the expression then fails.
      {"größe * 2",
       "syntax error: expression:1: <eof> expected near '<\\195>'. 'größe' is not a Lua name: write it as "
       "_ENV[\"größe\"]"},
      {"max-speed / 2", "unknown name 'max'. 'max-speed' is not a Lua name: write it as _ENV[\"max-speed\"]"},
      {"end + 1",
       "syntax error: expression:1: <eof> expected near 'end'. 'end' is not a Lua name: write it as "
       "_ENV[\"end\"]"},
      {"say \"hi\" + 1", "unknown name 'say'. 'say \"hi\"' is not a Lua name: write it as _ENV[\"say \\\"hi\\\"\"]"},
      {"_ENV['größe'] + extend", "unknown name 'extend'"},
      // Of two such names, the one that came first into the workspace.
      {"say \"hi\" + max-speed", "unknown name 'say'. 'max-speed' is not a Lua name: write it as _ENV[\"max-speed\"]"},
      {"(function() gain = 1 return 1 end)()", "it assigns to 'gain', and an expression cannot assign"},
      {"(function() _ENV[2] = 1 end)() or 1", "it assigns to 2, and an expression cannot assign"},
      {"limits.nosuch.x", "runtime error: expression:1: attempt to index a nil value (field 'nosuch')"},
      {"math.sqrt", "its result cannot be converted: A function value is not data."},
      {"(function() while true do end end)()", "it ran past 10000000 instructions"},
      {"(function() local s = 'x' while true do s = s .. s end end)()", "it ran past 128 MB of memory"},
      // 96 MB as an array, over the 48 MB that Lua holds.
      {"(function() local s = 'x' for i = 1, 24 do s = s .. s end return {s, s .. s} end)()",
       "it ran past 128 MB of memory"},
      {"(function() local s = 'x' for i = 1, 24 do s = s .. s end local t = s .. 'y' "
       "for i = 1, 1e6 do local _ = s < t end end)()",
       "it ran past 2 seconds of processor time"},
      {"1" + std::string(1 << 16, ' '), "it is 65537 bytes long, past 65536"},
  };
  for (auto const& [expression, reason] : cases) {
    records.clear();
    EXPECT_FALSE(evaluate(expression));
    // The log shows the first 100 bytes of a longer expression, followed by its full length.
    auto const shown = expression.size() > 100
                           ? expression.substr(0, 100) + "...' (" + std::to_string(expression.size()) + " bytes)"
                           : expression + "'";
    EXPECT_THAT(records,
                testing::ElementsAre("platform::Interpreter: The expression '" + shown + " failed: " + reason));
  }

  records.clear();
  nvArray_tag* output = nullptr;
  // Two results are asked for, which is refused before a plain "gain" could succeed.
  EXPECT_NE(inEvalExpInDesiredWS(u"gain", workspace, 2, &output, true, {}), 0);
  // 50 + 1. A success leaves no record, so the one expected below is from the call before.
  EXPECT_TRUE(same(evaluate("_ENV[\"max-speed\"] + _ENV['end']"), whole(51)));
  EXPECT_THAT(records,
              testing::ElementsAre(testing::HasSubstr("failed: 2 results were asked for, and an expression gives 1")));

  // A name of a length that no other has, which comes and goes between failures.
  auto const hintFor = [&](std::string const& expression) {
    records.clear();
    EXPECT_FALSE(evaluate(expression));
    // With no record at all this gives an empty string, and the comparison fails without touching
    // back() of an empty vector.
    return records.empty() ? std::string() : records.back().substr(records.back().find("failed: "));
  };
  EXPECT_EQ(hintFor("x-ray + 1"), "failed: unknown name 'x'");
  workspace.assign("x-ray", whole(3));
  // The same expression gets the hint just while the workspace holds the name, so whatever is
  // remembered about names has to follow both assign and erase.
  EXPECT_EQ(hintFor("x-ray + 1"), "failed: unknown name 'x'. 'x-ray' is not a Lua name: write it as _ENV[\"x-ray\"]");
  workspace.erase("x-ray");
  EXPECT_EQ(hintFor("x-ray + 1"), "failed: unknown name 'x'");
}

TEST_F(Evaluation, GivesUpAHintThatWouldTakePastItsBound) {
  // With names of 4,000 lengths, looking for them all through a long expression would take most of a minute.
  for (std::size_t length = 1; length <= 4'000; ++length) workspace.assign(std::string(length, 'y'), whole(1));
  workspace.assign("x-ray", whole(2));
  std::vector<std::string> records;
  foundation::log::TraceSink const sink([&](auto&, auto& text) { records.push_back(text); });

  // At 60,007 bytes it is under the length limit, and '@' makes it a syntax error. "x-ray" would
  // earn a hint in a short expression; here the hint is dropped and the reason itself still
  // logged.
  EXPECT_FALSE(evaluate(std::string(60'000, ' ') + "x-ray @"));
  EXPECT_THAT(records, testing::ElementsAre(testing::AllOf(testing::HasSubstr("failed: syntax error"),
                                                           testing::Not(testing::HasSubstr("Lua name")))));
}

}  // namespace
}  // namespace tests
