// Questions about one section of a file, which must answer as the list of all of them does.

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Text.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/JsonAdapterFixture.hpp"

namespace tests {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Those of the list that are of `section`.
std::vector<SectionAccess> named(std::vector<SectionAccess> all, std::u16string const& section) {
  std::erase_if(all, [&](auto const& access) { return access.section != section; });
  return all;
}

TEST_F(JsonAdapter, OneSectionIsAnsweredAsTheListOfAllAnswersIt) {
  std::string many = "{";
  // The names S0 to S99 in the order of the file, without the plain numbers v0 to v99 that stand
  // between them.
  std::vector<std::u16string> hundred;
  for (int i = 0; i < 100; ++i) {
    many += "\"S" + std::to_string(i) + "\": {}, \"v" + std::to_string(i) + "\": 1, ";
    hundred.push_back(u"S" + fl::i18n::to_ustring(std::to_string(i)));
  }
  // Members that are not objects do not count when a place is decided: in the second case "v"
  // first appears as a number, so it is listed after 'A', where it is an object.
  std::pair<std::string, std::vector<std::u16string>> const cases[] = {
      // A name given twice is one section, where it first comes.
      {R"({"B": {}, "v": 1, "A": {"x": 1}, "B": {"y": 2}})", {u"B", u"A"}},
      {R"({"v": 1, "A": {}, "v": {"x": 1}})", {u"A", u"v"}},
      {R"({"A": {},})", {}},
      {"{}", {}},
      {many + R"("S7": {}})", hundred},
      // Names whose hashes agree in the bits that the table uses.
      {R"({"v101557": {"y": 1}, "v144434": {"x": 2}})", {u"v101557", u"v144434"}},
      {R"({"v101557": {}})", {u"v101557"}},
  };
  for (auto const& [file, listed] : cases) {
    SCOPED_TRACE(file.substr(0, 60));
    put(file);
    auto const all = adapter->sections(source.file);
    std::vector<std::u16string> names;
    for (auto const& access : all) names.push_back(access.section);
    EXPECT_EQ(names, listed);
    auto asked = listed;
    // Adds names that most cases lack, among them the empty one and a lone surrogate, which has no
    // valid UTF-8 form. For those the list yields nothing, and so must the direct question.
    asked.insert(asked.end(), {u"A", u"B", u"v", u"v7", u"C", u"", u"\xD800", u"v144434"});
    for (auto const& name : asked) EXPECT_EQ(adapter->sectionsNamed(source.file, name), named(all, name));
  }
}

TEST_F(JsonAdapter, SectionsWhoseNamesHashAlikeAreReadEachByItsName) {
  put(R"({"v101557": {"y": 1}, "v144434": {"x": 2}})");
  // Asks for the later section first, so that taking the first entry with a matching hash would
  // load "y" instead of "x".
  for (auto const& [section, name, value] : {std::tuple(u"v144434", "x", 2), std::tuple(u"v101557", "y", 1)}) {
    source.section = section;
    ASSERT_EQ(load(), "");
    EXPECT_TRUE(same(workspace.find(name), whole(value)));
  }
}

TEST_F(JsonAdapter, ASaveMakesANewVersionInWhichTheOtherSectionsStayWhereTheyAreFound) {
  put(R"({"A": {"x": 1}, "B": {"y": 2}})");
  std::vector<std::string> records;
  foundation::log::TraceSink const sink([&](std::string const& channel, std::string const& text) {
    if (channel == "qvdataadapter::Json") records.push_back(text);
  });
  // Asking has a side effect that the test counts: the first question about a version of the file
  // leaves a record, a repeated one does not.
  auto const missing = [&] { return adapter->sectionsNamed(source.file, u"C").empty(); };
  EXPECT_TRUE(missing());
  EXPECT_TRUE(missing());
  EXPECT_EQ(records.size(), 1u);

  ASSERT_EQ(load(), "");
  // The longer text moves 'B' further back in the file. The load of 'B' below uses the same
  // adapter, so positions remembered from before the save would miss it.
  workspace.assign("x", text(u"a longer value than before"));
  ASSERT_EQ(save(), "");
  EXPECT_TRUE(missing());
  EXPECT_THAT(records, ElementsAre(HasSubstr("no section 'C'"), HasSubstr("no section 'C'")));

  source.section = u"B";
  ASSERT_EQ(load(), "");
  // One variable, because the load of 'B' replaced what was loaded from 'A'.
  EXPECT_EQ(workspace.size(), 1u);
  ASSERT_NE(workspace.find("y"), nullptr);
  EXPECT_EQ(workspace.find("y")->elements<std::int64_t>()[0], 2);
}

}  // namespace
}  // namespace tests
