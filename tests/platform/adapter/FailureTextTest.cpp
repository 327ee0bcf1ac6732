/*
 * Checks how the text of a failed load or save begins, so that the quoted path of the file and the
 * name of the section cannot change places. A case holds the content to put in the file, a
 * callable that loads or saves, and the start of the text that it must return.
 */
#include <cmath>
#include <functional>

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "tests/support/Arrays.hpp"
#include "tests/support/JsonAdapterFixture.hpp"

namespace tests {
namespace {

// The file and the section are both names that a user gives, often alike: each must stand where its words say.
TEST_F(JsonAdapter, AFailureNamesTheFileAndTheSectionEachInItsPlace) {
  auto const file = "'" + path.native() + "'";
  struct Case {
    char const* content;
    std::function<std::string()> transfer;
    std::string text;
  };
  auto const saveWith = [&](auto const& name, Array const& value, bool readOnly) {
    // Name and value are copied, because the callable runs in the loop below, when the temporaries
    // passed in are gone.
    return [=, this] {
      load();
      workspace.assign(name, value);
      if (readOnly) chmod(path.c_str(), 0444);
      return save();
    };
  };
  Case const cases[] = {
      {R"({"A": {"x": 1}, "A": {}})", [&] { return load(); },
       "The section 'A' of " + file + " cannot be read. The name of the section is given twice."},
      {R"({"A": {"x": 1, "x": 2}})", [&] { return load(); },
       "The variable 'x' in the section 'A' of " + file + " cannot be read. "},
      {R"({"A": {"x": 1}})", saveWith("x", real(NAN), false),
       "The variable 'x' cannot be saved in the section 'A' of " + file + ". "},
      {R"({"A": {"x": 1}})", saveWith("x", real(2), true), "The section 'A' of " + file + " cannot be saved. "},
  };
  for (auto const& [content, transfer, text] : cases) {
    // A transfer may leave the file at 0444, so the mode is reset before the next content is put.
    chmod(path.c_str(), 0644);
    put(content);
    EXPECT_THAT(transfer(), testing::StartsWith(text)) << content;
  }
}

}  // namespace
}  // namespace tests
