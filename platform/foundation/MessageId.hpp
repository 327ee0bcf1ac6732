#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/Api.hpp"
#include "platform/foundation/FixedString.hpp"

namespace resource_core {

/// Names a message: a catalog, a key in it, and the arguments that its text expects.
class QV_API BaseMsgID {
 public:
  using Argument = std::variant<std::int64_t, std::string, std::u16string>;

  /// Every slot starts as the integer 0.
  BaseMsgID(std::string_view catalog, std::string_view key, std::size_t slots = 0);
  BaseMsgID(std::string_view catalog, std::string_view key, std::vector<Argument> arguments);

  std::vector<Argument> const& arguments() const { return arguments_; }
  std::string const& catalog() const { return catalog_; }
  std::string const& key() const { return key_; }

  /// The catalog, a colon and the key.
  std::string identifier() const;

  /// The same message, told more exactly: its text is the catalog's `wording` of the key, where the catalog has one,
  /// which may use `details` after the arguments ("{1}" is the first detail of a message with one argument). Neither
  /// is an argument, and neither makes it another message: a caller that tells messages apart by identifier and
  /// arguments is not affected.
  BaseMsgID told(std::string_view wording, std::vector<Argument> details) const;

  std::string const& wording() const { return wording_; }
  std::vector<Argument> const& details() const { return details_; }

  /// The English sentence with the arguments and details filled in, as UTF-8 that is safe to print (see
  /// `fl::i18n::printable`).
  std::string text() const;

  /// Catalog, key and arguments.
  bool operator==(BaseMsgID const& other) const {
    return arguments_ == other.arguments_ && catalog_ == other.catalog_ && key_ == other.key_;
  }

 private:
  std::vector<Argument> arguments_;
  std::string catalog_;
  std::string key_;
  std::string wording_;
  std::vector<Argument> details_;
};

/// An argument as it stands in a message's text.
QV_API std::string toText(BaseMsgID::Argument const& argument);

/// A message as a type of its own, so that its exception can be caught by type.
template <foundation::FixedString Catalog, foundation::FixedString Key, std::size_t Slots = 0>
struct Message : BaseMsgID {
  template <std::convertible_to<Argument>... Arguments>
  requires(sizeof...(Arguments) == Slots) explicit Message(Arguments const&... arguments)
      : BaseMsgID(Catalog.view(), Key.view(), std::vector<Argument>{Argument(arguments)...}) {}

  /// As `BaseMsgID::told`, keeping the type.
  Message told(std::string_view wording, std::vector<Argument> details) const {
    Message message(*this);
    static_cast<BaseMsgID&>(message) = BaseMsgID::told(wording, std::move(details));
    return message;
  }
};

}  // namespace resource_core
