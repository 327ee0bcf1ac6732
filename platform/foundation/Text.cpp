#include "platform/foundation/Text.hpp"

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

}  // namespace

std::string to_string(std::u16string_view text) { return convert(text, '\xFF'); }
std::u16string to_ustring(std::string_view text) { return convert(text, char16_t{0xDCFF}); }

bool is_well_formed(std::u16string_view text) { return wellFormedLength(text) == text.size(); }
bool is_well_formed(std::string_view text) { return well_formed_length(text) == text.size(); }
std::size_t well_formed_length(std::string_view text) { return wellFormedLength(text); }

}  // namespace fl::i18n
