#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/Api.hpp"
#include "platform/foundation/Diagnostic.hpp"
#include "platform/foundation/MessageId.hpp"

namespace qv::data::adapter {

/// The arguments are, as far as a message has them: the file, the section, the variable, and last a sentence saying
/// why.
namespace messages {

template <foundation::FixedString Key, std::size_t Slots>
using Message = resource_core::Message<"qv_data_adapter:messages", Key, Slots>;

using NoAdapter = Message<"NoAdapter", 1>;
using CannotRead = Message<"CannotRead", 3>;
using CannotReadVariable = Message<"CannotReadVariable", 4>;
using CannotWrite = Message<"CannotWrite", 3>;
using CannotWriteVariable = Message<"CannotWriteVariable", 4>;
using SectionChanged = Message<"SectionChanged", 2>;

}  // namespace messages

/// Why an adapter's call failed. A default one says that it did not.
class QV_API AdapterError {
 public:
  AdapterError() = default;
  AdapterError(resource_core::BaseMsgID message) : message_(std::move(message)) {}

  bool hasErrors() const { return message_.has_value(); }

  /// Whether a write was refused because the section is no longer the one that was last read or written.
  bool isChangedOnDisk() const;

  /// A new diagnostic with an item for each failure; the caller owns it. Null when nothing failed.
  static qvsvDiagnosticImpl* convertAdapterErrorsToDiagnostic(std::vector<AdapterError> const& errors);

 private:
  std::optional<resource_core::BaseMsgID> message_;
};

}  // namespace qv::data::adapter
