#pragma once

#include <string_view>

namespace resource_core {

/// The English text of a message, in which "{0}" to "{9}" stand for its arguments. Empty for an unknown message.
std::string_view findMessageText(std::string_view catalog, std::string_view key);

}  // namespace resource_core
