#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/MessageId.hpp"

namespace resource_core {

/// The English text of a message, in which "{0}" to "{9}" stand for its arguments. Empty for an unknown message.
std::string_view findMessageText(std::string_view catalog, std::string_view key);

/// What the text adds after the pattern, from the state of the process when the text is made: for a file that is not
/// found, why the system cannot reach it and, under a relative path, the current folder, which the path was taken
/// from; for a file that cannot be read, how to see the record that says why. Empty for most messages.
std::string findMessageContext(std::string_view catalog, std::string_view key,
                               std::vector<BaseMsgID::Argument> const& arguments);

}  // namespace resource_core
