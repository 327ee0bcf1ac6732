#include "platform/adapter/json/Writer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_set>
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

void appendValue(ValueWriter& writer, std::string const& name, nvArray_tag const& value) {
  try {
    interpreter::ValueWalk(writer).present(&value);
  } catch (std::invalid_argument const& error) {
    throw VariableError(name, error);
  }
}

/// Of a non-empty workspace, one variable to a line, with the indentation and line ends of the text before it.
void appendWhole(std::string& file, inWorkSpace_tag const& workspace) {
  auto const [lineEnd, indentation] = styleOfLastLine(file);
  auto const newVariable = lineEnd + indentation + (indentation.empty() ? "  " : indentation);

  ValueWriter writer(file);
  char separator = '{';
  workspace.forEach([&](std::string const& name, nvArray_tag const& value) {
    (file += std::exchange(separator, ',')) += newVariable;
    writer.key(name);
    appendValue(writer, name, value);
  });
  file += lineEnd + indentation + '}';
}

}  // namespace

void appendSection(std::string& file, std::string_view section, std::vector<Member> const& members,
                   inWorkSpace_tag const& workspace) {
  if (members.empty()) {
    if (workspace.size() == 0) {
      file += section;
    } else {
      appendWhole(file, workspace);
    }
    return;
  }
  // The white space and comma before each member; the first has only white space, after the opening brace.
  auto const gapBefore = [&](std::size_t i) {
    auto const from = i == 0 ? 1 : members[i - 1].end;
    return section.substr(from, members[i].start - from);
  };
  // A new member is set off like the last one: by a comma and the white space before its key. The only one on a line
  // has no neighbour to go by, and is given the space that one of a list on a line has.
  auto const last = gapBefore(members.size() - 1);
  auto const newGap = members.size() > 1             ? "," + std::string(last.substr(last.find(',') + 1))
                      : last.find('\n') == last.npos ? std::string(", ")
                                                     : "," + std::string(last);

  ValueWriter writer(file);
  bool isFirst = true;
  auto const separate = [&](std::string_view gap) { file += std::exchange(isFirst, false) ? gapBefore(0) : gap; };
  file += '{';
  for (std::size_t i = 0; i < members.size(); ++i) {
    auto const& member = members[i];
    if (!member.value) continue;
    separate(gapBefore(i));
    if (member.isSpelled) {
      file += section.substr(member.start, member.end - member.start);
    } else {
      file += section.substr(member.start, member.valueStart - member.start);
      appendValue(writer, member.name, *member.value);
    }
  }
  // Most saves add nothing, and need no set of names to tell.
  auto const present = std::count_if(members.begin(), members.end(), [](auto const& member) { return member.value; });
  if (workspace.size() > static_cast<std::size_t>(present)) {
    std::unordered_set<std::string_view> names;
    for (auto const& member : members) names.insert(member.name);
    workspace.forEach([&](std::string const& name, nvArray_tag const& value) {
      if (names.contains(name)) return;
      separate(newGap);
      writer.key(name);
      appendValue(writer, name, value);
    });
  }
  if (!isFirst) file += section.substr(members.back().end, section.size() - 1 - members.back().end);
  file += '}';
}

}  // namespace qv::data::adapter::json
