#include "platform/adapter/json/Reader.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

// The parser's own checks are for mistakes in its use, and have a smaller limit on nesting than ours.
#define SIMDJSON_DEVELOPMENT_CHECKS 0
#include <simdjson.h>

#include "platform/adapter/json/Checksum.hpp"
#include "platform/adapter/json/VariableError.hpp"
#include "platform/foundation/Text.hpp"
#include "platform/interpreter/RowBuilder.hpp"
#include "platform/interpreter/ValueWalk.hpp"

// The on-demand parser tells where a value lies, and builds no tree. It checks only what it is asked for, which is why
// `validate` asks for everything.

namespace qv::data::adapter::json {
namespace {

namespace ondemand = simdjson::ondemand;
using interpreter::deeper;

static_assert(PaddedText::padding >= simdjson::SIMDJSON_PADDING);
static_assert(std::endian::native == std::endian::little);
static_assert(DataFile::maxSize <= simdjson::SIMDJSON_MAXSIZE_BYTES);

/// The parser's first faults show only when the document is used. The text must end where a `PaddedText` does.
simdjson::simdjson_result<ondemand::document> parse(ondemand::parser& parser, std::string_view text) {
  return parser.iterate(text, text.size() + PaddedText::padding);
}

/// The mark that some editors put at the start of a file. JSON lets a reader skip it, and a save keeps it, as it keeps
/// every byte outside the variables that it changes.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutTrailingSpace(std::string_view text) {
  auto const isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view tokenOf(ondemand::value& value) { return withoutTrailingSpace(value.raw_json_token()); }

/// The characters of a string up to its closing quote; nothing when it has an escape. Most strings have none, and the
/// parser would copy them all the same.
std::optional<std::string_view> withoutEscapes(char const* characters) {
  std::string_view const text(characters, std::strcspn(characters, "\"\\"));
  return characters[text.size()] == '"' ? std::optional(text) : std::nullopt;
}

std::string_view keyOf(ondemand::field& member) {
  auto const plain = withoutEscapes(member.key().raw());
  return plain ? *plain : member.unescaped_key().value();
}

std::string_view textOf(ondemand::value& value) {
  auto const plain = withoutEscapes(value.raw_json_token().data() + 1);
  if (!plain) return value.get_string();
  value.get_raw_json_string().value();  // steps over it
  return *plain;
}

/// The first character that is no digit. It looks at eight at a time, and so into the padding of the text.
char const* afterDigits(char const* text) {
  constexpr std::uint64_t eachByte = 0x0101010101010101;
  for (;; text += sizeof(std::uint64_t)) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text, sizeof bytes);
    // A digit becomes 0 to 9, the only values that stay below 0x80 both as they are and with 0x76 added.
    bytes ^= '0' * eachByte;
    auto const others = (bytes | (bytes + 0x76 * eachByte)) & (0x80 * eachByte);
    if (others != 0) return text + std::countr_zero(others) / 8;
  }
}

/// By JSON's grammar alone: the parser does not tell a malformed number from one that is too large for it.
bool isNumber(std::string_view token) {
  auto const* next = token.data();
  auto const* const end = next + token.size();
  auto const skip = [&](char one, char other = '\0') {
    bool const found = next != end && (*next == one || (other && *next == other));
    next += found;
    return found;
  };
  auto const skipDigits = [&] {
    auto const* const first = next;
    next = afterDigits(next);
    return next != first;
  };

  skip('-');
  if (!skip('0') && !skipDigits()) return false;
  if (skip('.') && !skipDigits()) return false;
  if (skip('e', 'E')) {
    skip('+', '-');
    if (!skipDigits()) return false;
  }
  return next == end;
}

void validate(ondemand::value value, int depth);

/// Returns their number.
std::size_t validateMembers(ondemand::object object, int depth) {
  std::size_t count = 0;
  for (ondemand::field member : object) {
    keyOf(member);
    validate(member.value(), depth);
    ++count;
  }
  return count;
}

void validate(ondemand::value value, int depth) {
  switch (value.type()) {
    case ondemand::json_type::object:
      validateMembers(value.get_object(), deeper(depth));
      break;
    case ondemand::json_type::array:
      depth = deeper(depth);
      for (ondemand::value element : value.get_array()) validate(element, depth);
      break;
    case ondemand::json_type::string:
      textOf(value);
      break;
    case ondemand::json_type::number:
      if (!isNumber(tokenOf(value))) throw simdjson::simdjson_error(simdjson::NUMBER_ERROR);
      break;
    default:
      if (auto const token = tokenOf(value); token != "true" && token != "false" && token != "null") {
        throw simdjson::simdjson_error(simdjson::TAPE_ERROR);
      }
  }
}

