#pragma once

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

}  // namespace qv_data_source_cache::messages
