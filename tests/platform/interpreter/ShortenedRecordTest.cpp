#include <gmock/gmock.h>

#include "platform/foundation/Logger.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/interpreter/Evaluation.hpp"

namespace tests {
namespace {

// The record of a long expression that failed shows its first hundred bytes and its length, and a reader of the log,
// or a program that decodes it, must never meet the first bytes of a character without the rest.
TEST(ShortenedRecord, EndsBetweenCharacters) {
  inWorkSpace_tag const workspace;
  std::vector<std::string> records;
  foundation::log::TraceSink const sink([&](auto&, auto& text) { records.push_back(text); });

  // A character of two, three and four bytes that the hundredth byte falls within, and one that ends there.
  std::pair<std::string, std::string> const cases[] = {
      {std::string(99, 'x') + "é", std::string(99, 'x')},
      {std::string(98, 'x') + "€", std::string(98, 'x')},
      {std::string(97, 'x') + "😀", std::string(97, 'x')},
      {std::string(98, 'x') + "é", std::string(98, 'x') + "é"},
  };
  for (auto const& [start, shown] : cases) {
    records.clear();
    nvArray_tag* output = nullptr;
    EXPECT_NE(inEvalExpInDesiredWS(fl::i18n::to_ustring(start + "yz +"), workspace, 1, &output, true, {}), 0);
    auto const length = std::to_string(start.size() + 4);
    EXPECT_THAT(records, testing::ElementsAre(
                             testing::StartsWith("The expression '" + shown + "...' (" + length + " bytes) failed: ")))
        << start;
  }
}

}  // namespace
}  // namespace tests
