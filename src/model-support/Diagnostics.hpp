#pragma once

// The two forms of an operation that can fail. The diagnostic form takes `error`, which points to null on entry and
// afterwards to null or to a diagnostic that the caller owns. The raising form raises that diagnostic.

#include <concepts>
#include <type_traits>

#include "model-support/Messages.hpp"
#include "platform/foundation/Diagnostic.hpp"

namespace qv::data {

namespace messages = qv_data_source_cache::messages;

/// Makes `message` the diagnostic in `*error`.
inline void report(qvsvDiagnosticImpl** error, resource_core::BaseMsgID const& message) {
  qvsvDestroyDiagnostic(std::exchange(*error, qvsvCreateDiagnostic(message, "")));
}

/// Runs a diagnostic form, and raises what it reports.
template <std::invocable<qvsvDiagnosticImpl**> Form>
auto raising(Form const& form) {
  foundation::Diagnostic diagnostic;
  auto const raise = [&] {
    if (diagnostic) qvsvThrowIExceptionFromDiagnostic(diagnostic.out(), nullptr);
  };
  if constexpr (std::is_void_v<std::invoke_result_t<Form, qvsvDiagnosticImpl**>>) {
    form(diagnostic.out());
    raise();
  } else {
    auto result = form(diagnostic.out());
    raise();
    return result;
  }
}

/// Runs a diagnostic form, and appends what it reports to `*error`.
void collecting(qvsvDiagnosticImpl** error, std::invocable<qvsvDiagnosticImpl**> auto const& form) {
  foundation::Diagnostic local;
  form(local.out());
  if (qvsvGetNumItemsInDiagnostic(local.get()) > 0) qvsvConcatenateDiagnosticsNoCheck(error, local.out(), false);
}

}  // namespace qv::data
