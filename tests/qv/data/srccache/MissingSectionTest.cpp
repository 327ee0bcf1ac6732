// A section that goes from its file while a connection is open.

#include "tests/support/CacheTest.hpp"

namespace tests {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// The user who is told that no adapter can read the section is sent to the adapter's record, which must be there
/// however the library found out, and must not repeat itself while the file stays as it is.
TEST_F(CacheTest, EachWayOfFindingASectionGoneRecordsItOnceForEachVersionOfTheFile) {
  auto const plant = source("car.json");
  auto const conn = connect({plant});
  std::vector<std::string> records;
  foundation::log::TraceSink const sink([&](std::string const& channel, std::string const& text) {
    if (channel == "qvdataadapter::Json") records.push_back(text);
  });

  std::pair<char const*, std::function<std::string()>> const ways[] = {
      {"a refresh", [&] { return raisedKey([&] { conn->updateCacheFromSources(model); }); }},
      {"a save", [&] { return raisedKey([&] { conn->saveChanges(); }); }},
      {"a new connection", [&] { return raisedKey([&] { connect({plant}); }); }},
  };
  int version = 0;
  for (auto const& [way, run] : ways) {
    SCOPED_TRACE(way);
    auto const renamed = "Renamed" + std::to_string(version++);
    directory.write("car.json", "{\"" + renamed + "\": {\"x\": 1}}");
    records.clear();
    EXPECT_EQ(run(), "NoReadingAdaptersFound");
    EXPECT_EQ(run(), "NoReadingAdaptersFound");
    EXPECT_THAT(records, ElementsAre(AllOf(HasSubstr(directory.path() / "car.json"), HasSubstr("no section 'S'"),
                                           HasSubstr("Its sections are '" + renamed + "'."))));
  }
}

}  // namespace
}  // namespace tests