Layout scan(std::string_view text, simdjson::simdjson_result<ondemand::document>& document) {
  auto const offsetOf = [&](char const* position) { return static_cast<std::size_t>(position - text.data()); };
  Layout layout;
  for (ondemand::field member : document.get_object()) {
    auto const name = keyOf(member);
    ondemand::value value = member.value();
    if (value.type() != ondemand::json_type::object) {
      validate(value, 0);
      layout.add(name, nullptr);
      continue;
    }
    auto const offset = offsetOf(value.raw_json_token().data());
    auto const count = validateMembers(value.get_object(), 0);
    auto const own = withoutTrailingSpace(text.substr(offset, offsetOf(document.current_location()) - offset));
    Section const section{offset, own.size(), count, digestOf(own)};
    layout.add(name, &section);
  }
  if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) {
    throw simdjson::simdjson_error(simdjson::TRAILING_CONTENT);
  }
  return layout;
}

/// A fault and where it lies, as an offset into the text.
struct Fault {
  std::size_t offset;
  std::string what;
};

/// What a walk of the text finds of the faults that the parser finds before it starts, or finds where the text ends.
struct Outline {
  /// The innermost object or array that is still open where the text ends. Nothing when all are closed, and when the
  /// text ends inside a string or closes one with the other's bracket, which are faults of their own.
  char unclosed = '\0';
  /// Where the first control character inside a string lies, which JSON allows only escaped. The text's size if none.
  std::size_t unescaped;
  /// Where the first bracket lies that closes an object or a list that is not the innermost one open. The text's size
  /// if none.
  std::size_t mismatched;
};

/// Walks the text once.
Outline outlineOf(std::string_view text) {
  std::string open;
  bool inString = false;
  bool mismatched = false;
  Outline outline{.unescaped = text.size(), .mismatched = text.size()};
  for (std::size_t at = 0; at < text.size(); ++at) {
    auto const unit = text[at];
    if (inString) {
      if (unit == '\\') ++at;
      if (at < text.size() && static_cast<unsigned char>(text[at]) < 0x20)
        outline.unescaped = std::min(outline.unescaped, at);
      inString = unit != '"';
    } else if (unit == '"') {
      inString = true;
    } else if (unit == '{' || unit == '[') {
      open += unit;
    } else if (unit == '}' || unit == ']') {
      bool const closesOther = !open.empty() && open.back() != (unit == '}' ? '{' : '[');
      if (closesOther) outline.mismatched = std::min(outline.mismatched, at);
      mismatched = mismatched || open.empty() || closesOther;
      if (!open.empty()) open.pop_back();
    }
  }
  if (!inString && !mismatched && !open.empty()) outline.unclosed = open.back();
  return outline;
}

/// Most faults lie where the parser stopped. Some of those that it finds before it starts have a place of their own.
Fault faultIn(std::string_view text, simdjson::simdjson_result<ondemand::document>& document,
              simdjson::error_code error, std::string what) {
  auto const content = withoutTrailingSpace(text);
  if (content.empty()) return {text.size(), "The file is empty."};
  auto const start = content.find_first_not_of(" \n\r\t");
  if (content.starts_with(byteOrderMark))
    return {0, "It starts with a second byte-order mark, which JSON does not allow."};
  if (error == simdjson::UTF8_ERROR) return {fl::i18n::well_formed_length(text), "The text is not UTF-8."};
  if (content[start] != '{') return {start, "The file must hold one object, which starts with '{'."};
  // The parser's first question is whether the last character closes the first.
  if (error == simdjson::INCOMPLETE_ARRAY_OR_OBJECT && content.back() != '}') {
    return {content.size() - 1, "The file must end with the '}' that closes its object."};
  }
  auto const outline = outlineOf(content);
  if (error == simdjson::UNESCAPED_CHARS && outline.unescaped < content.size()) {
    return {outline.unescaped, "A string holds a control character, which JSON allows only escaped, as in \"\\n\"."};
  }
  // Or the last character closes one inside, and the parser runs off the end or finds the structure wrong.
  if (auto const open = outline.unclosed; open == '[') {
    return {content.size(), "The file ends before the list that it opens is closed: a ']' is missing."};
  } else if (open == '{' || error == simdjson::OUT_OF_BOUNDS) {
    return {content.size(), "The file ends before the object that it opens is closed: a '}' is missing."};
  }

  auto const location = document.current_location();
  auto const offset = location.error() ? text.size() : static_cast<std::size_t>(location.value_unsafe() - text.data());
  if (offset < text.size() && text[offset] == '/') return {offset, "JSON allows no comments."};
  if (outline.mismatched < content.size() && offset == outline.mismatched) {
    return {offset, text[offset] == '}' ? "This '}' cannot close the list that is open here, which a ']' closes."
                                        : "This ']' cannot close the object that is open here, which a '}' closes."};
  }
  return {offset, std::move(what)};
}

