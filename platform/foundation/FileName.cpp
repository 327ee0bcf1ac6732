/*
 * Resolves UTF-16 file names to real paths on disk and takes names apart as plain text. canonical
 * and canonical_failure both go through resolved, so they apply the same checks. Names are
 * converted to UTF-8 for the file system and back for the caller; the functions in detail never
 * touch the disk.
 */
#include "platform/foundation/FileName.hpp"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/foundation/Text.hpp"

namespace fl::filesystem {

bool is_usable(std::u16string_view path) {
  return !path.empty() && path.find(u'\0') == path.npos && i18n::is_well_formed(path);
}

namespace {

// The / operator drops the base when the path is absolute: "/a" with "b" gives "/a/b", but with
// "/c" gives "/c".
std::filesystem::path fullPath(std::u16string_view path, std::u16string_view base) {
  return std::filesystem::path(i18n::to_string(base)) / i18n::to_string(path);
}

/// Empty when there is a failure.
std::filesystem::path resolved(std::u16string_view path, std::u16string_view base, std::error_code& failure) {
  // Checked before conversion: a NUL would end the name early in the system call, and another file
  // could be found.
  if (!is_usable(path)) {
    failure = std::make_error_code(std::errc::invalid_argument);
    return {};
  }
  auto result = std::filesystem::canonical(fullPath(path, base), failure);
  // UTF-16 cannot hold a name that is not UTF-8: converted, it would name another file, or none.
  if (!failure && !i18n::is_well_formed(result.native()))
    failure = std::make_error_code(std::errc::illegal_byte_sequence);
  return failure ? std::filesystem::path() : result;
}

}  // namespace

std::u16string canonical(std::u16string_view path, std::u16string_view base) {
  std::error_code failure;
  auto const result = resolved(path, base, failure);
  if (failure) throw std::filesystem::filesystem_error("no canonical path", fullPath(path, base), failure);
  return i18n::to_ustring(result.native());
}

std::error_code canonical_failure(std::u16string_view path, std::u16string_view base) {
  std::error_code failure;
  resolved(path, base, failure);
  return failure;
}

std::string quoted(std::u16string_view path) { return fl::i18n::excerpt(fl::i18n::to_string(path), PATH_MAX); }

namespace detail {

std::u16string make_native_form(std::u16string_view name, bool tidy) {
  std::u16string path(name);
  auto const bothSeparators = [](char16_t left, char16_t right) { return left == u'/' && right == u'/'; };
  // unique keeps the first separator of a run, so "a///b" becomes "a/b".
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
  // The dot stays in the result: "a.tar.gz" gives ".gz", "a." gives ".", and ".profile" is
  // returned whole.
  return dot == name.npos || name == u"." || name == u".." ? std::u16string() : name.substr(dot);
}

}  // namespace detail
}  // namespace fl::filesystem
