/*
 * Saves texts full of control characters, quotes, backslashes and characters beyond the first
 * plane, then checks the written JSON twice: its strings as a separate small parser decodes them,
 * and its values as a new adapter loads them. The parser is recursive descent over one cursor and
 * one list of strings: value() hands objects and arrays to sequence(), which calls back for each
 * item, and string() hands escapes to escape(). A step that returns false may leave the cursor
 * anywhere, because a failure ends the whole parse.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "platform/foundation/Text.hpp"
#include "tests/support/Arrays.hpp"
#include "tests/support/JsonAdapterFixture.hpp"

namespace tests {
namespace {

using namespace std::literals;

/// The strings of a JSON text, keys too, in their order and decoded to UTF-8; nothing when the text is not JSON. It
/// keeps to the grammar strictly where strings are concerned, and only steps over numbers and literals. A witness that
/// shares no code with the adapter's reader.
class StringsOfJson {
 public:
  static std::optional<std::vector<std::string>> of(std::string_view text) {
    StringsOfJson json(text);
    // The comma runs skipSpace() before the comparison, so blanks after the value pass, while a
    // second value there gives nothing.
    if (!json.value() || (json.skipSpace(), json.next_ != text.size())) return std::nullopt;
    return std::move(json.strings_);
  }

 private:
  explicit StringsOfJson(std::string_view text) : text_(text) {}

  void skipSpace() {
    while (next_ < text_.size() && " \t\r\n"sv.find(text_[next_]) != std::string_view::npos) ++next_;
  }

  // Skips blanks even when the character is not found. value() relies on that when it looks at
  // text_[next_] directly after two failed calls.
  bool at(char expected) {
    skipSpace();
    bool const found = next_ < text_.size() && text_[next_] == expected;
    next_ += found;
    return found;
  }

  bool value() {
    if (at('{')) return sequence('}', [&] { return string() && at(':') && value(); });
    if (at('[')) return sequence(']', [&] { return value(); });
    if (next_ < text_.size() && text_[next_] == '"') return string();
    // An empty run fails, which refuses a missing value: in [1,] the item after the comma starts
    // at ']'.
    auto const start = next_;
    while (next_ < text_.size() && "+-.0123456789Eaeflnrstu"sv.find(text_[next_]) != std::string_view::npos) ++next_;
    return next_ > start;
  }

  bool sequence(char closing, auto const& item) {
    if (at(closing)) return true;
    do {
      if (!item()) return false;
    } while (at(','));
    return at(closing);
  }

  bool string() {
    if (!at('"')) return false;
    std::string decoded;
    while (next_ < text_.size()) {
      // Unsigned, since a byte of UTF-8 such as 0xC3 would be negative in a signed char and be
      // refused below as a control character.
      auto const unit = static_cast<unsigned char>(text_[next_++]);
      if (unit == '"') {
        strings_.push_back(std::move(decoded));
        return true;
      }
      if (unit < 0x20) return false;
      if (unit != '\\') {
        decoded += static_cast<char>(unit);
      } else if (!escape(decoded)) {
        return false;
      }
    }
    return false;
  }

  bool escape(std::string& decoded) {
    if (next_ == text_.size()) return false;
    auto const letter = text_[next_++];
    // The two tables run in parallel: 'n' is at index 5 in the first, and index 5 of the second is
    // the line feed.
    if (auto const index = R"("\/bfnrt)"sv.find(letter); index != std::string_view::npos) {
      decoded += "\"\\/\b\f\n\r\t"[index];
      return true;
    }
    auto const high = letter == 'u' ? hexUnit() : std::nullopt;
    if (!high || (*high >= 0xDC00 && *high < 0xE000)) return false;
    char32_t point = *high;
    if (*high >= 0xD800 && *high < 0xDC00) {
      if (text_.substr(next_, 2) != "\\u") return false;
      next_ += 2;
      auto const low = hexUnit();
      if (!low || *low < 0xDC00 || *low >= 0xE000) return false;
      point = 0x10000 + ((point - 0xD800) << 10) + (*low - 0xDC00);
    }
    appendUtf8(decoded, point);
    return true;
  }

  std::optional<char32_t> hexUnit() {
    constexpr auto digits = "0123456789abcdefABCDEF"sv;
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i, ++next_) {
      auto const digit = next_ < text_.size() ? digits.find(text_[next_]) : digits.npos;
      if (digit == digits.npos) return std::nullopt;
      // Capitals stand at 16 to 21, so 'A' gives 16 - 6 = 10.
      unit = unit * 16 + static_cast<char32_t>(digit < 16 ? digit : digit - 6);
    }
    return unit;
  }

  // U+00E9, for example, takes two bytes: 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. Surrogates do
  // not get here, as escape() joins or refuses them.
  static void appendUtf8(std::string& out, char32_t point) {
    auto const unit = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (point < 0x80) {
      unit(point);
    } else if (point < 0x800) {
      unit(0xC0 | point >> 6);
      unit(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      unit(0xE0 | point >> 12);
      unit(0x80 | (point >> 6 & 0x3F));
      unit(0x80 | (point & 0x3F));
    } else {
      unit(0xF0 | point >> 18);
      unit(0x80 | (point >> 12 & 0x3F));
      unit(0x80 | (point >> 6 & 0x3F));
      unit(0x80 | (point & 0x3F));
    }
  }

  std::string_view text_;
  std::size_t next_ = 0;
  std::vector<std::string> strings_;
};

TEST_F(JsonAdapter, TextsThatNeedEscapesAreSavedAsJsonThatReadsBackTheSame) {
  std::u16string controls;
  for (char16_t unit = 0; unit < 0x20; ++unit) controls += unit;
  std::u16string const texts[] = {controls, u"\"quoted\" and \\back\\slashed\\", u"𝄞😀\U0010FFFF", u"\x7F\u2028\r\n\t"};
  // Starts with NUL, the first of the controls, which is one byte in UTF-8, so that substr(1)
  // takes off exactly that.
  auto const field = fl::i18n::to_string(controls) + "\"\\😀";
  auto const name = field.substr(1);  // a variable's name holds no NUL

  // "t0" gets new text in place, the others are added.
  put(R"({"A": {"t0": "", "kept": 1}})");
  ASSERT_EQ(load(), "");
  std::vector<std::string> expected = {"A"};
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    auto const variable = "t" + std::to_string(i);
    workspace.assign(variable, text(texts[i]));
    expected.insert(expected.end(), {variable, fl::i18n::to_string(texts[i])});
    // "kept" follows "t0" in the file, and its value is a number, so it adds just its key.
    if (i == 0) expected.emplace_back("kept");
  }
  auto const value = record({field}, {text(controls)});
  workspace.assign(name, value);
  expected.insert(expected.end(), {name, field, fl::i18n::to_string(controls)});
  ASSERT_EQ(save(), "");

  EXPECT_THAT(StringsOfJson::of(content()), testing::Optional(testing::ElementsAreArray(expected))) << content();
  adapter = json::createAdapter();
  ASSERT_EQ(load(), "");
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_TRUE(same(workspace.find("t" + std::to_string(i)), text(texts[i]))) << i;
  }
  EXPECT_TRUE(same(workspace.find(name), value));
}

}  // namespace
}  // namespace tests
