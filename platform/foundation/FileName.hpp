#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "platform/foundation/Api.hpp"

/// File names as UTF-16 text. On disk they are UTF-8.
namespace fl::filesystem {

/// The absolute path of an existing file, without links, "." or "..". A relative path starts at `base`, or at the
/// working directory when that is empty. Raises `std::system_error` when there is no such file, when it cannot be
/// reached, when `path` is not usable (`std::errc::invalid_argument`), and when the path on disk is not UTF-8
/// (`std::errc::illegal_byte_sequence`).
QV_API std::u16string canonical(std::u16string_view path, std::u16string_view base = {});

/// Why `canonical` would raise, as it would now; no error when it would not.
QV_API std::error_code canonical_failure(std::u16string_view path, std::u16string_view base = {});

/// Whether the system would see the name as it stands: it is not empty, is well-formed and holds no NUL.
QV_API bool is_usable(std::u16string_view path);

/// The path in single quotes, as UTF-8 for a record or a message: whole when the system could take it, and otherwise
/// cut as `fl::i18n::excerpt` cuts a name.
QV_API std::string quoted(std::u16string_view path);

namespace detail {

/// The name as this system writes it. With `tidy`, a run of separators becomes one.
QV_API std::u16string make_native_form(std::u16string_view name, bool tidy);

/// What follows the last separator.
QV_API std::u16string extract_filename(std::u16string_view path);

/// The file name from its last dot on (".json"); empty when it has none.
QV_API std::u16string extract_extension(std::u16string_view path);

}  // namespace detail
}  // namespace fl::filesystem
