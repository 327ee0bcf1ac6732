/*
 * Tests how the name given for a data source is resolved to the canonical path that its key is
 * built from, and what is raised when the file cannot be reached. Most cases write real files,
 * links and folders into the fixture's directory, ask for a section, and compare the key or the
 * error. Two further cases check the sections that adapters list for a file and the lookup of
 * names on the search path. The case that depends on folder permissions may run its request in a
 * forked child without root's rights, which sends the text back through a pipe.
 */
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model-support/Messages.hpp"
#include "platform/interpreter/SearchPath.hpp"
#include "qv/data/srccache/Util.hpp"
#include "qv/data/srccache/Which.hpp"
#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using namespace std::string_literals;
using qv_data_source_cache::messages::DataSourceNotFound;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// What `run` gives when an ordinary user's process runs it. Root may enter every folder, so then a child process takes
/// the identity of the user "nobody"; empty when it cannot.
std::string asOrdinaryUser(std::function<std::string()> const& run) {
  if (::geteuid() != 0) return run();
  int ends[2];
  if (::pipe(ends) != 0) return {};
  // Giving up root cannot be undone, so a child does it and the test process keeps its rights for
  // the clean-up and the other tests.
  auto const child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    constexpr ::uid_t nobody = 65534;
    // The group has to change first, because setgid would be refused once setuid has given up
    // root. If either call fails, `run` is not called and the caller gets an empty text.
    auto const text = ::setgid(nobody) == 0 && ::setuid(nobody) == 0 ? run() : std::string();
    auto const written = ::write(ends[1], text.data(), text.size());
    ::_exit(written == static_cast<::ssize_t>(text.size()) ? 0 : 1);
  }
  ::close(ends[1]);
  std::string text;
  char buffer[256];
  // The read gives 0 only once no write end is open, so the parent must have closed its own or
  // this loop would never finish. Reading before waiting also keeps the child from blocking on a
  // full pipe.
  for (::ssize_t got = 0; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  ::close(ends[0]);
  ::waitpid(child, nullptr, 0);
  return text;
}

using DataSources = CacheTest;

TEST_F(DataSources, AreKeyedByTheCanonicalPathWhateverNameIsGiven) {
  auto const direct = source("a.json");
  std::filesystem::create_symlink("a.json", directory.path() / "link.dat");
  // The doubled slash and the link both vanish from the key, which names a.json. The extension is
  // still taken from the name as given, so it is .dat and not .json.
  auto const linked = section(".//link.dat", u"S");

  EXPECT_EQ(linked->getEncodedInfo(), directory.name("a.json") + u"#S");
  EXPECT_EQ(linked->getEncodedInfo(), direct->getEncodedInfo());
  EXPECT_EQ(linked->getSrcFileExtension(), u".dat");
  // An absent file has no canonical path, so the error keeps the "./" of the name it was asked
  // for.
  EXPECT_THAT(raisedItems([&] { section("./absent.json", u"S"); }),
              ElementsAre(DataSourceNotFound(directory.name("./absent.json"))));
}

