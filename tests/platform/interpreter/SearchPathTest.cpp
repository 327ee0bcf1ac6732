/*
 * Looks files up both through the path manager and through the host function `which`, and expects
 * the same answer from each. The working folder and the manager's folders belong to the whole
 * process, so the test sets both at the start and resets them at the end.
 */
#include <gtest/gtest.h>

#include "platform/interpreter/HostFunctions.hpp"
#include "platform/interpreter/SearchPath.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace tests {
namespace {

using namespace Brevandel::PathManagement;
using namespace std::literals;

std::u16string which(std::u16string_view name) {
  auto const input = matrix::create(name);
  nvArray_tag const* inputs[] = {input.get()};
  nvArray_tag* output = nullptr;
  // The same call under an unknown name must report failure, so the zero expected from `which`
  // means something.
  EXPECT_NE(inCallFcnWithTrap(1, &output, 1, inputs, "what", false), 0);
  EXPECT_EQ(inCallFcnWithTrap(1, &output, 1, inputs, "which", false), 0);
  return matrix::get_ustring(matrix::from_vorlax(output).get());
}

TEST(SearchPath, FindsTheFirstRegularFileFromTheWorkingFolderOn) {
  TemporaryDirectory working, first, second;
  auto const previous = std::filesystem::current_path();
  std::filesystem::current_path(working.path());
  auto& manager = Vdispatcher::getDispatcher()->GetCurrentPathManager();
  // The first folder does not exist, and a lookup has to pass over it.
  manager.SetFolders({first.name("missing"), first.name(""), second.name("")});

  first.write("a.json", "");
  second.write("b.json", "");
  // This folder bears the name sought and comes earlier on the path, yet the regular file in
  // `second` must win.
  std::filesystem::create_directory(first.path() / "c.json");
  for (auto const& path : {working.write("a.json", ""), first.write("b.json", ""), second.write("c.json", "")}) {
    auto const name = path.substr(path.size() - 6);
    auto const found = Vdispatcher::getDispatcher()->GetCurrentPath()->Lookup(
        {Kind::WorkingFolder, Kind::PathFolder}, {name.substr(0, 1), {u".txt", u".json"}}, Match::First);
    ASSERT_TRUE(found);
    EXPECT_EQ(GetUpath(found->GetPathItem()), path);
    EXPECT_EQ(which(u"./" + name), path);
  }
  EXPECT_EQ(which(second.name("b.json")), second.name("b.json"));
  // The last name is seven characters long, with the null included, and must not be cut to
  // `a.json`.
  for (auto const name : {u""sv, u"a"sv, u"a.json\0"sv}) {
    EXPECT_EQ(which(name), u"");
  }

  manager.SetFolders({});
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace tests
