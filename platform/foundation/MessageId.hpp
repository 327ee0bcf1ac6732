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

  /// The English sentence with the arguments filled in, as UTF-8 that is safe to print (see `fl::i18n::printable`).
  std::string text() const;

  bool operator==(BaseMsgID const&) const = default;

 private:
  std::vector<Argument> arguments_;
  std::string catalog_;
  std::string key_;
};

/// An argument as it stands in a message's text.
QV_API std::string toText(BaseMsgID::Argument const& argument);

/// A message as a type of its own, so that its exception can be caught by type.
template <foundation::FixedString Catalog, foundation::FixedString Key, std::size_t Slots = 0>
struct Message : BaseMsgID {
  template <std::convertible_to<Argument>... Arguments>
  requires(sizeof...(Arguments) == Slots) explicit Message(Arguments const&... arguments)
      : BaseMsgID(Catalog.view(), Key.view(), std::vector<Argument>{Argument(arguments)...}) {}
};

}  // namespace resource_core
