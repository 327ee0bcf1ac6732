#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/MessageId.hpp"

namespace resource_core {

/// The English text of a message, in which "{0}" to "{9}" stand for its arguments and then its details. That of the
/// `wording` where the catalog has one, and otherwise the key's own. Empty for an unknown message.
std::string_view findMessageText(std::string_view catalog, std::string_view key, std::string_view wording = {});

/// What the text adds after the pattern, from the state of the process when the text is made: for a file that is not
/// found, why the system cannot reach it and, under a relative path, the current folder, which the path was taken
/// from; for a file that cannot be read and no reason given, how to see the record that says why. Empty for most
/// messages. `values` are the arguments, then the details.
std::string findMessageContext(std::string_view catalog, std::string_view key, std::string_view wording,
                               std::vector<BaseMsgID::Argument> const& values);

}  // namespace resource_core