// A file deleted while it is open is still reached through its descriptor, but has no path to be keyed by.
TEST_F(DataSources, AFileWithoutAPathIsNotFound) {
  auto const file = directory.write("gone.json", R"({"S": {"x": 1}})");
  auto const descriptor = ::open(fl::i18n::to_string(file).c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  // The descriptor has to be opened before this, since it is all that keeps the content reachable.
  // From here on the link in /proc leads to a path that no longer exists.
  std::filesystem::remove(directory.path() / "gone.json");
  auto const name = fl::i18n::to_ustring("/proc/self/fd/" + std::to_string(descriptor));

  EXPECT_THAT(raisedItems([&] { DataSourceInfo::createObject(name, u"S", model); }),
              ElementsAre(DataSourceNotFound(name)));
  // A refused source must leave nothing behind in the model.
  EXPECT_THAT(model->getElements(), IsEmpty());
  ::close(descriptor);
}

// The message names the file as it was given, and says what keeps the system from reaching it. A path that is not UTF-8
// would name another file once converted, here the one in "bad\xFF": it is not reached at all.
TEST_F(DataSources, AFileThatCannotBeReachedIsNamedAsGivenWithTheReason) {
  auto const& root = directory.path();
  // The link points at itself, so resolving anything below it never ends and the system gives up
  // with its own error.
  std::filesystem::create_symlink("loop", root / "loop");
  directory.write("plain", "");
  for (auto const* folder : {"bad\xFE", "bad\xFF"}) {
    std::filesystem::create_directory(root / folder);
    directory.write(folder + "/car.json"s, R"({"S": {"x": 1}})");
  }
  // The name "good/car.json" is itself valid UTF-8. The 0xFE byte only appears once the link is
  // followed, so the resolved path has to be checked and not just the name.
  std::filesystem::create_symlink("bad\xFE", root / "good");

  // Each pair holds a file name and the text that must follow it in the message. The name with a
  // NUL needs the `s` suffix, or the string would be cut to "a".
  for (auto const& [file, why] : std::initializer_list<std::pair<std::string, std::string>>{
           {"absent.json", "' does not exist."},
           {"loop/f.json", "' cannot be reached: the system says 'Too many levels of symbolic links'."},
           {"plain/f.json", "' cannot be reached: the system says 'Not a directory'."},
           {"good/car.json", "' cannot be reached: its full path on disk is not UTF-8"},
           {"a\0b.json"s, "' cannot be reached: its name is empty, holds a NUL"},
       }) {
    auto const name = directory.name(file);
    auto const create = [&] { DataSourceInfo::createObject(name, u"S", model); };
    EXPECT_THAT(raisedItems(create), ElementsAre(DataSourceNotFound(name)));
    EXPECT_THAT(raisedText(create), HasSubstr(fl::i18n::printable(fl::i18n::to_string(name)) + why));
  }
  EXPECT_THAT(model->getElements(), IsEmpty());
}

TEST_F(DataSources, AFileInAFolderThatMayNotBeEnteredCannotBeReached) {
  std::filesystem::create_directory(directory.path() / "hidden");
  // The file is written while its folder can still be entered. The outer directory is then opened
  // to everyone, so that "nobody" can get as far as the hidden folder.
  directory.write("hidden/f.json", R"({"S": {"x": 1}})");
  ::chmod(directory.path().c_str(), 0755);
  ::chmod((directory.path() / "hidden").c_str(), 0);

  // The text is only kept here and judged later, because the folder's mode must be restored first:
  // the skip below returns from the test at once.
  auto const text = asOrdinaryUser([&] { return raisedText([&] { section("hidden/f.json", u"S"); }); });
  ::chmod((directory.path() / "hidden").c_str(), 0755);
  if (text.empty()) GTEST_SKIP() << "no ordinary user can be refused here";
  EXPECT_EQ(text, "The data source '" + fl::i18n::to_string(directory.name("hidden/f.json")) +
                      "' cannot be reached: the system says 'Permission denied'.");
}

// A hash in a section would let two sources of two files share a key, and so a cache.
TEST_F(DataSources, AHashInAPathIsNotEscapedAndOneInASectionIsRefused) {
  // Section "c" of "f.json#b.json" and section "b.json#c" of "f.json" would both give a key ending
  // in "f.json#b.json#c". Refusing the hash in the section keeps the first key unambiguous.
  directory.write("f.json#b.json", R"({"c": {"x": 1}})");
  directory.write("f.json", R"({"b.json#c": {"x": 2}})");
  auto const hashInPath = section("f.json#b.json", u"c");

  EXPECT_EQ(hashInPath->getEncodedInfo(), directory.name("f.json#b.json") + u"#c");
  EXPECT_RAISES("InvalidValue", section("f.json", u"b.json#c"));
  // The file is absent too, yet the error is about the section, so the section is checked before
  // the file is looked for.
  EXPECT_RAISES("InvalidValue", section("absent.json", u"#"));
}

TEST_F(DataSources, AdapterQueriesListEveryConfiguration) {
  // "version" holds a number and not an object, so it is not listed as a section. The others come
  // in the order of the file, B before A.
  auto const file = directory.write("a.json", R"({"B": {}, "version": 1, "A": {}})");
  TestAdapter second(TestAdapter::Role::Double);
  // Both adapters can read, so each section is listed twice for reading. Only one can write, which
  // leaves a single B and A.
  second.writable = false;

  EXPECT_THAT(Util::getAdaptersForRead(file), ElementsAre(u"B", u"A", u"B", u"A"));
  EXPECT_THAT(Util::getAdaptersForReadAndWrite(file), ElementsAre(u"B", u"A"));
  EXPECT_EQ(Util::getNumOfAdaptersForRead(file, u"A"), 2);
  EXPECT_EQ(Util::getNumOfAdaptersForWrite(file, u"A"), 1);
  EXPECT_EQ(Util::getNumOfAdaptersForRead(file, u"a"), 0);
  EXPECT_THAT(Util::getAdaptersForWrite(directory.name("absent.json")), IsEmpty());
}

TEST_F(DataSources, WhichResolvesNamesOnTheSearchPathAndThroughTheHost) {
  auto const archive = directory.write("data.tar.gz", "");
  auto const plain = directory.write("notes", "");
  auto& paths = Vdispatcher::getDispatcher()->GetCurrentPathManager();
  // The path manager belongs to the dispatcher and outlives this test, so the folders are cleared
  // again at the end.
  paths.SetFolders({directory.name("")});

  EXPECT_EQ(util::which(u"data.tar.gz"), archive);
  EXPECT_EQ(util::which(u"notes"), plain);
  EXPECT_EQ(util::which(directory.name("./data.tar.gz")), archive);
  EXPECT_EQ(util::which(u"absent.gz"), u"");
  EXPECT_EQ(util::which(u""), u"");
  paths.SetFolders({});
}

}  // namespace
}  // namespace tests
