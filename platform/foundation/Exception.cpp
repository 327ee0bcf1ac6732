/*
 * Holds the out-of-line members of the exception interface; the UTF-16 message is converted from
 * what(), so it follows the concrete exception's text.
 */
#include "platform/foundation/Exception.hpp"

#include "platform/foundation/Text.hpp"

namespace foundation::core::except {

IMsgIDException::~IMsgIDException() = default;

std::string IMsgIDException::get_error_id(resource_core::BaseMsgID const& message) { return message.identifier(); }

std::u16string IMsgIDException::GetUnicodeMessageTxt() const { return fl::i18n::to_ustring(what()); }

}  // namespace foundation::core::except
