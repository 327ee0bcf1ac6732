#include <fcntl.h>
#include <unistd.h>

#include "model-support/Messages.hpp"
#include "platform/interpreter/SearchPath.hpp"
#include "qv/data/srccache/Util.hpp"
#include "qv/data/srccache/Which.hpp"
#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using DataSources = CacheTest;

TEST_F(DataSources, AreKeyedByTheCanonicalPathWhateverNameIsGiven) {
  auto const direct = source("a.json");
  std::filesystem::create_symlink("a.json", directory.path() / "link.dat");
  auto const linked = section(".//link.dat", u"S");

  EXPECT_EQ(linked->getEncodedInfo(), directory.name("a.json") + u"#S");
  EXPECT_EQ(linked->getEncodedInfo(), direct->getEncodedInfo());
  EXPECT_EQ(linked->getSrcFileExtension(), u".dat");
  EXPECT_THAT(raisedItems([&] { section("./absent.json", u"S"); }),
              ElementsAre(qv_data_source_cache::messages::DataSourceNotFound(directory.name("./absent.json"))));
}

// A file deleted while it is open is still reached through its descriptor, but has no path to be keyed by.
TEST_F(DataSources, AFileWithoutAPathIsNotFound) {
  auto const file = directory.write("gone.json", R"({"S": {"x": 1}})");
  auto const descriptor = ::open(fl::i18n::to_string(file).c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  std::filesystem::remove(directory.path() / "gone.json");
  auto const name = fl::i18n::to_ustring("/proc/self/fd/" + std::to_string(descriptor));

  EXPECT_THAT(raisedItems([&] { DataSourceInfo::createObject(name, u"S", model); }),
              ElementsAre(qv_data_source_cache::messages::DataSourceNotFound(name)));
  EXPECT_THAT(model->getElements(), IsEmpty());
  ::close(descriptor);
}

// A hash in a section would let two sources of two files share a key, and so a cache.
TEST_F(DataSources, AHashInAPathIsNotEscapedAndOneInASectionIsRefused) {
  directory.write("f.json#b.json", R"({"c": {"x": 1}})");
  directory.write("f.json", R"({"b.json#c": {"x": 2}})");
  auto const hashInPath = section("f.json#b.json", u"c");

  EXPECT_EQ(hashInPath->getEncodedInfo(), directory.name("f.json#b.json") + u"#c");
  EXPECT_RAISES("InvalidValue", section("f.json", u"b.json#c"));
  EXPECT_RAISES("InvalidValue", section("absent.json", u"#"));
}

TEST_F(DataSources, AdapterQueriesListEveryConfiguration) {
  auto const file = directory.write("a.json", R"({"B": {}, "version": 1, "A": {}})");
  TestAdapter second(TestAdapter::Role::Double);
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