/// Lines and columns count from 1, and a column counts characters.
[[noreturn]] void raise(std::string_view text, Fault const& fault) {
  auto const before = text.substr(0, fault.offset);
  auto const line = std::ranges::count(before, '\n') + 1;
  auto const ownLine = before.substr(before.rfind('\n') + 1);
  auto const column = std::ranges::count_if(ownLine, [](char unit) { return (unit & 0xC0) != 0x80; }) + 1;
  throw std::invalid_argument("It is not a valid JSON object: line " + std::to_string(line) + ", column " +
                              std::to_string(column) + ": " + fault.what);
}

template <class Number>
bool fits(std::string_view token, Number& number) {
  return std::from_chars(token.data(), token.data() + token.size(), number).ec == std::errc();
}

/// Not by the parser, whose on-demand interface misreads numbers with many digits (seen in 3.0.1).
bool rounds(std::string_view token, double& number) {
  if (fits(token, number)) return true;
  // Out of range is also what `from_chars` calls a number that rounds to zero.
  std::istringstream stream{std::string(token)};
  stream.imbue(std::locale::classic());
  return static_cast<bool>(stream >> number);
}

/// Whether a number reads as a double.
bool isReal(std::string_view token) {
  return std::any_of(token.begin(), token.end(), [](char c) { return c == '.' || c == 'e' || c == 'E'; });
}

/// Names the number by its first characters, and says why no array holds it.
[[noreturn]] void raiseUnheld(std::string_view token, std::string_view why) {
  throw std::invalid_argument("The number " + std::string(token.substr(0, 40)) + (token.size() > 40 ? "..." : "") +
                              ' ' + std::string(why));
}

/// Calls `use` with the number as a double or an int64, or else as an array.
auto withNumber(ondemand::value& value, auto const& use) {
  auto const token = tokenOf(value);
  if (isReal(token)) {
    if (double real = 0; rounds(token, real)) return use(real);
    raiseUnheld(token, "lies beyond the range of a double, which ends near 1.8e308.");
  }
  if (std::int64_t whole = 0; fits(token, whole)) return use(whole);
  if (std::uint64_t whole = 0; fits(token, whole)) return use(matrix::create(whole));
  // The nearest double would be saved as another number.
  raiseUnheld(token, "does not fit into 64 bits.");
}

matrix::unique_nvarray_ptr toArray(ondemand::value value);

matrix::unique_nvarray_ptr toRow(ondemand::array array) {
  interpreter::RowBuilder row;
  for (ondemand::value element : array) {
    if (element.type() == ondemand::json_type::number) {
      withNumber(element, [&](auto number) { row.add(std::move(number)); });
    } else {
      row.add(toArray(element));
    }
  }
  return std::move(row).finish();
}

matrix::unique_nvarray_ptr toStructure(ondemand::object object) {
  matrix::Structure structure;
  for (ondemand::field member : object) {
    structure.fieldNames.emplace_back(keyOf(member));
    structure.values.push_back(matrix::share(toArray(member.value())));
  }
  requireDistinct(structure.fieldNames);
  return matrix::create(1, 1, std::move(structure));
}

matrix::unique_nvarray_ptr toArray(ondemand::value value) {
  switch (value.type()) {
    case ondemand::json_type::object:
      return toStructure(value.get_object());
    case ondemand::json_type::array:
      return toRow(value.get_array());
    case ondemand::json_type::string: {
      auto text = fl::i18n::to_ustring(textOf(value));
      auto const length = text.size();
      return matrix::create(1, length, std::move(text));
    }
    case ondemand::json_type::number:
      return withNumber(value, []<class Number>(Number number) {
        if constexpr (std::is_arithmetic_v<Number>) {
          return matrix::create(number);
        } else {
          return number;
        }
      });
    case ondemand::json_type::boolean:
      return matrix::create(value.get_bool().value());
    default:
      return matrix::create(0, 0, std::vector<double>());
  }
}

/// The receiver of a `ValueWalk` that tells whether the text of a JSON value spells the value presented: whether the
/// text reads back as what the value would be written as, of the same types, to the last bit of every double. It looks
/// at the text only as far as the two agree.
class Spelling {
 public:
  /// Raises `std::invalid_argument` for a value that cannot be read back.
  static bool spells(ondemand::value json, nvArray_tag const& value) {
    Spelling spelling(json);
    interpreter::ValueWalk(spelling).present(&value);
    return spelling.isSame_;
  }

  void null() { isSame_ = is(ondemand::json_type::null); }
  void scalar(bool flag) { isSame_ = is(ondemand::json_type::boolean) && json_.get_bool().value() == flag; }

