#include "platform/foundation/Text.hpp"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include <boost/locale/utf.hpp>

namespace fl::i18n {
namespace {

namespace utf = boost::locale::utf;

bool isCodePoint(utf::code_point point) { return point != utf::illegal && point != utf::incomplete; }

template <class Unit>
bool isAscii(std::basic_string_view<Unit> text) {
  unsigned all = 0;
  for (Unit const unit : text) all |= static_cast<std::make_unsigned_t<Unit>>(unit);
  return all < 0x80;
}

template <class To, class From>
std::basic_string<To> convert(std::basic_string_view<From> text, To illFormed) {
  if (isAscii(text)) return {text.begin(), text.end()};

  std::basic_string<To> result;
  result.reserve(text.size());
  for (auto next = text.begin(); next != text.end();) {
    auto const start = next;
    if (auto const point = utf::utf_traits<From>::decode(next, text.end()); isCodePoint(point)) {
      utf::utf_traits<To>::encode(point, std::back_inserter(result));
    } else {
      result.push_back(illFormed);
      next = start + 1;
    }
  }
  return result;
}

template <class Unit>
std::size_t wellFormedLength(std::basic_string_view<Unit> text) {
  if (isAscii(text)) return text.size();
  for (auto next = text.begin(); next != text.end();) {
    auto const start = next;
    if (!isCodePoint(utf::utf_traits<Unit>::decode(next, text.end()))) {
      return static_cast<std::size_t>(start - text.begin());
    }
  }
  return text.size();
}

bool isControl(utf::code_point point) { return point < 0x20 || (point >= 0x7F && point < 0xA0); }

/// A byte that is not part of a character is written as a byte, in "\x"; a character after 0x7F in "\u".
void appendEscape(std::string& text, utf::code_point point, bool isByte) {
  constexpr std::string_view named = "\n\r\t";
  if (auto const at = named.find(static_cast<char>(point)); point < 0x80 && at != named.npos) {
    text.append(1, '\\').append(1, "nrt"[at]);
    return;
  }
  constexpr char digits[] = "0123456789ABCDEF";
  std::string const hex{digits[point >> 4], digits[point & 0xF]};
  text.append(isByte || point < 0x80 ? "\\x" + hex : "\\u{" + hex + "}");
}

}  // namespace

std::string printable(std::string_view text) {
  auto const plain = [](char unit) { return unit >= 0x20 && unit != 0x7F; };
  if (std::ranges::all_of(text, plain)) return std::string(text);

  std::string result;
  result.reserve(text.size() + 8);
  for (auto next = text.begin(); next != text.end();) {
    auto const start = next;
    auto const point = utf::utf_traits<char>::decode(next, text.end());
    if (!isCodePoint(point)) {
      next = start + 1;
      appendEscape(result, static_cast<unsigned char>(*start), true);
    } else if (isControl(point)) {
      appendEscape(result, point, false);
    } else {
      result.append(start, next);
    }
  }
  return result;
}

std::string excerpt(std::string_view text, std::size_t most) {
  if (text.size() <= most) return "'" + std::string(text) + "'";
  auto end = most;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return "'" + std::string(text.substr(0, end)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

std::string to_string(std::u16string_view text) { return convert(text, '\xFF'); }
std::u16string to_ustring(std::string_view text) { return convert(text, char16_t{0xDCFF}); }

bool is_well_formed(std::u16string_view text) { return wellFormedLength(text) == text.size(); }
bool is_well_formed(std::string_view text) { return well_formed_length(text) == text.size(); }
std::size_t well_formed_length(std::string_view text) { return wellFormedLength(text); }

}  // namespace fl::i18n
