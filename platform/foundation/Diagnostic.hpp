#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/foundation/Api.hpp"
#include "platform/foundation/MessageId.hpp"

/// A report of one or more failures. A null pointer to one means that nothing failed.
struct qvsvDiagnosticImpl {
  std::vector<resource_core::BaseMsgID> items;
};

/// A new diagnostic with one item; the caller owns it. A `detail` that is not empty becomes the item's last argument.
QV_API qvsvDiagnosticImpl* qvsvCreateDiagnostic(resource_core::BaseMsgID const& message, char const* detail);
QV_API void qvsvDestroyDiagnostic(qvsvDiagnosticImpl* diagnostic) noexcept;
QV_API std::size_t qvsvGetNumItemsInDiagnostic(qvsvDiagnosticImpl const* diagnostic);

/// Appends the items of `*from` to `*into`, which may be null. Unless `keep` is set, `*from` is used up and left null.
/// Nothing happens when `*from` is null or is `*into` itself.
QV_API void qvsvConcatenateDiagnosticsNoCheck(qvsvDiagnosticImpl** into, qvsvDiagnosticImpl** from, bool keep);

/// Raises an `IMsgIDException` with the items of `*diagnostic`, which is used up and left null. A `preface` that is not
/// null is the first line of the exception's text. A diagnostic without items, or a null one, raises "host:error".
[[noreturn]] QV_API void qvsvThrowIExceptionFromDiagnostic(qvsvDiagnosticImpl** diagnostic, char const* preface);

namespace foundation {

/// Owns the diagnostic that an out-parameter receives.
class Diagnostic {
 public:
  Diagnostic() = default;
  Diagnostic(Diagnostic const&) = delete;
  Diagnostic& operator=(Diagnostic const&) = delete;
  ~Diagnostic() {
    if (diagnostic_) qvsvDestroyDiagnostic(diagnostic_);
  }

  qvsvDiagnosticImpl** out() { return &diagnostic_; }
  qvsvDiagnosticImpl const* get() const { return diagnostic_; }
  qvsvDiagnosticImpl const* operator->() const { return diagnostic_; }
  explicit operator bool() const { return diagnostic_ != nullptr; }

 private:
  qvsvDiagnosticImpl* diagnostic_ = nullptr;
};

}  // namespace foundation