  /// Written as its digits, it reads back as an int64 when it fits one, like the text.
  void scalar(std::integral auto number) {
    isSame_ = false;
    if (!is(ondemand::json_type::number)) return;
    auto const token = tokenOf(json_);
    if (isReal(token)) return;
    if (std::int64_t whole = 0; fits(token, whole)) {
      isSame_ = std::cmp_equal(whole, number);
    } else if (std::uint64_t large = 0; fits(token, large)) {
      isSame_ = std::cmp_equal(large, number);
    }
  }

  void scalar(double number) {
    isSame_ = false;
    if (!is(ondemand::json_type::number)) return;
    auto const token = tokenOf(json_);
    double real = 0;
    isSame_ = isReal(token) && rounds(token, real) &&
              std::bit_cast<std::uint64_t>(real) == std::bit_cast<std::uint64_t>(number);
  }

  void text(std::u16string_view characters) {
    isSame_ = is(ondemand::json_type::string) && fl::i18n::to_ustring(textOf(json_)) == characters;
  }

  void list(std::size_t count, auto const& element) {
    isSame_ = false;
    if (!is(ondemand::json_type::array)) return;
    std::size_t index = 0;
    for (ondemand::value item : json_.get_array()) {
      isSame_ = index < count;
      if (!isSame_) return;
      json_ = item;
      element(index++);
      if (!isSame_) return;
    }
    isSame_ = index == count;
  }

  void record(std::vector<std::string> const& names, auto const& field) {
    // Such a record is no value of JSON, and cannot be kept either.
    requireDistinct(names);
    isSame_ = false;
    if (!is(ondemand::json_type::object)) return;
    std::size_t index = 0;
    for (ondemand::field member : json_.get_object()) {
      isSame_ = index < names.size() && keyOf(member) == names[index];
      if (!isSame_) return;
      json_ = member.value();
      field(index++);
      if (!isSame_) return;
    }
    isSame_ = index == names.size();
  }

  void objects(nvArray_tag const&) { isSame_ = false; }

 private:
  explicit Spelling(ondemand::value json) : json_(json) {}

  bool is(ondemand::json_type type) { return json_.type() == type; }

  ondemand::value json_;  ///< the text of the value presented now
  bool isSame_ = false;
};

}  // namespace

Layout findSections(PaddedText const& file) {
  // Sections lie where they lie in the file; faults are placed in its text without the mark.
  auto text = file.view();
  if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
  ondemand::parser parser;
  auto document = parse(parser, text);
  try {
    return scan(file.view(), document);
  } catch (simdjson::simdjson_error const& error) {
    if (error.error() == simdjson::MEMALLOC) throw std::bad_alloc();
    raise(text, faultIn(text, document, error.error(), error.what()));
  } catch (std::invalid_argument const& error) {
    raise(text, faultIn(text, document, simdjson::SUCCESS, error.what()));
  }
}

void readVariables(PaddedText const& section, inWorkSpace_tag& workspace) {
  ondemand::parser parser;
  auto document = parse(parser, section.view());
  for (ondemand::field member : document.get_object()) {
    std::string_view const name = keyOf(member);
    workspace.prefetch(name);
    try {
      if (!workspace.assign(name, matrix::share(toArray(member.value())))) raiseRepeatedName(name);
    } catch (std::invalid_argument const& error) {
      throw VariableError(name, error);
    }
  }
}

std::vector<Member> compareMembers(PaddedText const& file, Section const& section, inWorkSpace_tag const& workspace) {
  auto const text = file.view().substr(section.offset, section.size);
  auto const offsetOf = [&](char const* position) { return static_cast<std::size_t>(position - text.data()); };
  ondemand::parser parser;
  // The parser may read on into the rest of the file and its padding.
  auto document = parser.iterate(text, file.view().size() - section.offset + PaddedText::padding);

  std::vector<Member> members;
  members.reserve(section.variableCount);
  for (ondemand::field member : document.get_object()) {
    auto const start = offsetOf(member.key().raw()) - 1;
    std::string name(keyOf(member));
    ondemand::value value = member.value();
    auto const valueStart = offsetOf(value.raw_json_token().data());
    auto const* variable = workspace.find(name);
    bool isSpelled = false;
    try {
      isSpelled = variable && Spelling::spells(value, *variable);
    } catch (std::invalid_argument const& error) {
      throw VariableError(name, error);
    }
    members.push_back({std::move(name), start, valueStart, 0, variable, isSpelled});
  }

  // Between a value and the next key lie only white space and a comma; after the last value, white space.
  auto const endBefore = [&](std::size_t position) { return withoutTrailingSpace(text.substr(0, position)).size(); };
  for (std::size_t i = 0; i < members.size(); ++i) {
    members[i].end =
        i + 1 < members.size() ? endBefore(endBefore(members[i + 1].start) - 1) : endBefore(text.size() - 1);
  }
  return members;
}

}  // namespace qv::data::adapter::json
