/*
 * Gathers failures as lists of messages behind raw pointers and turns such a list into a single
 * exception. A diagnostic starts from one message, may take in the items of others, and ends by
 * being destroyed or used up in a throw. Functions that use one up also null the caller's pointer.
 */
#include "platform/foundation/Diagnostic.hpp"

#include <memory>

#include "platform/foundation/Exception.hpp"

namespace {

using foundation::core::except::IMsgIDException;
using resource_core::BaseMsgID;

class DiagnosticException final : public IMsgIDException, public std::exception {
 public:
  DiagnosticException(std::vector<BaseMsgID> items, char const* preface)
      : items_(std::move(items)), text_(preface ? preface : "") {
    // Runs before the text is built, so that items() is never empty and GetBaseMsgIDObj can take
    // its front.
    if (items_.empty()) items_.emplace_back("host", "error");
    // The newline goes in only once there is text, so a null or empty preface adds no blank first
    // line.
    for (auto const& item : items_) text_.append(text_.empty() ? "" : "\n").append(item.text());
  }

  std::unique_ptr<IMsgIDException> clone() const override { return std::make_unique<DiagnosticException>(*this); }
  [[noreturn]] void rethrow() const override { throw *this; }
  char const* what() const noexcept override { return text_.c_str(); }
  std::span<BaseMsgID const> items() const override { return items_; }

 private:
  std::vector<BaseMsgID> items_;
  std::string text_;
};

}  // namespace

qvsvDiagnosticImpl* qvsvCreateDiagnostic(BaseMsgID const& message, char const* detail) {
  auto arguments = message.arguments();
  // The detail counts as an argument, so it moves the message's own details up a slot: with one
  // argument they then start at {2}, not {1}.
  if (detail && *detail) arguments.emplace_back(std::string(detail));
  return new qvsvDiagnosticImpl{
      {BaseMsgID(message.catalog(), message.key(), std::move(arguments)).told(message.wording(), message.details())}};
}

void qvsvDestroyDiagnostic(qvsvDiagnosticImpl* diagnostic) noexcept { delete diagnostic; }

std::size_t qvsvGetNumItemsInDiagnostic(qvsvDiagnosticImpl const* diagnostic) {
  return diagnostic ? diagnostic->items.size() : 0;
}

void qvsvConcatenateDiagnosticsNoCheck(qvsvDiagnosticImpl** into, qvsvDiagnosticImpl** from, bool keep) {
  // A diagnostic is not appended to itself: using it up would leave `*into` dangling.
  if (!*from || *from == *into) return;
  if (!*into) *into = new qvsvDiagnosticImpl;
  auto& items = (*into)->items;
  items.insert(items.end(), (*from)->items.begin(), (*from)->items.end());
  if (!keep) qvsvDestroyDiagnostic(std::exchange(*from, nullptr));
}

void qvsvThrowIExceptionFromDiagnostic(qvsvDiagnosticImpl** diagnostic, char const* preface) {
  // Takes ownership and nulls the caller's pointer before the throw, so unwinding frees the
  // diagnostic exactly once.
  std::unique_ptr<qvsvDiagnosticImpl> const owned(std::exchange(*diagnostic, nullptr));
  throw DiagnosticException(owned ? std::move(owned->items) : std::vector<BaseMsgID>(), preface);
}
