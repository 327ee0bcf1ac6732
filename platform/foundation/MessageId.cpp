/*
 * Builds message identifiers and turns a message into its English sentence. text() looks the
 * pattern up by catalog, key and wording, fills numbered slots from the arguments followed by the
 * details, and adds any context the catalog supplies. Inserted values and the context are escaped;
 * the pattern itself is not.
 */
#include "platform/foundation/MessageId.hpp"

#include "platform/foundation/MessageTexts.hpp"
#include "platform/foundation/Text.hpp"

namespace resource_core {

BaseMsgID::BaseMsgID(std::string_view catalog, std::string_view key, std::size_t slots)
    : BaseMsgID(catalog, key, std::vector<Argument>(slots)) {}

BaseMsgID::BaseMsgID(std::string_view catalog, std::string_view key, std::vector<Argument> arguments)
    : arguments_(std::move(arguments)), catalog_(catalog), key_(key) {}

std::string BaseMsgID::identifier() const { return catalog_ + ':' + key_; }

BaseMsgID BaseMsgID::told(std::string_view wording, std::vector<Argument> details) const {
  auto message = *this;
  message.wording_ = wording;
  message.details_ = std::move(details);
  return message;
}

std::string BaseMsgID::text() const {
  auto const pattern = findMessageText(catalog_, key_, wording_);
  auto values = arguments_;
  values.insert(values.end(), details_.begin(), details_.end());
  std::string result;
  // Names come from files and scripts, and may hold anything; the text is shown on a terminal, an item to a line.
  auto const shown = [](Argument const& argument) { return fl::i18n::printable(toText(argument)); };
  // An unknown message still shows the values it carries, as in "host:error 'disk full'"; the loop
  // below then has nothing to do.
  if (pattern.empty()) {
    result = identifier();
    for (auto const& value : values) result.append(" '").append(shown(value)).append("'");
  }
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // values.size() marks a character that is no slot. With two values, "{1}" prints the second
    // and skips three characters in all, while "{3}" stays as written.
    auto const slot = pattern[i] == '{' ? static_cast<std::size_t>(pattern[i + 1] - '0') : values.size();
    if (slot < values.size()) {
      result += shown(values[slot]);
      i += 2;
    } else {
      result += pattern[i];
    }
  }
  return result + fl::i18n::printable(findMessageContext(catalog_, key_, wording_, values));
}

std::string toText(BaseMsgID::Argument const& argument) {
  if (auto const* number = std::get_if<std::int64_t>(&argument)) return std::to_string(*number);
  if (auto const* text = std::get_if<std::string>(&argument)) return *text;
  return fl::i18n::to_string(std::get<std::u16string>(argument));
}

}  // namespace resource_core
