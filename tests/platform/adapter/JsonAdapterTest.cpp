/*
 * Drives the JSON adapter through real files: a test puts bytes at the fixture's path, loads a
 * section into the workspace, changes it there, saves, and compares error texts, bytes and
 * checksums. An empty text from load() or save() means success. The fixture's checksum belongs to
 * the last load or save, and a write that is given an outdated one is refused, so a test loads
 * before it saves. A new adapter is created where an answer must come from the file and not from
 * what the old one remembers. Tests about limits, kills and sharing run their work in child
 * processes.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <limits>
#include <thread>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/interpreter/ValueWalk.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/JsonAdapterFixture.hpp"

namespace tests {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;
using interpreter::maxNesting;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

std::string brackets(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Runs the work in a forked child, whose exit code is 0 if the work returned true. The child must
// end with _exit: returning would let a second process run the rest of the tests, and exit() would
// run the exit handlers copied from the parent.
pid_t spawn(auto const& work) {
  auto const child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  return child;
}

// Reaps the child, so it can be asked once for each. The status is 0 just for a normal exit with
// code 0; a death by signal gives another value, and a failing waitpid leaves the -1.
bool succeeded(pid_t child) {
  int status = -1;
  waitpid(child, &status, 0);
  return status == 0;
}

TEST_F(JsonAdapter, EveryKindOfValueSurvivesALoadAndASave) {
  using Limits = std::numeric_limits<double>;
  // The spelling decides the kind: 2.0 and 1E2 load as reals, 1 as a whole number. A list of one
  // kind becomes a row, a mixed one becomes cells, as with 1 beside 18446744073709551615, which
  // needs the unsigned type. 1e-999 is too small for a double and loads as 0, whereas numbers that
  // are too large are refused.
  std::pair<std::string, Array> const cases[] = {
      {"2.0", real(2)},
      {"1E2", real(100)},
      {"-0.0", real(-0.0)},
      {"123456789012345680000.0", real(123456789012345680000.0)},
      {"0.1000000000000000055511151231257827021181583404541015625", real(0.1)},
      {"[5e-324, 1.7976931348623157e+308, 1e-999]", row<double>({Limits::denorm_min(), Limits::max(), 0})},
      {"[-9223372036854775808, 9223372036854775807]", row<std::int64_t>({INT64_MIN, INT64_MAX})},
      {"[1, 18446744073709551615]", cells({whole(1), row<std::uint64_t>({UINT64_MAX})})},
      {"[true, false, null]", cells({flag(true), flag(false), null()})},
      {R"("")", text(u"")},
      {R"("é😀\ud83d\ude00\u0000\u001f\"\\\/\b\f\n\r\t")", text(u"é😀😀\0\x1f\"\\/\b\f\n\r\t"sv)},
      {"[[], [1], [1, 2.0]]", cells({cells({}), cells({whole(1)}), cells({whole(1), real(2)})})},
      {R"({"z": {}, "": [{"\u0000𝄞": 1}]})",
       record({"z", ""}, {record({}, {}), cells({record({"\0𝄞"s}, {whole(1)})})})},
      {brackets(maxNesting), nested(maxNesting)},
  };
  source.section = u"Ä𝄞";
  for (auto const& [json, expected] : cases) {
    put(R"({"\u00c4𝄞": {"größe\t😀": )" + json + "}}");
    // The first pass reads the text of the case, the second what the save left. The adapter is
    // replaced in between, so that the second load cannot be answered from memory.
    for (auto const* pass : {"as given", "as saved"}) {
      EXPECT_EQ(load(), "");
      EXPECT_TRUE(same(workspace.find("größe\t😀"), expected)) << pass << ": " << content();
      EXPECT_EQ(save(), "");
      adapter = json::createAdapter();
    }
  }
}

TEST_F(JsonAdapter, SavingChangesOnlyTheSectionsText) {
  // The neighbours hold traps for a careless scan: 1e999 fits no double, and the braces in the
  // name "}" and in the text "\"{" must not count as structure. None of this may disturb work on
  // 'A'.
  auto const before = "\n{ \"v\":1e999,\"B\" : {\"}\":\"\\\"{\" } ,\r\n\t\"A\" : "s;
  auto const after = " \n, \"C\":{ \"big\": 123456789012345678901234567890 },\"z\":[{}]}\n\n"s;
  put(before + R"({"b":1,"a":2,"gone":3})" + after);
  EXPECT_EQ(adapter->sections(source.file),
            (std::vector<SectionAccess>{{u"B", true, true}, {u"A", true, true}, {u"C", true, true}}));
  // Joins the checksums of both neighbours, so that one comparison shows whether saving 'A'
  // touched either.
  auto const others = [&] { return adapter->checksum({source.file, u"B"}) + adapter->checksum({source.file, u"C"}); };
  auto const othersBefore = others();

  ASSERT_EQ(load(), "");
  workspace.assign("new", record({"k"}, {row<double>({1, 0.5})}));
  workspace.assign("b", text(u"x"));
  workspace.erase("gone");
  EXPECT_EQ(save(), "");
  // "b" changes in its place, "a" keeps its text, "gone" leaves with its comma, and "new" goes to
  // the end.
  EXPECT_EQ(content(), before + R"({"b":"x","a":2,"new": {"k": [1.0, 0.5]}})" + after);
  EXPECT_EQ(others(), othersBefore);
  // The checksum that the save handed back must equal the one that a new adapter computes from the
  // file, or the next save would be refused.
  EXPECT_EQ(json::createAdapter()->checksum(source), checksum);

  workspace.clear();
  EXPECT_EQ(save(), "");
  EXPECT_EQ(content(), before + "{}" + after);
  // The number of 30 digits in 'C' did no harm until now, since numbers are converted when their
  // own section is loaded.
  source.section = u"C";
  EXPECT_THAT(load(), HasSubstr("'big'"));
}

TEST_F(JsonAdapter, AnAssignmentChangesOnlyTheTextOfItsValue) {
  auto const file = [](std::string const& x) {
    return "{\r\n  \"A\": {\r\n\t\"before\": 1E3,\r\n\t\"x\": " + x +
           ",\r\n\t\"after\": \"\\u00e9\\\\\"\r\n  },\r\n  \"B\": {\"y\": 1.50}\r\n}\r\n";
  };
  auto const pretty = "{\r\n\t\t\"low\": -10,\r\n\t\t\"high\": 1e1\r\n\t}"s;
  // What "x" holds in the file, what is assigned to it, and what it is saved as.
  std::tuple<std::string, Array, std::string> const cases[] = {
      {"1.50", real(1.5), "1.50"},
      {"-0", whole(0), "-0"},
      {"18446744073709551615", row<std::uint64_t>({UINT64_MAX}), "18446744073709551615"},
      {R"("caf\u00e9\t")", text(u"café\t"), R"("caf\u00e9\t")"},
      {"[ 1,2.0 ]", cells({whole(1), real(2)}), "[ 1,2.0 ]"},
      {"[[1, 2], {\"k\": null}]", cells({row<std::int64_t>({1, 2}), record({"k"}, {null()})}),
       "[[1, 2], {\"k\": null}]"},
      {pretty, record({"low", "high"}, {whole(-10), real(10)}), pretty},
      {pretty, record({"low", "high"}, {whole(-10), real(20)}), R"({"low": -10, "high": 20.0})"},
      {pretty, record({"high", "low"}, {real(10), whole(-10)}), R"({"high": 10.0, "low": -10})"},
      {R"({"k": 1})", record({"j"}, {whole(1)}), R"({"j": 1})"},
      {R"([{"k": [{"k": 1}]}])", cells({record({"k"}, {cells({record({"K"}, {whole(1)})})})}),
       R"([{"k": [{"K": 1}]}])"},
      {R"({"k\u00e9": 1})", record({"ké"}, {whole(1)}), R"({"k\u00e9": 1})"},
      {"2.5", real(3.5), "3.5"},
      {"0.0", real(-0.0), "-0.0"},
      {"2", real(2), "2.0"},
      {"2.0", whole(2), "2"},
      {"true", flag(false), "false"},
      {R"("2")", whole(2), "2"},
      {"null", cells({}), "[]"},
      {"[1, 2, 3]", row<std::int64_t>({1, 2}), "[1, 2]"},
      {"[1, 2]", row<std::int64_t>({1, 2, 3}), "[1, 2, 3]"},
      {"[1, 2]", cells({whole(1), real(2)}), "[1, 2.0]"},
      {R"({"k": 1, "j": 2})", record({"k"}, {whole(1)}), R"({"k": 1})"},
      {R"({"k": 1})", record({"k", "j"}, {whole(1), whole(2)}), R"({"k": 1, "j": 2})"},
  };
  // A value is kept or rewritten as a whole: when "high" goes from 10 to 20, the object of several
  // lines becomes {"low": -10, "high": 20.0} on one line, though "low" is unchanged. Kind, order
  // of members and the sign of a real zero count as differences, so 2 becomes 2.0 and 0.0 becomes
  // -0.0. The file's -0 loads as the whole number 0 and so keeps its spelling.
  for (auto const& [json, value, saved] : cases) {
    SCOPED_TRACE(json);
    put(file(json));
    ASSERT_EQ(load(), "");
    // An equal value keeps its spelling, also when it was assigned.
    workspace.assign("before", real(1000));
    workspace.assign("x", value);
    EXPECT_EQ(save(), "");
    EXPECT_EQ(content(), file(saved));
    EXPECT_EQ(json::createAdapter()->checksum(source), checksum);
    EXPECT_EQ(load(), "");
    EXPECT_TRUE(same(workspace.find("x"), value));
  }
}

TEST_F(JsonAdapter, DeletionsAndAdditionsKeepTheLayoutClean) {
  auto const file = [](std::string const& section) { return "{\r\n  \"B\": 0,\r\n  \"A\": " + section + "\r\n}\r\n"; };
  auto const abc = "{\n    \"a\": 1,\n    \"b\": 2,\n    \"c\": 3\n  }"s;
  auto const uneven = "{ \"a\":1 ,\"b\" :  2,\n\t\t\"c\"\t:3   }"s;
  struct Case {
    std::string section;
    std::vector<std::string> erased;
    bool adds;  ///< "d" and "e"
    std::string saved;
  };
  // An added member takes over the line break and indentation that stand before the existing ones,
  // even if all of those are erased in the same save. In the uneven section "d" starts with a line
  // break and two tabs, as "c" does. "{ }" has no member to follow, so there the CRLF and a step
  // of two spaces come from the file around it: 'A' stands at two, "d" at four.
  Case const cases[] = {
      {abc, {}, false, abc},
      {abc, {"a"}, false, "{\n    \"b\": 2,\n    \"c\": 3\n  }"},
      {abc, {"b"}, false, "{\n    \"a\": 1,\n    \"c\": 3\n  }"},
      {abc, {"c"}, false, "{\n    \"a\": 1,\n    \"b\": 2\n  }"},
      {abc, {"a", "c"}, false, "{\n    \"b\": 2\n  }"},
      {abc, {"a", "b", "c"}, false, "{}"},
      {abc, {"c"}, true, "{\n    \"a\": 1,\n    \"b\": 2,\n    \"d\": 4,\n    \"e\": \"é\"\n  }"},
      {abc, {"a", "b", "c"}, true, "{\n    \"d\": 4,\n    \"e\": \"é\"\n  }"},
      {uneven, {}, false, uneven},
      {uneven, {"b"}, false, "{ \"a\":1,\n\t\t\"c\"\t:3   }"},
      {uneven, {"a"}, true, "{ \"b\" :  2,\n\t\t\"c\"\t:3,\n\t\t\"d\": 4,\n\t\t\"e\": \"é\"   }"},
      {uneven, {"c"}, true, "{ \"a\":1 ,\"b\" :  2,\n\t\t\"d\": 4,\n\t\t\"e\": \"é\"   }"},
      {"{ }", {}, false, "{ }"},
      {"{ }", {}, true, "{\r\n    \"d\": 4,\r\n    \"e\": \"é\"\r\n  }"},
      {"{\n\t\t\"a\": 1\n\t}", {}, true, "{\n\t\t\"a\": 1,\n\t\t\"d\": 4,\n\t\t\"e\": \"é\"\n\t}"},
      {R"({"a": 1, "b": 2})", {}, true, R"({"a": 1, "b": 2, "d": 4, "e": "é"})"},
      {R"({"a": 1})", {}, true, R"({"a": 1, "d": 4, "e": "é"})"},
      {R"({"a":1,"b":2})", {}, true, R"({"a":1,"b":2,"d": 4,"e": "é"})"},
      {R"({ "a": 1 })", {"a"}, true, R"({ "d": 4, "e": "é" })"},
  };
  for (auto const& [section, erased, adds, saved] : cases) {
    SCOPED_TRACE(section + (adds ? " with additions" : ""));
    put(file(section));
    ASSERT_EQ(load(), "");
    for (auto const& name : erased) workspace.erase(name);
    if (adds) {
      workspace.assign("d", whole(4));
      workspace.assign("e", text(u"é"));
    }
    // Counted before the save, so that a name that is lost or left over shows in the load that
    // follows.
    auto const names = workspace.size();
    EXPECT_EQ(save(), "");
    EXPECT_EQ(content(), file(saved));
    EXPECT_EQ(load(), "");
    EXPECT_EQ(workspace.size(), names);
  }
}

TEST_F(JsonAdapter, AByteOrderMarkIsSkippedOnReadingAndKeptOnSaving) {
  auto const mark = "\xEF\xBB\xBF"s;
  put(R"({"B": {"y": 1}, "A": {"x": 1}})");
  // Starts with a new adapter each time, so both checksums are computed from the bytes then in the
  // file. They must agree, which means that the mark belongs to no section.
  auto const checksums = [&] {
    adapter = json::createAdapter();
    return std::pair(adapter->checksum(source), adapter->checksum({source.file, u"B"}));
  };
  auto const without = checksums();
  put(mark + R"({"B": {"y": 1}, "A": {"x": 1}})");
  EXPECT_EQ(checksums(), without);
  EXPECT_EQ(adapter->sections(source.file), (std::vector<SectionAccess>{{u"B", true, true}, {u"A", true, true}}));

  ASSERT_EQ(load(), "");
  EXPECT_TRUE(same(workspace.find("x"), whole(1)));
  workspace.assign("x", whole(2));
  EXPECT_EQ(save(), "");
  EXPECT_EQ(content(), mark + R"({"B": {"y": 1}, "A": {"x": 2}})");
  EXPECT_EQ(json::createAdapter()->checksum(source), checksum);
}

TEST_F(JsonAdapter, SavingKeepsOwnerPermissionsAndLinks) {
  directory.write("target.json", R"({"A": {}})");
  fs::create_symlink("target.json", path);
  // Only root may give a file to others. As root the test uses ids that a newly created file would
  // not get by itself; otherwise chown sets the ids that the file has already.
  auto const owner = geteuid() == 0 ? 4321 : geteuid();
  auto const group = geteuid() == 0 ? 8765 : getegid();
  ASSERT_EQ(chown(path.c_str(), owner, group), 0);
  // 0646 lets others write, a right that the common umask 022 takes from a new file. A save that
  // replaces the file must therefore set the mode explicitly.
  chmod(path.c_str(), 0646);
  load();
  workspace.assign("x", whole(1));
  EXPECT_EQ(save(), "");

  struct stat status {};
  stat(path.c_str(), &status);
  EXPECT_EQ(std::tuple(status.st_uid, status.st_gid, status.st_mode & 07777), std::tuple(owner, group, 0646u));
  // chown, chmod and stat follow the link, and so must the save: the new text has to arrive in the
  // target. The count of two covers the link and its target, with no temporary file left behind.
  EXPECT_THAT(directory.read("target.json"), HasSubstr("\"x\""));
  EXPECT_EQ(filesInFolder(), 2);
}

TEST_F(JsonAdapter, SavingKeepsTheAccessList) {
  constexpr char attribute[] = "system.posix_acl_access";
  // A version, then for each entry its tag and rights, and its user: owner, user 4321, group, mask, others.
  constexpr std::uint32_t list[] = {2, 0x60001, ~0u, 0x60002, 4321, 0x4, ~0u, 0x60010, ~0u, 0x20, ~0u};
  put(R"({"A": {}})");
  // Some file systems refuse the attribute, and then there is nothing to keep and the test is
  // skipped.
  if (setxattr(path.c_str(), attribute, list, sizeof list, 0) != 0) GTEST_SKIP() << "no access lists here";
  load();
  EXPECT_EQ(save(), "");

  // Starts as zeros, so that a list that is gone, where getxattr fails and writes nothing, differs
  // from the expected one in its first element.
  std::uint32_t kept[std::size(list)] = {};
  getxattr(path.c_str(), attribute, kept, sizeof kept);
  EXPECT_THAT(kept, testing::ElementsAreArray(list));
}

TEST_F(JsonAdapter, ARewriteOfTheSameSizeAndTimeIsNoticed) {
  put(R"({"A": {"x": 0}})");
  // Put back after each rewrite. As the digits are equally long, neither size nor time of
  // modification tells the versions apart.
  auto const time = fs::last_write_time(path);
  for (char digit = '1'; digit <= '9'; ++digit) {
    // Both a file that was read just after its last change and one that had settled.
    if (digit > '7') std::this_thread::sleep_for(50ms);
    load();
    put(R"({"A": {"x": )"s + digit + "}}");
    fs::last_write_time(path, time);
    EXPECT_NE(adapter->checksum(source), checksum);
    // The workspace still holds the previous digit, so a write that went through would undo the
    // rewrite. The final content, 9, shows that the last one was refused too.
    EXPECT_TRUE(adapter->write(source, workspace, checksum).error.isChangedOnDisk());
  }
  EXPECT_EQ(content(), R"({"A": {"x": 9}})");
}

TEST_F(JsonAdapter, AFileThatCannotBeParsedHasNoSectionsAndIsNeverWritten) {
  put(R"({"A": {}})");
  // Loads a good file first, so that the workspace and the checksum come from a success when the
  // first bad file arrives.
  load();
  // Asks in all four ways, since each must refuse by itself: no sections, an empty checksum, and a
  // load and a save whose texts name the file.
  auto const expectRefused = [&](std::string const& what) {
    // Cut to 40 characters, because the deepest of the files below has more than 200,000.
    SCOPED_TRACE(what.substr(0, 40));
    EXPECT_TRUE(adapter->sections(source.file).empty());
    EXPECT_EQ(adapter->checksum(source), u"");
    EXPECT_THAT(load(), HasSubstr(path.native()));
    EXPECT_THAT(save(), HasSubstr(path.native()));
  };

  std::vector<std::string> files = {"",
                                    " ",
                                    "7",
                                    R"([{"A": {}}])",
                                    R"({"A": {})",
                                    R"({"A": {}}})",
                                    R"({"A": {}} {})",
                                    R"({"A": {},})",
                                    "{\"A\": {}}\0"s,
                                    "\xEF\xBB\xBF",
                                    "\xEF\xBB\xBF\xEF\xBB\xBF{\"A\": {}}",
                                    "\xEF\xBB\xBF 7",
                                    " \xEF\xBB\xBF{\"A\": {}}"};
  // These stand in a member beside 'A', which is itself in order: a mistake anywhere makes the
  // whole file unusable. The 100,000 nested lists would exhaust the stack of a parser that
  // recursed without a limit.
  for (auto const& value : {"\"\xC3(\""s,
                            R"("\ud800")"s,
                            R"("\udc00")"s,
                            R"("\x")"s,
                            "\"\n\""s,
                            "nul"s,
                            "truee"s,
                            "NaN"s,
                            "01"s,
                            "1."s,
                            "-"s,
                            "1e+"s,
                            "1x"s,
                            "[1,]"s,
                            "[1 2]"s,
                            "[1}"s,
                            R"({"k"})"s,
                            R"("k": 1)"s,
                            brackets(maxNesting + 1),
                            brackets(100'000)}) {
    files.push_back(R"({"A": {}, "other": )" + value + "}");
  }
  for (auto const& file : files) {
    put(file);
    expectRefused(file);
    EXPECT_EQ(content(), file);
  }

  // With the file gone, the refused save must not create it again, hence the count of 0.
  fs::remove(path);
  expectRefused("removed");
  EXPECT_EQ(filesInFolder(), 0);
  // Opening a pipe for reading normally blocks until a writer comes, so an adapter that simply
  // opened the path would hang here.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  expectRefused("pipe");
  fs::remove(path);
  fs::create_directory(path);
  expectRefused("folder");
}

/// The records of the adapter's channel.
class Records {
 public:
  std::vector<std::string> const& texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
  // Captures this, so the object must stay where it was made. It is declared after texts_, which
  // therefore exists before the first record arrives and outlives the sink.
  foundation::log::TraceSink sink_{[this](std::string const& channel, std::string const& text) {
    if (channel == "qvdataadapter::Json") texts_.push_back(text);
  }};
};

TEST_F(JsonAdapter, ABrokenFileIsRecordedWithItsLineColumnAndFault) {
  struct Case {
    std::string file;
    char const* place;
    char const* fault;
  };
  Case const cases[] = {
      {"{\"A\": {\"x\": 1},\n}", "line 2, column 1", "superfluous commas"},
      {"{\"A\": {\"x\": 1,}}", "line 1, column 15", "superfluous commas"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{\"A\": {}}", "line 1, column 1", "second byte-order mark"},
      {"\xEF\xBB\xBF{\"A\": {\"x\": 1,}}", "line 1, column 15", "superfluous commas"},
      {"\xEF\xBB\xBF", "line 1, column 1", "empty"},
      {"{\"A\": {\"é\": \"\xC3(\"}}", "line 1, column 14", "not UTF-8"},
      {"{\"A\": {\n  \"x\": \"a\tb\"},\n  \"B\": {}}", "line 2, column 10", "control character"},
      {"{\"A\": {\"x\\\"\n\": 1}}", "line 1, column 12", "control character"},
      {"{\"A\": {\"x\": 1, \"y\": \"\\\t\"}}", "line 1, column 23", "control character"},
      {"{\"A\": {\"x\": \"a\x1F\"}}", "line 1, column 15", "control character"},
      {"{\"A\": {\"x\": \"a\tb\x01\"}}", "line 1, column 15", "control character"},
      {"{\"A\": {\n  \"x\": 1, // gain\n  \"y\": 2}}", "line 2, column 11", "no comments"},
      {"{\"A\": {}} xx", "line 1, column 12", "must end with the '}'"},
      {"{\"A\": {\"x\": 1}", "line 1, column 15", "ends before the object that it opens is closed"},
      {"{\n  \"A\": {},\n  \"B\": {\"y\": {}}\n\n", "line 3, column 17", "a '}' is missing"},
      {"{\"A\": {\"x\": 1, \"y\": {\"z\": 2}}", "line 1, column 30", "a '}' is missing"},
      {"{\"A\": {\"x\": [1, {\"y\": 2}", "line 1, column 25", "a ']' is missing"},
      {R"({"A": {"x": [1}})", "line 1, column 15", "This '}' cannot close the list"},
      {R"({"A": {"x": {"y": [1]]}, "B": {}})", "line 1, column 22", "This ']' cannot close the object"},
      {R"({"A": {"s": "x\"y", "l": [1, {"z": 2})", "line 1, column 38", "a ']' is missing"},
      {"{\"A\": {}}\n{}", "line 2, column 1", "trailing content"},
      {"[{\"A\": {}}]", "line 1, column 1", "one object"},
      {"", "line 1, column 1", "empty"},
      {R"({"A": {"Plant}, "A": {"y": 2}})", "line 1, column 31", "never closed"},
  };
  for (auto const& [file, place, fault] : cases) {
    SCOPED_TRACE(file);
    put(file);
    Records const records;
    EXPECT_TRUE(adapter->sections(source.file).empty());
    // Exactly one record is expected; the load below repeats place and reason in its own text.
    EXPECT_THAT(records.texts(), ElementsAre(AllOf(HasSubstr(path.native()), HasSubstr(place), HasSubstr(fault))));
    EXPECT_THAT(load(), AllOf(HasSubstr(place), HasSubstr(fault)));
  }
}

TEST_F(JsonAdapter, AMissingSectionIsRecordedWithTheSectionsThatThereAre) {
  // Leaves the object open after a comma, so that the case can add the last member and the brace.
  auto const sections = [](int count) {
    std::string many = "{";
    for (int i = 0; i < count; ++i) many += "\"S" + std::to_string(i) + "\": {}, ";
    return many;
  };
  auto const firstTen = "'S0', 'S1', 'S2', 'S3', 'S4', 'S5', 'S6', 'S7', 'S8', 'S9'."s;
  // Ten names are still listed in full; from eleven on the count and the first ten are given. The
  // second "S0" adds nothing to the 12, and the "A" inside 'C' is not a section of the file.
  std::pair<std::string, std::string> const cases[] = {
      {R"({"B": {}, "v": 1, "C": {"A": 1}})", "' has no section 'A'. Its sections are 'B', 'C'."},
      {R"({"v": 1})", "' has no section 'A'. It has none."},
      {sections(10) + R"("v": 1})", "' has no section 'A'. Its sections are " + firstTen},
      {sections(11) + R"("v": 1})", "' has no section 'A'. It has 11 sections, the first 10 of which are " + firstTen},
      {sections(12) + R"("S0": {}})",
       "' has no section 'A'. It has 12 sections, the first 10 of which are " + firstTen},
      {R"({"B": {}, "A": 3})", "' has a member 'A', but it is not an object and so no section."},
  };
  for (auto const& [file, record] : cases) {
    put(file);
    Records const records;
    EXPECT_EQ(adapter->checksum(source), u"");
    EXPECT_THAT(load(), HasSubstr("no such section"));
    // Once for this version of the file, however often it is asked.
    EXPECT_THAT(records.texts(), ElementsAre("'" + path.native() + record));
  }

  // Only the name asked for last is kept in mind.
  Records const records;
  // The second X repeats the question before it and is silent. Y displaces X, so the last X is
  // recorded again: three records for four questions.
  for (auto const* name : {u"X", u"X", u"Y", u"X"}) adapter->sectionsNamed(source.file, name);
  EXPECT_THAT(records.texts(), ElementsAre(HasSubstr("'X'"), HasSubstr("'Y'"), HasSubstr("'X'")));
}

TEST_F(JsonAdapter, AMissingSectionAskedForBeforeTracingIsRecordedOnceTracingStarts) {
  put(R"({"B": {}})");
  ASSERT_FALSE(foundation::log::isTracing());
  // Asked while nobody listens. This must not count as recorded, or the same question below would
  // stay silent.
  adapter->sectionsNamed(source.file, u"A");
  Records const records;
  adapter->sectionsNamed(source.file, u"A");
  EXPECT_THAT(records.texts(), ElementsAre(HasSubstr("has no section 'A'")));
}

TEST_F(JsonAdapter, ARecordStaysShortHoweverLongTheNamesInIt) {
  auto const name = [](char letter) { return std::string(3000, letter); };
  std::string file = "{";
  for (char letter = 'a'; letter <= 'k'; ++letter) file += "\"" + name(letter) + "\": {}, ";
  put(file + "\"" + name('z') + "\": 1}");
  Records const records;
  for (auto const letter : {'y', 'z'}) adapter->sectionsNamed(source.file, fl::i18n::to_ustring(name(letter)));

  // What a long name looks like in a record: its first 100 bytes, then its full length. The eleven
  // names a to k would otherwise make a record of over 30,000 bytes.
  auto const cut = [](char letter) { return "'" + std::string(100, letter) + "...' (3000 bytes)"; };
  std::string listed;
  for (char letter = 'a'; letter <= 'j'; ++letter) listed += (letter == 'a' ? "" : ", ") + cut(letter);
  EXPECT_THAT(records.texts(), ElementsAre("'" + path.native() + "' has no section " + cut('y') +
                                               ". It has 11 sections, the first 10 of which are " + listed + ".",
                                           "'" + path.native() + "' has a member " + cut('z') +
                                               ", but it is not an object and so no section."));
}

TEST_F(JsonAdapter, AFileThatCannotBeReadIsRecordedWithTheReason) {
  Records const records;
  fs::create_directory(path);
  EXPECT_TRUE(adapter->sections(source.file).empty());
  fs::remove(path);
  // The link's target is its own name, so following it never ends and the system reports too many
  // links.
  fs::create_symlink(fileName, path);
  EXPECT_EQ(adapter->checksum(source), u"");
  // A name longer than the system takes is cut, as any name in a record.
  auto const tooLong = path.native() + std::string(PATH_MAX, 'x');
  adapter->sectionsNamed(fl::i18n::to_ustring(tooLong), u"A");
  auto const file = "'" + path.native() + "' cannot be read. ";
  EXPECT_THAT(records.texts(),
              ElementsAre(file + "It is not a regular file.", file + "Too many levels of symbolic links.",
                          "'" + tooLong.substr(0, PATH_MAX) + "...' (" + std::to_string(tooLong.size()) +
                              " bytes) cannot be read. File name too long."));
}

TEST_F(JsonAdapter, ALoadErrorNamesFileSectionAndCulprit) {
  std::pair<char const*, char const*> const cases[] = {
      {R"({"A": {"x": 1, "\u0078": 2}})", "'x' is given twice"},
      {R"({"A": {"x": [{"k": 1, "j": 1, "k": 1}]}})", "'k' is given twice"},
      {R"({"A": {}, "A": 1})", "given twice"},
      {R"({"A": {"x": 1}, "B": {}, "A": {}})", "given twice"},
      {R"({"A": {"": 1}})", "variable ''"},
      {R"({"A": {"x": [1, 18446744073709551616]}})", "variable 'x'"},
      {R"({"A": {"x": -9223372036854775809}})", "variable 'x'"},
      {R"({"A": {"x": 1e309}})", "variable 'x'"},
      {R"({"A": {"x": 1e400}})", "1e400 lies beyond the range of a double"},
      {R"({"A": {"x": [0.5, -1E+400]}})", "-1E+400 lies beyond the range of a double"},
      {R"({"A": {"x": 18446744073709551616}})", "18446744073709551616 does not fit into 64 bits"},
      {R"({"A": {"x": 1234567890123456789012345678901234567890}})",
       "number 1234567890123456789012345678901234567890 does not fit"},
      {R"({"A": {"x": 12345678901234567890123456789012345678901}})",
       "number 1234567890123456789012345678901234567890... does not fit"},
      {R"({"A": 1})", "no such section"},
  };
  for (auto const& [file, culprit] : cases) {
    put(file);
    // A section given twice fails to load but is listed at most once.
    EXPECT_LE(std::ranges::count(adapter->sections(source.file), u"A", &SectionAccess::section), 1) << file;
    EXPECT_THAT(load(), AllOf(HasSubstr(path.native()), HasSubstr("'A'"), HasSubstr(culprit))) << file;
  }
}

TEST_F(JsonAdapter, AValueThatJsonCannotHoldFailsTheSave) {
  put(R"({"A": {"x": 1}})");
  // "x" replaces a value that the file has, while "new" is an addition; both ways must name the
  // variable.
  for (auto const* name : {"x", "new"}) {
    for (auto const& value : {real(NAN), cells({row<double>({1, -INFINITY})}), nested(maxNesting + 1), text(u"\xD800"),
                              record({"k", "k"}, {null(), null()}), record({"\xFF"}, {null()}),
                              matrix::share(matrix::create(0, 0, matrix::Objects()))}) {
      // Loading replaces the workspace, so the value that failed in the round before is gone.
      load();
      workspace.assign(name, value);
      EXPECT_THAT(save(), AllOf(HasSubstr(path.native()), HasSubstr("variable '"s + name + "'")));
    }
  }
  EXPECT_EQ(content(), R"({"A": {"x": 1}})");
}

TEST_F(JsonAdapter, AReadOnlyFileIsNotSaved) {
  put(R"({"A": {"x": 1}})");
  load();
  chmod(path.c_str(), 0444);
  // The section stays listed and only its last flag turns false.
  EXPECT_EQ(adapter->sections(source.file), (std::vector<SectionAccess>{{u"A", true, false}}));
  EXPECT_THAT(save(), HasSubstr("read-only"));
  EXPECT_EQ(content(), R"({"A": {"x": 1}})");
}

TEST_F(JsonAdapter, ASaveThatRunsOutOfSpaceOrIsKilledLeavesTheFileWhole) {
  put(R"({"A": {"x": 1}})");
  load();
  workspace.assign("long", text(std::u16string(1000, u'x')));
  // Saves in a child, because the limit on file size would otherwise hold for the rest of the test
  // program. The 1000 letters exceed the 100 bytes. With the signal ignored, the write fails and
  // save() must name the file; with a handler that kills, the child dies in the middle of writing.
  auto const saveBeyondLimit = [&](sighandler_t onLimit) {
    return succeeded(spawn([&] {
      rlimit const limit{100, 100};
      setrlimit(RLIMIT_FSIZE, &limit);
      std::signal(SIGXFSZ, onLimit);
      return save().find(path.native()) != std::string::npos;
    }));
  };

  EXPECT_TRUE(saveBeyondLimit(SIG_IGN));
  EXPECT_EQ(filesInFolder(), 1);
  // Two killed saves leave one extra file between them, not two, and the next successful save
  // clears it away.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(saveBeyondLimit([](int) { std::raise(SIGKILL); }));
  EXPECT_EQ(filesInFolder(), 2);
  EXPECT_EQ(content(), R"({"A": {"x": 1}})");

  EXPECT_EQ(save(), "");
  EXPECT_EQ(filesInFolder(), 1);
}

TEST_F(JsonAdapter, ProcessesThatShareAFileLoseNoSave) {
  constexpr int processes = 8;
  constexpr int rounds = 15;
  std::string file = R"({"shared": {"n": 0})";
  for (int i = 0; i < processes; ++i) file += ", \"" + std::to_string(i) + R"(": {"n": 0})";
  put(file + "}");

  enum class Outcome { Saved, Refused, Failed };
  // Adds 1 to "n" by a load and a write. It also fails if the list lacks one of the processes + 1
  // sections or the load reports an error, as either would mean that a half-written file was seen.
  // Refused means that the section changed between the two steps.
  auto const increment = [&](std::u16string const& section) {
    source.section = section;
    if (adapter->sections(source.file).size() != processes + 1 || !load().empty()) return Outcome::Failed;
    workspace.assign("n", whole(workspace.find("n")->elements<std::int64_t>()[0] + 1));
    auto const error = adapter->write(source, workspace, checksum).error;
    return error.isChangedOnDisk() ? Outcome::Refused : error.hasErrors() ? Outcome::Failed : Outcome::Saved;
  };

  std::vector<pid_t> children;
  for (char16_t own = u'0'; own < u'0' + processes; ++own) {
    children.push_back(spawn([&] {
      for (int round = 0; round < rounds; ++round) {
        auto shared = Outcome::Refused;
        while (shared == Outcome::Refused) shared = increment(u"shared");
        // Just the shared section is tried again. A process's own section is written by nobody
        // else, so a refusal there would mean that changes to other sections count against it.
        if (shared != Outcome::Saved || increment({own}) != Outcome::Saved) return false;
      }
      return true;
    }));
  }
  for (auto const child : children) EXPECT_TRUE(succeeded(child));

  for (auto const& access : adapter->sections(source.file)) {
    source.section = access.section;
    load();
    // Each of the 8 processes adds 15, so "shared" must reach 120 and the others 15; an
    // overwritten save would leave less.
    EXPECT_TRUE(same(workspace.find("n"), whole(access.section == u"shared" ? processes * rounds : rounds)));
  }
}

}  // namespace
}  // namespace tests
