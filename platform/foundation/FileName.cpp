#include "platform/foundation/FileName.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/foundation/Text.hpp"

namespace fl::filesystem {

bool is_usable(std::u16string_view path) {
  return !path.empty() && path.find(u'\0') == path.npos && i18n::is_well_formed(path);
}

std::u16string canonical(std::u16string_view path, std::u16string_view base) {
  auto const full = std::filesystem::path(i18n::to_string(base)) / i18n::to_string(path);
  if (!is_usable(path)) {
    throw std::filesystem::filesystem_error("not a file name", full, std::make_error_code(std::errc::invalid_argument));
  }
  return i18n::to_ustring(std::filesystem::canonical(full).native());
}

namespace detail {

std::u16string make_native_form(std::u16string_view name, bool tidy) {
  std::u16string path(name);
  auto const bothSeparators = [](char16_t left, char16_t right) { return left == u'/' && right == u'/'; };
  if (tidy) path.erase(std::unique(path.begin(), path.end(), bothSeparators), path.end());
  return path;
}

std::u16string extract_filename(std::u16string_view path) {
  auto const separator = path.rfind(u'/');
  return std::u16string(separator == path.npos ? path : path.substr(separator + 1));
}

std::u16string extract_extension(std::u16string_view path) {
  auto const name = extract_filename(path);
  auto const dot = name.rfind(u'.');
  return dot == name.npos || name == u"." || name == u".." ? std::u16string() : name.substr(dot);
}

}  // namespace detail
}  // namespace fl::filesystem
