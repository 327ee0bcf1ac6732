/*
 * Plays random assignments and erasures on a workspace and on a plain vector of names and arrays,
 * and demands that the two agree in lookups, size and order. Two shorter tests check that
 * assignment copies an array its caller still owns and that a refused assignment changes nothing.
 */
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "platform/interpreter/Workspace.hpp"
#include "tests/support/Arrays.hpp"

namespace tests {
namespace {

using Variables = std::vector<std::pair<std::string, Array>>;

Variables variablesOf(inWorkSpace_tag const& workspace) {
  Variables variables;
  WorkSpaceIterator iterator(workspace, false, false, true);
  Array value;
  // Reading one variable and then resetting makes every listing also check that the iterator
  // returns to the first variable.
  iterator.get_next_variable(value);
  iterator.reset();
  for (std::string name; iterator.get_next_variable(value, name);) variables.emplace_back(name, value);
  return variables;
}

TEST(Workspace, KeepsValuesAndOrderThroughGrowthAndErasure) {
  inWorkSpace_tag workspace;
  Variables expected;
  // The fixed seed repeats the same steps in each run.
  std::mt19937 random(1);
  for (int step = 0; step < 12'000; ++step) {
    auto const name = "v" + std::to_string(random() % 200);
    auto const known = std::find_if(expected.begin(), expected.end(), [&](auto& entry) { return entry.first == name; });
    ASSERT_EQ(inGetValueFromWorkspace(workspace, name), known == expected.end() ? nullptr : known->second);

    // Phases of 2000 steps alternate: steps 0 to 1999 erase about 20% of the time and grow, steps
    // 2000 to 3999 about 90% and shrink.
    bool const shrinking = step / 2000 % 2 == 1;
    if (random() % 10 < (shrinking ? 9u : 2u)) {
      ASSERT_EQ(inClearArrayInDesiredWS(workspace, name), known != expected.end());
      if (known != expected.end()) expected.erase(known);
    } else {
      // A known name keeps its place, while a new or previously erased one goes to the end.
      auto& value = known == expected.end() ? expected.emplace_back(name, nullptr).second : known->second;
      value = whole(step);
      inAssignInDesiredWS(value.get(), name, workspace);
    }
    ASSERT_EQ(workspace.size(), expected.size());
    if (step % 100 == 0) {
      ASSERT_EQ(variablesOf(workspace), expected);
    }
  }
}

TEST(Workspace, AnOwnedArrayIsCopiedOnAssignment) {
  auto const workspace = inCreateWorkspace(100);
  auto const owned = matrix::create(1.0);
  inAssignInDesiredWS(owned.get(), "x", *workspace);
  std::get<std::vector<double>>(owned->mutableContent())[0] = 2;
  EXPECT_TRUE(same(inGetValueFromWorkspace(*workspace, "x"), real(1)));
}

TEST(Workspace, RefusesBadNamesAndMissingValues) {
  inWorkSpace_tag workspace;
  workspace.assign("x", real(1));
  auto const before = variablesOf(workspace);
  // The length 3 is given because a plain C string would stop at the null. In the last name \xC3
  // opens a two-byte character that "(" cannot complete.
  for (auto const name : {std::string_view(), std::string_view("a\0b", 3), std::string_view("\xC3(")}) {
    EXPECT_THROW(inAssignInDesiredWS(real(2).get(), name, workspace), std::invalid_argument);
  }
  EXPECT_THROW(inAssignInDesiredWS(nullptr, "x", workspace), std::invalid_argument);
  EXPECT_EQ(variablesOf(workspace), before);
}

}  // namespace
}  // namespace tests
