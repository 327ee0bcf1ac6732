#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/MessageId.hpp"

/// The library's own messages. Each has one argument: the name of the source's file.
namespace qv_data_source_cache::messages {

template <foundation::FixedString Key>
using Message = resource_core::Message<"qv_data_source_cache:messages", Key, 1>;

using DataSourceNotFound = Message<"DataSourceNotFound">;
using NoReadingAdaptersFound = Message<"NoReadingAdaptersFound">;
using MultiReadingAdaptersFound = Message<"MultiReadingAdaptersFound">;
using UpdateDirtyCache = Message<"UpdateDirtyCache">;
using DataSourceChangedOnDisk = Message<"DataSourceChangedOnDisk">;
using NoWritingAdaptersFound = Message<"NoWritingAdaptersFound">;
using MultiWritingAdaptersFound = Message<"MultiWritingAdaptersFound">;
using DataSourceNotInClosure = Message<"DataSourceNotInClosure">;

template <class Source>
concept SourceHandle = requires(Source const& source) {
  { source->getSrcName() } -> std::convertible_to<std::u16string>;
  { source->getSectionName() } -> std::convertible_to<std::u16string>;
};

/// The message `Msg` about the source: its file is the argument, and its text names the section too, as the detail
/// that comes first, and then the `reasons` that its `wording` tells.
template <std::derived_from<resource_core::BaseMsgID> Msg>
Msg about(SourceHandle auto const& source, std::string_view wording = "Section",
          std::vector<resource_core::BaseMsgID::Argument> const& reasons = {}) {
  std::vector<resource_core::BaseMsgID::Argument> details{source->getSectionName()};
  details.insert(details.end(), reasons.begin(), reasons.end());
  return Msg(source->getSrcName()).told(wording, std::move(details));
}

}  // namespace qv_data_source_cache::messages
