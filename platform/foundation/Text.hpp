#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/foundation/Api.hpp"

/// Conversion between UTF-16, the host's text, and UTF-8.
///
/// Ill-formed text stays ill-formed: an unpaired surrogate becomes the byte 0xFF, and a broken UTF-8 sequence an
/// unpaired surrogate. So a conversion never fails, a bad name never turns into a good one, and whoever must refuse
/// bad text can test it in either encoding.
namespace fl::i18n {

QV_API std::string to_string(std::u16string_view text);
QV_API std::u16string to_ustring(std::string_view text);
inline std::string ustring_to_utf8(std::u16string_view text) { return to_string(text); }

QV_API bool is_well_formed(std::u16string_view text);
QV_API bool is_well_formed(std::string_view text);
/// The length of the longest prefix that is well-formed.
QV_API std::size_t well_formed_length(std::string_view text);

/// The text as it can be shown on one line of a terminal, for messages and log records. A control character becomes an
/// escape as Lua writes it ("\n", "\t", "\x1B", "\u{9B}"), and so does each byte that is not part of well-formed
/// UTF-8 ("\xFE"). Backslashes stay as they are: so escaping twice changes nothing, and a text that was escaped
/// already, such as a Lua string in a hint, is shown as it was written.
QV_API std::string printable(std::string_view text);

/// How long a name or an expression that a record or a message quotes may be, in bytes.
inline constexpr std::size_t quotedLength = 100;

/// The text in single quotes, so that a record that names it stays short however long it is: one of more than `most`
/// bytes is cut between two characters and ends in "...", and its length follows: 'gain...' (2000000 bytes).
QV_API std::string excerpt(std::string_view text, std::size_t most = quotedLength);

}  // namespace fl::i18n
