#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include <boost/exception/exception.hpp>

#include "platform/foundation/Api.hpp"
#include "platform/foundation/MessageId.hpp"
#include "platform/foundation/Text.hpp"

namespace foundation::core::except {

/// What every exception with a message identifier offers. Catch this to handle them all.
class QV_API IMsgIDException : public boost::exception {
 public:
  static std::string get_error_id(resource_core::BaseMsgID const& message);

  virtual std::unique_ptr<IMsgIDException> clone() const = 0;
  /// Raises a copy with this exception's own type.
  [[noreturn]] virtual void rethrow() const = 0;
  ~IMsgIDException() override;

  /// The texts of all items, one to a line.
  virtual char const* what() const noexcept = 0;
  std::string GetID() const { return get_error_id(GetBaseMsgIDObj()); }
  std::u16string GetUnicodeMessageTxt() const;
  resource_core::BaseMsgID const& GetBaseMsgIDObj() const { return items().front(); }

  /// The messages that the exception carries: one, or those of a merged diagnostic. Never empty.
  virtual std::span<resource_core::BaseMsgID const> items() const = 0;
};

/// The exception of one message type.
template <std::derived_from<resource_core::BaseMsgID> Msg, class Base = std::exception>
class Exception : public IMsgIDException, public Base {
 public:
  explicit Exception(Msg const& message) : Exception(message, message.text()) {}
  /// With a text that says more than the message's own can. What it quotes of names is shown escaped, as in a message.
  Exception(Msg const& message, std::string const& text) : message_(message), text_(fl::i18n::printable(text)) {}

  std::unique_ptr<IMsgIDException> clone() const override { return std::make_unique<Exception>(*this); }
  [[noreturn]] void rethrow() const override { throw *this; }
  char const* what() const noexcept override { return text_.c_str(); }
  std::span<resource_core::BaseMsgID const> items() const override { return {&message_, 1}; }

 private:
  resource_core::BaseMsgID message_;
  std::string text_;
};

}  // namespace foundation::core::except
