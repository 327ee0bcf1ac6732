#include "platform/adapter/json/Writer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/adapter/json/VariableError.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/interpreter/ValueWalk.hpp"

namespace qv::data::adapter::json {
namespace {

/// The receiver of a `ValueWalk` that appends the value's text.
class ValueWriter {
 public:
  explicit ValueWriter(std::string& out) : out_(out) {}

  void null() { out_ += "null"; }
  void scalar(bool flag) { out_ += flag ? "true" : "false"; }
  void scalar(std::integral auto number) { appendNumber(number); }

  void scalar(double number) {
    if (!std::isfinite(number)) throw std::invalid_argument("JSON has no NaN and no infinity.");
    auto const digits = appendNumber(number);
    if (std::none_of(digits.begin(), digits.end(), [](char c) { return c == '.' || c == 'e'; })) out_ += ".0";
  }

  void text(std::u16string_view text) { appendQuoted(fl::i18n::to_string(text)); }

  void list(std::size_t count, auto const& element) { appendSeparated('[', count, element, ']'); }

  void record(std::vector<std::string> const& names, auto const& field) {
    requireDistinct(names);
    auto const member = [&](std::size_t i) {
      key(names[i]);
      field(i);
    };
    appendSeparated('{', names.size(), member, '}');
  }

  static void objects(nvArray_tag const&) { throw std::invalid_argument("JSON cannot hold an object of a class."); }

  void key(std::string_view name) {
    appendQuoted(name);
    out_ += ": ";
  }

 private:
  /// The shortest digits that read back as the same number. Returns them.
  std::string_view appendNumber(auto number) {
    auto const* const end = std::to_chars(std::begin(digits_), std::end(digits_), number).ptr;
    std::string_view const digits(digits_, static_cast<std::size_t>(end - digits_));
    out_ += digits;
    return digits;
  }

  void appendSeparated(char opening, std::size_t count, auto const& item, char closing) {
    out_ += opening;
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) out_ += ", ";
      item(i);
    }
    out_ += closing;
  }

  void appendQuoted(std::string_view text) {
    if (!fl::i18n::is_well_formed(text)) throw std::invalid_argument("The text is not well-formed Unicode.");
    auto const needsEscape = [](unsigned char c) { return c < ' ' || c == '"' || c == '\\'; };
    out_ += '"';
    for (auto next = text.begin();;) {
      auto const special = std::find_if(next, text.end(), needsEscape);
      out_ += std::string_view(next, special);
      if (special == text.end()) break;
      appendEscape(*special);
      next = special + 1;
    }
    out_ += '"';
  }

  void appendEscape(char special) {
    constexpr std::string_view named = "\"\\\b\f\n\r\t";
    if (auto const index = named.find(special); index != named.npos) {
      out_ += {'\\', R"("\bfnrt)"[index]};
    } else {
      out_ += {'\\', 'u', '0', '0', "01"[special / 16], "0123456789abcdef"[special % 16]};
    }
  }

  std::string& out_;
  char digits_[32] = {};
};

struct LineStyle {
  std::string lineEnd = "\n";
  std::string indentation;
};

LineStyle styleOfLastLine(std::string_view text) {
  auto const newline = text.rfind('\n');
  if (newline == text.npos) return {};
  auto const line = text.substr(newline + 1);
  return {text.substr(0, newline).ends_with('\r') ? "\r\n" : "\n",
          std::string(line.substr(0, line.find_first_not_of(" \t")))};
}

}  // namespace

void appendSection(std::string& file, inWorkSpace_tag const& workspace) {
  auto const [lineEnd, indentation] = styleOfLastLine(file);
  auto const newVariable = lineEnd + indentation + (indentation.empty() ? "  " : indentation);

  ValueWriter writer(file);
  char separator = '{';
  workspace.forEach([&](std::string const& name, nvArray_tag const& value) {
    (file += std::exchange(separator, ',')) += newVariable;
    try {
      writer.key(name);
      interpreter::ValueWalk(writer).present(&value);
    } catch (std::invalid_argument const& error) {
      throw VariableError(name, error);
    }
  });
  file += workspace.size() == 0 ? "{}" : lineEnd + indentation + '}';
}

}  // namespace qv::data::adapter::json
