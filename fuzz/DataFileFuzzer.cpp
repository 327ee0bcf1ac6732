// The input is a data file. What loads must save unchanged and load again equal, and a second parser must agree.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>

#include <simdjson.h>

#include "fuzz/Require.hpp"
#include "platform/adapter/json/JsonAdapter.hpp"
#include "platform/interpreter/ValueWalk.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace {

using namespace qv::data::adapter;

struct Opinion {
  std::string normalForm;
  std::size_t sections = 0;
  bool operator==(Opinion const&) const = default;
};

/// What the tree-building parser makes of a file. Nothing where its limits on numbers and nesting are not ours.
std::optional<Opinion> secondOpinion(std::string_view text) {
  // It reads no byte-order mark, which a reader may skip.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (std::count_if(text.begin(), text.end(), [](char c) { return c == '[' || c == '{'; }) > interpreter::maxNesting) {
    return std::nullopt;
  }
  simdjson::dom::parser parser;
  simdjson::dom::object root;
  auto const error = parser.parse(text.data(), text.size()).get(root);
  if (error == simdjson::NUMBER_ERROR) return std::nullopt;
  if (error) return Opinion();

  // A section whose name is given twice is one section, which cannot be read.
  std::set<std::string_view> sections;
  for (auto const member : root) {
    if (member.value.is_object()) sections.insert(member.key);
  }
  return Opinion{simdjson::minify(root), sections.size()};
}

void requireRoundTrip(Adapter& adapter, Source const& source) {
  inWorkSpace_tag loaded;
  auto const read = adapter.read(source, loaded);
  if (read.error.hasErrors()) return;
  auto const written = adapter.write(source, loaded, read.checksum);
  require(!written.error.hasErrors(), "what loads can be saved");

  inWorkSpace_tag reloaded;
  require(json::createAdapter()->read(source, reloaded).checksum == written.checksum, "what was saved loads again");
  require(reloaded.size() == loaded.size(), "no variable comes or goes");
  loaded.forEach([&](auto const& name, auto const& value) {
    require(reloaded.find(name) && *reloaded.find(name) == value, "each value stays the same");
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static tests::TemporaryDirectory const directory;
  static auto const adapter = json::createAdapter();

  std::string const text(data, data + size);
  auto const file = directory.write("data.json", text);
  auto const sections = adapter->sections(file);
  for (auto const& access : sections) requireRoundTrip(*adapter, {file, access.section});
  require(directory.read("data.json") == text, "saving what was loaded changes no byte");

  if (auto const opinion = secondOpinion(text)) {
    require(opinion->sections == sections.size(), "both parsers find the same sections");
    require(secondOpinion(directory.read("data.json")) == opinion, "the file holds the same JSON value");
  }
  return 0;
}
